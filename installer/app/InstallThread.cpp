#include "installer/app/InstallThread.h"

#include "platform/CFile.h"
#include "platform/DevicePath.h"
#include "platform/ErrorCodes.h"
#include "platform/MessageBox.h"
#include "platform/RemoteDevice.h"
#include "platform/UiCallQueue.h"
#include "platform/Utf8.h"
#include "platform/ui/CWnd.h"

#include <cstring>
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
    return std::filesystem::path(platform::ToUtf8(path.str()));
}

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

void Report(const wchar_t *text) {
    OnUiThread([text] { AfxMessageBox(text, MB_OK); });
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

private:
    HANDLE m_handle;
};

// Creates the folders of a handheld path that are missing, from the top down.
bool MakeRemoteFolders(const CString &folder) {
    const std::wstring &path = folder.str();
    for (std::size_t at = path.find(L'\\', 1);; at = path.find(L'\\', at + 1)) {
        const CString part(path.substr(0, at).c_str());
        if (CeGetFileAttributes(part) == INVALID_FILE_ATTRIBUTES && !CeCreateDirectory(part, nullptr))
            return false;
        if (at == std::wstring::npos)
            return true;
    }
}

CString FolderOf(const CString &path) {
    const int at = path.ReverseFind(L'\\');
    return at > 0 ? path.Left(at) : CString();
}

// Reads the handheld file back and compares it with the local one, byte for byte.
bool SameOnDevice(const CString &localPath, const CString &devicePath) {
    RemoteFile remote(CeCreateFile(devicePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    CFile local;
    if (!remote.IsOpen() || !local.OpenHost(HostPath(localPath), CFile::modeRead))
        return false;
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
    if (!program.OpenHost(HostPath(path), CFile::modeRead)) {
        Report(L"打开文件失败!");
        return false;
    }
    if (program.GetLength() == 0) {
        Report(L"程序文件为空,未安装!");
        return false;
    }
    return true;
}

} // namespace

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
    for (const wchar_t *storage : {kSystemStorageFolder, kStorageCardFolder}) {
        const CString setup = CString(storage) + L"\\setup";
        if (CeGetFileAttributes(setup) != INVALID_FILE_ATTRIBUTES)
            CeRemoveStaleTemporaries(setup);
    }
}

CString ChooseTargetPath() {
    const bool systemStorage = CeGetFileAttributes(kSystemStorageFolder) != INVALID_FILE_ATTRIBUTES;
    CString path(systemStorage ? kSystemStorageFolder : kStorageCardFolder);
    path += L"\\setup\\";
    path += kProgramFileName;
    return path;
}

int CopyFileToDevice(const CString &localPath, const CString &devicePath) {
    g_copyProgress.state = COPY_RUNNING;
    // The setup folder of a fresh handheld does not exist yet; in one that does, what copies cut short
    // left beside the program goes first.
    MakeRemoteFolders(FolderOf(devicePath));
    CeRemoveStaleTemporaries(FolderOf(devicePath));
    RemoteFile remote(CeCreateFile(devicePath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!remote.IsOpen()) {
        Report(L"创建文件失败!");
        return 0;
    }
    g_copyProgress.copied = 0;
    CFile local;
    if (!local.OpenHost(HostPath(localPath), CFile::modeRead)) {
        Report(L"打开文件失败!");
        return 0;
    }
    const std::uint64_t length = local.GetLength();
    g_copyProgress.total = std::int64_t(length);
    std::vector<char> block(kCopyBlockSize);
    bool written = true;
    for (std::uint64_t position = 0; position < length && written;) {
        if (Stopped())
            return 0;
        const DWORD n = DWORD(std::min<std::uint64_t>(kCopyBlockSize, length - position));
        g_copyProgress.copied += n;
        DWORD done = 0;
        written = local.Read(block.data(), n) == n &&
                  CeWriteFile(remote.Get(), block.data(), n, &done, nullptr) && done == n;
        position += n;
    }
    local.Close();
    // A block the handheld did not take, a file it could not put in place or a copy that reads back
    // different is a failed copy (the worker reports it).
    if (!written || !remote.Close() || !SameOnDevice(localPath, devicePath))
        return 0;
    g_copyProgress.state = COPY_IDLE;
    g_copyProgress.total = 0;
    return 1;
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
    bool installed = CopyFileToDevice(source, target) != 0;
    if (!installed) {
        if (!Stopped())
            Report(L"数据文件拷贝失败!");
    } else {
        MakeRemoteFolders(FolderOf(kShortcutPath));
        installed = CeSHCreateShortcut(kShortcutPath, target) != FALSE;
        if (!installed && !Stopped())
            Report(L"创建文件失败!");
    }
    CeRapiUninit();
    if (installed)
        g_copyProgress.state = COPY_DONE;
    else
        EndFailedInstall();
    return installed ? 1 : 0;
}
