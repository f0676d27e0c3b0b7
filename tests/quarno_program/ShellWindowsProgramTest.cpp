// The shell's small windows in the running program: the base-station warning that the frame's one-second
// tick opens after the receiver reported another base, and the system information opened from the menu.
#include "QuarnoProgramTest.h"
#include "common/ui/CDialogTipBaseID.h"
#include "common/ui/CSplashWindow.h"
#include "common/ui/CSystemInfoDlg.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/VirtualDisplay.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ShellExecute.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/res/SplashPicture.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <chrono>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
namespace shell_windows_program_test {

using quarno_test::QuarnoProgram;

std::vector<CDialogTipBaseID *> ShownWarnings() {
    std::vector<CDialogTipBaseID *> shown;
    for (CWnd *wnd : platform::testing::ShownTopLevelWindows())
        if (auto *tip = dynamic_cast<CDialogTipBaseID *>(wnd))
            shown.push_back(tip);
    return shown;
}

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

std::vector<CSplashWindow *> ShownSplashes() {
    std::vector<CSplashWindow *> shown;
    for (CWnd *wnd : platform::testing::ShownTopLevelWindows())
        if (auto *splash = dynamic_cast<CSplashWindow *>(wnd))
            shown.push_back(splash);
    return shown;
}

class QuarnoWithSplash : public QuarnoProgram {
protected:
    void SetUp() override {
        m_showSplash = true;
        QuarnoProgram::SetUp();
    }
};

TEST_F(QuarnoWithSplash, TheSplashShowsTheProgramsPictureOverTheFrameForAboutASecond) {
    const std::vector<CSplashWindow *> shown = ShownSplashes();
    ASSERT_EQ(shown.size(), 1u);
    CSplashWindow &splash = *shown[0];
    // The picture, centred on the screen and so over the frame, which fills it.
    CRect place, frame;
    splash.GetWindowRect(&place);
    m_frame->GetWindowRect(&frame);
    EXPECT_EQ(place.Size(), CSize(200, 100));
    EXPECT_EQ(place.CenterPoint(), CPoint(120, 160)); // the middle of the 240 x 320 screen
    EXPECT_TRUE(frame.PtInRect(place.TopLeft()) && frame.PtInRect(CPoint(place.right - 1, place.bottom - 1)));
    // Navy ground, the name in yellow above the rule.
    platform::testing::ProcessEvents();
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = platform::testing::ShownPixels(splash, &width, &height);
    ASSERT_EQ(width * height, 200 * 100);
    EXPECT_EQ(pixels[3 * 200 + 3], RGB(0, 0, 128));
    EXPECT_GT(std::count(pixels.begin(), pixels.begin() + 50 * 200, RGB(240, 200, 0)), 100);
    // It goes by itself after its second, and the frame stays.
    EXPECT_TRUE(splash.IsTimerSet(CSplashWindow::TimerId));
    EXPECT_TRUE(platform::testing::WaitUntil([] { return ShownSplashes().empty(); }, 5000));
    EXPECT_EQ(CSplashWindow::Instance(), nullptr);
    EXPECT_TRUE(m_frame->IsWindowVisible());
}

// The program started as a surveyor starts it, on a display of its own: the splash shows its picture whole
// at the middle of the screen, above the main window, while the main window is painted around it, for
// its second, less the time between two looks (a look every few milliseconds).
TEST(SplashOnScreen, QuarnosPictureShowsAboveItsPaintedMainWindow) {
    platform::testing::VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    quarno::RegisterSplashPicture();
    const QImage picture = platform::testing::ResourcePicture(CSplashWindow::IDB_SPLASH);
    ASSERT_EQ(picture.size(), QSize(quarno::SplashWidth, quarno::SplashHeight));
    platform::testing::PtyPair receiver; // a receiver port that opens, with no receiver behind it
    QProcess quarno;
    QProcessEnvironment env = display.Environment();
    env.insert("HANDHELD_COM1", QString::fromStdString(receiver.DevicePath().string()));
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE, {"--root", QString::fromStdString(root.Path().string()), "--scale", "1"});
    ASSERT_TRUE(quarno.waitForStarted(10000));
    const QPoint middle((240 - picture.width()) / 2, (320 - picture.height()) / 2);
    const platform::testing::PictureOverWindow seen =
        platform::testing::WatchPictureOverMainWindow(display, quarno, picture, middle, 30000);
    quarno.terminate();
    quarno.waitForFinished(10000);
    EXPECT_GT(seen.looksWithPicture, 0) << "the picture never showed at the middle of the screen";
    EXPECT_GT(seen.looksOverPainted, 0) << "the main window covers the splash";
    EXPECT_GE(seen.aboveMs, 900) << "the picture showed above the main window for " << seen.aboveMs << " ms";
}

