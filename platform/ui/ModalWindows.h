// Whether the program waits for the answer to a modal window.
#pragma once

namespace platform {

// Whether a modal dialog or message box waits for its answer: a window opened now could not be used
// before it is answered.
bool ModalWindowOpen();

} // namespace platform
