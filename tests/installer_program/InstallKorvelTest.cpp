// Halbrin as the surveyor runs it, in process on the offscreen platform: the dialog driven by the modal
// driver installs Korvel into a fresh device root, and Korvel starts from there.
#include "DeviceDouble.h"

#include "common/ui/CColourLabel.h"
#include "installer/app/CHalbrinApp.h"
#include "installer/app/InstallThread.h"
#include "installer/controls/CWindowEffect.h"
#include "installer/res/HalbrinResource.h"
#include "installer/res/HalbrinResources.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/BadFileForms.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/QtUiRuntime.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/ShellExecute.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/resource.h>

namespace {

using platform::testing::Click;
using platform::testing::FireTimer;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;
using platform::testing::TempDeviceRoot;
using platform::testing::WaitUntil;

constexpr UINT_PTR kProgressTimer = 1;

std::string ReadHostFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

CString Status(CDialog &dlg) {
    CString text;
    dlg.GetDlgItemText(IDC_STATUS, text);
    return text;
}

bool InstallEnabled(CDialog &dlg) {
    return dlg.GetDlgItem(IDC_INSTALL)->IsWindowEnabled();
}

// Each test runs the installer's dialog, whose exit button stops the worker through the process-wide stop
// flag; the tests of the copy itself run in the same process afterwards, so every test puts back the
// flag and the source file it changed.
class InstallKorvel : public ::testing::Test {
protected:
    void TearDown() override {
        g_bStopCopy = false;
        g_nCopyMode = 0;
        g_strSourceFile = m_sourceFile;
    }

private:
    CString m_sourceFile = g_strSourceFile;
};

// A stand-in program file in the test's temporary folder.
struct StandIn {
    StandIn() {
        path = std::filesystem::temp_directory_path() /
               ("halbrin-standin-" + std::to_string(::getpid()) + ".exe");
        std::ofstream(path, std::ios::binary) << std::string(6000, 'k');
        g_strSourceFile = platform::FromUtf8(path.string());
    }
    ~StandIn() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

#ifdef KORVEL_EXE
TEST_F(InstallKorvel, InstallsIntoAFreshDeviceRootAndKorvelStartsFromThere) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    const std::string korvel = ReadHostFile(KORVEL_EXE);
    ASSERT_GT(korvel.size(), 4096u);
    g_strSourceFile = platform::FromUtf8(KORVEL_EXE);
    device.HoldAt(korvel.size() / 2);
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        EXPECT_EQ(Status(dlg), CString(L"正准备拷贝..."));
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        EXPECT_FALSE(InstallEnabled(dlg));
        ASSERT_TRUE(WaitUntil([&] { return device.Held(); }, 30000));
        ASSERT_TRUE(FireTimer(dlg, kProgressTimer));
        EXPECT_EQ(Status(dlg), L"从" + g_strSourceFile + L" 到手簿 \\SystemCF\\setup\\Korvel1.0.exe");
        // The bar has grown to about half: the gradient shows at its left end, not at its right end.
        CWnd &bar = *dlg.GetDlgItem(IDC_PROGRESS);
        CRect barRect;
        bar.GetClientRect(barRect);
        EXPECT_NE(platform::testing::ShownPixel(bar, CPoint(3, 4)), RGB(250, 250, 250));
        EXPECT_EQ(platform::testing::ShownPixel(bar, CPoint(barRect.right - 3, 4)), RGB(250, 250, 250));
        platform::testing::SaveSnapshot(dlg, L"halbrin-mid-copy.png");
        device.Open();
        ASSERT_TRUE(WaitUntil([] { return g_copyProgress.state == COPY_DONE; }, 60000));
        ASSERT_TRUE(FireTimer(dlg, kProgressTimer));
        EXPECT_EQ(Status(dlg), CString(L"安装完毕!"));
        EXPECT_TRUE(InstallEnabled(dlg));
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(ReadHostFile(root.HostPath("SystemCF/setup/Korvel1.0.exe")) == korvel);
    EXPECT_EQ(root.ReadFile("windows/桌面/Korvel1.0.lnk"), "29#\\SystemCF\\setup\\Korvel1.0.exe");

