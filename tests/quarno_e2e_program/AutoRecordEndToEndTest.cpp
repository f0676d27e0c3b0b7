// Automatic recording in the real program against the simulated receiver: a minute of positions (the
// receiver's own clock, replayed as fast as the serial line carries it) recorded by time, and a walk along
// a moving capture recorded by distance. The job's survey data file must hold the points the rule asks
// for, each at the grid position PROJ gives for its latitude and longitude, and the map must show them.
// The feature survey on the same walk: a wall measured point by point through the feature survey bar.
// A job with every transformation in force south and west of Greenwich: a stored point's files and the
// post-processing both ways against PROJ's Helmert pipeline and the receiver's own latitude and longitude.
#include "common/ReceiverKinds.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/Angles.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "geodesy/ui/CCoordConvertDlg.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CPostProcDlgs.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/QtUiRuntime.h"
#include "points/PointStoreTexts.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/PointsResource.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CParamWarningDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CFeatureSurveyBar.h"
#include "quarno/view/CQuarnoView.h"
#include "tests/FileDialogInput.h"
#include "tests/HemisphereQuadrants.h"
#include "tests/MenuRoad.h"
#include "tests/ReceiverLineFramings.h"
#include "tests/quarno_e2e_program/ProjGrid.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPositions = 120;                       // a minute at 2 Hz
constexpr double kMetresPerMinuteOfLatitude = 1852.0; // near enough: the test compares with PROJ
constexpr int kStartSecond = 19 * 3600 + 41 * 60;     // 19:41:00 UTC

std::vector<std::string> Split(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// A sentence with its checksum: the exclusive or of every character between '$' and '*'.
std::string WithChecksum(const std::string &body) {
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

std::string TimeField(int second, bool half) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d.%s", second / 3600, second / 60 % 60, second % 60,
                  half ? "50" : "00");
    return text;
}

struct Position {
    double latDeg = 0.0, lonDeg = 0.0; // as sent
    double height = 0.0;               // ellipsoidal: altitude plus geoid separation
};

// A minute of the real capture's fixes, re-stamped every half second from 19:41:00; with a northStep the
// capture's first fix moved north by that many metres a position.
std::vector<std::string> MinuteOfPositions(double northStep, std::vector<Position> &sent) {
    std::vector<std::string> capture;
    EXPECT_TRUE(receiversim::LoadCapture(QUARNO_E2E_CAPTURE, capture));
    std::vector<std::vector<std::string>> fixes;
    for (const std::string &line : capture)
        if (line.rfind("$GPGGA,", 0) == 0)
            fixes.push_back(Split(line.substr(1, line.find('*') - 1)));
    std::vector<std::string> lines;
    for (int i = 0; i < kPositions && !fixes.empty(); ++i) {
        // Walking, the first fix moved along (a single-point fix jitters by half a metre, more than the
        // rule's half step); standing, the capture's own fixes in turn.
        std::vector<std::string> f = fixes[northStep != 0.0 ? 0 : std::size_t(i) % fixes.size()];
        const int second = kStartSecond + i / 2;
        f[1] = TimeField(second, i % 2 == 1);
        // ddmm.mmmmmmm, north.
        const double minutes = std::stod(f[2].substr(2)) + i * northStep / kMetresPerMinuteOfLatitude;
        char lat[32];
        std::snprintf(lat, sizeof lat, "%s%010.7f", f[2].substr(0, 2).c_str(), minutes);
        f[2] = lat;
        std::string body;
        for (std::size_t k = 0; k < f.size(); ++k)
            body += (k ? "," : "") + f[k];
        lines.push_back(WithChecksum(body));
        Position p;
        p.latDeg = std::stod(f[2].substr(0, 2)) + minutes / 60.0;
        // West of Greenwich (the sentence's "W"): negative, on the job's central meridian -71.
        p.lonDeg = -(std::stod(f[4].substr(0, 3)) + std::stod(f[4].substr(3)) / 60.0);
        p.height = std::stod(f[9]) + std::stod(f[11]);
        sent.push_back(p);
        if (i % 2 == 0)
            lines.push_back(WithChecksum("GPZDA," + TimeField(second, false) + ",07,09,2018,00,00"));
    }
    return lines;
}

class AutoRecording : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        setenv("HANDHELD_COM1", ptsname(m_master), 1);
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
        // The job's central meridian on the capture's longitude, west negative.
        m_doc->m_coordParam.szdCenter = -71.0;
        ASSERT_TRUE(
            m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));
        m_doc->SetModifiedFlag(FALSE);
    }

    void TearDown() override {
        if (m_app && m_frame && m_frame->GetSafeHwnd()) {
            m_boxes->Answer(IDNO);
            m_boxes->Answer(IDYES);
            Choose(ID_AUTO_RECORD_STOP);
            m_frame->SendMessage(WM_CLOSE);
        }
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        if (m_master >= 0)
            close(m_master);
        unsetenv("HANDHELD_COM1");
        g_surveyPoints.SetSize(0);
        m_boxes.reset();
        m_runtime.reset();
    }

    // The command chosen from the command bar's menus with the stylus and the menu keys; false when the
    // menus hold no such command or its item cannot be taken.
    bool Choose(UINT command) {
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, command);
    }

    // The storage settings as the surveyor leaves them, then "自动记录" → "开始" from the menu.
    void StartRecording(int mode, int seconds, double metres) {
        m_doc->m_systemParam.nSaveType = mode;
        m_doc->m_systemParam.nAutoSaveTime = seconds;
        m_doc->m_systemParam.szdAutoSaveDis = metres;
        m_doc->m_systemParam.nAsCondition = 0; // "SINGLE": the capture is a single-point solution
        m_doc->ApplyStorageSettings();
        ASSERT_TRUE(Choose(ID_AUTO_RECORD_START));
        ASSERT_EQ(m_doc->m_nAutoRecord, 1);
    }

    // The receiver sends the lines; every position is shown before this returns.
    void Replay(const std::vector<std::string> &lines, int positions) {
        receiversim::SimOptions options;
        options.captureLines = lines;
        options.identLine.clear();
        options.module = receiversim::ModuleKind::None;
        options.baud = 115200;
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, options);
        const int shownBefore = m_view->PositionsShown();
        m_sim->Start();
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->PositionsShown() >= shownBefore + positions;
            },
            60000))
            << m_view->PositionsShown() - shownBefore << " of " << positions << " positions shown";
    }

    // The receiver goes on sending where the replay ended: the lines written to its side of the line,
    // each position shown before the next is sent.
    void WalkOn(const std::vector<std::string> &lines) {
        for (const std::string &line : lines) {
            const int shown = m_view->PositionsShown();
            const std::string bytes = line + "\r\n";
            ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
            if (line.rfind("$GPGGA,", 0) != 0)
                continue;
            ASSERT_TRUE(platform::testing::WaitUntil(
                [&] {
                    platform::testing::ProcessEvents();
                    return m_view->PositionsShown() > shown;
                },
                10000));
        }
    }
    // The feature survey bar opened with 'E', the wall's mnemonic typed into its key field and Enter there:
    // the first point is measured.
    void MeasureByTheWallsKey() {
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_E));
        platform::testing::ProcessEvents();
        ASSERT_NE(g_pFeatureBar, nullptr);
        CFeatureSurveyBar &bar = *g_pFeatureBar;
        ASSERT_TRUE(platform::testing::TypeText(bar, CFeatureSurveyBar::IDC_CODE_KEY, L"wq"));
        ASSERT_TRUE(platform::testing::PressHostKey(bar, Qt::Key_Return));
    }

    // The lines of the job's survey data file.
    std::vector<std::vector<std::string>> DataFileRows() const {
        std::string bytes;
        platform::ReadWholeFile(m_doc->m_strDataFolder + m_doc->m_strDataFile, bytes);
        std::vector<std::vector<std::string>> rows;
        std::stringstream in(bytes);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                rows.push_back(Split(line));
        }
        return rows;
    }

    // Each row's north and east against PROJ's grid of the position sent at index positions[k].
    void ExpectGridOfSentPositions(const std::vector<std::vector<std::string>> &rows,
                                   const std::vector<Position> &sent, const std::vector<int> &indexes) {
        ASSERT_EQ(rows.size(), indexes.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            double east = 0.0, north = 0.0;
            const Position &p = sent[std::size_t(indexes[k])];
            ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, p.lonDeg, p.latDeg, &east, &north));
            EXPECT_NEAR(std::stod(rows[k][1]), north, 0.002) << "row " << k;
            EXPECT_NEAR(std::stod(rows[k][2]), east, 0.002) << "row " << k;
        }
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

TEST_F(AutoRecording, EveryFiveSecondsOfAMinuteBothPositionsOfTheSecondAreRecorded) {
    ASSERT_NO_FATAL_FAILURE(StartRecording(3, 5, 0.0));
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(lines, kPositions));
    // 19:41:00, :05 .. :55: twelve seconds of two positions each.
    std::vector<int> due;
    for (int i = 0; i < kPositions; ++i)
        if ((i / 2) % 5 == 0)
            due.push_back(i);
    const auto rows = DataFileRows();
    ExpectGridOfSentPositions(rows, sent, due);
    EXPECT_EQ(g_surveyPoints.GetSize(), 24);
    EXPECT_EQ(g_surveyPoints[0].attribute, 12);
    EXPECT_TRUE(g_surveyPoints[0].code.IsEmpty());
    EXPECT_TRUE(m_doc->IsModified()) << "recorded points make the map edited";
    // Each point has a name of its own, the next default name advanced after each.
    EXPECT_NE(g_surveyPoints[0].name, g_surveyPoints[1].name);
}

TEST_F(AutoRecording, WalkingNorthAPointEveryTenMetres) {
    ASSERT_NO_FATAL_FAILURE(StartRecording(4, 0, 10.0));
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(1.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(lines, kPositions));
    // One metre a position: the anchor at position 0, a point at 10 m (position 10), the next position the
    // new anchor, and so on every 11 positions.
    std::vector<int> due;
    for (int i = 10; i < kPositions; i += 11)
        due.push_back(i);
    ExpectGridOfSentPositions(DataFileRows(), sent, due);
    EXPECT_EQ(g_surveyPoints.GetSize(), int(due.size()));
}

TEST_F(AutoRecording, AnIntervalOfZeroRecordsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartRecording(3, 0, 0.0));
    std::vector<Position> sent;
    ASSERT_NO_FATAL_FAILURE(Replay(MinuteOfPositions(0.0, sent), kPositions));
    EXPECT_TRUE(DataFileRows().empty());
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
}

// "自动存储" as the surveyor runs it: the storage type automatic by time, then 'A' opens the dialog, the
// start name, a code and a pole height are typed and "开始存储" pressed. The points are named from the
// start name on, carry the code, and stand on the ground mark in the map's point list as in the survey
// data file; the dialog opened again shows how many were stored.
TEST_F(AutoRecording, TheAutomaticStorageDialogsNameCodeAndPoleHeightReachEveryStoredPoint) {
    m_doc->m_systemParam.nSaveType = 3;
    m_doc->m_systemParam.nAutoSaveTime = 5;
    m_doc->m_systemParam.nAsCondition = 0;
    m_doc->ApplyStorageSettings();
    platform::testing::ModalDriver driver;
    driver.When(IDD_AUTO_STORE, [](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_AUTO_START_NAME, L"AU1");
        platform::testing::TypeText(dlg, IDC_AUTO_CODE, L"JD7");
        platform::testing::TypeText(dlg, IDC_AUTO_ANT_HEIGHT, L"1.500");
        platform::testing::Click(dlg, IDC_AUTO_ANT_POLE);
        platform::testing::Click(dlg, IDC_AUTO_START);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(m_doc->m_nAutoRecord, 1);

    std::vector<Position> sent;
    ASSERT_NO_FATAL_FAILURE(Replay(MinuteOfPositions(0.0, sent), kPositions));
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), 24u);
    ASSERT_EQ(g_surveyPoints.GetSize(), 24);
    // A pole of 1.500 m: the antenna's phase centre stands the pole offset above the pole's top.
    const double vertical = 1.5 + m_doc->m_dPoleOffset;
    int k = 0;
    for (int i = 0; i < kPositions; ++i) {
        if ((i / 2) % 5 != 0)
            continue;
        const CSurveyPoint &p = g_surveyPoints[k];
        const auto &row = rows[std::size_t(k)];
        const CString name = FormatString(L"AU%d", k + 1);
        EXPECT_EQ(p.name, name) << k;
        EXPECT_EQ(row[0], platform::ToUtf8(name.GetString())) << k;
        EXPECT_EQ(p.code, CString(L"JD7")) << k;
        EXPECT_EQ(row[4], "JD7") << k;
        EXPECT_NEAR(std::stod(row[3]), sent[std::size_t(i)].height - vertical, 0.0015) << k;
        EXPECT_NEAR(p.height, std::stod(row[3]), 0.0005)
            << "point " << k << " in the map as in the data file";
        ++k;
    }

    CString count;
    driver.When(IDD_AUTO_STORE, [&count](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_AUTO_COUNT, count);
        platform::testing::Click(dlg, IDC_AUTO_STOP);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    EXPECT_EQ(count, CString(L"24")) << "当前存储个数:";
    EXPECT_EQ(m_doc->m_nAutoRecord, 0);
    EXPECT_TRUE(driver.Unexpected().empty());
}

