#include "installer/app/InstallThread.h"

#include "platform/CFile.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/MessageBox.h"
#include "platform/RemoteDevice.h"
#include "platform/UiCallQueue.h"
#include "platform/Utf8.h"
#include "platform/ui/CWnd.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

std::atomic<int> g_nCopyMode{0};
CopyProgress g_copyProgress;
CString g_strCopyStatus;
CEvent g_evStartCopy(FALSE, FALSE);
std::atomic<bool> g_bStopCopy{false};
std::atomic<HWND> g_hInstallWnd{nullptr};
CString g_strSourceFile;

namespace {

std::filesystem::path HostPath(const CString &path) {
    return SourceHostPath(path);
}

// The length of the UTF-8 sequence at the start of bytes, 0 when none starts there (a byte of another
// code page, a sequence cut short, an overlong form, a surrogate or a value above U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view bytes, char32_t &value) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || bytes.size() < length)
        return 0;
    value = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

constexpr wchar_t kForeignByte = 0xDC00; // + the byte, for a byte that is no part of UTF-8

bool Stopped() {
    return g_bStopCopy.load();
}

// Runs a call on the user-interface thread; gives up when the install is being stopped.
void OnUiThread(const std::function<void()> &call) {
    if (platform::UiCallQueue *queue = platform::GetUiCallQueue())
        queue->SendUnlessStopped(call, Stopped);
    else
        call();
}

void Report(const CString &text) {
    OnUiThread([text] { AfxMessageBox(text, MB_OK); });
}

// The steps of an install that can fail on the handheld, each with its cause after it.
constexpr const wchar_t *kCopyFailed = L"数据文件拷贝失败!\n%s";
constexpr const wchar_t *kShortcutFailed = L"%s已安装到%s,但桌面快捷方式%s创建失败!\n%s";

// The program file on the computer that could not be opened: which, and why.
CString OpenFailure(const CString &localPath, const CFileException &error) {
    CString cause;
    switch (error.m_lOsError) {
    case ENOENT:
    case ENOTDIR:
        cause = FormatString(L"%s不存在。", localPath);
        break;
    case EISDIR:
        cause = FormatString(L"%s是文件夹,不是文件。", localPath);
        break;
    case EACCES:
    case EPERM:
        cause = FormatString(L"%s不允许读取。", localPath);
        break;
    default:
        cause = FormatString(L"打开%s出错(错误代码%d)。", localPath, error.m_lOsError);
        break;
    }
    return FormatString(L"打开文件失败!\n%s", cause);
}

// The program file on the computer could not be read to its end.
CString ReadFailure(const CString &localPath) {
    return FormatString(kCopyFailed, FormatString(L"读取%s出错。", localPath));
}

// Why a step on the handheld failed, from the error it left and the path it was at.
CString FailureCause(DWORD error, const CString &path) {
    switch (error) {
    case ERROR_DISK_FULL:
        return L"手簿存储空间已满。";
    case ERROR_ACCESS_DENIED:
        return FormatString(L"%s不允许写入。", path);
    case ERROR_PATH_NOT_FOUND: {
        // With its folder there, the handheld refused the path itself: a link that leads off the handheld.
        const int slash = path.ReverseFind(L'\\');
        const DWORD folder = slash > 0 ? CeGetFileAttributes(path.Left(slash)) : INVALID_FILE_ATTRIBUTES;
        if (folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY))
            return FormatString(L"%s指向手簿以外的文件,不能写入。", path);
        return FormatString(L"%s所在的文件夹不存在。", path);
    }
    case ERROR_WRITE_FAULT:
        return FormatString(L"写入%s时手簿出错。", path);
    default:
        return FormatString(L"写入%s出错(错误代码%u)。", path, unsigned(error));
    }
}

