// Korvel as a whole: started in this process on the offscreen platform and driven through its command bar
// and keys; and as processes on one device root.
#include "KorvelProgramTest.h"
#include "KorvelMenuRoad.h"
#include "common/ui/CSplashWindow.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/res/KorvelPictures.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/ScreenHost.h"
#include "platform/Shortcut.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ReadOnlyRoot.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ShownWindows.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/HeldPaintingPool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/VirtualDisplay.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/QtWindow.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

using korvel_test::KorvelProgram;

TEST_F(KorvelProgram, StartsOnTheLandscapeScreenWithTheCommandBarAndTheWatchTimer) {
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 320, 240));
    EXPECT_TRUE(m_frame->GetCommandBar().IsWindowVisible());
    EXPECT_TRUE(m_frame->IsTimerSet(TIMER_RECEIVER_WATCH));
    EXPECT_EQ(g_pMainFrame, m_frame);
    EXPECT_EQ(ScreenHost(), static_cast<IScreenHost *>(m_frame));
    // The main form fills the screen under the command bar and receives the position updates.
    CRect form;
    m_view->GetWindowRect(&form);
    m_frame->ScreenToClient(&form);
    EXPECT_EQ(form.Width(), 320);
    EXPECT_GT(form.Height(), 180);
    EXPECT_EQ(m_frame->GetPositionWindow(), m_view->GetSafeHwnd());
}

// Saves cut short by a power loss leave their temporaries beside the job's files; the next start removes
// them and keeps everything else.
TEST_F(KorvelProgram, StartRemovesTheTemporariesOfInterruptedSaves) {
    Close();
    m_root.WriteFile("SystemCF/kvsys.sys.~a1B2c3", "[Sys");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/vemla.xyh.~Q9w8E7", "half a file");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/notes.~txt", "a surveyor's file");
    Start();
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/kvsys.sys.~a1B2c3")));
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/data/vemla.xyh.~Q9w8E7")));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/notes.~txt"), "a surveyor's file");
    EXPECT_TRUE(std::filesystem::exists(m_root.HostPath("SystemCF/kvsys.sys")));
}

// What saves cut short left behind is found by a walk over the whole card, which waits for the window: the
// window is painted while a temporary of such a save is still there, and the start has removed it before
// it opens the job.
TEST_F(KorvelProgram, TheWindowIsPaintedBeforeTheStartWalksTheCardForCutShortSaves) {
    Close();
    const char *temporary = "SystemCF/Jobs/vemla/data/vemla.xyh.~Q9w8E7";
    m_root.WriteFile(temporary, "half a file");
    struct FirstPaint : QObject {
        std::filesystem::path watched;
        int paints = 0;
        bool temporaryThere = false;
        bool eventFilter(QObject *object, QEvent *e) override {
            if (e->type() == QEvent::Paint && paints == 0 && g_pMainFrame && g_pMainFrame->Impl() &&
                object == g_pMainFrame->Impl()->widget.data()) {
                ++paints;
                temporaryThere = std::filesystem::exists(watched);
            }
            return false;
        }
    } first;
    first.watched = m_root.HostPath(temporary);
    qApp->installEventFilter(&first);
    Start();
    qApp->removeEventFilter(&first);
    ASSERT_EQ(first.paints, 1);
    EXPECT_TRUE(first.temporaryThere);
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(temporary)));
}

// Only Korvel's own folders are cleaned: the installer's copy in progress in the setup folder, and what
// another program saves in a folder of its own on the card, keep their temporaries.
TEST_F(KorvelProgram, StartLeavesTheTemporariesOfOtherProgramsAlone) {
    Close();
    const char *others[] = {"SystemCF/setup/Korvel1.0.exe.~k3Lm9Z", "SystemCF/Maps/area.map.~Zz00Yy"};
    for (const char *path : others)
        m_root.WriteFile(path, "a copy in progress");
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.kvs.~r5T6y7", "half a file");
    Start();
    for (const char *path : others)
        EXPECT_EQ(m_root.ReadFile(path), "a copy in progress") << path;
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/vemla.kvs.~r5T6y7")));
}