namespace {

// The lines of positions from .. to - 1 (each with the time sentence that follows it).
std::vector<std::string> PositionsBetween(const std::vector<std::string> &lines, int from, int to) {
    std::vector<std::string> part;
    int position = -1;
    for (const std::string &line : lines) {
        if (line.rfind("$GPGGA,", 0) == 0)
            ++position;
        if (position >= from && position < to)
            part.push_back(line);
    }
    return part;
}

// The feature survey as the surveyor walks it: the bar opened with 'E', a line code typed by its key,
// then the points measured where the receiver stands, by Enter on the key, by the store key 'A' and by
// the bar's "测量".
class FeatureSurveyWalk : public AutoRecording {
protected:
    void SetUp() override {
        AutoRecording::SetUp();
        if (HasFatalFailure())
            return;
        FeatureCodeRecord wall;
        wall.code = 141100;
        wall.layer = 4;
        wall.kind = 1;
        wall.SetName(L"围墙");
        m_savedLines = g_lineCodes;
        m_savedMnemonics = g_codeMnemonics;
        g_lineCodes = {wall};
        g_codeMnemonics = {{L"WQ", 141100}};
        for (FeatureSlot &slot : g_featureSlots)
            slot = FeatureSlot{};
        for (SHORT &v : g_layerVisible)
            v = 1;
        // Single-point positions: every store question answered Yes.
        for (int i = 0; i < 12; ++i)
            m_boxes->Answer(IDYES);
    }
    void TearDown() override {
        if (g_pFeatureBar)
            platform::testing::Click(*g_pFeatureBar, IDCANCEL);
        platform::testing::ProcessEvents();
        AutoRecording::TearDown();
        g_lineCodes = m_savedLines;
        g_codeMnemonics = m_savedMnemonics;
    }
    FeatureCodeTable m_savedLines;
    std::vector<CodeMnemonic> m_savedMnemonics;
};

} // namespace

TEST_F(FeatureSurveyWalk, AWallMeasuredAtThreePlacesIsOnTheMapInTheMapFileAndOnTheScreen) {
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(1.0, sent);
    platform::testing::ModalDriver driver;
    for (int i = 0; i < 3; ++i)
        driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });

    // Standing at position 9: the bar, the wall's key typed, Enter measures the first point.
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 10), 10));
    ASSERT_NO_FATAL_FAILURE(MeasureByTheWallsKey());
    CFeatureSurveyBar &bar = *g_pFeatureBar;
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    ASSERT_EQ(m_doc->GetLastIndex(3), 0) << "the wall starts at the first point";

    // Twenty metres on, the store key (the bar has the keys since Enter); thirty more, the bar's button.
    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 10, 30)));
    ASSERT_TRUE(platform::testing::PressHostKey(bar, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 30, 60)));
    ASSERT_TRUE(platform::testing::Click(bar, CFeatureSurveyBar::IDC_MEASURE));
    ASSERT_EQ(g_surveyPoints.GetSize(), 3);
    EXPECT_EQ(driver.Opened().size(), 3u);

    // The job's data file and the wall's vertices: the grid of positions 9, 29 and 59 by PROJ.
    const auto rows = DataFileRows();
    ExpectGridOfSentPositions(rows, sent, {9, 29, 59});
    // Each point carries the wall's code (its mnemonic) in the data file and in the map's point list.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][4], "WQ") << k;
        EXPECT_EQ(g_surveyPoints[int(k)].code, CString(L"WQ")) << k;
    }
    auto *wall = dynamic_cast<CPline *>(m_doc->GetEntity(3, 0));
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->GetVertexCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(wall->GetVertex(k).north, std::stod(rows[std::size_t(k)][1]), 0.0005) << k;
        EXPECT_NEAR(wall->GetVertex(k).east, std::stod(rows[std::size_t(k)][2]), 0.0005) << k;
    }
    EXPECT_EQ(wall->m_dCode, 141100.0);
    EXPECT_EQ(wall->m_nLayer, 4);

    // The whole map from the bar, then the wall's ink halfway between its first two points.
    ASSERT_TRUE(platform::testing::Click(bar, CFeatureSurveyBar::IDC_WHOLE_MAP));
    platform::testing::ProcessEvents();
    m_view->UpdateWindow();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    MapToScreen(wall->GetVertex(0).east, wall->GetVertex(0).north, x0, y0);
    MapToScreen(wall->GetVertex(1).east, wall->GetVertex(1).north, x1, y1);
    ASSERT_GT(std::abs(y1 - y0), 20) << "the wall runs north over the screen";
    // Along the first stretch (the wall's line style may break it), ink of the wall's layer colour.
    int spanned = 0, inked = 0;
    for (int y = std::min(y0, y1) + 2; y <= std::max(y0, y1) - 2; ++y, ++spanned) {
        const int x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        for (int dx = -1; dx <= 1; ++dx)
            if (platform::testing::ShownPixel(*m_view, CPoint(x + dx, y)) == g_layerColors[4]) {
                ++inked;
                break;
            }
    }
    EXPECT_GT(inked, spanned / 3) << inked << " of " << spanned
                                  << " rows show the wall in its layer's colour";

    // The bar closed with its X (it lies over the menus), then saved from the menu: the map file holds the
    // wall with its three vertices and the three survey points.
    ASSERT_TRUE(platform::testing::Click(bar, IDCANCEL));
    platform::testing::ProcessEvents();
    ASSERT_EQ(g_pFeatureBar, nullptr);
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(Choose(ID_SAVE_MAP));
    ASSERT_FALSE(m_boxes->Shown().empty());
    EXPECT_EQ(m_boxes->Shown().back().text, CString(L"图形文件保存完毕!"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strMapPath, bytes));
    CMapEntityStore store;
    CSurveyPointArray points;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CMapFile::Read(ar, store, points, false);
    auto *saved = dynamic_cast<CPline *>(store.GetEntity(3, 0));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetVertexCount(), 3);
    EXPECT_EQ(saved->m_dCode, 141100.0);
    EXPECT_EQ(points.GetSize(), 3);
}

namespace {

// The store keys at one place: every store question (single-point positions) answered Yes.
class StoreKeys : public AutoRecording {
protected:
    void SetUp() override {
        AutoRecording::SetUp();
        for (int i = 0; i < 12; ++i)
            m_boxes->Answer(IDYES);
    }
    // In the averaging storage dialog: a position whenever the dialog's timer has taken the last, until it
    // has its epochs (typing runs before the position of that index), then 确定.
    void AverageAndStore(CDialog &dlg, const std::vector<std::string> &lines,
                         const std::function<void(int)> &typing = {}) {
        for (int i = 2; i < 40; ++i) {
            CString title;
            dlg.GetWindowText(title);
            if (title == storetext::kCollecting)
                break;
            if (typing)
                typing(i);
            WalkOn(PositionsBetween(lines, i, i + 1));
            platform::testing::WaitUntil(
                [&] {
                    platform::testing::ProcessEvents();
                    return !m_doc->m_bNewEpoch;
                },
                3000);
        }
        platform::testing::Click(dlg, IDOK);
    }
    // Storage by the dialog with a pole of the given height; the receiver standing at its first fix sends
    // the first positions of a minute; all the minute's lines are returned.
    std::vector<std::string> StandWithAPole(double pole, std::vector<Position> &sent, int positions) {
        m_doc->m_systemParam.nSaveType = 0;
        m_doc->m_systemParam.nAntHgtType = 2;
        m_doc->m_systemParam.szdSourceAntHgt = pole;
        m_doc->ApplyStorageSettings();
        std::vector<std::string> lines = MinuteOfPositions(1e-9, sent);
        Replay(PositionsBetween(lines, 0, positions), positions);
        return lines;
    }
    // Two points stored through the storage dialog with a pole of 1.8 m, the second a second later.
    void StoreTwoPointsWithAPole() {
        std::vector<Position> sent;
        const std::vector<std::string> lines = StandWithAPole(1.8, sent, 3);
        platform::testing::ModalDriver driver;
        for (int k = 0; k < 2; ++k) {
            if (k > 0) {
                ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 3, 4)));
            }
            driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
            EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
            platform::testing::ProcessEvents();
        }
        ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    }
    // "查看测量点" from the menu, the newest point (selected when the library opens) edited: the edit
    // dialog's values typed by type, then OK.
    void EditNewestInTheLibrary(platform::testing::ModalDriver &driver, std::function<void(CDialog &)> type) {
        driver.When(IDD_SURVEY_POINT_EDIT, [type](CDialog &e) {
            type(e);
            platform::testing::Click(e, IDOK);
        });
        driver.When(IDD_SURVEY_POINT_LIB, [](CDialog &d) {
            platform::testing::Click(d, IDC_LIB_EDIT);
            platform::testing::Click(d, IDCANCEL);
        });
        ASSERT_TRUE(Choose(ID_VIEW_SURVEY_POINTS));
        platform::testing::ProcessEvents();
    }
    // "坐标转换" from the menu: the three values typed as the input kind's, converted; the results read.
    struct Converted {
        double first = 0.0, second = 0.0, height = 0.0;
    };
    Converted ConvertInTheTool(platform::testing::ModalDriver &driver, int input, double first, double second,
                               double h) {
        Converted result;
        driver.When(CCoordConvertDlg::IDD, [&](CDialog &d) {
            platform::testing::Click(d, input);
            platform::testing::TypeText(d, CCoordConvertDlg::IDC_INPUT_FIRST, FormatString(L"%.10f", first));
            platform::testing::TypeText(d, CCoordConvertDlg::IDC_INPUT_SECOND,
                                        FormatString(L"%.10f", second));
            platform::testing::TypeText(d, CCoordConvertDlg::IDC_INPUT_HEIGHT, FormatString(L"%.4f", h));
            platform::testing::Click(d, CCoordConvertDlg::IDC_CONVERT);
            CString text;
            d.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_FIRST, text);
            result.first = std::wcstod(text.GetString(), nullptr);
            d.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_SECOND, text);
            result.second = std::wcstod(text.GetString(), nullptr);
            d.GetDlgItemText(CCoordConvertDlg::IDC_RESULT_HEIGHT, text);
            result.height = std::wcstod(text.GetString(), nullptr);
            platform::testing::Click(d, IDCANCEL);
        });
        EXPECT_TRUE(Choose(ID_COORD_CONVERT));
        platform::testing::ProcessEvents();
        return result;
    }
    // "导出VELM7.0坐标" from the menu into the job's graph folder as "coords.dat": the file's bytes.
    void ExportTheMapsCoordinates(platform::testing::ModalDriver &driver, std::string &exported) {
        driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
            platform::testing::TypeText(d, common::QuarnoFileDialogs().saveNameEdit, L"coords");
            platform::testing::Click(d, IDOK);
        });
        m_boxes->Answer(IDOK);
        ASSERT_TRUE(Choose(ID_EXPORT_VELM_COORDS));
        platform::testing::ProcessEvents();
        ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strGraphFolder + L"coords.dat", exported));
    }
    CString BarText(UINT id) {
        CString text;
        m_frame->GetInfoBar().GetDlgItem(int(id))->GetWindowText(text);
        return text.Trim();
    }
    // "数据后处理" with the project's parameters in one direction, from a file to a new one in the job's
    // data folder.
    void PostProcess(platform::testing::ModalDriver &driver, int direction, const CString &source,
                     const wchar_t *target) {
        driver.When(CPostProcModeDlg::IDD, [=](CDialog &d) {
            platform::testing::Click(d, direction);
            platform::testing::Click(d, IDOK);
        });
        driver.When(CParamSourceDlg::IDD, [](CDialog &d) {
            platform::testing::Click(d, CParamSourceDlg::IDC_PROJECT);
            platform::testing::Click(d, IDOK);
        });
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &d) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(d, source));
            platform::testing::Click(d, IDOK);
        });
        driver.When(common::IDD_FILE_SAVE, [=](CDialog &d) {
            platform::testing::TypeText(d, common::QuarnoFileDialogs().saveNameEdit, target);
            platform::testing::Click(d, IDOK);
        });
        m_boxes->Answer(IDOK);
        ASSERT_TRUE(Choose(ID_POST_PROCESSING));
        platform::testing::ProcessEvents();
    }
};

} // namespace

// The receiver falls silent: five seconds on, the information bar says there is no data and keeps no
// figure of the old position, and the store key refuses with a message; the next position is shown again.
TEST_F(StoreKeys, FiveSecondsWithoutAPositionTheBarSaysNoDataAndTheStoreKeyRefuses) {
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(1e-9, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 4), 4));
    EXPECT_NE(BarText(IDC_INFO_STATUS).Find(L"单点解"), -1);
    EXPECT_FALSE(BarText(IDC_INFO_X).IsEmpty());
    m_sim->Stop();

    const auto silent = std::chrono::steady_clock::now();
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return BarText(IDC_INFO_STATUS) == L"无数据";
        },
        10000));
    EXPECT_GE(std::chrono::steady_clock::now() - silent, std::chrono::milliseconds(4000));
    for (UINT id : {IDC_INFO_X, IDC_INFO_Y, IDC_INFO_H})
        EXPECT_TRUE(BarText(id).IsEmpty()) << id;

    m_boxes->Clear();
    platform::testing::ModalDriver driver; // no storage dialog may open
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    for (int press = 0; press < 2; ++press)
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_H));
    platform::testing::ProcessEvents();
    EXPECT_TRUE(driver.Opened().empty());
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_TRUE(DataFileRows().empty());
    ASSERT_FALSE(m_boxes->Shown().empty());
    EXPECT_EQ(m_boxes->Shown().front().text, CString(L"当前没有接收到数据,不能存储数据"));

    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 4, 6)));
    EXPECT_NE(BarText(IDC_INFO_STATUS).Find(L"单点解"), -1);
    EXPECT_FALSE(BarText(IDC_INFO_X).IsEmpty());
}

// The receiver's lines come through the port in every framing of the shared table (line ends, noise lines
// and noise glued in front, a record cut short with the next glued on, NUL bytes, checks wrong from some line
// on), with automatic recording every second on any solution: a GGA receiver and a log receiver, epochs a
// second and a tenth of a second apart on the receiver's clock, each epoch 0.1 m north of the one before.
// Every epoch that came whole is a row of the survey data file once, where PROJ puts it, and no row comes
// from a line that failed. Lines that keep failing are silence: five seconds after the last line that
// checked the bar says "无数据" and the store key refuses.
class FramedReceiver : public StoreKeys {
protected:
    static constexpr double kNorthStep = 0.1;                   // metres an epoch
    static constexpr double kLat0 = 42.0 + 21.8237733 / 60.0;   // 42°21.8237733' N
    static constexpr double kLon0 = -(71.0 + 1.9411707 / 60.0); // 71°01.9411707' W
    static constexpr double kDegPerMetre = 1.0 / (kMetresPerMinuteOfLatitude * 60.0);

