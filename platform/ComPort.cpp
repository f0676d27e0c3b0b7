/*
 * Drives a serial port through a non-blocking terminal descriptor, with the timeouts and
 * cancelling of the device's comm calls built on poll. A port name is mapped to a device path,
 * which is opened, locked and set to raw mode. Calls that may block register an Operation, try the
 * transfer first and wait in WaitReady only when nothing moves. WaitReady polls the device
 * together with an eventfd; CancelWaits and Close raise m_generation and signal that eventfd, so
 * operations begun earlier stop waiting. Close releases the descriptors only after the registered
 * operations have left.
 */
#include "platform/ComPort.h"

#include "platform/ComPortRate.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace platform {

namespace {

constexpr const wchar_t *kMappingFile = L"\\comports.txt";
constexpr const char *kEnvPrefix = "HANDHELD_COM";

// Dropping '\r' lets a mapping file with CR LF line ends work.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The standard rates the first terminal interface names; others go through SetLineRate.
speed_t StandardSpeed(DWORD rate) {
    struct Entry {
        DWORD rate;
        speed_t speed;
    };
    static constexpr Entry kTable[] = {
        {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},   {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600}, {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Entry &e : kTable)
        if (e.rate == rate)
            return e.speed;
    // B0 marks a rate that is not in the table; callers then take the SetLineRate path.
    return B0;
}

// The device ends of pseudo-terminals have the major numbers 136 to 143.
bool IsPseudoTerminal(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
           major(st.st_rdev) <= 143;
}

// Whole milliseconds, rounded down, so less than 1 ms left counts as expired. A past deadline
// gives 0 and never a negative number, which poll would take as no limit.
int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return int(std::clamp<long long>(left, 0, 0x7FFFFFFF));
}

} // namespace

// Accepts leading spaces, either letter case and one trailing colon: " com7:" gives 7. Anything
// else, or a name without digits, gives -1.
int ComPortNumber(std::wstring_view portName) {
    std::wstring_view s = portName;
    while (!s.empty() && s.front() == L' ')
        s.remove_prefix(1);
    if (!s.empty() && s.back() == L':')
        s.remove_suffix(1);
    if (s.size() < 4 || (s[0] != L'C' && s[0] != L'c') || (s[1] != L'O' && s[1] != L'o') ||
        (s[2] != L'M' && s[2] != L'm'))
        return -1;
    int n = 0;
    for (std::size_t i = 3; i < s.size(); ++i) {
        // Testing n before the next digit limits the result to 9999 and keeps the int from
        // overflowing: in COM10000 the fifth digit finds n at 1000 and is refused.
        if (s[i] < L'0' || s[i] > L'9' || n > 999)
            return -1;
        n = n * 10 + (s[i] - L'0');
    }
    return n;
}

std::optional<fs::path> MapComPort(std::wstring_view portName) {
    const int n = ComPortNumber(portName);
    if (n < 0)
        return std::nullopt;
    // For COM3 the variable is HANDHELD_COM3. It wins over the mapping file, and an empty value
    // counts as unset.
    const std::string env = kEnvPrefix + std::to_string(n);
    if (const char *device = std::getenv(env.c_str()); device && *device)
        return fs::path(device);

    std::string text;
    if (!ReadWholeFile(CString(kMappingFile), text))
        return std::nullopt;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // A '#' starts a comment anywhere in the line, so a device path in this file cannot
        // contain one.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        // Keys are compared by number, so "com3:" and "COM3" name the same port. The first
        // matching line with a value wins.
        if (!value.empty() && ComPortNumber(FromUtf8(key).str()) == n)
            return fs::path(std::string(value));
    }
    return std::nullopt;
}

// One Read, Write or wait on the port: holds the descriptor open and registers the caller's cancel
// generation, so that Close waits for it and CancelWaits reaches it.
class ComPort::Operation {
public:
    explicit Operation(ComPort &port) : m_port(port) {
        // The check and the registration share one lock with Close: either this operation is
        // refused, or Close sees it and waits for it.
        std::lock_guard lock(port.m_opMutex);
        if (port.m_closing || port.m_fd.load() < 0)
            return;
        // A later cancel makes m_generation differ from this copy, which is how WaitReady knows
        // that the cancel is meant for this operation.
        m_generation = port.m_generation;
        port.m_opGenerations.insert(m_generation);
        m_valid = true;
    }
    ~Operation() {
        if (!m_valid)
            return;
        {
            std::lock_guard lock(m_port.m_opMutex);
            // Erases through the iterator so that exactly one entry goes, even if other operations
            // registered the same generation.
            m_port.m_opGenerations.erase(m_port.m_opGenerations.find(m_generation));
        }
        m_port.m_opDone.notify_all();
    }
    bool Valid() const { return m_valid; }
    unsigned Generation() const { return m_generation; }

private:
    ComPort &m_port;
    unsigned m_generation = 0;
    bool m_valid = false;
};