TEST_F(KorvelProgram, TheCommandBarButtonsShowTheirPicturesAndSendTheirCommands) {
    CCommandBar &bar = m_frame->GetCommandBar();
    for (UINT id : {ID_SOLVE_PARAMS, ID_CALIBRATION_WIZARD, ID_RESULT_OUTPUT, UINT(ID_APP_ABOUT)})
        EXPECT_TRUE(bar.HasButtonImage(id)) << id;
    platform::testing::ModalDriver driver;
    driver.When(IDD_ABOUTBOX, [](CDialog &d) { EXPECT_TRUE(platform::testing::Click(d, IDOK)); });
    driver.When(CSolveParamDlg::IDD,
                [](CDialog &d) { EXPECT_TRUE(platform::testing::Click(d, IDC_KSP_CANCEL)); });
    EXPECT_TRUE(korvel_test::TapBarButton(*m_frame, ID_APP_ABOUT));
    EXPECT_TRUE(korvel_test::TapBarButton(*m_frame, ID_SOLVE_PARAMS));
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_ABOUTBOX, CSolveParamDlg::IDD}));
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(KorvelProgram, TheSplashShowsKorvelsPictureOverTheFrameAndGoesByItself) {
    CSplashWindow::EnableSplash(TRUE);
    CSplashWindow::ShowSplash(m_frame);
    CSplashWindow *splash = CSplashWindow::Instance();
    ASSERT_NE(splash, nullptr);
    CRect shown;
    splash->GetWindowRect(&shown);
    BITMAP bm{};
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(IDB_SPLASH));
    picture.GetBitmap(&bm);
    EXPECT_EQ(shown.Width(), bm.bmWidth);
    EXPECT_EQ(shown.Height(), bm.bmHeight);
    EXPECT_TRUE(splash->IsTimerSet(CSplashWindow::TimerId));
    platform::testing::FireTimer(*splash, CSplashWindow::TimerId);
    EXPECT_EQ(CSplashWindow::Instance(), nullptr);
    CSplashWindow::EnableSplash(FALSE);
}

// Korvel started as a surveyor starts it, on a display of its own with a silent receiver port: the splash
// shows its picture whole at the middle of the screen, above the main window painted around it, for its
// two seconds.
using SplashOnScreen = korvel_test::KorvelOnDisplay;

TEST_F(SplashOnScreen, KorvelsPictureShowsAboveItsPaintedMainWindow) {
    korvel::RegisterPictures();
    const QImage picture = platform::testing::ResourcePicture(IDB_SPLASH);
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(Start(1, true));
    const QPoint middle((320 - picture.width()) / 2, (240 - picture.height()) / 2);
    const platform::testing::PictureOverWindow seen =
        platform::testing::WatchPictureOverMainWindow(m_display, m_korvel, picture, middle, 30000);
    End();
    EXPECT_GT(seen.looksWithPicture, 0) << "the picture never showed at the middle of the screen";
    EXPECT_GT(seen.looksOverPainted, 0) << "the main window covers the splash";
    // Korvel's picture shows for two seconds, less the time between two looks.
    EXPECT_GE(seen.aboveMs, 1900) << "the picture showed above the main window for " << seen.aboveMs << " ms";
}

// Korvel started on a display of its own: by the time the receiver hears the first command of its set-up
// (whose pauses hold the program for a while), the screen already shows the main window painted as it
// stands once started, not a blank window.
using KorvelOnScreen = korvel_test::KorvelOnDisplay;

TEST_F(KorvelOnScreen, TheMainWindowIsPaintedBeforeTheReceiversSetUp) {
    ASSERT_TRUE(Start(1));
    ASSERT_FALSE(m_receiver.Receive(1, 30000).empty()) << "the receiver heard nothing";
    const QImage atSetUp = m_display.Grab();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const QImage started = m_display.Grab();
    QRect window;
    for (const auto &w : m_display.MappedWindows())
        if (w.pid == m_korvel.processId() &&
            w.place.width() * w.place.height() > window.width() * window.height())
            window = w.place;
    End();
    ASSERT_EQ(window.size(), QSize(320, 240));
    EXPECT_GE(platform::testing::VirtualDisplay::ShownShare(atSetUp, started.copy(window), window.topLeft()),
              0.9);
}

