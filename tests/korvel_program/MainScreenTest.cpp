// Korvel's main screen in the running program: the information panel from position updates, the canvas
// with the position marker and the stored points, automatic storage by time and by distance into the
// job's point file, the store-condition and alarm rules, and the double press of 'B' on a fake clock.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/stakeout/CMiniGraphDlg.h"
#include "platform/DevicePath.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "points/SolutionState.h"
#include "points/ui/CAutoStoreDlg.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <Qt>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class KorvelMainScreen : public korvel_test::KorvelProgram {
protected:
    // The epochs lie at 114 degrees east: the job's central meridian is there.
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
    }

    // A valid epoch at the grid position and clock time with the solution code.
    static CReceiverState Epoch(double x, double y, int hour, int minute, int second, int solution = 10) {
        CReceiverState s;
        s.nValid = 1;
        s.dX = x;
        s.dY = y;
        s.dH = 50.0;
        s.dLat = 22.5;
        s.dLon = 114.0;
        s.nSolution = solution;
        s.strSolution = solution == 10 ? L"固定解" : L"浮点解";
        s.nSatUsed = 9;
        s.dPdop = 1.8;
        s.dLatSigma = 0.012;
        s.dHgtSigma = 0.025;
        s.nHour = hour;
        s.nMinute = minute;
        s.nSecond = second;
        return s;
    }

    void Send(CReceiverState state) { m_view->SendMessage(WM_POSITION_UPDATE, WPARAM(&state), 4); }

    // 自动 chosen in 存储设置 by time (mode 0) or by distance (1), with the interval and the store condition
    // (the row of 自动存储条件), then the store key and 开始 in the automatic storage dialog, the receiver
    // reporting the epoch current (the key starts nothing without a position).
    void StartAutomaticStorage(const CReceiverState &current, int mode, int seconds, double metres,
                               int condition = 3) {
        korvel_test::EditStorageSettings(*m_frame, [&](CDialog &d) {
            EXPECT_TRUE(platform::testing::Click(d, IDC_KST_AUTO));
            EXPECT_TRUE(platform::testing::Click(d, mode == 0 ? IDC_KST_BY_TIME : IDC_KST_BY_DISTANCE));
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_TIME, FormatString(L"%d", seconds)));
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_DISTANCE, FormatString(L"%g", metres)));
            EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_KST_CONDITION, condition));
        });
        Send(current);
        platform::testing::ModalDriver driver;
        driver.When(IDD_KORVEL_AUTO_STORE,
                    [](CDialog &d) { EXPECT_TRUE(platform::testing::Click(d, IDC_KAS_START)); });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_KORVEL_AUTO_STORE});
        ASSERT_EQ(m_frame->m_nAutoStore, 1);
    }

    // The count of stored points the canvas labels typed into the storage settings' 点数.
    void ShowStoredPoints(const wchar_t *count) {
        korvel_test::EditStorageSettings(*m_frame, [&](CDialog &d) {
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_SHOW_COUNT, count));
        });
    }

    // The first field (name) and the x of each point-file line.
    std::vector<std::pair<std::string, double>> StoredLines() {
        std::vector<std::pair<std::string, double>> rows;
        std::stringstream in(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string name, x;
            std::getline(fields, name, ',');
            std::getline(fields, x, ',');
            rows.emplace_back(name, std::stod(x));
        }
        return rows;
    }
};

