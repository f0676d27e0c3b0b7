/*
 * Reads the arguments in one pass from left to right and stops at the first bad one. Each argument
 * is first split at "=" if it is a long option, then its name picks a branch, which fetches its
 * value through takeValue. Errors leave through fail, so the caller gets either a full set of
 * options or none.
 */
#include "platform/ui/AppOptions.h"

#include "platform/Numbers.h"
#include "platform/Utf8.h"

namespace platform {

const char *AppOptions::Usage() {
    return "options: --root DIR (device root folder), --scale FACTOR (0.5 to 8), --nosplash, [FILE]\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string> &args, std::string *error) {
    AppOptions options;
    auto fail = [&](const std::string &text) -> std::optional<AppOptions> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // Only arguments that begin with "--" are split, so a file name containing "=" stays
        // whole. "--scale=2" becomes arg "--scale" and value "2".
        if (arg.rfind("--", 0) == 0) {
            const size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= args.size())
                return false;
            // Moving i on keeps the loop from reading the value again as an option or a file.
            value = args[++i];
            return true;
        };
        if (arg == "--root") {
            if (!takeValue() || value.empty())
                return fail("--root needs a folder");
            options.deviceRoot = value;
        } else if (arg == "--scale") {
            double factor = 0;
            const bool given = takeValue();
            const CString text = FromUtf8(value);
            if (!given || !ParseDouble(std::wstring_view(LPCTSTR(text)), factor) || factor < MinScale ||
                factor > MaxScale)
                return fail("--scale needs a number from 0.5 to 8");
            options.scale = factor;
        } else if (arg == "--nosplash") {
            options.showSplash = false;
        } else if (arg == "--help" || arg == "-h") {
            // Help does not end the pass: a bad argument after it still makes the whole parse
            // fail.
            options.help = true;
        } else if (arg.rfind("-", 0) == 0) {
            return fail("unknown option " + arg);
        } else if (options.fileToOpen.IsEmpty()) {
            options.fileToOpen = FromUtf8(arg);
        } else {
            return fail("more than one file given");
        }
    }
    return options;
}

} // namespace platform
