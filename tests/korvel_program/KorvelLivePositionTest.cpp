// Korvel as the surveyor meets it: started on an empty device root with the simulated receiver replaying
// real BESTPOSA logs on its receiver port. The main form shows the receiver's grid position on a job in
// the double stereographic projection (PROJ's sterea as the reference), the store key records a point
// into the job's point and record files, and closing writes the settings and leaves no thread behind.
#include "CalgaryJobWithSim.h"
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "ProjReference.h"
#include "SurveyScreenStore.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/record/CKorvelOffsetStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/SolutionState.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

// East and north of a position in the double stereographic projection, by PROJ.
bool ProjSterea(const korvel::CCoordSysParam &p, double lonDeg, double latDeg, double *east, double *north) {
    char command[512];
    std::snprintf(
        command, sizeof command,
        "echo '%.11f %.11f' | cs2cs -f %%.4f +proj=longlat +a=%.3f +rf=%.6f +no_defs +to +proj=sterea "
        "+lat_0=%.8f +lon_0=%.8f +k=%.8f +x_0=%d +y_0=%d +a=%.3f +rf=%.6f +units=m +no_defs",
        lonDeg, latDeg, p.szdDa, p.szdDf, p.szdProjectLat, p.szdCenter, p.szdTk, p.szlTx, p.szlTy, p.szdDa,
        p.szdDf);
    return korvel_test::RunProj(command, east, north);
}

// The process's threads, less the idle workers of Qt's global thread pool (its painting spreads work
// over them; they end on their own half a minute later).
int ThreadCount() {
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name == "Thread (pooled)" ? 0 : 1;
    }
    return count;
}

std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

class KorvelLive : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        m_threadsBefore = ThreadCount();
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        setenv("HANDHELD_COM3", ptsname(m_master), 1); // a new job's port preset is COM3
        receiversim::SimOptions options;
        ASSERT_TRUE(receiversim::LoadLoopingReplay(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", options));
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
        m_sim->Start();

        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        Start();
    }

    void TearDown() override {
        Close();
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        if (m_master >= 0)
            close(m_master);
        unsetenv("HANDHELD_COM3");
        m_boxes.reset();
        m_runtime.reset();
    }

    int m_master = -1;
    int m_threadsBefore = 0;
    std::unique_ptr<receiversim::CReceiverSim> m_sim;
};