    static double LatitudeOf(int epoch) { return kLat0 + epoch * kNorthStep * kDegPerMetre; }

    static std::string GgaOf(int epoch, double step) { return GgaAt(epoch, epoch * step); }
    static std::string BestposOf(int epoch, double step) { return BestposAt(epoch, epoch * step); }

    // The epoch's record at seconds after the first epoch on the receiver's clock.
    static std::string GgaAt(int epoch, double seconds) {
        const double t = kStartSecond + seconds;
        const int whole = int(t);
        char body[200];
        const double minutes = (LatitudeOf(epoch) - 42.0) * 60.0;
        std::snprintf(body, sizeof body,
                      "GPGGA,%02d%02d%05.2f,42%010.7f,N,07101.9411707,W,1,08,1.0,10.835,M,-33.320,M,,",
                      whole / 3600, whole / 60 % 60, whole % 60 + (t - whole), minutes);
        return receiver_framings::Sentence(body);
    }

    static std::string BestposAt(int epoch, double seconds) {
        char body[400];
        std::snprintf(body, sizeof body,
                      "BESTPOSA,COM1,0,83.5,FINESTEERING,2016,%.3f,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
                      "%.11f,%.11f,10.835,-33.3200,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,00,"
                      "02,11,01",
                      329760.0 + seconds, LatitudeOf(epoch), kLon0);
        return receiver_framings::Log(body);
    }

    // What the program wrote to the receiver, read and dropped, so that its writes never wait.
    void Drain() {
        pollfd fd{m_master, POLLIN, 0};
        char buffer[4096];
        while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) && read(m_master, buffer, sizeof buffer) > 0) {
        }
    }

    void Write(const std::string &bytes) {
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        Drain();
        platform::testing::WaitUntil([] { return false; }, 15);
        platform::testing::ProcessEvents();
    }

    // Each row of the survey data file against PROJ's grid of the first epoch and the last: every epoch of
    // whole once, no other.
    void ExpectRowsOfWholeEpochs(int epochs, const std::vector<int> &whole,
                                 const std::vector<std::string> &framingOf) {
        double east0 = 0.0, north0 = 0.0, eastN = 0.0, northN = 0.0;
        ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, kLon0, LatitudeOf(0), &east0, &north0));
        ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, kLon0, LatitudeOf(epochs - 1), &eastN, &northN));
        std::vector<std::pair<double, double>> rows;
        for (const std::vector<std::string> &row : DataFileRows())
            rows.emplace_back(std::stod(row[1]), std::stod(row[2]));
        ASSERT_NO_FATAL_FAILURE(receiver_framings::ExpectEachWholeEpochOnce(
            rows, {north0, east0}, {northN, eastN}, epochs, whole, framingOf));
    }

    void RunFramings(bool logs, double step) {
        m_doc->m_systemRecord.nGPSOEMType = logs ? kTypeAsciiLogs : 0;
        ASSERT_NO_FATAL_FAILURE(StartRecording(3, 1, 0.0));
        const receiver_framings::RecordOf record = [logs, step](int epoch) {
            return logs ? BestposOf(epoch, step) : GgaOf(epoch, step);
        };
        const receiver_framings::Run run = receiver_framings::EveryFraming(record);
        for (const std::string &piece : run.pieces)
            ASSERT_NO_FATAL_FAILURE(Write(piece));
        const std::vector<int> &whole = run.whole;
        int epoch = run.epochs;
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                platform::testing::ProcessEvents();
                return m_view->PositionsShown() >= int(whole.size());
            },
            10000));
        // The last framing's checks stay wrong: six seconds more of failing lines, five a second.
        const auto lastChecked = std::chrono::steady_clock::now();
        for (; std::chrono::steady_clock::now() - lastChecked < std::chrono::milliseconds(6000); ++epoch) {
            ASSERT_NO_FATAL_FAILURE(Write(receiver_framings::WithWrongCheck(record(epoch)) + "\r\n"));
            platform::testing::WaitUntil([] { return false; }, 185);
        }
        platform::testing::ProcessEvents();

        ASSERT_NO_FATAL_FAILURE(ExpectRowsOfWholeEpochs(epoch, whole, run.framingOf));

        EXPECT_EQ(BarText(IDC_INFO_STATUS), CString(L"无数据"));
        for (UINT id : {IDC_INFO_X, IDC_INFO_Y, IDC_INFO_H})
            EXPECT_TRUE(BarText(id).IsEmpty()) << id;
        // Recording stopped from the menu (its questions answered as a surveyor keeping the points) and the
        // plain storage set again: the store key refuses.
        m_boxes->Answer(IDNO);
        m_boxes->Answer(IDYES);
        ASSERT_TRUE(Choose(ID_AUTO_RECORD_STOP));
        m_doc->m_systemParam.nSaveType = 0; // the store key's storage dialog
        m_doc->ApplyStorageSettings();
        const std::size_t stored = DataFileRows().size();
        ASSERT_NO_FATAL_FAILURE(
            receiver_framings::ExpectStoreKeyRefused(*m_view, *m_boxes, storetext::kNoCurrentData));
        EXPECT_EQ(DataFileRows().size(), stored);
    }
};

TEST_F(FramedReceiver, GgaEpochsASecondApart) {
    RunFramings(false, 1.0);
}

TEST_F(FramedReceiver, GgaEpochsATenthOfASecondApart) {
    RunFramings(false, 0.1);
}

TEST_F(FramedReceiver, LogEpochsASecondApart) {
    RunFramings(true, 1.0);
}

TEST_F(FramedReceiver, LogEpochsATenthOfASecondApart) {
    RunFramings(true, 0.1);
}

// The receiver's epochs made from the records' grammar and mutated (tests/ReceiverLineFramings.h: cut at
// each position, glued to the next record with and without a line end, a second opener inside, noise
// before and after, every line end, NUL bytes), written at 1, 10 and 50 epochs a second for three seconds
// each while the window is held half a second every two, recording by time every second (so every
// epoch). Every epoch that went out whole is a row of the survey data file once, where PROJ puts it; no
// row comes from a record that did not.
class GrammarFedReceiver : public FramedReceiver {
protected:
    void RunFeed(bool logs) {
        m_doc->m_systemRecord.nGPSOEMType = logs ? kTypeAsciiLogs : 0;
        ASSERT_NO_FATAL_FAILURE(StartRecording(3, 1, 0.0));
        const std::vector<receiver_framings::FeedStretch> stretches = receiver_framings::FeedStretches();
        const std::vector<double> seconds = receiver_framings::EpochSeconds(stretches);
        const receiver_framings::RecordOf record = [logs, &seconds](int epoch) {
            const double at = seconds[std::size_t(epoch)];
            return logs ? BestposAt(epoch, at) : GgaAt(epoch, at);
        };
        // A date sentence glued on after a position sentence, a reference-station log after a position log.
        const std::function<std::string()> companion = [logs] {
            return logs ? receiver_framings::Log(
                              "REFSTATIONA,COM1,0,83.5,FINESTEERING,2016,329760.000,02400000,"
                              "b1f6,65535;SOL_COMPUTED,0,0.000,0.000,0.000,0,RTCA,\"0000\"")
                        : receiver_framings::Sentence("GPZDA,194100.00,07,09,2018,00,00");
        };
        const int epochs = int(seconds.size());
        const receiver_framings::MutatedRun run = receiver_framings::MutatedEpochs(
            record, epochs, receiver_framings::FeedSeed(logs ? 7919u : 7717u), companion);
        receiver_framings::FeedStretchesHoldingTheWindow(
            run.pieces, stretches,
            [this](const std::string &bytes) {
                ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
            },
            [this] { Drain(); });
        // The lines still on their way, then the window's queue, run out.
        for (int quiet = 0; quiet < 40;) {
            const std::size_t rows = DataFileRows().size();
            platform::testing::WaitUntil([] { return false; }, 25);
            platform::testing::ProcessEvents();
            quiet = DataFileRows().size() == rows && m_frame->QueuedStatusCount() == 0 ? quiet + 1 : 0;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectRowsOfWholeEpochs(epochs, run.whole, run.framingOf));
    }
};

TEST_F(GrammarFedReceiver, GgaEpochsAtOneTenAndFiftyASecond) {
    RunFeed(false);
}

TEST_F(GrammarFedReceiver, LogEpochsAtOneTenAndFiftyASecond) {
    RunFeed(true);
}

// No position to store: before the receiver has sent anything, while it reports no fix since the start
// (quality 0, no figures), and when the fix is lost after one (the sentence without a fix leaves the last
// fix's figures). Every store path refuses with the message and opens no dialog: the store key with the
// storage dialog and with offset storage, the quick store 'H', the feature survey's measuring. Nothing
// reaches the job's data file or the map; the next fix stores as ever, where PROJ puts it.
TEST_F(StoreKeys, WithoutAFixEveryStorePathRefusesAndNothingIsWritten) {
    for (FeatureSlot &slot : g_featureSlots)
        slot = FeatureSlot{};
    for (SHORT &v : g_layerVisible)
        v = 1;
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(1e-9, sent);
    auto noFix = [](int second) {
        return WithChecksum("GPGGA," + TimeField(second, false) + ",,,,,0,00,99.9,,M,,M,,");
    };
    const struct {
        const char *what;
        int saveType;
        std::function<void()> store;
    } paths[] = {
        {"'A', storage dialog", 0, [&] { EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A)); }},
        {"'A', offset storage", 1, [&] { EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A)); }},
        // The first press arms; the next within two seconds stores (a third, should a minute have turned).
        {"'H' twice", 0,
         [&] {
             for (int press = 0; press < 3 && m_boxes->Shown().empty(); ++press) {
                 EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_H));
                 platform::testing::ProcessEvents();
             }
         }},
        {"feature survey", 0,
         [&] {
             ASSERT_NO_FATAL_FAILURE(MeasureByTheWallsKey());
             platform::testing::Click(*g_pFeatureBar, IDCANCEL);
         }},
    };
    auto everyPathRefuses = [&](const char *situation) {
        SCOPED_TRACE(situation);
        for (const auto &path : paths) {
            SCOPED_TRACE(path.what);
            m_doc->m_systemParam.nSaveType = path.saveType;
            m_doc->ApplyStorageSettings();
            m_boxes->Clear();
            platform::testing::ModalDriver driver; // no dialog may open
            path.store();
            platform::testing::ProcessEvents();
            EXPECT_TRUE(driver.Opened().empty());
            ASSERT_FALSE(m_boxes->Shown().empty());
            for (const auto &box : m_boxes->Shown())
                EXPECT_EQ(box.text, CString(L"当前没有接收到数据,不能存储数据"));
        }
        EXPECT_TRUE(DataFileRows().empty());
        EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    };

    everyPathRefuses("nothing received yet");
    ASSERT_NO_FATAL_FAILURE(Replay({noFix(kStartSecond - 2), noFix(kStartSecond - 1)}, 2));
    EXPECT_NE(BarText(IDC_INFO_STATUS).Find(L"无效解"), -1);
    everyPathRefuses("no fix since the start");
    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 0, 1)));
    ASSERT_NO_FATAL_FAILURE(WalkOn({noFix(kStartSecond + 1)}));
    everyPathRefuses("the fix lost");

    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 1, 2)));
    m_doc->m_systemParam.nSaveType = 0;
    m_doc->ApplyStorageSettings();
    m_boxes->Answer(IDYES); // a single-point fix without corrections: stored all the same
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_STORE});
    ExpectGridOfSentPositions(DataFileRows(), sent, {1});
    EXPECT_EQ(g_surveyPoints.GetSize(), 1);
}

// Automatic recording beyond the central meridian's zone: nothing reaches the data file, the warning comes
// once and the recording stops.
TEST_F(AutoRecording, BeyondTheMeridiansZoneRecordingStopsWithOneWarning) {
    m_doc->m_coordParam.szdCenter = 60.0;
    ASSERT_NO_FATAL_FAILURE(StartRecording(3, 1, 0.0));
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 10), 10));
    const auto &shown = m_boxes->Shown();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const auto &box) { return box.text == CString(storetext::kMeridianWrong); }),
              1);
    EXPECT_EQ(m_doc->m_nAutoRecord, 0);
    EXPECT_TRUE(DataFileRows().empty());
}

// A position beyond the central meridian's zone is no point of the job: its grid, worked out from a
// meridian set wrongly, lies hundreds of kilometres or, 131 degrees off, a planet away. The store key and
// the quick store say so with the central-meridian warning's text and write nothing; within the zone the
// point is stored. The capture stands at 71.032 degrees west. The warning the receiver's first position
// beyond the zone raises comes up in front of the map with the keyboard: the surveyor reads it and taps
// 退出 before pressing a key (it comes once; the store keys refuse on their own after it).
TEST_F(StoreKeys, APositionBeyondTheMeridiansZoneIsRefusedWithTheMeridianWarning) {
    std::vector<Position> sent;
    const std::vector<std::string> lines = StandWithAPole(1.5, sent, 4);
    const struct {
        double centralMeridian;
        bool stored;
    } table[] = {
        {60.0, false},  // 131 degrees east of the position
        {-76.1, false}, // 5.07 degrees west
        {-66.1, true},  // 4.93 degrees east: within the zone
        {-71.0, true},
    };
    int next = 4;
    int warningsClosed = 0;
    for (const auto &c : table) {
        SCOPED_TRACE(c.centralMeridian);
        m_doc->m_coordParam.szdCenter = c.centralMeridian;
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_H}) {
            SCOPED_TRACE(key == Qt::Key_A ? "A" : "H");
            ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, next, next + 1)));
            ++next;
            for (CWnd *window : platform::testing::ShownTopLevelWindows())
                if (auto *warning = dynamic_cast<CParamWarningDlg *>(window)) {
                    ASSERT_TRUE(platform::testing::Click(*warning, IDOK)) << "退出 out of reach";
                    ++warningsClosed;
                }
            const std::size_t rows = DataFileRows().size();
            const std::size_t boxes = m_boxes->Shown().size();
            platform::testing::ModalDriver driver;
            driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
            // 'A' opens the storage dialog; 'H' stores at its second press within two seconds (the first
            // arms it), so it is pressed until it stores or is refused.
            for (int press = 0; press < (key == Qt::Key_H ? 3 : 1); ++press) {
                ASSERT_TRUE(platform::testing::PressHostKey(*m_view, key)) << "the map has not the keyboard";
                platform::testing::ProcessEvents();
                if (m_boxes->Shown().size() > boxes || DataFileRows().size() > rows)
                    break;
            }
            if (c.stored) {
                EXPECT_EQ(DataFileRows().size(), rows + 1);
            } else {
                EXPECT_EQ(driver.Opened(), std::vector<UINT>{});
                ASSERT_EQ(m_boxes->Shown().size(), boxes + 1);
                EXPECT_EQ(m_boxes->Shown().back().text, CString(storetext::kMeridianWrong));
                EXPECT_EQ(DataFileRows().size(), rows);
            }
        }
    }
    EXPECT_EQ(warningsClosed, 1);
}