    // Korvel runs from where it was installed, on that device root.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    const QString rootPath = QString::fromStdString(root.Path().string());
    process.start(QString::fromStdString(root.HostPath("SystemCF/setup/Korvel1.0.exe").string()),
                  {"--root", rootPath, "--nosplash"});
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(root.Path() / ".korvel.lock"); }, 30000));
    EXPECT_EQ(process.state(), QProcess::Running);
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
}
#endif

TEST_F(InstallKorvel, AFailedCopyIsReportedAndTheInstallCanBeRepeated) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("系统存储器/setup/Korvel1.0.exe", "the old program");
    DeviceDouble device;
    device.failWrites = true;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    StandIn program;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(WaitUntil([&] { return InstallEnabled(dlg); }, 10000));
        FireTimer(dlg, kProgressTimer);
        EXPECT_EQ(Status(dlg), CString(L""));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  CString(L"数据文件拷贝失败!\n写入\\系统存储器\\setup\\Korvel1.0.exe时手簿出错。"));
        EXPECT_EQ(root.ReadFile("系统存储器/setup/Korvel1.0.exe"), "the old program");

        device.failWrites = false;
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(WaitUntil([] { return g_copyProgress.state == COPY_DONE; }, 10000));
        FireTimer(dlg, kProgressTimer);
        EXPECT_EQ(Status(dlg), CString(L"安装完毕!"));
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(root.ReadFile("系统存储器/setup/Korvel1.0.exe"), std::string(6000, 'k'));
    // The shortcut in the handheld's code page: 系统存储器 is CFB5 CDB3 B4E6 B4A2 C6F7 in GBK.
    EXPECT_EQ(root.ReadFile("windows/桌面/Korvel1.0.lnk"),
              "26#\\\xCF\xB5\xCD\xB3\xB4\xE6\xB4\xA2\xC6\xF7\\setup\\Korvel1.0.exe");
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

TEST_F(InstallKorvel, WithoutAHandheldTheDialogOpensAndInstallReportsTheConnection) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    platform::SetDeviceRoot(root.Path() / "no-handheld");
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    StandIn program;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(WaitUntil([&] { return InstallEnabled(dlg); }, 10000));
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    ASSERT_EQ(driver.Opened().size(), 1u);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"仪器连接错误!"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"仪器连接错误!"));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "no-handheld"));
}

TEST_F(InstallKorvel, ClosingDuringTheCopyKeepsTheOldProgramWhole) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    DeviceDouble device;
    device.HoldAt(2048);
    ScriptedMessageBox boxes;
    ModalDriver driver;
    StandIn program;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(WaitUntil([&] { return device.Held(); }, 10000));
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
    int entries = 0;
    for ([[maybe_unused]] const auto &e :
         std::filesystem::directory_iterator(root.HostPath("SystemCF/setup")))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

TEST_F(InstallKorvel, TheSystemMenusAboutItemOpensTheAboutBox) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    CString name;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        // The window's system menu ends with a separator and the about item; choosing it sends its id.
        CMenu *menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetMenuItemCount(), 2);
        EXPECT_EQ(menu->GetMenuItemID(0), 0u);
        CString text;
        menu->GetMenuString(IDM_ABOUTBOX, text, MF_BYCOMMAND);
        EXPECT_EQ(text, CString(L"关于 Halbrin(&A)..."));
        dlg.SendMessage(WM_SYSCOMMAND, menu->GetMenuItemID(1), 0);
        Click(dlg, IDC_EXIT);
    });
    driver.When(IDD_ABOUTBOX, [&](CDialog &about) {
        about.GetDlgItemText(IDC_ABOUT_NAME, name);
        Click(about, IDOK);
    });
    CHalbrinApp app;
    app.InitInstance();
    EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_HALBRIN_DIALOG, IDD_ABOUTBOX}));
    EXPECT_EQ(name, CString(L"Korvel"));
}