// The start shows the main window and waits until the window system has it on the screen, painted there,
// before it opens the job and sets the receiver up; the window is then painted again with its job. A third
// paint of the whole window in between, once it is on the screen and up to date, only held back the job
// and the receiver.
TEST_F(KorvelProgram, TheStartPaintsTheWholeWindowOnTheScreenAndAgainWithItsJob) {
    Close();
    struct FramePaints : QObject {
        int count = 0;
        bool eventFilter(QObject *watched, QEvent *e) override {
            if (e->type() == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget *>(watched)->isWindow() && g_pMainFrame && g_pMainFrame->Impl() &&
                watched == g_pMainFrame->Impl()->widget.data())
                ++count;
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    Start();
    qApp->removeEventFilter(&paints);
    EXPECT_EQ(paints.count, 2);
}

// The start paints the main window, the map with its scale bar among it, on the painting thread alone: with
// Qt's painting pool held by a task of its own, the start is over before the hold ends by itself. A paint
// that handed its fills to the pool would wait for that pool's thread, which on a busy machine is late.
TEST_F(KorvelProgram, TheStartPaintsItsWindowWithoutWaitingForQtsPaintingPool) {
    Close();
    std::optional<platform::testing::HeldPaintingPool> held(std::in_place);
    Start();
    const bool startedWhileHeld = held->StillHeld();
    held.reset();
    EXPECT_TRUE(startedWhileHeld);
}

TEST_F(KorvelProgram, StartPutsTheShortcutsOnTheDesktopWhenItHasNone) {
    Close();
    m_root.MakeFolder("Windows/桌面");
    m_root.WriteFile("Windows/程序/通信/连接PC机.lnk", "9#repllog");
    m_root.WriteFile("Windows/程序/通信/Obex 工具.lnk", "9#obex");
    Start();
    // The programs menu loses its Obex tool.
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("Windows/程序/通信/Obex 工具.lnk")));
    CString target;
    EXPECT_TRUE(SHGetShortcutTarget(L"\\windows\\桌面\\Korvel1.0.lnk", target));
    EXPECT_EQ(target, CString(L"\\SystemCF\\setup\\Korvel1.0.exe"));
    EXPECT_EQ(m_root.ReadFile("Windows/桌面/连接PC机.lnk"), "9#repllog");
    // A shortcut the surveyor changed stays as it is; the program's messages keep their texts.
    Close();
    m_root.WriteFile("Windows/桌面/Korvel1.0.lnk", "6#\\x.exe");
    Start();
    EXPECT_EQ(m_root.ReadFile("Windows/桌面/Korvel1.0.lnk"), "6#\\x.exe");
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_JOB_EXISTS));
}

TEST_F(KorvelProgram, TheAboutCommandShowsTheVersion) {
    platform::testing::ModalDriver driver;
    CString version;
    driver.When(IDD_ABOUTBOX, [&](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_ABOUT_VERSION, version);
        EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_APP_ABOUT));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_ABOUTBOX});
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(version, CString(L"2009.01.06"));
}

TEST_F(KorvelProgram, TranslateKeyGivesTheScreensKeyCodes) {
    const struct {
        UINT message;
        UINT key;
        int expected;
    } cases[] = {
        {WM_KEYDOWN, VK_LEFT, 'A'},   {WM_KEYDOWN, VK_DELETE, 'A'}, {WM_KEYDOWN, VK_UP, 'B'},
        {WM_KEYDOWN, VK_PRIOR, 'B'},  {WM_KEYDOWN, VK_NEXT, 'C'},   {WM_KEYDOWN, VK_RIGHT, 'D'},
        {WM_KEYDOWN, VK_INSERT, 'D'}, {WM_KEYDOWN, 'S', 'S'},       {WM_KEYDOWN, VK_F5, '5'},
        {WM_KEYDOWN, '9', '9'},       {WM_KEYDOWN, '4', 0},         {WM_KEYDOWN, VK_F1 + 3, 0},
        {WM_KEYDOWN, 221, 221},       {WM_KEYDOWN, 219, 132},       {WM_KEYDOWN, VK_DOWN, 133},
        {WM_SYSKEYDOWN, 'C', 'C'},    {WM_SYSKEYDOWN, 'S', 0},      {WM_KEYUP, 'A', 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m_frame->TranslateKey(c.message, c.key), c.expected) << c.message << " " << c.key;
}

TEST_F(KorvelProgram, ScreenshotOfTheMainWindowIsTheLandscapeDeviceScreen) {
    platform::testing::ProcessEvents();
    const CString path = platform::testing::SaveSnapshot(*m_frame, L"korvel-main-window.png");
    ASSERT_FALSE(path.IsEmpty());
    const QImage shot(QString::fromWCharArray(path));
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 240);
}

TEST_F(KorvelProgram, TheExitMenuItemClosesTheProgram) {
    EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_CLOSE_MAIN));
    platform::testing::ProcessEvents();
    EXPECT_EQ(m_frame->GetSafeHwnd(), nullptr);
}

