/*
 * Forwards each Ce... call to the installed remote-device service, or to a built-in one that works
 * on the device root folder. The built-in service counts connections and keeps open files in a map
 * keyed by handle number, both guarded by one mutex. A written file passes through CreateFile,
 * which starts a locked temporary, then WriteFile, and last CloseHandle, which takes it out of the
 * map and either commits or drops it. Failures are left in the last-error value, which
 * CeGetLastError returns.
 */
#include "platform/RemoteDevice.h"

#include "platform/AtomicFileWriter.h"
#include "platform/CException.h"
#include "platform/CFile.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/Shortcut.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cwctype>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Whether a handheld file name is a program (the host needs it executable to start it).
bool IsProgramName(const CString &path) {
    const std::wstring &s = path.str();
    // A shorter name would make size() - 4 wrap around and substr throw; ".exe" alone, at exactly
    // four characters, counts as a program.
    if (s.size() < 4)
        return false;
    std::wstring tail = s.substr(s.size() - 4);
    for (wchar_t &c : tail)
        c = wchar_t(std::towlower(c));
    return tail == L".exe";
}

// Gives execute permission to exactly those who may read: mode 0644 becomes 0755, and 0600 becomes
// 0700. Errors are swallowed, so a host that refuses the change does not fail the close.
void MakeExecutable(const fs::path &host) {
    std::error_code ec;
    const fs::perms p = fs::status(host, ec).permissions();
    if (ec)
        return;
    fs::perms add = fs::perms::none;
    if ((p & fs::perms::owner_read) != fs::perms::none)
        add |= fs::perms::owner_exec;
    if ((p & fs::perms::group_read) != fs::perms::none)
        add |= fs::perms::group_exec;
    if ((p & fs::perms::others_read) != fs::perms::none)
        add |= fs::perms::others_exec;
    fs::permissions(host, add, fs::perm_options::add, ec);
}

// A handheld storage that takes no more (a size limit on the host's files) fails the write that goes past
// it, as a handheld answers over the remote API; the host's signal for it would end the desktop program in
// the middle of the copy.
void FailWritesPastTheSizeLimit() {
    // The signal disposition belongs to the whole process, so setting it once is enough; an
    // oversized write then returns an error instead of raising a fatal signal.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// A temporary being written is marked as a copy in progress by an exclusive lock on it, which the host
// drops when the writing process ends: another installer's clean-up leaves a marked one alone, while a
// copy cut short (its process gone) is no longer marked.
class CopyInProgressMark {
public:
    // A read-only descriptor is enough for flock. O_CLOEXEC keeps a program started meanwhile from
    // inheriting the descriptor and holding the lock on. If the open or the lock fails, the copy
    // goes on unmarked.
    explicit CopyInProgressMark(const fs::path &temporary)
        : m_fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    ~CopyInProgressMark() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CopyInProgressMark(const CopyInProgressMark &) = delete;
    CopyInProgressMark &operator=(const CopyInProgressMark &) = delete;

    static bool IsMarked(const fs::path &file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            return false;
        // The probe opens the file anew, so its lock conflicts even with a mark held by this same
        // process. Only EWOULDBLOCK means that somebody holds it; a lock won here is dropped by
        // the close below.
        const bool marked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return marked;
    }

private:
    int m_fd;
};

} // namespace

struct DeviceFolderService::Impl {
    // CreateFile sets either writer or reader, never both. Members are destroyed in reverse order,
    // so inProgress goes last and the temporary stays marked until its writer is gone.
    struct OpenFile {
        std::unique_ptr<CopyInProgressMark> inProgress; // held until the file is closed
        std::unique_ptr<AtomicFileWriter> writer;       // a file written anew
        std::unique_ptr<CFile> reader;                  // a file read
        // Set by the first failed write and never cleared: later writes are refused and the close
        // does not commit.
        bool failed = false;
        bool program = false;
    };
    // Guards connections, nextHandle and files, but not the contents of an OpenFile. Mutable so
    // that the const lookups can take it.
    mutable std::mutex lock;
    CEvent attempt{FALSE, TRUE};
    int connections = 0;
    // Starts at 1 so that no handle is a null pointer; numbers are not given out again, so a
    // closed handle cannot come to mean a newer file.
    std::uintptr_t nextHandle = 1;
    std::map<std::uintptr_t, std::shared_ptr<OpenFile>> files;