// What the screen shows while the dialog opens: whether the dialog has been painted on the screen, and
// the frames of the opening animation (the picture of the window laid over it while the animation draws),
// each counted as shown over the painted window or not.
class OpeningOnScreen : public QObject {
public:
    OpeningOnScreen() { qApp->installEventFilter(this); }
    ~OpeningOnScreen() override { qApp->removeEventFilter(this); }
    int framesOverTheWindow = 0;
    int framesBeforeIt = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        const QWindow *handle = w->window()->windowHandle();
        const bool onScreen = handle && handle->isExposed();
        QWidget *parent = w->parentWidget();
        if (w->isWindow() && w->windowTitle() == QString::fromWCharArray(L"Korvel--Korvel安装"))
            m_dialogPainted = m_dialogPainted || onScreen;
        else if (parent && parent->isWindow() && w->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                 w->geometry() == parent->rect())
            ++(onScreen && m_dialogPainted ? framesOverTheWindow : framesBeforeIt);
        return false;
    }

private:
    bool m_dialogPainted = false;
};

// The window is painted on the screen first, and the opening animation then plays over it, every frame
// shown there (drawn while the window was shown to the program, before the window system had it on the
// screen, it showed nothing and held back the window's first paint).
TEST_F(InstallKorvel, TheOpeningAnimationPlaysOverTheWindowPaintedOnTheScreen) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    OpeningOnScreen screen;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        // Each frame is drawn and drawn again to erase it, each drawing shown.
        WaitUntil([&] { return screen.framesOverTheWindow >= 2 * CWindowEffect::kSteps; }, 5000);
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    EXPECT_GE(screen.framesOverTheWindow, 2 * CWindowEffect::kSteps);
    EXPECT_EQ(screen.framesBeforeIt, 0);
}

// The picture over the dialog as a start of the program shows it (the dialog then closed by 退出).
QImage PictureTheDialogShows() {
    ModalDriver driver;
    QImage shown;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        if (auto *picture = platform::detail::WidgetAs<QLabel>(dlg.GetDlgItem(IDC_PICTURE)))
            shown = picture->pixmap().toImage();
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    return shown;
}

int DifferingPixels(const QImage &shown, const QImage &expected) {
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += (shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    return differing;
}

// The picture over the dialog as the surveyor sees it: the power line under the sky, pixel for pixel the
// picture of the program's earlier releases (kept as a file beside the tests).
TEST_F(InstallKorvel, TheDialogShowsThePowerLinePictureOfEarlierReleases) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    const QImage shown = PictureTheDialogShows();
    const QImage expected(QStringLiteral(SUITE_TEST_DATA "/installer/picture.png"));
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(DifferingPixels(shown, expected), 0);
}

// The picture the start has made on a thread of its own while the window system came up is the one the dialog
// shows, pixel for pixel as earlier releases drew it; so is the one the dialog's start makes itself when none
// was started.
TEST_F(InstallKorvel, ThePictureMadeBesideTheStartIsTheOneTheDialogShows) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    const QImage expected(QStringLiteral(SUITE_TEST_DATA "/installer/picture.png"));
    ASSERT_FALSE(expected.isNull());
    for (const bool started : {true, false, true}) {
        platform::ResourceImages::Clear();
        if (started)
            halbrin::StartMakingPicture();
        const QImage shown = PictureTheDialogShows();
        ASSERT_EQ(shown.size(), expected.size()) << started;
        EXPECT_EQ(DifferingPixels(shown, expected), 0) << started;
    }
}

