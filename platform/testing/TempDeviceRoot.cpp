/*
 * Gives a test a folder of its own as the device root. The constructor creates it and passes it to
 * SetDeviceRoot; the helpers then work on the host's file system directly, all finding their place
 * through HostPath. The destructor calls SetDeviceRoot again before it deletes the folder.
 */
#include "platform/testing/TempDeviceRoot.h"

#include "platform/DevicePath.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::testing {

TempDeviceRoot::TempDeviceRoot() {
    std::string pattern = (fs::temp_directory_path() / "device-root-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary device root");
    m_path = pattern;
    SetDeviceRoot(m_path);
}

TempDeviceRoot::~TempDeviceRoot() {
    SetDeviceRoot({});
    // Errors go to ec because a destructor must not throw; if the walk itself fails, the removal
    // is still tried.
    std::error_code ec;
    // Read-only entries made by a test must not stop the clean-up.
    for (fs::recursive_directory_iterator it(m_path, ec), end; !ec && it != end; it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

fs::path TempDeviceRoot::HostPath(std::string_view relative) const {
    // The path must not start with '/', since joining an absolute path would drop m_path.
    return m_path / fs::path(relative);
}

fs::path TempDeviceRoot::WriteFile(std::string_view relative, std::string_view bytes) const {
    const fs::path p = HostPath(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return p;
}

fs::path TempDeviceRoot::MakeFolder(std::string_view relative) const {
    const fs::path p = HostPath(relative);
    fs::create_directories(p);
    return p;
}

std::string TempDeviceRoot::ReadFile(std::string_view relative) const {
    std::ifstream in(HostPath(relative), std::ios::binary);
    // A stream that could not be opened gives the end iterator at once, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace platform::testing
