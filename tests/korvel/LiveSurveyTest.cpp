// The power-line survey screen against the simulated receiver: the receiver reports a surveyor walking
// north along a meridian (BESTPOSA logs made for the test, with their CRC); a survey line is laid along
// the walk, one metre to the west, from two positions Korvel showed; the screen, opened from 测量 >
// 电力线勘测 with that line chosen in the survey line library, follows the walk: its offset and mileage
// agree with the vector forms at every epoch looked at, the mileage grows as the receiver moves on, and
// two points stored along the way land in the job's point file and the line file's result file. The
// screen is written as a PNG for a person to look at.
#include "FakeHandheldDevice.h"
#include "KorvelSimTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/ui/CListCtrl.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

// A BESTPOSA log at the latitude, the time of week going on with the step.
std::string WalkLine(int step, double latitude) {
    char body[400];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,%.11f,"
        "-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,00,"
        "02,11,01",
        329760.0 + step, latitude);
    const std::string text(body);
    const std::uint32_t crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char tail[16];
    std::snprintf(tail, sizeof tail, "*%08x", unsigned(crc));
    return "#" + text + tail;
}

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

int Lines(const std::string &text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

class LiveSurvey : public korvel_test::KorvelWithSim {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options;
        // 300 epochs 0.00002° (about 2.2 m) apart, northwards.
        for (int i = 0; i < 300; ++i)
            options.captureLines.push_back(WalkLine(i, 51.15 + 0.00002 * i));
        options.identLine.clear();
        options.module = receiversim::ModuleKind::None;
        options.loop = true;
        options.baud = 38400;
        return options;
    }
    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(LiveSurvey, TheScreenFollowsAWalkAlongASurveyLineAndStoresPointsOnIt) {
    // Two positions of the walk as Korvel shows them give the line's direction.
    ASSERT_TRUE(WaitUntil([&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nValid; }, 30000));
    const CReceiverState first = m_view->GetState();
    ASSERT_TRUE(WaitUntil(
        [&] {
            const CReceiverState &s = m_view->GetState();
            return s.nValid && std::hypot(s.dX - first.dX, s.dY - first.dY) > 5.0;
        },
        30000));
    const CReceiverState second = m_view->GetState();
    const double length = std::hypot(second.dX - first.dX, second.dY - first.dY);
    const double ux = (second.dX - first.dX) / length, uy = (second.dY - first.dY) / length;
    // From 2 km behind the first position to 2 km ahead, one metre to the left (west) of the walk.
    const double ax = first.dX - 2000 * ux + uy, ay = first.dY - 2000 * uy - ux;
    const double bx = first.dX + 2000 * ux + uy, by = first.dY + 2000 * uy - ux;
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.rnb", "A," + Number(ax) + "," + Number(ay) + ",0,c,B," +
                                                          Number(bx) + "," + Number(by) + ",0,c,100\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto", "[KVRecSaveFormat]4\r\n");
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    ModalDriver driver;
    std::vector<double> mileages;
    driver.When(LineSurveyDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineSurveyDlg &>(dlg);
        driver.When(SurveyLineLibDlgIds::IDD, [](CDialog &lib) {
            auto *list = dynamic_cast<CListCtrl *>(lib.GetDlgItem(SurveyLineLibDlgIds::IDC_LIST));
            list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            Click(lib, IDOK);
        });
        Click(dlg, LineSurveyDlgIds::IDC_LIBRARY);
        ASSERT_TRUE(screen.HasLine());
        const double L = std::hypot(bx - ax, by - ay);
        const auto check = [&] {
            const CReceiverState &s = screen.GetState();
            // The vector forms: along the line from A and to its left (x north, y east).
            const double along = ((s.dX - ax) * (bx - ax) + (s.dY - ay) * (by - ay)) / L;
            const double left = -((bx - ax) * (s.dY - ay) - (by - ay) * (s.dX - ax)) / L;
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
            dlg.SetFocus();
            platform::testing::PressHostKey(dlg, Qt::Key_A);
            EXPECT_EQ(screen.StoredPoints().size(), std::size_t(round + 1));
        }
        EXPECT_EQ(screen.ValueText(CLineSurveyDlg::kOffset).Left(1), CString(L"右"));
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-line-survey-live.png").IsEmpty());
        Click(dlg, LineSurveyDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_LINE_SURVEY));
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
        const double left = -((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::hypot(bx - ax, by - ay);
        EXPECT_NEAR(left, -1.0, 0.05) << row;
    }
}

} // namespace
