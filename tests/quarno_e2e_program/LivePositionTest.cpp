// Quarno started on an empty device root with the simulated receiver on its receiver port: the job's
// folders and settings appear, the information bar shows the state and the grid position of the capture,
// and closing writes the settings and stops the receiver link.
#include "common/CProfileFile.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "geodesy/ui/CPostProcDlgs.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ThreadCpu.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/QtUiRuntime.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CJobDlgs.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CNaviBar.h"
#include "quarno/shell/CPlanLineParamDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/ViewWindow.h"
#include "receiver/CReceiverLink.h"
#include "tests/FileDialogInput.h"
#include "tests/quarno_e2e_program/ProjGrid.h"
#include "tests/quarno_mapedit_program/FrameRoad.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

class LivePosition : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        PlugIn();
    }

    // The simulated receiver on a new pseudo-terminal, as a new job's receiver port COM1. With a cable
    // name the port is mapped to that name, a link to the terminal, as a USB adapter's stable name.
    void PlugIn(const std::filesystem::path &cable = {}) {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        if (cable.empty()) {
            setenv("HANDHELD_COM1", ptsname(m_master), 1);
        } else {
            std::filesystem::remove(cable);
            std::filesystem::create_symlink(ptsname(m_master), cable);
            setenv("HANDHELD_COM1", cable.c_str(), 1);
        }

        receiversim::SimOptions options;
        ASSERT_TRUE(receiversim::LoadLoopingReplay(QUARNO_E2E_CAPTURE, options));
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
        m_sim->Start();
    }

    // The receiver goes away with its terminal (and the cable's name, when there is one).
    void Unplug(const std::filesystem::path &cable = {}) {
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
        if (!cable.empty())
            std::filesystem::remove(cable);
    }

    void TearDown() override {
        if (m_app && m_frame && m_frame->GetSafeHwnd()) {
            m_boxes->Answer(IDYES);
            m_frame->SendMessage(WM_CLOSE);
        }
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        Unplug();
        unsetenv("HANDHELD_COM1");
        m_boxes.reset();
        m_runtime.reset();
    }

    void Start() {
        m_app = std::make_unique<CQuarnoApp>();
        platform::AppOptions options;
        options.showSplash = false;
        m_app->SetOptions(options);
        m_app->InstallKeyTranslation();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CQuarnoView *>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        ASSERT_NE(m_doc, nullptr);
    }

    CString BarText(UINT id) {
        CString text;
        m_frame->GetInfoBar().GetDlgItemText(int(id), text);
        return text;
    }

    bool Exists(const std::string &relative) const {
        return std::filesystem::exists(m_root.HostPath(relative));
    }

    platform::testing::TempDeviceRoot m_root;
    std::unique_ptr<platform::QtUiRuntime> m_runtime;
    std::unique_ptr<platform::testing::ScriptedMessageBox> m_boxes;
    int m_master = -1;
    std::unique_ptr<receiversim::CReceiverSim> m_sim;
    std::unique_ptr<CQuarnoApp> m_app;
    CMainFrame *m_frame = nullptr;
    CQuarnoView *m_view = nullptr;
    CQuarnoDoc *m_doc = nullptr;
};

} // namespace

