/*
 * Puts the handheld's window interface on top of Qt widgets, with Qt events coming in as window
 * messages and window calls going out as widget operations. A CWnd owns a WindowImpl that holds
 * its widget, and a shared registry turns handles back into CWnd objects. Events enter at
 * HostEvent and HostPaint, pass through Route to WindowProc and the message maps, and end in
 * DefWindowProc or Default, which can run the widget's own handling. Drawing done outside painting
 * collects on a surface image that HostPaint lays over the widget. Handlers may destroy their own
 * window, so code that goes on after a call out first looks the handle or widget up again.
 */
#include "platform/ui/CWnd.h"

#include "platform/CException.h"
#include "platform/MessageBox.h"
#include "platform/UiCallQueue.h"
#include "platform/Utf8.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"
#include "platform/ui/RunLater.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::detail {
namespace {

// Maps handles to their CWnd objects without owning them. The mutex is there because handles are
// looked up from other threads too, for instance by PostMessage. Since next only grows, the handle
// of a destroyed window finds nothing instead of a newer window.
struct Registry {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, CWnd *> windows;
    // RegisterWindow adds the step before it uses the value, so the first handle given out is
    // 0x1004.
    std::uintptr_t next = 0x1000;
};
// A function-local static is built at its first use, so a window created while other static
// objects are still being initialised finds the registry ready.
Registry &Windows() {
    static Registry registry;
    return registry;
}

// Shows the widget, with the windows it owns above it.
void ShowWithOwnedAbove(QWidget *w) {
    w->show();
    RaiseOwnedWindows(w);
}

// How long the main window's first update waits for the window system to show it.
constexpr int kFirstShowWaitMs = 500;

// Window handles step by 4 so that they never look like small integers.
constexpr std::uintptr_t HandleStep = 4;

// The window holding the stylus capture (user-interface thread only).
HWND g_capture = nullptr;

// Where the stylus last touched, in device-screen coordinates.
std::atomic<int> g_cursorX{0};
std::atomic<int> g_cursorY{0};

// Remembers the pointer position for GetCursorPos. HostMouse calls this before it routes the
// message, so a handler that asks for the cursor gets the position of the event it is handling.
void TrackCursor(QWidget *w, const QPoint &local) {
    const QPoint global = w->mapToGlobal(local);
    g_cursorX = global.x();
    g_cursorY = global.y();
}

// Translates a Qt key into a virtual-key code. A result of 0 means the key has no code here, and
// HostEvent then sends no WM_KEYDOWN for it.
UINT VirtualKey(int qtKey) {
    struct KeyMap {
        int qt;
        UINT vk;
    };
    static const KeyMap keys[] = {{Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},
                                  {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},
                                  {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Left, VK_LEFT},
                                  {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},
                                  {Qt::Key_Down, VK_DOWN},      {Qt::Key_Delete, VK_DELETE}};
    for (const KeyMap &k : keys)
        if (k.qt == qtKey)
            return k.vk;
    // Digits and capital letters have the same number in both systems, so they pass unchanged:
    // Qt::Key_A is 0x41, and so is the virtual key of A. Letter case plays no part here; it shows
    // only in the WM_CHAR character.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return UINT(qtKey);
    return 0;
}

// Packs x into the low word and y into the high word, so the point (10, 20) becomes 0x0014000A.
LPARAM PointParam(const QPoint &p) {
    return MAKELPARAM(p.x(), p.y());
}

// The character a key press types, as WM_CHAR carries it: one printable character (control characters,
// and a press that types several characters at once, give 0).
UINT TypedCharacter(const QKeyEvent &key) {
    // Counting whole code points instead of UTF-16 units lets a character made of a surrogate pair
    // pass as one. Enter gives the text 0x0D, which lies below 0x20, so it yields 0 and travels as
    // a WM_KEYDOWN alone.
    const QList<uint> text = key.text().toUcs4();
    if (text.size() != 1 || text[0] < 0x20 || text[0] == 0x7F)
        return 0;
    return UINT(text[0]);
}

// The focus notification code of a control kind, 0 when it sends none.
UINT FocusCode(const std::wstring &kind, bool gained) {
    if (kind == WC_EDIT)
        return gained ? EN_SETFOCUS : EN_KILLFOCUS;
    if (kind == WC_BUTTON)
        return gained ? BN_SETFOCUS : BN_KILLFOCUS;
    if (kind == WC_LISTBOX)
        return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
    if (kind == WC_COMBOBOX)
        return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
    return 0;
}

} // namespace

HostBase::~HostBase() = default;

// Gives the window a new handle. The counter step and the map entry happen under one lock, so two
// threads creating windows cannot get the same number.
HWND RegisterWindow(CWnd *wnd) {
    Registry &r = Windows();
    std::lock_guard guard(r.lock);
    r.next += HandleStep;
    r.windows[r.next] = wnd;
    return reinterpret_cast<HWND>(r.next);
}

// Points an existing handle at another object. SubclassWindow needs this so that handles already
// stored elsewhere, such as in the parent's list of children, find the new owner without being
// changed.
void RebindWindow(HWND hwnd, CWnd *wnd) {
    Registry &r = Windows();
    std::lock_guard guard(r.lock);
    r.windows[reinterpret_cast<std::uintptr_t>(hwnd)] = wnd;
}

