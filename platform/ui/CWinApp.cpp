#include "platform/ui/CWinApp.h"

#include "platform/DevicePath.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Utf8.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CommandRoute.h"
#include "platform/ui/FontConfiguration.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/QtUiRuntime.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/SessionBus.h"
#include "platform/ui/SingleInstance.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

CWinApp *g_app = nullptr;

// Offers each key press to the program's filters before the widget sees it. A key event is delivered to
// its window's focus widget (or to the window when none has the focus) and then passed up its parents;
// only that first delivery is offered. Keys of popups are never offered, nor keys of a window the program
// did not make (a message box: Escape answers it as its Cancel or No), nor keys of any window but the
// modal one while a box or dialog waits for its answer.
class KeyTranslation : public QObject {
public:
    explicit KeyTranslation(CWinApp *app) : m_app(app) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *window = widget->window();
        // A key typed into an open menu or dropped list is the popup's (Escape closes it, it does not
        // reach the window behind).
        if (window->windowType() == Qt::Popup)
            return false;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && window != modal)
            return false;
        QWidget *focus = window->focusWidget();
        if (focus ? widget != focus : !widget->isWindow())
            return false;
        // The program's window of the key, never a window behind the one that has it.
        CWnd *target = nullptr;
        for (QWidget *w = widget; w && !target; w = w->parentWidget()) {
            target = platform::detail::WndOf(w);
            if (w == window)
                break;
        }
        if (!target)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        return platform::PreTranslateHostKey(m_app, target, key->key(), key->modifiers() & Qt::AltModifier,
                                             key->isAutoRepeat()) != FALSE;
    }

private:
    CWinApp *m_app;
};

const wchar_t RecentFileSection[] = L"Recent File List";
const wchar_t RootNotWritableText[] = L"存储器不能写入(只读或写保护),程序无法运行,请检查!";

// Termination signals (SIGTERM at a logout or from a time-out, SIGINT from Ctrl-C, SIGHUP when the
// terminal goes) reach the event loop through a pipe.
int g_signalPipe[2] = {-1, -1};
// Set when a termination signal reaches the event loop or the display goes; never cleared.
std::atomic<bool> g_sessionEnding{false};

void OnTerminationSignal(int) {
    const char byte = 1;
    const ssize_t written = write(g_signalPipe[1], &byte, 1);
    (void)written;
}

// Closes the program for a termination signal once the main event loop runs alone again: open dialogs
// and message boxes are cancelled first (with every further question dismissed), then the main window
// gets WM_ENDSESSION and closes as the exit command closes it, asking nothing.
void EndSession(CWinApp *app) {
    platform::SetMessageBoxService(nullptr);
    if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1) {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
        QTimer::singleShot(20, [app] { EndSession(app); });
        return;
    }
    if (CWnd *main = app->m_pMainWnd; main && main->GetSafeHwnd())
        main->SendMessage(WM_ENDSESSION, TRUE, 0);
}

// The application whose main message loop runs.
CWinApp *g_loopingApp = nullptr;
// The running instance's claim on its device root, given up when the process ends at once.
platform::SingleInstance *g_instance = nullptr;

void ReleaseInstance() {
    if (platform::SingleInstance *instance = std::exchange(g_instance, nullptr))
        instance->Release();
}

// The display can go away under the running program (the X server ends). Qt's window-system layer then
// says so and ends the process with exit() from inside the event loop. On that word the program closes
// as for a termination signal, as far as it can without a display, and ends at once: the static
// objects' destructors that exit() would run take down windows whose display is gone.
const char DisplayLostWarning[] = "The X11 connection broke";
QtMessageHandler g_previousMessageHandler = nullptr;

// The program's windows are up: from the start of InitInstance until every window is destroyed. The display
// lost meanwhile outside the main loop (during start-up, in a modal loop of start-up, or again while the
// program closes for it) ends the process at once: exit() would delete the main frame and its view from
// the static objects' destructors, in the middle of the window-system call that failed.
std::atomic<bool> g_windowsUp{false};

void EndAtOnce() {
    ReleaseInstance();
    std::fflush(nullptr);
    std::_Exit(1);
}