TEST_F(KorvelLive, ShowsTheSimulatedPositionStoresAPointAndClosesCleanly) {
    // Live positions arrive through the reader thread.
    // (The capture holds epochs without a solution too; wait for one with a position.)
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nSolution == 5; }, 30000));
    const CReceiverState shown = m_view->GetState();
    EXPECT_EQ(shown.nValid, 1);
    double east = 0, north = 0;
    ASSERT_TRUE(ProjSterea(m_frame->m_coordParam, shown.dLon, shown.dLat, &east, &north));
    EXPECT_NEAR(shown.dX, north, 0.002); // x the northing, as for every projection kind
    EXPECT_NEAR(shown.dY, east, 0.002);
    EXPECT_NEAR(shown.dLat, 51.13, 0.03); // the capture's epochs lie at 51.150 and 51.116

    // The store key ('A', the handheld's left arrow too) opens the point storage dialog; a single solution's
    // precision is over the job's limits, which the surveyor accepts.
    m_boxes->Answer(IDYES);
    platform::testing::ModalDriver driver;
    CString offered;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_STORE_NAME, offered);
        platform::testing::TypeText(dlg, IDC_STORE_NAME, L"T7");
        platform::testing::TypeText(dlg, IDC_STORE_CODE, L"电杆");
        platform::testing::TypeText(dlg, IDC_STORE_ANT_HEIGHT, L"1.800");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
    EXPECT_EQ(offered, CString(L"1")); // the next name after the default "0"

    const std::string points = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh");
    const std::string records = m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh");
    const std::string library = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib");
    ASSERT_FALSE(points.empty());
    ASSERT_FALSE(records.empty());
    // The point file: one line, 33 fields each followed by a comma, in code page 936.
    ASSERT_EQ(points.substr(points.size() - 2), "\r\n");
    const std::vector<std::string> p = Fields(points.substr(0, points.size() - 2));
    ASSERT_EQ(p.size(), 33u);
    EXPECT_EQ(p[0], "T7");
    EXPECT_EQ(p[4], platform::ToGbk(L"电杆"));
    EXPECT_EQ(p[5], "1.800");
    EXPECT_EQ(p[13], "1");    // one epoch
    EXPECT_EQ(p[14], "3");    // a terrain point
    EXPECT_EQ(p[17], "0.00"); // mileage
    EXPECT_EQ(p[19], "30");   // crossing code
    EXPECT_EQ(p[21], "184");  // feature code
    // The record file: the version line, the base-station line, then the point's line with its block.
    std::stringstream recordLines(records);
    std::string version, base, line;
    std::getline(recordLines, version);
    std::getline(recordLines, base);
    std::getline(recordLines, line);
    EXPECT_EQ(version, "Rem Version      Lumvex2.0 Ver: 2009.01.06\r");
    EXPECT_EQ(base.rfind("Rem BaseStation  23.07115488 113.21556238 35.000 ", 0), 0u) << base;
    const std::vector<std::string> r = Fields(line.substr(0, line.size() - 1));
    ASSERT_EQ(r.size(), 33u);
    EXPECT_EQ(r[0], "T7");
    EXPECT_EQ(r[5], "1.800");
    EXPECT_EQ(r[6], "5"); // single solution
    EXPECT_EQ(r[13], "3");
    EXPECT_EQ(r[32], "0"); // storage mode 0
    // Latitude and longitude packed dd.mmss; the ellipsoidal height unreduced; the point's h reduced.
    const double lat = std::stod(r[1]);
    // 51°09′01″ or 51°06′59″, whichever epoch was live when the key was pressed.
    EXPECT_TRUE(std::fabs(lat - 51.0901) < 0.0001 || std::fabs(lat - 51.0659) < 0.0001) << lat;
    EXPECT_NEAR(std::stod(p[3]), std::stod(r[3]) - 1.8,
                0.0015); // no datum shift: h is the ellipsoidal height
    EXPECT_EQ(library.rfind("4,T7,", 0), 0u) << library;

    // Closing writes the system and project files and leaves no thread of the program.
    Close();
    EXPECT_NE(m_root.ReadFile("SystemCF/kvsys.sys").find("szLastSaveName=T7\r\n"), std::string::npos);
    EXPECT_NE(
        m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs").find(platform::ToGbk(L"szLastPtCode=电杆\r\n")),
        std::string::npos);
    m_sim->Stop();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return ThreadCount() <= m_threadsBefore; }, 2000));
}

// The lines of a file that are not header lines, without their CR.
std::vector<std::string> PointLines(const std::string &file) {
    std::stringstream in(file);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        if (line.rfind("Rem ", 0) != 0 && !line.empty())
            lines.push_back(line.substr(0, line.size() - 1));
    return lines;
}

// Packed d.mmss text as decimal degrees.
double FromPacked(const std::string &text) {
    const double packed = std::stod(text);
    const double degrees = std::floor(packed + 1e-12);
    const double minutes = std::floor((packed - degrees) * 100 + 1e-9);
    const double seconds = ((packed - degrees) * 100 - minutes) * 100;
    return degrees + minutes / 60 + seconds / 3600;
}

// The easting and northing of a record-file line's latitude and longitude, by PROJ.
bool GridOfRecord(const korvel::CCoordSysParam &p, const std::vector<std::string> &record, double *east,
                  double *north) {
    const double lat = FromPacked(record[1]);
    const double lon =
        (record[2][0] == '-' ? -1 : 1) * FromPacked(record[2][0] == '-' ? record[2].substr(1) : record[2]);
    return ProjSterea(p, lon, lat, east, north);
}