void UnregisterWindow(HWND hwnd) {
    Registry &r = Windows();
    std::lock_guard guard(r.lock);
    r.windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

// The length is passed along, so the conversion does not stop at a null character inside the text.
QString ToQString(const CString &text) {
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

CString FromQString(const QString &text) {
    return CString(text.toStdWString());
}

// Returns null for a plain Qt widget, and also for a host widget whose window state has gone,
// because the WindowImpl destructor clears the back pointer. HostEvent and HostMouse rely on the
// second case when they compare the result with the impl they started with.
WindowImpl *ImplOf(const QWidget *widget) {
    const auto *host = dynamic_cast<const HostBase *>(widget);
    return host ? host->impl : nullptr;
}

CWnd *WndOf(const QWidget *widget) {
    WindowImpl *impl = ImplOf(widget);
    return impl ? impl->owner : nullptr;
}

// Registers the handle and links the widget back to this state, so from here on the widget's
// events are routed to the owner. A null class name becomes the empty kind, which marks a window
// that is not a control.
WindowImpl::WindowImpl(CWnd *ownerWnd, QWidget *w, UINT controlId, DWORD windowStyle,
                       const wchar_t *className)
    : owner(ownerWnd), widget(w), id(controlId), style(windowStyle), kind(className ? className : L"") {
    hwnd = RegisterWindow(owner);
    if (auto *host = dynamic_cast<HostBase *>(w))
        host->impl = this;
}

// The back pointer is cut before hide(), because hiding makes Qt deliver events at once: HostEvent
// then sees a null impl and leaves them to the widget instead of calling into an owner that is
// being taken apart.
WindowImpl::~WindowImpl() {
    if (widget) {
        // The widget may be in the middle of one of its own events: it goes when the event loop is
        // back, hidden and deaf until then.
        if (auto *host = dynamic_cast<HostBase *>(widget.data()))
            host->impl = nullptr;
        if (QWidget::mouseGrabber() == widget)
            widget->releaseMouse();
        widget->hide();
        widget->deleteLater();
    }
    WidgetGone();
}

// Cuts the ties between the state and the rest of the program: timers, pending defaults, capture,
// registry entry and the owner's handle. A second call finds the timers empty and the handle null,
// so it has nothing left to undo.
void WindowImpl::WidgetGone() {
    // The window may be going down inside the timeout of one of these timers, so they are handed
    // to deleteLater instead of being deleted here. Should one still fire before that, its
    // callback no longer finds the handle and returns.
    for (auto &t : timers)
        t.second.release()->deleteLater();
    timers.clear();
    defaults.clear();
    // A window that goes takes its stylus capture with it, also the grab of its widget, which may stay
    // until the event loop deletes it.
    if (widget && QWidget::mouseGrabber() == widget)
        widget->releaseMouse();
    if (hwnd && g_capture == hwnd)
        g_capture = nullptr;
    if (hwnd) {
        UnregisterWindow(hwnd);
        hwnd = nullptr;
    }
    widget = nullptr;
    if (owner)
        owner->m_hWnd = nullptr;
}

// Returns the drawing image at the widget's present size, and at least 1 by 1 pixel. After a size
// change a new image is filled with the window colour and the old one copied to its top left:
// growing from 100 to 120 pixels wide keeps the drawing and adds a 20-pixel strip of background,
// while shrinking cuts the drawing off.
std::shared_ptr<QImage> WindowImpl::Surface() {
    const QSize size = widget ? widget->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
    if (surface && surface->size() == size)
        return surface;
    auto fresh = std::make_shared<QImage>(size, gdi::SurfaceFormat);
    fresh->fill(widget ? widget->palette().color(QPalette::Window) : QColor(Qt::white));
    if (surface) {
        QPainter p(fresh.get());
        p.drawImage(0, 0, *surface);
    }
    surface = fresh;
    return surface;
}

// Counts an opened device context; every call needs a matching DcEnded. If the surface is created
// only for this context, its cache key is noted so that DcEnded can tell whether anything was
// drawn on it.
std::shared_ptr<QImage> WindowImpl::DcStarted() {
    ++dcsOpen;
    if (!surface)
        undrawnSurface = Surface()->cacheKey();
    return Surface();
}

// Returns true when the caller should have the widget show the surface. The decision falls when
// the last context closes: a surface made for a context that drew nothing, for example one opened
// just to measure text, is dropped and false returned. If it were kept, HostPaint would cover the
// widget with an image of plain background.
bool WindowImpl::DcEnded() {
    dcsOpen = std::max(0, dcsOpen - 1);
    if (dcsOpen > 0)
        return true;
    // Drawing on the pixels (or the surface growing) gives the image another key.
    const bool undrawn = undrawnSurface && surface && surface->cacheKey() == *undrawnSurface;
    undrawnSurface.reset();
    if (undrawn)
        surface.reset();
    return !undrawn;
}

// Asks only the direct Qt parent and does not climb further, so a window whose widget sits inside
// a plain Qt widget has no parent here.
CWnd *WindowImpl::Parent() const {
    return widget ? WndOf(widget->parentWidget()) : nullptr;
}

// Sends the control's notification as WM_COMMAND, with the id in the low word and the code in the
// high word. It stays silent while quiet is above zero, which is how DefWindowProc changes texts
// and check marks without the parent taking it for the user's doing. The parent's handler may
// destroy this control, so nothing of this state is used after the send.
void WindowImpl::NotifyParent(UINT code) {
    if (quiet)
        return;
    if (CWnd *parent = Parent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(int(id), int(code)), LPARAM(hwnd));
}

LRESULT WindowImpl::NotifyParent(NMHDR &hdr) {
    hdr.hwndFrom = hwnd;
    hdr.idFrom = id;
    if (quiet)
        return 0;
    CWnd *parent = Parent();
    return parent ? parent->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&hdr)) : 0;
}

// Sends a Qt event through the owner's handlers, with the widget's own handling waiting as the
// default. That default runs when no handler takes the message, or when a handler calls Default(),
// and at most once. The result tells whether it ran; it is also true when the window was destroyed
// on the way, so the caller does not treat the event as consumed by a living window.
bool WindowImpl::Route(UINT message, WPARAM wParam, LPARAM lParam,
                       const std::function<void()> &defaultHandling) {
    const HWND self = hwnd;
    defaults.push_back(DefaultFrame{defaultHandling, false});
    // The depth marks this call's own frame, since handlers can cause further events that push
    // frames of their own. With one outer frame present, depth is 2, the frame is at index 1, and
    // resize(1) removes it together with any that a nested SendMessage left behind when it threw.
    const std::size_t depth = defaults.size();
    try {
        owner->WindowProc(message, wParam, lParam);
    } catch (...) {
        // The handler failed: its default frame goes, the failure goes on to the guarded entry point.
        if (CWnd::FromHandle(self) && defaults.size() >= depth)
            defaults.resize(depth - 1);
        throw;
    }
    // A handler may have destroyed the window, and this state with it.
    if (!CWnd::FromHandle(self))
        return true;
    const bool ran = defaults.size() >= depth && defaults[depth - 1].ran;
    if (defaults.size() >= depth)
        defaults.resize(depth - 1);
    return ran;
}

// Must be called from within a catch block, because the bare throw raises the current exception
// again to find its type; with no exception active it would end the program. The first matching
// catch chooses the text, so the specific types stand before the general ones.
void ReportEscapedException(bool later) noexcept {
    try {
        CString text;
        try {
            throw;
        } catch (const CFileException &e) {
            text = CString(L"文件操作失败 ") + e.m_strFileName;
        } catch (const CArchiveException &e) {
            text = CString(L"文件格式错误 ") + e.m_strFileName;
        } catch (const std::exception &e) {
            text = CString(L"程序出错: ") + platform::FromUtf8(e.what());
        } catch (...) {
            text = L"程序出错";
        }
        // One report at a time: a failure while the surveyor reads the last one is not stacked on it.
        static bool reporting = false;
        // The text is captured by value, because with later set the lambda runs after this
        // function has returned.
        auto show = [text] {
            if (reporting)
                return;
            reporting = true;
            // The flag is reset by a destructor, so an exception from the message box cannot leave
            // it set and silence all later reports.
            struct Done {
                ~Done() { reporting = false; }
            } done;
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        };
        if (later)
            platform::RunLater(show);
        else
            show();
    } catch (...) {
        // Nothing more can be told: the program goes on.
    }
}

void WindowImpl::SetOwnerDraw(bool on) {
    ownerDraw = on;
    // An owner-drawn button may follow the mouse over it (hover looks), so it hears moves without a press.
    if (widget)
        widget->setMouseTracking(on);
}

