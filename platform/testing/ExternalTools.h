// Running the independent readers that tests check written files with (GDAL's ogrinfo, xmllint, Python's
// ezdxf and csv): what a command prints, and whether a tool is there at all.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::testing {

// What a command prints on its standard output (its standard error goes where the test's goes).
inline std::string RunCommandStdout(const std::string &command) {
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// What a command prints on its standard output and standard error.
inline std::string RunCommand(const std::string &command) {
    return RunCommandStdout(command + " 2>&1");
}

// What a command prints, without the line end after its last line.
inline std::string RunCommandLine(const std::string &command) {
    std::string out = RunCommand(command);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Whether a command runs and succeeds (its output dropped).
inline bool HaveCommand(const std::string &command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A text as one shell word: in single quotes, a quote inside closed, escaped and opened again.
inline std::string ShellWord(const std::string &text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace platform::testing