void CloseWithoutDisplay() {
    CWinApp *app = std::exchange(g_loopingApp, nullptr);
    if (!app) {
        if (g_windowsUp) {
            std::fprintf(stderr, "the display went away: ending\n");
            EndAtOnce();
        }
        return;
    }
    g_sessionEnding = true;
    std::fprintf(stderr, "the display went away: closing\n");
    platform::SetMessageBoxService(nullptr);
    // Windows and threads are left as they are: a thread may be waiting for a message box shown on the
    // display that went away.
    if (CWnd *main = app->m_pMainWnd; main && main->GetSafeHwnd())
        main->SendMessage(WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
    EndAtOnce();
}

void OnQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    if (text.startsWith(QLatin1String(DisplayLostWarning)))
        CloseWithoutDisplay();
}

// Any other exit() from inside the loop: the process ends without the static destructors.
void EndOnExitFromTheLoop() {
    if (std::exchange(g_loopingApp, nullptr))
        EndAtOnce();
}

// Watches the pipe from the start of the message loop to the end of the program.
void InstallTerminationSignals(CWinApp *app, QObject *owner) {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [app] {
        char bytes[16];
        while (read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        g_sessionEnding = true;
        EndSession(app);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signo, &action, nullptr);
}

// SUITE_STARTED_FD names an open file descriptor: when the event loop first comes round after InitInstance
// (the main window shown and its first events handled), one byte goes to it. The start-up benchmark times
// a start by it and then ends the program with SIGTERM.
void ReportStartedIfAsked() {
    const char *fd = std::getenv("SUITE_STARTED_FD");
    if (!fd || !*fd)
        return;
    const int n = std::atoi(fd);
    QTimer::singleShot(0, [n] {
        const char byte = 1;
        const ssize_t written = write(n, &byte, 1);
        (void)written;
        close(n);
    });
}

// SUITE_SHOWN_FD names an open file descriptor: each window of the program's own (the frame, a dialog, a
// message box, a tip) writes its title and a line end to it when it is shown. Process tests wait for a
// window by it instead of sleeping for as long as it might take.
class ShownWindowReporter final : public QObject {
public:
    explicit ShownWindowReporter(int fd, QObject *parent) : QObject(parent), m_fd(fd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            const QByteArray line = static_cast<QWidget *>(watched)->windowTitle().toUtf8() + '\n';
            const ssize_t written = write(m_fd, line.constData(), std::size_t(line.size()));
            (void)written;
        }
        return false;
    }

private:
    int m_fd;
};

void ReportShownWindowsIfAsked() {
    const char *fd = std::getenv("SUITE_SHOWN_FD");
    if (!fd || !*fd || !qApp)
        return;
    qApp->installEventFilter(new ShownWindowReporter(std::atoi(fd), qApp));
}

} // namespace

struct CWinApp::Runtime {
    ~Runtime() {
        if (g_instance == instance.get())
            g_instance = nullptr;
    }
    std::unique_ptr<platform::SingleInstance> instance;
    std::unique_ptr<KeyTranslation> keys;
    bool quitRequested = false;
    bool looping = false;
    bool cannotStart = false; // the start ended on a fault that was reported (the exit code says so)
};

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName)
    : m_pszAppName(appName ? appName : L""), m_runtime(std::make_unique<Runtime>()) {
    g_app = this;
}

CWinApp::~CWinApp() {
    m_docTemplate.reset();
    if (g_app == this)
        g_app = nullptr;
}

CWinApp *AfxGetApp() {
    return g_app;
}
CWnd *AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    if (m_docTemplate)
        m_docTemplate->CloseAllDocuments();
    return 0;
}

int CWinApp::Run() {
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd() && !m_runtime->quitRequested) {
        m_runtime->looping = true;
        g_loopingApp = this;
        QApplication::exec();
        g_loopingApp = nullptr;
        m_runtime->looping = false;
    }
    return ExitInstance();
}

void CWinApp::OnMainWindowDestroyed() {
    m_runtime->quitRequested = true;
    // Only a running loop is told to end: Qt would otherwise end the next modal loop at once.
    if (m_runtime->looping)
        QCoreApplication::exit(0);
}

BOOL CWinApp::PreTranslateMessage(MSG *) {
    return FALSE;
}

