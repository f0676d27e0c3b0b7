/*
 * Makes a temporary folder and builds the command that runs a program with it as an unwritable
 * root. The constructor and Command both ask geteuid which way to take, so the effective user must
 * stay the same between them.
 */
#include "platform/testing/ReadOnlyRoot.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::testing {

namespace {

// Makes one literal shell word; a quote inside closes the string, is escaped and reopens it: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string &text) {
    std::ostringstream quoted;
    quoted << '\'';
    for (char c : text) {
        if (c == '\'')
            quoted << "'\\''";
        else
            quoted << c;
    }
    quoted << '\'';
    return quoted.str();
}

} // namespace

ReadOnlyRoot::ReadOnlyRoot() {
    std::string pattern = (fs::temp_directory_path() / "readonly-root-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    if (::geteuid() != 0)
        ::chmod(m_path.c_str(), 0555);
}

ReadOnlyRoot::~ReadOnlyRoot() {
    ::chmod(m_path.c_str(), 0755);
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code error;
    fs::remove_all(m_path, error);
}

std::vector<std::string> ReadOnlyRoot::Command(const std::string &program,
                                               const std::vector<std::string> &args) const {
    std::vector<std::string> command;
    if (::geteuid() != 0) {
        command.push_back(program);
        command.insert(command.end(), args.begin(), args.end());
        command.push_back("--root");
        command.push_back(m_path.string());
        return command;
    }
    std::ostringstream line;
    // A failed mount stops at the && and the program never starts; exec lets the program take over
    // the shell's process, and so its exit status.
    line << "mount -t tmpfs -o ro,size=64k tmpfs " << Quoted(m_path.string()) << " && exec "
         << Quoted(program);
    for (const std::string &arg : args)
        line << ' ' << Quoted(arg);
    line << " --root " << Quoted(m_path.string());
    return {"unshare", "--mount", "--propagation", "private", "sh", "-c", line.str()};
}

} // namespace platform::testing
