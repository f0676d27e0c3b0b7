// The desktop's remote API to a connected handheld, in its function shapes (CeRapiInitEx, CeCreateFile,
// CeWriteFile...). A desktop program reaches the handheld only through these calls. Each call goes to the
// remote-device service, which tests replace (platform::SetRemoteDeviceService); the default service is
// the handheld's file system in a device folder on this host: the device root (DevicePath.h), which may
// be a mounted handheld storage. Handheld paths map under it as everywhere in the platform.
//
//   RAPIINIT init{sizeof(RAPIINIT), nullptr, E_FAIL};
//   if (FAILED(CeRapiInitEx(&init)) || init.heRapiInit->Wait(5000) != WAIT_OBJECT_0 ||
//       FAILED(init.hrRapiInit))
//       ... not connected
//
// A file created with CREATE_ALWAYS replaces an existing file only when it is closed: the bytes go to a
// temporary file beside the target, renamed over it by CeCloseHandle. A file whose write failed is not
// renamed at its close (CeCloseHandle answers FALSE), and platform::CeAbandonHandle drops a file being
// written; either way the file that was there before stays whole. A program file (".exe") is made
// executable on the host, so a program installed into a device folder can be started from there.
#pragma once

#include "platform/CEvent.h"
#include "platform/CFile.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"
#include "platform/Types.h"

#include <memory>

using HANDLE = void *;
using HRESULT = LONG;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t(0));
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
// The HRESULT of a device error code (ERROR_...).
constexpr HRESULT HRESULT_FROM_WIN32(LONG code) {
    return code <= 0 ? HRESULT(code) : HRESULT(0x80070000u | (DWORD(code) & 0xFFFFu));
}
constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;

// The connection record: the caller sets cbSize; the call fills in the event that is set when the
// attempt has finished and, by then, its result (S_OK when connected). The event belongs to the service.
struct RAPIINIT {
    DWORD cbSize;
    CEvent *heRapiInit;
    HRESULT hrRapiInit;
};

// Starts connecting (see RAPIINIT); E_FAIL when the record is missing or its size is wrong.
HRESULT CeRapiInitEx(RAPIINIT *init);
// Ends one connection made with CeRapiInitEx.
HRESULT CeRapiUninit();
// The attributes of a handheld file or folder; INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD CeGetFileAttributes(LPCWSTR path);
// Creates one folder (its parent must exist).
BOOL CeCreateDirectory(LPCWSTR path, void *securityAttributes);
// Opens a handheld file: GENERIC_WRITE with CREATE_ALWAYS or CREATE_NEW writes a new file (see above);
// GENERIC_READ with OPEN_EXISTING reads one. INVALID_HANDLE_VALUE on failure (CeGetLastError tells why).
HANDLE CeCreateFile(LPCWSTR path, DWORD access, DWORD shareMode, void *securityAttributes, DWORD creation,
                    DWORD flagsAndAttributes, HANDLE templateFile);
// Writes the block at the current position; FALSE (written 0) when the handheld could not take it all.
BOOL CeWriteFile(HANDLE file, const void *buffer, DWORD count, DWORD *written, void *overlapped);
// Reads up to count bytes; *read is 0 at the end of the file.
BOOL CeReadFile(HANDLE file, void *buffer, DWORD count, DWORD *read, void *overlapped);
// The size of an open file (low 32 bits; the high ones into *high when given).
DWORD CeGetFileSize(HANDLE file, DWORD *high);
// Closes a file; a file written anew takes its place now. FALSE when it could not (the old file stays).
BOOL CeCloseHandle(HANDLE file);
// Creates the shortcut file at a handheld path, pointing to target (Shortcut.h's text form).
BOOL CeSHCreateShortcut(LPCWSTR shortcutPath, LPCWSTR target);
// Removes the temporaries that copies of one handheld file cut short left beside it ("<name>.~XXXXXX",
// regular files in the file's own folder; those of other files stay, and so does one still being written
// over another connection); the number removed.
int CeRemoveStaleCopies(LPCWSTR file);
// The error of the last remote call of this thread that failed.
DWORD CeGetLastError();

namespace platform {

// Drops a file being written anew: the temporary goes, the target keeps what it had. Closes the handle.
BOOL CeAbandonHandle(HANDLE file);

// The remote-device service behind the Ce... calls. Calls may come from any thread.
class RemoteDeviceService {
public:
    virtual ~RemoteDeviceService() = default;
    virtual HRESULT Connect(RAPIINIT *init) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual DWORD GetFileAttributes(const CString &path) = 0;
    virtual BOOL CreateDirectory(const CString &path) = 0;
    virtual HANDLE CreateFile(const CString &path, DWORD access, DWORD creation) = 0;
    virtual BOOL WriteFile(HANDLE file, const void *buffer, DWORD count, DWORD *written) = 0;
    virtual BOOL ReadFile(HANDLE file, void *buffer, DWORD count, DWORD *read) = 0;
    virtual ULONGLONG GetFileSize(HANDLE file) = 0;
    virtual BOOL CloseHandle(HANDLE file, bool keep) = 0;
    virtual BOOL CreateShortcut(const CString &shortcutPath, const CString &target) = 0;
    virtual int RemoveStaleCopies(const CString &file) = 0;
};

// The handheld's file system in the device root folder. Connecting succeeds when the root is a folder
// (the attempt finishes at once; a root path too long for the host's file system fails with
// HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)); every other call fails with ERROR_NOT_READY while not
// connected. Tests derive from it to make single calls fail.
class DeviceFolderService : public RemoteDeviceService {
public:
    DeviceFolderService();
    ~DeviceFolderService() override;
    HRESULT Connect(RAPIINIT *init) override;
    HRESULT Disconnect() override;
    DWORD GetFileAttributes(const CString &path) override;
    BOOL CreateDirectory(const CString &path) override;
    HANDLE CreateFile(const CString &path, DWORD access, DWORD creation) override;
    BOOL WriteFile(HANDLE file, const void *buffer, DWORD count, DWORD *written) override;
    BOOL ReadFile(HANDLE file, void *buffer, DWORD count, DWORD *read) override;
    ULONGLONG GetFileSize(HANDLE file) override;
    BOOL CloseHandle(HANDLE file, bool keep) override;
    BOOL CreateShortcut(const CString &shortcutPath, const CString &target) override;
    int RemoveStaleCopies(const CString &file) override;
    // Files open now (tests check that every path closes its handles).
    int OpenHandleCount() const;
    bool IsConnected() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Installs a service (nullptr: the default device-folder one); returns the one installed before. The
// caller keeps ownership and keeps the service alive while it is installed.
RemoteDeviceService *SetRemoteDeviceService(RemoteDeviceService *service);
RemoteDeviceService &GetRemoteDeviceService();

} // namespace platform
