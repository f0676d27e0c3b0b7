// Message maps: static tables that bind messages, commands and control notifications to member
// functions. A class declares DECLARE_MESSAGE_MAP() and defines its table in its .cpp:
//
//   BEGIN_MESSAGE_MAP(CFileOpenDlg, CDialog)
//       ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnSelChanged)
//       ON_EN_CHANGE(IDC_NAME, OnNameChanged)
//       ON_WM_TIMER()
//       ON_MESSAGE(WM_RECEIVER_LINE, OnReceiverLine)
//   END_MESSAGE_MAP()
//
// Handlers are named without the class (the macros qualify them). A message is looked up in the
// class's table, then in its base's, up to CCmdTarget; the first matching entry handles it. Entries of
// the _REFLECT kind are found by the control that sent a notification before its parent sees it; the
// _EX ones return FALSE to let the parent handle it too.
//
// Handler signatures (as the class library has them):
//   ON_COMMAND, ON_BN_*, ON_EN_*, ON_CBN_*, ON_LBN_*, ON_STN_*, ON_CONTROL, ON_CONTROL_REFLECT  void f()
//   ON_COMMAND_RANGE                   void f(UINT id)
//   ON_CONTROL_REFLECT_EX              BOOL f()
//   ON_NOTIFY, ON_NOTIFY_REFLECT       void f(NMHDR *, LRESULT *)
//   ON_NOTIFY_REFLECT_EX               BOOL f(NMHDR *, LRESULT *)
//   ON_MESSAGE                         LRESULT f(WPARAM, LPARAM)
//   ON_WM_TIMER            void OnTimer(UINT_PTR id)        ON_WM_PAINT        void OnPaint()
//   ON_WM_LBUTTONDOWN/UP/DBLCLK, ON_WM_MOUSEMOVE            void OnXxx(UINT flags, CPoint point)
//   ON_WM_KEYDOWN          void OnKeyDown(UINT key, UINT repeat, UINT flags)   ON_WM_CHAR likewise
//   ON_WM_SETFOCUS         void OnSetFocus(CWnd *old)       ON_WM_KILLFOCUS    void OnKillFocus(CWnd *next)
//   ON_WM_SIZE             void OnSize(UINT type, int cx, int cy)
//   ON_WM_CREATE           int OnCreate(LPCREATESTRUCT)     ON_WM_DESTROY, ON_WM_CLOSE, ON_WM_CANCELMODE,
//   ON_WM_MOUSEHOVER       void OnMouseHover(UINT, CPoint)
//   ON_WM_MOUSELEAVE       void OnXxx()                     ON_WM_ENABLE       void OnEnable(BOOL)
//   ON_WM_ERASEBKGND       BOOL OnEraseBkgnd(CDC *)         ON_WM_SHOWWINDOW   void OnShowWindow(BOOL, UINT)
//   ON_WM_CTLCOLOR         HBRUSH OnCtlColor(CDC *, CWnd *, UINT kind)
//   ON_WM_CTLCOLOR_REFLECT HBRUSH CtlColor(CDC *, UINT kind)
//   ON_WM_GETDLGCODE       UINT OnGetDlgCode()
#pragma once

#include "platform/CPoint.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/WinMessages.h"

class CCmdTarget;
class CDC;
class CWnd;

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    int cy, cx, y, x;
    DWORD style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
};
using LPCREATESTRUCT = CREATESTRUCT *;

namespace platform {

// What a handler receives: the message and its parameters as dispatched.
struct MessageCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT *result;
};

// Calls the bound member; false when the handler declined (the _EX kinds returning FALSE).
using MessageHandler = bool (*)(CCmdTarget *target, const MessageCall &call);

struct MessageMapEntry {
    UINT message; // WM_ message; WM_COMMAND or WM_NOTIFY with a code; reflected ones + ReflectBase
    UINT code;    // notification code of WM_COMMAND and WM_NOTIFY entries
    UINT firstId; // control or command ids (0 to 0 with code entries means any)
    UINT lastId;
    MessageHandler handler; // nullptr ends a table
};

struct MessageMap {
    const MessageMap *(*base)();
    const MessageMapEntry *entries;
};

constexpr UINT ReflectBase = 0xBC00;

