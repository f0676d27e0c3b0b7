#pragma once

// The desktop's session bus (D-Bus) as the program's start meets it.
//
// Qt looks for the session bus at the first menu bar and the first text (a desktop's global menu, the
// accessibility bridge). With no bus address in the environment and no user bus in the runtime folder,
// D-Bus then autolaunches: it forks the program and tries dbus-launch in each folder of the PATH, while the
// main thread waits, before the first window is on the screen. Where no dbus-launch exists that look-up
// cannot find a bus; the start then tells D-Bus there is none, and Qt goes on without one at once.

#include <string>
#include <vector>

namespace platform {

// Whether D-Bus's look-up for a session bus cannot find one: no address given (`address` null or empty),
// no user bus `bus` in `runtimeDir`, and no executable dbus-launch in `fixedDirs` nor in the folders of
// `path` (a PATH value; an empty entry is the working folder).
bool SessionBusLookUpIsHopeless(const char *address, const char *runtimeDir, const char *path,
                                const std::vector<std::string> &fixedDirs);

// At the top of the start, before any thread: when the look-up is hopeless in this process's environment,
// sets DBUS_SESSION_BUS_ADDRESS to D-Bus's "disabled:" address, so that nothing forks to look. Returns
// whether it did.
bool SkipHopelessSessionBusLookUp();

} // namespace platform
