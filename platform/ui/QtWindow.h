// Inside the window layer only: the Qt side of a CWnd. Each window's widget is a Host<QtWidget>, which
// turns the widget's events into window messages for the CWnd that currently owns it and keeps the
// widget's own handling as the messages' default.
#pragma once

#include "platform/ui/CFont.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace platform {
struct DialogTemplate;
}
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace platform::detail {

struct WindowImpl {
    WindowImpl(CWnd *ownerWnd, QWidget *w, UINT controlId, DWORD windowStyle, const wchar_t *className);
    ~WindowImpl();

    CWnd *owner;
    QPointer<QWidget> widget;
    HWND hwnd = nullptr;
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring kind; // the class name it was made with (WC_BUTTON ...), empty for plain windows
    std::shared_ptr<QImage> surface;
    std::map<UINT_PTR, std::unique_ptr<QTimer>> timers;
    // The widget's own handling of the event being dispatched, innermost last; empty frames stand for
    // messages sent by code, which have no such handling.
    struct DefaultFrame {
        std::function<void()> run;
        bool ran = false;
    };
    std::vector<DefaultFrame> defaults;
    // Set while the layer changes a control itself, so that no user notification is sent.
    int quiet = 0;
    bool ownerDraw = false;
    // Invalidated (or shown, or resized) since the last WM_PAINT: the next paint sends one.
    bool paintPending = true;
    // TME_HOVER and TME_LEAVE while _TrackMouseEvent watches the mouse for this window.
    DWORD trackFlags = 0;
    // Whether the widget heard moves without a press before it took the stylus capture.
    bool trackedBeforeCapture = false;
    bool drawingItem = false;
    // The font set with SetFont (GetFont hands it out).
    std::unique_ptr<CFont> font;
    std::unique_ptr<CMenu> systemMenu; // GetSystemMenu
    HICON icon = nullptr;              // the window's icon (SetIcon; not owned)
    // Wrapper objects the layer made for controls of a resource template, owned here.
    std::vector<std::unique_ptr<CWnd>> ownedChildren;
    // Children in creation order: the tab order.
    std::vector<HWND> children;

    // The surface at the widget's current size (made, or grown keeping its pixels).
    std::shared_ptr<QImage> Surface();
    // The surface for a DC taken outside painting (GetDC, CClientDC), and its end: a surface made for such
    // DCs that none of them drew on goes again when the last of them ends, so that a DC taken only to
    // measure text leaves the window as it was (a control keeps showing itself). DcEnded is true when
    // the surface stays and is to be shown.
    std::shared_ptr<QImage> DcStarted();
    bool DcEnded();
    int dcsOpen = 0;
    std::optional<qint64> undrawnSurface; // the key of a surface made for a DC, as it was made
    // Sends WM_COMMAND with the code to the parent.
    void NotifyParent(UINT code);
    // Sends WM_NOTIFY to the parent; hdr's sender fields are filled in.
    LRESULT NotifyParent(NMHDR &hdr);
    CWnd *Parent() const;
    // The widget's event turned into a message for the owner, with the widget's own handling as default.
    bool Route(UINT message, WPARAM wParam, LPARAM lParam, const std::function<void()> &defaultHandling);
    void WidgetGone();
    void SetOwnerDraw(bool on);
};

// The state behind a widget of the layer; nullptr for any other widget.
WindowImpl *ImplOf(const QWidget *widget);
CWnd *WndOf(const QWidget *widget);
QString ToQString(const CString &text);
CString FromQString(const QString &text);
// Registers a window; its handle.
HWND RegisterWindow(CWnd *wnd);
void RebindWindow(HWND hwnd, CWnd *wnd);
void UnregisterWindow(HWND hwnd);

class HostBase {
public:
    WindowImpl *impl = nullptr;
    virtual ~HostBase();
};

// Reports the exception being handled (call it inside a catch block) through the message-box service:
// the program's handler failed, the program goes on. later: from the event loop's next turn (a failed
// paint must not open a dialog while the widget paints).
void ReportEscapedException(bool later = false) noexcept;
// Runs one entry from Qt's event loop into the program's handlers (events, painting, timers, posted
// messages). No exception leaves it into the event loop: one that a handler lets escape is reported and
// dropped there.
template <typename F> void Guarded(F &&run, bool reportLater = false) noexcept {
    try {
        run();
    } catch (...) {
        ReportEscapedException(reportLater);
    }
}

// Dispatches one Qt event as a message when it is one the handheld's windows receive.
bool HostEvent(QWidget *self, WindowImpl *impl, QEvent *e, const std::function<bool()> &base);
// Dispatches a stylus event as a mouse message; local is the point in self's own coordinates.
bool HostMouse(QWidget *self, WindowImpl *impl, QMouseEvent *e, QPoint local,
               const std::function<bool()> &base);
// Paints the surface over the widget when it has one; owner-drawn controls draw their item first.
void HostPaint(QWidget *self, WindowImpl *impl, const std::function<void()> &base);

template <typename Base> class Host : public Base, public HostBase {
public:
    template <typename... Args> explicit Host(Args &&...args) : Base(std::forward<Args>(args)...) {}
    ~Host() override {
        if (impl)
            impl->WidgetGone();
    }

protected:
    bool event(QEvent *e) override {
        bool handled = true;
        Guarded([&] { handled = HostEvent(this, impl, e, [&] { return Base::event(e); }); });
        return handled;
    }
    void paintEvent(QPaintEvent *e) override {
        Guarded([&] { HostPaint(this, impl, [&] { Base::paintEvent(e); }); }, true);
    }
};

// A control that shows its contents in an inner view (a list's rows, a tree's items, a multi-line edit's
// text): the stylus on the inner view is the stylus on the control, its points in the control's own
// coordinates, so that the control's handlers see the taps on its rows; the view's own handling of the
// stylus is their default.
template <typename Base> class ScrollHost : public Host<Base> {
public:
    using Host<Base>::Host;

protected:
    bool viewportEvent(QEvent *e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return Base::viewportEvent(e);
        }
        auto *me = static_cast<QMouseEvent *>(e);
        const QPoint local = this->viewport()->mapTo(this, me->position().toPoint());
        bool handled = true;
        Guarded([&] {
            handled = HostMouse(this, this->impl, me, local, [&] { return Base::viewportEvent(e); });
        });
        return handled;
    }
};