// Turns a mouse event into a message. Moves go out whichever button is down, but presses and
// releases only for the left button; the others are left to the widget.
bool HostMouse(QWidget *self, WindowImpl *impl, QMouseEvent *me, QPoint local,
               const std::function<bool()> &base) {
    if (!impl || !impl->owner)
        return base();
    // Stays true when a handler takes the message without running the widget's handling, so Qt is
    // told that the event was dealt with.
    bool result = true;
    auto runBase = [&] { result = base(); };
    if (me->type() == QEvent::MouseMove) {
        TrackCursor(self, local);
        const WPARAM keys = (me->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
        impl->Route(WM_MOUSEMOVE, keys, PointParam(local), runBase);
        return result;
    }
    if (me->button() != Qt::LeftButton)
        return base();
    TrackCursor(self, local);
    const UINT message = me->type() == QEvent::MouseButtonPress     ? WM_LBUTTONDOWN
                         : me->type() == QEvent::MouseButtonRelease ? WM_LBUTTONUP
                                                                    : WM_LBUTTONDBLCLK;
    const WPARAM keys = me->type() == QEvent::MouseButtonRelease ? 0 : MK_LBUTTON;
    // Worked out before Route, since the handler may destroy the window and with it the kind and
    // style read here.
    const bool notifyTap = message == WM_LBUTTONUP && impl->kind == WC_STATIC && (impl->style & SS_NOTIFY);
    const QPointer<QWidget> guard(self);
    // The widget's handling did not run, so the event is accepted explicitly; an ignored mouse
    // event would be passed by Qt to the parent widget and handled a second time there.
    if (!impl->Route(message, keys, PointParam(local), runBase))
        me->accept();
    if (notifyTap && guard && ImplOf(self) == impl)
        impl->NotifyParent(STN_CLICKED);
    return result;
}

// Entry point for the events of a host widget. Mouse, key, focus and the window's own show and
// hide events go through Route, so a handler decides whether the widget's handling runs. For
// leave, resize and enabled changes the widget handles the event first and the message follows, so
// handlers see the new state but cannot prevent it.
bool HostEvent(QWidget *self, WindowImpl *impl, QEvent *e, const std::function<bool()> &base) {
    if (!impl || !impl->owner)
        return base();
    bool result = true;
    auto runBase = [&] { result = base(); };
    const QPointer<QWidget> guard(self);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        return HostMouse(self, impl, me, me->position().toPoint(), base);
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(e);
        // Three cases follow. Left arrow has a code but no character, so it sends WM_KEYDOWN with
        // the widget's handling as default. The letter a has both, so it sends 0x41 as a key, with
        // an empty default, and then 0x61 as a character. A plus sign has only a character and
        // sends just WM_CHAR. A key with neither goes straight to the widget.
        const UINT vk = VirtualKey(ke->key());
        const UINT ch = TypedCharacter(*ke);
        if (!ch) {
            if (!vk)
                return base();
            impl->Route(WM_KEYDOWN, vk, 1, runBase);
            return result;
        }
        // A key that types a character: WM_KEYDOWN (for a key with a code), then WM_CHAR with the
        // character, whatever the key-down handler did. The widget's own handling of the key (an edit
        // types the character) is WM_CHAR's default, so a character handler sees the text as it was
        // before the character and decides whether it is typed.
        if (vk)
            impl->Route(WM_KEYDOWN, vk, 1, [] {});
        // The key-down handler may have destroyed the window or its widget, so both are checked
        // before the character is sent.
        if (guard && ImplOf(self) == impl)
            impl->Route(WM_CHAR, ch, 1, runBase);
        return result;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool gained = e->type() == QEvent::FocusIn;
        impl->Route(gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, runBase);
        if (guard && ImplOf(self) == impl)
            if (const UINT code = FocusCode(impl->kind, gained))
                impl->NotifyParent(code);
        return result;
    }
    case QEvent::Leave: {
        result = base();
        if (impl->trackFlags & TME_LEAVE) {
            // Cleared before the message goes out, so a handler that asks for tracking again keeps
            // its new request. Clearing the hover flag as well cancels a hover still waiting,
            // because its timer tests that flag.
            impl->trackFlags = 0;
            impl->owner->SendMessage(WM_MOUSELEAVE, 0, 0);
        }
        return result;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        if (e->type() == QEvent::Show)
            impl->paintPending = true;
        // Only the window's own showing and hiding, not that of a parent.
        if (e->spontaneous())
            return base();
        impl->Route(WM_SHOWWINDOW, e->type() == QEvent::Show ? TRUE : FALSE, 0, runBase);
        return result;
    }
    case QEvent::Resize: {
        impl->paintPending = true;
        result = base();
        impl->owner->SendMessage(WM_SIZE, 0, MAKELPARAM(self->width(), self->height()));
        return result;
    }
    case QEvent::EnabledChange: {
        result = base();
        impl->owner->SendMessage(WM_ENABLE, self->isEnabled() ? TRUE : FALSE, 0);
        return result;
    }
    default:
        return base();
    }
}

// Paints in layers: first the background chosen by the parent, then WM_PAINT or the widget's own
// painting, and last the surface with what was drawn through device contexts. An owner-drawn
// button skips the first two and draws straight onto the surface.
void HostPaint(QWidget *self, WindowImpl *impl, const std::function<void()> &base) {
    if (!impl || !impl->owner) {
        base();
        return;
    }
    if (impl->ownerDraw) {
        auto *button = qobject_cast<QAbstractButton *>(self);
        CDC dc;
        dc.AttachSurface(impl->Surface());
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = impl->id;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (button && button->isDown() ? ODS_SELECTED : 0) |
                         (self->hasFocus() ? ODS_FOCUS : 0) | (self->isEnabled() ? 0 : ODS_DISABLED);
        item.hwndItem = impl->hwnd;
        item.hDC = &dc;
        item.rcItem = RECT{0, 0, self->width(), self->height()};
        LRESULT r = 0;
        // The request goes directly to the control as a reflected message; the parent is not asked
        // on this path.
        impl->owner->OnChildNotify(WM_DRAWITEM, impl->id, LPARAM(&item), &r);
    } else {
        if (impl->kind == WC_STATIC || impl->kind == WC_BUTTON) {
            // The colour query: the parent (or the control itself, reflected) chooses text colour,
            // font and background brush.
            if (CWnd *parent = impl->Parent()) {
                // This context has no surface. It only carries the handler's choices, and the text
                // colour and font are read back from it after the call. If no brush comes back,
                // the control keeps its present looks.
                CDC dc;
                const UINT message = impl->kind == WC_STATIC ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN;
                auto brush =
                    reinterpret_cast<HBRUSH>(parent->SendMessage(message, WPARAM(&dc), LPARAM(impl->hwnd)));
                if (brush) {
                    QPainter bg(self);
                    if (brush->log.lbStyle != BS_NULL)
                        bg.fillRect(self->rect(), gdi::ToQColor(brush->log.lbColor));
                    QPalette pal = self->palette();
                    const QColor text = gdi::ToQColor(dc.GetTextColor());
                    // The palette, and below it the font, are set only when they differ: setting
                    // them makes Qt ask for another paint, so doing it on every paint would keep
                    // the control repainting without end. The stock system font counts as no
                    // choice and leaves the widget's font alone.
                    if (pal.color(QPalette::WindowText) != text) {
                        pal.setColor(QPalette::WindowText, text);
                        pal.setColor(QPalette::ButtonText, text);
                        self->setPalette(pal);
                    }
                    LOGFONT lf;
                    if (CFont *font = dc.GetCurrentFont();
                        font && font->GetLogFont(&lf) &&
                        font->GetSafeHandle() != GetStockObject(SYSTEM_FONT)) {
                        const QFont qf = gdi::ToQFont(lf);
                        if (self->font() != qf)
                            self->setFont(qf);
                    }
                }
            }
        }
        // WM_PAINT only for an invalidated window (or one shown or resized since its last paint): a
        // repaint that only shows what was drawn on the surface outside painting keeps that drawing.
        if (impl->paintPending || !impl->surface) {
            // Cleared before the handler runs, so an Invalidate made while painting sets it again
            // and leads to another WM_PAINT.
            impl->paintPending = false;
            impl->Route(WM_PAINT, 0, 0, base);
        } else {
            base();
        }
    }
    if (impl->surface) {
        QPainter p(self);
        p.drawImage(0, 0, *impl->surface);
    }
}

} // namespace platform::detail

using namespace platform::detail;

namespace platform::msg {
CWnd *WndFromHandle(LPARAM handle) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(handle));
}
CDC *DcFromParam(WPARAM dc) {
    return reinterpret_cast<CDC *>(dc);
}
} // namespace platform::msg

// Asks for one hover or leave message; new flags are added to requests still waiting. HostEvent
// answers a leave request, while a hover request starts a one-shot timer, of 400 ms for
// HOVER_DEFAULT.
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    CWnd *wnd = track ? CWnd::FromHandle(track->hwndTrack) : nullptr;
    WindowImpl *impl = wnd ? wnd->Impl() : nullptr;
    if (!impl || !impl->widget)
        return FALSE;
    impl->trackFlags |= track->dwFlags & (TME_HOVER | TME_LEAVE);
    if (track->dwFlags & TME_HOVER) {
        const HWND hwnd = impl->hwnd;
        const int ms = track->dwHoverTime == HOVER_DEFAULT ? 400 : int(track->dwHoverTime);
        // The callback holds the handle instead of a pointer, and having the widget as context
        // stops it when the widget is deleted. The flag is cleared even if the pointer has moved
        // off the widget, so one request gives at most one message.
        QTimer::singleShot(ms, impl->widget.data(), [hwnd] {
            CWnd *target = CWnd::FromHandle(hwnd);
            WindowImpl *i = target ? target->Impl() : nullptr;
            if (!i || !i->widget || !(i->trackFlags & TME_HOVER))
                return;
            i->trackFlags &= ~TME_HOVER;
            if (i->widget->underMouse())
                target->SendMessage(WM_MOUSEHOVER, 0, PointParam(i->widget->mapFromGlobal(QCursor::pos())));
        });
    }
    return TRUE;
}

