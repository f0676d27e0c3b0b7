/*
 * Drives windows, menus and popups of a Qt program from a test. Keys and taps go in through the
 * input helpers, while the queries give the places of visible items as screen rectangles, whose
 * points can be passed on to the tap functions. Queries that find nothing return an empty value.
 * Settle and WaitUntil run the event loop, so that what a key or tap set off can take effect
 * before the test looks again.
 */
#include "platform/testing/ui/FrameTesting.h"

#include "platform/testing/ui/SystemInput.h"
#include "platform/ui/QtWindow.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QThread>

namespace platform::testing {

bool PressHostKey(CWnd &window, int hostKey, bool alt) {
    QWidget *top = window.Impl() ? window.Impl()->widget.data() : nullptr;
    if (!top)
        return false;
    // The keyboard types into the window that has the focus, whichever window the test names.
    const bool intoThatWindow = input::FocusWindow() && input::FocusWindow() == top->window()->windowHandle();
    // The focus was compared before this press because the key may itself move it or close the
    // window. The key is typed even if another window has the focus; the result is then false.
    const bool typed = input::PressKey(hostKey, alt ? Qt::AltModifier : Qt::NoModifier,
                                       alt ? QString() : input::TypedText(hostKey));
    return typed && intoThatWindow;
}

void HoldHostKey(CWnd &window, int hostKey, int repeats) {
    if (!window.Impl())
        return;
    // The first press, then the presses the held key repeats; its release never comes.
    input::PressKeyDown(hostKey);
    // The first press is not counted: repeats of 3 gives one press and three repeats.
    for (int i = 0; i < repeats; ++i)
        input::RepeatKey(hostKey);
}

// Titles are compared as whole texts, so an '&' that marks a shortcut letter must be in the title
// too. Entries without a submenu are passed over.
bool OpenBarMenu(CWnd &window, const CString &title) {
    QWidget *top = window.Impl() ? window.Impl()->widget.data() : nullptr;
    if (!top)
        return false;
    const QString wanted = detail::ToQString(title);
    for (QMenuBar *bar : top->findChildren<QMenuBar *>())
        for (QAction *action : bar->actions())
            if (action->text() == wanted && action->menu()) {
                const QRect r = bar->actionGeometry(action);
                // A title the bar has no room for (it would lie under or beyond the overflow button) is in
                // the list that button opens.
                auto *more = bar->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"));
                // With the overflow button at x 200, a title whose last pixel is 199 counts as
                // shown and one ending at 200 does not.
                const bool shown =
                    more && more->isVisible() ? r.right() < more->x() : r.right() < bar->width();
                if (!r.isEmpty() && shown) {
                    if (!input::ReachesWidget(bar, r.center()))
                        return false;
                    input::TapScreen(input::ScreenPoint(bar, r.center()));
                } else {
                    if (!more || !more->isVisible() || !input::ReachesWidget(more, more->rect().center()))
                        return false;
                    input::TapScreen(input::ScreenPoint(more, more->rect().center()));
                    // The overflow list has to be open before ShownMenuItem is asked, as that
                    // looks only in the active popup.
                    QCoreApplication::processEvents();
                    const CRect item = ShownMenuItem(title);
                    if (item.IsRectEmpty())
                        return false;
                    input::TapScreen(QPoint(item.CenterPoint().x, item.CenterPoint().y));
                }
                // The tap's events are handled first, so that the result tells whether the menu
                // really opened.
                QCoreApplication::processEvents();
                return action->menu()->isVisible();
            }
    return false;
}

// Without a popup the key would go to the window behind, so none is sent. True says that the key
// was sent, not that an item reacted.
bool PressMenuKey(int hostKey) {
    if (!QApplication::activePopupWidget())
        return false;
    input::PressKey(hostKey);
    QCoreApplication::processEvents();
    return true;
}

// Searches only the popup opened last: while a submenu is open, the items of its parent menu are
// not found.
CRect ShownMenuItem(const CString &text) {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return CRect();
    const QString wanted = detail::ToQString(text);
    for (QAction *action : menu->actions())
        if (action->isVisible() && action->text() == wanted) {
            const QRect r = menu->actionGeometry(action);
            if (r.isEmpty())
                return CRect();
            const QPoint at = menu->mapToGlobal(r.topLeft());
            // Adds the width because a CRect ends one past its last pixel, where QRect::right()
            // names that pixel: from x 10, a width of 50 gives 60, not 59.
            return CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
        }
    return CRect();
}

// When no item is highlighted, place is left untouched, so look at the returned text before using
// it.
CString ActiveMenuItem(CRect *place) {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *action = menu ? menu->activeAction() : nullptr;
    if (!action)
        return CString();
    if (place) {
        const QRect r = menu->actionGeometry(action);
        const QPoint at = menu->mapToGlobal(r.topLeft());
        *place = CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
    }
    return detail::FromQString(action->text());
}

// The point is not checked against the menu; true means only that a popup was open when the tap
// was sent.
bool TapShownMenu(CPoint screenPoint) {
    if (!QApplication::activePopupWidget())
        return false;
    input::TapScreen(QPoint(screenPoint.x, screenPoint.y));
    return true;
}

namespace {

// The popup open now: the active one, else the visible popup window shown last.
QWidget *OpenPopup() {
    if (QWidget *active = QApplication::activePopupWidget())
        return active;
    QWidget *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup)
            shown = w;
    return shown;
}

} // namespace