// An antenna height the job's file would refuse at the next start (it holds -100 to 100 m) is refused in
// the storage dialog itself: no point at a height of minus a billion metres, no such height in the file.
// The receiver reports the same position again and again, so that it stays current however long the
// stores take on a busy machine.
class KorvelStanding : public korvel_test::KorvelStandingAtCalgary {
protected:
    // Closes the program, puts edited in place of the line of the device-root file, starts again and gives
    // the texts of the start's messages.
    std::vector<CString> RestartWithLine(const std::string &file, const std::string &line,
                                         const std::string &edited) {
        Close();
        std::string text = m_root.ReadFile(file);
        const std::size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << text;
        if (at != std::string::npos)
            text.replace(at, line.size(), edited);
        m_root.WriteFile(file, text);
        m_boxes->Clear();
        Start();
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(KorvelStanding, AnAntennaHeightNoFileCanHoldIsRefusedAndNothingIsStored) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    const std::string settings = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs");
    platform::testing::ModalDriver driver;
    const struct {
        int kind;
        const wchar_t *height;
    } refused[] = {{IDC_STORE_ANT_VERTICAL, L"1e12"},  {IDC_STORE_ANT_VERTICAL, L"1e300"},
                   {IDC_STORE_ANT_VERTICAL, L"-1e12"}, {IDC_STORE_ANT_VERTICAL, L"100.001"},
                   {IDC_STORE_ANT_POLE, L"1e12"},      {IDC_STORE_ANT_POLE, L"-101"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(platform::ToUtf8(c.height));
        m_boxes->Clear();
        m_boxes->Answer(IDYES); // the refusal; were the height taken, the precision question's Yes
        bool stayedOpen = false;
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
            platform::testing::Click(dlg, c.kind);
            platform::testing::TypeText(dlg, IDC_STORE_ANT_HEIGHT, c.height);
            platform::testing::Click(dlg, IDOK);
            stayedOpen = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            platform::testing::Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(m_boxes->Shown().size(), 1u);
    }
    EXPECT_TRUE(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").empty());
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs"), settings);
}

// "kvsys.sys" edited by hand or damaged to hold a last name no stored point can have ("[1"): counted on, it
// would make the storage dialog offer "[2" and then refuse its own offer. The start says the name was not
// taken, and the store key offers the first name of a job without one, which the dialog stores.
TEST_F(KorvelStanding, ALastNameNoPointCanHaveIsNotCountedOnIntoTheOfferedName) {
    const std::vector<CString> startBoxes =
        RestartWithLine("SystemCF/kvsys.sys", "szLastSaveName=0\r\n", "szLastSaveName=[1\r\n");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(startBoxes.size(), 1u);
    if (!startBoxes.empty()) {
        EXPECT_NE(startBoxes[0].Find(L"szLastSaveName=[1"), -1)
            << platform::ToUtf8(startBoxes[0].GetString());
    }

    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    m_boxes->Clear();
    m_boxes->Answer(IDYES); // a single solution's precision, over the job's limits
    platform::testing::ModalDriver driver;
    CString offered;
    bool refused = false;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_STORE_NAME, offered);
        platform::testing::Click(dlg, IDOK);
        refused = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
        if (refused)
            platform::testing::Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
    EXPECT_EQ(offered, CString(L"1"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").rfind("1,", 0), 0u);
}

// The job's project file edited by hand or damaged to a storage type no choice of 存储设置 has
// ("nSaveType=9"): taken as it stood, the store key did nothing at all and the storage dialog showed no
// type. The start says the number was not taken, and the store key stores as 一般 does.
TEST_F(KorvelStanding, AStorageTypeNoChoiceHasIsReportedAndTheStoreKeyStillStores) {
    const std::vector<CString> startBoxes =
        RestartWithLine("SystemCF/Jobs/vemla/vemla.kvs", "nSaveType=0\r\n", "nSaveType=9\r\n");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(startBoxes.size(), 1u);
    if (!startBoxes.empty()) {
        EXPECT_NE(startBoxes[0].Find(L"nSaveType=9 → 0"), -1) << platform::ToUtf8(startBoxes[0].GetString());
    }

    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    m_boxes->Clear();
    m_boxes->Answer(IDYES); // a single solution's precision, over the job's limits
    platform::testing::ModalDriver driver;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_STORE_NAME, L"K9");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").rfind("K9,", 0), 0u);
}

// The receiver standing at the walk's first step with a wide-lane fixed solution, whose display follows
// the job's solution level (0 "high": FLOAT, 1 "common": FIXED).
class KorvelWideLane : public korvel_test::KorvelOnCalgaryJob {
protected:
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options = korvel_test::WalkingReceiver(115200, true);
        options.captureLines = {korvel_test::WalkLog(2163, 329760.0, 51.15, -114.03066788586, "WIDE_INT")};
        return options;
    }
    // The state of an epoch that arrives after now.
    CReceiverState NextEpoch() {
        const int shown = m_view->EpochsShown();
        EXPECT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() >= shown + 2; }, 10000));
        return m_view->GetState();
    }
};

