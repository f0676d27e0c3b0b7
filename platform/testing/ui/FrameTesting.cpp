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

bool WaitUntil(const std::function<bool()> &done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

} // namespace platform::testing