TEST_F(KorvelMainScreen, ThePanelShowsTheEpochAndAnInvalidStateOnlyItsStatus) {
    // 1.5 m typed into 移动站天线高 as the vertical height, the actual height shown.
    platform::testing::ModalDriver driver;
    driver.When(IDD_ROVER_ANTENNA, [](CDialog &d) {
        EXPECT_TRUE(platform::testing::Click(d, IDC_RA_VERTICAL));
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_RA_HEIGHT, L"1.5"));
        if (!d.IsDlgButtonChecked(IDC_RA_SHOW_ACTUAL))
            EXPECT_TRUE(platform::testing::Click(d, IDC_RA_SHOW_ACTUAL));
        EXPECT_TRUE(platform::testing::Click(d, IDOK));
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_ROVER_ANTENNA));
    ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_ROVER_ANTENNA});
    Send(Epoch(2500123.4567, 500321.0004, 10, 0, 0));
    using F = CFrmGraphView;
    EXPECT_EQ(m_view->PanelText(F::kName), CString(L"1"));
    EXPECT_EQ(m_view->PanelText(F::kSatellites), CString(L"9"));
    EXPECT_EQ(m_view->PanelText(F::kStatus), CString(L"固定解"));
    EXPECT_EQ(m_view->PanelText(F::kX), CString(L"2500123.457"));
    EXPECT_EQ(m_view->PanelText(F::kY), CString(L"500321.000"));
    EXPECT_EQ(m_view->PanelText(F::kH), CString(L"48.500")); // less the antenna height
    EXPECT_EQ(m_view->PanelText(F::kPdop), CString(L"1.800"));
    EXPECT_EQ(m_view->PanelText(F::kHrms), CString(L"0.012"));
    EXPECT_EQ(m_view->PanelText(F::kVrms), CString(L"0.025"));

    CReceiverState status;
    status.strSolution = L"无法打开端口";
    Send(status);
    for (int f = 0; f < F::kPanelFields; ++f)
        EXPECT_EQ(m_view->PanelText(F::PanelField(f)), CString(f == F::kStatus ? L"无法打开端口" : L""));
}