ComPort::ComPort() = default;

ComPort::~ComPort() {
    Close();
}

// Records the translated error for this port and as the last error, and returns false so that
// callers can write return Fail(errno).
bool ComPort::Fail(int osError) {
    m_lastError = ErrnoToDeviceError(osError);
    SetLastError(m_lastError);
    return false;
}

BOOL ComPort::Open(std::wstring_view portName, DWORD baudRate) {
    const auto device = MapComPort(portName);
    if (!device) {
        m_lastError = ERROR_FILE_NOT_FOUND;
        SetLastError(m_lastError);
        return FALSE;
    }
    return OpenDevice(*device, baudRate);
}

BOOL ComPort::OpenDevice(const fs::path &device, DWORD baudRate) {
    // Reopening ends the operations on the old port first and waits for them.
    Close();
    // O_NONBLOCK keeps the open from waiting for a carrier and makes read and write return at
    // once, leaving the waiting to WaitReady. O_NOCTTY keeps the port from becoming the program's
    // controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    // One program at a time on a port, as on the handheld.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may change it. A lock held elsewhere is reported as a
        // busy device.
        const int err = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return Fail(err);
    }
    if (!::isatty(fd)) {
        ::close(fd);
        return Fail(ENOTTY);
    }
    const int cancelFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (cancelFd < 0) {
        const int err = errno;
        ::close(fd);
        return Fail(err);
    }
    ::ioctl(fd, TIOCEXCL);
    {
        // Both descriptors are published under the lock, so an operation that finds the port open
        // also finds its cancel descriptor.
        std::lock_guard lock(m_opMutex);
        m_closing = false;
        m_cancelFd = cancelFd;
        m_fd = fd;
    }
    m_device = device;
    m_pseudoTerminal = IsPseudoTerminal(fd);
    m_timeouts = {};
    if (!Configure(baudRate)) {
        // Holds the reason Configure gave, so that the caller gets it whatever the closing does.
        const DWORD err = m_lastError;
        Close();
        m_lastError = err;
        SetLastError(err);
        return FALSE;
    }
    // The results are not checked: a modem line that cannot be raised does not fail the open.
    EscapeCommFunction(SETDTR);
    EscapeCommFunction(SETRTS);
    return TRUE;
}

bool ComPort::Configure(DWORD baudRate) {
    const int fd = m_fd.load();
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return Fail(errno);
    ::cfmakeraw(&tio);
    // 8 data bits, no parity, one stop bit, no flow control; CR and LF pass unchanged.
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a device that does not raise it can still be used; CREAD
    // turns the receiver on.
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK | BRKINT);
    tio.c_oflag &= ~tcflag_t(OPOST | ONLCR | OCRNL);
    // With both at 0 a read does not wait for bytes. Read treats a result of 0 and EAGAIN alike,
    // as nothing there yet.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t standard = StandardSpeed(baudRate);
    if (standard != B0) {
        ::cfsetispeed(&tio, standard);
        ::cfsetospeed(&tio, standard);
    }
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return Fail(errno);
    // A rate outside the table is set separately, once the other settings are in effect.
    if (standard == B0 && !detail::SetLineRate(fd, baudRate))
        return Fail(EINVAL);
    return true;
}

// Must not be called from inside an operation on the same thread: it would wait for itself. On a
// closed port it does nothing.
void ComPort::Close() {
    int fd, cancelFd;
    {
        std::unique_lock lock(m_opMutex);
        if (m_fd.load() < 0)
            return;
        // The flag refuses new operations, the new generation ends the registered ones at their
        // next wait, and the write wakes those already in poll.
        m_closing = true;
        ++m_generation;
        if (m_cancelFd >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(m_cancelFd, &one, sizeof one);
        }
        // The wait gives up the mutex meanwhile, which the leaving operations need to unregister.
        m_opDone.wait(lock, [this] { return m_opGenerations.empty(); });
        // Cleared only now, because the operations still leaving use the descriptor until they are
        // gone.
        fd = m_fd.exchange(-1);
        cancelFd = m_cancelFd;
        m_cancelFd = -1;
    }
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    ::close(cancelFd);
}