// A new job runs on its own solution level (the new-job value, "high") and on the time zone where it was
// made (-5 hours, the job open then: the zone is where the surveyor is), as its project file says, from its
// first epoch: the clock, the solution shown and the time of a stored point, not the previous job's level
// ("common") until the next start. The capture's time, week 2163 and 329760 s, is 2021-06-23 19:35:42 UTC
// (python: datetime(1980, 1, 6) + timedelta(weeks=2163, seconds=329760 - 18)), 14:35:42 at -5.
TEST_F(KorvelWideLane, ANewJobRunsOnTheZoneItWasMadeInAndItsOwnSolutionLevel) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_TIME_ZONE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_KORVEL_TIME_ZONE, L"-5");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_TIME_ZONE));
    driver.When(IDD_ROVER_SETTINGS, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_ROVER_SOLUTION, 1); // common
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_ROVER_SETTINGS));
    const CReceiverState before = NextEpoch();
    EXPECT_EQ(before.nHour, 14);
    EXPECT_EQ(before.nSolution, int(kStateFixed));

    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) {
        // The job's meridian where the receiver stands, so that a point can be stored.
        auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
        platform::testing::Click(d, IDC_KW_NEXT);
        platform::testing::TypeText(w.m_projectionPage, IDC_KW_MERIDIAN, L"-114");
        platform::testing::Click(d, IDOK);
    });
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line2");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_NEW_PROJECT));
    const std::string project = m_root.ReadFile("SystemCF/Jobs/line2/line2.kvs");
    EXPECT_NE(project.find("nTimeZone=-5\r\n"), std::string::npos);
    EXPECT_NE(project.find("nFixLevel=0\r\n"), std::string::npos);
    const CReceiverState after = NextEpoch();
    EXPECT_EQ(after.nHour, 14);
    EXPECT_EQ(after.nSolution, 9); // "FLOAT" of the solution level "high"

    m_boxes->Answer(IDYES); // the precision question of a float solution
    StoreWithA(driver, L"T1");
    const std::vector<std::string> point = Fields(m_root.ReadFile("SystemCF/Jobs/line2/data/line2.xyh"));
    ASSERT_GT(point.size(), 12u);
    EXPECT_EQ(point[11], "14:35:42");
    EXPECT_EQ(point[12], "2021-06-23");
}