CRect ShownListRow(const CString &text) {
    QWidget *popup = OpenPopup();
    auto *view = popup ? popup->findChild<QAbstractItemView *>() : nullptr;
    if (!view || !view->model())
        return CRect();
    const QString wanted = detail::ToQString(text);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // The first row with this text decides, even when it is scrolled out of view; a later
        // duplicate is not tried.
        if (index.data().toString() != wanted)
            continue;
        // The row's height wholly in view; of its width the part in view.
        const QRect viewport = view->viewport()->rect();
        const QRect full = view->visualRect(index);
        // For a row cut off above or below, the caller has to scroll first. A row 300 wide in a
        // viewport of 200, both starting at 0, is reported as 200 wide.
        if (full.isEmpty() || full.top() < viewport.top() || full.bottom() > viewport.bottom())
            return CRect();
        const QRect r = full.intersected(viewport);
        const QPoint at = view->viewport()->mapToGlobal(r.topLeft());
        return CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
    }
    return CRect();
}

CRect ShownListScrollBar() {
    QWidget *popup = OpenPopup();
    auto *view = popup ? popup->findChild<QAbstractItemView *>() : nullptr;
    QScrollBar *bar = view ? view->verticalScrollBar() : nullptr;
    if (!bar || !bar->isVisible())
        return CRect();
    const QPoint at = bar->mapToGlobal(QPoint(0, 0));
    return CRect(at.x(), at.y(), at.x() + bar->width(), at.y() + bar->height());
}

// Unlike TapShownMenu, this also accepts a visible popup window that Qt does not hold as the
// active one.
bool TapShownPopup(CPoint screenPoint) {
    if (!OpenPopup())
        return false;
    input::TapScreen(QPoint(screenPoint.x, screenPoint.y));
    return true;
}

std::vector<CRect> ShownPopups() {
    std::vector<CRect> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup) {
            // The geometry of a top-level widget is already in screen coordinates, so it needs no
            // mapping.
            const QRect g = w->geometry();
            shown.emplace_back(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
        }
    return shown;
}

std::vector<CWnd *> ShownTopLevelWindows() {
    std::vector<CWnd *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (CWnd *wnd = platform::detail::WndOf(w))
                shown.push_back(wnd);
    return shown;
}

namespace {

// Counts the events delivered on the user-interface thread while it lives.
class DeliveredEvents : public QObject {
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    DeliveredEvents(const DeliveredEvents &) = delete;
    DeliveredEvents &operator=(const DeliveredEvents &) = delete;
    bool eventFilter(QObject *, QEvent *) override {
        ++count;
        // False passes the event on to its receiver, so counting does not change what the program
        // does.
        return false;
    }
    int count = 0;
};

} // namespace

// Runs the event loop until a pass finds nothing to do. Timers not yet due are not waited for. The
// deadline is checked only after a pass, so even a timeout of 0 runs one, and a single long pass
// can exceed it.
bool Settle(int timeoutMs) {
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !QCoreApplication::instance())
        return true;
    DeliveredEvents delivered;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // If a pass takes the count from 5 to 8, another follows, since handling those events may
        // have posted more.
        const int before = delivered.count;
        // A pass that neither dispatched a source nor delivered an event found nothing left.
        if (!dispatcher->processEvents(QEventLoop::AllEvents) && delivered.count == before)
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

// Only windows visible now are spared by Close; one that exists but is hidden will be closed if it
// is shown later.
OpenedWindows::OpenedWindows() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            m_shownBefore.insert(w);
}

void OpenedWindows::Close() const {
    // Lets windows still on their way appear, so that they are closed too; the second call lets
    // the closing finish.
    Settle();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !m_shownBefore.count(w))
            w->close();
    Settle();
}

// The condition is tested first, so one that already holds returns without running any events. It
// is called again for the result, even after it was met, so it must bear repeated calls and still
// hold then.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The pause leaves the processor to other threads whose work the condition may depend on.
        QThread::msleep(5);
    }
    return done();
}

} // namespace platform::testing