// The dialog comes on the screen painted first and its title strip, a window of its own, just after: made
// with the dialog, the strip's window held back the dialog's first paint. The strip then stands right above
// the dialog, as wide.
TEST_F(InstallKorvel, TheDialogIsPaintedOnTheScreenBeforeItsTitleStripShowsAboveIt) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    struct FirstPaint : QObject {
        bool painted = false;
        bool stripThen = true;
        bool eventFilter(QObject *watched, QEvent *e) override {
            if (painted || e->type() != QEvent::Paint || !watched->isWidgetType())
                return false;
            auto *w = static_cast<QWidget *>(watched);
            const QWindow *handle = w->windowHandle();
            if (w->isWindow() && w->windowTitle() == QString::fromWCharArray(L"Korvel--Korvel安装") &&
                handle && handle->isExposed()) {
                painted = true;
                const QWidget *strip = platform::detail::TitleBarOf(w);
                stripThen = strip && strip->isVisible();
            }
            return false;
        }
    } first;
    qApp->installEventFilter(&first);
    QRect dialog, strip;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        QWidget *window = dlg.Impl()->widget.data();
        const QWidget *bar = platform::detail::TitleBarOf(window);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return first.painted && bar->isVisible(); }, 5000));
        dialog = window->geometry();
        strip = bar->geometry();
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    qApp->removeEventFilter(&first);
    ASSERT_TRUE(first.painted);
    EXPECT_FALSE(first.stripThen);
    EXPECT_EQ(strip, QRect(dialog.left(), dialog.top() - platform::detail::TitleBarHeight, dialog.width(),
                           platform::detail::TitleBarHeight));
}

TEST_F(InstallKorvel, ATapOnALabelOpensItsTextWithTheDesktopShell) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    DeviceDouble device;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    std::vector<CString> opened;
    const platform::ShellOpenService before = platform::SetShellOpenService([&](const CString &text) {
        opened.push_back(text);
        return false;
    });
    LOGFONT labelFont{}, guiFont{};
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        auto *label = dynamic_cast<CColourLabel *>(dlg.GetDlgItem(IDC_STATUS));
        ASSERT_NE(label, nullptr);
        labelFont = label->GetLogFont();
        CRect at;
        label->GetWindowRect(&at);
        dlg.ScreenToClient(&at);
        platform::testing::TapAt(dlg, at.CenterPoint());
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    platform::SetShellOpenService(before);
    EXPECT_EQ(opened, std::vector<CString>{L"正准备拷贝..."});
    CFont gui;
    gui.CreateStockObject(DEFAULT_GUI_FONT);
    gui.GetLogFont(&guiFont);
    EXPECT_EQ(labelFont.lfHeight, guiFont.lfHeight);
    EXPECT_EQ(CString(labelFont.lfFaceName), CString(guiFont.lfFaceName));
}

} // namespace