// The columns [first, last] of the panel value's dark pixels (-1, -1 when it shows nothing).
std::pair<int, int> InkColumns(CWnd &control) {
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = platform::testing::ShownPixels(control, &width, &height);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (pixels[std::size_t(y * width + x)] == RGB(0, 0, 0)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// The width a text covers in the panel's font.
int PanelExtent(CWnd &control, const CString &text) {
    CClientDC dc(&control);
    CFont font;
    font.CreateFont(14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    CFont *old = dc.SelectObject(&font);
    const int extent = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return extent;
}

TEST_F(KorvelMainScreen, GridFiguresWithTheZoneNumberAreShownWhole) {
    // A y with the zone number in front (38 ...) is the longest figure of the panel; its last millimetre
    // digit must not be cut off by the edge of the value field.
    Send(Epoch(5668921.847, 38497853.320, 10, 0, 0));
    for (UINT id : {IDC_MAIN_X, IDC_MAIN_Y}) {
        CWnd *control = m_view->GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        const CString text = m_view->PanelText(id == IDC_MAIN_X ? CFrmGraphView::kX : CFrmGraphView::kY);
        const int extent = PanelExtent(*control, text);
        CRect client;
        control->GetClientRect(&client);
        const auto [first, last] = InkColumns(*control);
        ASSERT_GE(first, 0) << text.GetString();
        // The whole text is inked: its ink is about as wide as the text, and ends before the field's edge.
        EXPECT_GE(last - first + 1, extent - 3) << id;
        EXPECT_LT(last, client.Width() - 1) << id;
    }
}

// Grid figures at and past the panel's room, positive and negative, a random mantissa at each power of ten
// from 1 to 1e45: what a value field shows is either the whole figure to the millimetre (its ink as wide
// as the figure) or the overflow mark (no wider than five stars), never a part of a figure, which reads as
// another number.
TEST_F(KorvelMainScreen, AFigureTooWideForItsFieldShowsTheOverflowMarkNeverAPartOfIt) {
    const unsigned seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<double> values = {2500123.4567, 99999999.999, -99999999.999, 7.07e8, 1e39, -1e39, 1e45};
    for (int e = 1; e <= 45; e += 2)
        values.push_back((random() % 2 ? -1.0 : 1.0) * (1.0 + double(random() % 9000) / 1000.0) *
                         std::pow(10.0, e));
    int marks = 0;
    for (const double v : values) {
        CReceiverState epoch = Epoch(v, v, 10, 0, 0);
        epoch.dH = v;
        Send(epoch);
        for (UINT id : {IDC_MAIN_X, IDC_MAIN_Y, IDC_MAIN_H}) {
            CWnd *control = m_view->GetDlgItem(id);
            ASSERT_NE(control, nullptr);
            char figure[400];
            std::snprintf(figure, sizeof figure, "%.3f", v);
            const int whole = PanelExtent(*control, platform::FromUtf8(figure));
            const int mark = PanelExtent(*control, L"*****");
            const auto [first, last] = InkColumns(*control);
            ASSERT_GE(first, 0) << figure;
            const int ink = last - first + 1;
            const bool shownWhole = std::abs(ink - whole) <= 3;
            const bool shownMark = ink <= mark + 1;
            marks += shownMark ? 1 : 0;
            EXPECT_TRUE(shownWhole || shownMark) << figure << " in field " << id << ": ink " << ink
                                                 << " px, the figure " << whole << " px, the mark " << mark;
        }
    }
    EXPECT_GT(marks, 0);
}

TEST_F(KorvelMainScreen, TheStatusTurnsRedOnlyForFixedSolutionsBeyondALimitWhenLimitsAreOn) {
    // The limits as 移动站设置 takes them, PDOP 3 with its switch per case.
    const struct {
        int limitsOn;
        int solution;
        double pdop, hrms, vrms;
        BOOL red;
    } cases[] = {
        {1, 10, 1.8, 0.012, 0.025, FALSE}, {1, 10, 3.5, 0.012, 0.025, TRUE}, {1, 10, 1.8, 0.06, 0.025, TRUE},
        {1, 10, 1.8, 0.012, 0.09, TRUE},   {1, 9, 3.5, 0.06, 0.09, FALSE},   {0, 10, 3.5, 0.06, 0.09, FALSE},
    };
    for (const auto &c : cases) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_ROVER_SETTINGS, [&](CDialog &d) {
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_ROVER_RMSH_LIMIT, L"0.05"));
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_ROVER_RMSV_LIMIT, L"0.08"));
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_ROVER_PDOP_LIMIT, L"3"));
            if ((d.IsDlgButtonChecked(IDC_ROVER_PDOP_CHECK) != 0) != (c.limitsOn != 0))
                EXPECT_TRUE(platform::testing::Click(d, IDC_ROVER_PDOP_CHECK));
            EXPECT_TRUE(platform::testing::Click(d, IDOK));
        });
        ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_ROVER_SETTINGS));
        ASSERT_EQ(m_frame->m_systemParam.nPDOPLimit, c.limitsOn);
        CReceiverState s = Epoch(2500000, 500000, 10, 0, 0, c.solution);
        s.dPdop = c.pdop;
        s.dLatSigma = c.hrms;
        s.dHgtSigma = c.vrms;
        Send(s);
        EXPECT_EQ(m_view->StatusAlarm(), c.red) << c.limitsOn << " " << c.solution << " " << c.pdop;
    }
}

TEST_F(KorvelMainScreen, AutomaticStorageByTimeStoresTheEpochsOnTheClocksMultiples) {
    StartAutomaticStorage(Epoch(2500000.0, 500000.0, 10, 0, 0), 0, 5, 0.0);
    for (int second = 0; second <= 10; ++second)
        Send(Epoch(2500000.0 + second, 500000.0, 10, 0, second));
    const auto rows = StoredLines();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].second, 2500000.0);
    EXPECT_DOUBLE_EQ(rows[1].second, 2500005.0);
    EXPECT_DOUBLE_EQ(rows[2].second, 2500010.0);
    EXPECT_EQ(rows[0].first, "1");
    EXPECT_EQ(rows[2].first, "3");
    EXPECT_EQ(m_frame->m_nAutoStoreCount, 3);
    EXPECT_EQ(m_frame->GetRecordedPoints().size(), 3u);
}

