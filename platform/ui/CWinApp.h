// The application object: one per program, made as a static ("theApp"). platform::AppMain runs the
// program: it reads the command line (AppOptions.h), sets the display scale and the device root, starts
// Qt, calls InitInstance (the program's start-up hook) and, when that returns TRUE, runs the message loop
// until the main window is destroyed; then ExitInstance, whose result is the exit code.
//
// Keys: every key press on a window of the program is offered first, as a WM_KEYDOWN (WM_SYSKEYDOWN with
// Alt) with the handheld's key code (HardwareKeys.h), to PreTranslateMessage: the windows from the
// target up to its top-level window that are CMessageFilters (CFrameWnd is one), then the application.
// A consumed key never reaches the window. The walk ends at a dialog window (not a child page or bar):
// a key typed into a dialog stays in the dialog, whatever window owns it. While a modal dialog or message
// box is open, keys are offered for it alone, and a message box's keys for none (they answer the box).
// Only the first press of a held key is offered.
//
// Commands reach the application last (after view, document and frame). Its map binds ID_FILE_NEW to
// OnFileNew and ID_FILE_OPEN to OnFileOpen.
#pragma once

#include "platform/CString.h"
#include "platform/ui/AppOptions.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CMessageFilter.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;

// What the command line asks for at start.
class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FileNothing } m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Runs the message loop until the main window is destroyed; returns ExitInstance's result.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG *msg);

    // Profile: the registry key and the recent-file list (kept in the device's registry file).
    void SetRegistryKey(LPCTSTR key);
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void AddToRecentFileList(LPCTSTR path);
    const std::vector<CString> &GetRecentFiles() const { return m_recentFiles; }

    // Documents.
    void AddDocTemplate(CDocTemplate *docTemplate); // the application owns it
    CDocTemplate *GetDocTemplate() const { return m_docTemplate.get(); }
    virtual CDocument *OpenDocumentFile(LPCTSTR path);
    void ParseCommandLine(CCommandLineInfo &info) const;
    BOOL ProcessShellCommand(CCommandLineInfo &info);

    // Single instance per device root: TRUE when this is the running instance; FALSE when another one
    // runs (it has been asked to bring its main window forward) and this start is to end.
    // FALSE too, with the message (a box where there is a display, and the error output), when the device
    // root cannot be written: then CouldNotStart is true and the program ends with exit code 1.
    BOOL ClaimSingleInstance(LPCTSTR programName);
    bool CouldNotStart() const;

    const platform::AppOptions &GetOptions() const { return m_options; }
    void SetOptions(const platform::AppOptions &options) { m_options = options; }
    // Offers key presses to PreTranslateMessage from now on (once per application).
    void InstallKeyTranslation();
    // Ends the message loop (the main frame calls this when its window is destroyed).
    void OnMainWindowDestroyed();

    BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr) override;

    CWnd *m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszRegistryKey;

    void OnFileNew();
    virtual void OnFileOpen();
    void OnAppExit();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void SaveRecentFiles() const;
    platform::AppOptions m_options;
    std::unique_ptr<CDocTemplate> m_docTemplate;
    std::vector<CString> m_recentFiles;
    UINT m_maxRecentFiles = 0;
    struct Runtime;
    std::unique_ptr<Runtime> m_runtime;
};

CWinApp *AfxGetApp();
CWnd *AfxGetMainWnd();

namespace platform {

// Runs the program whose application object exists: the whole life of the process; returns the exit
// code. A bad command line prints the usage and returns 2.
int AppMain(int argc, char **argv);

// Installs the application's key pre-translation on the running Qt application (AppMain does this; an
// in-process test that made its own Qt application calls it).
void InstallKeyTranslation(CWinApp *app);

// Turns a host key press into the handheld's key message and offers it to the filters: TRUE when one
// consumed it. (The key translation calls this for every key press.) A press repeated while the key is
// held (or whose release never came) is offered to none: one press gives at most one command; it reaches
// the focused control as typed.
BOOL PreTranslateHostKey(CWinApp *app, CWnd *target, int hostKey, bool altHeld, bool repeated = false);

// True once the session ends under the program (a termination signal, the display gone): from then on
// every open dialog and message box is cancelled and every new one dismissed, so an answer given since
// was given by no one. A question whose answer would drop something keeps it for the next start instead.
bool SessionEnding();

} // namespace platform