TEST_F(LivePosition, AFirstStartShowsTheReceiversGridPositionAndClosingWritesTheJob) {
    ASSERT_NO_FATAL_FAILURE(Start());

    // The first start made the system file, the job's folders and its three settings files.
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    EXPECT_TRUE(Exists("Program Files/Quarno/esystem.sys"));
    for (const char *name : {"data", "result", "Graph", "ngraph.ini", "ngraph.par", "ngraph.sys"})
        EXPECT_TRUE(Exists(job + name)) << name;

    // The surveyor puts the job's central meridian on the working area (the capture's receiver reports
    // 71 degrees west, the meridian -71) and saves the job's parameters.
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(
        m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));

    // Positions arrive from the simulated receiver through the link's reader thread.
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_view->HasValidFix() && m_view->GetSolution().dX > 1.0;
        },
        30000));
    for (int i = 0; i < 5; ++i)
        platform::testing::ProcessEvents();

    const CGnssSolution shown = m_view->GetSolution();
    EXPECT_NE(BarText(IDC_INFO_STATUS).Find(L"单点解"), -1)
        << QString::fromWCharArray(BarText(IDC_INFO_STATUS)).toStdString();
    double east = 0.0, north = 0.0;
    ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, SignedLongitude(shown), shown.dLat, &east, &north));
    EXPECT_NEAR(Number(BarText(IDC_INFO_X)), north, 0.002);
    EXPECT_NEAR(Number(BarText(IDC_INFO_Y)), east, 0.002);
    EXPECT_NEAR(shown.dLat, 42.0 + 21.82 / 60.0, 0.001); // the capture's position near Boston
    EXPECT_EQ(BarText(IDC_INFO_NAME).IsEmpty(), false);

    // Key '0' shows and hides the receiver tool bar; key '6' switches the bar to latitude and longitude.
    EXPECT_EQ(m_frame->GetReBar().GetBandCount(), 3u);
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_0));
    EXPECT_EQ(m_frame->GetReBar().GetBandCount(), 4u);
    EXPECT_EQ(m_doc->m_graph.ToolBarGps, 1);
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_0));
    EXPECT_EQ(m_frame->GetReBar().GetBandCount(), 3u);
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_6));
    const int shownBefore = m_view->PositionsShown();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->PositionsShown() > shownBefore; }, 10000));
    CString label;
    m_frame->GetInfoBar().GetDlgItemText(int(IDC_INFO_LABEL_X), label);
    EXPECT_EQ(label, CString(L"B:"));
    EXPECT_NEAR(Number(BarText(IDC_INFO_X)), 42.2149, 0.0002); // 42 degrees 21.82 minutes, packed dd.mmss
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_6));

    // The main window with the live position, centred on it with the tool bar's button.
    ASSERT_TRUE(quarno_road::TapBarButton(*m_frame, ID_CENTER_ON_POSITION));
    platform::testing::ProcessEvents();
    const int before = m_view->PositionsShown();
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_view->PositionsShown() >= before + 3;
        },
        10000));
    const CString png = platform::testing::SaveSnapshot(*m_frame, L"quarno-live-position.png");
    ASSERT_FALSE(png.IsEmpty());
    EXPECT_FALSE(QImage(QString::fromWCharArray(png)).isNull());

    // The autosave tick writes nothing while the map is unedited.
    const std::string tempMap = "Program Files/Quarno/MapTemp.map";
    ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_AUTOSAVE));
    EXPECT_FALSE(Exists(tempMap));

    // Zoom in with the tool bar's button, undo it through the document (which marks the map edited).
    const double scale = g_dMapScale;
    ASSERT_TRUE(quarno_road::TapBarButton(*m_frame, ID_ZOOM_IN));
    EXPECT_NEAR(g_dMapScale, scale / m_doc->m_graph.ZoomTimes, 1e-12);
    EXPECT_EQ(m_doc->Undo(), 1);
    EXPECT_NEAR(g_dMapScale, scale, 1e-12);

    // The position age counts half seconds while a fix is held.
    const int age = m_doc->m_nPositionAge;
    ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_POSITION_AGE));
    EXPECT_EQ(m_doc->m_nPositionAge, age + 1);

    // With an edited map the tick writes the copy and then the map.
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_AUTOSAVE));
    EXPECT_TRUE(Exists(tempMap));
    EXPECT_TRUE(Exists(job + "Graph/ngraph.map"));

    // Closing: the exit question, then the settings are written and the receiver link stops.
    const auto sysFile = m_root.HostPath(job + "ngraph.sys");
    std::filesystem::remove(m_root.HostPath("Program Files/Quarno/esystem.sys"));
    std::filesystem::remove(sysFile);
    m_boxes->Answer(IDYES);
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_APP_EXIT)); // "工程" → "退出"
    EXPECT_EQ(m_frame->GetSafeHwnd(), nullptr);
    m_frame = nullptr;
    EXPECT_TRUE(Exists("Program Files/Quarno/esystem.sys"));
    EXPECT_TRUE(Exists(job + "ngraph.sys"));
    EXPECT_TRUE(Exists(job + "ngraph.ini"));
    EXPECT_EQ(QuarnoReceiverLink().IsOpen(), 0);
    EXPECT_EQ(QuarnoReceiverLink().m_bRun.load(), 0);
}

TEST_F(LivePosition, AnUnpluggedReceiverIsReportedAndTakenBackWhenPluggedInAgain) {
    const std::filesystem::path cable = m_root.HostPath("receiver-cable");
    Unplug();
    ASSERT_NO_FATAL_FAILURE(PlugIn(cable));
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto positionsArrive = [&](int after, int timeoutMs) {
        return platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->PositionsShown() > after;
            },
            timeoutMs);
    };
    ASSERT_TRUE(positionsArrive(0, 30000));

    // The cable is pulled: the surveyor is told once, the port is closed and the link waits quietly.
    Unplug(cable);
    const wchar_t *lost = L"与接收机的连接已断开！请检查接收机是否已连接。";
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return !m_boxes->Shown().empty();
        },
        5000));
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(lost));
    EXPECT_EQ(QuarnoReceiverLink().IsOpen(), 0);
    // The information bar no longer shows the last position as if it were current.
    const auto barStatus = [&] {
        CString text;
        m_frame->GetInfoBar().GetDlgItemText(int(IDC_INFO_STATUS), text);
        return text.Trim();
    };
    EXPECT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return barStatus() == L"无数据";
        },
        1500));
    const long long cpuBefore = platform::testing::OtherThreadsCpuMilliseconds();
    platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return false;
        },
        3000);
    EXPECT_LT(platform::testing::OtherThreadsCpuMilliseconds() - cpuBefore, 300);
    EXPECT_EQ(m_boxes->Shown().size(), 1u);

    // Plugged in again: positions come back without a restart or a command, and nothing more is asked.
    const int shownBefore = m_view->PositionsShown();
    ASSERT_NO_FATAL_FAILURE(PlugIn(cable));
    EXPECT_TRUE(positionsArrive(shownBefore, 15000));
    EXPECT_NE(barStatus(), CString(L"无数据"));
    EXPECT_EQ(QuarnoReceiverLink().IsOpen(), 1);
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
}