TEST_F(KorvelMainScreen, AnIntervalOfNoSecondsStoresNothing) {
    StartAutomaticStorage(Epoch(2500000.0, 500000.0, 10, 0, 0), 0, 0, 0.0);
    for (int second = 0; second < 4; ++second)
        Send(Epoch(2500000.0, 500000.0, 10, 0, second));
    EXPECT_TRUE(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh").empty());
    EXPECT_EQ(m_frame->m_nAutoStoreCount, 0);
}

TEST_F(KorvelMainScreen, AutomaticStorageByDistanceStoresBeforeTheIntervalIsOvershot) {
    const struct {
        double step;
        std::vector<double> stored; // metres along the line
    } cases[] = {{3.0, {0, 9, 18, 27}}, {2.0, {0, 10, 20}}};
    for (const auto &c : cases) {
        Close();
        m_root.WriteFile("SystemCF/Jobs/vemla/data/vemla.xyh", "");
        Start();
        StartAutomaticStorage(Epoch(2500000.0, 500000.0, 10, 0, 0), 1, 0, 10.0);
        for (double along = 0; along <= 28.0; along += c.step)
            Send(Epoch(2500000.0 + along * 0.6, 500000.0 + along * 0.8, 10, 0, 0));
        const auto rows = StoredLines();
        ASSERT_EQ(rows.size(), c.stored.size()) << c.step;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i].second, 2500000.0 + c.stored[i] * 0.6, 1e-6) << c.step << " " << i;
    }
}

TEST_F(KorvelMainScreen, TheStoreConditionSetsThePoorestSolutionStored) {
    StartAutomaticStorage(Epoch(2500000.0, 500000.0, 10, 0, 0, 6), 0, 1, 0.0, 2); // float or better
    const int codes[] = {6, 9, 10, 5};
    for (int i = 0; i < 4; ++i)
        Send(Epoch(2500000.0 + i, 500000.0, 10, 0, i, codes[i]));
    const auto rows = StoredLines();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].second, 2500001.0);
    EXPECT_DOUBLE_EQ(rows[1].second, 2500002.0);
}

// The child of the test below: Korvel on the device root it is given, storing a point automatically at
// every epoch, one second apart, until it is killed.
TEST_F(KorvelMainScreen, StoresAutomaticallyUntilKilled) {
    const char *root = std::getenv("KORVEL_KILLED_AUTO_ROOT");
    if (!root)
        GTEST_SKIP() << "run by AKillDuringAutomaticStorageLeavesNoNameTwice";
    Close();
    platform::SetDeviceRoot(root);
    Start();
    StartAutomaticStorage(Epoch(2500000.0, 500000.0, 0, 0, 0), 0, 1, 0.0);
    for (int i = 0;; ++i)
        Send(Epoch(2500000.0 + i, 500000.0, (i / 3600) % 24, (i / 60) % 60, i % 60));
}

// Korvel killed (SIGKILL) while it stores automatically, then started again on the same device root and
// storing on: the point file and the coordinate library hold every name once.
TEST_F(KorvelMainScreen, AKillDuringAutomaticStorageLeavesNoNameTwice) {
    // The first field of each line of a file, the second when the name follows the class.
    auto names = [this](const char *file, int field) {
        std::vector<std::string> found;
        std::stringstream in(m_root.ReadFile(file));
        for (std::string line; std::getline(in, line);) {
            std::stringstream fields(line);
            std::string name;
            for (int i = 0; i <= field; ++i)
                std::getline(fields, name, ',');
            found.push_back(name);
        }
        return found;
    };
    const char *pointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
    const char *library = "SystemCF/Jobs/vemla/vemla.lib";
    std::mt19937 random(69);
    for (int round = 0; round < 3; ++round) {
        Close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KORVEL_KILLED_AUTO_ROOT", QString::fromStdString(m_root.Path().string()));
        child.setProcessEnvironment(env);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=KorvelMainScreen.StoresAutomaticallyUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(10000));
        const std::size_t before = names(pointFile, 0).size();
        ASSERT_TRUE(
            platform::testing::WaitUntil([&] { return names(pointFile, 0).size() > before + 3; }, 30000))
            << "round " << round << ": the child stores nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(10000));
        Start();
        StartAutomaticStorage(Epoch(2600000.0, 500000.0, 12, 0, 0), 0, 1, 0.0);
        for (int second = 0; second < 3; ++second)
            Send(Epoch(2600000.0 + second, 500000.0, 12, 0, second));
    }
    std::map<std::string, int> inPointFile, inLibrary;
    for (const std::string &name : names(pointFile, 0))
        ++inPointFile[name];
    for (const std::string &name : names(library, 1))
        ++inLibrary[name];
    for (const auto *names : {&inPointFile, &inLibrary})
        for (const auto &[name, count] : *names)
            EXPECT_EQ(count, 1) << name << " stored " << count << " times";
    EXPECT_GE(inPointFile.size(), 3u * 3u + 3u);
}