// CCmdTarget

const platform::MessageMap *CCmdTarget::GetThisMessageMap() {
    // An entry with a null handler ends the list; DispatchToMap stops at it. This class is the
    // root, so its map has no base.
    static const platform::MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const platform::MessageMap map{nullptr, entries};
    return &map;
}

const platform::MessageMap *CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Searches the object's own map first and then those of its base classes, so a derived class's
// entry wins. Commands and notifications must match in code and fall within the entry's id range:
// id 7 fits an entry for 5 to 9. Reflected ones are compared by code but not by id, since they are
// already at the control concerned. A handler that returns false lets the search go on.
bool CCmdTarget::DispatchToMap(UINT message, UINT code, UINT id, const platform::MessageCall &call) {
    const bool withCode = message == WM_COMMAND || message == WM_NOTIFY ||
                          message == platform::ReflectBase + WM_COMMAND ||
                          message == platform::ReflectBase + WM_NOTIFY;
    const bool withId = message == WM_COMMAND || message == WM_NOTIFY;
    for (const platform::MessageMap *map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const platform::MessageMapEntry *e = map->entries; e->handler; ++e) {
            if (e->message != message)
                continue;
            if (withCode && e->code != code)
                continue;
            if (withId && (id < e->firstId || id > e->lastId))
                continue;
            if (e->handler(this, call))
                return true;
        }
    }
    return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, LPARAM lParam, LRESULT *result) {
    // Gives handlers a place to write their result when the caller passed none.
    LRESULT ignored = 0;
    const platform::MessageCall call{WM_COMMAND, MAKEWPARAM(int(id), code), lParam,
                                     result ? result : &ignored};
    return DispatchToMap(WM_COMMAND, UINT(code), id, call) ? TRUE : FALSE;
}

// CWnd

const platform::MessageMap *CWnd::GetThisMessageMap() {
    static const platform::MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const platform::MessageMap map{&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

const platform::MessageMap *CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

// By now the derived part of the object is gone, so virtual calls made from here reach CWnd's own
// versions. A derived class whose WM_DESTROY handling must run has to destroy its window before
// this point.
CWnd::~CWnd() {
    DestroyWindow();
}

// Returns null for a null, unknown or already destroyed handle, which makes it the usual test of
// whether a window survived a call to a handler.
CWnd *CWnd::FromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    Registry &r = Windows();
    std::lock_guard guard(r.lock);
    auto it = r.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == r.windows.end() ? nullptr : it->second;
}

// The handles are copied first because destroying a window changes the registry and takes the same
// lock, which cannot be taken twice by one thread. They are destroyed newest first, and each is
// looked up again because an earlier one may have taken it along.
void CWnd::DestroyAllWindows() {
    std::vector<std::uintptr_t> handles;
    {
        Registry &r = Windows();
        std::lock_guard guard(r.lock);
        for (const auto &entry : r.windows)
            handles.push_back(entry.first);
    }
    std::sort(handles.begin(), handles.end(), std::greater<>());
    for (const std::uintptr_t handle : handles)
        if (CWnd *wnd = FromHandle(reinterpret_cast<HWND>(handle)))
            wnd->DestroyWindow();
}

// Takes ownership of the state and enters the window at the end of its parent's list of children.
// That creation order is the tab order in GetNextDlgTabItem and decides which of two equal ids
// GetDlgItem finds.
void CWnd::AttachImpl(std::unique_ptr<WindowImpl> impl) {
    m_impl = std::move(impl);
    m_hWnd = m_impl ? m_impl->hwnd : nullptr;
    if (m_impl && m_impl->widget) {
        if (CWnd *parent = m_impl->Parent())
            parent->m_impl->children.push_back(m_hWnd);
    }
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect, CWnd *parent, UINT id,
                  void *) {
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

// Fails when this object already has a window or MakeWidget supplies no widget. A parent without a
// window of its own counts as no parent. The state is attached before WM_CREATE is sent, so the
// handler can use the window and add child controls to it.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT &rect,
                    CWnd *parent, UINT id, void *) {
    if (m_hWnd)
        return FALSE;
    QWidget *parentWidget = parent && parent->m_impl ? parent->m_impl->widget.data() : nullptr;
    const std::wstring kind = className ? className : L"";
    QWidget *w = MakeWidget(kind, style, windowName ? CString(windowName) : CString(), parentWidget);
    if (!w)
        return FALSE;
    if (!parentWidget)
        platform::detail::EnsureWindowPlacement();
    // A popup window with an owner is a window of its own, placed in screen coordinates, that belongs to
    // its owner: a modal dialog owning it does not block it.
    if ((style & WS_POPUP) && !(style & WS_CHILD) && parentWidget && kind.empty())
        w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto impl = std::make_unique<WindowImpl>(this, w, id, style, kind.c_str());
    impl->exStyle = exStyle;
    impl->SetOwnerDraw(kind == WC_BUTTON && (style & BS_TYPEMASK) == BS_OWNERDRAW);
    AttachImpl(std::move(impl));
    const CRect r(rect);
    // The rectangle given for a combo box includes its dropped-down list, so the height of the
    // closed control is taken from ComboEditHeight instead.
    const int height = kind == WC_COMBOBOX ? ComboEditHeight() : r.Height();
    w->setGeometry(r.left, r.top, std::max(0, r.Width()), std::max(0, height));
    if (windowName && kind.empty())
        w->setWindowTitle(QString::fromWCharArray(windowName));
    if (style & WS_DISABLED)
        w->setEnabled(false);
    CREATESTRUCT cs{nullptr, r.Height(), r.Width(), r.top, r.left, style, windowName, className};
    // A handler that returns -1 refuses the window, which is then taken down again. The window is
    // shown only after this message, so controls made by the handler appear with it. The handler
    // may also have destroyed the window itself, which is why the state is tested again below.
    if (SendMessage(WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (m_impl && (style & WS_VISIBLE))
        ShowWithOwnedAbove(w);
    return m_hWnd ? TRUE : FALSE;
}

// Takes the window down in a fixed order: WM_DESTROY while children and widget still exist, then
// the children, then the entry in the parent's list, and last the state, whose destructor hides
// the widget. A WM_DESTROY handler may already have destroyed the window, so the state is tested
// again before each step. Returns FALSE when there was no window.
BOOL CWnd::DestroyWindow() {
    if (!m_impl)
        return FALSE;
    if (m_hWnd)
        WindowProc(WM_DESTROY, 0, 0);
    // The child windows go with it, each told so; a member object that took over a control is then free
    // to take the control of the next window made from the same template.
    if (m_impl) {
        // A copy, because each child that is destroyed removes itself from the original list.
        const std::vector<HWND> children = m_impl->children;
        for (HWND child : children)
            if (CWnd *wnd = FromHandle(child); wnd && wnd != this)
                wnd->DestroyWindow();
    }
    if (m_impl && m_impl->widget) {
        if (CWnd *parent = m_impl->Parent()) {
            auto &siblings = parent->m_impl->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), m_hWnd), siblings.end());
        }
    }
    m_impl.reset();
    m_hWnd = nullptr;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd *parent) {
    CWnd *item = parent ? parent->GetDlgItem(int(id)) : nullptr;
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Moves a living window from its present object to this one, which must not have a window yet.
// Handle, widget, children and timers stay as they are. The former owner is left without a window,
// so its later DestroyWindow does nothing. PreSubclassWindow comes last so that it can already use
// the window; no WM_CREATE is sent.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    CWnd *current = FromHandle(hwnd);
    if (!current || current == this || m_hWnd || !current->m_impl)
        return FALSE;
    m_impl = std::move(current->m_impl);
    current->m_hWnd = nullptr;
    m_impl->owner = this;
    m_hWnd = hwnd;
    RebindWindow(hwnd, this);
    PreSubclassWindow();
    return TRUE;
}

