// The reference of the receiver time tests: Python's datetime, with the leap-second table written in
// tests/receiver/gnss_clock.py, answers what local date and time an epoch has in a time zone.
//
//   "gps 2300 345608 8"            GPS week and seconds of the week in zone +8
//   "utc 2026-03-14 23:59:57 -5"   a UTC date and time in zone -5
//
// Each answer reads "YYYY-MM-DD HH:MM:SS". Include it only in test sources.
#pragma once

#include "platform/testing/ExternalTools.h"

#include <sstream>
#include <string>
#include <vector>

namespace gnss_clock {

inline bool Available() {
    return platform::testing::HaveCommand("/usr/bin/python3 --version");
}

// The answers to the questions, in their order, from one run of the script; fewer when it failed.
inline std::vector<std::string> LocalTimes(const std::vector<std::string> &questions) {
    std::string input;
    for (const std::string &q : questions)
        input += q + "\n";
    const std::string out = platform::testing::RunCommandStdout(
        "printf %s " + platform::testing::ShellWord(input) +
        " | /usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/receiver/gnss_clock.py'");
    std::vector<std::string> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        answers.push_back(line);
    return answers;
}

} // namespace gnss_clock