namespace {

std::vector<std::string> SplitText(const std::string &text, const std::string &separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + separator.size();
    }
    return parts;
}

// Decimal degrees of an angle packed as degrees.minutes seconds (42.2149428324 is 42 21' 49.428324").
double PackedDegrees(double packed) {
    const double sign = packed < 0 ? -1.0 : 1.0;
    packed = std::fabs(packed);
    const double degrees = std::floor(packed);
    const double minutesAndSeconds = (packed - degrees) * 100.0;
    const double minutes = std::floor(minutesAndSeconds + 1e-9);
    const double seconds = (minutesAndSeconds - minutes) * 100.0;
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

// The one file of the job's data folder with the given extension.
std::filesystem::path DataFile(const std::filesystem::path &folder, const char *extension) {
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension)
            return entry.path();
    return {};
}

std::string ReadBytes(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST_F(LivePosition, KeyAStoresTheSimulatedPositionWithTheDialogsNameCodeAndAntennaHeight) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(
        m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_view->HasValidFix() && m_view->GetSolution().dX > 1.0;
        },
        30000));

    // The capture is a single-point solution without corrections: storing asks first, and Yes goes on.
    for (int i = 0; i < 4; ++i)
        m_boxes->Answer(IDYES);
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"界桩7");
        platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_CODE, L"BORDER");
        platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_ANT_HEIGHT, L"2.1");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    for (const auto &box : m_boxes->Shown())
        EXPECT_TRUE(box.text.Find(L"差分") != -1 || box.text.Find(L"延迟") != -1)
            << QString::fromWCharArray(box.text).toStdString();

    const std::filesystem::path data = m_root.HostPath("Program Files/Quarno/Project/ngraph/data");
    const std::vector<std::string> dat = SplitText(ReadBytes(DataFile(data, ".dat")), "\r\n");
    ASSERT_GE(dat.size(), 1u);
    const std::vector<std::string> point = SplitText(dat[0], ",");
    ASSERT_GE(point.size(), 14u);
    EXPECT_EQ(platform::FromGbk(point[0]), CString(L"界桩7"));
    EXPECT_EQ(point[4], "BORDER");
    EXPECT_EQ(point[13], "2.100");

    // The raw file holds the geodetic position that was stored; PROJ takes it to the job's grid.
    std::vector<std::string> rawPoint;
    for (const std::string &line : SplitText(ReadBytes(DataFile(data, ".RTK")), "\r\n"))
        if (!line.empty() && line.rfind("Rem ", 0) != 0)
            rawPoint = SplitText(line, ",");
    ASSERT_GE(rawPoint.size(), 4u) << ReadBytes(DataFile(data, ".RTK"));
    const double lat = PackedDegrees(std::atof(rawPoint[1].c_str()));
    const double lon = PackedDegrees(std::atof(rawPoint[2].c_str()));
    EXPECT_NEAR(lat, 42.0 + 21.82 / 60.0, 0.001) << ReadBytes(DataFile(data, ".RTK"));
    // The raw file keeps the position's hemisphere: the capture is west of Greenwich.
    EXPECT_NEAR(lon, -(71.0 + 1.94 / 60.0), 0.001) << ReadBytes(DataFile(data, ".RTK"));
    double east = 0.0, north = 0.0;
    ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, lon, lat, &east, &north));
    EXPECT_NEAR(std::atof(point[1].c_str()), north, 0.002);
    EXPECT_NEAR(std::atof(point[2].c_str()), east, 0.002);
    EXPECT_NEAR(std::atof(point[3].c_str()), std::atof(rawPoint[3].c_str()) - 2.1, 0.0015);

    // 数据后处理 (RTK->dat with the job's parameters) of the job's raw file gives the stored grid back:
    // the point stays west of the meridian, where PROJ puts it.
    m_boxes->Clear();
    driver.When(CPostProcModeDlg::IDD, [](CDialog &d) {
        platform::testing::Click(d, CPostProcModeDlg::IDC_TO_PLANE);
        platform::testing::Click(d, IDOK);
    });
    driver.When(CParamSourceDlg::IDD, [](CDialog &d) {
        platform::testing::Click(d, CParamSourceDlg::IDC_PROJECT);
        platform::testing::Click(d, IDOK);
    });
    const CString rawPath =
        m_doc->m_strJobFolder + L"data\\" + CString(DataFile(data, ".RTK").filename().wstring().c_str());
    driver.When(common::IDD_FILE_OPEN, [&](CDialog &d) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, rawPath));
        platform::testing::Click(d, IDOK);
    });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
        platform::testing::TypeText(d, common::QuarnoFileDialogs().saveNameEdit, L"west");
        platform::testing::Click(d, IDOK);
    });
    EXPECT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_POST_PROCESSING));
    EXPECT_TRUE(driver.Unexpected().empty());
    const std::vector<std::string> result =
        SplitText(SplitText(ReadBytes(data / "west.dat"), "\r\n").at(0), ",");
    ASSERT_GE(result.size(), 4u);
    EXPECT_NEAR(std::atof(result[1].c_str()), north, 0.002);
    EXPECT_NEAR(std::atof(result[2].c_str()), east, 0.002);
    EXPECT_LT(std::atof(result[2].c_str()), 500000.0); // west of the central meridian 71 W
    EXPECT_NEAR(std::atof(result[3].c_str()), std::atof(point[3].c_str()), 0.0015);
}