// A remote file handle that is dropped (the old file kept) unless it was closed on purpose.
class RemoteFile {
public:
    explicit RemoteFile(HANDLE h) : m_handle(h) {}
    ~RemoteFile() {
        if (IsOpen())
            platform::CeAbandonHandle(m_handle);
    }
    RemoteFile(const RemoteFile &) = delete;
    RemoteFile &operator=(const RemoteFile &) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    BOOL Close() {
        const HANDLE h = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return CeCloseHandle(h);
    }
    // Drops the file now: what was written of it goes, the old file stays.
    void Abandon() {
        if (IsOpen())
            platform::CeAbandonHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE m_handle;
};

// Creates the folders of a handheld path that are missing, from the top down. Empty when the folder is
// there; otherwise why it is not, for the message.
CString MakeRemoteFolders(const CString &folder) {
    const std::wstring &path = folder.str();
    for (std::size_t at = path.find(L'\\', 1);; at = path.find(L'\\', at + 1)) {
        const CString part(path.substr(0, at).c_str());
        const DWORD attributes = CeGetFileAttributes(part);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (!CeCreateDirectory(part, nullptr))
                return FailureCause(CeGetLastError(), part);
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return FormatString(L"%s是文件,不是文件夹。", part);
        }
        if (at == std::wstring::npos)
            return CString();
    }
}

CString FolderOf(const CString &path) {
    const int at = path.ReverseFind(L'\\');
    return at > 0 ? path.Left(at) : CString();
}

// A running digest (FNV-1a, 64 bits) of the bytes copied: enough to see a file that changed under the copy.
class CopyDigest {
public:
    void Add(const char *bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            m_value = (m_value ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
    }
    bool operator==(const CopyDigest &other) const { return m_value == other.m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325ull;
};

// Whether the open local file still holds, from its start, the length and the bytes that were copied (a
// file rewritten in place while it was copied does not).
bool StillAsCopied(CFile &local, std::uint64_t length, const CopyDigest &copied) {
    if (local.GetLength() != length)
        return false;
    local.SeekToBegin();
    std::vector<char> block(kCopyBlockSize);
    CopyDigest now;
    for (std::uint64_t position = 0; position < length;) {
        const UINT n = local.Read(block.data(), kCopyBlockSize);
        if (n == 0)
            return false;
        now.Add(block.data(), n);
        position += n;
    }
    return now == copied;
}

// Reads the handheld file back and compares it with the open local one, byte for byte.
bool SameOnDevice(CFile &local, const CString &devicePath) {
    RemoteFile remote(CeCreateFile(devicePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!remote.IsOpen())
        return false;
    local.SeekToBegin();
    DWORD high = 0;
    const DWORD low = CeGetFileSize(remote.Get(), &high);
    if ((std::uint64_t(high) << 32 | low) != local.GetLength())
        return false;
    std::vector<char> a(kCopyBlockSize), b(kCopyBlockSize);
    for (;;) {
        if (Stopped())
            return false;
        const UINT n = local.Read(a.data(), kCopyBlockSize);
        DWORD got = 0;
        if (!CeReadFile(remote.Get(), b.data(), kCopyBlockSize, &got, nullptr) || got != n)
            return false;
        if (n == 0)
            break;
        if (std::memcmp(a.data(), b.data(), n) != 0)
            return false;
    }
    remote.Close();
    return true;
}

// Ends an install that did not succeed: the copy state and counters go back to idle and the dialog
// enables its install button again.
void EndFailedInstall() {
    g_copyProgress.state = COPY_IDLE;
    g_copyProgress.total = 0;
    g_copyProgress.copied = 0;
    OnUiThread([] {
        if (CWnd *dlg = CWnd::FromHandle(g_hInstallWnd.load()))
            dlg->SendMessage(WM_INSTALL_FAILED, 0, 0);
    });
}

// The program file to install: there and not empty, else the surveyor is told.
bool ProgramFileReady(const CString &path) {
    CFile program;
    CFileException error;
    if (!program.OpenHost(HostPath(path), CFile::modeRead, &error)) {
        Report(OpenFailure(path, error));
        return false;
    }
    if (program.GetLength() == 0) {
        Report(L"程序文件为空,未安装!");
        return false;
    }
    return true;
}

} // namespace

CString SourceText(const std::filesystem::path &hostPath) {
    const std::string &bytes = hostPath.native();
    std::wstring text;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t value = 0;
        const std::size_t length = Utf8SequenceAt(std::string_view(bytes).substr(at), value);
        if (length == 0) {
            text += wchar_t(kForeignByte + static_cast<unsigned char>(bytes[at]));
            ++at;
        } else {
            text += wchar_t(value);
            at += length;
        }
    }
    return CString(text.c_str());
}

std::filesystem::path SourceHostPath(const CString &text) {
    std::string bytes;
    for (const wchar_t c : text.str()) {
        if (c >= kForeignByte + 0x80 && c <= kForeignByte + 0xFF)
            bytes += char(c - kForeignByte);
        else
            bytes += platform::ToUtf8(std::wstring_view(&c, 1));
    }
    return std::filesystem::path(bytes);
}

BOOL ConnectToDevice() {
    RAPIINIT init{sizeof(RAPIINIT), nullptr, E_FAIL};
    const bool connected = SUCCEEDED(CeRapiInitEx(&init)) && init.heRapiInit &&
                           init.heRapiInit->Wait(kConnectTimeoutMs) == WAIT_OBJECT_0 &&
                           SUCCEEDED(init.hrRapiInit);
    if (connected)
        return TRUE;
    // A handheld folder whose path the computer cannot take is there, but cannot be reached: say so.
    Report(init.hrRapiInit == HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE) ? L"仪器路径太长,无法连接!"
                                                                             : L"仪器连接错误!");
    return FALSE;
}