BOOL CWinApp::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    return platform::OwnCmdMsg(this, id, code, lParam, result);
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
    m_pszRegistryKey = key ? key : L"";
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    m_maxRecentFiles = maxRecentFiles;
    m_recentFiles.clear();
    const CString keyPath =
        L"Software\\" + m_pszRegistryKey + L"\\" + m_pszAppName + L"\\" + RecentFileSection;
    for (UINT i = 1; i <= maxRecentFiles; ++i) {
        CString path;
        if (platform::RegistryReadString(HKEY_CURRENT_USER, keyPath, FormatString(L"File%u", i), path) &&
            !path.IsEmpty())
            m_recentFiles.push_back(path);
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
    if (!path || !*path || m_maxRecentFiles == 0)
        return;
    const CString entry = path;
    m_recentFiles.erase(std::remove_if(m_recentFiles.begin(), m_recentFiles.end(),
                                       [&](const CString &p) { return p.CompareNoCase(entry) == 0; }),
                        m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), entry);
    if (m_recentFiles.size() > m_maxRecentFiles)
        m_recentFiles.resize(m_maxRecentFiles);
    SaveRecentFiles();
}

void CWinApp::SaveRecentFiles() const {
    const CString keyPath =
        L"Software\\" + m_pszRegistryKey + L"\\" + m_pszAppName + L"\\" + RecentFileSection;
    for (UINT i = 0; i < m_maxRecentFiles; ++i)
        platform::RegistryWriteString(HKEY_CURRENT_USER, keyPath, FormatString(L"File%u", i + 1),
                                      i < m_recentFiles.size() ? m_recentFiles[i] : CString());
}

void CWinApp::AddDocTemplate(CDocTemplate *docTemplate) {
    m_docTemplate.reset(docTemplate);
}

CDocument *CWinApp::OpenDocumentFile(LPCTSTR path) {
    return m_docTemplate ? m_docTemplate->OpenDocumentFile(path) : nullptr;
}

void CWinApp::ParseCommandLine(CCommandLineInfo &info) const {
    info.m_bShowSplash = m_options.showSplash ? TRUE : FALSE;
    info.m_strFileName = m_options.fileToOpen;
    info.m_nShellCommand =
        m_options.fileToOpen.IsEmpty() ? CCommandLineInfo::FileNew : CCommandLineInfo::FileOpen;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo &info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_docTemplate && m_docTemplate->GetDocument() ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) ? TRUE : FALSE;
    default:
        return TRUE;
    }
}