TEST_F(KorvelLive, AnOffsetPointIsStoredAtItsOffsetWithTheOffsetBlock) {
    // The offset dialog and the storage dialog ask about a single solution's precision.
    platform::testing::ScriptedMessageBox &boxes = *m_boxes;
    korvel_test::ChooseStorageType(*m_frame, IDC_KST_OFFSET);
    platform::testing::ModalDriver driver;
    // Cancelled, nothing is stored.
    driver.When(CKorvelOffsetStoreDlg::IDD, [&](CDialog &dlg) { platform::testing::Click(dlg, IDCANCEL); });
    // The key pressed while the receiver reports a position (the capture has epochs without one).
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_TRUE(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").empty());
    // 10 m at 90° (d.mmss) and 0.5 m down from the antenna.
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    driver.When(CKorvelOffsetStoreDlg::IDD, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, CKorvelOffsetStoreDlg::IDC_DISTANCE, L"10");
        platform::testing::TypeText(dlg, CKorvelOffsetStoreDlg::IDC_ANGLE, L"90");
        platform::testing::TypeText(dlg, CKorvelOffsetStoreDlg::IDC_HEIGHT_DIFF, L"-0.5");
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_STORE_ANT_HEIGHT, L"2");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    ASSERT_EQ(driver.Opened(), (std::vector<UINT>{CKorvelOffsetStoreDlg::IDD, CKorvelOffsetStoreDlg::IDD,
                                                  IDD_PLAIN_POINT_STORE}));
    const std::vector<std::string> records =
        PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh"));
    const std::vector<std::string> points = PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(points.size(), 1u);
    const std::vector<std::string> r = Fields(records[0]);
    ASSERT_EQ(r.size(), 39u);
    EXPECT_EQ(std::vector<std::string>(r.begin() + 32, r.begin() + 36),
              (std::vector<std::string>{"1", "10.000", "-0.500", "90.00000000"}));
    // The record keeps the antenna's geodetic position; the point file holds the offset point.
    // 90° from north is east: the point's x (northing) is the antenna's, its y (easting) 10 m more.
    double east = 0, north = 0;
    ASSERT_TRUE(GridOfRecord(m_frame->m_coordParam, r, &east, &north));
    const std::vector<std::string> p = Fields(points[0]);
    EXPECT_NEAR(std::stod(p[1]), north, 0.002);
    EXPECT_NEAR(std::stod(p[2]), east + 10.0, 0.002);
    EXPECT_NEAR(std::stod(p[3]), std::stod(r[3]) - 0.5 - 2.0, 0.0015); // no datum shift: h is the ellipsoid's
    // After the offset, the point's own latitude, longitude and height as the store placed it: PROJ takes
    // them to the point file's grid, and the height is the antenna's less the half metre.
    const std::vector<std::string> placed(r.begin() + 35, r.end());
    ASSERT_TRUE(GridOfRecord(m_frame->m_coordParam, placed, &east, &north));
    EXPECT_NEAR(std::stod(p[1]), north, 0.002);
    EXPECT_NEAR(std::stod(p[2]), east, 0.002);
    EXPECT_NEAR(std::stod(r[38]), std::stod(r[3]) - 0.5, 0.0015);
}

