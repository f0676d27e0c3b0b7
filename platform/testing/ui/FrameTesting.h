// Test helpers for the program framework: host key presses as the keyboard delivers them (so that the
// application's key pre-translation sees them first), and a wait for a condition while events run.
#pragma once

#include "platform/ui/CWnd.h"

#include <functional>

namespace platform::testing {

// Presses a host key (a Qt::Key value) on the window's focused control, or on the window itself when
// none of its controls has the focus; true when the key reached a widget (not consumed on the way).
// Printable keys carry their character (letters in lower case), so an edit with the focus types it.
bool PressHostKey(CWnd &window, int hostKey, bool alt = false);
// Processes events until done() holds or timeoutMs passes; returns done().
bool WaitUntil(const std::function<bool()> &done, int timeoutMs = 5000);

} // namespace platform::testing