// A 1.500 m pole: the quick store 'H' (pressed twice) and 'A' through the storage dialog put the ground
// mark at the same height, the antenna's phase centre being the pole offset above the pole's top.
TEST_F(StoreKeys, QuickStoreTakesThePoleHeightAsTheStorageDialogDoes) {
    std::vector<Position> sent;
    const std::vector<std::string> lines = StandWithAPole(1.5, sent, 4);

    // The first press arms, a second within two seconds stores (a third, should a minute have turned).
    for (int press = 0; press < 3 && g_surveyPoints.GetSize() == 0; ++press) {
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_H));
        platform::testing::ProcessEvents();
    }
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(g_surveyPoints.GetSize(), 2);

    const double ground = sent[3].height - (1.5 + m_doc->m_dPoleOffset);
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(g_surveyPoints[0].height, ground, 0.0015) << "'H'";
    EXPECT_NEAR(g_surveyPoints[1].height, ground, 0.0015) << "'A'";
    EXPECT_NEAR(std::stod(rows[0][3]), ground, 0.0015) << "'H' in the data file";
    EXPECT_NEAR(std::stod(rows[1][3]), ground, 0.0015) << "'A' in the data file";
}

// Two points stored at the same place with a pole of 1.8 m; the second one's antenna height corrected to
// 2 m in the survey point library ('B' twice would open it too): the map's point of that name follows the
// data file, so the coordinate file exported from the map carries the corrected height, and the other
// point keeps its own.
TEST_F(StoreKeys, AnAntennaHeightCorrectedInTheLibraryReachesTheMapsExport) {
    ASSERT_NO_FATAL_FAILURE(StoreTwoPointsWithAPole());
    platform::testing::ModalDriver driver;
    const auto stored = DataFileRows();
    ASSERT_EQ(stored.size(), 2u);
    const double antenna = std::stod(stored[1][13]);

    ASSERT_NO_FATAL_FAILURE(EditNewestInTheLibrary(
        driver, [](CDialog &e) { platform::testing::TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, L"2.000"); }));
    const auto corrected = DataFileRows();
    ASSERT_EQ(corrected.size(), 2u);
    EXPECT_NEAR(std::stod(corrected[1][3]), std::stod(stored[1][3]) + antenna - 2.0, 0.0011);

    std::string exported;
    ASSERT_NO_FATAL_FAILURE(ExportTheMapsCoordinates(driver, exported));
    std::vector<double> heights;
    std::stringstream in(exported);
    for (std::string line; std::getline(in, line);)
        heights.push_back(std::stod(Split(line).at(4)));
    ASSERT_EQ(heights.size(), 2u) << exported;
    EXPECT_NEAR(heights[0], std::stod(stored[0][3]), 0.0011) << "the first point keeps its height";
    EXPECT_NEAR(heights[1], std::stod(corrected[1][3]), 0.0011) << "the corrected point";
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Two points stored with a pole of 1.8 m, the newest renamed in the survey point library, once alone and
// once with its antenna height corrected: the map's point takes the data file's new name (and height), so
// the map labels it so; the other point keeps its own, and the raw file keeps the name the point was
// measured under.
TEST_F(StoreKeys, ANameCorrectedInTheLibraryIsTheMapPointsName) {
    ASSERT_NO_FATAL_FAILURE(StoreTwoPointsWithAPole());
    platform::testing::ModalDriver driver;
    const auto stored = DataFileRows();
    ASSERT_EQ(stored.size(), 2u);
    const std::string measuredName = stored[1][0];
    const double ground = std::stod(stored[1][3]);
    const double antenna = std::stod(stored[1][13]);

    const struct {
        const char *suffix;  // appended to the measured name
        const wchar_t *pole; // the antenna height typed, nullptr: left as it is
        double height;       // the ground height the point has then
    } edits[] = {
        {"a", nullptr, ground},
        {"b", L"2.000", ground + antenna - 2.0},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.suffix);
        const CString newName = platform::FromUtf8(measuredName + edit.suffix);
        ASSERT_NO_FATAL_FAILURE(EditNewestInTheLibrary(driver, [&](CDialog &e) {
            platform::testing::TypeText(e, IDC_EDIT_POINT_NAME, newName);
            if (edit.pole)
                platform::testing::TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, edit.pole);
        }));

        const auto rows = DataFileRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][0], measuredName + edit.suffix);
        EXPECT_NEAR(std::stod(rows[1][3]), edit.height, 0.0011);
        EXPECT_EQ(g_surveyPoints[1].name, newName);
        EXPECT_NEAR(g_surveyPoints[1].height, edit.height, 0.0011);
        EXPECT_EQ(g_surveyPoints[0].name, platform::FromUtf8(stored[0][0]));
        EXPECT_NEAR(g_surveyPoints[0].height, std::stod(stored[0][3]), 0.0011);
    }

    // The raw file is the record of the measurement: its lines keep the names they were written with.
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    std::string raw;
    ASSERT_TRUE(platform::ReadWholeFile(dataPath.Left(dataPath.GetLength() - 4) + L".RTK", raw));
    EXPECT_NE(raw.find("\n" + measuredName + ","), std::string::npos) << raw;
    EXPECT_EQ(raw.find(measuredName + "a"), std::string::npos) << raw;
    EXPECT_TRUE(driver.Unexpected().empty());
}

// The receiver (GGA only) reports no base station. After a change of the projection or of the seven
// parameters the base the job keeps has its grid position in the job's projection (as PROJ gives it for a
// base kept from an earlier session, 42°21'30"N 71°02'W, 45 m); a point's baseline is measured only from a
// base a receiver reported: with the new job's fixed station the stored point's baseline field is empty,
// as is the raw file's base line; with the base kept from the earlier session, the baseline is the plane
// distance to it.
TEST_F(StoreKeys, WithoutAReportedBaseThePointsBaselineIsEmptyNotADistanceToNowhere) {
    std::vector<Position> sent;
    const std::vector<std::string> lines = StandWithAPole(1.8, sent, 3);
    const struct {
        const char *what;
        UINT command;
        std::function<void(CDialog &)> change;
        bool keptBase;
    } cases[] = {
        {"投影参数, no base", ID_PROJECTION_PARAMS,
         [](CDialog &d) { platform::testing::TypeText(d, CProjectionParamDlg::IDC_MERIDIAN, L"-70.5"); },
         false},
        {"七参数, no base", ID_SEVEN_PARAMS,
         [](CDialog &d) { platform::testing::TypeText(d, CSetSevenParamDlg::IDC_DX, L"1.5"); }, false},
        {"投影参数, a base kept in the job", ID_PROJECTION_PARAMS,
         [](CDialog &d) { platform::testing::TypeText(d, CProjectionParamDlg::IDC_MERIDIAN, L"-72"); }, true},
    };
    std::size_t stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.keptBase) {
            m_doc->m_coordParam.szdBaseLat = 42.2130;
            m_doc->m_coordParam.szdBaseLon = -71.02;
            m_doc->m_coordParam.szdBaseHgt = 45.0;
        }
        platform::testing::ModalDriver driver;
        driver.When(c.command == ID_PROJECTION_PARAMS ? CProjectionParamDlg::IDD : CSetSevenParamDlg::IDD,
                    [&](CDialog &d) {
                        c.change(d);
                        platform::testing::Click(d, IDOK);
                    });
        ASSERT_TRUE(Choose(c.command));
        platform::testing::ProcessEvents();
        const std::string par = m_root.ReadFile("Program Files/Quarno/Project/ngraph/ngraph.par");
        const CCoordSysParam &p = m_doc->m_coordParam;
        double baseEast = 0.0, baseNorth = 0.0;
        if (c.keptBase) {
            ASSERT_TRUE(ProjGrid(p, -(71.0 + 2.0 / 60.0), 42.0 + 21.5 / 60.0, &baseEast, &baseNorth));
            EXPECT_NEAR(p.szdBaseX, baseNorth, 0.001);
            EXPECT_NEAR(p.szdBaseY, baseEast, 0.001);
        } else {
            // The station, half a world away from this job's meridian, is written as the job holds it (its
            // position on a grid that reaches it is checked where the grid does).
            EXPECT_NE(par.find(std::string("szdBaseX=") + std::to_string(p.szdBaseX).substr(0, 9)),
                      std::string::npos)
                << par;
        }

        ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 3 + int(stored), 4 + int(stored))));
        driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        platform::testing::ProcessEvents();
        const auto rows = DataFileRows();
        ASSERT_EQ(rows.size(), ++stored);
        const std::vector<std::string> &row = rows.back();
        ASSERT_EQ(row.size(), 16u);
        if (c.keptBase)
            EXPECT_NEAR(std::stod(row[15]),
                        std::hypot(std::stod(row[1]) - baseNorth, std::stod(row[2]) - baseEast), 0.002);
        else
            EXPECT_EQ(row[15], "");
    }
    // The raw file began without a base: its base line has no grid position.
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    std::string raw;
    ASSERT_TRUE(platform::ReadWholeFile(dataPath.Left(dataPath.GetLength() - 4) + L".RTK", raw));
    EXPECT_NE(raw.find("Rem BaseStation  0.000  0.000  0.000  "), std::string::npos) << raw;
}

// A new device root: the first start puts the default code and symbol library in the program folder, and
// the feature survey finds the wall by its mnemonic at once: two points measured through the bar make a
// wall of the library's code and layer, each point carrying the wall's mnemonic.
TEST_F(StoreKeys, OnTheFirstDayTheDefaultLibraryLetsAWallBeSurveyed) {
    for (const char *name : {"work.pnt", "work.lin", "jcode.def", "symbol.pnt", "symbol.lin"})
        EXPECT_TRUE(std::filesystem::exists(m_root.HostPath(std::string("Program Files/Quarno/") + name)))
            << name;
    for (FeatureSlot &slot : g_featureSlots)
        slot = FeatureSlot{};
    for (SHORT &v : g_layerVisible)
        v = 1;
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(1.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 10), 10));
    platform::testing::ModalDriver driver;
    for (int i = 0; i < 2; ++i)
        driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
    ASSERT_NO_FATAL_FAILURE(MeasureByTheWallsKey());
    CFeatureSurveyBar &bar = *g_pFeatureBar;
    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, 10, 30)));
    ASSERT_TRUE(platform::testing::Click(bar, CFeatureSurveyBar::IDC_MEASURE));
    platform::testing::Click(bar, IDCANCEL);
    platform::testing::ProcessEvents();

    ASSERT_EQ(g_surveyPoints.GetSize(), 2);
    const auto *wall = dynamic_cast<CPline *>(m_doc->GetEntity(3, m_doc->GetLastIndex(3)));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->m_dCode, 141100.0);
    EXPECT_EQ(wall->m_nLayer, 4);
    EXPECT_EQ(wall->GetVertexCount(), 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(g_surveyPoints[k].code, CString(L"WQ")) << k;
    for (const auto &box : m_boxes->Shown())
        EXPECT_EQ(box.text.Find(L"地物类别"), -1) << "the bar found no code";
}

namespace {

// The lines with every fix given south of the equator ("S").
std::vector<std::string> SouthOfTheEquator(std::vector<std::string> lines) {
    for (std::string &line : lines)
        if (line.rfind("$GPGGA,", 0) == 0) {
            line.replace(line.find(",N,"), 3, ",S,");
            line = WithChecksum(line.substr(1, line.find('*') - 1));
        }
    return lines;
}

} // namespace

// The same fixes given south of the equator ("S"): the grid is PROJ's for the negative latitude and
// longitude, the false northing 0 making the northing negative.
TEST_F(StoreKeys, ASouthWestPositionIsShownOnTheGridPROJGives) {
    std::vector<Position> sent;
    const std::vector<std::string> lines =
        SouthOfTheEquator(PositionsBetween(MinuteOfPositions(1e-9, sent), 0, 3));
    ASSERT_NO_FATAL_FAILURE(Replay(lines, 3));
    double east = 0.0, north = 0.0;
    ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, sent[2].lonDeg, -sent[2].latDeg, &east, &north));
    ASSERT_LT(north, 0.0);
    EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_X).GetString(), nullptr), north, 0.002);
    EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_Y).GetString(), nullptr), east, 0.002);
}

namespace {

// Decimal degrees as the files write them: packed dd.mmss, the sign in front.
double Packed(double degrees) {
    const double a = std::fabs(degrees) + 1e-12;
    const double d = std::floor(a), m = std::floor((a - d) * 60.0), sec = ((a - d) * 60.0 - m) * 60.0;
    return std::copysign(d + m / 100.0 + sec / 10000.0, degrees);
}

// Seven parameters, four parameters, a height surface and a calibration shift, all at once.
void PutEveryTransformInForce(CCoordSysParam &p) {
    const double radiansPerArcSecond = 1.0 / 206264.80624709636;
    p.nSevenPar = 1;
    p.szddx = -112.5;
    p.szddy = 45.2;
    p.szddz = 60.1;
    p.szdWx = 2.1 * radiansPerArcSecond;
    p.szdWy = -1.4 * radiansPerArcSecond;
    p.szdWz = 3.3 * radiansPerArcSecond;
    p.szddK = 4.5e-6;
    p.nDifang = 1;
    p.szdCx1 = 12.5;
    p.szdCy1 = -8.25;
    p.szdCa1 = 2.0e-5;
    p.szdCk1 = 1.000003;
    p.nNiheMode = 1;
    p.szdNiheA0 = 1.5;
    p.szdNiheA1 = 1e-4;
    p.szdNiheA2 = -2e-4;
    p.szdNiheA3 = 1e-8;
    p.szdNiheA4 = 2e-8;
    p.szdNiheA5 = -1e-8;
    p.szdNiheX0 = -4700000.0;
    p.szdNiheY0 = 497000.0;
    p.szdCorrectionX = 30.0;
    p.szdCorrectionY = -20.0;
    p.szdCorrectionH = 5.0;
}

} // namespace

