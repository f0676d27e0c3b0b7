/*
 * Plays the far end of a serial cable over a pseudo-terminal pair. The constructor opens both ends
 * and makes them raw, MapAs publishes the device end's path in the environment, and the send and
 * receive methods then work on the non-blocking peer descriptor, with poll to wait for room or
 * data. The destructor removes the variables and closes both descriptors.
 */
#include "platform/testing/PtyPair.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace platform::testing {

namespace {

void MakeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    ::cfmakeraw(&tio);
    // Of these flags cfmakeraw leaves IXOFF as it was; set, it would let the terminal put
    // flow-control bytes of its own among the data.
    tio.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR | IXON | IXOFF);
    // With VMIN and VTIME both 0, a read returns at once with what is there, even if that is
    // nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &tio);
}

} // namespace

PtyPair::PtyPair() {
    m_peer = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_peer < 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (::grantpt(m_peer) != 0 || ::unlockpt(m_peer) != 0 || ::ptsname_r(m_peer, name, sizeof name) != 0) {
        ::close(m_peer);
        throw std::runtime_error("pseudo-terminal not usable");
    }
    m_devicePath = name;
    m_deviceHold = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // A constructor that throws never gets to its destructor, so the peer is closed here by hand.
    if (m_deviceHold < 0) {
        ::close(m_peer);
        throw std::runtime_error("pseudo-terminal device end cannot be opened");
    }
    MakeRaw(m_deviceHold);
    MakeRaw(m_peer);
    ::fcntl(m_peer, F_SETFL, ::fcntl(m_peer, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    for (int n : m_mapped)
        ::unsetenv(("HANDHELD_COM" + std::to_string(n)).c_str());
    ::close(m_deviceHold);
    ::close(m_peer);
}

void PtyPair::MapAs(int comNumber) {
    ::setenv(("HANDHELD_COM" + std::to_string(comNumber)).c_str(), m_devicePath.c_str(), 1);
    m_mapped.push_back(comNumber);
}

bool PtyPair::Send(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A short write moves done forward, EAGAIN waits up to a second for room, and EINTR tries
        // again. The second starts anew at each wait, so it limits a stall, not the whole call.
        const ssize_t n = ::write(m_peer, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{m_peer, POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0)
                return false;
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool PtyPair::SendAtRate(std::string_view bytes, unsigned bitsPerSecond) {
    using Clock = std::chrono::steady_clock;
    constexpr double kBitsPerByte = 10.0; // start bit, 8 data bits, stop bit
    const auto start = Clock::now();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // The + 1 lets the first byte go at once. At 9600 bits a second, 10 ms give 9.6 bytes, cut
        // to 9, so 10 are due. Counting from the start keeps a late wake-up from slowing the rate:
        // the next batch is just larger.
        const std::size_t due =
            std::min(bytes.size(), std::size_t(elapsed * bitsPerSecond / kBitsPerByte) + 1);
        if (due > sent) {
            if (!Send(bytes.substr(sent, due - sent)))
                return false;
            sent = due;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The last byte takes its own time on the line too.
    const auto lineTime = std::chrono::duration<double>(bytes.size() * kBitsPerByte / bitsPerSecond);
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(lineTime));
    return true;
}

std::string PtyPair::Receive(std::size_t maxBytes, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out;
    while (out.size() < maxBytes) {
        char buffer[4096];
        // Reading comes before the look at the clock, so a timeout of 0 still collects what has
        // already arrived.
        const ssize_t n = ::read(m_peer, buffer, std::min(sizeof buffer, maxBytes - out.size()));
        if (n > 0) {
            out.append(buffer, std::size_t(n));
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{m_peer, POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
    return out;
}

std::string PtyPair::ReceiveUntil(std::string_view terminator, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out;
    // Takes one byte at a time so that nothing behind the terminator is consumed; it stays for the
    // next call. When time runs out the caller gets the partial text and must check its end.
    while (!(out.size() >= terminator.size() &&
             out.compare(out.size() - terminator.size(), terminator.size(), terminator) == 0)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        out += Receive(1, int(left));
    }
    return out;
}

} // namespace platform::testing
