// The command line of a program of the suite:
//
//   quarno [--root DIR] [--scale FACTOR] [--nosplash] [FILE]
//
// --root names the device root folder (else HANDHELD_ROOT or the default, see platform/DevicePath.h);
// --scale enlarges the device screen on the host display by FACTOR (0.5 to 8; 1 shows one host pixel
// per device pixel; text is drawn at the enlarged size, so it stays sharp); --nosplash leaves out the
// splash picture; FILE is a document to open at start. "--root=DIR" and "--scale=2" are accepted too.
#pragma once

#include "platform/CString.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
    std::string deviceRoot; // empty: not given
    double scale = 1.0;
    bool showSplash = true;
    CString fileToOpen;
    bool help = false;

    static constexpr double MinScale = 0.5;
    static constexpr double MaxScale = 8.0;

    // The options of argv[1..]; on a bad or unknown option, the error text and no options.
    static std::optional<AppOptions> Parse(const std::vector<std::string> &args, std::string *error);
    static const char *Usage();
};

} // namespace platform