// Seven parameters, four parameters, a height surface and a calibration shift at once, the receiver south
// and west of Greenwich: a point stored with 'A' (slant antenna) lies where PROJ and the formulas put it;
// its local-datum line holds the job's datum (PROJ's Helmert step); the job's data file turned back into
// latitude and longitude, that line turned into a data file again by "数据后处理", and "坐标转换" both
// ways each give the receiver's position and the data file's grid, not one moved by the shift.
TEST_F(StoreKeys, WithEveryTransformInForceAStoredPointComesBackToTheReceiversPosition) {
    CCoordSysParam &p = m_doc->m_coordParam;
    PutEveryTransformInForce(p);
    ASSERT_TRUE(m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, p));
    m_doc->m_systemParam.nSaveType = 0;
    m_doc->m_systemParam.nAntHgtType = 1; // slant, 1.8 m
    m_doc->m_systemParam.szdSourceAntHgt = 1.8;
    m_doc->ApplyStorageSettings();

    std::vector<Position> sent;
    const std::vector<std::string> lines =
        SouthOfTheEquator(PositionsBetween(MinuteOfPositions(1e-9, sent), 0, 3));
    ASSERT_NO_FATAL_FAILURE(Replay(lines, 3));
    const double lat = -sent[2].latDeg, lon = sent[2].lonDeg, height = sent[2].height;
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);

    // The data file: PROJ's grid, the four parameters, the shift, less the surface there and the antenna.
    double proj[3] = {};
    ASSERT_TRUE(ProjSevenParamGrid(p, lon, lat, height, proj));
    const double c = std::cos(p.szdCa1), s = std::sin(p.szdCa1);
    const double x = p.szdCk1 * (proj[1] * c - proj[0] * s) + p.szdCx1 + p.szdCorrectionX;
    const double y = p.szdCk1 * (proj[0] * c + proj[1] * s) + p.szdCy1 + p.szdCorrectionY;
    const double dx = x - p.szdNiheX0, dy = y - p.szdNiheY0;
    const double surface = p.szdNiheA0 + p.szdNiheA1 * dx + p.szdNiheA2 * dy + p.szdNiheA3 * dx * dx +
                           p.szdNiheA4 * dy * dy + p.szdNiheA5 * dx * dy;
    const double antenna = m_doc->m_dPhaseOffset + 1.8; // no antenna radius for this receiver
    const double ground = proj[2] + p.szdCorrectionH - surface - antenna;
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(std::stod(rows[0][1]), x, 0.002);
    EXPECT_NEAR(std::stod(rows[0][2]), y, 0.002);
    EXPECT_NEAR(std::stod(rows[0][3]), ground, 0.002);

    // The local-datum line: the antenna's latitude, longitude and height in the job's datum, where PROJ's
    // Helmert step puts them on the job's ellipsoid.
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    const CString stem = dataPath.Left(dataPath.GetLength() - 4);
    std::string blh;
    ASSERT_TRUE(platform::ReadWholeFile(stem + L".BLH", blh));
    double datum[3] = {};
    ASSERT_TRUE(ProjSevenParamDatum(p, lon, lat, height, datum));
    double b = 0.0, l = 0.0, hb = 0.0;
    ASSERT_EQ(std::sscanf(blh.c_str(), "%*[^,],%lf,%lf,%lf", &b, &l, &hb), 3) << blh;
    EXPECT_NEAR(b, Packed(datum[1]), 1e-8) << "a packed 1e-8 is 0.0001\", 3 mm";
    EXPECT_NEAR(l, Packed(datum[0]), 1e-8);
    EXPECT_NEAR(hb, datum[2], 0.002);

    // "数据后处理" with the project's parameters: the data file back to latitude and longitude, then the
    // local-datum file to a data file.
    ASSERT_NO_FATAL_FAILURE(PostProcess(driver, CPostProcModeDlg::IDC_TO_RAW, dataPath, L"back"));
    std::string back;
    ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strDataFolder + L"back.RTK", back));
    ASSERT_EQ(std::sscanf(back.c_str(), "%*[^,],%lf,%lf,%lf", &b, &l, &hb), 3) << back;
    EXPECT_NEAR(b, Packed(lat), 1e-8);
    EXPECT_NEAR(l, Packed(lon), 1e-8);
    EXPECT_NEAR(hb, height - antenna, 0.01) << "the ground mark's ellipsoidal height";

    ASSERT_NO_FATAL_FAILURE(PostProcess(driver, CPostProcModeDlg::IDC_TO_PLANE, stem + L".BLH", L"again"));
    std::string again;
    ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strDataFolder + L"again.dat", again));
    const std::vector<std::string> row = Split(again.substr(0, again.find('\r')));
    ASSERT_GE(row.size(), 4u) << again;
    EXPECT_NEAR(std::stod(row[1]), std::stod(rows[0][1]), 0.002);
    EXPECT_NEAR(std::stod(row[2]), std::stod(rows[0][2]), 0.002);
    EXPECT_NEAR(std::stod(row[3]), std::stod(rows[0][3]), 0.01);

    // "坐标转换": the receiver's latitude and longitude give the data file's grid (the antenna's height),
    // and the data file's grid gives the receiver's latitude and longitude back.
    const auto convert = [&](int input, double first, double second, double h) {
        return ConvertInTheTool(driver, input, first, second, h);
    };
    const Converted grid = convert(CCoordConvertDlg::IDC_GEODETIC_INPUT, Packed(lat), Packed(lon), height);
    EXPECT_NEAR(grid.first, std::stod(rows[0][1]), 0.002);
    EXPECT_NEAR(grid.second, std::stod(rows[0][2]), 0.002);
    EXPECT_NEAR(grid.height, std::stod(rows[0][3]) + antenna, 0.002);
    const Converted geodetic = convert(CCoordConvertDlg::IDC_PLANE_INPUT, std::stod(rows[0][1]),
                                       std::stod(rows[0][2]), std::stod(rows[0][3]));
    EXPECT_NEAR(geodetic.first, Packed(lat), 1e-8);
    EXPECT_NEAR(geodetic.second, Packed(lon), 1e-8);
    EXPECT_NEAR(geodetic.height, height - antenna, 0.01);
    EXPECT_TRUE(driver.Unexpected().empty());
}

// The receiver reports its base station (CPD, south and west) in a job with every transformation in force,
// and the base key stores it: "RightBase.dat" holds the base's plain grid (PROJ's seven-parameter grid and
// local height, as the base information shows it) and "RightBase.RTK" the base's latitude, longitude and
// height in the job's datum (PROJ's Helmert step), not a point moved by the four parameters and the height
// surface that the plain grid never had.
TEST_F(StoreKeys, TheBaseKeyStoresTheReportedBaseWithEveryTransformInForce) {
    CCoordSysParam &p = m_doc->m_coordParam;
    PutEveryTransformInForce(p);
    ASSERT_TRUE(m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, p));
    std::vector<Position> sent;
    ASSERT_NO_FATAL_FAILURE(
        Replay(SouthOfTheEquator(PositionsBetween(MinuteOfPositions(1e-9, sent), 0, 3)), 3));

    const double baseLat = -(42.0 + 21.75 / 60.0), baseLon = -(71.0 + 1.5 / 60.0), baseHeight = 40.0;
    const std::string cpd = "$PCPD,0,POS,4221.7500,S,07101.5000,W,+40.0000*00\r\n";
    ASSERT_EQ(write(m_master, cpd.data(), cpd.size()), ssize_t(cpd.size()));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_doc->m_dBaseGrid[0] != 0.0;
        },
        10000));
    m_boxes->Answer(IDOK);
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_BracketRight));
    platform::testing::ProcessEvents();

    const CString result = m_doc->m_strResultFolder;
    std::string dat, rtk;
    ASSERT_TRUE(platform::ReadWholeFile(result + L"RightBase.dat", dat));
    ASSERT_TRUE(platform::ReadWholeFile(result + L"RightBase.RTK", rtk));
    double proj[3] = {};
    ASSERT_TRUE(ProjSevenParamGrid(p, baseLon, baseLat, baseHeight, proj));
    double x = 0.0, y = 0.0, h = 0.0;
    ASSERT_EQ(std::sscanf(dat.c_str(), "RightBase,%lf,%lf,%lf", &x, &y, &h), 3) << dat;
    EXPECT_NEAR(x, proj[1], 0.002);
    EXPECT_NEAR(y, proj[0], 0.002);
    EXPECT_NEAR(h, proj[2], 0.002);
    double datum[3] = {};
    ASSERT_TRUE(ProjSevenParamDatum(p, baseLon, baseLat, baseHeight, datum));
    double b = 0.0, l = 0.0, hb = 0.0;
    ASSERT_EQ(std::sscanf(rtk.c_str(), "RightBase,%lf,%lf,%lf", &b, &l, &hb), 3) << rtk;
    EXPECT_NEAR(b, Packed(datum[1]), 1e-8) << "a packed 1e-8 is 0.0001\", 3 mm";
    EXPECT_NEAR(l, Packed(datum[0]), 1e-8);
    EXPECT_NEAR(hb, datum[2], 0.002);
}