#ifdef KORVEL_EXE
// With `shown`, the program reports the windows it shows there.
QProcess *StartKorvel(QObject *parent, const QString &root,
                      platform::testing::ShownWindows *shown = nullptr) {
    auto *process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (shown)
        env.insert("SUITE_SHOWN_FD", QString::number(shown->WriteEnd()));
    process->setProcessEnvironment(env);
    process->start(KORVEL_EXE, {"--root", root, "--nosplash"});
    if (shown)
        shown->CloseWriteEnd();
    return process;
}

TEST(KorvelInstances, SecondStartOnTheSameDeviceRootHandsOverAndEnds) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    const QString rootPath = QString::fromStdString(root.Path().string());
    QObject owner;
    QProcess *first = StartKorvel(&owner, rootPath);
    ASSERT_TRUE(first->waitForStarted(10000));
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] { return std::filesystem::exists(root.Path() / ".korvel.lock"); }, 20000));

    QProcess *second = StartKorvel(&owner, rootPath);
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    first->terminate();
    if (!first->waitForFinished(5000))
        first->kill();
    first->waitForFinished(2000);
}

// Ended by a signal while its modeless tips are open (the scale and rotation tips of a job whose
// parameters are out of range, as a default job's central-meridian tip is at every start), Korvel closes
// cleanly: every window goes before the window system does.
class KorvelSignalWithTips : public ::testing::TestWithParam<int> {};

TEST_P(KorvelSignalWithTips, ClosesCleanlyWithItsModelessTipsOpen) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::TempDeviceRoot root;
    const QString rootPath = QString::fromStdString(root.Path().string());
    QObject owner;
    const std::string kva = "SystemCF/Jobs/vemla/vemla.kva";
    {
        QProcess *first = StartKorvel(&owner, rootPath);
        ASSERT_TRUE(
            platform::testing::WaitUntil([&] { return std::filesystem::exists(root.HostPath(kva)); }, 20000));
        first->terminate();
        ASSERT_TRUE(first->waitForFinished(10000));
    }
    std::string text = root.ReadFile(kva);
    for (const auto &[key, value] : {std::pair<std::string, std::string>{"nSevenPar=", "1"},
                                     {"szdWx=", "100.0"},
                                     {"nDifang=", "1"},
                                     {"szdCk1=", "1.2"}}) {
        const std::size_t at = text.find("\n" + key);
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t start = at + 1 + key.size();
        text.replace(start, text.find('\r', start) - start, value);
    }
    root.WriteFile(kva, text);

    // A receiver port that opens (nothing behind it), so that no message waits for an answer: a tip due
    // while one does waits for it.
    platform::testing::PtyPair port;
    port.MapAs(3);
    platform::testing::ShownWindows shown;
    QProcess *korvel = StartKorvel(&owner, rootPath, &shown);
    ASSERT_TRUE(korvel->waitForStarted(10000));
    // The scale and rotation tips open on the frame's 2 s watch tick.
    int tips = 0;
    ASSERT_TRUE(
        shown.WaitFor([&](const std::string &title) { return title == "提示" && ++tips == 2; }, 30000))
        << ::testing::PrintToString(shown.Titles());
    ASSERT_EQ(korvel->state(), QProcess::Running);
    ASSERT_EQ(kill(pid_t(korvel->processId()), GetParam()), 0);
    ASSERT_TRUE(korvel->waitForFinished(10000)) << "still running after the signal";
    EXPECT_EQ(korvel->exitStatus(), QProcess::NormalExit) << korvel->readAllStandardError().toStdString();
    EXPECT_EQ(korvel->exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, KorvelSignalWithTips, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// A device root that cannot be written (a write-protected card): without a display Korvel says so on the
// error output and ends with a failure, at once, instead of waiting for an instance that is not there.
TEST(KorvelInstances, ARootThatCannotBeWrittenIsSaidAndEndsWithAFailure) {
    platform::testing::EnsureOffscreenApp();
    platform::testing::ReadOnlyRoot root;
    const std::vector<std::string> command = root.Command(KORVEL_EXE, {"--nosplash"});
    QStringList args;
    for (std::size_t i = 1; i < command.size(); ++i)
        args << QString::fromStdString(command[i]);
    QProcess korvel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    korvel.setProcessEnvironment(env);
    korvel.start(QString::fromStdString(command[0]), args);
    ASSERT_TRUE(korvel.waitForFinished(30000));
    const std::string error = korvel.readAllStandardError().toStdString();
    EXPECT_EQ(korvel.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(korvel.exitCode(), 0) << error;
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_EQ(error.find("does not answer"), std::string::npos) << error;
}
#endif

} // namespace