BOOL ComPort::SetBaudRate(DWORD baudRate) {
    Operation op(*this);
    if (!op.Valid())
        return Fail(EBADF);
    const int fd = m_fd.load();
    const speed_t standard = StandardSpeed(baudRate);
    if (standard == B0)
        return detail::SetLineRate(fd, baudRate) ? TRUE : Fail(EINVAL);
    // Starts from the current settings so that only the speed changes.
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return Fail(errno);
    ::cfsetispeed(&tio, standard);
    ::cfsetospeed(&tio, standard);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0 ? TRUE : Fail(errno);
}

DWORD ComPort::GetBaudRate() const {
    const int fd = m_fd.load();
    return fd < 0 ? 0 : DWORD(detail::GetLineRate(fd));
}

BOOL ComPort::SetTimeouts(const COMMTIMEOUTS &timeouts) {
    std::lock_guard lock(m_opMutex);
    // Read and Write copy the timeouts when they begin, so a change does not affect a call already
    // running.
    m_timeouts = timeouts;
    return TRUE;
}

COMMTIMEOUTS ComPort::GetTimeouts() const {
    std::lock_guard lock(m_opMutex);
    return m_timeouts;
}

// Returns 1 when the device is ready, 0 on timeout, -1 when cancelled or when poll fails, and -2
// when the device hung up or is in error. A negative timeoutMs waits without limit. The caller
// must hold an Operation and pass its generation.
int ComPort::WaitReady(short events, int timeoutMs, unsigned generation) {
    const int fd = m_fd.load();
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        pollfd fds[2] = {{fd, events, 0}, {m_cancelFd, POLLIN, 0}};
        // Worked out anew each round, so an interrupted poll does not extend the total wait.
        const int wait = timeoutMs < 0 ? -1 : MillisecondsLeft(deadline);
        const int r = ::poll(fds, 2, wait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // The cancel is looked at before the device, so a cancelled operation stops even when data
        // is ready.
        if (fds[1].revents & POLLIN) {
            std::lock_guard lock(m_opMutex);
            // The signal is left set on this path, so that other operations of the old generation
            // wake as well.
            if (m_generation != generation)
                return -1;
            // A cancel older than this operation: clear it once no earlier operation still has to see it.
            if (*m_opGenerations.begin() == m_generation) {
                // Reading resets the eventfd; otherwise poll would return at once each round.
                // Example: a cancel moves the generation from 4 to 5. An operation of generation 5
                // clears the signal only when the lowest one registered is 5, that is, when those
                // of generation 4 have left.
                std::uint64_t value;
                [[maybe_unused]] const ssize_t n = ::read(m_cancelFd, &value, sizeof value);
            }
        }
        // A hung-up device also polls readable; the caller drains what is left and then stops.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
            return -2;
        if (fds[0].revents & events)
            return 1;
        // The deadline is also tested after a wakeup that brought neither data nor a cancel for
        // this operation.
        if (r == 0 || (timeoutMs >= 0 && MillisecondsLeft(deadline) == 0))
            return 0;
    }
}

