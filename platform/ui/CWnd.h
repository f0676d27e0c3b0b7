// A window: the handheld's CWnd over a Qt widget. Coordinates are logical pixels of the device screen
// (see DeviceScreen.h); rectangles leave out right and bottom.
//
// Messages: SendMessage runs WindowProc at once on the user-interface thread; from another thread it
// goes through the blocking cross-thread send (platform/UiCallQueue.h) and returns 0 when the program is
// shutting down. PostMessage queues the message; it is dropped if the window is gone by then.
// WindowProc looks the message up in the message map (MessageMap.h) and otherwise runs DefWindowProc,
// which does what the underlying control does by default. A handler calls the base class's handler
// (CWnd::OnLButtonDown ...) to get that default handling (Default()).
//
// Each window owns a retained drawing surface, made on first use (GetDC, CClientDC, CPaintDC) at the
// window's size; what is drawn on it shows over the window's own painting.
#pragma once

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/Gdi.h"

#include <memory>

class CDC;
class CMenu;
class CFont;

namespace platform::detail {
struct WindowImpl;
}

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Where the stylus last touched the screen (device-screen coordinates); the handheld has no hovering
// pointer, so this is the point of the last tap or drag.
BOOL GetCursorPos(LPPOINT point);
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags; // TME_HOVER, TME_LEAVE
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT *;
// Asks for WM_MOUSEHOVER and WM_MOUSELEAVE of a window (WinMessages.h).
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track);

// Ends the stylus capture (CWnd::SetCapture), whoever holds it; FALSE when nobody did.
BOOL ReleaseCapture();

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The live window of a handle; nullptr once the window is destroyed.
    static CWnd *FromHandle(HWND hwnd);
    // Destroys every window still there, the newest first (a child before its parent), while the window
    // system is still up: what the program's objects still hold (a modeless tip, a frame kept by the
    // application object) is then gone before the window system goes. The objects themselves remain.
    static void DestroyAllWindows();

    // A plain child window (for drawing) or a control by class name (WC_BUTTON, WC_EDIT, ...). Controls,
    // dialogs and bars declare their own Create, which hides this one on purpose, as in the class library
    // the handheld's code was written against.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect, CWnd *parent,
                        UINT id, void *context = nullptr);
#pragma GCC diagnostic pop
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect,
                  CWnd *parent, UINT id, void *context = nullptr);
    virtual BOOL DestroyWindow();
    // This object takes over the control id of parent (made from a resource template): its message map
    // and virtual functions handle the control from now on; PreSubclassWindow runs first.
    BOOL SubclassDlgItem(UINT id, CWnd *parent);
    BOOL SubclassWindow(HWND hwnd);
    virtual void PreSubclassWindow() {}

    // Identity and text.
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString &text) const;
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    CWnd *GetParent() const;
    CWnd *GetDlgItem(int id) const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString &text) const;
    UINT GetDlgItemInt(int id, BOOL *translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    // The window keeps its own copy of the font; GetFont gives that copy (nullptr before SetFont).
    void SetFont(CFont *font, BOOL redraw = TRUE);
    // The system menu of a top-level window, made on first use (revert: back to none). On this host the
    // window manager owns the title bar, so the menu opens with a right click in the window; a choice
    // sends WM_SYSCOMMAND with the item's id.
    CMenu *GetSystemMenu(BOOL revert);
    // The window's big or small icon (the host shows one icon for both); returns the one set before.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    CFont *GetFont() const;

    // Placement and state.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_MAXIMIZE (fills the device screen); returns the old visibility.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    // Brings the top-level window that holds this one to the front and makes it the active window, so
    // that its controls take the focus (a modeless window opened beside the map).
    BOOL SetForegroundWindow();
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd *insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(LPRECT rect) const;
    // In device-screen coordinates.
    void GetWindowRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    // Centres on the parent (or alternate), or on the device screen for a window without one.
    void CenterWindow(CWnd *alternate = nullptr);
    CWnd *SetFocus();
    static CWnd *GetFocus();
    // Stylus capture: while this window holds it, the stylus's moves and its release go to this window
    // even outside its area (the points are then relative to it and may be negative). Returns the
    // previous holder; ReleaseCapture ends it, and so does destroying the window.
    CWnd *SetCapture();
    static CWnd *GetCapture();
    // The window at a point of the device screen; nullptr when none of ours is there.
    static CWnd *WindowFromPoint(POINT point);
    // The next (or previous) control in tab order that is visible, enabled and a tab stop, wrapping
    // around; nullptr when there is none.
    CWnd *GetNextDlgTabItem(CWnd *control, BOOL previous = FALSE) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();
    void SetRedraw(BOOL redraw = TRUE);

    // Drawing on the window's surface; release the DC to have it shown. Drawing outside painting stays
    // on the window (as drawing on the handheld's screen does) until the window is next invalidated:
    // showing it sends no WM_PAINT.
    CDC *GetDC();
    int ReleaseDC(CDC *dc);
    // Shows what was drawn on the surface without asking the window to paint (what ReleaseDC and a
    // CClientDC going away do).
    void ShowSurface();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Timers by id: WM_TIMER every elapse ms until killed (a TIMERPROC is called instead when given).
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    bool IsTimerSet(UINT_PTR id) const;

    // Dispatch.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result);
    // A notification of this control, offered to it before its parent: TRUE when handled here.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
    // The default handling of the message being dispatched.
    LRESULT Default();

    // Default handlers that the message maps of derived classes call as base handlers.
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd *old);
    void OnKillFocus(CWnd *next);
    void OnSize(UINT type, int cx, int cy);
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnClose();
    void OnCancelMode();
    void OnEnable(BOOL enable);
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnEraseBkgnd(CDC *dc);
    HBRUSH OnCtlColor(CDC *dc, CWnd *wnd, UINT kind);
    UINT OnGetDlgCode();

    // The window layer's own state of this window (inside platform/ui only).
    platform::detail::WindowImpl *Impl() const {
        return m_impl.get();
    }
    // Binds a new Qt widget to this object (inside platform/ui only).
    void AttachImpl(std::unique_ptr<platform::detail::WindowImpl> impl);

    HWND m_hWnd = nullptr;

protected:
    static const platform::MessageMap *GetThisMessageMap();
    const platform::MessageMap *GetMessageMap() const override;

private:
    std::unique_ptr<platform::detail::WindowImpl> m_impl;
};