namespace msg {

template <typename> struct MemberOf;
template <typename C, typename F> struct MemberOf<F C::*> { using Class = C; };
template <auto F> using ClassOf = typename MemberOf<decltype(F)>::Class;
template <auto F> ClassOf<F> *Self(CCmdTarget *t) {
    return static_cast<ClassOf<F> *>(t);
}

CWnd *WndFromHandle(LPARAM handle);
CDC *DcFromParam(WPARAM dc);

template <auto F> bool Void(CCmdTarget *t, const MessageCall &) {
    (Self<F>(t)->*F)();
    return true;
}
template <auto F> bool Bool(CCmdTarget *t, const MessageCall &) {
    return (Self<F>(t)->*F)() != 0;
}
template <auto F> bool Range(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(UINT(LOWORD(c.wParam)));
    return true;
}
template <auto F> bool Notify(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(reinterpret_cast<NMHDR *>(c.lParam), c.result);
    return true;
}
template <auto F> bool NotifyEx(CCmdTarget *t, const MessageCall &c) {
    return (Self<F>(t)->*F)(reinterpret_cast<NMHDR *>(c.lParam), c.result) != 0;
}
template <auto F> bool Message(CCmdTarget *t, const MessageCall &c) {
    *c.result = (Self<F>(t)->*F)(c.wParam, c.lParam);
    return true;
}
template <auto F> bool Timer(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(UINT_PTR(c.wParam));
    return true;
}
template <auto F> bool Mouse(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(UINT(c.wParam), CPoint(c.lParam));
    return true;
}
template <auto F> bool Key(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(UINT(c.wParam), UINT(LOWORD(std::uintptr_t(c.lParam))),
                     UINT(HIWORD(std::uintptr_t(c.lParam))));
    return true;
}
template <auto F> bool Focus(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(WndFromHandle(LPARAM(c.wParam)));
    return true;
}
template <auto F> bool Size(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(UINT(c.wParam), int(SHORT(LOWORD(std::uintptr_t(c.lParam)))),
                     int(SHORT(HIWORD(std::uintptr_t(c.lParam)))));
    return true;
}
template <auto F> bool Create(CCmdTarget *t, const MessageCall &c) {
    *c.result = (Self<F>(t)->*F)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
    return true;
}
template <auto F> bool Enable(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(BOOL(c.wParam));
    return true;
}
template <auto F> bool ShowWindow(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(BOOL(c.wParam), UINT(c.lParam));
    return true;
}
template <auto F> bool EraseBkgnd(CCmdTarget *t, const MessageCall &c) {
    *c.result = (Self<F>(t)->*F)(DcFromParam(c.wParam));
    return true;
}
// WM_CTLCOLOR* arrive with the DC in wParam, the control's handle in lParam and the kind in the result.
template <auto F> bool CtlColor(CCmdTarget *t, const MessageCall &c) {
    const UINT kind = UINT(*c.result);
    *c.result = LRESULT((Self<F>(t)->*F)(DcFromParam(c.wParam), WndFromHandle(c.lParam), kind));
    return true;
}
template <auto F> bool CtlColorReflect(CCmdTarget *t, const MessageCall &c) {
    const UINT kind = UINT(*c.result);
    HBRUSH brush = (Self<F>(t)->*F)(DcFromParam(c.wParam), kind);
    *c.result = LRESULT(brush);
    return brush != nullptr;
}
template <auto F> bool DlgCode(CCmdTarget *t, const MessageCall &c) {
    *c.result = LRESULT((Self<F>(t)->*F)());
    return true;
}

} // namespace msg
} // namespace platform

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const platform::MessageMap *GetThisMessageMap();                                                  \
    const platform::MessageMap *GetMessageMap() const override;                                              \
                                                                                                             \
public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const platform::MessageMap *theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const platform::MessageMap *theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                          \
        using TheBaseClass = baseClass;                                                                      \
        static const platform::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const platform::MessageMap map{&TheBaseClass::GetThisMessageMap, entries};                        \
    return &map;                                                                                             \
    }

#define PLATFORM_MSG_ENTRY(message, code, first, last, kind, fn)                                             \
    {message, code, UINT(first), UINT(last), &platform::msg::kind<&ThisClass::fn>},