TEST_F(KorvelMainScreen, TheStoreKeyInAutomaticModeStartsAndStopsAutomaticStorage) {
    // 自动, every second, on any solution.
    korvel_test::EditStorageSettings(*m_frame, [](CDialog &d) {
        EXPECT_TRUE(platform::testing::Click(d, IDC_KST_AUTO));
        EXPECT_TRUE(platform::testing::Click(d, IDC_KST_BY_TIME));
        EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_TIME, L"1"));
        EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_KST_CONDITION, 3));
    });
    ASSERT_EQ(m_frame->m_systemParam.nSaveType, 3);
    Send(Epoch(2500000.0, 500000.0, 10, 0, 0));
    platform::testing::ModalDriver driver;
    // Korvel's own form of the dialog: its template and control numbers.
    driver.When(IDD_KORVEL_AUTO_STORE, [](CDialog &d) {
        platform::testing::TypeText(d, IDC_KAS_START_NAME, L"A100");
        platform::testing::Click(d, IDC_KAS_START);
    });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_EQ(m_frame->m_nAutoStore, 1);
    Send(Epoch(2500001.0, 500000.0, 10, 0, 1));
    ASSERT_EQ(StoredLines().size(), 1u);
    EXPECT_EQ(StoredLines()[0].first, "A100");
    driver.When(IDD_KORVEL_AUTO_STORE, [](CDialog &d) { platform::testing::Click(d, IDC_KAS_STOP); });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    EXPECT_EQ(m_frame->m_nAutoStore, 0);
}

TEST_F(KorvelMainScreen, BPressedTwiceWithinThreeSecondsOfOneMinuteAsksForThePointView) {
    // Times of day in UTC, milliseconds, on the fake clock.
    auto at = [](int h, int m, int s) { return 1767225600000LL + ((h * 60LL + m) * 60 + s) * 1000; };
    platform::testing::FakeClock clock(at(10, 15, 58));
    // The double press opens the point view (查看测量点), closed at once here.
    platform::testing::ModalDriver driver;
    driver.When(IDD_POINT_VIEW, [](CDialog &d) { platform::testing::Click(d, IDCANCEL); });
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_B));
    clock.SetUtcMilliseconds(at(10, 16, 0));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_B));
    EXPECT_EQ(m_view->PointViewRequests(), 0); // another minute
    clock.SetUtcMilliseconds(at(10, 16, 2));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_B));
    EXPECT_EQ(m_view->PointViewRequests(), 1);
    // No press is remembered after the double press.
    clock.SetUtcMilliseconds(at(10, 16, 3));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_B));
    EXPECT_EQ(m_view->PointViewRequests(), 1);
    clock.SetUtcMilliseconds(at(10, 16, 6));
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_B));
    EXPECT_EQ(m_view->PointViewRequests(), 1); // three seconds is too late
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_POINT_VIEW});
}

TEST_F(KorvelMainScreen, KeysRestartTheSatelliteTrackingAndOpenDataVerification) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_DATA_VERIFY, [](CDialog &d) {
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
        platform::testing::ProcessEvents();
    });
    // Key 132 ('[' on the keypad): the receiver drops its satellites and takes them again.
    m_receiverPort.Receive(4096, 300);
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_BracketLeft));
    EXPECT_EQ(m_receiverPort.Receive(4096, 500), "ecutoff,89\r\necutoff,0\r\n");
    // Key 133 (the down arrow): 数据验证.
    ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_Down));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_DATA_VERIFY});
    EXPECT_TRUE(driver.LeftOpen().empty());
}

