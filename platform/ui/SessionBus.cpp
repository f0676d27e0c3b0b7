/*
 * Decides from the environment and the file system whether D-Bus could still find a session bus,
 * and switches its look-up off when it could not. The checks stop at the first thing that might
 * lead to a bus, so doubt leaves the environment untouched. The deciding function takes its
 * settings as arguments and changes nothing; only SkipHopelessSessionBusLookUp reads and sets
 * variables.
 */
#include "platform/ui/SessionBus.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsExecutableFile(const std::string &file) {
    struct stat st {};
    // A folder can pass the X_OK test too, hence the check for a regular file.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

bool LaunchableIn(const std::string &dir) {
    return IsExecutableFile((dir.empty() ? std::string(".") : dir) + "/dbus-launch");
}

} // namespace

bool SessionBusLookUpIsHopeless(const char *address, const char *runtimeDir, const char *path,
                                const std::vector<std::string> &fixedDirs) {
    if (address && *address)
        return false;
    if (runtimeDir && *runtimeDir) {
        struct stat st {};
        if (::stat((std::string(runtimeDir) + "/bus").c_str(), &st) == 0)
            return false;
    }
    for (const std::string &dir : fixedDirs)
        if (LaunchableIn(dir))
            return false;
    if (path) {
        const std::string folders(path);
        std::string::size_type from = 0;
        for (;;) {
            // The value "/a::/b" gives "/a", "" and "/b"; the empty entry is searched as ".".
            const std::string::size_type colon = folders.find(':', from);
            if (LaunchableIn(
                    folders.substr(from, colon == std::string::npos ? std::string::npos : colon - from)))
                return false;
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
    }
    return true;
}

bool SkipHopelessSessionBusLookUp() {
    // D-Bus tries its own installation folder first, then the PATH.
    if (!SessionBusLookUpIsHopeless(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                                    std::getenv("PATH"), {"/usr/bin", "/usr/local/bin", "/bin"}))
        return false;
    return ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

} // namespace platform
