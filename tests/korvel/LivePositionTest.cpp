// Korvel as the surveyor meets it: started on an empty device root with the simulated receiver replaying
// real BESTPOSA logs on its receiver port. The main form shows the receiver's grid position on a job in
// the double stereographic projection (PROJ's sterea as the reference), the store key records a point
// into the job's point and record files, and closing writes the settings and leaves no thread behind.
#include "KorvelProgramTest.h"
#include "ProjReference.h"
#include "korvel/shell/CPlainPointStoreDlg.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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
        m_threadsBefore = ThreadCount();
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        setenv("HANDHELD_COM3", ptsname(m_master), 1); // a new job's port preset is COM3
        receiversim::SimOptions options;
        ASSERT_TRUE(
            receiversim::LoadCapture(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", options.captureLines));
        options.identLine.clear();
        options.module = receiversim::ModuleKind::None;
        options.loop = true;
        options.baud = 115200;
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
        m_sim->Start();

        // The job's coordinate system: double stereographic about Calgary, where the capture was made.
        korvel::CCoordSysParam coord;
        CJobStore writer;
        writer.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
        writer.DefaultCoordPar(coord);
        coord.nTouYin = 4;
        coord.szdCenter = -114.0;
        coord.szdProjectLat = 51.0;
        coord.szdTk = 0.9999;
        coord.szlTx = 500000;
        coord.szlTy = 1000000;
        coord.szdDa = 6378137.0;
        coord.szdDf = 298.257223563;
        m_root.MakeFolder("SystemCF/Jobs/vemla");
        writer.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
        ASSERT_TRUE(writer.SaveCoordPar(coord));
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
    EXPECT_NEAR(shown.dX, east, 0.002); // kinds 3 and 4: the first grid value is the easting
    EXPECT_NEAR(shown.dY, north, 0.002);
    EXPECT_NEAR(shown.dLat, 51.13, 0.03); // the capture's epochs lie at 51.150 and 51.116

    // The store key ('A', the handheld's left arrow too) opens the point storage dialog.
    platform::testing::ModalDriver driver;
    CString offered;
    driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) {
        dlg.GetDlgItemText(CPlainPointStoreDlg::IDC_STORE_NAME, offered);
        platform::testing::TypeText(dlg, CPlainPointStoreDlg::IDC_STORE_NAME, L"T7");
        platform::testing::TypeText(dlg, CPlainPointStoreDlg::IDC_STORE_CODE, L"电杆");
        platform::testing::TypeText(dlg, CPlainPointStoreDlg::IDC_STORE_ANT_HEIGHT, L"1.800");
        platform::testing::Click(dlg, IDOK);
    });
    m_view->SetFocus();
    platform::testing::PressHostKey(*m_view, Qt::Key_A);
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

TEST_F(KorvelLive, APointMeasuredWithOffsetOrSmoothingChosenIsStoredNotDropped) {
    // Offset and smoothing storage are not built yet: the store key still stores the point, as a normal one.
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->GetState().nSolution == 5; }, 30000));
    platform::testing::ModalDriver driver;
    for (int mode : {1, 2}) {
        m_frame->m_systemParam.nSaveType = mode;
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
        m_view->SetFocus();
        platform::testing::PressHostKey(*m_view, Qt::Key_A);
    }
    ASSERT_EQ(driver.Opened(), (std::vector<UINT>{IDD_PLAIN_POINT_STORE, IDD_PLAIN_POINT_STORE}));
    std::stringstream records(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh"));
    std::string line;
    std::vector<std::string> stored;
    while (std::getline(records, line))
        if (line.rfind("Rem ", 0) != 0)
            stored.push_back(line);
    ASSERT_EQ(stored.size(), 2u);
    for (const std::string &l : stored)
        EXPECT_EQ(Fields(l.substr(0, l.size() - 1)).back(), "0") << l; // storage mode 0: a normal point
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