// A Qt widget for a window class name and style (nullptr for an unknown class).
QWidget *MakeWidget(const std::wstring &className, DWORD style, const CString &text, QWidget *parent);
// Sets a label's text; a static's label keeps drawing it without a text document (ControlFactory.cpp).
void SetLabelText(QLabel *label, const QString &text);
// A label's text as it was set, without the breaks a static shows in a long path.
QString LabelText(const QLabel *label);
// The height of a combo box's edit part (its template height is that of the dropped-down list).
int ComboEditHeight();

// The widget of a window as a Qt class; nullptr when it has none or another one.
template <typename W> W *WidgetAs(const CWnd *wnd) {
    return wnd && wnd->Impl() ? qobject_cast<W *>(wnd->Impl()->widget.data()) : nullptr;
}

// Runs a change by code without the notifications the user's change would send.
template <typename F> void Quietly(const CWnd *wnd, F &&change) {
    WindowImpl *impl = wnd ? wnd->Impl() : nullptr;
    if (impl)
        ++impl->quiet;
    change();
    if (impl)
        --impl->quiet;
}

// The wrapper object the layer gives a control of a resource template.
std::unique_ptr<CWnd> MakeWrapper(const std::wstring &className, DWORD style);
// The controls of a template as children of parent (owned by it), in the template's order; and the
// template's font.
void CreateTemplateControls(CWnd *parent, const DialogTemplate &t);
LOGFONT TemplateLogFont(const DialogTemplate &t);

} // namespace platform::detail
