// A receiver that reports its position by BESTPOSA logs alone, without any ZDA sentence: the points Korvel
// stores carry the date and time of the log's own GPS week and seconds, the leap seconds taken off, in
// the job's time zone. References from Python:
//   datetime(1980, 1, 6) + timedelta(weeks=2163, seconds=329760) - timedelta(seconds=18)
//       = 2021-06-23 19:35:42 UTC; + 8 h = 2021-06-24 03:35:42
#include "CalgaryJobWithSim.h"
#include "PrecisionLimits.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/job/PointFile.h"
#include "platform/testing/ReferenceTool.h"
#include "tests/DialogInput.h"
#include "tests/MenuRoad.h"
#include "tests/receiver/GnssClockReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

using KorvelRecordDate = korvel_test::KorvelStandingAtCalgary;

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
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    platform::testing::ModalDriver driver;
    StoreWithA(driver, L"D1");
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

// Set to UTC-7 where the surveyor works (时区设置, typed on the keypad), the zone goes on in a job made there
// through the wizard (on the receiver's meridian): the new job's file keeps -7 and its first point carries
// the log's instant at -7, as Python's datetime has it.
TEST_F(KorvelRecordDate, ANewJobGoesOnInTheZoneOfTheJobOpenWhenItWasMade) {
    if (!gnss_clock::Available())
        SUITE_REFERENCE_MISSING("python3 is missing");
    const std::vector<std::string> expected = gnss_clock::LocalTimes({"gps 2163 329760 -7"});
    ASSERT_EQ(expected.size(), 1u);
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_TIME_ZONE, [](CDialog &dlg) {
        EXPECT_TRUE(dialog_input::KeyIn(dlg, IDC_KORVEL_TIME_ZONE, L"-7"));
        dialog_input::TapControl(dlg, IDOK);
    });
    ASSERT_TRUE(menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_TIME_ZONE));
    driver.When(IDD_NEW_JOB, [](CDialog &dlg) {
        EXPECT_TRUE(dialog_input::KeyIn(dlg, IDC_NEW_JOB_NAME, L"west"));
        dialog_input::TapControl(dlg, IDOK);
    });
    // The wizard's pages as they stand but the central meridian, the receiver's (114° W).
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) {
        dialog_input::TapControl(d, IDC_KW_NEXT);
        EXPECT_TRUE(dialog_input::KeyIn(dynamic_cast<CKorvelParamWizardDlg &>(d).m_projectionPage,
                                        IDC_KW_MERIDIAN, L"-114"));
        dialog_input::TapControl(d, IDOK);
    });
    ASSERT_TRUE(menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_NEW_PROJECT));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_TIME_ZONE, IDD_NEW_JOB, IDD_KORVEL_WIZARD}));
    EXPECT_NE(m_root.ReadFile("SystemCF/Jobs/west/west.kvs").find("nTimeZone=-7\r\n"), std::string::npos);

    // The first epochs of the new job decoded, then a point stored.
    const int shown = m_view->EpochsShown();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() >= shown + 2; }, 30000));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    StoreWithA(driver, L"W1");
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_TIME_ZONE, IDD_NEW_JOB, IDD_KORVEL_WIZARD,
                                                  IDD_PLAIN_POINT_STORE}));
    const std::vector<CString> f = korvel::SplitFields(
        CString(LastLine(m_root.ReadFile("SystemCF/Jobs/west/data/west.xyh")).c_str()), 13);
    EXPECT_EQ(f[0], CString(L"W1"));
    EXPECT_EQ(f[12] + L" " + f[11], CString(expected[0].c_str()));
}

// The receiver as Korvel sets it up at start: a BESTPOSA log and a ZDA sentence every second. Each point
// takes its date and time from the log's instant, UTC in the job's time zone, in zones east and west of
// Greenwich either side of a UTC midnight, the ZDA's UTC date beside it. References from Python's
// datetime with the leap-second table (tests/receiver/gnss_clock.py).
struct ZdaEpoch {
    int seconds;                   // GPS week 2300
    const char *zdaDate, *zdaTime; // the ZDA of the same epoch: dd,mm,yyyy and its UTC time
};

class KorvelRecordDateWithZda : public korvel_test::KorvelOnCalgaryJob,
                                public ::testing::WithParamInterface<ZdaEpoch> {
protected:
    // The walk's first position at the second of GPS week 2300.
    static std::string Log(int seconds) {
        return korvel_test::WalkLog(2300, seconds, 51.15, -114.03066788586);
    }
    static std::string Zda(const ZdaEpoch &e) {
        const std::string body = std::string("GPZDA,") + e.zdaTime + ".00," + e.zdaDate + ",00,00";
        unsigned sum = 0;
        for (char c : body)
            sum ^= unsigned(static_cast<unsigned char>(c));
        char tail[8];
        std::snprintf(tail, sizeof tail, "*%02X", sum);
        return "$" + body + tail;
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = korvel_test::WalkingReceiver(115200, true);
        options.captureLines = {Log(GetParam().seconds), Zda(GetParam())};
        return options;
    }
};

TEST_P(KorvelRecordDateWithZda, EveryPointIsDatedByTheLogsUtcInstantInTheJobsZone) {
    if (!gnss_clock::Available())
        SUITE_REFERENCE_MISSING("python3 is missing");
    const int zones[] = {8, -5, 13};
    std::vector<std::string> questions;
    for (int zone : zones)
        questions.push_back("gps 2300 " + std::to_string(GetParam().seconds) + " " + std::to_string(zone));
    const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
    ASSERT_EQ(expected.size(), questions.size());

    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    for (std::size_t i = 0; i < std::size(zones); ++i) {
        SCOPED_TRACE(questions[i]);
        platform::testing::ModalDriver driver;
        driver.When(IDD_KORVEL_TIME_ZONE, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_KORVEL_TIME_ZONE, CString(std::to_string(zones[i]).c_str()));
            platform::testing::Click(dlg, IDOK);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_TIME_ZONE));
        // Both lines of an epoch decoded in the new zone before the store.
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() >= shown + 2; }, 30000));
        const CString name(("Z" + std::to_string(i)).c_str());
        StoreWithA(driver, name);
        ASSERT_EQ(driver.Opened(), (std::vector<UINT>{IDD_KORVEL_TIME_ZONE, IDD_PLAIN_POINT_STORE}));
        for (const char *file :
             {"SystemCF/Jobs/vemla/data/vemla.xyh", "SystemCF/Jobs/vemla/data/vemla.blh"}) {
            const std::vector<CString> f =
                korvel::SplitFields(CString(LastLine(m_root.ReadFile(file)).c_str()), 13);
            EXPECT_EQ(f[0], name) << file;
            EXPECT_EQ(f[12] + L" " + f[11], CString(expected[i].c_str())) << file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AcrossAUtcMidnight, KorvelRecordDateWithZda,
                         ::testing::Values(ZdaEpoch{345608, "07,02,2024", "235950"},
                                           ZdaEpoch{345621, "08,02,2024", "000003"}));

} // namespace
