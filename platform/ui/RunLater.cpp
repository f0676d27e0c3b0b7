#include "platform/ui/RunLater.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

void RunLater(std::function<void()> work) {
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

} // namespace platform
