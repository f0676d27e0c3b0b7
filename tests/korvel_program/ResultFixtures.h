// The small job of the result-output tests (tests/data/korvel_results: a point file, a record file and
// the result files typed from the layouts), and the shell helpers that run the real readers.
#pragma once

#include <cstdio>
#include <cstdlib>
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

// What a command prints on its standard output.
inline std::string RunCommand(const std::string &command) {
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Whether a command runs and succeeds (its output dropped).
inline bool Have(const std::string &command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace korvel_test