// Black pixels of the control within 6 pixels of a point.
int DarkPixelsAround(CWnd &control, POINT centre) {
    platform::testing::ProcessEvents();
    int dark = 0;
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy)
            dark +=
                platform::testing::ShownPixel(control, CPoint(centre.x + dx, centre.y + dy)) == RGB(0, 0, 0);
    return dark;
}

TEST_F(KorvelMainScreen, TheCanvasShowsThePositionAndTheLastStoredPoints) {
    // The position marker stands where the epochs are once the canvas has seen three of them.
    for (int i = 0; i < 3; ++i)
        Send(Epoch(2500009.0, 500009.0, 10, 0, i));
    CWnd *drawing = m_view->GetDlgItem(IDC_MAIN_DRAWING);
    ASSERT_NE(drawing, nullptr);
    POINT centre{};
    m_view->Canvas().WorldToScreen(2500009.0, 500009.0, 0, &centre);
    EXPECT_GT(DarkPixelsAround(*drawing, centre), 8);

    for (int i = 0; i < 10; ++i)
        m_frame->AppendRecord(CString(L"P") + CString(std::to_wstring(i).c_str()), 2500000.0 + 2 * i,
                              500000.0 + 2 * i, 50.0, L"code");
    const struct {
        const wchar_t *show;
        std::size_t labelled;
    } cases[] = {{L"0", 0}, {L"3", 3}, {L"全部", 10}};
    for (const auto &c : cases) {
        ShowStoredPoints(c.show);
        platform::testing::ProcessEvents();
        EXPECT_EQ(m_view->StoredLabels().size(), c.labelled) << platform::ToUtf8(c.show);
    }
    EXPECT_EQ(m_view->StoredLabels().back().name, CString(L"P9"));
    platform::testing::SaveSnapshot(*m_frame, L"korvel-main-screen.png");
}

// The drawing control's surface wiped white, as its own painting leaves it on the handheld (once the
// paintings already asked for are done).
void WipeDrawing(CWnd &drawing) {
    platform::testing::ProcessEvents();
    platform::testing::ProcessEvents();
    CClientDC dc(&drawing);
    CRect client;
    drawing.GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
}

TEST_F(KorvelMainScreen, TheDrawingControlsOwnPaintingBringsTheScreensPictureBack) {
    for (int i = 0; i < 3; ++i)
        Send(Epoch(2500009.0, 500009.0, 10, 0, i));
    CWnd *drawing = m_view->GetDlgItem(IDC_MAIN_DRAWING);
    ASSERT_NE(drawing, nullptr);
    POINT centre{};
    m_view->Canvas().WorldToScreen(2500009.0, 500009.0, 0, &centre);
    ASSERT_GT(DarkPixelsAround(*drawing, centre), 8);
    WipeDrawing(*drawing);
    ASSERT_EQ(DarkPixelsAround(*drawing, centre), 0);
    // The control repaints itself (its colour changed): it tells the main screen, which draws the marker
    // again over it.
    drawing->Invalidate();
    platform::testing::ProcessEvents();
    EXPECT_GT(DarkPixelsAround(*drawing, centre), 8);

    // The same on the compact map, over its own drawing control.
    platform::testing::ModalDriver driver;
    driver.When(IDD_MINI_GRAPH, [&](CDialog &d) {
        auto &mini = dynamic_cast<CMiniGraphDlg &>(d);
        for (int i = 0; i < 3; ++i) {
            CReceiverState s = Epoch(2500100.0, 500200.0, 10, 0, i);
            ::SendMessage(m_frame->GetPositionWindow(), WM_POSITION_UPDATE, WPARAM(&s), 4);
        }
        CWnd *miniDrawing = d.GetDlgItem(IDC_MINI_DRAWING);
        POINT at{};
        mini.Canvas().WorldToScreen(2500100.0, 500200.0, 0, &at);
        ASSERT_GT(DarkPixelsAround(*miniDrawing, at), 8);
        WipeDrawing(*miniDrawing);
        ASSERT_EQ(DarkPixelsAround(*miniDrawing, at), 0);
        miniDrawing->Invalidate();
        platform::testing::ProcessEvents();
        EXPECT_GT(DarkPixelsAround(*miniDrawing, at), 8);
        platform::testing::Click(d, IDC_MINI_CLOSE);
    });
    // No menu item, button or key carries the compact map.
    m_frame->SendMessage(WM_COMMAND, ID_MINI_GRAPH);
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_MINI_GRAPH});
}