// Quarno started on a display of its own, its job on the card from an earlier start: by the time the start
// opens the first of the job's files (a slow card, a large map), the screen already shows the main window
// painted as it stands once started, not a blank window. The program is held still the moment it opens
// the file, and the screen looked at.
TEST(StartOnScreen, QuarnosWindowIsPaintedBeforeItsJobsFilesAreRead) {
    platform::testing::VirtualDisplay display;
    if (!display.Start())
        SUITE_REFERENCE_MISSING(platform::testing::VirtualDisplay::kMissing);
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair receiver; // a receiver port that opens, with no receiver behind it
    QProcessEnvironment env = display.Environment();
    env.insert("HANDHELD_COM1", QString::fromStdString(receiver.DevicePath().string()));
    const QStringList args = {"--root", QString::fromStdString(root.Path().string()), "--scale", "1",
                              "--nosplash"};
    const std::filesystem::path settings = root.HostPath("Program Files/Quarno/esystem.sys");
    {
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QUARNO_EXE, args);
        ASSERT_TRUE(first.waitForStarted(10000));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return std::filesystem::exists(settings); }, 30000));
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(10000));
    }
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, settings.parent_path().c_str(), IN_OPEN), 0);
    QProcess quarno;
    quarno.setProcessEnvironment(env);
    quarno.start(QUARNO_EXE, args);
    ASSERT_TRUE(quarno.waitForStarted(10000));
    const pid_t pid = pid_t(quarno.processId());
    bool opened = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !opened && std::chrono::steady_clock::now() < until;) {
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        alignas(inotify_event) char events[4096];
        const ssize_t n = read(watch, events, sizeof events);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            if (event->len && std::string(event->name) == settings.filename().string()) {
                kill(pid, SIGSTOP);
                opened = true;
                break;
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    const QImage atJob = display.Grab();
    kill(pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const QImage started = display.Grab();
    QRect window;
    for (const auto &w : display.MappedWindows())
        if (w.pid == quarno.processId() &&
            w.place.width() * w.place.height() > window.width() * window.height())
            window = w.place;
    quarno.terminate();
    quarno.waitForFinished(10000);
    ASSERT_TRUE(opened) << "the start never opened " << settings;
    ASSERT_EQ(window.size(), QSize(240, 320));
    EXPECT_GE(platform::testing::VirtualDisplay::ShownShare(atJob, started.copy(window), window.topLeft()),
              0.9);
}

TEST_F(QuarnoProgram, StartedWithoutTheSplashShowsNone) {
    EXPECT_TRUE(ShownSplashes().empty());
    EXPECT_EQ(CSplashWindow::Instance(), nullptr);
}

TEST_F(QuarnoProgram, AnotherBaseShowsTheChangeBesideTheFixedNoticeAtTheNextTick) {
    IReceiverDecodeContext &receiver = *m_doc;
    receiver.RaiseBaseChanged(BaseChange::Replaced,
                              L"当前基站号:5678  上次基站号:1234\r\n新旧基站距离:0.050");
    EXPECT_TRUE(ShownWarnings().empty()) << "the warning waits for the frame's tick";
    ASSERT_TRUE(platform::testing::FireTimer(*m_frame, IDT_BASE_WARNING));
    const std::vector<CDialogTipBaseID *> shown = ShownWarnings();
    ASSERT_EQ(shown.size(), 1u);
    CDialogTipBaseID &tip = *shown[0];
    EXPECT_EQ(Text(tip, CDialogTipBaseID::IDC_TEXT),
              CString(L"当前基站号:5678  上次基站号:1234\r\n新旧基站距离:0.050"));
    // The notice is the dialog's own static, below the change text, whole on the screen.
    CRect textRect, noticeRect, tipRect, frameRect;
    tip.GetDlgItem(CDialogTipBaseID::IDC_TEXT)->GetWindowRect(&textRect);
    CWnd *notice = tip.GetDlgItem(IDC_LABEL); // its one label without an id of its own
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Text(tip, IDC_LABEL), CString(CDialogTipBaseID::kNotice));
    notice->GetWindowRect(&noticeRect);
    EXPECT_GE(noticeRect.top, textRect.bottom);
    tip.GetWindowRect(&tipRect);
    m_frame->GetWindowRect(&frameRect);
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(tipRect, frameRect) && inside == tipRect);
    platform::testing::SaveSnapshot(tip, L"base-warning.png");

    // The flag was taken: the next tick opens nothing; a second change opens a second warning.
    ASSERT_TRUE(platform::testing::FireTimer(*m_frame, IDT_BASE_WARNING));
    EXPECT_EQ(ShownWarnings().size(), 1u);
    receiver.RaiseBaseChanged(BaseChange::Replaced,
                              L"当前基站号:9999  上次基站号:5678\r\n新旧基站距离:1.000");
    ASSERT_TRUE(platform::testing::FireTimer(*m_frame, IDT_BASE_WARNING));
    EXPECT_EQ(ShownWarnings().size(), 2u);
    // The surveyor closes the one on top, then the one it covered.
    for (int closed = 0; closed < 2; ++closed) {
        const std::vector<CDialogTipBaseID *> open = ShownWarnings();
        ASSERT_EQ(open.size(), std::size_t(2 - closed));
        EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](CDialogTipBaseID *each) {
            return platform::testing::Click(*each, IDOK);
        }));
        platform::testing::ProcessEvents();
    }
    EXPECT_TRUE(platform::testing::WaitUntil([] { return ShownWarnings().empty(); }));
}

