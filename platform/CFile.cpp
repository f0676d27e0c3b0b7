/*
 * Carries out the handheld's file calls on a host file descriptor. Opening by handheld path and by
 * host path meet in OpenResolved, which alone sets m_fd to an open file; a negative m_fd means
 * closed, and reading, writing, seeking and the length calls then throw. The object buffers
 * nothing: Read and Write work at the descriptor's own position, while the offset calls leave that
 * position alone. Failures on an open file pass through ThrowOsError, which sets the device's last
 * error as well as throwing.
 */
#include "platform/CFile.h"

#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes that may still be written, counted over all files together; a negative value means no
// limit.
std::atomic<std::int64_t> g_writeRoom{-1};

} // namespace

void platform::SetWriteRoomForTesting(std::int64_t bytes) {
    g_writeRoom = bytes;
}

int CFileException::OsErrorToCause(int osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // A folder opened as a file ends here, since OpenResolved reports it as EISDIR.
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

CFile::CFile() = default;

CFile::CFile(LPCTSTR fileName, UINT openFlags) {
    CFileException error;
    // Within a constructor this calls CFile's own Open, even for a derived class. Each way it can
    // fail fills error, so the exception carries a cause.
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile() {
    // Closed directly instead of through Close, which may throw.
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException *error) {
    const CString name(fileName ? fileName : L"");
    const auto host = platform::MapHandheldPath(name.str());
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, name);
        return FALSE;
    }
    if (!OpenResolved(*host, openFlags, error))
        return FALSE;
    // Set only after success, and in the handheld form; m_hostPath holds the mapped path.
    m_strFileName = name;
    return TRUE;
}

BOOL CFile::OpenHost(const fs::path &hostPath, UINT openFlags, CFileException *error) {
    if (!OpenResolved(hostPath, openFlags, error))
        return FALSE;
    m_strFileName = platform::FromUtf8(hostPath.string());
    return TRUE;
}

