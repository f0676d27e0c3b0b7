// The serial line rate through the host's second terminal interface, which takes any rate in bits per
// second (not only the standard table). Kept apart from ComPort.cpp because its header cannot be
// included together with <termios.h>.
#pragma once

namespace platform::detail {

// Sets input and output rate; false when the driver refuses.
bool SetLineRate(int fd, unsigned bitsPerSecond);
// The output rate the driver reports; 0 when it cannot be read.
unsigned GetLineRate(int fd);

} // namespace platform::detail