#define ON_COMMAND(id, fn) PLATFORM_MSG_ENTRY(WM_COMMAND, BN_CLICKED, id, id, Void, fn)
#define ON_COMMAND_RANGE(first, last, fn) PLATFORM_MSG_ENTRY(WM_COMMAND, BN_CLICKED, first, last, Range, fn)
#define ON_CONTROL(code, id, fn) PLATFORM_MSG_ENTRY(WM_COMMAND, code, id, id, Void, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_NOTIFY(code, id, fn) PLATFORM_MSG_ENTRY(WM_NOTIFY, code, id, id, Notify, fn)
#define ON_NOTIFY_RANGE(code, first, last, fn) PLATFORM_MSG_ENTRY(WM_NOTIFY, code, first, last, Notify, fn)
#define ON_CONTROL_REFLECT(code, fn)                                                                         \
    PLATFORM_MSG_ENTRY(platform::ReflectBase + WM_COMMAND, code, 0, 0, Void, fn)
#define ON_CONTROL_REFLECT_EX(code, fn)                                                                      \
    PLATFORM_MSG_ENTRY(platform::ReflectBase + WM_COMMAND, code, 0, 0, Bool, fn)
#define ON_NOTIFY_REFLECT(code, fn)                                                                          \
    PLATFORM_MSG_ENTRY(platform::ReflectBase + WM_NOTIFY, code, 0, 0, Notify, fn)
#define ON_NOTIFY_REFLECT_EX(code, fn)                                                                       \
    PLATFORM_MSG_ENTRY(platform::ReflectBase + WM_NOTIFY, code, 0, 0, NotifyEx, fn)
#define ON_MESSAGE(message, fn) PLATFORM_MSG_ENTRY(message, 0, 0, 0, Message, fn)
#define ON_WM_TIMER() PLATFORM_MSG_ENTRY(WM_TIMER, 0, 0, 0, Timer, OnTimer)
#define ON_WM_PAINT() PLATFORM_MSG_ENTRY(WM_PAINT, 0, 0, 0, Void, OnPaint)
#define ON_WM_LBUTTONDOWN() PLATFORM_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() PLATFORM_MSG_ENTRY(WM_LBUTTONUP, 0, 0, 0, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() PLATFORM_MSG_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, Mouse, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() PLATFORM_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, 0, Mouse, OnMouseMove)
#define ON_WM_MOUSEHOVER() PLATFORM_MSG_ENTRY(WM_MOUSEHOVER, 0, 0, 0, Mouse, OnMouseHover)
#define ON_WM_MOUSELEAVE() PLATFORM_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, Void, OnMouseLeave)
#define ON_WM_KEYDOWN() PLATFORM_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0, Key, OnKeyDown)
#define ON_WM_CHAR() PLATFORM_MSG_ENTRY(WM_CHAR, 0, 0, 0, Key, OnChar)
#define ON_WM_SETFOCUS() PLATFORM_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() PLATFORM_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, Focus, OnKillFocus)
#define ON_WM_SIZE() PLATFORM_MSG_ENTRY(WM_SIZE, 0, 0, 0, Size, OnSize)
#define ON_WM_CREATE() PLATFORM_MSG_ENTRY(WM_CREATE, 0, 0, 0, Create, OnCreate)
#define ON_WM_DESTROY() PLATFORM_MSG_ENTRY(WM_DESTROY, 0, 0, 0, Void, OnDestroy)
#define ON_WM_CLOSE() PLATFORM_MSG_ENTRY(WM_CLOSE, 0, 0, 0, Void, OnClose)
#define ON_WM_CANCELMODE() PLATFORM_MSG_ENTRY(WM_CANCELMODE, 0, 0, 0, Void, OnCancelMode)
#define ON_WM_ENABLE() PLATFORM_MSG_ENTRY(WM_ENABLE, 0, 0, 0, Enable, OnEnable)
#define ON_WM_SHOWWINDOW() PLATFORM_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, ShowWindow, OnShowWindow)
#define ON_WM_ERASEBKGND() PLATFORM_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, EraseBkgnd, OnEraseBkgnd)
#define ON_WM_CTLCOLOR() PLATFORM_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0, CtlColor, OnCtlColor)
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    PLATFORM_MSG_ENTRY(platform::ReflectBase + WM_CTLCOLOR, 0, 0, 0, CtlColorReflect, CtlColor)
#define ON_WM_GETDLGCODE() PLATFORM_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, DlgCode, OnGetDlgCode)
