// Work that waits for a window to be on the screen. A window is shown to the program (WM_SHOWWINDOW) before
// the window system has it on the screen; what is drawn onto the screen there, or waited for, shows nothing
// and only holds back the window's first paint.
#pragma once

#include <functional>

class CWnd;

namespace platform {

// Calls then() from the event loop once the window system shows the window's top-level window and the
// window has been painted there (from the next turn of the loop when it is on the screen already). Never
// when the window goes, or is hidden, first.
void WhenOnScreen(CWnd &wnd, std::function<void()> then);

} // namespace platform
