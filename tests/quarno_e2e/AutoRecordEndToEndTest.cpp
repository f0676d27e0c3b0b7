// Automatic recording in the real program against the simulated receiver: a minute of positions (the
// receiver's own clock, replayed as fast as the serial line carries it) recorded by time, and a walk along
// a moving capture recorded by distance. The job's survey data file must hold the points the rule asks
// for, each at the grid position PROJ gives for its latitude and longitude, and the map must show them.
#include "mapmodel/CSurveyPointArray.h"
#include "platform/FileSystem.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "tests/quarno_e2e/ProjGrid.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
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
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d.%s", second / 3600, second / 60 % 60, second % 60,
                  half ? "50" : "00");
    return text;
}

struct Position {
    double latDeg = 0.0, lonDeg = 0.0; // as sent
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
        // The job's central meridian 71 is given without its hemisphere, as the receiver's longitude is
        // taken: the grid is that of 71 degrees east.
        p.lonDeg = std::stod(f[4].substr(0, 3)) + std::stod(f[4].substr(3)) / 60.0;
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
        // The job's central meridian on the capture's longitude.
        m_doc->m_coordParam.szdCenter = 71.0;
        ASSERT_TRUE(
            m_doc->m_profile.SaveCoordPar(m_doc->m_strJobFolder, m_doc->m_strParFile, m_doc->m_coordParam));
        m_doc->SetModifiedFlag(FALSE);
    }

    void TearDown() override {
        if (m_app && m_frame && m_frame->GetSafeHwnd()) {
            m_boxes->Answer(IDNO);
            m_boxes->Answer(IDYES);
            m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_AUTO_RECORD_STOP, 0), 0);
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

    // The storage settings as the surveyor leaves them, then "自动记录" → "开始" from the menu.
    void StartRecording(int mode, int seconds, double metres) {
        m_doc->m_systemParam.nSaveType = mode;
        m_doc->m_systemParam.nAutoSaveTime = seconds;
        m_doc->m_systemParam.szdAutoSaveDis = metres;
        m_doc->m_systemParam.nAsCondition = 0; // "SINGLE": the capture is a single-point solution
        m_doc->ApplyStorageSettings();
        m_frame->GetCommandBar().ChooseMenuItem(ID_AUTO_RECORD_START);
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