int CWnd::GetDlgCtrlID() const {
    return m_impl ? int(m_impl->id) : 0;
}

int CWnd::SetDlgCtrlID(int id) {
    if (!m_impl)
        return 0;
    const int old = int(m_impl->id);
    m_impl->id = UINT(id);
    return old;
}

void CWnd::SetWindowText(LPCTSTR text) {
    SendMessage(WM_SETTEXT, 0, LPARAM(text ? text : L""));
}

// Asks for the length first and then for the text, with one place more for the closing null. Both
// go out as messages, so a handler for WM_GETTEXT can supply the text.
void CWnd::GetWindowText(CString &text) const {
    const int length = GetWindowTextLength();
    std::wstring buffer(std::size_t(length) + 1, L'\0');
    GetWindowText(buffer.data(), length + 1);
    text = CString(buffer.c_str());
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    return int(const_cast<CWnd *>(this)->SendMessage(WM_GETTEXT, WPARAM(maxCount), LPARAM(buffer)));
}

int CWnd::GetWindowTextLength() const {
    return int(const_cast<CWnd *>(this)->SendMessage(WM_GETTEXT, 0, 0));
}

// The stored bits for visible and disabled describe the window at its creation, so they are
// replaced by the widget's present state. In Qt that state includes the ancestors: a control in a
// hidden parent counts as not visible.
DWORD CWnd::GetStyle() const {
    if (!m_impl)
        return 0;
    DWORD style = m_impl->style & ~(WS_VISIBLE | WS_DISABLED);
    if (m_impl->widget && m_impl->widget->isVisible())
        style |= WS_VISIBLE;
    if (m_impl->widget && !m_impl->widget->isEnabled())
        style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const {
    return m_impl ? m_impl->exStyle : 0;
}

// Removes before it adds, so a bit named in both ends up set. The new style is only recorded,
// except for a button, which is switched to or from owner drawing and painted again.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!m_impl)
        return FALSE;
    m_impl->style = (m_impl->style & ~remove) | add;
    if (m_impl->kind == WC_BUTTON) {
        m_impl->SetOwnerDraw((m_impl->style & BS_TYPEMASK) == BS_OWNERDRAW);
        Invalidate();
    }
    return TRUE;
}

CWnd *CWnd::GetParent() const {
    return m_impl ? m_impl->Parent() : nullptr;
}

