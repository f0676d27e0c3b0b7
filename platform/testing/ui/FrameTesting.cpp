#include "platform/testing/ui/FrameTesting.h"

#include "platform/ui/QtWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QThread>

namespace platform::testing {

bool PressHostKey(CWnd &window, int hostKey, bool alt) {
    QWidget *top = window.Impl() ? window.Impl()->widget.data() : nullptr;
    if (!top)
        return false;
    QWidget *target = top->window()->focusWidget();
    if (!target)
        target = top;
    // Printable keys carry their character, as the keyboard gives them (letters in lower case).
    QString text;
    if (hostKey >= Qt::Key_Space && hostKey <= Qt::Key_AsciiTilde)
        text = QString(QChar(hostKey)).toLower();
    QKeyEvent press(QEvent::KeyPress, hostKey, alt ? Qt::AltModifier : Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, hostKey, alt ? Qt::AltModifier : Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return press.isAccepted();
}

void HoldHostKey(CWnd &window, int hostKey, int repeats) {
    QWidget *top = window.Impl() ? window.Impl()->widget.data() : nullptr;
    if (!top)
        return;
    for (int i = 0; i <= repeats; ++i) {
        QWidget *target = top->window()->focusWidget();
        if (!target)
            target = top;
        QKeyEvent press(QEvent::KeyPress, hostKey, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(target, &press);
        QCoreApplication::processEvents();
    }
}

bool OpenBarMenu(CWnd &window, const CString &title) {
    QWidget *top = window.Impl() ? window.Impl()->widget.data() : nullptr;
    if (!top)
        return false;
    const QString wanted = detail::ToQString(title);
    for (QMenuBar *bar : top->findChildren<QMenuBar *>())
        for (QAction *action : bar->actions())
            if (action->text() == wanted && action->menu()) {
                bar->setActiveAction(action);
                QCoreApplication::processEvents();
                return action->menu()->isVisible();
            }
    return false;
}

bool PressMenuKey(int hostKey) {
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    QKeyEvent press(QEvent::KeyPress, hostKey, Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
    QKeyEvent release(QEvent::KeyRelease, hostKey, Qt::NoModifier);
    QApplication::sendEvent(popup, &release);
    QCoreApplication::processEvents();
    return true;
}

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
            return CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
        }
    return CRect();
}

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

bool TapShownMenu(CPoint screenPoint) {
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    const QPointF global(screenPoint.x, screenPoint.y);
    const QPointF local = popup->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(popup, &release);
    QCoreApplication::processEvents();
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
        if (index.data().toString() != wanted)
            continue;
        // The row's height wholly in view; of its width the part in view.
        const QRect viewport = view->viewport()->rect();
        const QRect full = view->visualRect(index);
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

bool TapShownPopup(CPoint screenPoint) {
    QWidget *popup = OpenPopup();
    if (!popup)
        return false;
    const QPoint global(screenPoint.x, screenPoint.y);
    QWidget *target = popup->childAt(popup->mapFromGlobal(global));
    if (!target)
        target = popup;
    QPointer<QWidget> guard(target);
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (guard) {
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(guard, &release);
    }
    QCoreApplication::processEvents();
    return true;
}

std::vector<CRect> ShownPopups() {
    std::vector<CRect> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup) {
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

bool WaitUntil(const std::function<bool()> &done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

} // namespace platform::testing
