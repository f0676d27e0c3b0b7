/*
 * Carries out file calls on handheld paths: a path is mapped under the device root, a host call
 * does the work, and a failure becomes a device error code. The functions built on Host and Fail
 * leave the reason in GetLastError(), while FileExists, FolderExists and SameFile just answer
 * false for a path that cannot be mapped. CopyFile, and KeepBackup where it cannot link, write
 * through SaveFileAtomically. AppendToFile changes the file in place instead, in a fixed order:
 * EndLastLineLikeRecord settles the old last line, LineBreakBefore picks the separator, then the
 * record is written, and a failure undoes it.
 */
#include "platform/FileSystem.h"

#include "platform/AtomicFileWriter.h"
#include "platform/CFile.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The host path, or nothing with ERROR_PATH_NOT_FOUND set.
std::optional<fs::path> Host(LPCTSTR path) {
    auto host = platform::MapHandheldPath(path ? path : L"");
    if (!host)
        SetLastError(ERROR_PATH_NOT_FOUND);
    return host;
}

// Returns FALSE so that a caller can report and leave in one statement. Pass errno before another
// call can overwrite it.
BOOL Fail(int osError) {
    SetLastError(platform::ErrnoToDeviceError(osError));
    return FALSE;
}

DWORD AttributesOf(const fs::path &host, const struct stat &st) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        attributes |= FILE_ATTRIBUTE_READONLY;
    const std::string name = host.filename().string();
    if (!name.empty() && name[0] == '.')
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // Only a writable, visible entry that is no folder gets here with 0, so a result is never 0.
    if (attributes == 0)
        attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    return attributes;
}

