// What a test does when an outside reference program it checks against (GDAL, ezdxf, Shapely, xmllint, Xvfb)
// is missing: on a developer's machine it skips with the message; on CI (CI=true), where scripts/deps
// installs every one of them, it fails, so that a missing install step is seen instead of hidden behind a
// skip.
//
//   if (!Have("ogrinfo --version"))
//       SUITE_REFERENCE_MISSING("GDAL's ogrinfo is not installed (gdal-bin; scripts/deps installs it)");
//
// Include it only in test sources (it uses GoogleTest's macros).
#pragma once

#include <cstdlib>
#include <cstring>

namespace platform::testing {

inline bool RunningOnCi() {
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace platform::testing

#define SUITE_REFERENCE_MISSING(message)                                                                     \
    do {                                                                                                     \
        if (::platform::testing::RunningOnCi())                                                              \
            FAIL() << message << " (CI=true: scripts/deps should have installed it)";                        \
        else                                                                                                 \
            GTEST_SKIP() << message;                                                                         \
    } while (false)