BOOL CFile::OpenResolved(const fs::path &hostPath, UINT openFlags, CFileException *error) {
    // A file still open is given up first, with its errors ignored, and stays closed even if the
    // new open fails. Abort is virtual, so a derived class does its own clean-up here.
    if (m_fd >= 0)
        Abort();
    int flags = O_CLOEXEC;
    // modeRead is 0 and cannot be tested for, so it is what remains when neither write flag is
    // set. modeReadWrite wins if both are given.
    if (openFlags & modeReadWrite)
        flags |= O_RDWR;
    else if (openFlags & modeWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    // Opened without waiting, so that a pipe or a device in a file's place never blocks the program: only
    // a regular file is taken, and for a regular file the flag changes nothing, so it stays. A folder is
    // refused as the handheld refuses it.
    int fd;
    do {
        fd = ::open(hostPath.c_str(), flags | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    int osError = fd < 0 ? errno : 0;
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            // If fstat itself failed, st is still all zero, is no folder, and the result is
            // EACCES.
            osError = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        SetLastError(platform::ErrnoToDeviceError(osError));
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(osError), osError,
                                    platform::FromUtf8(hostPath.string()));
        return FALSE;
    }
    m_fd = fd;
    m_hostPath = hostPath;
    return TRUE;
}

void CFile::ThrowOsError(int osError) const {
    SetLastError(platform::ErrnoToDeviceError(osError));
    throw CFileException(CFileException::OsErrorToCause(osError), osError, m_strFileName);
}

// Reads up to count bytes into buffer through readPiece(into, bytes, done so far), which reads once and
// returns what read(2) returns; stops short only at the end of the file.
template <typename ReadPiece> UINT CFile::ReadWhole(void *buffer, UINT count, ReadPiece readPiece) const {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    auto *p = static_cast<char *>(buffer);
    UINT done = 0;
    while (done < count) {
        // One read may bring less than was asked, so the loop goes on from done until count is
        // reached or a read returns 0. An interrupted read is repeated from the same place.
        const ssize_t n = readPiece(p + done, count - done, done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

UINT CFile::Read(void *buffer, UINT count) {
    return ReadWhole(buffer, count,
                     [this](char *into, UINT bytes, UINT) { return ::read(m_fd, into, bytes); });
}

UINT CFile::ReadAtOffset(ULONGLONG offset, void *buffer, UINT count) {
    return ReadWhole(buffer, count, [this, offset](char *into, UINT bytes, UINT done) {
        // pread does not move the position, so each further piece must add what is already done:
        // after 300 bytes from offset 1000 the next piece starts at 1300.
        return ::pread(m_fd, into, bytes, off_t(offset + done));
    });
}

void CFile::WriteAtOffset(ULONGLONG offset, const void *buffer, UINT count) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    const auto *p = static_cast<const char *>(buffer);
    UINT done = 0;
    while (done < count) {
        UINT piece = count - done;
        if (const std::int64_t room = g_writeRoom; room >= 0) {
            if (room == 0)
                ThrowOsError(ENOSPC);
            // With room for 100 bytes, a write of 150 first sends 100 and then fails with ENOSPC
            // on the next round, as a disk filling up part-way would.
            piece = UINT(std::min<std::int64_t>(piece, room));
        }
        const ssize_t n = ::pwrite(m_fd, p + done, piece, off_t(offset + done));
        if (n > 0 && g_writeRoom >= 0)
            g_writeRoom -= n;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        done += UINT(n);
    }
}

void CFile::Write(const void *buffer, UINT count) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    const auto *p = static_cast<const char *>(buffer);
    // Where the write starts and how long the file is: a write that fails part-way past the end (a full
    // card) takes its part back, so that the next write does not join a part line.
    struct stat st {};
    // Both are taken before the first byte goes out, because takeBack needs the state from before
    // the write. A value of -1 means it could not be learned, and then nothing is cut.
    const off_t start = ::lseek(m_fd, 0, SEEK_CUR);
    const off_t length = ::fstat(m_fd, &st) == 0 ? st.st_size : -1;
    const auto takeBack = [&](int osError) {
        // Appending 50 bytes to a file of 100 and failing after 30 finds a size of 130, cuts it
        // back to 100 and returns the position to 100. Bytes overwritten inside the old length are
        // not restored.
        if (start >= 0 && length >= 0 && ::fstat(m_fd, &st) == 0 && st.st_size > std::max(start, length)) {
            if (::ftruncate(m_fd, std::max(start, length)) == 0)
                ::lseek(m_fd, start, SEEK_SET);
        }
        ThrowOsError(osError);
    };
    UINT done = 0;
    while (done < count) {
        UINT piece = count - done;
        if (const std::int64_t room = g_writeRoom; room >= 0) {
            if (room == 0)
                takeBack(ENOSPC);
            piece = UINT(std::min<std::int64_t>(piece, room));
        }
        const ssize_t n = ::write(m_fd, p + done, piece);
        if (n > 0 && g_writeRoom >= 0)
            g_writeRoom -= n;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is passed by value, so the calls inside takeBack cannot change the error that
            // is reported.
            takeBack(errno);
        }
        done += UINT(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    // Any value other than current or end counts from the beginning.
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_fd, off_t(offset), whence);
    if (pos < 0)
        ThrowOsError(errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetPosition() const {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowOsError(errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowOsError(errno);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
    if (m_fd < 0)
        ThrowOsError(EBADF);
    // Cuts the file or extends it with zero bytes; the position does not move, even when it now
    // lies past the end.
    if (::ftruncate(m_fd, off_t(newLength)) != 0)
        ThrowOsError(errno);
}

void CFile::Flush() {
    // Write has already handed its bytes to the system, so only the open state is checked. This
    // does not wait for the disk.
    if (m_fd < 0)
        ThrowOsError(EBADF);
}

void CFile::Close() {
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Marked closed before the call, so that after a throw the destructor does not close the same
    // number again, which may by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const {
    const std::wstring &s = m_strFileName.str();
    // Either slash separates: "\Graph\a.map" gives "a.map", a name without a slash comes back
    // whole, and one ending in a slash gives an empty name.
    const std::size_t slash = s.find_last_of(L"\\/");
    return CString(slash == std::wstring::npos ? s : s.substr(slash + 1));
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus &status) {
    const auto host = platform::MapHandheldPath(fileName ? fileName : L"");
    struct stat st {};
    if (!host || ::stat(host->c_str(), &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // A folder reports size 0, not the size the host keeps for it. On failure above, status is
    // left untouched.
    status.m_size = S_ISDIR(st.st_mode) ? 0 : LONGLONG(st.st_size);
    status.m_attribute = GetFileAttributes(fileName);
    status.m_mtime = std::int64_t(st.st_mtime);
    status.m_szFullName = fileName;
    return TRUE;
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
    if (!MoveFile(oldName, newName)) {
        const DWORD err = GetLastError();
        // Only two causes are told apart: an existing target gives accessDenied, and every other
        // failure gives fileNotFound.
        throw CFileException(err == DWORD(ERROR_ALREADY_EXISTS) ? CFileException::accessDenied
                                                                : CFileException::fileNotFound,
                             0, CString(oldName ? oldName : L""));
    }
}

void CFile::Remove(LPCTSTR fileName) {
    if (!DeleteFile(fileName))
        throw CFileException(CFileException::fileNotFound, 0, CString(fileName ? fileName : L""));
}