// Looks through the direct children only, not their children in turn, and returns the first with
// this id.
CWnd *CWnd::GetDlgItem(int id) const {
    if (!m_impl)
        return nullptr;
    for (HWND child : m_impl->children) {
        CWnd *wnd = FromHandle(child);
        if (wnd && wnd->GetDlgCtrlID() == id)
            return wnd;
    }
    return nullptr;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd *item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString &text) const {
    text.Empty();
    if (CWnd *item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

// The whole trimmed text must be a number: " 12 " gives 12, while "12a" and an empty text give 0
// with translated set to FALSE. A caller that must tell a real 0 from a failure needs translated.
// A signed value comes back as its bit pattern, so "-5" is 0xFFFFFFFB and becomes -5 again when
// cast to int.
UINT CWnd::GetDlgItemInt(int id, BOOL *translated, BOOL isSigned) const {
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    wchar_t *end = nullptr;
    const long long value =
        isSigned ? std::wcstoll(text, &end, 10) : (long long)std::wcstoull(text, &end, 10);
    const bool ok = !text.IsEmpty() && end && *end == L'\0';
    if (translated)
        *translated = ok ? TRUE : FALSE;
    return ok ? UINT(value) : 0;
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    SetDlgItemText(id, isSigned ? FormatString(L"%d", int(value)) : FormatString(L"%u", value));
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd *item = GetDlgItem(id))
        item->SendMessage(BM_SETCHECK, check, 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd *item = GetDlgItem(id);
    return item ? UINT(item->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

// Both ends of the range belong to the group, and ids without a control are passed over. The other
// buttons are cleared one by one, so ids between the two that are not part of the group would be
// cleared too.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

// Keeps a copy made from the font's description, so the caller's font object need not outlive the
// window. GetFont returns this copy and not the object passed in.
void CWnd::SetFont(CFont *font, BOOL) {
    LOGFONT lf;
    if (!m_impl || !m_impl->widget || !font || !font->GetLogFont(&lf))
        return;
    m_impl->font = std::make_unique<CFont>();
    m_impl->font->CreateFontIndirect(&lf);
    m_impl->widget->setFont(platform::gdi::ToQFont(lf));
}

// The menu is made at the first request and belongs to the window. With revert it is dropped, and
// a pointer handed out earlier must not be used any more.
CMenu *CWnd::GetSystemMenu(BOOL revert) {
    if (!m_impl)
        return nullptr;
    if (revert) {
        m_impl->systemMenu.reset();
        return nullptr;
    }
    if (!m_impl->systemMenu)
        m_impl->systemMenu = std::make_unique<CMenu>();
    return m_impl->systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL) {
    if (!m_impl || !m_impl->widget)
        return nullptr;
    HICON old = m_impl->icon;
    m_impl->icon = icon;
    m_impl->widget->setWindowIcon(icon ? QIcon(QPixmap::fromImage(icon->image)) : QIcon());
    return old;
}

CFont *CWnd::GetFont() const {
    return m_impl ? m_impl->font.get() : nullptr;
}

// Returns whether the window was disabled before, not whether the call succeeded; without a window
// the answer is FALSE as well.
BOOL CWnd::EnableWindow(BOOL enable) {
    if (!m_impl || !m_impl->widget)
        return FALSE;
    const BOOL wasDisabled = m_impl->widget->isEnabled() ? FALSE : TRUE;
    m_impl->widget->setEnabled(enable != 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_impl && m_impl->widget && m_impl->widget->isEnabled();
}

// Every command other than SW_HIDE shows the window. Returns whether it was visible before.
BOOL CWnd::ShowWindow(int command) {
    if (!m_impl || !m_impl->widget)
        return FALSE;
    QWidget *w = m_impl->widget;
    const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    if (command == SW_HIDE) {
        w->hide();
    } else {
        if (command == SW_MAXIMIZE) {
            if (w->isWindow()) {
                // The program's screen, below the window's title bar.
                QRect area = platform::detail::ProgramScreenOf(w);
                if (area.isEmpty()) {
                    const CSize screen = platform::DeviceScreen::Size();
                    area = QRect(0, 0, screen.cx, screen.cy);
                }
                // Moving the top leaves the bottom edge in place, so the height shrinks by the
                // title bar: with a bar of 30 on an area starting at 0, the window begins at 30
                // and still ends at the bottom of the screen.
                area.setTop(area.top() + platform::detail::TitleBarHeightOf(w));
                w->setGeometry(area);
            } else if (w->parentWidget()) {
                w->setGeometry(w->parentWidget()->rect());
            }
        }
        ShowWithOwnedAbove(w);
    }
    return wasVisible;
}

BOOL CWnd::SetForegroundWindow() {
    if (!m_impl || !m_impl->widget)
        return FALSE;
    QWidget *top = m_impl->widget->window();
    top->raise();
    RaiseOwnedWindows(top);
    top->activateWindow();
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const {
    return m_impl && m_impl->widget && m_impl->widget->isVisible();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
    if (m_impl && m_impl->widget)
        m_impl->widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// The window named for the stacking order is not used: unless SWP_NOZORDER is given, this window
// goes to the top. Position and size are kept when their flags say so, and a negative size becomes
// 0.
BOOL CWnd::SetWindowPos(const CWnd *, int x, int y, int cx, int cy, UINT flags) {
    if (!m_impl || !m_impl->widget)
        return FALSE;
    QWidget *w = m_impl->widget;
    const QPoint at = (flags & SWP_NOMOVE) ? w->geometry().topLeft() : QPoint(x, y);
    const QSize size = (flags & SWP_NOSIZE) ? w->size() : QSize(std::max(0, cx), std::max(0, cy));
    w->setGeometry(QRect(at, size));
    if (!(flags & SWP_NOZORDER))
        w->raise();
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    return TRUE;
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (m_impl && m_impl->widget)
        *rect = RECT{0, 0, m_impl->widget->width(), m_impl->widget->height()};
}

// Covers the client area in screen coordinates, without the window system's frame. Without a
// window the rectangle is all zeros.
void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (m_impl && m_impl->widget) {
        const QPoint p = m_impl->widget->mapToGlobal(QPoint(0, 0));
        *rect = RECT{p.x(), p.y(), p.x() + m_impl->widget->width(), p.y() + m_impl->widget->height()};
    }
}

void CWnd::ScreenToClient(LPPOINT point) const {
    if (point && m_impl && m_impl->widget) {
        const QPoint p = m_impl->widget->mapFromGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

void CWnd::ScreenToClient(LPRECT rect) const {
    if (!rect)
        return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPPOINT point) const {
    if (point && m_impl && m_impl->widget) {
        const QPoint p = m_impl->widget->mapToGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

void CWnd::ClientToScreen(LPRECT rect) const {
    if (!rect)
        return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd *alternate) {
    if (!m_impl || !m_impl->widget)
        return;
    QWidget *w = m_impl->widget;
    CWnd *around = alternate ? alternate : GetParent();
    // A window of its own is centred over its owner, the window that holds its parent: a dialog opened
    // from a page of a tabbed dialog centres over that dialog, not over the page lower down in it.
    if (!alternate && around && w->isWindow() && around->m_impl && around->m_impl->widget)
        if (CWnd *owner = WndOf(around->m_impl->widget->window()))
            around = owner;
    CRect area;
    // A child is placed in its parent's coordinates and so needs the client rectangle; a window of
    // its own is placed on the screen and needs the screen rectangle.
    if (around && !w->isWindow())
        around->GetClientRect(area);
    else if (around)
        around->GetWindowRect(area);
    else
        area = CRect(CPoint(0, 0), platform::DeviceScreen::Size());
    // Client geometry, not the frame's: a window's own coordinates never include decorations. A window
    // with the handheld's title bar is centred with its bar, which never goes above the area's top.
    const int bar = w->isWindow() ? platform::detail::TitleBarHeightOf(w) : 0;
    // For an area 400 high, a window 200 high and a bar of 20, the top is (400 - 200 - 20) / 2 +
    // 20 = 110: the bar fills 90 to 110, the window ends at 310, and 90 stay free above and below.
    // A window 500 high would come out at -40, and the maximum puts it at 20, just under its bar.
    const int top = std::max(area.top + bar, area.top + (area.Height() - w->height() - bar) / 2 + bar);
    w->setGeometry(area.left + (area.Width() - w->width()) / 2, top, w->width(), w->height());
    // Centred over a window that lies low on the screen (a library opened from a small dialog), a window
    // still stays on the program's screen.
    if (w->isWindow())
        platform::detail::KeepInsideProgramScreen(w);
}

CWnd *CWnd::SetFocus() {
    CWnd *old = GetFocus();
    if (m_impl && m_impl->widget) {
        QWidget *w = m_impl->widget;
        w->setFocus(Qt::OtherFocusReason);
        // The focus given to a control of a window that is not the active one activates that window, as
        // on the handheld: a window beside the map that moves its focus on after a tap on the map has the
        // keyboard (and hears its control's focus) again, not only once the surveyor taps it.
        QWidget *top = w->window();
        if (top->isVisible() && top->isEnabled() && !top->isActiveWindow() &&
            top->windowType() != Qt::Popup && !top->testAttribute(Qt::WA_ShowWithoutActivating))
            top->activateWindow();
    }
    return old;
}

CWnd *CWnd::GetFocus() {
    QWidget *w = QApplication::focusWidget();
    if (!w) {
        // A window that the platform has not activated (no display) still knows its focus control.
        QWidget *top = QApplication::activeModalWidget();
        if (!top)
            top = QApplication::activeWindow();
        if (top)
            w = top->focusWidget();
    }
    // The focus can lie in an inner widget that Qt made itself, such as the edit line of a combo
    // box; climbing finds the window it belongs to.
    for (; w; w = w->parentWidget())
        if (CWnd *wnd = WndOf(w))
            return wnd;
    return nullptr;
}

// Finds the next or previous child, wrapping around at the ends, that is a tab stop, enabled and
// visible. Returns null when no child other than the given one qualifies.
CWnd *CWnd::GetNextDlgTabItem(CWnd *control, BOOL previous) const {
    if (!m_impl)
        return nullptr;
    const auto &order = m_impl->children;
    const int n = int(order.size());
    if (n == 0)
        return nullptr;
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (control && order[std::size_t(i)] == control->m_hWnd)
            at = i;
    for (int step = 1; step <= n; ++step) {
        // With 4 children, going forward from index 3 gives (3 + 1 + 4) % 4 = 0, the first.
        // Without a starting control, forward begins at -1 and reaches 0, while backward begins at
        // 4 and reaches 3. Adding n keeps the value from going negative, and the last step comes
        // back to the starting control, which is excluded below.
        const int i = ((at < 0 ? (previous ? n : -1) : at) + (previous ? -step : step) % n + n) % n;
        CWnd *wnd = FromHandle(order[std::size_t(i)]);
        if (wnd && wnd != control && (wnd->GetStyle() & WS_TABSTOP) && wnd->IsWindowEnabled() &&
            wnd->IsWindowVisible())
            return wnd;
    }
    return nullptr;
}

// Marks the window for WM_PAINT as well as asking Qt for a repaint. A bare update(), as in
// ShowSurface, only shows the surface again and does not call the paint handler.
void CWnd::Invalidate(BOOL) {
    if (m_impl && m_impl->widget) {
        m_impl->paintPending = true;
        m_impl->widget->update();
    }
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    if (!rect) {
        Invalidate(erase);
        return;
    }
    if (m_impl && m_impl->widget) {
        m_impl->paintPending = true;
        m_impl->widget->update(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    }
}

void CWnd::UpdateWindow() {
    if (!m_impl || !m_impl->widget || !m_impl->widget->isVisible())
        return;
    QPointer<QWidget> w = m_impl->widget;
    // The main window just shown is on the screen only once the window system has shown it, and only
    // then can it be painted there: the update waits for that (a few milliseconds), so that the screen
    // shows the window painted before the program goes on with its start (a receiver's set-up pauses).
    // The window is painted as the window system shows it, with every update asked for until then: once
    // on the screen it is up to date, and painting it all again would only hold back the start.
    // What is handled while waiting can close the window (a termination signal ends the session): then
    // nothing is left to paint.
    if (this == AfxGetMainWnd())
        if (QPointer<QWindow> handle = w->windowHandle(); handle && !handle->isExposed()) {
            QDeadlineTimer deadline(kFirstShowWaitMs);
            while (w && handle && !handle->isExposed() && !deadline.hasExpired()) {
                // This lets other events run, which may delete the widget, so both guarded
                // pointers are tested after it. User input is held back until the wait is over.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (w && handle && !handle->isExposed())
                    QThread::usleep(500);
            }
            // Only a window that is still not on the screen when the time is up goes on to the
            // direct repaint below.
            if (!w || !handle || handle->isExposed())
                return;
        }
    w->repaint();
}

void CWnd::SetRedraw(BOOL redraw) {
    SendMessage(WM_SETREDRAW, WPARAM(redraw), 0);
}

// The caller owns the context and must give it back through ReleaseDC, which deletes it and
// balances the count of open contexts. Without a window the context has no surface.
CDC *CWnd::GetDC() {
    auto *dc = new CDC;
    if (m_impl)
        dc->AttachSurface(m_impl->DcStarted());
    return dc;
}

int CWnd::ReleaseDC(CDC *dc) {
    delete dc;
    // DcEnded returns false when nothing was drawn, and no repaint is asked for then.
    if (!m_impl || m_impl->DcEnded())
        ShowSurface();
    return 1;
}

void CWnd::ShowSurface() {
    if (m_impl && m_impl->widget)
        m_impl->widget->update();
}

// Runs the handlers at once and returns their result. A call from another thread is passed to the
// user-interface thread through the queue and waits for the answer there; without a queue it
// returns 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    const bool otherThread = queue ? !queue->IsUiThread()
                                   : (QCoreApplication::instance() &&
                                      QThread::currentThread() != QCoreApplication::instance()->thread());
    if (otherThread) {
        if (!queue)
            return 0;
        LRESULT result = 0;
        // The handle is carried over instead of the object pointer, because the window may be
        // destroyed before the queue reaches the call.
        const HWND hwnd = m_hWnd;
        queue->Send([&] {
            if (CWnd *wnd = FromHandle(hwnd))
                result = wnd->SendMessage(message, wParam, lParam);
        });
        return result;
    }
    if (!m_impl)
        return WindowProc(message, wParam, lParam);
    // An empty frame shields the default of an event being handled further out. If a paint handler
    // sets a text, DefWindowProc would otherwise find the paint's default on top and run that
    // instead of setting the text.
    m_impl->defaults.push_back(WindowImpl::DefaultFrame{});
    WindowImpl *impl = m_impl.get();
    const std::size_t depth = impl->defaults.size();
    const HWND hwnd = m_hWnd;
    const LRESULT result = WindowProc(message, wParam, lParam);
    // The frame is removed only if the same object still holds the same state; after a destroy or
    // a change of owner the saved pointer is not followed.
    if (FromHandle(hwnd) == this && m_impl.get() == impl && impl->defaults.size() >= depth)
        impl->defaults.resize(depth - 1);
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Starts a repeating timer that sends WM_TIMER, or calls proc if one is given. An id already in
// use gets its timer replaced. The interval is at least 1 ms, and 0 is returned without a window.
// The callback looks the handle up at every tick, so it does nothing once the window has gone.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (!m_impl || !m_impl->widget)
        return 0;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(int(std::max<UINT>(elapse, 1)));
    const HWND hwnd = m_hWnd;
    QObject::connect(timer.get(), &QTimer::timeout, [hwnd, id, proc] {
        platform::detail::Guarded([&] {
            CWnd *wnd = FromHandle(hwnd);
            if (!wnd)
                return;
            if (proc)
                proc(hwnd, WM_TIMER, id, 0);
            else
                wnd->SendMessage(WM_TIMER, id, 0);
        });
    });
    timer->start();
    auto &slot = m_impl->timers[id];
    if (slot) {
        // The replaced timer must not fire again before its deferred deletion runs.
        QTimer *replaced = slot.release();
        replaced->stop();
        replaced->deleteLater();
    }
    slot = std::move(timer);
    return id;
}

// The timer is stopped at once but deleted later, since a handler often ends a timer from within
// that timer's own tick.
BOOL CWnd::KillTimer(UINT_PTR id) {
    if (!m_impl)
        return FALSE;
    auto it = m_impl->timers.find(id);
    if (it == m_impl->timers.end())
        return FALSE;
    it->second->stop();
    it->second.release()->deleteLater();
    m_impl->timers.erase(it);
    return TRUE;
}

bool CWnd::IsTimerSet(UINT_PTR id) const {
    return m_impl && m_impl->timers.count(id) != 0;
}

// Message handlers get the first turn, and DefWindowProc follows only when none of them took the
// message.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Commands, notifications and draw requests have routes of their own, which can offer the message
// to the child it came from; everything else goes to the message map. Returning FALSE sends the
// message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, result);
    case WM_DRAWITEM: {
        auto *item = reinterpret_cast<DRAWITEMSTRUCT *>(lParam);
        CWnd *child = item ? FromHandle(item->hwndItem) : nullptr;
        return child && child->OnChildNotify(message, wParam, lParam, result);
    }
    default:
        break;
    }
    // The colour queries have consecutive numbers and are folded into one WM_CTLCOLOR. The
    // distance from the first gives the kind of control, so a static, the last of them, is kind 6.
    // The kind is put in the result before the dispatch, and what stands there afterwards is taken
    // as the brush.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        *result = LRESULT(message - WM_CTLCOLORMSGBOX);
        const platform::MessageCall call{WM_CTLCOLOR, wParam, lParam, result};
        if (DispatchToMap(WM_CTLCOLOR, 0, 0, call))
            return TRUE;
        // Not handled here: the control may answer for itself.
        *result =
            LRESULT(OnCtlColor(reinterpret_cast<CDC *>(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                               message - WM_CTLCOLORMSGBOX));
        return TRUE;
    }
    const platform::MessageCall call{message, wParam, lParam, result};
    return DispatchToMap(message, 0, 0, call) ? TRUE : FALSE;
}

// Runs the widget's own handling if this message came from a Qt event and that has not run yet.
// Otherwise it carries out the message on the widget itself, according to the widget's type;
// unknown messages give 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_impl && !m_impl->defaults.empty()) {
        WindowImpl::DefaultFrame &frame = m_impl->defaults.back();
        if (frame.run && !frame.ran) {
            // Marked before the run, so a nested call that reaches this frame again does not
            // repeat the widget's handling.
            frame.ran = true;
            frame.run();
            return 0;
        }
    }
    QWidget *w = m_impl ? m_impl->widget.data() : nullptr;
    if (!w)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        const QString text = QString::fromWCharArray(reinterpret_cast<LPCTSTR>(lParam));
        // Raised while the text is set, so that a change signalled by the widget is not passed to
        // the parent as a notification.
        ++m_impl->quiet;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            SetLabelText(l, text);
        else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable())
            c->setEditText(text);
        --m_impl->quiet;
        // An edit reports a text set by code as a change, as the handheld's edit does.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(text);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            QString plain = text;
            // The Qt text uses single line feeds and the program's text uses pairs; WM_GETTEXT
            // converts back. The text is compared first because setting it anew would reset the
            // cursor and the undo history even when nothing changed.
            plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (m->toPlainText() != plain)
                m->setPlainText(plain);
        } else if (m_impl->kind.empty() || w->isWindow())
            w->setWindowTitle(text);
        return TRUE;
    }
    case WM_GETTEXT: {
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            text = g->title();
        else if (auto *l = qobject_cast<QLabel *>(w))
            text = LabelText(l);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            text = e->text();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            text = m->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        else if (auto *c = qobject_cast<QComboBox *>(w))
            text = c->currentText();
        else
            text = w->windowTitle();
        const std::wstring s = text.toStdWString();
        // Without a buffer or a size only the length is returned, not counting the closing null;
        // GetWindowTextLength uses this.
        if (wParam == 0 || lParam == 0)
            return LRESULT(s.size());
        // One place is kept for the closing null: "hello" with room for 4 is cut to "hel", and 3
        // is returned.
        const std::size_t n = std::min<std::size_t>(s.size(), std::size_t(wParam) - 1);
        auto *buffer = reinterpret_cast<LPTSTR>(lParam);
        std::wmemcpy(buffer, s.data(), n);
        buffer[n] = L'\0';
        return LRESULT(n);
    }
    case WM_SETREDRAW:
        w->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case BM_GETCHECK: {
        auto *b = qobject_cast<QAbstractButton *>(w);
        return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    case BM_SETCHECK:
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            ++m_impl->quiet;
            b->setChecked(wParam == BST_CHECKED);
            --m_impl->quiet;
        }
        return 0;
    case BM_CLICK:
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->click();
        return 0;
    default:
        return 0;
    }
}

// Lets a handler run the widget's own handling at a moment of its choosing, before or after its
// own work. It does nothing if that has already run, or if the message came from SendMessage,
// whose frame is empty. The result is 0 in all cases.
LRESULT CWnd::Default() {
    if (!m_impl || m_impl->defaults.empty())
        return 0;
    WindowImpl::DefaultFrame &frame = m_impl->defaults.back();
    if (frame.run && !frame.ran) {
        frame.ran = true;
        frame.run();
    }
    return 0;
}

// The control that sent the command is offered it first, as a reflected message, and if it takes
// it the parent's handlers are not called. A command without a control handle goes straight to
// OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (CWnd *child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        LRESULT r = 0;
        if (child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
            return TRUE;
    }
    return OnCmdMsg(id, int(code), lParam, nullptr);
}

// Follows the same order as OnCommand, child first, but passes the result along, since the sender
// of a notification reads the answer.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT *result) {
    auto *hdr = reinterpret_cast<NMHDR *>(lParam);
    if (!hdr)
        return FALSE;
    if (CWnd *child = FromHandle(hdr->hwndFrom))
        if (child != this && child->OnChildNotify(WM_NOTIFY, WPARAM(hdr->idFrom), lParam, result))
            return TRUE;
    const platform::MessageCall call{WM_NOTIFY, WPARAM(hdr->idFrom), lParam, result};
    return DispatchToMap(WM_NOTIFY, hdr->code, UINT(hdr->idFrom), call) ? TRUE : FALSE;
}

