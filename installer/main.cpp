// Halbrin: the desktop installer that copies Korvel onto the handheld.
//
//   halbrin [--program FILE | FILE] [--root DIR] [--scale FACTOR]
//
// --program (or the file named alone) names Korvel's program file to install; without it, "Korvel1.0.exe" in
// the working folder, else the Korvel this build made. --root names the handheld's storage (else
// HANDHELD_ROOT or the default device root).
#include "installer/app/CHalbrinApp.h"
#include "installer/app/InstallThread.h"
#include "platform/ui/AppOptions.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

CHalbrinApp theInstallerApp;

namespace {

// The program file to install when none is named.
std::filesystem::path DefaultProgramFile() {
    std::error_code ec;
    const std::filesystem::path beside = std::filesystem::current_path(ec) / "Korvel1.0.exe";
    if (!ec && std::filesystem::is_regular_file(beside, ec))
        return beside;
    return HALBRIN_KORVEL_PROGRAM;
}

// A --program that names no usable file ends the start with its message, as the other options do.
int RefuseProgramOption(const char *why) {
    std::fprintf(stderr, "--program %s\n%s%s", why,
                 "options: --program FILE or FILE (the program file to install, else Korvel1.0.exe of the "
                 "working folder)\n",
                 platform::AppOptions::Usage());
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // --program is Halbrin's own option; the rest goes to the platform's start.
    std::vector<char *> rest{argv[0]};
    std::filesystem::path program = DefaultProgramFile();
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--program" || arg.rfind("--program=", 0) == 0) {
            const bool joined = arg != "--program";
            if (!joined && i + 1 >= argc)
                return RefuseProgramOption("needs a file");
            program = joined ? arg.substr(10) : std::string(argv[++i]);
            if (program.empty())
                return RefuseProgramOption("needs a file");
            named = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    // A program file named plainly (a file dropped on the installer) is the one to install: the word that is
    // neither an option nor the value of one, taken as the computer spells it.
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const std::string word = rest[i];
        if (word == "--root" || word == "--scale")
            ++i;
        else if (word.rfind('-', 0) != 0) {
            if (named)
                return RefuseProgramOption("and a plain file name both name the program: give one of them");
            program = word;
            break;
        }
    }
    // A relative name needs the working folder, which may have gone.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(program, ec);
    if (ec)
        return RefuseProgramOption("names a file in a working folder that no longer exists");
    g_strSourceFile = SourceText(full.lexically_normal());
    rest.push_back(nullptr);
    return platform::AppMain(int(rest.size()) - 1, rest.data());
}
