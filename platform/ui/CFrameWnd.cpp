#include "platform/ui/CFrameWnd.h"

#include "platform/StringTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDialogBar.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CRuntimeClass.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CommandRoute.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>

#include <algorithm>

namespace {

// Turns the host's close button into WM_CLOSE, and runs the bars' update handlers when the event loop
// is about to wait (the program is idle).
class FrameHostHooks : public QObject {
public:
    explicit FrameHostHooks(CFrameWnd *frame) : m_frame(frame) {
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                if (m_frame->GetSafeHwnd())
                    m_frame->UpdateControlBars();
            });
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Close && m_frame->GetSafeHwnd()) {
            event->ignore();
            m_frame->PostMessage(WM_CLOSE);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CFrameWnd *m_frame;
};

// Shown unless hidden itself, whether or not the frame shows yet.
bool NotHidden(const CWnd *wnd) {
    const QWidget *w = wnd->Impl() ? wnd->Impl()->widget.data() : nullptr;
    return w && !w->isHidden();
}

// The first "\n" part of a resource string: the application or document title.
CString FirstPart(const wchar_t *text) {
    CString s = text ? text : L"";
    const int nl = s.Find(L'\n');
    return nl < 0 ? s : s.Left(nl);
}

} // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_MESSAGE(WM_ENDSESSION, OnEndSession)
ON_WM_DESTROY()
ON_WM_SIZE()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    m_hostHooks.reset();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd *parent, CCreateContext *context) {
    m_strTitle = FirstPart(platform::StringTable::Find(resourceId));
    const CSize screen = platform::DeviceScreen::Size();
    m_pCreateContext = context;
    const BOOL created =
        CreateEx(0, nullptr, m_strTitle, style & ~WS_VISIBLE, CRect(0, 0, screen.cx, screen.cy), parent, 0);
    m_pCreateContext = nullptr;
    if (!created)
        return FALSE;
    if (QWidget *w = Impl() ? Impl()->widget.data() : nullptr) {
        w->setFixedSize(screen.cx, screen.cy);
        m_hostHooks = std::make_unique<FrameHostHooks>(this);
        w->installEventFilter(m_hostHooks.get());
    }
    RecalcLayout();
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT) {
    if (m_pCreateContext && m_pCreateContext->m_pNewViewClass) {
        CCmdTarget *object = m_pCreateContext->m_pNewViewClass->CreateObject();
        auto *view = dynamic_cast<CView *>(object);
        if (!view) {
            delete object;
            return -1;
        }
        m_ownedView.reset(view);
        const CSize screen = platform::DeviceScreen::Size();
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, screen.cx, screen.cy), this,
                          AFX_IDW_PANE_FIRST))
            return -1;
        if (m_pCreateContext->m_pCurrentDoc)
            m_pCreateContext->m_pCurrentDoc->AddView(view);
        m_pViewActive = view;
    }
    return 0;
}

void CFrameWnd::InitialUpdateFrame(CDocument *doc, BOOL makeVisible) {
    if (m_pViewActive) {
        m_pViewActive->OnInitialUpdate();
        SetActiveView(m_pViewActive);
    }
    OnUpdateFrameTitle(TRUE);
    RecalcLayout();
    if (makeVisible)
        ShowWindow(SW_SHOW);
    (void)doc;
}

void CFrameWnd::SetActiveView(CView *view) {
    CView *old = m_pViewActive;
    m_pViewActive = view;
    if (old && old != view)
        old->OnActivateView(FALSE, view, old);
    if (view) {
        view->OnActivateView(TRUE, view, old);
        view->SetFocus();
    }
}

CDocument *CFrameWnd::GetActiveDocument() const {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CString title = m_strTitle;
    if (addToTitle)
        if (CDocument *doc = GetActiveDocument(); doc && !doc->GetTitle().IsEmpty())
            title = doc->GetTitle() + L" - " + m_strTitle;
    SetWindowText(title);
}

void CFrameWnd::DockBar(CWnd *bar, DWORD align) {
    if (!bar)
        return;
    UndockBar(bar);
    m_bars.push_back({bar, align});
    RecalcLayout();
}

void CFrameWnd::UndockBar(CWnd *bar) {
    m_bars.erase(
        std::remove_if(m_bars.begin(), m_bars.end(), [bar](const DockedBar &b) { return b.bar == bar; }),
        m_bars.end());
}

void CFrameWnd::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    int top = client.top;
    int bottom = client.bottom;
    for (const DockedBar &b : m_bars) {
        if (!b.bar->GetSafeHwnd() || !NotHidden(b.bar))
            continue;
        CRect r;
        b.bar->GetWindowRect(&r);
        ScreenToClient(&r);
        const int height = r.Height();
        // A dialog bar with a width of its own keeps its left edge, inside the client area.
        int left = client.left;
        int width = client.Width();
        if (const auto *dialogBar = dynamic_cast<const CDialogBar *>(b.bar);
            dialogBar && dialogBar->GetBarWidth() > 0) {
            width = std::min(dialogBar->GetBarWidth(), client.Width());
            left = std::clamp(int(r.left), int(client.left), int(client.right) - width);
        }
        if (b.align & CBRS_ALIGN_BOTTOM) {
            bottom -= height;
            b.bar->MoveWindow(left, bottom, width, height);
        } else {
            b.bar->MoveWindow(left, top, width, height);
            top += height;
        }
    }
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->MoveWindow(client.left, top, client.Width(), std::max(0, bottom - top));
}

void CFrameWnd::UpdateControlBars() {
    for (const DockedBar &b : m_bars)
        if (auto *updater = dynamic_cast<platform::CommandUpdater *>(b.bar); updater && b.bar->GetSafeHwnd())
            updater->UpdateButtons(this);
}

BOOL CFrameWnd::PreTranslateMessage(MSG *) {
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, lParam, result))
        return TRUE;
    if (platform::OwnCmdMsg(this, id, code, lParam, result))
        return TRUE;
    CWinApp *app = AfxGetApp();
    return app ? app->OnCmdMsg(id, code, lParam, result) : FALSE;
}

void CFrameWnd::ActivateFrame(int showCommand) {
    ShowWindow(showCommand < 0 ? SW_SHOW : showCommand);
    if (QWidget *w = Impl() ? Impl()->widget.data() : nullptr) {
        w->raise();
        platform::detail::RaiseOwnedWindows(w);
        w->activateWindow();
    }
}

void CFrameWnd::OnClose() {
    if (CDocument *doc = GetActiveDocument(); doc && !doc->CanCloseFrame())
        return;
    DestroyWindow();
}

LRESULT CFrameWnd::OnEndSession(WPARAM ending, LPARAM) {
    if (ending)
        DestroyWindow();
    return 0;
}

void CFrameWnd::OnDestroy() {
    CWnd::OnDestroy();
    m_hostHooks.reset();
    CWinApp *app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->OnMainWindowDestroyed();
}

void CFrameWnd::OnSize(UINT, int, int) {
    RecalcLayout();
}
