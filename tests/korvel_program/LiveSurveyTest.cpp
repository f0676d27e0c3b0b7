// The power-line survey screen against the simulated receiver: the receiver reports a surveyor walking
// north along a meridian (BESTPOSA logs made for the test, with their CRC); a survey line is laid along
// the walk, one metre to the west, from two positions Korvel showed; the screen, opened from 测量 >
// 电力线勘测 with that line chosen in the survey line library, follows the walk: its offset and mileage
// agree with the vector forms at every epoch looked at, the mileage grows as the receiver moves on, and
// two points stored along the way land in the job's point file and the line file's result file. The
// screen is written as a PNG for a person to look at.
#include "FakeHandheldDevice.h"
#include "KorvelMenuRoad.h"
#include "KorvelSimTest.h"
#include "SurveyScreenStore.h"
#include "WalkCapture.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace live_survey_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

int Lines(const std::string &text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

class LiveSurvey : public korvel_test::KorvelWithSim {
protected:
    // The capture was made at 114 degrees west: the job's central meridian is there.
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        KorvelWithSim::SetUp();
    }
    receiversim::SimOptions Options() const override { return korvel_test::WalkingReceiver(38400, true); }
    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(LiveSurvey, TheScreenFollowsAWalkAlongASurveyLineAndStoresPointsOnIt) {
    // Two positions of the walk as Korvel shows them give the line's direction.
    CReceiverState first, second;
    ASSERT_TRUE(korvel_test::WalkPositions(*m_view, &first, &second));
    const korvel_test::LineBesideWalk line(first, second);
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.rnb", line.FileText());
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    korvel_test::TypePrecisionLimits(*m_frame, L"100", L"100");
    ModalDriver driver;
    std::vector<double> mileages;
    driver.When(LineSurveyDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        korvel_test::ChooseFirstSurveyLine(driver, dlg);
        ASSERT_TRUE(screen.HasLine());
        const auto check = [&] {
            const CReceiverState &s = screen.GetState();
            const double along = line.Along(s.dX, s.dY), left = line.Left(s.dX, s.dY);
            EXPECT_NEAR(screen.Values().mileage, 100 + along, 1e-3);
            EXPECT_NEAR(screen.Values().offset, left, 1e-3);
            EXPECT_NEAR(left, -1.0, 0.05); // the walk runs a metre to the right of the line
            mileages.push_back(screen.Values().mileage);
        };
        for (int round = 0; round < 2; ++round) {
            driver.When(IDD_GENERIC_STORE, [](CDialog &store) { Click(store, IDOK); });
            const int start = screen.EpochsShown();
            for (int wanted : {start + 2, start + 6}) {
                ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() >= wanted; }, 20000));
                check();
            }
            ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
            EXPECT_EQ(screen.StoredPoints().size(), std::size_t(round + 1));
        }
        EXPECT_EQ(screen.ValueText(CLineSurveyDlg::kOffset).Left(1), CString(L"右"));
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-line-survey-live.png").IsEmpty());
        Click(dlg, LineSurveyDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_SURVEY));
    EXPECT_TRUE(driver.Unexpected().empty());
    // The receiver walks on: each look later than the one before lies further along (but where the
    // capture starts again).
    int forward = 0;
    for (std::size_t i = 1; i < mileages.size(); ++i)
        forward += mileages[i] > mileages[i - 1];
    EXPECT_GE(forward, int(mileages.size()) - 2);
    // Both points in the job's point file and in the line file's result file, on the walk.
    EXPECT_EQ(Lines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh")), 2);
    const std::string results = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kcr");
    ASSERT_EQ(Lines(results), 2) << results;
    std::istringstream in(results);
    std::string row;
    while (std::getline(in, row)) {
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(row.substr(row.find(',') + 1).c_str(), "%lf,%lf", &x, &y), 2) << row;
        EXPECT_NEAR(line.Left(x, y), -1.0, 0.05) << row;
    }
}

} // namespace live_survey_test
} // namespace