// Tries to read first and waits only when nothing is there, so bytes already queued are delivered
// whatever the timeouts. A timeout or a cancel still returns TRUE with fewer bytes than asked,
// perhaps none: the caller must look at *read.
BOOL ComPort::Read(void *buffer, DWORD count, DWORD *read) {
    if (read)
        *read = 0;
    Operation op(*this);
    if (!op.Valid())
        return Fail(EBADF);
    const int fd = m_fd.load();
    const COMMTIMEOUTS t = GetTimeouts();
    auto *out = static_cast<unsigned char *>(buffer);
    DWORD got = 0;

    // In this setting the call takes what is queued and does not wait.
    const bool returnAtOnce = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                              t.ReadTotalTimeoutConstant == 0;
    // In this setting the call waits up to the constant for data and returns with what the first
    // successful read brings.
    const bool firstByteReturns = t.ReadIntervalTimeout == MAXDWORD &&
                                  t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                                  t.ReadTotalTimeoutConstant > 0 && t.ReadTotalTimeoutConstant < MAXDWORD;
    const bool useInterval = t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MAXDWORD;
    // -1 means no total limit. With a multiplier of 2, a constant of 100 and a count of 50 the
    // limit is 200 ms. With all timeouts 0, the read waits until count bytes have come, a cancel
    // or a failure.
    std::int64_t totalMs = -1;
    if (firstByteReturns)
        totalMs = t.ReadTotalTimeoutConstant;
    else if (!returnAtOnce && (t.ReadTotalTimeoutMultiplier || t.ReadTotalTimeoutConstant))
        totalMs = std::int64_t(t.ReadTotalTimeoutMultiplier) * count + t.ReadTotalTimeoutConstant;
    const auto start = SteadyClock::now();
    const auto deadline = start + std::chrono::milliseconds(totalMs < 0 ? 0 : totalMs);
    auto lastByte = start;
    bool hungUp = false;

    while (got < count) {
        const ssize_t n = ::read(fd, out + got, count - got);
        // Reached after WaitReady reported a hang-up: reading went on until the queue was empty.
        // Bytes collected so far count as success, and the next call then reports the error.
        if (n <= 0 && hungUp) {
            // The device went away (a pulled adapter, a closed pseudo-terminal): nothing more will come.
            if (read)
                *read = got;
            if (got > 0)
                return TRUE;
            return Fail(EIO);
        }
        if (n > 0) {
            got += DWORD(n);
            lastByte = SteadyClock::now();
            if (firstByteReturns)
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            if (read)
                *read = got;
            return Fail(errno);
        }
        if (returnAtOnce)
            break;
        int wait = totalMs < 0 ? -1 : MillisecondsLeft(deadline);
        if (totalMs >= 0 && wait == 0)
            break;
        // The gap between bytes counts only after the first one. With an interval of 20 ms and the
        // last byte 15 ms ago, the wait is at most 5 ms, or less if the total limit ends sooner.
        if (useInterval && got > 0) {
            const auto intervalEnd = lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout);
            const int intervalLeft = MillisecondsLeft(intervalEnd);
            if (intervalLeft == 0)
                break;
            wait = wait < 0 ? intervalLeft : std::min(wait, intervalLeft);
        }
        const int r = WaitReady(POLLIN, wait, op.Generation());
        if (r == -2) {
            hungUp = true;
            continue;
        }
        if (r < 0)
            break; // cancelled: the read ends with what it has
        if (r == 0 && totalMs >= 0 && MillisecondsLeft(deadline) == 0)
            break;
        // r == 0 by the interval: the loop's next round sees the gap and ends.
    }
    if (read)
        *read = got;
    return TRUE;
}

BOOL ComPort::Write(const void *buffer, DWORD count, DWORD *written) {
    if (written)
        *written = 0;
    Operation op(*this);
    if (!op.Valid())
        return Fail(EBADF);
    // Held for the whole transfer, so the bytes of two writers do not mix. The deadline is
    // computed after this, so time spent waiting for the lock does not count against the timeout.
    std::lock_guard writeLock(m_writeLock);
    const int fd = m_fd.load();
    const COMMTIMEOUTS t = GetTimeouts();
    // With both values 0 the write waits without limit.
    const bool bounded = t.WriteTotalTimeoutMultiplier || t.WriteTotalTimeoutConstant;
    const auto deadline =
        SteadyClock::now() + std::chrono::milliseconds(std::int64_t(t.WriteTotalTimeoutMultiplier) * count +
                                                       t.WriteTotalTimeoutConstant);
    const auto *in = static_cast<const unsigned char *>(buffer);
    DWORD done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, in + done, count - done);
        if (n > 0) {
            done += DWORD(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            // The loop is left without returning, so that *written still reports the bytes sent
            // before the error.
            Fail(errno);
            break;
        }
        const int wait = bounded ? MillisecondsLeft(deadline) : -1;
        if (bounded && wait == 0)
            break;
        const int r = WaitReady(POLLOUT, wait, op.Generation());
        if (r == -2)
            Fail(EIO);
        if (r < 0)
            break;
    }
    if (written)
        *written = done;
    // FALSE also covers a timeout and a cancel, which record no error here; *written tells how
    // much the driver took.
    return done == count ? TRUE : FALSE;
}