// A receiver whose antenna has a radius of 0.12 m: a slant height taken in "自动存储" gives the antenna's
// vertical height the storage dialog gives for it, also one shorter than the radius (a slip of the
// finger), whose square root of a negative number was read back as an antenna height of 0.
TEST_F(AutoRecording, TheAutomaticStorageDialogTakesASlantHeightAsTheStorageDialogDoes) {
    m_doc->SetAntennaConstants({0.014, 0.106, 0.12});
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 2), 2));
    platform::testing::ModalDriver driver;
    for (int i = 0; i < 12; ++i)
        m_boxes->Answer(IDYES);
    int position = 2;
    for (const wchar_t *slant : {L"1.800", L"0.100"}) {
        SCOPED_TRACE(platform::ToUtf8(slant));
        const std::size_t first = DataFileRows().size();
        // The storage dialog, the slant height typed there.
        m_doc->m_systemParam.nSaveType = 0;
        m_doc->ApplyStorageSettings();
        driver.When(IDD_POINT_STORE, [slant](CDialog &dlg) {
            platform::testing::Click(dlg, PointStoreDlgIds::IDC_STORE_ANT_SLANT);
            platform::testing::TypeText(dlg, PointStoreDlgIds::IDC_STORE_ANT_HEIGHT, slant);
            platform::testing::Click(dlg, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        platform::testing::ProcessEvents();
        // Then "自动存储" every second with the same slant height.
        m_doc->m_systemParam.nSaveType = 3;
        m_doc->m_systemParam.nAutoSaveTime = 1;
        m_doc->m_systemParam.nAsCondition = 0;
        m_doc->ApplyStorageSettings();
        driver.When(IDD_AUTO_STORE, [slant](CDialog &dlg) {
            platform::testing::TypeText(dlg, IDC_AUTO_START_NAME, L"AU1");
            platform::testing::Click(dlg, IDC_AUTO_ANT_SLANT);
            platform::testing::TypeText(dlg, IDC_AUTO_ANT_HEIGHT, slant);
            platform::testing::Click(dlg, IDC_AUTO_START);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        platform::testing::ProcessEvents();
        ASSERT_EQ(m_doc->m_nAutoRecord, 1);
        ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, position, position + 4)));
        position += 4;
        m_doc->m_nAutoRecord = 0;
        // Each row: its height a number, its antenna's vertical height (column 14) the storage dialog's.
        const auto rows = DataFileRows();
        ASSERT_GE(rows.size(), first + 2);
        for (std::size_t k = first; k < rows.size(); ++k) {
            EXPECT_TRUE(std::isfinite(std::stod(rows[k][3]))) << rows[k][3];
            EXPECT_NEAR(std::stod(rows[k][13]), std::stod(rows[first][13]), 0.0015) << "row " << k;
        }
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Offset storage as the job's settings have it after a start (the storage type dialog not opened): a point
// 10 m off the antenna and 0.5 m above, its angle counted from north or from the direction to a reference
// point. Its raw line carries the offset, so that "数据后处理" of the raw file puts it where it was stored,
// not back at the antenna or turned elsewhere.
TEST_F(StoreKeys, AnOffsetPointStoredAfterAStartIsPostProcessedWhereItWasStored) {
    m_doc->m_systemParam.nSaveType = 1;
    m_doc->ApplyStorageSettings();
    std::vector<Position> sent;
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(MinuteOfPositions(1e-9, sent), 0, 3), 3));
    // The reference point the dialog offers: 100 m east of the antenna.
    m_doc->m_storeKind.offsetRefX = m_doc->m_solution.dX;
    m_doc->m_storeKind.offsetRefY = m_doc->m_solution.dY + 100.0;
    const struct {
        const char *what;
        UINT direction;
        double north, east;    // of the point from the antenna
        const wchar_t *target; // the post-processed file
    } cases[] = {{"90 degrees from north: east", IDC_OFFSET_DIR_NORTH, 0.0, 10.0, L"north"},
                 {"90 degrees on from the reference point in the east: south", IDC_OFFSET_DIR_REFERENCE,
                  -10.0, 0.0, L"reference"}};
    platform::testing::ModalDriver driver;
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        driver.When(IDD_OFFSET_STORE, [&](CDialog &dlg) {
            platform::testing::Click(dlg, c.direction);
            platform::testing::TypeText(dlg, IDC_OFFSET_DISTANCE, L"10");
            platform::testing::TypeText(dlg, IDC_OFFSET_ANGLE, L"90");
            platform::testing::TypeText(dlg, IDC_OFFSET_VERTICAL, L"0.5");
            platform::testing::Click(dlg, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        platform::testing::ProcessEvents();
        const auto rows = DataFileRows();
        ASSERT_FALSE(rows.empty());
        const std::vector<std::string> &stored = rows.back();
        EXPECT_NEAR(std::stod(stored[1]) - m_doc->m_solution.dX, c.north, 0.002);
        EXPECT_NEAR(std::stod(stored[2]) - m_doc->m_solution.dY, c.east, 0.002);

        ASSERT_NO_FATAL_FAILURE(PostProcess(driver, CPostProcModeDlg::IDC_TO_PLANE,
                                            dataPath.Left(dataPath.GetLength() - 4) + L".RTK", c.target));
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strDataFolder + c.target + L".dat", bytes));
        std::vector<std::string> last;
        std::stringstream in(bytes);
        for (std::string line; std::getline(in, line);)
            if (line.size() > 1)
                last = Split(line.substr(0, line.find('\r')));
        ASSERT_GE(last.size(), 4u) << bytes;
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_NEAR(std::stod(last[k]), std::stod(stored[k]), 0.002) << "field " << k;
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Averaged storage over three positions: the raw file holds the epochs and the point's own line, and
// "数据后处理" of it gives the point once, where the data file has it (it gave the epochs' mean as well).
TEST_F(StoreKeys, AnAveragedPointIsPostProcessedOnceWhereItWasStored) {
    m_doc->m_systemParam.nSaveType = 2;
    m_doc->m_systemParam.nSmoothSecond = 3;
    m_doc->ApplyStorageSettings();
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent); // the capture's own fixes in turn
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 2), 2));
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [&](CDialog &dlg) { AverageAndStore(dlg, lines); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), 1u);

    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    ASSERT_NO_FATAL_FAILURE(PostProcess(driver, CPostProcModeDlg::IDC_TO_PLANE,
                                        dataPath.Left(dataPath.GetLength() - 4) + L".RTK", L"averaged"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strDataFolder + L"averaged.dat", bytes));
    std::vector<std::vector<std::string>> result;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 1)
            result.push_back(Split(line.substr(0, line.find('\r'))));
    ASSERT_EQ(result.size(), 1u) << bytes;
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_NEAR(std::stod(result[0][k]), std::stod(rows[0][k]), 0.002) << "field " << k;
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Averaged storage over five positions, the name, code and a vertical antenna height typed while the
// dialog still counts: every later position leaves them as typed, and the point is stored with them.
TEST_F(StoreKeys, WhatIsTypedWhileAveragingIsStored) {
    m_doc->m_systemParam.nSaveType = 2;
    m_doc->m_systemParam.nSmoothSecond = 5;
    m_doc->ApplyStorageSettings();
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 2), 2));
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [&](CDialog &dlg) {
        AverageAndStore(dlg, lines, [&](int i) {
            if (i != 3)
                return;
            using Ids = PointStoreDlgIds;
            platform::testing::TypeText(dlg, Ids::IDC_STORE_NAME, L"M1");
            platform::testing::TypeText(dlg, Ids::IDC_STORE_CODE, L"CM");
            platform::testing::Click(dlg, Ids::IDC_STORE_ANT_VERTICAL);
            platform::testing::TypeText(dlg, Ids::IDC_STORE_ANT_HEIGHT, L"1.7");
        });
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "M1");
    EXPECT_EQ(rows[0][4], "CM");
    EXPECT_NEAR(std::stod(rows[0][13]), 1.7, 0.0005);
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Automatic storage started again after it stopped: the dialog proposes the name after the last stored
// one, not that name again, and the survey data file holds every name once.
TEST_F(AutoRecording, AutomaticStorageStartedAgainProposesNoStoredName) {
    m_doc->m_systemParam.nSaveType = 3;
    m_doc->m_systemParam.nAutoSaveTime = 5;
    m_doc->m_systemParam.nAsCondition = 0;
    m_doc->ApplyStorageSettings();
    platform::testing::ModalDriver driver;
    driver.When(IDD_AUTO_STORE, [](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_AUTO_START_NAME, L"MID1");
        platform::testing::Click(dlg, IDC_AUTO_START);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    std::vector<Position> sent;
    ASSERT_NO_FATAL_FAILURE(Replay(MinuteOfPositions(0.0, sent), kPositions));
    ASSERT_EQ(DataFileRows().size(), 24u);
    driver.When(IDD_AUTO_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDC_AUTO_STOP); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));

    CString proposed;
    driver.When(IDD_AUTO_STORE, [&proposed](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_AUTO_START_NAME, proposed);
        platform::testing::Click(dlg, IDC_AUTO_START);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_EQ(proposed, CString(L"MID25"));
    // Ten seconds more: two more points.
    ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(MinuteOfPositions(0.0, sent), 0, 20)));
    std::set<std::string> names;
    const auto rows = DataFileRows();
    for (const auto &row : rows)
        EXPECT_TRUE(names.insert(row[0]).second) << row[0] << " stored twice";
    ASSERT_GT(rows.size(), 24u);
    EXPECT_EQ(rows[24][0], "MID25");
    EXPECT_TRUE(driver.Unexpected().empty());
}

namespace {

// A job's grid in one quadrant of the earth: the projection kind (in Quarno every kind is the Gauss-Krueger
// projection, Korvel's stereographic kinds 3 and 4 included), the central meridian near the position (west
// negative), the false northing, the scale and the origin latitude. North-east a 3-degree Gauss-Krueger
// zone, north-west and south-east UTM-like zones (the south one with its 10 000 km false northing),
// south-west a grid whose origin latitude lies south of the equator.
struct QuadrantJob {
    int kind;
    double centralMeridian;
    int falseNorthing;
    double scale;
    double originLatitude;
};
const QuadrantJob kQuadrantJobs[] = {
    {0, 117.0, 0, 1.0, 0.0},
    {1, -71.0, 0, 0.9996, 0.0},
    {3, 150.0, 10000000, 0.9996, 0.0},
    {4, -57.0, 0, 1.0, -34.0},
};

// The ellipsoidal height of every quadrant's antenna: altitude 30.000 m above a geoid 5.120 m above the
// ellipsoid.
constexpr double kQuadrantHeight = 35.12;

// A receiver standing at the quadrant's position with a fixed solution: a position and its time sentence
// a second, as the receiver writes them (unsigned angles and their hemisphere letters), the antenna the
// given altitude above the geoid.
std::string FormatAltitude(double altitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", altitude);
    return text;
}

std::vector<std::string> StandingAt(const Quadrant &q, int count, double altitude = 30.0) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const std::string time = TimeField(kStartSecond + i, false);
        lines.push_back(WithChecksum("GPGGA," + time + "," + platform::ToUtf8(q.lat) + "," +
                                     platform::ToUtf8(q.ns) + "," + platform::ToUtf8(q.lon) + "," +
                                     platform::ToUtf8(q.ew) + ",4,12,0.8," + FormatAltitude(altitude) +
                                     ",M,5.120,M,1.0,0001"));
        lines.push_back(WithChecksum("GPZDA," + time + ",07,09,2018,00,00"));
    }
    return lines;
}

// The rows of a text file that begin with the given name and a comma.
std::vector<std::vector<std::string>> RowsNamed(const CString &path, const std::string &name) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ",", 0) == 0)
            rows.push_back(Split(line.substr(0, line.find('\r'))));
    return rows;
}

// Where the antenna stands on a quadrant's job: PROJ's grid and local height, and the surveyed grid after
// the four parameters and the shift, with the height surface there.
struct AntennaGrid {
    double proj[3] = {}; // east, north, local ellipsoidal height
    double x = 0.0, y = 0.0, surface = 0.0;
};

// The rows of a comma-separated text file, empty lines left out.
std::vector<std::vector<std::string>> RowsOfFile(const CString &path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 1)
            rows.push_back(Split(line.substr(0, line.find('\r'))));
    return rows;
}

class QuadrantStores : public StoreKeys, public ::testing::WithParamInterface<std::size_t> {
protected:
    const Quadrant &q = kQuadrants[GetParam()];
    // The quadrant's job with every transformation in force; the antenna (phase centre 0.063 m above the
    // rim, 0.129 m above the pole top, radius 0.0975 m) standing at the quadrant's position, two positions
    // sent: where the antenna is on the job's grid.
    void StandOnTheQuadrantsJob(AntennaGrid &at) {
        const QuadrantJob &job = kQuadrantJobs[GetParam()];
        CCoordSysParam &p = m_doc->m_coordParam;
        PutEveryTransformInForce(p);
        p.nTouYin = job.kind;
        p.szdCenter = job.centralMeridian;
        p.szlTx = job.falseNorthing;
        p.szdTk = job.scale;
        p.szdTlon = job.originLatitude;
        ASSERT_TRUE(ProjSevenParamGrid(p, q.L, q.B, kQuadrantHeight, at.proj));
        // The height surface centred near the point, so that its terms stay metres.
        p.szdNiheX0 = std::round(at.proj[1]) - 300.0;
        p.szdNiheY0 = std::round(at.proj[0]) + 200.0;
        ASSERT_TRUE(m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, p));
        m_doc->SetAntennaConstants({0.063, 0.129, 0.0975});
        m_doc->m_systemParam.nSaveType = 0;
        m_doc->ApplyStorageSettings();
        const double c = std::cos(p.szdCa1), s = std::sin(p.szdCa1);
        at.x = p.szdCk1 * (at.proj[1] * c - at.proj[0] * s) + p.szdCx1 + p.szdCorrectionX;
        at.y = p.szdCk1 * (at.proj[0] * c + at.proj[1] * s) + p.szdCy1 + p.szdCorrectionY;
        const double dx = at.x - p.szdNiheX0, dy = at.y - p.szdNiheY0;
        at.surface = p.szdNiheA0 + p.szdNiheA1 * dx + p.szdNiheA2 * dy + p.szdNiheA3 * dx * dx +
                     p.szdNiheA4 * dy * dy + p.szdNiheA5 * dx * dy;
        m_lines = StandingAt(q, 8);
        ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(m_lines, 0, 2), 2));
        m_sent = 2;
    }
    // The next position the receiver sends.
    void NextPosition() {
        ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(m_lines, m_sent, m_sent + 1)));
        ++m_sent;
    }
    // 'A' with the storage dialog, the antenna height typed there as the radio button's kind.
    void StoreWithTheAntenna(int radio, const wchar_t *typed) {
        const int before = g_surveyPoints.GetSize();
        platform::testing::ModalDriver driver;
        driver.When(IDD_POINT_STORE, [&](CDialog &dlg) {
            platform::testing::Click(dlg, radio);
            platform::testing::TypeText(dlg, PointStoreDlgIds::IDC_STORE_ANT_HEIGHT, typed);
            platform::testing::Click(dlg, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        platform::testing::ProcessEvents();
        ASSERT_EQ(g_surveyPoints.GetSize(), before + 1);
        EXPECT_TRUE(driver.Unexpected().empty());
    }

    // The calibration wizard in the given mode, its first step calibrating on the mark known[] (north,
    // east, height) with the antenna on a 2.000 m pole; then the live grid is the mark's.
    void CalibrateOnTheMark(int mode, UINT step, int calibrate, const double known[3]) {
        platform::testing::ModalDriver driver;
        driver.When(CCalibModeDlg::IDD, [mode](CDialog &d) {
            EXPECT_TRUE(d.GetDlgItem(mode)->IsWindowEnabled());
            platform::testing::Click(d, mode);
            platform::testing::Click(d, IDOK);
        });
        driver.When(step, [&](CDialog &d) {
            platform::testing::TypeText(d, CCalibStepDlg::IDC_X, FormatString(L"%.3f", known[0]));
            platform::testing::TypeText(d, CCalibStepDlg::IDC_Y, FormatString(L"%.3f", known[1]));
            platform::testing::TypeText(d, CCalibStepDlg::IDC_HEIGHT, FormatString(L"%.3f", known[2]));
            platform::testing::Click(d, CCalibStepDlg::IDC_POLE);
            platform::testing::TypeText(d, CCalibStepDlg::IDC_ANTENNA, L"2.000");
            platform::testing::Click(d, calibrate);
        });
        driver.When(CCalibPromptDlg::IDD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        ASSERT_TRUE(Choose(ID_CALIBRATION_WIZARD));
        platform::testing::ProcessEvents();
        EXPECT_TRUE(driver.Unexpected().empty());
        // Positions decoded with the new shift.
        ASSERT_NO_FATAL_FAILURE(NextPosition());
        ASSERT_NO_FATAL_FAILURE(NextPosition());
        EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_X).GetString(), nullptr), known[0], 0.002);
        EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_Y).GetString(), nullptr), known[1], 0.002);
    }
    // The data file holds one point, at the mark.
    void ExpectTheMarkStored(const double known[3]) {
        const auto rows = DataFileRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(std::stod(rows[0][1]), known[0], 0.002);
        EXPECT_NEAR(std::stod(rows[0][2]), known[1], 0.002);
        EXPECT_NEAR(std::stod(rows[0][3]), known[2], 0.002);
    }

    std::vector<std::string> m_lines;
    int m_sent = 0;
};

} // namespace