// The receiver reports epochs without a solution (position type NONE, zero figures): the store key of the
// main screen, in normal and in offset storage, and the menu's "目标点测量" refuse with the message and
// open no dialog; nothing reaches the job's files.
TEST_F(KorvelLive, EpochsWithoutASolutionAreNotStoredByAnyStoreCommand) {
    m_sim->Stop();
    receiversim::SimOptions options;
    ASSERT_TRUE(receiversim::LoadLoopingReplay(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", options));
    std::erase_if(options.captureLines, [](const std::string &line) {
        return line.find(";INSUFFICIENT_OBS,NONE,") == std::string::npos;
    });
    ASSERT_FALSE(options.captureLines.empty());
    m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
    m_sim->Start();
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nSolution == kStateNone; }, 30000));

    const struct {
        const char *what;
        int storageType; // the choice in 存储设置
        std::function<void()> store;
    } paths[] = {
        {"store key", IDC_KST_NORMAL,
         [&] { ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A)); }},
        {"store key, offset storage", IDC_KST_OFFSET,
         [&] { ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A)); }},
        {"目标点测量", IDC_KST_NORMAL,
         [&] { ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_TARGET_POINT)); }},
    };
    for (const auto &path : paths) {
        SCOPED_TRACE(path.what);
        korvel_test::ChooseStorageType(*m_frame, path.storageType);
        m_boxes->Clear();
        platform::testing::ModalDriver driver; // no dialog may open
        path.store();
        EXPECT_TRUE(driver.Opened().empty());
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"当前没有接收到数据,不能存储数据"));
        EXPECT_EQ(m_boxes->Shown()[0].caption, CString(L"信息提示"));
    }
    EXPECT_TRUE(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").empty());
    EXPECT_TRUE(PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh")).empty());
    EXPECT_TRUE(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib").empty());
}

TEST_F(KorvelLive, ASmoothedPointAveragesTheEpochsItAccepted) {
    // 平滑 over two epochs in 存储设置; limits no epoch of the capture passes over.
    korvel_test::EditStorageSettings(*m_frame, [](CDialog &d) {
        EXPECT_TRUE(platform::testing::Click(d, IDC_KST_SMOOTH));
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_SMOOTH_COUNT, L"2"));
    });
    korvel_test::TypePrecisionLimits(*m_frame, L"100", L"100");
    platform::testing::ModalDriver driver;
    CString caption, count;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        // Closing is refused while averaging runs.
        platform::testing::Click(dlg, IDCANCEL);
        EXPECT_TRUE(dlg.IsWindowVisible());
        platform::testing::WaitUntil(
            [&] {
                dlg.GetWindowText(caption);
                return caption == L"平滑处理完成";
            },
            20000);
        dlg.GetDlgItemText(IDC_STORE_COUNT, count);
        platform::testing::Click(dlg, IDOK);
    });
    // The key pressed while the receiver reports a position (the capture has epochs without one).
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
    EXPECT_EQ(caption, CString(L"平滑处理完成"));
    EXPECT_EQ(count, CString(L"2/2"));
    const std::vector<std::string> records =
        PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh"));
    const std::vector<std::string> points = PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(points.size(), 1u);
    double sumNorth = 0, sumEast = 0;
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> r = Fields(records[std::size_t(i)]);
        ASSERT_EQ(r.size(), 36u);
        EXPECT_EQ(std::vector<std::string>(r.end() - 4, r.end()),
                  (std::vector<std::string>{"2", "2", "2", std::to_string(i + 1)}));
        double east = 0, north = 0;
        ASSERT_TRUE(GridOfRecord(m_frame->m_coordParam, r, &east, &north));
        sumNorth += north;
        sumEast += east;
    }
    const std::vector<std::string> p = Fields(points[0]);
    EXPECT_EQ(p[13], "2"); // epochs observed
    EXPECT_NEAR(std::stod(p[1]), sumNorth / 2, 0.002);
    EXPECT_NEAR(std::stod(p[2]), sumEast / 2, 0.002);
}