namespace {

// Two days of a surveyor's work on one device root, with the simulated receiver: the first day stores
// two points and quits (the save question answered Yes); the second day starts on the same root,
// stores a third point, zooms and undoes and redoes the zoom from the tool bar, saves with the menu and
// quits. Then the job holds three rows, the map three survey points and the zoom, and each point shows.
class TwoDays : public LivePosition {
protected:
    // A position shown after this is called (one shown before a job was switched is not the receiver's
    // word on the new job).
    void WaitForFix() {
        const int shown = m_view->PositionsShown();
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->PositionsShown() > shown && m_view->HasValidFix() &&
                       m_view->GetSolution().dX > 1.0;
            },
            30000));
    }

    // Key 'A' and the storage dialog's OK; the questions about the uncorrected position answered Yes.
    void StorePoint(const wchar_t *name) {
        platform::testing::ScriptedMessageBox boxes;
        for (int i = 0; i < 4; ++i)
            boxes.Answer(IDYES);
        platform::testing::ModalDriver driver;
        driver.When(IDD_POINT_STORE, [&](CDialog &d) {
            // The grid position shows to the millimetre.
            for (int id :
                 {CPointStoreDlg::IDC_STORE_X, CPointStoreDlg::IDC_STORE_Y, CPointStoreDlg::IDC_STORE_H}) {
                CString shown;
                d.GetDlgItemText(id, shown);
                EXPECT_EQ(shown.GetLength() - shown.Find(L'.'), 4)
                    << QString::fromWCharArray(shown.GetString()).toStdString();
            }
            platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_NAME, name);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
        for (const auto &box : boxes.Shown())
            EXPECT_EQ(box.text.Find(L"错误"), -1) << QString::fromWCharArray(box.text).toStdString();
    }

    // Closes the program as the surveyor does, answering Yes; the questions asked.
    std::vector<CString> Quit() {
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        boxes.Answer(IDYES);
        EXPECT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_APP_EXIT)); // "工程" → "退出"
        EXPECT_FALSE(m_frame->GetSafeHwnd());
        m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        std::vector<CString> texts;
        for (const auto &box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }

    std::vector<std::string> DataRows() const {
        const std::filesystem::path data = m_root.HostPath("Program Files/Quarno/Project/ngraph/data");
        std::vector<std::string> rows;
        for (const std::string &line : SplitText(ReadBytes(DataFile(data, ".dat")), "\r\n"))
            if (!line.empty())
                rows.push_back(line);
        return rows;
    }
};

} // namespace