void CWinApp::OnFileNew() {
    if (m_docTemplate)
        m_docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

bool CWinApp::CouldNotStart() const {
    return m_runtime->cannotStart;
}

BOOL CWinApp::ClaimSingleInstance(LPCTSTR programName) {
    const QString name = QString::fromWCharArray(programName);
    m_runtime->instance = std::make_unique<platform::SingleInstance>(name, platform::DeviceRoot());
    switch (m_runtime->instance->Claim()) {
    case platform::SingleInstance::Outcome::First:
        g_instance = m_runtime->instance.get();
        m_runtime->instance->OnActivate([this] {
            if (auto *frame = dynamic_cast<CFrameWnd *>(m_pMainWnd); frame && frame->GetSafeHwnd())
                frame->ActivateFrame(SW_SHOW);
        });
        return TRUE;
    case platform::SingleInstance::Outcome::HandedOver:
        m_runtime->instance.reset();
        return FALSE;
    case platform::SingleInstance::Outcome::RootNotWritable: {
        // A write-protected card: nothing the program stores could be kept. Said on the screen when there
        // is one, always on the error output, and in the exit code.
        std::fprintf(stderr, "%s: the device root %s cannot be written (read-only or write-protected)\n",
                     name.toLocal8Bit().constData(), platform::DeviceRoot().string().c_str());
        m_runtime->instance.reset();
        m_runtime->cannotStart = true;
        const QString platformName = QGuiApplication::platformName();
        if (!platformName.isEmpty() && platformName != "offscreen" && platformName != "minimal")
            platform::ShowMessageBox(RootNotWritableText, platform::GetAppMessageCaption(),
                                     MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    case platform::SingleInstance::Outcome::Unreachable:
        std::fprintf(stderr, "%s: another instance holds this device root but does not answer\n",
                     name.toLocal8Bit().constData());
        m_runtime->instance.reset();
        return FALSE;
    }
    return FALSE;
}

void CWinApp::InstallKeyTranslation() {
    if (!QCoreApplication::instance() || m_runtime->keys)
        return;
    m_runtime->keys = std::make_unique<KeyTranslation>(this);
    QCoreApplication::instance()->installEventFilter(m_runtime->keys.get());
}

namespace platform {

void InstallKeyTranslation(CWinApp *app) {
    if (app)
        app->InstallKeyTranslation();
}

BOOL PreTranslateHostKey(CWinApp *app, CWnd *target, int hostKey, bool altHeld, bool repeated) {
    const UINT code = HandheldKeyCode(hostKey);
    if (!code || repeated)
        return FALSE;
    MSG msg;
    msg.hwnd = target ? target->GetSafeHwnd() : nullptr;
    msg.message = HandheldKeyMessage(altHeld);
    msg.wParam = code;
    msg.lParam = 1;
    for (CWnd *w = target; w; w = w->GetParent()) {
        const HWND hwnd = w->GetSafeHwnd();
        if (auto *filter = dynamic_cast<CMessageFilter *>(w); filter && filter->PreTranslateMessage(&msg))
            return TRUE;
        if (!IsWindow(hwnd))
            return TRUE; // the window went away while handling the key
        // A dialog window keeps its keys: they go to its controls (Esc and Enter to the dialog itself),
        // never to the frame behind it or the application.
        if (dynamic_cast<CDialog *>(w) && !(w->GetStyle() & WS_CHILD))
            return FALSE;
    }
    return app ? app->PreTranslateMessage(&msg) : FALSE;
}

bool SessionEnding() {
    return g_sessionEnding;
}

int AppMain(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<AppOptions> options = AppOptions::Parse(args, &error);
    if (!options || options->help) {
        std::fprintf(options ? stdout : stderr, "%s%s%s", error.c_str(), error.empty() ? "" : "\n",
                     AppOptions::Usage());
        return options ? 0 : 2;
    }
    if (options->scale != 1.0)
        setenv("QT_SCALE_FACTOR", std::to_string(options->scale).c_str(), 1);
    if (!options->deviceRoot.empty())
        SetDeviceRoot(std::filesystem::absolute(options->deviceRoot));
    CWinApp *app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "no application object\n");
        return 1;
    }
    app->SetOptions(*options);
    // Before any thread reads the environment.
    SkipHopelessSessionBusLookUp();
    // Fontconfig's set-up runs while Qt connects to the window system (which uses no fonts yet), and is done
    // before anything lays out a text.
    FontConfigurationSetUp fonts;
    // The handheld's screen is small. Qt's painter hands a fill of more than a few dozen lines to its global
    // pool's threads, one per core, and a first paint would start them all while the window waits; starting
    // them costs more than the fills they share, and on a busy machine the paint then waits for each to be
    // scheduled. One thread does those fills.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // A write to the display's connection after its server ended fails instead of killing the process
    // with SIGPIPE: the window-system layer then reports the broken connection (CloseWithoutDisplay).
    std::signal(SIGPIPE, SIG_IGN);
    QApplication qtApp(argc, argv);
    fonts.Finish();
    // The first window's fonts are looked up beside its making (gone before the application object).
    FontWarmUp fontWarmUp;
    InstallProgramStyle();
    QtUiRuntime runtime;
    InstallKeyTranslation(app);
    QObject signalOwner;
    InstallTerminationSignals(app, &signalOwner);
    // Whatever way the program ends, its windows go before the window system does: a window destroyed
    // after it (by a static object's destructor) would take the process down.
    g_previousMessageHandler = qInstallMessageHandler(OnQtMessage);
    g_windowsUp = true;
    ReportShownWindowsIfAsked();
    if (!app->InitInstance()) {
        int code = app->ExitInstance();
        if (code == 0 && app->CouldNotStart())
            code = 1;
        CWnd::DestroyAllWindows();
        g_windowsUp = false;
        return code;
    }
    ReportStartedIfAsked();
    std::atexit(EndOnExitFromTheLoop);
    const int code = app->Run();
    CWnd::DestroyAllWindows();
    g_windowsUp = false;
    return code;
}

} // namespace platform
