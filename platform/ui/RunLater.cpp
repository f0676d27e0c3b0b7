/*
 * Queues the work as a zero timer on the application object, or calls it at once and unguarded
 * without one.
 */
#include "platform/ui/RunLater.h"

#include "platform/ui/QtWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

void RunLater(std::function<void()> work) {
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), [work = std::move(work)] { detail::Guarded(work); });
}

} // namespace platform