TEST_F(TwoDays, PointsStoredOnTwoDaysAndAZoomRedoneReachTheJobAndTheMap) {
    // Day one.
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(
        m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(StorePoint(L"D1A"));
    ASSERT_NO_FATAL_FAILURE(StorePoint(L"D1B"));
    const std::vector<CString> firstClose = Quit();
    ASSERT_EQ(firstClose.size(), 2u);
    EXPECT_EQ(firstClose[0], L"图形文件未保存，请确认是否保存?");
    EXPECT_EQ(firstClose[1], L"确认退出Quarno?");
    ASSERT_EQ(DataRows().size(), 2u);

    // Day two, on the same device root.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(g_surveyPoints.GetSize(), 2) << "the map kept the first day's points";
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(StorePoint(L"D2A"));
    m_frame->LayoutBars(1, 1, 1, 0);
    const double before = g_dMapScale;
    ASSERT_TRUE(quarno_road::TapBarButton(*m_frame, ID_ZOOM_IN));
    const double zoomed = g_dMapScale;
    ASSERT_LT(zoomed, before);
    ASSERT_TRUE(quarno_road::TapBarButton(*m_frame, ID_UNDO));
    EXPECT_DOUBLE_EQ(g_dMapScale, before);
    ASSERT_TRUE(quarno_road::TapBarButton(*m_frame, ID_REDO));
    EXPECT_NEAR(g_dMapScale, zoomed, 1e-6) << "the undo log keeps the scale in single precision";
    {
        platform::testing::ScriptedMessageBox boxes;
        ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_SAVE_MAP));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, L"图形文件保存完毕!");
    }
    const std::vector<CString> secondClose = Quit();
    ASSERT_EQ(secondClose.size(), 1u) << "saved: only the exit question";
    const std::vector<std::string> rows = DataRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].rfind("D2A,", 0), 0u) << rows[2];

    // What the map file holds, seen on a third start (the receiver switched off, so that nothing but
    // the map is drawn): three survey points, and the zoom.
    m_sim->Stop();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(g_surveyPoints.GetSize(), 3);
    EXPECT_NEAR(g_dMapScale, zoomed, 1e-6);
    // The map around the points, once with survey points hidden (the new job's label mode) and once with
    // a label mode that shows them: each point is drawn where it lies.
    double minE = 1e12, maxE = -1e12, minN = 1e12, maxN = -1e12;
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        minE = std::min(minE, g_surveyPoints[i].east);
        maxE = std::max(maxE, g_surveyPoints[i].east);
        minN = std::min(minN, g_surveyPoints[i].north);
        maxN = std::max(maxN, g_surveyPoints[i].north);
    }
    const double scale = std::max(0.02, std::max(maxE - minE, maxN - minN) / 100.0);
    SetCurrentViewMapping({scale, (minE + maxE) / 2 - 120 * scale, (minN + maxN) / 2 + 70 * scale});
    auto shot = [&](int labelMode, const wchar_t *name) {
        g_nPointLabelMode = labelMode;
        m_view->Invalidate();
        platform::testing::WaitUntil([] { return false; }, 100);
        const CString png = platform::testing::SaveSnapshot(*m_view, name);
        return QImage(QString::fromWCharArray(png.GetString()));
    };
    const QImage hidden = shot(0, L"two-days-map-hidden.png");
    const QImage shown = shot(1, L"two-days-map.png");
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), hidden.size());
    const double pixel = shown.width() / 240.0;
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        const CSurveyPoint &p = g_surveyPoints[i];
        const ClientPoint at = MapToClient(CurrentViewMapping(), p.north, p.east);
        int inked = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint px(int((at.x + dx) * pixel), int((at.y + dy) * pixel));
                if (shown.rect().contains(px) && shown.pixelColor(px) != hidden.pixelColor(px))
                    ++inked;
            }
        EXPECT_GT(inked, 0) << "point " << i << " is not drawn at " << at.x << "," << at.y;
    }
}

// A surveyor switches jobs while the receiver link runs: every point stored goes to the job open at that
// moment, and none is lost or lands in the other job.
TEST_F(TwoDays, SwitchingJobsWhileTheReceiverRunsLosesNoStoredPoint) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(
        m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(StorePoint(L"A1"));

    // A new job "J2" as a copy of this one's settings.
    platform::testing::ModalDriver driver;
    driver.When(IDD_NEW_JOB, [](CDialog &d) {
        platform::testing::TypeText(d, IDC_NEW_JOB_NAME, L"J2");
        platform::testing::Click(d, IDC_NEW_JOB_COPY);
        platform::testing::Click(d, IDOK);
    });
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(
            open, L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini"));
        platform::testing::Click(open, IDOK);
    });
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDNO); // the map is not saved
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_NEW_PROJECT));
    ASSERT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\J2\\"));
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(StorePoint(L"B1"));

    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(
            open, L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini"));
        platform::testing::Click(open, IDOK);
    });
    boxes.Answer(IDNO);
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_OPEN_PROJECT));
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    ASSERT_NO_FATAL_FAILURE(StorePoint(L"A2"));

    const auto names = [&](const char *job, const char *file) {
        std::vector<std::string> first;
        const std::string path = std::string("Program Files/Quarno/Project/") + job + "/data/" + file;
        for (const std::string &line : SplitText(ReadBytes(m_root.HostPath(path)), "\r\n"))
            if (!line.empty())
                first.push_back(SplitText(line, ",")[0]);
        return first;
    };
    EXPECT_EQ(names("ngraph", "ngraph.dat"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(names("J2", "J2.dat"), std::vector<std::string>{"B1"});
}

namespace {

// The calibrated grid of the job: PROJ's projection of a position plus the record's calibration shift.
bool CalibratedGrid(const CCoordSysParam &p, double lonDeg, double latDeg, double *north, double *east) {
    if (!ProjGrid(p, lonDeg, latDeg, east, north))
        return false;
    *north += p.szdCorrectionX;
    *east += p.szdCorrectionY;
    return true;
}

} // namespace

namespace {

// Waits until the view shows a position decoded with the job's calibration shift (positions posted
// before the calibration may still be queued), and one more after it.
bool WaitForCalibratedPosition(CQuarnoView &view, const CCoordSysParam &p) {
    const auto calibrated = [&] {
        platform::testing::ProcessEvents();
        const CGnssSolution s = view.GetSolution();
        return std::fabs(s.dX - s.dGaussX - p.szdCorrectionX) < 1e-6 &&
               std::fabs(s.dY - s.dGaussY - p.szdCorrectionY) < 1e-6;
    };
    if (!platform::testing::WaitUntil(calibrated, 30000))
        return false;
    const int shown = view.PositionsShown();
    return platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return view.PositionsShown() > shown && calibrated();
        },
        30000);
}

} // namespace

