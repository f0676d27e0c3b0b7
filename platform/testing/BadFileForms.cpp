/*
 * Puts damaged files into a test's device root and takes snapshots that show whether anything
 * there changed afterwards. A test places a form with PutBadFileForm, runs a loader, then compares
 * SnapshotOf or TreeSnapshotOf from before and after.
 */
#include "platform/testing/BadFileForms.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include <sys/stat.h>

namespace platform::testing {

void PutBadFileForm(TempDeviceRoot &root, const std::string &name, BadFileForm form,
                    const std::string &whole) {
    const std::filesystem::path host = root.HostPath(name);
    // Whatever was there goes first, a filled folder included; mkfifo fails on a name that exists.
    std::filesystem::remove_all(host);
    switch (form) {
    case BadFileForm::Empty:
        root.WriteFile(name, "");
        break;
    case BadFileForm::RandomBytes: {
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        std::mt19937 random(50);
        std::string bytes(300, '\0');
        for (char &c : bytes)
            c = char(random());
        root.WriteFile(name, bytes);
        break;
    }
    case BadFileForm::CutInHalf:
        // An odd size rounds down: 5 bytes leave 2, and a whole of 1 byte leaves an empty file.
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
    // Tested before reading, since opening a pipe that has no writer would block the test.
    if (std::filesystem::is_fifo(host))
        return "<pipe>";
    return root.ReadFile(name);
}

std::map<std::string, std::string> TreeSnapshotOf(const TempDeviceRoot &root, const std::string &folder) {
    std::map<std::string, std::string> tree;
    const std::filesystem::path top = root.HostPath(folder);
    std::error_code ec;
    // A top folder that does not exist sets ec, and the result is an empty map.
    for (std::filesystem::recursive_directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(top).generic_string();
        tree[relative] = SnapshotOf(root, (folder.empty() ? "" : folder + "/") + relative);
    }
    return tree;
}

std::string WithReplaced(std::string bytes, const std::string &from, const std::string &to) {
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos)
        return std::string();
    return bytes.replace(at, from.size(), to);
}

const char *BadFileFormName(BadFileForm form) {
    // Indexed by the enum's value, so the names must keep the order of BadFileForm and grow with
    // it.
    static const char *const names[] = {"empty", "random bytes", "cut in half", "folder", "pipe"};
    return names[int(form)];
}

} // namespace platform::testing
