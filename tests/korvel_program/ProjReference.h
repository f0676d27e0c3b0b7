// PROJ as the tests' reference: a cs2cs command line run through the shell, its first output line read as
// two numbers (cs2cs prints east before north for projected output).
#pragma once

#include <cstdio>

namespace korvel_test {

inline bool RunProj(const char *command, double *first, double *second) {
    FILE *pipe = popen(command, "r");
    if (!pipe)
        return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::sscanf(line, "%lf %lf", first, second) == 2;
}

} // namespace korvel_test
