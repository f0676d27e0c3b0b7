#include "platform/testing/ui/SystemInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

// Where the platform's own events enter Qt (declared for the test library by Qt's test headers).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);

namespace platform::testing::input {
namespace {

// A window manager's stacking: a window goes on top when it is shown or activated, and the windows it
// owns (its dialogs, their title strips) stay above it, so they come along on top of it.
class Stacking : public QObject {
public:
    Stacking() { qApp->installEventFilter(this); }
    quint64 Place(const QWidget *w) const { return m_place.value(w, 0); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) &&
            object->isWidgetType()) {
            auto *w = static_cast<QWidget *>(object);
            if (w->isWindow())
                Raise(w);
        }
        return false;
    }

private:
    static bool Owns(const QWidget *owner, const QWidget *window) {
        for (const QWidget *w = window->parentWidget(); w; w = w->parentWidget())
            if (w->window() == owner)
                return true;
        return false;
    }
    void Raise(const QWidget *window) {
        m_place.insert(window, ++m_counter);
        // The owned windows above it, in the order they lay before.
        QList<const QWidget *> owned;
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible() && Owns(window, w))
                owned.append(w);
        std::sort(owned.begin(), owned.end(),
                  [this](const QWidget *a, const QWidget *b) { return Place(a) < Place(b); });
        for (const QWidget *w : owned)
            m_place.insert(w, ++m_counter);
    }

    QHash<const QWidget *, quint64> m_place;
    quint64 m_counter = 0;
};

Stacking &WindowStacking() {
    static Stacking *stacking = new Stacking; // lives as long as the application
    return *stacking;
}

struct Pointer {
    QPoint at{-1, -1};
    bool down = false;
    QPointer<QWindow> grab; // the window that took the press holds the pointer until the release
    int time = 100000;      // milliseconds of the window system's clock
    int lastPressTime = -100000;
    QPoint lastPressAt{-10000, -10000};
};

Pointer &ThePointer() {
    static Pointer pointer;
    return pointer;
}

// A press within the double-click time at the same place, as Qt judges it, is a double click; taps
// meant apart are kept apart in time.
constexpr int kApart = 1000;
constexpr int kQuickly = 60;

void Deliver(QWindow *window, QEvent::Type type, Qt::MouseButton button) {
    Pointer &p = ThePointer();
    if (!window)
        return;
    const QPointF global(p.at);
    const QPointF local = window->mapFromGlobal(global);
    const Qt::MouseButtons state = p.down ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(window, local, global, state, button, type, Qt::NoModifier, p.time);
}

int Rank(const QWidget *w) {
    if (w->windowType() == Qt::Popup)
        return 2;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::SplashScreen)
        return 1;
    return 0;
}

QWidget *WidgetOfWindow(QWindow *window) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// A window the window manager gives the keyboard to: shown, neither a popup nor a tip, not one that
// declines the focus (a title strip).
bool TakesFocus(QWindow *window) {
    return window && window->isVisible() && !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
           window->type() != Qt::Popup && window->type() != Qt::ToolTip && window->type() != Qt::SplashScreen;
}

// Whether a modal window keeps the input from this one: it is not the modal window, nor a window the
// modal window owns.
bool Blocked(QWindow *window) {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !window)
        return false;
    for (QWindow *w = window; w; w = w->transientParent())
        if (w == modal->windowHandle())
            return false;
    QWidget *widget = WidgetOfWindow(window);
    return !(widget && (widget == modal || modal->isAncestorOf(widget)));
}

// The window manager activates a window (a tap on it, or the focus handed on when the active window
// went or declines it).
void Activate(QWindow *window) {
    if (!window || QGuiApplication::focusWindow() == window)
        return;
    window->requestActivate();
    QCoreApplication::processEvents();
}

// The window that takes the keys now: the focused window if it takes the focus and no modal window
// keeps it from the keyboard; else the one the window manager focuses instead, the modal window or
// the topmost window that takes the focus.
QWindow *KeyboardWindow() {
    // An open popup (a menu, a dropped list) holds the keyboard until it closes.
    if (QWidget *popup = QApplication::activePopupWidget())
        if (popup->windowHandle())
            return popup->windowHandle();
    QWindow *focus = QGuiApplication::focusWindow();
    if (TakesFocus(focus) && !Blocked(focus))
        return focus;
    QWindow *next = nullptr;
    if (QWidget *modal = QApplication::activeModalWidget())
        next = modal->windowHandle();
    else {
        Stacking &stacking = WindowStacking();
        const QWidget *best = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && TakesFocus(w->windowHandle()) &&
                (!best || stacking.Place(w) > stacking.Place(best)))
                best = w;
        next = best ? best->windowHandle() : nullptr;
    }
    Activate(next);
    return next;
}

} // namespace

bool ButtonIsDown() {
    return ThePointer().down;
}

void FollowStacking() {
    WindowStacking();
}

QPoint PointerPosition() {
    return ThePointer().at;
}