bool IsFolder(const CString &path) {
    const auto host = platform::MapHandheldPath(path.str());
    struct stat st {};
    return host && ::stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

DWORD GetFileAttributes(LPCTSTR path) {
    const auto host = Host(path);
    struct stat st {};
    if (!host)
        return INVALID_FILE_ATTRIBUTES;
    if (::stat(host->c_str(), &st) != 0) {
        Fail(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(*host, st);
}

BOOL SetFileAttributes(LPCTSTR path, DWORD attributes) {
    const auto host = Host(path);
    struct stat st {};
    if (!host)
        return FALSE;
    if (::stat(host->c_str(), &st) != 0)
        return Fail(errno);
    // Drops the file type bits, which chmod does not take. Clearing read-only gives write
    // permission back to the owner alone: 0664 becomes 0444 when set and 0644 when cleared.
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= mode_t(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    if (::chmod(host->c_str(), mode) != 0)
        return Fail(errno);
    return TRUE;
}

BOOL CreateDirectory(LPCTSTR path, void *) {
    const auto host = Host(path);
    if (!host)
        return FALSE;
    if (::mkdir(host->c_str(), 0777) != 0)
        return Fail(errno);
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR path) {
    const auto host = Host(path);
    if (!host)
        return FALSE;
    // The device root itself is refused, even when it is empty.
    if (*host == platform::DeviceRoot())
        return Fail(EACCES);
    if (::rmdir(host->c_str()) != 0)
        return Fail(errno);
    return TRUE;
}

BOOL DeleteFile(LPCTSTR path) {
    const auto host = Host(path);
    if (!host)
        return FALSE;
    // A folder is not deleted as a file: Linux's unlink refuses it with EISDIR, POSIX allows EPERM.
    if (::unlink(host->c_str()) != 0) {
        // Kept because the lstat below may overwrite errno. An EPERM on anything but a folder is
        // reported as it came.
        const int error = errno;
        struct stat st {};
        if (error == EISDIR || (error == EPERM && ::lstat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
            return Fail(EACCES);
        return Fail(error);
    }
    return TRUE;
}

BOOL CopyFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists) {
    const auto to = Host(target);
    if (!to)
        return FALSE;
    std::string bytes;
    if (!platform::ReadWholeFile(CString(source ? source : L""), bytes)) {
        if (GetLastError() == 0)
            SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    struct stat st {};
    // lstat does not follow links, so a link that points nowhere also counts as an existing
    // target.
    if (::lstat(to->c_str(), &st) == 0) {
        if (failIfExists)
            return Fail(EEXIST);
        if (S_ISDIR(st.st_mode))
            return Fail(EACCES);
    }
    return platform::SaveFileAtomically(CString(target), bytes) ? TRUE : FALSE;
}

BOOL MoveFile(LPCTSTR source, LPCTSTR target) {
    const auto from = Host(source);
    const auto to = Host(target);
    if (!from || !to)
        return FALSE;
    if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) == 0)
        return TRUE;
    // Only these two errors can mean that the flag or the call is not supported. Others, EEXIST
    // among them, are the answer to the move itself.
    if (errno != EINVAL && errno != ENOSYS)
        return Fail(errno);
    // A file system without the no-replace rename: check, then rename.
    struct stat st {};
    if (::lstat(to->c_str(), &st) == 0)
        return Fail(EEXIST);
    if (::rename(from->c_str(), to->c_str()) != 0)
        return Fail(errno);
    return TRUE;
}

namespace platform {

bool FileExists(const CString &path) {
    const auto host = MapHandheldPath(path.str());
    struct stat st {};
    return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const CString &path) {
    return IsFolder(path);
}

bool SameFile(const CString &a, const CString &b) {
    const auto hostA = MapHandheldPath(a.str()), hostB = MapHandheldPath(b.str());
    if (!hostA || !hostB)
        return false;
    std::error_code error;
    // Compares the files themselves, not their names, so two hard links or a link and its target
    // are the same file. A backup just linked by KeepBackup therefore equals its source until the
    // source is replaced.
    if (std::filesystem::exists(*hostA, error) && std::filesystem::exists(*hostB, error))
        return std::filesystem::equivalent(*hostA, *hostB, error);
    CString left(hostA->lexically_normal().wstring()), right(hostB->lexically_normal().wstring());
    return left.CompareNoCase(right) == 0;
}

bool CreateFolders(const CString &path) {
    const auto host = MapHandheldPath(path.str());
    if (!host)
        return false;
    std::error_code ec;
    // The result is not used, since it is also false when the folder was already there; the check
    // after it decides.
    fs::create_directories(*host, ec);
    return fs::is_directory(*host, ec);
}

std::vector<FolderEntry> ListFolder(const CString &folder) {
    std::vector<FolderEntry> entries;
    const auto host = MapHandheldPath(folder.str());
    if (!host)
        return entries;
    std::error_code ec;
    // An error ends the loop, and the entries gathered so far are still sorted and returned.
    for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        // stat follows links, so a link is listed as what it points to. One that points nowhere,
        // or an entry deleted meanwhile, is left out.
        if (::stat(it->path().c_str(), &st) != 0)
            continue;
        FolderEntry e;
        e.name = FromUtf8(it->path().filename().string());
        e.isFolder = S_ISDIR(st.st_mode);
        e.size = e.isFolder ? 0 : std::uint64_t(st.st_size);
        e.attributes = AttributesOf(it->path(), st);
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name.str() < b.name.str(); });
    return entries;
}

namespace {

// Only a to z are folded; letters beyond ASCII must match exactly.
wchar_t Fold(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? wchar_t(c - 32) : c;
}

// For "*.map" on "a.b.map" the star first takes nothing, then grows at each mismatch: the dot at 1
// fits but 'b' is not 'm', so the scan falls back and goes on until the star holds "a.b" and the
// rest fits.
bool Match(std::wstring_view p, std::wstring_view n) {
    // Iterative wildcard match with one back-track point for the last '*'.
    std::size_t pi = 0, ni = 0, star = std::wstring_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == L'?' || Fold(p[pi]) == Fold(n[ni]))) {
            ++pi, ++ni;
        } else if (pi < p.size() && p[pi] == L'*') {
            star = pi++;
            mark = ni;
        } else if (star != std::wstring_view::npos) {
            // The star takes one more character and the pattern resumes just after it. Retrying
            // the last star is enough, as a longer match for an earlier one opens no new
            // possibility.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "ab*" fits "ab"; a left-over '?' or letter fails.
    while (pi < p.size() && p[pi] == L'*')
        ++pi;
    return pi == p.size();
}

} // namespace

bool MatchFileName(std::wstring_view pattern, std::wstring_view name) {
    // Match would insist on a dot and refuse "README".
    if (pattern == L"*.*")
        return true;
    return Match(pattern, name);
}

namespace {

// True when the lines of bytes end with a line feed alone (their first line end says).
bool LinesEndWithLineFeedAlone(std::string_view bytes) {
    // Without a line feed the answer is false, so a record with no line end is treated as CR LF
    // text.
    const std::size_t firstEnd = bytes.find('\n');
    return firstEnd != std::string_view::npos && (firstEnd == 0 || bytes[firstEnd - 1] != '\r');
}

} // namespace

std::string_view LineBreakBefore(std::string_view fileEnd, std::string_view bytes) {
    if (fileEnd.empty() || bytes.empty() || fileEnd.back() == '\n')
        return {};
    // Tested before the record's own style is looked at: a full CR LF here would leave two
    // carriage returns in a row.
    if (fileEnd.back() == '\r')
        return "\n";
    return LinesEndWithLineFeedAlone(bytes) ? "\n" : "\r\n";
}

// With "ab\n" (length 3) and a CR LF record, the bytes at 1 and 2 are read, CR LF is written from
// offset 2, and 4 is returned. Callers must go on with the returned length, not the old one.
std::uint64_t EndLastLineLikeRecord(CFile &file, std::uint64_t length, std::string_view bytes) {
    if (length == 0 || bytes.empty() || LinesEndWithLineFeedAlone(bytes))
        return length;
    char end[2] = {};
    const ULONGLONG from = length >= 2 ? length - 2 : 0;
    const UINT read = file.ReadAtOffset(from, end, UINT(length - from));
    // The length test comes first, so a short read changes nothing and end[read - 1] stays in
    // range. A file of one byte has no byte before its line feed to compare.
    const bool loneLineFeed = read == length - from && end[read - 1] == '\n' && (read == 1 || end[0] != '\r');
    if (!loneLineFeed)
        return length;
    try {
        file.Seek(LONGLONG(length - 1), CFile::begin);
        file.Write("\r\n", 2);
    } catch (const CFileException &) {
        // A card without room for the one byte more: the line feed goes back in its place.
        try {
            // Cutting to the old length first drops a byte that was added; the line feed then goes
            // over a position the file already has.
            file.SetLength(length);
            file.Seek(LONGLONG(length - 1), CFile::begin);
            file.Write("\n", 1);
        } catch (const CFileException &) {
        }
        // Passes on the first failure, not one from the attempt to restore.
        throw;
    }
    return length + 1;
}

bool AppendToFile(const CString &path, std::string_view bytes) {
    // Asked before Open, which creates a missing file. It decides whether a failure cuts the file
    // back or deletes it.
    const bool existed = FileExists(path);
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite))
        return false;
    ULONGLONG before = 0;
    try {
        before = file.SeekToEnd();
        // Once this succeeds, before includes the added carriage return, so a later failure cuts
        // back to the completed line, not to the original length.
        before = EndLastLineLikeRecord(file, before, bytes);
        file.Seek(LONGLONG(before), CFile::begin);
        char last = 0;
        const bool ended = before == 0 || file.ReadAtOffset(before - 1, &last, 1) != 1;
        const std::string_view lineBreak = LineBreakBefore(std::string_view(&last, ended ? 0 : 1), bytes);
        // Break and bytes are joined to go out in one Write; without a break the bytes are not
        // copied.
        const std::string record =
            lineBreak.empty() ? std::string() : std::string(lineBreak) + std::string(bytes);
        const std::string_view whole = lineBreak.empty() ? bytes : std::string_view(record);
        file.Write(whole.data(), UINT(whole.size()));
        file.Close();
    } catch (const CFileException &error) {
        // A write that failed part-way (a full card) leaves the file as it was: the part line would join
        // the next one.
        try {
            if (existed && file.IsOpen())
                file.SetLength(before);
        } catch (const CFileException &) {
        }
        file.Abort();
        if (!existed)
            DeleteFile(path.GetString());
        // Set last, because DeleteFile can put its own error in place of the cause.
        SetLastError(ErrnoToDeviceError(error.m_lOsError));
        return false;
    }
    return true;
}

