// A device root that cannot be written (a write-protected card), for the tests of a program started on
// one. Root, whom no permission stops, gets a read-only tmpfs mounted in a mount namespace of the
// program's own (unshare), so nothing outside the program sees the mount; anyone else a folder without
// write permission.
//
//   platform::testing::ReadOnlyRoot root;
//   const std::vector<std::string> command = root.Command(program, {"--nosplash"});
//   // start command[0] with command[1...]; the program gets "--root <folder>" after its own arguments
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

class ReadOnlyRoot {
public:
    ReadOnlyRoot();
    ~ReadOnlyRoot();
    ReadOnlyRoot(const ReadOnlyRoot &) = delete;
    ReadOnlyRoot &operator=(const ReadOnlyRoot &) = delete;

    const std::filesystem::path &Path() const { return m_path; }
    // The program with its arguments and "--root <Path()>", run so that the root cannot be written.
    std::vector<std::string> Command(const std::string &program, const std::vector<std::string> &args) const;

private:
    std::filesystem::path m_path;
};

} // namespace platform::testing
