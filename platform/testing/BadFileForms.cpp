#include "platform/testing/BadFileForms.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include <sys/stat.h>

namespace platform::testing {

void PutBadFileForm(TempDeviceRoot &root, const std::string &name, BadFileForm form,
                    const std::string &whole) {
    const std::filesystem::path host = root.HostPath(name);
    std::filesystem::remove_all(host);
    switch (form) {
    case BadFileForm::Empty:
        root.WriteFile(name, "");
        break;
    case BadFileForm::RandomBytes: {
        std::mt19937 random(50);
        std::string bytes(300, '\0');
        for (char &c : bytes)
            c = char(random());
        root.WriteFile(name, bytes);
        break;
    }
    case BadFileForm::CutInHalf:
        root.WriteFile(name, whole.substr(0, whole.size() / 2));
        break;
    case BadFileForm::Folder:
        root.MakeFolder(name);
        break;
    case BadFileForm::Pipe:
        if (::mkfifo(host.c_str(), 0644) != 0)
            throw std::runtime_error("mkfifo failed: " + host.string());
        break;
    }
}

std::string SnapshotOf(const TempDeviceRoot &root, const std::string &name) {
    const std::filesystem::path host = root.HostPath(name);
    if (std::filesystem::is_directory(host))
        return "<folder>";
    if (std::filesystem::is_fifo(host))
        return "<pipe>";
    return root.ReadFile(name);
}

const char *BadFileFormName(BadFileForm form) {
    static const char *const names[] = {"empty", "random bytes", "cut in half", "folder", "pipe"};
    return names[int(form)];
}

} // namespace platform::testing