TEST_F(KorvelLive, EachDesignPackageStoresThroughItsDialogFromThePowerLineSurveyCommand) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    platform::testing::ScriptedMessageBox &boxes = *m_boxes;
    korvel_test::TypePrecisionLimits(*m_frame, L"100", L"100");
    using platform::testing::ChooseItem;
    using platform::testing::Click;
    using platform::testing::TypeText;
    struct Package {
        UINT dialog;
        std::function<void(CDialog &)> fill;
        // point-file fields (0-based) and what they must hold
        std::vector<std::pair<int, std::wstring>> expected;
    };
    const Package packages[] = {
        {IDD_DAOHENG_STORE,
         [](CDialog &d) {
             ChooseItem(d, IDC_STORE_LIST_A, 4); // 1点测路河塘房等
             ChooseItem(d, IDC_STORE_ROAD, 1);   // 铁路(408)
             TypeText(d, IDC_STORE_ANGLE, L"75");
             TypeText(d, IDC_STORE_WIDTH, L"12.5");
             TypeText(d, IDC_STORE_MEASURED, L"3");
             TypeText(d, IDC_STORE_REMARK, L"跨铁路,复线");
         },
         {{0, L"1"},
          {15, L"0"},
          {16, L"4"},
          {20, L"75.000"},
          {21, L"408"},
          {22, L"12.500"},
          {25, L"3.000"},
          {32, L"跨铁路，复线"}}},
        {IDD_SIWEI_STORE,
         [](CDialog &d) {
             ChooseItem(d, IDC_STORE_LIST_A, 7); // 10KV
             TypeText(d, IDC_STORE_HEIGHT, L"12.5");
             TypeText(d, IDC_STORE_ANGLE, L"90");
         },
         {{4, L"10KV-12.50-90.00"}, {15, L"1"}, {16, L"7"}, {25, L"12.500"}, {30, L"10KV-"}, {31, L"粉土"}}},
        {IDD_HAIZHI_STORE,
         [](CDialog &d) { ChooseItem(d, IDC_STORE_POLE_TYPE, 1); },
         {{4, L"0"}, {15, L"2"}, {32, L"转角杆"}}},
        {IDD_XLCAD_STORE,
         [](CDialog &d) {
             ChooseItem(d, IDC_STORE_XLCAD_TYPE, 13); // 110KV--T110
             TypeText(d, IDC_STORE_MEASURED, L"23.4");
         },
         {{4, L"T110+H23.400"}, {15, L"3"}, {16, L"13"}, {25, L"23.400"}, {30, L"3"}, {31, L"2"}}},
        {IDD_GENERIC_STORE,
         [](CDialog &d) { TypeText(d, IDC_STORE_NAME, L"G9"); },
         {{0, L"G9"}, {4, L"0"}, {15, L"4"}}},
        {IDD_SIBEIDA_STORE,
         [](CDialog &d) { TypeText(d, IDC_STORE_VALUE, L"12.5"); },
         {{0, L"G10"}, {4, L"G10"}, {15, L"5"}, {16, L"2"}, {20, L"90.000"}, {32, L"TXX/12.50"}}},
        {IDD_BAIHE_STORE,
         [](CDialog &d) {
             ChooseItem(d, IDC_STORE_LIST_A, 17); // 线路10kV
             TypeText(d, IDC_STORE_HEIGHT, L"12.5");
             TypeText(d, IDC_STORE_ANGLE, L"90");
         },
         {{0, L"G11"}, {4, L"22+12.50+90.00"}, {15, L"6"}, {16, L"1"}, {20, L"90.000"}, {25, L"12.500"}}},
    };
    platform::testing::ModalDriver driver;
    for (int format = 0; format < 7; ++format) {
        const Package &package = packages[format];
        m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto",
                         "[KVRecSaveFormat]" + std::to_string(format) + "\r\n");
        driver.When(package.dialog, [&](CDialog &dlg) {
            package.fill(dlg);
            Click(dlg, IDOK);
        });
        korvel_test::StoreThroughSurveyScreen(driver, *m_frame);
        ASSERT_EQ(driver.Opened().size(), std::size_t(2 * format + 2));
        EXPECT_EQ(driver.Opened().back(), package.dialog);
        const std::vector<std::string> points =
            PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
        const std::vector<std::string> records =
            PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh"));
        ASSERT_EQ(points.size(), std::size_t(format + 1)) << format;
        ASSERT_EQ(records.size(), std::size_t(format + 1)) << format;
        const std::vector<std::string> p = Fields(points.back());
        const std::vector<std::string> r = Fields(records.back());
        ASSERT_EQ(p.size(), 33u) << points.back();
        ASSERT_EQ(r.size(), 33u) << records.back();
        for (const auto &[field, text] : package.expected)
            EXPECT_EQ(p[std::size_t(field)], platform::ToGbk(text.c_str()))
                << "format " << format << " field " << field;
        EXPECT_EQ(r.back(), "0"); // storage mode 0
        double east = 0, north = 0;
        ASSERT_TRUE(GridOfRecord(m_frame->m_coordParam, r, &east, &north));
        EXPECT_NEAR(std::stod(p[1]), north, 0.002) << format;
        EXPECT_NEAR(std::stod(p[2]), east, 0.002) << format;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(KorvelLive, EachPointStartsFromItsOwnFieldsAndKeepsTheCodeTypedWhereItsRecordHoldsOne) {
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    korvel_test::TypePrecisionLimits(*m_frame, L"100", L"100");
    using platform::testing::ChooseItem;
    using platform::testing::Click;
    using platform::testing::TypeText;
    platform::testing::ModalDriver driver;
    const auto storeDesign = [&](int format, UINT dialog, std::function<void(CDialog &)> fill) {
        m_root.WriteFile("SystemCF/Jobs/vemla/kvrecauto",
                         "[KVRecSaveFormat]" + std::to_string(format) + "\r\n");
        driver.When(dialog, [fill](CDialog &dlg) {
            fill(dlg);
            Click(dlg, IDOK);
        });
        korvel_test::StoreThroughSurveyScreen(driver, *m_frame);
    };
    // A zu point: a Z stake with a remark and the code typed into 编码.
    storeDesign(0, IDD_DAOHENG_STORE, [](CDialog &d) {
        ChooseItem(d, IDC_STORE_LIST_A, 1);
        TypeText(d, IDC_STORE_CODE, L"JD");
        TypeText(d, IDC_STORE_REMARK, L"rem2");
    });
    // A terrain point from the main screen's store key.
    driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &d) {
        TypeText(d, IDC_STORE_NAME, L"T2");
        Click(d, IDOK);
    });
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    // 思维 builds its code from the feature: its 编码 takes no typing.
    bool siweiCodeTakesTyping = true;
    storeDesign(1, IDD_SIWEI_STORE, [&](CDialog &d) {
        siweiCodeTakesTyping = d.GetDlgItem(IDC_STORE_CODE)->IsWindowEnabled() != FALSE;
        ChooseItem(d, IDC_STORE_LIST_B, 0); // 粉土
    });
    storeDesign(2, IDD_HAIZHI_STORE, [](CDialog &) {});
    storeDesign(3, IDD_XLCAD_STORE, [](CDialog &d) { ChooseItem(d, IDC_STORE_XLCAD_TYPE, 13); });
    storeDesign(5, IDD_SIBEIDA_STORE, [](CDialog &d) { TypeText(d, IDC_STORE_VALUE, L"12.5"); });
    EXPECT_FALSE(siweiCodeTakesTyping);

    const std::vector<std::string> points = PointLines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
    ASSERT_EQ(points.size(), 6u);
    std::vector<std::vector<std::string>> p;
    for (const std::string &line : points)
        p.push_back(Fields(line));
    // Point-file fields: 4 code, 16 point type, 30 and 31 the format's texts 2 and 3, 32 remark.
    EXPECT_EQ(p[0][4], "JD");
    EXPECT_EQ(p[0][16], "1");
    EXPECT_EQ(p[0][32], "rem2");
    EXPECT_EQ(p[1][0], "T2");
    EXPECT_EQ(p[1][16], "0");
    EXPECT_EQ(p[1][32], "");
    EXPECT_EQ(p[2][31], platform::ToGbk(L"粉土"));
    EXPECT_EQ(p[3][30], "");
    EXPECT_EQ(p[3][31], "");
    EXPECT_EQ(p[4][30], "3");
    EXPECT_EQ(p[5][30], "");
    EXPECT_EQ(p[5][31], "");
}

TEST_F(KorvelLive, TheMainScreensPanelAndCanvasShowTheLivePosition) {
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nSolution == 5; }, 30000));
    const CReceiverState shown = m_view->GetState();
    CString x, y;
    x.Format(L"%.3f", shown.dX);
    y.Format(L"%.3f", shown.dY);
    EXPECT_EQ(m_view->PanelText(CFrmGraphView::kX), x);
    EXPECT_EQ(m_view->PanelText(CFrmGraphView::kY), y);
    EXPECT_EQ(m_view->PanelText(CFrmGraphView::kStatus), shown.strSolution);
    // The canvas keeps the position in view.
    POINT at{};
    m_view->Canvas().WorldToScreen(shown.dX, shown.dY, shown.dH, &at);
    EXPECT_TRUE(CRect(m_view->Canvas().m_rcClient).PtInRect(at));
    // For a person to look at (the test output folder).
    EXPECT_FALSE(platform::testing::SaveSnapshot(*m_frame, L"korvel-main-screen-live.png").IsEmpty());
}

} // namespace