// In each quadrant of the earth, with seven parameters, four parameters, a height surface and a
// calibration shift in force on the quadrant's own grid, the receiver's antenna (phase centre 0.063 m
// above the rim, 0.129 m above the pole top, radius 0.0975 m) stands at one place and three points are
// stored with 'A', the antenna height typed in the storage dialog as vertical 1.500, slant 1.500 and pole
// 2.000. Every number a surveyor reads back is the earth's: the live grid on the information bar, the data
// file's grid and ground height (PROJ's Helmert and transverse Mercator, then the four parameters, the
// shift and the surface by their formulas), the raw file's latitude and longitude with their signs and the
// local-datum file's (PROJ's Helmert step onto the job's ellipsoid), "数据后处理" of the data file back to
// latitude and longitude, and the map's coordinate file (east before north).
TEST_P(QuadrantStores, EachAntennaHeightKindReachesEveryFileWhereTheEarthPutsIt) {
    SCOPED_TRACE(QuadrantName(q));
    AntennaGrid at;
    ASSERT_NO_FATAL_FAILURE(StandOnTheQuadrantsJob(at));
    const CCoordSysParam &p = m_doc->m_coordParam;
    const double x = at.x, y = at.y;
    EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_X).GetString(), nullptr), x, 0.002);
    EXPECT_NEAR(std::wcstod(BarText(IDC_INFO_Y).GetString(), nullptr), y, 0.002);

    // The antenna's vertical height to its phase centre, by hand: vertical as typed; slant
    // sqrt(1.5² - 0.0975²) + 0.063 = 1.496828 + 0.063; pole 2.000 + 0.129.
    const struct {
        int radio;
        const wchar_t *typed;
        double vertical;
    } kinds[] = {
        {PointStoreDlgIds::IDC_STORE_ANT_VERTICAL, L"1.500", 1.5},
        {PointStoreDlgIds::IDC_STORE_ANT_SLANT, L"1.500", 1.559828},
        {PointStoreDlgIds::IDC_STORE_ANT_POLE, L"2.000", 2.129},
    };
    for (const auto &kind : kinds) {
        ASSERT_NO_FATAL_FAILURE(NextPosition());
        ASSERT_NO_FATAL_FAILURE(StoreWithTheAntenna(kind.radio, kind.typed));
    }

    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    const CString stem = dataPath.Left(dataPath.GetLength() - 4);
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), std::size(kinds));
    double datum[3] = {};
    ASSERT_TRUE(ProjSevenParamDatum(p, q.L, q.B, kQuadrantHeight, datum));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("antenna kind " + std::to_string(k));
        const double ground = at.proj[2] + p.szdCorrectionH - at.surface - kinds[k].vertical;
        EXPECT_NEAR(std::stod(rows[k][1]), x, 0.002) << "data file, north";
        EXPECT_NEAR(std::stod(rows[k][2]), y, 0.002) << "data file, east";
        EXPECT_NEAR(std::stod(rows[k][3]), ground, 0.002) << "data file, ground height";
        EXPECT_NEAR(std::stod(rows[k][13]), kinds[k].vertical, 0.0015) << "data file, antenna";
        // The raw file: the receiver's signed latitude, longitude and height, and the antenna.
        const auto raw = RowsNamed(stem + L".RTK", rows[k][0]);
        ASSERT_EQ(raw.size(), 1u);
        EXPECT_NEAR(std::stod(raw[0][1]), q.packedB, 1e-8) << "raw file; a packed 1e-8 is 0.0001\", 3 mm";
        EXPECT_NEAR(std::stod(raw[0][2]), q.packedL, 1e-8) << "raw file";
        EXPECT_NEAR(std::stod(raw[0][3]), kQuadrantHeight, 0.001) << "raw file";
        EXPECT_NEAR(std::stod(raw[0][5]), kinds[k].vertical, 0.0015) << "raw file, antenna";
        // The local-datum file: where PROJ's Helmert step puts the antenna on the job's ellipsoid.
        const auto blh = RowsNamed(stem + L".BLH", rows[k][0]);
        ASSERT_EQ(blh.size(), 1u);
        EXPECT_NEAR(std::stod(blh[0][1]), Packed(datum[1]), 1e-8) << "local-datum file";
        EXPECT_NEAR(std::stod(blh[0][2]), Packed(datum[0]), 1e-8) << "local-datum file";
        EXPECT_NEAR(std::stod(blh[0][3]), datum[2], 0.002) << "local-datum file";
    }

    // "数据后处理": the data file back to latitude and longitude, each ground mark's ellipsoidal height.
    platform::testing::ModalDriver driver;
    ASSERT_NO_FATAL_FAILURE(PostProcess(driver, CPostProcModeDlg::IDC_TO_RAW, dataPath, L"back"));
    std::string back;
    ASSERT_TRUE(platform::ReadWholeFile(m_doc->m_strDataFolder + L"back.RTK", back));
    std::stringstream backLines(back);
    std::size_t k = 0;
    for (std::string line; std::getline(backLines, line) && k < std::size(kinds); ++k) {
        SCOPED_TRACE("post-processed, antenna kind " + std::to_string(k));
        const std::vector<std::string> row = Split(line.substr(0, line.find('\r')));
        ASSERT_GE(row.size(), 4u) << back;
        EXPECT_NEAR(std::stod(row[1]), q.packedB, 1e-8);
        EXPECT_NEAR(std::stod(row[2]), q.packedL, 1e-8);
        EXPECT_NEAR(std::stod(row[3]), kQuadrantHeight - kinds[k].vertical, 0.01);
    }
    EXPECT_EQ(k, std::size(kinds)) << back;

    // "数据后处理" of the raw file and of the local-datum file: the data file's grid and ground heights.
    for (const wchar_t *source : {L".RTK", L".BLH"}) {
        SCOPED_TRACE(platform::ToUtf8(source));
        ASSERT_NO_FATAL_FAILURE(
            PostProcess(driver, CPostProcModeDlg::IDC_TO_PLANE, stem + source, source + 1));
        const auto plane = RowsOfFile(m_doc->m_strDataFolder + (source + 1) + L".dat");
        ASSERT_EQ(plane.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t field = 1; field <= 3; ++field)
                EXPECT_NEAR(std::stod(plane[r][field]), std::stod(rows[r][field]), 0.002)
                    << "row " << r << " field " << field;
    }

    // "坐标转换" both ways: the receiver's latitude and longitude give the antenna's grid, and that grid
    // gives them back.
    const Converted grid =
        ConvertInTheTool(driver, CCoordConvertDlg::IDC_GEODETIC_INPUT, q.packedB, q.packedL, kQuadrantHeight);
    EXPECT_NEAR(grid.first, x, 0.002) << "坐标转换";
    EXPECT_NEAR(grid.second, y, 0.002) << "坐标转换";
    EXPECT_NEAR(grid.height, at.proj[2] + p.szdCorrectionH - at.surface, 0.002) << "坐标转换";
    const Converted geodetic =
        ConvertInTheTool(driver, CCoordConvertDlg::IDC_PLANE_INPUT, grid.first, grid.second, grid.height);
    EXPECT_NEAR(geodetic.first, q.packedB, 1e-8) << "坐标转换";
    EXPECT_NEAR(geodetic.second, q.packedL, 1e-8) << "坐标转换";
    EXPECT_NEAR(geodetic.height, kQuadrantHeight, 0.01) << "坐标转换";

    // The map's coordinate file: number, code, east, north, ground height.
    std::string exported;
    ASSERT_NO_FATAL_FAILURE(ExportTheMapsCoordinates(driver, exported));
    std::stringstream exportedLines(exported);
    k = 0;
    for (std::string line; std::getline(exportedLines, line) && k < std::size(kinds); ++k) {
        SCOPED_TRACE("map's coordinate file, antenna kind " + std::to_string(k));
        const std::vector<std::string> row = Split(line.substr(0, line.find('\r')));
        ASSERT_GE(row.size(), 5u) << exported;
        EXPECT_NEAR(std::stod(row[2]), y, 0.002) << "east";
        EXPECT_NEAR(std::stod(row[3]), x, 0.002) << "north";
        EXPECT_NEAR(std::stod(row[4]), std::stod(rows[k][3]), 0.0011) << "height";
    }
    EXPECT_EQ(k, std::size(kinds)) << exported;
    EXPECT_TRUE(driver.Unexpected().empty());
}

// In each quadrant, on the job with every transformation in force, the surveyor calibrates on a mark
// whose known grid lies 10 m north, 5 m west of the receiver's and whose height is 123.456 m, the base on an
// unknown point, the antenna on a 2.000 m pole. The live grid is the mark's; the antenna is then taken
// down to a slant height of 1.500 m (its phase centre 2.129 - 1.559828 = 0.569 m lower), and a point
// stored there has the mark's grid and height in the data file: each antenna height taken once, by its
// own kind.
TEST_P(QuadrantStores, APointStoredOnTheCalibrationMarkIsTheMark) {
    SCOPED_TRACE(QuadrantName(q));
    AntennaGrid at;
    ASSERT_NO_FATAL_FAILURE(StandOnTheQuadrantsJob(at));
    const double known[3] = {std::round(at.x) + 10.0, std::round(at.y) - 5.0, 123.456};
    ASSERT_NO_FATAL_FAILURE(CalibrateOnTheMark(CCalibModeDlg::IDC_UNKNOWN, CBaseUnknownStep1Dlg::IDD,
                                               CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE, known));
    m_lines = StandingAt(q, 8, 30.0 - 0.569);
    ASSERT_NO_FATAL_FAILURE(NextPosition());
    ASSERT_NO_FATAL_FAILURE(StoreWithTheAntenna(PointStoreDlgIds::IDC_STORE_ANT_SLANT, L"1.500"));
    ExpectTheMarkStored(known);
}

// In each quadrant, on the job with every transformation in force, the receiver reports its base station
// standing where the rover stands (the same antenna position), and the surveyor calibrates on the base's
// known mark (10 m north, 5 m west of the receiver's grid, 123.456 m high, the base antenna on a 2.000 m
// pole). A rover on the same pole over the same mark then shows and stores the mark.
TEST_P(QuadrantStores, ARoverOnTheKnownBaseMarkIsTheMark) {
    SCOPED_TRACE(QuadrantName(q));
    AntennaGrid at;
    ASSERT_NO_FATAL_FAILURE(StandOnTheQuadrantsJob(at));
    const std::string ptnl = "$PTNL,GGK,1,2," + platform::ToUtf8(q.lat) + "," + platform::ToUtf8(q.ns) + "," +
                             platform::ToUtf8(q.lon) + "," + platform::ToUtf8(q.ew) + ",EHT35.120,M*00\r\n";
    ASSERT_EQ(write(m_master, ptnl.data(), ptnl.size()), ssize_t(ptnl.size()));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            platform::testing::ProcessEvents();
            return m_doc->m_coordParam.szdSx0 != 0.0;
        },
        10000));
    ASSERT_NO_FATAL_FAILURE(NextPosition());

    const double known[3] = {std::round(at.x) + 10.0, std::round(at.y) - 5.0, 123.456};
    ASSERT_NO_FATAL_FAILURE(CalibrateOnTheMark(CCalibModeDlg::IDC_KNOWN, CBaseKnownStep1Dlg::IDD,
                                               CCalibStepDlg::IDC_KNOWN_1_CALIBRATE, known));
    ASSERT_NO_FATAL_FAILURE(StoreWithTheAntenna(PointStoreDlgIds::IDC_STORE_ANT_POLE, L"2.000"));
    ExpectTheMarkStored(known);
}

// In each quadrant, on the job with every transformation in force, a point averaged over three positions
// with the antenna on a 2.000 m pole: the data file holds the antenna's grid and the ground height, every
// epoch and the mean of the raw file the receiver's signed latitude and longitude, and "数据后处理" of the
// raw file gives the data file's point once.
TEST_P(QuadrantStores, AnAveragedPointIsWhereTheEarthPutsIt) {
    SCOPED_TRACE(QuadrantName(q));
    AntennaGrid at;
    ASSERT_NO_FATAL_FAILURE(StandOnTheQuadrantsJob(at));
    m_doc->m_systemParam.nSaveType = 2;
    m_doc->m_systemParam.nSmoothSecond = 3;
    m_doc->ApplyStorageSettings();
    const std::vector<std::string> lines = StandingAt(q, 40);
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_STORE, [&](CDialog &dlg) {
        platform::testing::Click(dlg, PointStoreDlgIds::IDC_STORE_ANT_POLE);
        platform::testing::TypeText(dlg, PointStoreDlgIds::IDC_STORE_ANT_HEIGHT, L"2.000");
        AverageAndStore(dlg, lines);
    });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();

    const CCoordSysParam &p = m_doc->m_coordParam;
    const auto rows = DataFileRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(std::stod(rows[0][1]), at.x, 0.002);
    EXPECT_NEAR(std::stod(rows[0][2]), at.y, 0.002);
    EXPECT_NEAR(std::stod(rows[0][3]), at.proj[2] + p.szdCorrectionH - at.surface - 2.129, 0.002);
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    const CString rawPath = dataPath.Left(dataPath.GetLength() - 4) + L".RTK";
    const auto raw = RowsNamed(rawPath, rows[0][0]);
    ASSERT_GE(raw.size(), 4u) << "three epochs and their mean";
    for (const auto &line : raw) {
        EXPECT_NEAR(std::stod(line[1]), q.packedB, 1e-8);
        EXPECT_NEAR(std::stod(line[2]), q.packedL, 1e-8);
        EXPECT_NEAR(std::stod(line[5]), 2.129, 0.0015);
    }
    ASSERT_NO_FATAL_FAILURE(PostProcess(driver, CPostProcModeDlg::IDC_TO_PLANE, rawPath, L"averaged"));
    const auto plane = RowsOfFile(m_doc->m_strDataFolder + L"averaged.dat");
    ASSERT_EQ(plane.size(), 1u);
    for (std::size_t field = 1; field <= 3; ++field)
        EXPECT_NEAR(std::stod(plane[0][field]), std::stod(rows[0][field]), 0.002) << "field " << field;
    EXPECT_TRUE(driver.Unexpected().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryQuadrant, QuadrantStores,
                         ::testing::Range<std::size_t>(0, std::size(kQuadrants)),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return QuadrantName(kQuadrants[info.param]);
                         });

