// Following a file that grows at its end (a survey data file, a record file): each read hands the bytes
// added since the read before, so that keeping up with the file costs what was added, not its length.
//
//   platform::FileTail tail;
//   std::string bytes;
//   if (tail.ReadNew(path, bytes) == platform::FileTail::Read::Whole)
//       ... forget what was taken from the file: bytes hold all of it
//   ... take bytes
//
// The file is kept open from one read to the next (one descriptor a tail). The bytes already taken are
// trusted only while the file is the same file (not another one saved under
// its name), is not shorter than what was taken, and still holds the last bytes taken where they were;
// otherwise the read hands the whole file again. A file written in place in the middle, keeping its length
// and its end, is not noticed: the programs replace their files whole (SaveFileAtomically) or append.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

class FileTail {
public:
    enum class Read {
        Added, // bytes hold what was added since the last read (possibly nothing)
        Whole, // bytes hold the whole file: the first read, or what was taken can no longer be trusted
    };

    // Reads the file at path (handheld path) past what was taken. A missing or unreadable file reads as
    // Whole and empty; another path than the last read's reads whole.
    Read ReadNew(const CString &path, std::string &bytes);
    // Forgets what was taken: the next read hands the whole file.
    void Reset();

    FileTail() = default;
    ~FileTail();
    FileTail(const FileTail &) = delete;
    FileTail &operator=(const FileTail &) = delete;

private:
    static constexpr std::size_t kCheckBytes = 64;

    CString m_path;
    std::uint64_t m_device = 0, m_inode = 0;
    std::int64_t m_birth = 0; // creation time (ns) where the file system keeps one, else 0
    std::uint64_t m_taken = 0;
    std::string m_check; // the last bytes taken, ending at m_taken
    bool m_known = false;
    // The file of the last read, kept open for the next: while its path still names it, a read costs a
    // look at the path and the read of what was added.
    int m_fd = -1;
    std::filesystem::path m_host;
};

} // namespace platform
