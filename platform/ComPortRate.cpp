/*
 * Reads the terminal's whole settings, alters only the speed parts and writes them back, so
 * framing and modes survive.
 */
#include "platform/ComPortRate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform::detail {

bool SetLineRate(int fd, unsigned bitsPerSecond) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    tio.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = bitsPerSecond;
    tio.c_ospeed = bitsPerSecond;
    if (::ioctl(fd, TCSETS2, &tio) != 0)
        return false;
    // A driver may accept the call yet round the rate, so only an exact read-back counts.
    return GetLineRate(fd) == bitsPerSecond;
}

unsigned GetLineRate(int fd) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return 0;
    return tio.c_ospeed;
}

} // namespace platform::detail
