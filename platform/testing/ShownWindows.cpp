/*
 * Collects the window titles that a started program writes to a pipe. The program inherits the
 * write end, and this process must then close its own copy, or the program's exit would not show
 * as end of file. WaitFor does the reading, and keeps what it reads for later calls.
 */
#include "platform/testing/ShownWindows.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace platform::testing {

ShownWindows::ShownWindows() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the shown windows");
    m_read = fds[0];
    m_write = fds[1];
    // pipe2 marked both ends close-on-exec; only this one loses the mark.
    fcntl(m_write, F_SETFD, 0); // the write end goes to the started program
}

ShownWindows::~ShownWindows() {
    CloseWriteEnd();
    if (m_read >= 0)
        close(m_read);
}

void ShownWindows::CloseWriteEnd() {
    if (m_write >= 0)
        close(m_write);
    m_write = -1;
}

bool ShownWindows::WaitFor(const std::function<bool(const std::string &)> &wanted, int timeoutMs) {
    // A match does not use a title up, so one read earlier satisfies a later wait at once.
    for (const std::string &title : m_titles)
        if (wanted(title))
            return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            return false;
        pollfd p{m_read, POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        char bytes[512];
        const ssize_t n = read(m_read, bytes, sizeof bytes);
        if (n <= 0)
            return false; // the program has ended
        m_pending.append(bytes, std::size_t(n));
        // A read may hold several titles or stop inside one: from "ab\ncd", "ab" becomes a title
        // and "cd" waits for its newline.
        for (std::size_t at; (at = m_pending.find('\n')) != std::string::npos;) {
            m_titles.push_back(m_pending.substr(0, at));
            m_pending.erase(0, at + 1);
            if (wanted(m_titles.back()))
                return true;
        }
    }
}

} // namespace platform::testing
