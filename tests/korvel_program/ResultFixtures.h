// The small job of the result-output tests (tests/data/korvel_results: a point file, a record file and
// the result files typed from the layouts), and the shell helpers that run the real readers.
#pragma once

#include "platform/testing/ExternalTools.h"

#include <fstream>
#include <sstream>
#include <string>

namespace korvel_test {

inline std::string ResultFixture(const char *name) {
    std::ifstream in(std::string(SUITE_TEST_DATA "/korvel_results/") + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a command prints on its standard output, and whether a command runs and succeeds.
inline std::string RunCommand(const std::string &command) {
    return platform::testing::RunCommandStdout(command);
}
using platform::testing::HaveCommand;

} // namespace korvel_test