bool ReadWholeFile(const CString &path, std::string &bytes) {
    bytes.clear();
    const auto host = MapHandheldPath(path.str());
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Opened without waiting: a pipe in a file's place would block the open until a writer came.
    const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetLastError(ErrnoToDeviceError(errno));
        return false;
    }
    struct stat st {};
    // Checks the opened descriptor, so the answer is about the very file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Only a reservation: the loop reads until read returns 0, even if the size has changed since.
    bytes.reserve(std::size_t(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetLastError(ErrnoToDeviceError(errno));
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        bytes.append(chunk, std::size_t(n));
    }
    ::close(fd);
    return true;
}

bool KeepBackup(const CString &file, const CString &backup) {
    const auto source = Host(file);
    const auto target = Host(backup);
    if (!source || !target)
        return false;
    // The link is made under a name of the temporaries that a start clears, so that a kill between the
    // link and the rename leaves nothing that stays.
    const fs::path linked = target->string() + ".~linked";
    ::unlink(linked.c_str());
    // AT_SYMLINK_FOLLOW links the file a symbolic link points to, not the link itself.
    if (::linkat(AT_FDCWD, source->c_str(), AT_FDCWD, linked.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        const bool renamed = ::rename(linked.c_str(), target->c_str()) == 0;
        // Saved before unlink, which can change errno; it is used only when the rename failed.
        const int osError = errno;
        // A rename between two names of one file leaves both: the backup already was this file.
        ::unlink(linked.c_str());
        return renamed || Fail(osError);
    }
    // A missing file or folder would defeat a copy as well, so it is reported at once.
    if (errno == ENOENT || errno == ENOTDIR)
        return Fail(errno);
    // No hard links here (FAT, another file system under the folder, too many links): a whole copy.
    return CopyFile(file, backup, FALSE) != FALSE;
}

bool FileAlreadyHolds(const CString &path, std::string_view bytes) {
    const auto host = MapHandheldPath(path.str());
    struct stat st {};
    // The size is compared first, so a file of another length is never read. One without write
    // permission gives false even when its bytes are equal.
    if (!host || ::stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        std::uint64_t(st.st_size) != bytes.size() || ::access(host->c_str(), W_OK) != 0)
        return false;
    std::string held;
    return ReadWholeFile(path, held) && held == bytes;
}

bool SaveFileAtomically(const CString &path, std::string_view bytes) {
    AtomicFileWriter file;
    if (!file.Open(path))
        return false;
    try {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // Keeps each count within a 32-bit UINT: 5 GiB cast in one go would become 1 GiB.
            // Empty bytes skip the loop, and Commit still runs.
            const UINT n = UINT(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            file.Write(bytes.data() + done, n);
            done += n;
        }
    } catch (const CFileException &) {
        return false;
    }
    return file.Commit();
}

} // namespace platform