void RemoveInterruptedCopies() {
    RAPIINIT init{sizeof(RAPIINIT), nullptr, E_FAIL};
    if (FAILED(CeRapiInitEx(&init)) || !init.heRapiInit ||
        init.heRapiInit->Wait(kConnectTimeoutMs) != WAIT_OBJECT_0 || FAILED(init.hrRapiInit))
        return;
    for (const wchar_t *storage : {kSystemStorageFolder, kStorageCardFolder})
        CeRemoveStaleCopies(CString(storage) + L"\\setup\\" + kProgramFileName);
}

CString ChooseTargetPath() {
    const bool systemStorage = CeGetFileAttributes(kSystemStorageFolder) != INVALID_FILE_ATTRIBUTES;
    CString path(systemStorage ? kSystemStorageFolder : kStorageCardFolder);
    path += L"\\setup\\";
    path += kProgramFileName;
    return path;
}

namespace {

int CopyToDevice(const CString &localPath, const CString &devicePath) {
    g_copyProgress.state = COPY_RUNNING;
    // The setup folder of a fresh handheld does not exist yet; in one that does, what copies cut short
    // left beside the program goes first.
    const CString noFolder = MakeRemoteFolders(FolderOf(devicePath));
    if (!noFolder.IsEmpty()) {
        Report(FormatString(kCopyFailed, noFolder));
        return 0;
    }
    CeRemoveStaleCopies(devicePath);
    // A folder in the program's place is said as one; the handheld would only answer that it may not write.
    const DWORD present = CeGetFileAttributes(devicePath);
    if (present != INVALID_FILE_ATTRIBUTES && (present & FILE_ATTRIBUTE_DIRECTORY)) {
        Report(FormatString(kCopyFailed, FormatString(L"%s是文件夹,不是文件。", devicePath)));
        return 0;
    }
    // The handheld does not write over a read-only file.
    if (present != INVALID_FILE_ATTRIBUTES && (present & FILE_ATTRIBUTE_READONLY)) {
        Report(FormatString(kCopyFailed, FormatString(L"%s是只读文件,无法替换。", devicePath)));
        return 0;
    }
    RemoteFile remote(CeCreateFile(devicePath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!remote.IsOpen()) {
        Report(FormatString(kCopyFailed, FailureCause(CeGetLastError(), devicePath)));
        return 0;
    }
    // A copy that fails drops what it wrote before it is said: a full card has its room back while the
    // surveyor reads why. A stop is no failure and is not said.
    const auto fail = [&remote](const CString &text) {
        remote.Abandon();
        if (!Stopped())
            Report(text);
        return 0;
    };
    g_copyProgress.copied = 0;
    CFile local;
    CFileException openError;
    if (!local.OpenHost(HostPath(localPath), CFile::modeRead, &openError))
        return fail(OpenFailure(localPath, openError));
    const std::uint64_t length = local.GetLength();
    g_copyProgress.total = std::int64_t(length);
    std::vector<char> block(kCopyBlockSize);
    CopyDigest copied;
    bool written = true;
    for (std::uint64_t position = 0; position < length && written;) {
        if (Stopped())
            return 0;
        const DWORD n = DWORD(std::min<std::uint64_t>(kCopyBlockSize, length - position));
        g_copyProgress.copied += n;
        DWORD done = 0;
        if (local.Read(block.data(), n) != n)
            return fail(ReadFailure(localPath));
        copied.Add(block.data(), n);
        written = CeWriteFile(remote.Get(), block.data(), n, &done, nullptr) && done == n;
        position += n;
    }
    // The program file rewritten while it was copied would leave the old file's first blocks joined to the
    // new one's last: that copy is dropped, the handheld's program kept.
    if (written && !StillAsCopied(local, length, copied))
        return fail(FormatString(kCopyFailed, FormatString(L"%s在拷贝时被改动,请重新安装。", localPath)));
    // A block the handheld did not take, a file it could not put in place or a copy that reads back
    // different is a failed copy.
    if (!written || !remote.Close())
        return fail(FormatString(kCopyFailed, FailureCause(CeGetLastError(), devicePath)));
    if (!SameOnDevice(local, devicePath))
        return fail(FormatString(kCopyFailed, FormatString(L"%s读回与原文件不符。", devicePath)));
    g_copyProgress.state = COPY_IDLE;
    g_copyProgress.total = 0;
    return 1;
}

} // namespace

int CopyFileToDevice(const CString &localPath, const CString &devicePath) {
    // A read of the program file that fails on the computer (a storage pulled out during the copy) ends the
    // copy with its message; the file being written on the handheld is dropped on the way out.
    try {
        return CopyToDevice(localPath, devicePath);
    } catch (const CFileException &) {
        if (!Stopped())
            Report(ReadFailure(localPath));
        return 0;
    }
}

DWORD InstallThreadProc() {
    g_evStartCopy.Wait(INFINITE);
    if (Stopped())
        return 0;
    const CString source = g_strSourceFile;
    // A missing or empty program is refused before the handheld is touched: an empty file would copy,
    // read back equal and replace a working Korvel.
    if (!ProgramFileReady(source)) {
        EndFailedInstall();
        return 0;
    }
    if (!ConnectToDevice()) {
        EndFailedInstall();
        return 0;
    }
    const CString target = ChooseTargetPath();
    const CString status = L"从" + source + L" 到手簿 " + target;
    OnUiThread([status] { g_strCopyStatus = status; });
    const bool installed = CopyFileToDevice(source, target) != 0;
    if (installed) {
        // The program is in place whatever becomes of its shortcut: a shortcut that cannot be made is said
        // with the install, never as a failed one.
        CString noShortcut = MakeRemoteFolders(FolderOf(kShortcutPath));
        if (noShortcut.IsEmpty() && !CeSHCreateShortcut(kShortcutPath, target))
            noShortcut = FailureCause(CeGetLastError(), kShortcutPath);
        if (!noShortcut.IsEmpty() && !Stopped())
            Report(FormatString(kShortcutFailed, kProgramFileName, target, kShortcutPath, noShortcut));
    }
    CeRapiUninit();
    if (installed)
        g_copyProgress.state = COPY_DONE;
    else
        EndFailedInstall();
    return installed ? 1 : 0;
}
