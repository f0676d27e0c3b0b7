// Halbrin: the desktop installer that copies Korvel onto the handheld.
//
//   halbrin [--program FILE] [--root DIR] [--scale FACTOR]
//
// --program names Korvel's program file to install; without it, "Korvel1.0.exe" in the working folder,
// else the Korvel this build made. --root names the handheld's storage (else HANDHELD_ROOT or the
// default device root).
#include "installer/app/CHalbrinApp.h"
#include "installer/app/InstallThread.h"
#include "installer/res/HalbrinResources.h"
#include "platform/Utf8.h"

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

} // namespace

int main(int argc, char **argv) {
    // --program is Halbrin's own option; the rest goes to the platform's start.
    std::vector<char *> rest{argv[0]};
    std::filesystem::path program = DefaultProgramFile();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--program" && i + 1 < argc)
            program = argv[++i];
        else if (arg.rfind("--program=", 0) == 0)
            program = arg.substr(10);
        else
            rest.push_back(argv[i]);
    }
    g_strSourceFile = platform::FromUtf8(std::filesystem::absolute(program).lexically_normal().string());
    rest.push_back(nullptr);
    // The picture over the dialog is made while the window system comes up.
    halbrin::StartMakingPicture();
    return platform::AppMain(int(rest.size()) - 1, rest.data());
}