TEST_F(LivePosition, CalibrationOnAnUnknownBaseMovesTheLivePositionAndTheStoredPoints) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(
        m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));
    const auto waitForPositions = [&](int more) {
        const int before = m_view->PositionsShown();
        return platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->HasValidFix() && m_view->GetSolution().dX > 1.0 &&
                       m_view->PositionsShown() >= before + more;
            },
            30000);
    };
    ASSERT_TRUE(waitForPositions(1));

    // The surveyor stands on a mark whose known grid lies 10 m north and 5 m west of where the receiver
    // puts it, 2 m above, and calibrates on it alone (the base stands on an unknown point).
    const CGnssSolution here = m_view->GetSolution();
    const CString knownX = FormatString(L"%.3f", here.dX + 10.0);
    const CString knownY = FormatString(L"%.3f", here.dY - 5.0);
    const CString knownH = FormatString(L"%.3f", here.dH + 2.0);
    platform::testing::ModalDriver driver;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) {
        // No base position came with the capture: only the unknown-point mode can be chosen.
        EXPECT_FALSE(d.GetDlgItem(CCalibModeDlg::IDC_KNOWN)->IsWindowEnabled());
        platform::testing::Click(d, CCalibModeDlg::IDC_UNKNOWN);
        platform::testing::Click(d, IDOK);
    });
    driver.When(CBaseUnknownStep1Dlg::IDD, [&](CDialog &d) {
        platform::testing::TypeText(d, CCalibStepDlg::IDC_X, knownX);
        platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, knownY);
        platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, knownH);
        platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"0");
        platform::testing::Click(d, CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE);
    });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) {
        CString line;
        d.GetDlgItemText(CCalibPromptDlg::IDC_FIRST_LINE, line);
        EXPECT_EQ(line, CString(L"基准站架设在未知点上"));
        platform::testing::Click(d, IDOK);
    });
    m_boxes->Answer(IDYES); // "非固定解状态,确定要校正吗?": the capture is a single-point solution
    EXPECT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_CALIBRATION_WIZARD));
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_FALSE(m_boxes->Shown().empty());
    EXPECT_EQ(m_boxes->Shown().back().text, CString(L"非固定解状态,确定要校正吗?"));

    // The shift is the known mark minus the position measured at the prompt.
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_NEAR(p.szdCorrectionX, std::wcstod(knownX.GetString(), nullptr) - p.szdSx1, 1e-9);
    EXPECT_NEAR(p.szdCorrectionY, std::wcstod(knownY.GetString(), nullptr) - p.szdSy1, 1e-9);
    EXPECT_NEAR(p.szdCorrectionX, 10.0, 20.0); // the single-point position wanders a little
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    const std::string par = m_root.ReadFile(job + "ngraph.par");
    EXPECT_NE(
        par.find("szdCorrectionX=" + std::string(platform::ToGbk(FormatString(L"%.10f", p.szdCorrectionX)))),
        std::string::npos);
    const std::vector<std::string> adjust =
        SplitText(SplitText(m_root.ReadFile(job + "result/adjustcoord.RTK"), "\r\n")[0], ",");
    ASSERT_EQ(adjust.size(), 5u);
    EXPECT_EQ(adjust[0], "adjust");
    {
        // The calibration record keeps the hemisphere: PROJ puts its angles on the position measured.
        double recordEast = 0.0, recordNorth = 0.0;
        ASSERT_TRUE(ProjGrid(p, PackedDegrees(std::atof(adjust[2].c_str())),
                             PackedDegrees(std::atof(adjust[1].c_str())), &recordEast, &recordNorth));
        EXPECT_NEAR(recordNorth, p.szdSx1, 0.002);
        EXPECT_NEAR(recordEast, p.szdSy1, 0.002);
    }
    EXPECT_EQ(
        SplitText(m_root.ReadFile(job + "knowdata.dat"), "\r\n")[1].rfind("1," + platform::ToGbk(knownX), 0),
        0u);

    // The live position in the information bar is PROJ's grid plus the shift.
    ASSERT_TRUE(WaitForCalibratedPosition(*m_view, m_doc->m_coordParam));
    const CGnssSolution shown = m_view->GetSolution();
    double north = 0.0, east = 0.0;
    ASSERT_TRUE(CalibratedGrid(p, SignedLongitude(shown), shown.dLat, &north, &east));
    EXPECT_NEAR(Number(BarText(IDC_INFO_X)), north, 0.002);
    EXPECT_NEAR(Number(BarText(IDC_INFO_Y)), east, 0.002);

    // A point stored with 'A' carries the calibrated grid values.
    for (int i = 0; i < 4; ++i)
        m_boxes->Answer(IDYES);
    driver.When(IDD_POINT_STORE, [](CDialog &d) {
        platform::testing::TypeText(d, CPointStoreDlg::IDC_STORE_ANT_HEIGHT, L"0");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_frame, Qt::Key_A));
    const std::filesystem::path data = m_root.HostPath(job + "data");
    const std::vector<std::string> dat = SplitText(ReadBytes(DataFile(data, ".dat")), "\r\n");
    ASSERT_GE(dat.size(), 1u);
    const std::vector<std::string> point = SplitText(dat[0], ",");
    std::vector<std::string> rawPoint;
    for (const std::string &line : SplitText(ReadBytes(DataFile(data, ".RTK")), "\r\n"))
        if (!line.empty() && line.rfind("Rem ", 0) != 0)
            rawPoint = SplitText(line, ",");
    ASSERT_GE(rawPoint.size(), 4u);
    ASSERT_GE(point.size(), 4u);
    const double lat = PackedDegrees(std::atof(rawPoint[1].c_str()));
    const double lon = PackedDegrees(std::atof(rawPoint[2].c_str()));
    // The raw file keeps the position's hemisphere: the capture is west of Greenwich.
    EXPECT_LT(lon, 0.0);
    ASSERT_TRUE(CalibratedGrid(p, lon, lat, &north, &east));
    EXPECT_NEAR(std::atof(point[1].c_str()), north, 0.002);
    EXPECT_NEAR(std::atof(point[2].c_str()), east, 0.002);
}

