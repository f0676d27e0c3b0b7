#include "platform/testing/ui/FrameTesting.h"

#include "platform/ui/QtWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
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

std::vector<CRect> ShownPopups() {
    std::vector<CRect> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup) {
            const QRect g = w->geometry();
            shown.emplace_back(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
        }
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