namespace {

// Scripted boxes that first run a look at what the install left, while the box is up.
class WatchedBoxes : public ScriptedMessageBox {
public:
    explicit WatchedBoxes(std::function<void()> look) : m_look(std::move(look)) {}
    int Show(const CString &text, const CString &caption, UINT type) override {
        if (m_look)
            m_look();
        return ScriptedMessageBox::Show(text, caption, type);
    }

private:
    std::function<void()> m_look;
};

// Runs one install from the dialog; the message boxes shown, the dialog's status at the end. atEachBox runs
// as each box opens.
std::vector<CString> InstallOnce(CString *status = nullptr, std::function<void()> atEachBox = {}) {
    WatchedBoxes boxes(std::move(atEachBox));
    ModalDriver driver;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        boxes.Clear();
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(
            WaitUntil([&] { return InstallEnabled(dlg) || g_copyProgress.state == COPY_DONE; }, 10000));
        FireTimer(dlg, kProgressTimer);
        if (status)
            *status = Status(dlg);
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    std::vector<CString> texts;
    for (const auto &box : boxes.Shown())
        texts.push_back(box.text);
    return texts;
}

// An empty or missing program, or a folder in its place, is refused before the copy, the file named: the
// handheld keeps the Korvel it has.
TEST_F(InstallKorvel, AnEmptyOrMissingProgramIsRefusedAndTheHandheldKeepsItsProgram) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    const struct {
        const char *what;
        bool exists;
        const wchar_t *message;
        bool folder;
    } cases[] = {{"empty", true, L"程序文件为空,未安装!", false},
                 {"missing", false, L"打开文件失败!\n%s不存在。", false},
                 {"a folder", false, L"打开文件失败!\n%s是文件夹,不是文件。", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDeviceRoot root;
        root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
        DeviceDouble device;
        StandIn program;
        std::filesystem::remove(program.path);
        if (c.exists)
            std::ofstream(program.path, std::ios::binary).flush();
        if (c.folder)
            std::filesystem::create_directory(program.path);
        CString status;
        const std::vector<CString> texts = InstallOnce(&status);
        if (c.folder)
            std::filesystem::remove(program.path);
        // The surveyor is told which file of the computer is meant.
        EXPECT_EQ(texts, std::vector<CString>{FormatString(c.message, g_strSourceFile)});
        EXPECT_NE(status, CString(L"安装完毕!"));
        EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
        EXPECT_FALSE(std::filesystem::exists(root.HostPath("windows/桌面/Korvel1.0.lnk")));
        EXPECT_EQ(device.OpenHandleCount(), 0);
    }
}

// A file of the computer beside the device root, outside the handheld.
std::filesystem::path OutsideOf(const TempDeviceRoot &root) {
    return root.Path().parent_path() / (root.Path().filename().string() + "-outside");
}

// Puts at the root's relative path a link to a file of the computer outside the handheld.
std::function<void(TempDeviceRoot &, DeviceDouble &)> LinkOffTheHandheld(const std::string &path) {
    return [path](TempDeviceRoot &root, DeviceDouble &) {
        std::ofstream(OutsideOf(root), std::ios::binary) << "a file of the computer";
        root.MakeFolder(std::filesystem::path(path).parent_path().string());
        std::filesystem::create_symlink(OutsideOf(root), root.HostPath(path));
    };
}

// Each step that fails says which it is and why, once; the program copied and its shortcut not made is an
// install with a word about the shortcut, never a failed one.
TEST_F(InstallKorvel, EachFailedStepIsNamedWithItsCause) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    const std::string program = "SystemCF/setup/Korvel1.0.exe";
    const struct {
        const char *what;
        std::function<void(TempDeviceRoot &, DeviceDouble &)> put;
        const wchar_t *message;
        bool installed;
    } cases[] = {
        {"the desktop folder a file",
         [](TempDeviceRoot &root, DeviceDouble &) { root.WriteFile("windows/桌面", "a file"); },
         L"Korvel1.0.exe已安装到\\SystemCF\\setup\\Korvel1.0.exe,但桌面快捷方式\\windows\\桌面\\Korvel1.0.lnk"
         L"创建失败!\n\\windows\\桌面是文件,不是文件夹。",
         true},
        {"a read-only program",
         [&](TempDeviceRoot &root, DeviceDouble &) {
             root.WriteFile(program, "the old program");
             ASSERT_TRUE(SetFileAttributes(L"\\SystemCF\\setup\\Korvel1.0.exe", FILE_ATTRIBUTE_READONLY));
         },
         L"数据文件拷贝失败!\n\\SystemCF\\setup\\Korvel1.0.exe是只读文件,无法替换。", false},
        {"a folder in the program's place",
         [&](TempDeviceRoot &root, DeviceDouble &) { root.MakeFolder(program); },
         L"数据文件拷贝失败!\n\\SystemCF\\setup\\Korvel1.0.exe是文件夹,不是文件。", false},
        {"the setup folder a file",
         [](TempDeviceRoot &root, DeviceDouble &) { root.WriteFile("SystemCF/setup", "x"); },
         L"数据文件拷贝失败!\n\\SystemCF\\setup是文件,不是文件夹。", false},
        {"the program a link out of the handheld", LinkOffTheHandheld("SystemCF/setup/Korvel1.0.exe"),
         L"数据文件拷贝失败!\n\\SystemCF\\setup\\Korvel1.0.exe指向手簿以外的文件,不能写入。", false},
        {"the shortcut a link out of the handheld", LinkOffTheHandheld("windows/桌面/Korvel1.0.lnk"),
         L"Korvel1.0.exe已安装到\\SystemCF\\setup\\Korvel1.0.exe,但桌面快捷方式\\windows\\桌面\\Korvel1.0.lnk"
         L"创建失败!\n\\windows\\桌面\\Korvel1.0.lnk指向手簿以外的文件,不能写入。",
         true},
        {"a full card",
         [&](TempDeviceRoot &root, DeviceDouble &device) {
             root.WriteFile(program, "the old program");
             device.failWrites = true;
             device.writeError = ERROR_DISK_FULL;
         },
         L"数据文件拷贝失败!\n手簿存储空间已满。", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDeviceRoot root;
        DeviceDouble device;
        StandIn source;
        c.put(root, device);
        const std::string before = platform::testing::SnapshotOf(root, program);
        CString status;
        EXPECT_EQ(InstallOnce(&status), std::vector<CString>{c.message});
        EXPECT_EQ(status == CString(L"安装完毕!"), c.installed) << status.GetString();
        if (c.installed)
            EXPECT_EQ(root.ReadFile(program), std::string(6000, 'k'));
        else
            EXPECT_EQ(platform::testing::SnapshotOf(root, program), before);
        EXPECT_EQ(device.OpenHandleCount(), 0);
        // A file of the computer that a link leads to is never written.
        if (std::filesystem::exists(OutsideOf(root))) {
            std::ifstream in(OutsideOf(root), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            EXPECT_EQ(bytes.str(), "a file of the computer");
            std::filesystem::remove(OutsideOf(root));
        }
    }
}

// A handheld storage that takes no more than a few kilobytes (here a file-size limit on the host): the copy
// fails with its message and the old program stays whole, with nothing left beside it, already while the
// message is up; the installer is not ended by the limit in the middle of the copy.
TEST_F(InstallKorvel, AStorageThatTakesNoMoreIsReportedAsFull) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    const std::string program = "SystemCF/setup/Korvel1.0.exe";
    root.WriteFile(program, "the old program");
    DeviceDouble device;
    StandIn source;
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto entries = [&] {
        int n = 0;
        for ([[maybe_unused]] const auto &e :
             std::filesystem::directory_iterator(root.HostPath("SystemCF/setup")))
            ++n;
        return n;
    };
    // What was copied is gone while the message is read: the card has its room back at once.
    std::vector<int> entriesAtTheBox;
    CString status;
    const std::vector<CString> texts = InstallOnce(&status, [&] { entriesAtTheBox.push_back(entries()); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(texts, std::vector<CString>{L"数据文件拷贝失败!\n手簿存储空间已满。"});
    EXPECT_EQ(entriesAtTheBox, std::vector<int>{1});
    EXPECT_NE(status, CString(L"安装完毕!"));
    EXPECT_EQ(root.ReadFile(program), "the old program");
    EXPECT_EQ(entries(), 1);
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("windows/桌面/Korvel1.0.lnk")));
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

// What a copy killed mid-way left beside the program goes at the next install; other files stay.
TEST_F(InstallKorvel, TheNextInstallRemovesWhatACopyCutShortLeftInTheSetupFolder) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe.~Ab12Cd", "half a program");
    root.WriteFile("SystemCF/setup/readme.txt", "the surveyor's note");
    DeviceDouble device;
    StandIn program;
    CString status;
    EXPECT_TRUE(InstallOnce(&status).empty());
    EXPECT_EQ(status, CString(L"安装完毕!"));
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("SystemCF/setup/Korvel1.0.exe.~Ab12Cd")));
    EXPECT_EQ(root.ReadFile("SystemCF/setup/readme.txt"), "the surveyor's note");
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), std::string(6000, 'k'));
}