// Offers a control a message about itself. ReflectBase shifts the number, so such entries in the
// control's map do not mix with the same messages arriving from its own children. Kinds other than
// the four tested here are refused.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<NMHDR *>(lParam)->code;
    else if (message != WM_CTLCOLOR && message != WM_DRAWITEM)
        return FALSE;
    const platform::MessageCall call{message, wParam, lParam, result};
    return DispatchToMap(platform::ReflectBase + message, code, 0, call) ? TRUE : FALSE;
}

// This and the handlers after it are what a derived class reaches when it calls the base version:
// they hand the message to the widget's own handling. An override that does not call its base
// version suppresses that handling.
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd *) {
    Default();
}
void CWnd::OnKillFocus(CWnd *) {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
int CWnd::OnCreate(LPCREATESTRUCT) {
    return int(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC *) {
    return BOOL(Default());
}
UINT CWnd::OnGetDlgCode() {
    return UINT(Default());
}

// The kind is passed in through r, and the control's brush comes back in it. A null result tells
// HostPaint to leave the control's looks as they are.
HBRUSH CWnd::OnCtlColor(CDC *dc, CWnd *wnd, UINT kind) {
    // The control answers for itself when it reflects the query (ON_WM_CTLCOLOR_REFLECT).
    if (wnd && wnd != this) {
        LRESULT r = LRESULT(kind);
        if (wnd->OnChildNotify(WM_CTLCOLOR, WPARAM(dc), LPARAM(wnd->m_hWnd), &r))
            return reinterpret_cast<HBRUSH>(r);
    }
    return nullptr;
}

// CClientDC

CClientDC::CClientDC(CWnd *wnd) : m_pWnd(wnd) {
    // Counts as an open context, just like GetDC; the destructor closes it in the way ReleaseDC
    // does.
    if (wnd && wnd->Impl())
        AttachSurface(wnd->Impl()->DcStarted());
}

CClientDC::~CClientDC() {
    // If the handle no longer leads to this window, it was destroyed while the context was open,
    // and there is no surface left to show.
    if (m_pWnd && CWnd::FromHandle(m_pWnd->m_hWnd) == m_pWnd &&
        (!m_pWnd->Impl() || m_pWnd->Impl()->DcEnded()))
        m_pWnd->ShowSurface();
}

// Global messaging calls

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd *wnd = CWnd::FromHandle(hwnd);
    return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

// Returns before the message is handled, on whichever thread it was called. The parameters are
// copied as plain values, so anything lParam points to must live until delivery. TRUE means only
// that the message was queued: the window is looked up again on delivery, and the message is
// dropped if it has gone.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!CWnd::FromHandle(hwnd))
        return FALSE;
    auto deliver = [hwnd, message, wParam, lParam] {
        platform::detail::Guarded([&] {
            if (CWnd *wnd = CWnd::FromHandle(hwnd))
                wnd->SendMessage(message, wParam, lParam);
        });
    };
    // Queuing to the application object makes the call run on that object's thread; the call queue
    // serves only while no Qt application exists.
    if (QCoreApplication *app = QCoreApplication::instance())
        return QMetaObject::invokeMethod(app, deliver, Qt::QueuedConnection) ? TRUE : FALSE;
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    return queue && queue->Post(deliver) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return CWnd::FromHandle(hwnd) ? TRUE : FALSE;
}

CWnd *CWnd::SetCapture() {
    CWnd *previous = GetCapture();
    if (previous && previous != this)
        ReleaseCapture();
    // A second call by the holder must stop here: going on would record tracking as already on,
    // and ReleaseCapture would then leave it on for good.
    if (previous == this)
        return previous;
    g_capture = m_hWnd;
    if (QWidget *w = m_impl ? m_impl->widget.data() : nullptr) {
        // The holder hears every move of the pointer, also one without a press (a hovering pointer).
        m_impl->trackedBeforeCapture = w->hasMouseTracking();
        w->setMouseTracking(true);
        // Qt lets only a visible widget grab the mouse; a hidden one is recorded as the holder
        // without a grab.
        if (w->isVisible())
            w->grabMouse();
    }
    return previous;
}

CWnd *CWnd::GetCapture() {
    return g_capture ? CWnd::FromHandle(g_capture) : nullptr;
}

// Returns FALSE when no window held the capture or the holder has been destroyed. Otherwise the
// widget gets back the mouse tracking it had before SetCapture, which an owner-drawn button needs
// for its hover looks.
BOOL ReleaseCapture() {
    CWnd *holder = CWnd::GetCapture();
    g_capture = nullptr;
    if (!holder)
        return FALSE;
    if (QWidget *w = holder->Impl() ? holder->Impl()->widget.data() : nullptr) {
        if (QWidget::mouseGrabber() == w)
            w->releaseMouse();
        w->setMouseTracking(holder->Impl()->trackedBeforeCapture);
    }
    return TRUE;
}

// Reports the position of the last mouse event seen by HostMouse, not the live pointer, and (0, 0)
// before the first one. The values are atomic, so other threads can read them.
BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    *point = POINT{g_cursorX.load(), g_cursorY.load()};
    return TRUE;
}

// Climbs from the widget under the point to the nearest one that belongs to a CWnd; null where the
// program has no window.
CWnd *CWnd::WindowFromPoint(POINT point) {
    QWidget *w = QApplication::widgetAt(point.x, point.y);
    for (; w; w = w->parentWidget())
        if (CWnd *wnd = WndOf(w))
            return wnd;
    return nullptr;
}