BOOL ComPort::Drain(DWORD timeoutMs) {
    Operation op(*this);
    if (!op.Valid())
        return Fail(EBADF);
    constexpr int kPollMs = 2; // the driver gives no event for an empty output queue
    const int fd = m_fd.load();
    const auto deadline =
        SteadyClock::now() + std::chrono::milliseconds(timeoutMs == INFINITE ? 0 : timeoutMs);
    for (;;) {
        int queued = 0;
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0)
            return Fail(errno);
        if (queued <= 0)
            return TRUE;
        if (timeoutMs != INFINITE && MillisecondsLeft(deadline) == 0)
            return Fail(ETIMEDOUT);
        const int wait = timeoutMs == INFINITE ? kPollMs : std::min(kPollMs, MillisecondsLeft(deadline));
        // With no events asked for, this is a pause of up to 2 ms that a cancel or a hang-up cuts
        // short; both are reported as cancelled.
        if (WaitReady(0, wait, op.Generation()) < 0)
            return Fail(ECANCELED);
    }
}

BOOL ComPort::Purge(DWORD flags) {
    Operation op(*this);
    if (!op.Valid())
        return Fail(EBADF);
    // The abort flags end reads as well as writes, whichever of the two is given. This operation
    // is outdated by it too, but it does not wait afterwards.
    if (flags & (PURGE_RXABORT | PURGE_TXABORT))
        CancelWaits();
    const bool rx = flags & PURGE_RXCLEAR;
    // On a pseudo-terminal a request to clear the output is passed over, while the input is still
    // cleared.
    const bool tx = (flags & PURGE_TXCLEAR) && !m_pseudoTerminal;
    if (rx || tx)
        ::tcflush(m_fd.load(), rx && tx ? TCIOFLUSH : rx ? TCIFLUSH : TCOFLUSH);
    return TRUE;
}

bool ComPort::SetModemLine(int line, bool on) {
    const int fd = m_fd.load();
    // TIOCMBIS and TIOCMBIC change just the bits given, so the other modem lines keep their state.
    int bits = line;
    if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0)
        return true;
    // A device without modem lines (a pseudo-terminal, some virtual ports) keeps the state only.
    return errno == ENOTTY || errno == EINVAL || errno == ENOTSUP;
}

BOOL ComPort::EscapeCommFunction(DWORD function) {
    Operation op(*this);
    if (!op.Valid())
        return Fail(EBADF);
    bool ok = true;
    switch (function) {
    case SETDTR:
    case CLRDTR:
        ok = SetModemLine(TIOCM_DTR, function == SETDTR);
        // The remembered state follows the line only when the change was accepted.
        if (ok)
            m_dtr = function == SETDTR;
        break;
    case SETRTS:
    case CLRRTS:
        ok = SetModemLine(TIOCM_RTS, function == SETRTS);
        if (ok)
            m_rts = function == SETRTS;
        break;
    // Accepted without effect, since Configure turns software flow control off.
    case SETXON:
    case SETXOFF:
        break;
    default:
        return Fail(EINVAL);
    }
    return ok ? TRUE : Fail(errno);
}

// Gives 0 for a closed port or a failed query as well as for an empty queue.
DWORD ComPort::BytesQueued() const {
    const int fd = m_fd.load();
    int n = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &n) != 0)
        return 0;
    return DWORD(n);
}

// False means timeout, cancel, hang-up or a closed port alike. Timeouts above 0x7FFFFFFF are cut
// to that value, because as an int they would turn negative and mean no limit.
bool ComPort::WaitForData(DWORD timeoutMs) {
    Operation op(*this);
    if (!op.Valid())
        return false;
    if (BytesQueued() > 0)
        return true;
    // A hung-up device gives -2: no data will come.
    return WaitReady(POLLIN, timeoutMs == INFINITE ? -1 : int(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)),
                     op.Generation()) == 1;
}

void ComPort::CancelWaits() {
    std::lock_guard lock(m_opMutex);
    if (m_cancelFd < 0)
        return;
    // Raised before the signal and under the same lock, so a woken operation sees the new
    // generation. Operations that begin later register the new value and are not cancelled.
    ++m_generation;
    const std::uint64_t one = 1;
    // The result can be ignored: the write is refused only when the counter is full, and then the
    // descriptor is already readable.
    [[maybe_unused]] const ssize_t n = ::write(m_cancelFd, &one, sizeof one);
}

} // namespace platform
