/*
 * Replaces a file in one step, so that its readers see the old content or the new and not a
 * part-written mix. Open finds the host path and makes a temporary beside the target; Commit syncs
 * it, renames it over the target and syncs the folder. Until then the target is untouched, and
 * closing, aborting, reopening or destroying the writer deletes the temporary through Discard.
 * RemoveStaleTemporaries clears up those left by a run that ended before either step.
 */
#include "platform/AtomicFileWriter.h"

#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The permission bits a new file gets: 0666 less the process's umask (read from /proc, since umask()
// itself would change it for a moment under other threads).
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 0644;
}

std::mutex g_syncWatchLock;
std::function<void()> g_syncWatch;

void WatchSync() {
    std::function<void()> watch;
    {
        // The watch is copied under the lock and called after its release, so a watch that itself
        // sets a new watch does not block on the mutex.
        std::lock_guard guard(g_syncWatchLock);
        watch = g_syncWatch;
    }
    if (watch)
        watch();
}

void SyncFolder(const fs::path &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

BOOL AtomicFileWriter::Open(LPCTSTR fileName, UINT, CFileException *error) {
    const CString name(fileName ? fileName : L"");
    // A path ending in a separator names a folder, never the file to write.
    const bool folder = !name.IsEmpty() && (name.Right(1) == L"\\" || name.Right(1) == L"/");
    const auto host = folder ? std::nullopt : MapHandheldPath(name.str());
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, name);
        return FALSE;
    }
    if (!OpenHostTarget(*host, error))
        return FALSE;
    // OpenHostTarget has stored the host path as the name, so the caller's name must be set after
    // it.
    m_strFileName = name;
    return TRUE;
}

BOOL AtomicFileWriter::OpenHostTarget(const fs::path &hostPath, CFileException *error) {
    Discard();
    auto fail = [&](int osError) {
        SetLastError(ErrnoToDeviceError(osError));
        if (error)
            *error =
                CFileException(CFileException::OsErrorToCause(osError), osError, FromUtf8(hostPath.string()));
        return FALSE;
    };
    if (!hostPath.has_filename())
        return fail(EISDIR);
    // The target keeps its permissions; a read-only or non-file target is not replaced. A new file gets
    // what the umask leaves.
    mode_t mode = 0;
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(st.st_mode))
            return fail(EACCES);
        // A rename needs write access to the folder, not to the file it replaces, so without this
        // test a read-only file would be overwritten.
        if (::access(hostPath.c_str(), W_OK) != 0)
            return fail(errno);
        mode = st.st_mode & 07777;
    } else {
        mode = NewFileMode();
    }
    // The temporary shares the target's folder because a rename cannot cross file systems.
    // mkostemp writes the chosen name into pattern and creates the file for its owner only, so the
    // mode is set afterwards.
    std::string pattern = hostPath.string() + ".~XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    ::fchmod(fd, mode);
    m_fd = fd;
    m_hostPath = pattern;
    m_target = hostPath;
    m_strFileName = FromUtf8(hostPath.string());
    return TRUE;
}

void SetDiskSyncWatchForTesting(std::function<void()> watch) {
    std::lock_guard guard(g_syncWatchLock);
    g_syncWatch = std::move(watch);
}

bool AtomicFileWriter::Commit() {
    if (m_fd < 0)
        return false;
    WatchSync();
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file. The first error is the one reported.
    bool ok = ::fsync(m_fd) == 0;
    int osError = ok ? 0 : errno;
    if (::close(m_fd) != 0 && ok) {
        ok = false;
        osError = errno;
    }
    m_fd = -1;
    if (ok && ::rename(m_hostPath.c_str(), m_target.c_str()) != 0) {
        ok = false;
        osError = errno;
    }
    if (!ok) {
        ::unlink(m_hostPath.c_str());
        SetLastError(ErrnoToDeviceError(osError));
    } else {
        // The rename is a change to the folder, so it is sure to survive a power loss only once
        // the folder is synced too; a failure there does not alter the result.
        SyncFolder(m_target.parent_path());
    }
    // With descriptor and name both cleared, a later Discard has nothing to do and a second Commit
    // returns false.
    m_hostPath.clear();
    return ok;
}

// Closing is not committing: what was written is thrown away unless Commit came first.
void AtomicFileWriter::Close() {
    Discard();
}

void AtomicFileWriter::Abort() {
    Discard();
}

void AtomicFileWriter::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_hostPath.empty()) {
        ::unlink(m_hostPath.c_str());
        m_hostPath.clear();
    }
}

namespace {

// "<name>.~XXXXXX" with six letters or digits, as mkostemp makes them.
bool IsTemporaryName(const std::string &name) {
    constexpr std::size_t kMarker = 2, kRandom = 6;
    if (name.size() <= kMarker + kRandom)
        return false;
    // In "map.~x1Y2z3", 11 characters long, at is 5 and the marker is looked for at 3.
    const std::size_t at = name.size() - kRandom;
    if (name.compare(at - kMarker, kMarker, ".~") != 0)
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(at), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

} // namespace

int AtomicFileWriter::RemoveStaleTemporaries(LPCTSTR handheldFolder, Depth depth) {
    const auto host = MapHandheldPath(CString(handheldFolder ? handheldFolder : L"").str());
    if (!host)
        return 0;
    std::error_code error;
    // Matches are gathered first and removed after the walk, as deleting entries while a folder is
    // being read may upset the iteration.
    std::vector<fs::path> stale;
    const auto take = [&stale](const fs::directory_entry &entry) {
        std::error_code statError;
        // The entry itself is examined, not what it links to, so a symbolic link with such a name
        // is left alone.
        if (entry.symlink_status(statError).type() == fs::file_type::regular &&
            IsTemporaryName(entry.path().filename().string()))
            stale.push_back(entry.path());
    };
    if (depth == Depth::FolderOnly) {
        for (fs::directory_iterator it(*host, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            take(*it);
    } else {
        // Linked folders are not entered: what lies behind them is not this program's to clean.
        for (fs::recursive_directory_iterator it(*host, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error))
            take(*it);
    }
    int removed = 0;
    // A file that cannot be removed is not counted and does not stop the rest.
    for (const fs::path &path : stale)
        removed += fs::remove(path, error) ? 1 : 0;
    return removed;
}

} // namespace platform
