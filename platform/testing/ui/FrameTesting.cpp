#include "platform/testing/ui/FrameTesting.h"

#include "platform/ui/QtWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QThread>

namespace platform::testing {

bool PressHostKey(CWnd &window, int hostKey, bool alt) {
    QWidget *top = window.Impl() ? window.Impl()->widget.data() : nullptr;
    if (!top)
        return false;
    QWidget *target = top->window()->focusWidget();
    if (!target)
        target = top;
    QKeyEvent press(QEvent::KeyPress, hostKey, alt ? Qt::AltModifier : Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, hostKey, alt ? Qt::AltModifier : Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return press.isAccepted();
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