// Seven parameters typed in "七参数" (ΔX 100 m, ΔZ -40 m): a point stored as it stands and one averaged
// over three positions. The raw file keeps the receiver's own latitude, longitude and height; the
// local-datum file holds, line for line (every epoch of the averaged point too), where PROJ's Helmert step
// puts that position on the job's ellipsoid, tens of metres from it.
TEST_F(StoreKeys, SevenParametersTypedPutTheJobsDatumInTheLocalDatumFile) {
    platform::testing::ModalDriver driver;
    driver.When(CSetSevenParamDlg::IDD, [](CDialog &d) {
        if (d.IsDlgButtonChecked(CSetSevenParamDlg::IDC_ENABLE) != BST_CHECKED)
            platform::testing::Click(d, CSetSevenParamDlg::IDC_ENABLE);
        platform::testing::TypeText(d, CSetSevenParamDlg::IDC_DX, L"100");
        platform::testing::TypeText(d, CSetSevenParamDlg::IDC_DZ, L"-40");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(Choose(ID_SEVEN_PARAMS));
    platform::testing::ProcessEvents();
    const CCoordSysParam &p = m_doc->m_coordParam;
    ASSERT_EQ(p.nSevenPar, 1);
    ASSERT_EQ(p.szddx, 100.0);
    ASSERT_EQ(p.szddz, -40.0);

    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 2), 2));
    driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    m_doc->m_systemParam.nSaveType = 2;
    m_doc->m_systemParam.nSmoothSecond = 3;
    m_doc->ApplyStorageSettings();
    driver.When(IDD_POINT_STORE, [&](CDialog &dlg) { AverageAndStore(dlg, lines); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(DataFileRows().size(), 2u);

    // The raw file's point and epoch lines (not its headers, nor the averaged point's mean, kind 1 after
    // its epochs) pair with the local-datum file's lines in turn.
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    const CString stem = dataPath.Left(dataPath.GetLength() - 4);
    std::vector<std::vector<std::string>> raw;
    for (const auto &row : RowsOfFile(stem + L".RTK"))
        if (row[0].rfind("Rem ", 0) != 0 && !(raw.size() > 1 && row.back() == "1"))
            raw.push_back(row);
    const auto blh = RowsOfFile(stem + L".BLH");
    ASSERT_EQ(raw.size(), 4u) << "a point and three epochs";
    ASSERT_EQ(blh.size(), raw.size());
    const auto degrees = [](const std::string &packed) {
        return geodesy::PackedToDegrees(std::stod(packed));
    };
    for (std::size_t k = 0; k < raw.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        double datum[3] = {};
        ASSERT_TRUE(
            ProjSevenParamDatum(p, degrees(raw[k][2]), degrees(raw[k][1]), std::stod(raw[k][3]), datum));
        ASSERT_GT(std::hypot(datum[0] - degrees(raw[k][2]), datum[1] - degrees(raw[k][1])), 1e-4);
        EXPECT_NEAR(std::stod(blh[k][1]), Packed(datum[1]), 1e-8) << "a packed 1e-8 is 0.0001\", 3 mm";
        EXPECT_NEAR(std::stod(blh[k][2]), Packed(datum[0]), 1e-8);
        EXPECT_NEAR(std::stod(blh[k][3]), datum[2], 0.002);
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

namespace {

// Where PROJ puts a WGS84 position on a job's grid as the program stores it: cct's seven parameters when
// switched on, the Gauss-Krueger projection, then the four parameters, the calibration shift and the
// height surface by their formulas. North, east and the antenna's height.
bool JobGridByProj(const CCoordSysParam &p, double lon, double lat, double height, double grid[3]) {
    // Without seven parameters the receiver's latitude and longitude are projected as they are.
    double proj[3] = {0.0, 0.0, height};
    if (p.nSevenPar != 0 ? !ProjSevenParamGrid(p, lon, lat, height, proj)
                         : !ProjGrid(p, lon, lat, &proj[0], &proj[1]))
        return false;
    grid[0] = proj[1], grid[1] = proj[0];
    if (p.nDifang != 0 && p.szdCk1 != 0.0) {
        const double c = std::cos(p.szdCa1), s = std::sin(p.szdCa1);
        grid[0] = p.szdCk1 * (proj[1] * c - proj[0] * s) + p.szdCx1;
        grid[1] = p.szdCk1 * (proj[0] * c + proj[1] * s) + p.szdCy1;
    }
    grid[0] += p.szdCorrectionX;
    grid[1] += p.szdCorrectionY;
    grid[2] = proj[2] + p.szdCorrectionH;
    const double dx = grid[0] - p.szdNiheX0, dy = grid[1] - p.szdNiheY0;
    if (p.nNiheMode == 1)
        grid[2] -= p.szdNiheA0 + p.szdNiheA1 * dx + p.szdNiheA2 * dy + p.szdNiheA3 * dx * dx +
                   p.szdNiheA4 * dy * dy + p.szdNiheA5 * dx * dy;
    return true;
}

} // namespace

// A calibrated job (shift 11.952, -10.052, 0.155 m) and each setting the calibration was made on changed
// through its command (投影参数, 四参数, 七参数, 高程拟合参数): the surveyor is asked, naming the setting,
// whether the calibration goes; kept (否), the job stays as it was, shift and setting; dropped (是), the
// setting changes and the shift goes. The next point stored with 'A' lies where PROJ's cct puts the raw
// file's position on the grid of the job as it then stands, never on the new grid with the old shift.
TEST_F(AutoRecording, AChangeUnderTheCalibrationKeepsItWholeOrDropsIt) {
    using platform::testing::TypeText;
    const struct {
        const char *name; // as the question names it
        UINT command, dialog;
        std::function<void(CDialog &)> change;
    } settings[] = {
        {"中央子午线", ID_PROJECTION_PARAMS, CProjectionParamDlg::IDD,
         [](CDialog &d) { TypeText(d, CProjectionParamDlg::IDC_MERIDIAN, L"-70.3"); }},
        {"东向加常数", ID_PROJECTION_PARAMS, CProjectionParamDlg::IDD,
         [](CDialog &d) { TypeText(d, CProjectionParamDlg::IDC_TY, L"500250"); }},
        {"椭球", ID_PROJECTION_PARAMS, CProjectionParamDlg::IDD,
         [](CDialog &d) { platform::testing::ChooseItem(d, CProjectionParamDlg::IDC_ELLIPSOID, 2); }},
        {"四参数", ID_FOUR_PARAMS, CSetFourParamDlg::IDD,
         [](CDialog &d) {
             if (d.IsDlgButtonChecked(CSetFourParamDlg::IDC_ENABLE) != BST_CHECKED)
                 platform::testing::Click(d, CSetFourParamDlg::IDC_ENABLE);
             TypeText(d, CSetFourParamDlg::IDC_DX, L"12.5");
             TypeText(d, CSetFourParamDlg::IDC_SCALE, L"1");
         }},
        {"七参数", ID_SEVEN_PARAMS, CSetSevenParamDlg::IDD,
         [](CDialog &d) {
             if (d.IsDlgButtonChecked(CSetSevenParamDlg::IDC_ENABLE) != BST_CHECKED)
                 platform::testing::Click(d, CSetSevenParamDlg::IDC_ENABLE);
             TypeText(d, CSetSevenParamDlg::IDC_DX, L"40");
             TypeText(d, CSetSevenParamDlg::IDC_DZ, L"-25");
         }},
        {"高程拟合参数", ID_HEIGHT_FIT_PARAMS, CHeightFitParamDlg::IDD,
         [](CDialog &d) {
             if (d.IsDlgButtonChecked(CHeightFitParamDlg::IDC_ENABLE) != BST_CHECKED)
                 platform::testing::Click(d, CHeightFitParamDlg::IDC_ENABLE);
             TypeText(d, CHeightFitParamDlg::IDC_A0, L"1.75");
         }},
    };
    m_doc->m_systemParam.nSaveType = 0;
    m_doc->ApplyStorageSettings();
    CCoordSysParam calibrated = m_doc->m_coordParam;
    calibrated.szdCorrectionX = 11.952;
    calibrated.szdCorrectionY = -10.052;
    calibrated.szdCorrectionH = 0.155;
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(1e-9, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 2), 2));
    int next = 2;
    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    const CString rawPath = dataPath.Left(dataPath.GetLength() - 4) + L".RTK";
    platform::testing::ModalDriver driver;
    for (const auto &setting : settings) {
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(std::string(setting.name) + (drop ? ", dropped" : ", kept"));
            m_doc->m_coordParam = calibrated;
            m_boxes->Clear();
            m_boxes->Answer(drop ? IDYES : IDNO);
            driver.When(setting.dialog, [&](CDialog &d) {
                setting.change(d);
                platform::testing::Click(d, IDOK);
            });
            ASSERT_TRUE(Choose(setting.command));
            platform::testing::ProcessEvents();
            const auto boxes = m_boxes->Shown();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.Find(L"点校正参数属于原投影"), -1)
                << platform::ToUtf8(boxes[0].text.GetString());
            EXPECT_NE(boxes[0].text.Find(platform::FromUtf8(setting.name)), -1);
            const CCoordSysParam now = m_doc->m_coordParam;
            EXPECT_EQ(now.szdCorrectionX, drop ? 0.0 : calibrated.szdCorrectionX);
            EXPECT_EQ(now.szdCorrectionY, drop ? 0.0 : calibrated.szdCorrectionY);
            EXPECT_EQ(now.szdCorrectionH, drop ? 0.0 : calibrated.szdCorrectionH);

            ASSERT_NO_FATAL_FAILURE(WalkOn(PositionsBetween(lines, next, next + 1)));
            ++next;
            // The receiver's single-point fix stored all the same.
            m_boxes->Clear();
            m_boxes->Answer(IDYES);
            driver.When(IDD_POINT_STORE, [](CDialog &dlg) { platform::testing::Click(dlg, IDOK); });
            EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
            platform::testing::ProcessEvents();
            ASSERT_EQ(m_boxes->PendingAnswers(), 0u);
            const auto rows = DataFileRows();
            ASSERT_FALSE(rows.empty());
            std::vector<std::vector<std::string>> raw;
            for (const auto &row : RowsOfFile(rawPath))
                if (row[0].rfind("Rem ", 0) != 0)
                    raw.push_back(row);
            ASSERT_EQ(raw.size(), rows.size());
            const double lat = geodesy::PackedToDegrees(std::stod(raw.back()[1]));
            const double lon = geodesy::PackedToDegrees(std::stod(raw.back()[2]));
            const double height = std::stod(raw.back()[3]), antenna = std::stod(rows.back()[13]);
            double grid[3] = {}, calibratedGrid[3] = {};
            ASSERT_TRUE(JobGridByProj(drop ? now : calibrated, lon, lat, height, grid));
            ASSERT_TRUE(JobGridByProj(calibrated, lon, lat, height, calibratedGrid));
            EXPECT_NEAR(std::stod(rows.back()[1]), grid[0], 0.002);
            EXPECT_NEAR(std::stod(rows.back()[2]), grid[1], 0.002);
            EXPECT_NEAR(std::stod(rows.back()[3]), grid[2] - antenna, 0.002);
            // Dropped, the grid is the new one: away from the calibrated grid by more than rounding.
            if (drop)
                EXPECT_GT(std::fabs(grid[0] - calibratedGrid[0]) + std::fabs(grid[1] - calibratedGrid[1]) +
                              std::fabs(grid[2] - calibratedGrid[2]),
                          0.01);
            EXPECT_TRUE(driver.Unexpected().empty());
        }
    }
}

// A base kept in the job from an earlier session (42°21'30"N 71°02'W, 45 m, its grid worked out when the
// projection is set) and a receiver that reports positions only (GGA, no base): the averaged point's raw
// file header names one base, the job's, its grid where PROJ puts its latitude and longitude, not that
// grid beside the GGA solution's latitude and longitude of 0.
TEST_F(StoreKeys, TheAveragedHeaderNamesOneBaseItsGridAndItsAngles) {
    m_doc->m_coordParam.szdBaseLat = 42.2130;
    m_doc->m_coordParam.szdBaseLon = -71.02;
    m_doc->m_coordParam.szdBaseHgt = 45.0;
    platform::testing::ModalDriver driver;
    driver.When(CProjectionParamDlg::IDD, [](CDialog &d) {
        platform::testing::TypeText(d, CProjectionParamDlg::IDC_MERIDIAN, L"-71.3");
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(Choose(ID_PROJECTION_PARAMS));
    platform::testing::ProcessEvents();
    m_doc->m_systemParam.nSaveType = 2;
    m_doc->m_systemParam.nSmoothSecond = 3;
    m_doc->ApplyStorageSettings();
    std::vector<Position> sent;
    const std::vector<std::string> lines = MinuteOfPositions(0.0, sent);
    ASSERT_NO_FATAL_FAILURE(Replay(PositionsBetween(lines, 0, 2), 2));
    driver.When(IDD_POINT_STORE, [&](CDialog &dlg) { AverageAndStore(dlg, lines); });
    EXPECT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    platform::testing::ProcessEvents();
    ASSERT_EQ(DataFileRows().size(), 1u);

    const CString dataPath = m_doc->m_strDataFolder + m_doc->m_strDataFile;
    std::string raw;
    ASSERT_TRUE(platform::ReadWholeFile(dataPath.Left(dataPath.GetLength() - 4) + L".RTK", raw));
    const std::size_t at = raw.find("Rem BaseStation");
    ASSERT_NE(at, std::string::npos) << raw;
    double x = 0.0, y = 0.0, h = 0.0, lat = 0.0, lon = 0.0, height = 0.0;
    ASSERT_EQ(std::sscanf(raw.c_str() + at, "Rem BaseStation %lf %lf %lf %lf %lf %lf", &x, &y, &h, &lat, &lon,
                          &height),
              6)
        << raw;
    EXPECT_NEAR(lat, 42.2130, 1e-8);
    EXPECT_NEAR(lon, -71.02, 1e-8);
    EXPECT_NEAR(height, 45.0, 0.001);
    double east = 0.0, north = 0.0;
    ASSERT_TRUE(ProjGrid(m_doc->m_coordParam, geodesy::PackedToDegrees(lon), geodesy::PackedToDegrees(lat),
                         &east, &north));
    EXPECT_NEAR(x, north, 0.002);
    EXPECT_NEAR(y, east, 0.002);
    EXPECT_NEAR(h, height, 0.001);
    EXPECT_TRUE(driver.Unexpected().empty());
}
