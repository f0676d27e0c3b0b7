// A receiver that reports its position by BESTPOSA logs alone, without any ZDA sentence: the points Korvel
// stores carry the date and time of the log's own GPS week and seconds, the leap seconds taken off, in
// the job's time zone. References from Python:
//   datetime(1980, 1, 6) + timedelta(weeks=2163, seconds=329760) - timedelta(seconds=18)
//       = 2021-06-23 19:35:42 UTC; + 8 h = 2021-06-24 03:35:42
#include "KorvelSimTest.h"
#include "WalkCapture.h"
#include "korvel/job/PointFile.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The last line of a file, without its CR LF.
std::string LastLine(const std::string &file) {
    const std::string body = file.substr(0, file.size() - 2);
    return body.substr(body.rfind('\n') + 1);
}

class KorvelRecordDate : public korvel_test::KorvelWithSim {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelWithSim::SetUp();
    }
    // The same log over and over: week 2163, 329760 s.
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = korvel_test::WalkingReceiver(115200, true);
        options.captureLines = {korvel_test::WalkLine(0, 51.15)};
        return options;
    }
};

TEST_F(KorvelRecordDate, APointFromBestposaLogsAloneIsDatedByTheLogsGpsWeek) {
    const struct {
        int zone;
        const char *date, *time;
    } byZone[] = {{0, "2021-06-23", "19:35:42"}, {8, "2021-06-24", "03:35:42"}};
    const int zone = m_frame->m_systemParam.nTimeZone;
    const auto *expected =
        std::find_if(std::begin(byZone), std::end(byZone), [&](const auto &z) { return z.zone == zone; });
    ASSERT_NE(expected, std::end(byZone)) << "time zone " << zone;

    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    m_frame->m_systemParam.dRmshLimit = m_frame->m_systemParam.dRmsvLimit = 100.0;
    platform::testing::ModalDriver driver;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_STORE_NAME, L"D1");
        platform::testing::Click(dlg, IDOK);
    });
    m_view->SetFocus();
    platform::testing::PressHostKey(*m_view, Qt::Key_A);
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});

    // The point file and the record file: time and date in fields 11 and 12.
    for (const char *file : {"SystemCF/Jobs/vemla/data/vemla.xyh", "SystemCF/Jobs/vemla/data/vemla.blh"}) {
        const std::vector<CString> f =
            korvel::SplitFields(CString(LastLine(m_root.ReadFile(file)).c_str()), 13);
        EXPECT_EQ(f[0], CString(L"D1")) << file;
        EXPECT_EQ(f[11], CString(expected->time)) << file;
        EXPECT_EQ(f[12], CString(expected->date)) << file;
    }
}

} // namespace
