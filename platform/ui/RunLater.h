// Runs a function on the user-interface thread once the current message has been handled, for work
// that must not happen inside the handler that asks for it (an object that deletes itself after its
// window is gone).
#pragma once

#include <functional>

namespace platform {
void RunLater(std::function<void()> work);
} // namespace platform