TEST_F(KorvelMainScreen, TheCompactMapTakesThePositionsWhileOpenAndGivesThemBack) {
    const HWND mainForm = m_frame->GetPositionWindow();
    platform::testing::ModalDriver driver;
    driver.When(IDD_MINI_GRAPH, [&](CDialog &d) {
        auto &mini = dynamic_cast<CMiniGraphDlg &>(d);
        EXPECT_EQ(m_frame->GetPositionWindow(), d.GetSafeHwnd());
        CReceiverState status;
        status.strSolution = L"无解";
        ::SendMessage(m_frame->GetPositionWindow(), WM_POSITION_UPDATE, WPARAM(&status), 0);
        EXPECT_EQ(mini.EpochsShown(), 0); // a status changes nothing
        for (int i = 0; i < 3; ++i) {
            CReceiverState s = Epoch(2500100.0, 500200.0, 10, 0, i);
            ::SendMessage(m_frame->GetPositionWindow(), WM_POSITION_UPDATE, WPARAM(&s), 4);
        }
        EXPECT_EQ(mini.EpochsShown(), 3);
        POINT centre{};
        mini.Canvas().WorldToScreen(2500100.0, 500200.0, 0, &centre);
        EXPECT_GT(DarkPixelsAround(*d.GetDlgItem(IDC_MINI_DRAWING), centre), 8);
        // An epoch without a position (the receiver's zero figures) moves neither the view nor the marker.
        const double originX = mini.Canvas().m_dOriginX, originY = mini.Canvas().m_dOriginY;
        CReceiverState none = Epoch(0.0, 0.0, 10, 0, 3, kStateNone);
        none.dLat = none.dLon = 0.0;
        ::SendMessage(m_frame->GetPositionWindow(), WM_POSITION_UPDATE, WPARAM(&none), 4);
        EXPECT_EQ(mini.Canvas().m_dOriginX, originX);
        EXPECT_EQ(mini.Canvas().m_dOriginY, originY);
        EXPECT_GT(DarkPixelsAround(*d.GetDlgItem(IDC_MINI_DRAWING), centre), 8);
        // Zoom in takes the ground a pixel shows to 7/8 of it, zoom out doubles it (about the centre); fit
        // finds nothing to fit; the buttons without a task do nothing.
        const double scale = mini.Canvas().m_dScale;
        platform::testing::Click(d, IDC_MINI_ZOOM_IN);
        EXPECT_DOUBLE_EQ(mini.Canvas().m_dScale, scale * 7 / 8);
        platform::testing::Click(d, IDC_MINI_ZOOM_OUT);
        EXPECT_DOUBLE_EQ(mini.Canvas().m_dScale, scale * 7 / 4);
        const double zoomed = mini.Canvas().m_dScale;
        for (UINT id : {IDC_MINI_FIT, IDC_MINI_STORE, IDC_MINI_RIGHT_1, IDC_MINI_RIGHT_2, IDC_MINI_RIGHT_3,
                        IDC_MINI_RIGHT_4})
            platform::testing::Click(d, id);
        EXPECT_DOUBLE_EQ(mini.Canvas().m_dScale, zoomed);
        EXPECT_TRUE(d.IsWindowVisible());
        platform::testing::SaveSnapshot(d, L"korvel-compact-map.png");
        platform::testing::Click(d, IDC_MINI_CLOSE);
    });
    // No menu item, button or key carries the compact map.
    m_frame->SendMessage(WM_COMMAND, ID_MINI_GRAPH);
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_MINI_GRAPH});
    EXPECT_EQ(m_frame->GetPositionWindow(), mainForm);
}