    bool Ready() const {
        std::lock_guard guard(lock);
        if (connections > 0)
            return true;
        SetLastError(ERROR_NOT_READY);
        return false;
    }
    // Returns a shared pointer so that the file outlives the lock: a close on another thread may
    // erase the map entry while a read or write still uses it.
    std::shared_ptr<OpenFile> Find(HANDLE h) const {
        std::lock_guard guard(lock);
        auto it = files.find(reinterpret_cast<std::uintptr_t>(h));
        if (it != files.end())
            return it->second;
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Finds and erases under one lock, so of two closes of the same handle just one gets the file
    // and the other gets ERROR_INVALID_HANDLE.
    std::shared_ptr<OpenFile> Take(HANDLE h) {
        std::lock_guard guard(lock);
        auto it = files.find(reinterpret_cast<std::uintptr_t>(h));
        if (it == files.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        std::shared_ptr<OpenFile> f = it->second;
        files.erase(it);
        return f;
    }
};

DeviceFolderService::DeviceFolderService() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
DeviceFolderService::~DeviceFolderService() = default;

HRESULT DeviceFolderService::Connect(RAPIINIT *init) {
    std::error_code ec;
    const bool present = fs::is_directory(DeviceRoot(), ec);
    {
        std::lock_guard guard(m_impl->lock);
        if (present)
            ++m_impl->connections;
    }
    // The record must be filled in before SetEvent, since a waiter reads hrRapiInit as soon as it
    // wakes. A missing root is reported only there; the call itself still returns S_OK.
    init->heRapiInit = &m_impl->attempt;
    init->hrRapiInit = present                              ? S_OK
                       : ec == std::errc::filename_too_long ? HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)
                                                            : E_FAIL;
    m_impl->attempt.SetEvent();
    return S_OK;
}

HRESULT DeviceFolderService::Disconnect() {
    std::lock_guard guard(m_impl->lock);
    if (m_impl->connections == 0)
        return E_FAIL;
    // Connections nest, so two connects need two disconnects. Files still open stay in the map and
    // can be closed afterwards, because the handle calls look only at the map.
    --m_impl->connections;
    return S_OK;
}

DWORD DeviceFolderService::GetFileAttributes(const CString &path) {
    if (!m_impl->Ready())
        return INVALID_FILE_ATTRIBUTES;
    // The leading :: selects the platform function; without it the member would call itself.
    return ::GetFileAttributes(path);
}

BOOL DeviceFolderService::CreateDirectory(const CString &path) {
    if (!m_impl->Ready())
        return FALSE;
    return ::CreateDirectory(path);
}

HANDLE DeviceFolderService::CreateFile(const CString &path, DWORD access, DWORD creation) {
    if (!m_impl->Ready())
        return INVALID_HANDLE_VALUE;
    auto file = std::make_shared<Impl::OpenFile>();
    // Writing needs only the GENERIC_WRITE bit, while reading below needs access to be exactly
    // GENERIC_READ. Read and write together with OPEN_EXISTING therefore ends in
    // ERROR_INVALID_PARAMETER.
    if ((access & GENERIC_WRITE) && (creation == CREATE_ALWAYS || creation == CREATE_NEW)) {
        if (creation == CREATE_NEW && ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
            SetLastError(ERROR_FILE_EXISTS);
            return INVALID_HANDLE_VALUE;
        }
        FailWritesPastTheSizeLimit();
        file->writer = std::make_unique<AtomicFileWriter>();
        if (!file->writer->Open(path))
            return INVALID_HANDLE_VALUE;
        // The mark opens the temporary by name, so it has to come after the writer has created it.
        file->inProgress = std::make_unique<CopyInProgressMark>(file->writer->TemporaryPath());
        file->program = IsProgramName(path);
    } else if (access == GENERIC_READ && creation == OPEN_EXISTING) {
        file->reader = std::make_unique<CFile>();
        if (!file->reader->Open(path, CFile::modeRead))
            return INVALID_HANDLE_VALUE;
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // The handle is registered last, so the failed returns above leave nothing in the map and the
    // shared pointer frees what was opened.
    std::lock_guard guard(m_impl->lock);
    const std::uintptr_t h = m_impl->nextHandle++;
    m_impl->files.emplace(h, std::move(file));
    return reinterpret_cast<HANDLE>(h);
}

BOOL DeviceFolderService::WriteFile(HANDLE h, const void *buffer, DWORD count, DWORD *written) {
    if (written)
        *written = 0;
    std::shared_ptr<Impl::OpenFile> f = m_impl->Find(h);
    if (!f)
        return FALSE;
    if (!f->writer || f->failed) {
        // A handle opened for reading gets ERROR_ACCESS_DENIED; a writer that has already failed
        // gets ERROR_WRITE_FAULT.
        SetLastError(f->writer ? ERROR_WRITE_FAULT : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    try {
        f->writer->Write(buffer, count);
    } catch (const CFileException &e) {
        f->failed = true;
        SetLastError(e.m_lOsError ? ErrnoToDeviceError(int(e.m_lOsError)) : ERROR_WRITE_FAULT);
        return FALSE;
    }
    if (written)
        *written = count;
    return TRUE;
}

BOOL DeviceFolderService::ReadFile(HANDLE h, void *buffer, DWORD count, DWORD *read) {
    if (read)
        *read = 0;
    std::shared_ptr<Impl::OpenFile> f = m_impl->Find(h);
    if (!f)
        return FALSE;
    if (!f->reader) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    try {
        // Fewer bytes than asked for is still success; the caller learns the end of the file from
        // the count.
        const UINT n = f->reader->Read(buffer, count);
        if (read)
            *read = n;
    } catch (const CFileException &) {
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    return TRUE;
}

ULONGLONG DeviceFolderService::GetFileSize(HANDLE h) {
    std::shared_ptr<Impl::OpenFile> f = m_impl->Find(h);
    if (!f)
        return ~ULONGLONG(0);
    return f->reader ? f->reader->GetLength() : f->writer->GetLength();
}

BOOL DeviceFolderService::CloseHandle(HANDLE h, bool keep) {
    // The handle is gone from here on, even when the close fails, so a caller must not retry it.
    std::shared_ptr<Impl::OpenFile> f = m_impl->Take(h);
    if (!f)
        return FALSE;
    // keep has no meaning for a reader: abandoning one closes it and returns TRUE.
    if (f->reader) {
        f->reader->Close();
        return TRUE;
    }
    if (!keep || f->failed) {
        f->writer->Close(); // without Commit: the temporary goes, the target stays
        // Abandoning a file being written also returns FALSE, with ERROR_OPERATION_ABORTED to tell
        // it from a failed copy.
        SetLastError(keep ? ERROR_WRITE_FAULT : ERROR_OPERATION_ABORTED);
        return FALSE;
    }
    const fs::path target = f->writer->TargetPath();
    if (!f->writer->Commit()) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    // Must follow Commit: before it, the target name still stands for the old file.
    if (f->program)
        MakeExecutable(target);
    return TRUE;
}

BOOL DeviceFolderService::CreateShortcut(const CString &shortcutPath, const CString &target) {
    if (!m_impl->Ready())
        return FALSE;
    return SHCreateShortcut(shortcutPath, target);
}

int DeviceFolderService::RemoveStaleCopies(const CString &file) {
    if (!m_impl->Ready())
        return 0;
    const auto host = MapHandheldPath(file.str());
    // Without a file name the prefix would be just ".~" and would not belong to one file.
    if (!host || !host->has_filename())
        return 0;
    // The file's temporaries are named after it as it is spelt on the disk: "<name>.~" and six letters or
    // digits.
    const std::string prefix = host->filename().string() + ".~";
    // For "a.exe" the name "a.exe.~k3Zq9B" matches (5 + 2 + 6 characters), while "a.exe.~k3" fails
    // on its length. Checking the length first also keeps the iterator offset in range.
    const auto isCopy = [&prefix](const std::string &name) {
        return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
               std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    std::error_code error;
    std::vector<fs::path> stale;
    // Matches are collected first and removed afterwards, so the folder does not change under the
    // iterator. A folder that cannot be opened ends the loop at once.
    for (fs::directory_iterator it(host->parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statError;
        if (it->symlink_status(statError).type() == fs::file_type::regular &&
            isCopy(it->path().filename().string()) && !CopyInProgressMark::IsMarked(it->path()))
            stale.push_back(it->path());
    }
    int removed = 0;
    // remove answers false for a file already gone, so only files this call deleted are counted.
    for (const fs::path &path : stale)
        removed += fs::remove(path, error) ? 1 : 0;
    return removed;
}

int DeviceFolderService::OpenHandleCount() const {
    std::lock_guard guard(m_impl->lock);
    return int(m_impl->files.size());
}

bool DeviceFolderService::IsConnected() const {
    std::lock_guard guard(m_impl->lock);
    return m_impl->connections > 0;
}

namespace {

// Null stands for the default service; atomic because calls may come from any thread.
std::atomic<RemoteDeviceService *> g_remoteService{nullptr};

RemoteDeviceService &DefaultService() {
    static DeviceFolderService service;
    return service;
}

} // namespace

RemoteDeviceService *SetRemoteDeviceService(RemoteDeviceService *service) {
    return g_remoteService.exchange(service);
}

RemoteDeviceService &GetRemoteDeviceService() {
    RemoteDeviceService *s = g_remoteService.load();
    return s ? *s : DefaultService();
}

BOOL CeAbandonHandle(HANDLE file) {
    return GetRemoteDeviceService().CloseHandle(file, false);
}

} // namespace platform

using platform::GetRemoteDeviceService;

HRESULT CeRapiInitEx(RAPIINIT *init) {
    if (!init || init->cbSize != sizeof(RAPIINIT))
        return E_FAIL;
    return GetRemoteDeviceService().Connect(init);
}

HRESULT CeRapiUninit() {
    return GetRemoteDeviceService().Disconnect();
}

DWORD CeGetFileAttributes(LPCWSTR path) {
    return GetRemoteDeviceService().GetFileAttributes(CString(path ? path : L""));
}

BOOL CeCreateDirectory(LPCWSTR path, void *) {
    return GetRemoteDeviceService().CreateDirectory(CString(path ? path : L""));
}

HANDLE CeCreateFile(LPCWSTR path, DWORD access, DWORD, void *, DWORD creation, DWORD, HANDLE) {
    return GetRemoteDeviceService().CreateFile(CString(path ? path : L""), access, creation);
}

BOOL CeWriteFile(HANDLE file, const void *buffer, DWORD count, DWORD *written, void *) {
    return GetRemoteDeviceService().WriteFile(file, buffer, count, written);
}

int CeRemoveStaleCopies(LPCWSTR file) {
    return GetRemoteDeviceService().RemoveStaleCopies(CString(file ? file : L""));
}

BOOL CeReadFile(HANDLE file, void *buffer, DWORD count, DWORD *read, void *) {
    return GetRemoteDeviceService().ReadFile(file, buffer, count, read);
}

// A 5 GiB file, 0x140000000 bytes, gives 1 in *high and returns 0x40000000. An unknown handle
// gives 0xFFFFFFFF in both halves.
DWORD CeGetFileSize(HANDLE file, DWORD *high) {
    const ULONGLONG size = GetRemoteDeviceService().GetFileSize(file);
    if (high)
        *high = DWORD(size >> 32);
    return DWORD(size);
}

BOOL CeCloseHandle(HANDLE file) {
    return GetRemoteDeviceService().CloseHandle(file, true);
}

BOOL CeSHCreateShortcut(LPCWSTR shortcutPath, LPCWSTR target) {
    return GetRemoteDeviceService().CreateShortcut(CString(shortcutPath ? shortcutPath : L""),
                                                   CString(target ? target : L""));
}

// Reads the platform's own last-error value, so an installed service has to report its failures
// through SetLastError.
DWORD CeGetLastError() {
    return GetLastError();
}