// A copy killed mid-way leaves its temporary (up to the program's size) beside the program: it goes when
// Halbrin starts, before anything is installed; the handheld's other files stay.
TEST_F(InstallKorvel, StartRemovesWhatACopyCutShortLeftInTheSetupFolders) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe.~Ab12Cd", "half a program");
    root.WriteFile("系统存储器/setup/Korvel1.0.exe.~Zx98Yw", "half a program");
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    root.WriteFile("SystemCF/setup/readme.txt", "the surveyor's note");
    DeviceDouble device;
    ModalDriver driver;
    bool gone = false;
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        gone = !std::filesystem::exists(root.HostPath("SystemCF/setup/Korvel1.0.exe.~Ab12Cd")) &&
               !std::filesystem::exists(root.HostPath("系统存储器/setup/Korvel1.0.exe.~Zx98Yw"));
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    EXPECT_TRUE(gone);
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
    EXPECT_EQ(root.ReadFile("SystemCF/setup/readme.txt"), "the surveyor's note");
}

// Only the program's own cut-short copies go, at the start and at the install: a file of another program
// that looks like a save in progress (its own "<name>.~XXXXXX"), in the setup folder or a folder below
// it, stays, also where the setup folder is a storage linked in from elsewhere.
TEST_F(InstallKorvel, OnlyTheProgramsOwnCutShortCopiesGoFromTheSetupFolder) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "setup folder linked in" : "setup folder on the handheld");
        TempDeviceRoot elsewhere; // made first: the root made after it is the device root
        TempDeviceRoot root;
        const std::string setup = linked ? "" : "SystemCF/setup/";
        TempDeviceRoot &card = linked ? elsewhere : root;
        if (linked) {
            root.MakeFolder("SystemCF");
            std::filesystem::create_directory_symlink(elsewhere.Path(), root.HostPath("SystemCF/setup"));
        }
        card.WriteFile(setup + "Korvel1.0.exe.~Ab12Cd", "half a program");
        card.WriteFile(setup + "Quarno.exe.~Qw34Er", "another program's copy in progress");
        card.WriteFile(setup + "maps/city.map.~Zx98Yw", "a map being saved");
        DeviceDouble device;
        StandIn program;
        ScriptedMessageBox boxes;
        ModalDriver driver;
        bool ownGoneAtStart = false;
        std::string othersAtStart;
        driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
            ownGoneAtStart = !std::filesystem::exists(card.HostPath(setup + "Korvel1.0.exe.~Ab12Cd"));
            othersAtStart = card.ReadFile(setup + "Quarno.exe.~Qw34Er") + "|" +
                            card.ReadFile(setup + "maps/city.map.~Zx98Yw");
            ASSERT_TRUE(Click(dlg, IDC_INSTALL));
            ASSERT_TRUE(WaitUntil([] { return g_copyProgress.state == COPY_DONE; }, 10000));
            Click(dlg, IDC_EXIT);
        });
        CHalbrinApp app;
        app.InitInstance();
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(ownGoneAtStart);
        EXPECT_EQ(othersAtStart, "another program's copy in progress|a map being saved");
        EXPECT_EQ(card.ReadFile(setup + "Quarno.exe.~Qw34Er"), "another program's copy in progress");
        EXPECT_EQ(card.ReadFile(setup + "maps/city.map.~Zx98Yw"), "a map being saved");
        EXPECT_EQ(card.ReadFile(setup + "Korvel1.0.exe"), std::string(6000, 'k'));
    }
}