QWindow *WindowAt(QPoint screenPoint) {
    Stacking &stacking = WindowStacking();
    if (QWidget *popup = QApplication::activePopupWidget())
        if (popup->windowHandle())
            return popup->windowHandle();
    const QWidget *best = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->windowHandle() || !w->geometry().contains(screenPoint))
            continue;
        if (!best || Rank(w) > Rank(best) ||
            (Rank(w) == Rank(best) && stacking.Place(w) > stacking.Place(best)))
            best = w;
    }
    return best ? best->windowHandle() : nullptr;
}

QWindow *FocusWindow() {
    WindowStacking();
    return KeyboardWindow();
}

void MovePointer(QPoint screenPoint) {
    Pointer &p = ThePointer();
    WindowStacking();
    if (p.at.x() < 0) // the first move comes from nowhere in particular
        p.at = screenPoint;
    const QPoint from = p.at;
    const QPoint delta = screenPoint - from;
    // A move every 6 pixels or so, as a hand's pointer reports them; at least one.
    const int steps = std::max(1, int(std::ceil(std::hypot(delta.x(), delta.y()) / 6.0)));
    for (int i = 1; i <= steps; ++i) {
        p.at = from + delta * i / steps;
        p.time += 8;
        QWindow *target = p.down && p.grab ? p.grab.data() : WindowAt(p.at);
        Deliver(target, QEvent::MouseMove, Qt::NoButton);
        // The program takes each move before the next comes, as it does a hand's (what a move redraws
        // is drawn before the stylus touches down).
        QCoreApplication::processEvents();
    }
}

void PressButton() {
    Pointer &p = ThePointer();
    QWindow *target = WindowAt(p.at);
    // A press on a window the manager can focus brings the keyboard to it.
    if (TakesFocus(target) && !Blocked(target))
        Activate(target);
    const bool quick = p.time - p.lastPressTime < kApart && p.lastPressAt == p.at;
    p.time += quick ? 0 : kApart;
    p.lastPressTime = p.time;
    p.lastPressAt = p.at;
    p.down = true;
    p.grab = target;
    Deliver(target, QEvent::MouseButtonPress, Qt::LeftButton);
}

void ReleaseButton() {
    Pointer &p = ThePointer();
    if (!p.down)
        return;
    QWindow *target = p.grab ? p.grab.data() : WindowAt(p.at);
    p.down = false;
    p.grab = nullptr;
    p.time += kQuickly;
    Deliver(target, QEvent::MouseButtonRelease, Qt::LeftButton);
}

void PressButtonAlone() {
    ThePointer().lastPressTime = -100000;
    PressButton();
}

void TapScreen(QPoint screenPoint) {
    ReleaseButton(); // a button left down by a press that opened a modal loop comes up first
    MovePointer(screenPoint);
    PressButtonAlone(); // a tap of its own, never the second half of a double tap
    ReleaseButton();
    QCoreApplication::processEvents();
}

void DoubleTapScreen(QPoint screenPoint) {
    ReleaseButton();
    MovePointer(screenPoint);
    PressButtonAlone();
    ReleaseButton();
    PressButton();
    ReleaseButton();
    QCoreApplication::processEvents();
}

void DragScreen(QPoint from, QPoint to) {
    ReleaseButton();
    MovePointer(from);
    PressButtonAlone();
    MovePointer(to);
    ReleaseButton();
    QCoreApplication::processEvents();
}

QString TypedText(int key) {
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(key)).toLower();
    return QString();
}

bool PressKey(int key, Qt::KeyboardModifiers modifiers, const QString &text) {
    QPointer<QWindow> window = FocusWindow();
    if (!window)
        return false;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
    if (window)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
    QCoreApplication::processEvents();
    return true;
}

bool PressKeyDown(int key) {
    QWindow *window = FocusWindow();
    if (!window)
        return false;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::processEvents();
    return true;
}

bool RepeatKey(int key) {
    QWindow *window = FocusWindow();
    if (!window)
        return false;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(), true, 1);
    QCoreApplication::processEvents();
    return true;
}

void TypeKeys(const QString &text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // CR LF is one line end
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            PressKey(Qt::Key_Return);
            continue;
        }
        // A character beyond the basic plane (two UTF-16 units) comes as one key's text, as an input
        // method delivers it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            PressKey(Qt::Key_unknown, Qt::NoModifier, text.mid(i, 2));
            ++i;
            continue;
        }
        // A letter's key is its capital's code; the text carries the case typed.
        const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        const Qt::KeyboardModifiers shift =
            c.isUpper() && c.unicode() < 0x80 ? Qt::ShiftModifier : Qt::NoModifier;
        PressKey(key, shift, QString(c));
    }
}

QPoint ScreenPoint(const QWidget *widget, QPoint local) {
    return widget->mapToGlobal(local);
}

bool ReachesWidget(const QWidget *widget, QPoint local) {
    if (!widget || !widget->isVisible())
        return false;
    const QPoint screen = ScreenPoint(widget, local);
    QWindow *window = WindowAt(screen);
    if (!window || window != widget->window()->windowHandle())
        return false;
    const QWidget *top = widget->window();
    const QWidget *under = top->childAt(top->mapFromGlobal(screen));
    if (!under)
        under = top;
    return under == widget || widget->isAncestorOf(under);
}

} // namespace platform::testing::input