TEST_F(KorvelMainScreen, TheZoomButtonsChangeTheScaleAndFitTakesTheStoredPoints) {
    Send(Epoch(2500000.0, 500000.0, 10, 0, 0));
    const double before = m_view->Canvas().m_dScale;
    platform::testing::Click(*m_view, IDC_MAIN_ZOOM_IN);
    EXPECT_LT(m_view->Canvas().m_dScale, before);
    platform::testing::Click(*m_view, IDC_MAIN_ZOOM_OUT);
    platform::testing::Click(*m_view, IDC_MAIN_ZOOM_OUT);
    EXPECT_GT(m_view->Canvas().m_dScale, before);
    m_frame->AppendRecord(L"A", 2500000.0, 500000.0, 0.0, L"");
    m_frame->AppendRecord(L"B", 2500020.0, 500040.0, 0.0, L"");
    ShowStoredPoints(L"全部");
    platform::testing::Click(*m_view, IDC_MAIN_FIT);
    const CGraphCanvas &canvas = m_view->Canvas();
    const double H = canvas.m_rcClient.bottom - canvas.m_rcClient.top;
    const double W = canvas.m_rcClient.right - canvas.m_rcClient.left;
    EXPECT_NEAR(canvas.m_dScale, std::max(20.0 / H, 40.0 / W), 1e-12);
    EXPECT_NEAR(canvas.m_dOriginX + H * canvas.m_dScale / 2, 2500010.0, 1e-6);
    EXPECT_NEAR(canvas.m_dOriginY + W * canvas.m_dScale / 2, 500020.0, 1e-6);
}

// The pressed look of the screen's buttons: the lifted face and the green caption.
bool ShowsPressedLook(CWnd &button) {
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = platform::testing::ShownPixels(button, &width, &height);
    const COLORREF face = GetSysColor(COLOR_BTNFACE) + 0x1E1E1E, caption = RGB(0, 128, 0);
    return std::any_of(pixels.begin(), pixels.end(), [&](COLORREF c) { return c == face || c == caption; });
}

TEST_F(KorvelMainScreen, AButtonShowsItsPressedLookOnlyWhileTheStylusIsDownOnIt) {
    platform::testing::ModalDriver driver;
    // 信 and 参 open a dialog (closed at once here), 全 and 放 act on the canvas.
    const struct {
        int id;
        bool opensDialog;
    } cases[] = {{IDC_MAIN_RECEIVER_INFO, true},
                 {IDC_MAIN_PARAM_VIEW, true},
                 {IDC_MAIN_FIT, false},
                 {IDC_MAIN_ZOOM_IN, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        CWnd *button = m_view->GetDlgItem(c.id);
        ASSERT_NE(button, nullptr);
        CRect client;
        button->GetClientRect(client);
        const std::size_t opened = driver.Opened().size();
        for (int round = 0; round < 2; ++round) {
            platform::testing::PressStylus(*button, client.CenterPoint());
            platform::testing::ProcessEvents();
            EXPECT_TRUE(ShowsPressedLook(*button));
            platform::testing::ReleaseStylus(*button, client.CenterPoint());
            platform::testing::ProcessEvents();
            EXPECT_FALSE(ShowsPressedLook(*button)) << "round " << round;
        }
        EXPECT_EQ(driver.Opened().size(), opened + (c.opensDialog ? 2 : 0));
    }
}

TEST_F(KorvelMainScreen, TheExitButtonAsksFirst) {
    m_boxes->Answer(IDNO);
    platform::testing::Click(*m_view, IDC_MAIN_EXIT);
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"确定要退出Korvel吗?"));
    EXPECT_TRUE(m_frame->GetSafeHwnd() != nullptr);
}

} // namespace