// A second Halbrin started on the handheld while another one copies (the surveyor opened it twice) leaves
// that copy alone: the copy in progress is no copy cut short. Both installs end whole, the later one's
// program in place.
TEST_F(InstallKorvel, AnotherInstallersCopyInProgressIsLeftAlone) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    // The other installer: its own connection to the handheld, half-way through its copy.
    platform::DeviceFolderService other;
    RAPIINIT init{sizeof(RAPIINIT), nullptr, E_FAIL};
    ASSERT_EQ(other.Connect(&init), S_OK);
    const HANDLE copy = other.CreateFile(L"\\SystemCF\\setup\\Korvel1.0.exe", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(copy, INVALID_HANDLE_VALUE);
    const std::string first(3000, 'o'), second(3000, 'O');
    DWORD written = 0;
    ASSERT_TRUE(other.WriteFile(copy, first.data(), DWORD(first.size()), &written));
    DeviceDouble device;
    StandIn program;
    CString status;
    EXPECT_TRUE(InstallOnce(&status).empty());
    EXPECT_EQ(status, CString(L"安装完毕!"));
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), std::string(6000, 'k'));
    // The other copy goes on and puts its program in place.
    EXPECT_TRUE(other.WriteFile(copy, second.data(), DWORD(second.size()), &written));
    EXPECT_TRUE(other.CloseHandle(copy, true));
    EXPECT_TRUE(root.ReadFile("SystemCF/setup/Korvel1.0.exe") == first + second);
    other.Disconnect();
}