TEST_F(QuarnoProgram, SystemInformationShowsTheHostsMemoryAndNoBattery) {
    platform::testing::ModalDriver driver;
    std::vector<CString> battery;
    driver.When(CSystemInfoDlg::IDD, [&](CDialog &dlg) {
        for (int id : {CSystemInfoDlg::IDC_BATTERY_PERCENT, CSystemInfoDlg::IDC_BATTERY_TEMPERATURE,
                       CSystemInfoDlg::IDC_BATTERY_VOLTAGE})
            battery.push_back(Text(dlg, id));
        // No button leaves it: its title bar's close box.
        EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        platform::testing::ProcessEvents();
    });
    EXPECT_TRUE(ChooseFromMenu(ID_SYSTEM_INFO));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(battery, (std::vector<CString>{L"0", L"0", L"0"}));
}

TEST_F(QuarnoProgram, TheInformationBarCarriesItsOwnTextFont) {
    CFont *font = m_frame->GetInfoBar().GetFont();
    ASSERT_NE(font, nullptr);
    LOGFONT lf{};
    ASSERT_TRUE(font->GetLogFont(&lf));
    EXPECT_EQ(CString(lf.lfFaceName), CString(L"宋体"));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
}

TEST_F(QuarnoProgram, ATapOnAnInformationValueOpensNothing) {
    std::vector<CString> opened;
    const platform::ShellOpenService before = platform::SetShellOpenService([&](const CString &text) {
        opened.push_back(text);
        return true;
    });
    CWnd &bar = m_frame->GetInfoBar();
    CWnd *status = bar.GetDlgItem(IDC_INFO_STATUS);
    ASSERT_NE(status, nullptr);
    status->SetWindowText(L"http://example.invalid/");
    CRect at;
    status->GetWindowRect(&at);
    bar.ScreenToClient(&at);
    platform::testing::TapAt(bar, at.CenterPoint());
    platform::SetShellOpenService(before);
    EXPECT_TRUE(opened.empty());
}

} // namespace shell_windows_program_test
} // namespace
