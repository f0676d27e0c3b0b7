// The main frame of the single-document framework: the program's top-level window, exactly the device
// screen (DeviceScreen.h). It lays out its bars (command bar and tool bars at the top, dialog bars at
// the top or bottom, in the order they were docked) and gives the rest to its view.
//
// Commands route: the active view, its document, the frame, the application. Update handlers
// (CCmdUI.h) run before a menu opens and, for bar buttons, whenever the program falls idle.
// Keys: the frame is a CMessageFilter, so PreTranslateMessage sees every key message for a window inside
// it before that window does (the application hands them over, see CWinApp.h).
// Closing (WM_CLOSE, or the host's close button): OnClose asks the document (CanCloseFrame) and then
// destroys the window; when it is the application's main window, the message loop ends.
// WM_ENDSESSION (a termination signal, CWinApp.h) destroys the window without asking; a program's frame
// handles it to write what it writes on closing.
#pragma once

#include "platform/ui/CMessageFilter.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CView;
class QObject;
struct CRuntimeClass;

// Bar alignment styles.
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD BarAlignMask = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
// The view's control id.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_REBAR = 0xE81B;
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// What the document template hands the frame when it creates it.
struct CCreateContext {
    const CRuntimeClass *m_pNewViewClass = nullptr;
    CDocument *m_pCurrentDoc = nullptr;
    CDocTemplate *m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd, public CMessageFilter {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame at the device screen's size with the title of string resource id (its first
    // "\n" part); the context's view is created in OnCreate.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd *parent = nullptr, CCreateContext *context = nullptr);
    // Runs the view's OnInitialUpdate, makes it active and shows the frame when show is set.
    void InitialUpdateFrame(CDocument *doc, BOOL makeVisible);

    CView *GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView *view);
    CDocument *GetActiveDocument() const;
    // The window title: "<document title> - <app title>", or the app title alone.
    void OnUpdateFrameTitle(BOOL addToTitle);
    const CString &GetFrameTitle() const { return m_strTitle; }

    // Bars: a bar docked with an alignment keeps its own height; RecalcLayout places bars and view.
    void DockBar(CWnd *bar, DWORD align);
    void UndockBar(CWnd *bar);
    virtual void RecalcLayout();
    // Runs the update handlers of every bar's buttons (the idle-time update).
    void UpdateControlBars();

    BOOL PreTranslateMessage(MSG *msg) override;
    BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr) override;
    // Brings the window forward (a later start of the program asks for this).
    void ActivateFrame(int showCommand = -1);

    static constexpr int LayoutIdleMs = 0;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnClose();
    LRESULT OnEndSession(WPARAM ending, LPARAM);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CView *m_pViewActive = nullptr;

private:
    struct DockedBar {
        CWnd *bar;
        DWORD align;
    };
    std::vector<DockedBar> m_bars;
    CCreateContext *m_pCreateContext = nullptr;
    std::unique_ptr<CView> m_ownedView;
    std::unique_ptr<QObject> m_hostHooks;
};
