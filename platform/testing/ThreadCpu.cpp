/*
 * Walks the thread folders in Linux's /proc/self/task, passes over the calling thread and turns
 * the ticks gathered from the others' stat files into milliseconds. A thread that has ended no
 * longer counts.
 */
#include "platform/testing/ThreadCpu.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform::testing {

long long OtherThreadsCpuMilliseconds() {
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const std::string self = std::to_string(gettid());
    long long ticks = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) {
        if (entry.path().filename() == self)
            continue;
        std::ifstream stat(entry.path() / "stat");
        // The command name may itself contain spaces or parentheses, so the last ')' is the one
        // that ends it.
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command's closing parenthesis: state is the 3rd field, utime the 14th.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::vector<std::string> values(13);
        for (std::string &value : values)
            fields >> value;
        long long user = 0, system = 0;
        fields >> user >> system;
        ticks += user + system;
    }
    // Multiplying first keeps the fractions of a second: at 100 ticks a second, 7 ticks make 70,
    // not 0.
    return ticks * 1000 / ticksPerSecond;
}

} // namespace platform::testing
