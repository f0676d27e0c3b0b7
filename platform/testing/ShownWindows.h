// The windows a program started by a test shows, as the program reports them through SUITE_SHOWN_FD
// (one title a line): a process test waits for the window it needs instead of sleeping.
//
//   platform::testing::ShownWindows shown;
//   env.insert("SUITE_SHOWN_FD", QString::number(shown.WriteEnd()));
//   program.start(...);
//   shown.CloseWriteEnd();
//   ASSERT_TRUE(shown.WaitFor([](const std::string &title) { return title == "提示"; }, 20000));
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

class ShownWindows {
public:
    // Throws std::runtime_error when no pipe can be made.
    ShownWindows();
    ~ShownWindows();
    ShownWindows(const ShownWindows &) = delete;
    ShownWindows &operator=(const ShownWindows &) = delete;

    // The descriptor the started program inherits; closed here by CloseWriteEnd once it has started.
    int WriteEnd() const { return m_write; }
    void CloseWriteEnd();
    // Reads the titles reported so far and on, until one satisfies `wanted` or the time is up (false).
    bool WaitFor(const std::function<bool(const std::string &title)> &wanted, int timeoutMs);
    // Every title read so far, in order.
    const std::vector<std::string> &Titles() const { return m_titles; }

private:
    int m_read = -1;
    int m_write = -1;
    std::string m_pending;
    std::vector<std::string> m_titles;
};

} // namespace platform::testing