// The program file rewritten in place while it is being copied (a newer build copied over it): the copy
// would join the old file's first blocks to the new one's last; it is not put in place, the handheld keeps
// its program and the surveyor is told. Pressed again, the install takes the file as it now is.
TEST_F(InstallKorvel, AProgramFileChangedDuringTheCopyIsNotPutInPlace) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    DeviceDouble device;
    device.HoldAt(2048);
    StandIn program;
    ScriptedMessageBox boxes;
    ModalDriver driver;
    const std::string newer = std::string(6000, 'n');
    driver.When(IDD_HALBRIN_DIALOG, [&](CDialog &dlg) {
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(WaitUntil([&] { return device.Held(); }, 10000));
        {
            // Rewritten in place, as a copy over the file does: same file, new bytes.
            std::fstream file(program.path, std::ios::in | std::ios::out | std::ios::binary);
            file.write(newer.data(), std::streamsize(newer.size()));
        }
        device.Open();
        ASSERT_TRUE(
            WaitUntil([&] { return InstallEnabled(dlg) || g_copyProgress.state == COPY_DONE; }, 10000));
        FireTimer(dlg, kProgressTimer);
        EXPECT_NE(Status(dlg), CString(L"安装完毕!"));
        EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
        ASSERT_TRUE(Click(dlg, IDC_INSTALL));
        ASSERT_TRUE(WaitUntil([] { return g_copyProgress.state == COPY_DONE; }, 10000));
        Click(dlg, IDC_EXIT);
    });
    CHalbrinApp app;
    app.InitInstance();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              L"数据文件拷贝失败!\n" + g_strSourceFile + L"在拷贝时被改动,请重新安装。");
    EXPECT_TRUE(root.ReadFile("SystemCF/setup/Korvel1.0.exe") == newer);
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

// A program file that the computer cannot read to its end (a storage pulled out during the copy: the read
// fails) ends the install with its message, the handheld keeps its program, and 安装 can be pressed again.
// The loopback network device's speed is such a file: it says it has bytes, and reading it fails.
TEST_F(InstallKorvel, AProgramFileThatCannotBeReadEndsTheInstallWithItsMessage) {
    const std::filesystem::path unreadable = "/sys/class/net/lo/speed";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(unreadable, ec) || !ReadHostFile(unreadable).empty())
        GTEST_SKIP() << "no file here whose read fails";
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    root.WriteFile("SystemCF/setup/Korvel1.0.exe", "the old program");
    DeviceDouble device;
    g_strSourceFile = platform::FromUtf8(unreadable.string());
    CString status;
    EXPECT_EQ(InstallOnce(&status),
              std::vector<CString>{L"数据文件拷贝失败!\n读取/sys/class/net/lo/speed出错。"});
    EXPECT_NE(status, CString(L"安装完毕!"));
    EXPECT_EQ(root.ReadFile("SystemCF/setup/Korvel1.0.exe"), "the old program");
    EXPECT_EQ(device.OpenHandleCount(), 0);
}

// A handheld folder whose path is longer than the computer allows is named as such, not as a handheld
// that is not connected.
TEST_F(InstallKorvel, ADeviceRootPathTooLongSaysSo) {
    platform::testing::EnsureOffscreenApp();
    platform::QtUiRuntime runtime;
    TempDeviceRoot root;
    platform::SetDeviceRoot(root.Path() / std::string(300, 'h'));
    DeviceDouble device;
    StandIn program;
    const std::vector<CString> texts = InstallOnce();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), CString(L"仪器路径太长,无法连接!"));
}

} // namespace
