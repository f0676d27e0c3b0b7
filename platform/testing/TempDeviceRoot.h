// A fresh, empty device root for one test: created under the system's temporary folder, installed with
// platform::SetDeviceRoot and removed (with everything in it) when the object goes.
//
//   platform::testing::TempDeviceRoot root;
//   root.WriteFile("Program Files/Quarno/esystem.sys", "[System]\r\n");
//   EXPECT_TRUE(platform::FileExists(L"\\Program Files\\quarno\\esystem.sys"));
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::testing {

class TempDeviceRoot {
public:
    TempDeviceRoot();
    ~TempDeviceRoot();
    TempDeviceRoot(const TempDeviceRoot &) = delete;
    TempDeviceRoot &operator=(const TempDeviceRoot &) = delete;

    const std::filesystem::path &Path() const { return m_path; }
    // Host path of a relative path ('/'-separated, UTF-8) under the root.
    std::filesystem::path HostPath(std::string_view relative) const;
    // Writes a file (creating its folders) and returns its host path.
    std::filesystem::path WriteFile(std::string_view relative, std::string_view bytes) const;
    // Creates a folder and its parents.
    std::filesystem::path MakeFolder(std::string_view relative) const;
    // The file's bytes; empty when missing.
    std::string ReadFile(std::string_view relative) const;

private:
    std::filesystem::path m_path;
};

} // namespace platform::testing
