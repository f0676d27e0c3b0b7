// The desktop shell's "open" of a file or an address (ShellExecute), for the desktop program: an existing
// host file or folder opens in the desktop's own application for it, an address with a scheme (http,
// https, mailto, file) in the desktop's handler; any other text opens nothing and the call fails, as the
// shell fails for a file that is not there. The opening goes through a replaceable service (tests record
// what would have opened).
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

#include <functional>

// Values above 32 mean success; SE_ERR_FNF: nothing to open by that name.
constexpr std::intptr_t SE_ERR_FNF = 2;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;
constexpr std::intptr_t SE_OPENED = 42;

// verb: "open" (or null, the same); any other verb finds no handler (SE_ERR_NOASSOC). parameters and
// directory are not used; show is taken as given.
std::intptr_t ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                           int show);

namespace platform {

// Opens the text (an existing file or an address); true when something opened.
using ShellOpenService = std::function<bool(const CString &text)>;
// Installs a service (an empty one goes back to the desktop's); returns the one it replaces.
ShellOpenService SetShellOpenService(ShellOpenService service);

} // namespace platform
