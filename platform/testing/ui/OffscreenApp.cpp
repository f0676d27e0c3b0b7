#include "platform/testing/ui/OffscreenApp.h"

#include "platform/testing/ui/SystemInput.h"
#include "platform/ui/ProgramStyle.h"

#include <QApplication>

#include <cstdlib>

namespace platform::testing {

void EnsureOffscreenApp() {
    if (QApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "suite-test";
    static char *argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down among the program's other statics at exit is not safe.
    new QApplication(argc, argv);
    InstallProgramStyle();
    input::FollowStacking();
}

} // namespace platform::testing