TEST_F(LivePosition, CalibrationOnAKnownBaseShiftsTheLivePositionByTheBasesError) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_view->HasValidFix() && m_view->GetSolution().dX > 1.0;
        },
        30000));
    // The capture has no base station messages: the base position the decoders would keep is given here,
    // 3 m south and 4 m east of its known mark.
    m_doc->SetBasePositionValid();
    m_doc->SetCalibMeasuredBase(2700000.0, 600000.0, 20.0);
    m_doc->m_coordParam.szdSx0 = 2700000.0;
    m_doc->m_coordParam.szdSy0 = 600000.0;
    m_doc->m_coordParam.szdSh0 = 20.0;
    platform::testing::ModalDriver driver;
    driver.When(CCalibModeDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    driver.When(CBaseKnownStep1Dlg::IDD, [](CDialog &d) {
        platform::testing::TypeText(d, CCalibStepDlg::IDC_X, L"2700003.000");
        platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, L"599996.000");
        platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, L"18.5");
        platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"1.5");
        platform::testing::Click(d, CCalibStepDlg::IDC_KNOWN_1_CALIBRATE);
    });
    driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    m_boxes->Answer(IDYES);
    EXPECT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_CALIBRATION_WIZARD));
    EXPECT_TRUE(driver.Unexpected().empty());
    const CCoordSysParam &p = m_doc->m_coordParam;
    EXPECT_NEAR(p.szdCorrectionX, 3.0, 1e-9);
    EXPECT_NEAR(p.szdCorrectionY, -4.0, 1e-9);
    EXPECT_NEAR(p.szdCorrectionH, 18.5 + 1.5 - 20.0, 1e-9);
    const std::string result = "Program Files/Quarno/Project/ngraph/result/";
    EXPECT_EQ(m_root.ReadFile(result + "BaseKnown.dat"), "2700003.000,599996.000,20.000,\r\n");

    ASSERT_TRUE(WaitForCalibratedPosition(*m_view, m_doc->m_coordParam));
    const CGnssSolution shown = m_view->GetSolution();
    double north = 0.0, east = 0.0;
    ASSERT_TRUE(CalibratedGrid(p, SignedLongitude(shown), shown.dLat, &north, &east));
    EXPECT_NEAR(Number(BarText(IDC_INFO_X)), north, 0.002);
    EXPECT_NEAR(Number(BarText(IDC_INFO_Y)), east, 0.002);
}

