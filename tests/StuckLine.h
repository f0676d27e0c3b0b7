// A receiver line that does not drain (a wireless link gone out of reach, flow control held, an adapter
// whose device stopped reading), made of a pseudo-terminal whose far end is never read: the program's side
// of the line is kept full, again whenever the program's purge empties it. Each step a test runs on it is
// timed; one that overstays has the line released (its far end drained for good) so that a program stuck
// in a write goes on and the test fails instead of hanging.
#pragma once

#include "platform/testing/PtyPair.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace stuck_line {

class StuckLine {
public:
    explicit StuckLine(platform::testing::PtyPair &pair) : m_pair(pair) {
        m_fd = ::open(pair.DevicePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
        m_filler = std::thread([this] {
            const std::string block(4096, 'x');
            while (!m_released.load()) {
                if (::write(m_fd, block.data(), block.size()) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            char sink[4096];
            while (!m_ended.load()) {
                pollfd p{m_pair.PeerFd(), POLLIN, 0};
                if (::poll(&p, 1, 10) > 0 && ::read(m_pair.PeerFd(), sink, sizeof sink) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~StuckLine() {
        m_released = true;
        m_ended = true;
        m_filler.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StuckLine(const StuckLine &) = delete;
    StuckLine &operator=(const StuckLine &) = delete;

    bool Open() const { return m_fd >= 0; }

    // Runs what on this thread; false when it took longer than limitMs, or the line was released before it
    // ended. A run that overstays has the line released after twice its limit.
    bool Within(int limitMs, const std::function<void()> &what) {
        using Clock = std::chrono::steady_clock;
        std::atomic<bool> done{false};
        std::thread guard([&] {
            const auto release = Clock::now() + std::chrono::milliseconds(2 * limitMs);
            while (!done.load() && Clock::now() < release)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done.load())
                m_released = true;
        });
        const auto start = Clock::now();
        what();
        const auto took = Clock::now() - start;
        done = true;
        guard.join();
        return took < std::chrono::milliseconds(limitMs) && !m_released.load();
    }

private:
    platform::testing::PtyPair &m_pair;
    int m_fd = -1;
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_ended{false};
    std::thread m_filler;
};

} // namespace stuck_line