TEST_F(LivePosition, RegionNavigationGuidesAlongPlannedLinesLaidAroundTheLivePosition) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_doc->m_coordParam.szdCenter = -71.0;
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_view->HasValidFix() && m_view->GetSolution().dX > 1.0;
        },
        30000));
    // One metre per pixel with the receiver near pixel (120, 60): pixel (x, y) is east e0 - 120 + x,
    // north n0 + 60 - y.
    const double n0 = std::floor(m_view->GetSolution().dX), e0 = std::floor(m_view->GetSolution().dY);
    g_dMapScale = g_dPrevMapScale = 1.0;
    g_dMapLeft = g_dPrevMapLeft = e0 - 120.0;
    g_dMapTop = g_dPrevMapTop = n0 + 60.0;
    m_view->Invalidate();

    // "启用" from the menu, the region's corners tapped: east e0 - 50 .. e0 + 50, north n0 - 60 .. n0 + 40.
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_NAVI_ENABLE));
    for (CPoint corner : {CPoint(70, 20), CPoint(170, 20), CPoint(170, 120), CPoint(70, 120)})
        platform::testing::TapAt(*m_view, corner);
    const std::vector<CPointXY> &corners = m_doc->m_regionNavi.m_boundary;
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_DOUBLE_EQ(corners[0].y, e0 - 50.0);
    EXPECT_DOUBLE_EQ(corners[0].x, n0 + 40.0);
    EXPECT_DOUBLE_EQ(corners[2].y, e0 + 50.0);
    EXPECT_DOUBLE_EQ(corners[2].x, n0 - 60.0);

    // "生成计划线": lines along north 20 m apart from the western edge.
    platform::testing::ModalDriver driver;
    driver.When(CPlanLineParamDlg::IDD, [](CDialog &d) {
        platform::testing::TypeText(d, CPlanLineParamDlg::IDC_ANGLE, L"0");
        platform::testing::TypeText(d, CPlanLineParamDlg::IDC_SPACING, L"20");
        platform::testing::TypeText(d, CPlanLineParamDlg::IDC_OFFSET, L"0");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_GENERATE_PLAN_LINES));
    ASSERT_EQ(m_doc->m_regionNavi.m_lines.size(), 6u);

    // The navigation bar's figures for the position shown, worked out here for a line running north
    // from (n0 - 60, east) to (n0 + 40, east): along = north - (n0 - 60), remaining = 100 - along, the
    // offset east of the line (its right side) positive, and the way to the line west or east.
    auto checkFigures = [&](double lineEast) {
        const int shown = m_view->PositionsShown();
        ASSERT_TRUE(
            platform::testing::WaitUntil([&] { return m_view->PositionsShown() > shown + 1; }, 10000));
        const CGnssSolution p = m_view->GetSolution();
        CString along, remain, offset, toLine, x;
        CNaviBar &bar = m_frame->GetNaviBar();
        ASSERT_TRUE(bar.GetValue(L"起点距", along));
        bar.GetValue(L"终点距", remain);
        bar.GetValue(L"偏 距", offset);
        bar.GetValue(L"方 位", toLine);
        bar.GetValue(L"坐标x", x);
        EXPECT_NEAR(Number(x), p.dX, 0.0005);
        EXPECT_NEAR(Number(along), p.dX - (n0 - 60.0), 0.0005);
        EXPECT_NEAR(Number(remain), 100.0 - (p.dX - (n0 - 60.0)), 0.0005);
        EXPECT_NEAR(Number(offset), p.dY - lineEast, 0.0005);
        EXPECT_EQ(toLine, CString(p.dY > lineEast ? L"270度" : L"90度"));
    };
    // Before a line is chosen the navigation figures stay empty.
    const int shownBefore = m_view->PositionsShown();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->PositionsShown() > shownBefore; }, 10000));
    CString empty;
    ASSERT_TRUE(m_frame->GetNaviBar().GetValue(L"起点距", empty));
    EXPECT_TRUE(empty.IsEmpty());
    // "下一测线": the western line.
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_NEXT_LINE));
    EXPECT_EQ(m_doc->m_regionNavi.m_nCurrent, 0);
    checkFigures(e0 - 50.0);
    // "手动选线" and a tap beside the line at east e0 + 10 (pixel 130).
    ASSERT_TRUE(quarno_road::ChooseFromMenu(*m_frame, ID_MANUAL_LINE));
    platform::testing::TapAt(*m_view, {131, 100});
    EXPECT_EQ(m_doc->m_regionNavi.m_nCurrent, 3);
    checkFigures(e0 + 10.0);
    platform::testing::SaveSnapshot(*m_frame, L"quarno-region-navigation.png");
    EXPECT_TRUE(driver.Unexpected().empty());
}
