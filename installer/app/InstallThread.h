// The transfer of Korvel's program file to the handheld: the state shared by the installer's dialog
// (user-interface thread) and its worker thread, the worker, and the copy routine.
//
// The worker waits for g_evStartCopy, connects to the handheld, picks the target folder, copies the
// program file in blocks of 2048 bytes and makes the desktop shortcut. The copy counters and the copy
// state are atomics that the dialog's timer reads; the status text, the message boxes and the end of a
// failed install reach the dialog as calls run on the user-interface thread, offered so that the worker
// stays stoppable (g_bStopCopy) while that thread is busy.
#pragma once

#include "platform/CEvent.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

#include <atomic>
#include <cstdint>
#include <filesystem>

// The program file's name on the handheld and its folders.
constexpr const wchar_t *kProgramFileName = L"Korvel1.0.exe";
constexpr const wchar_t *kSystemStorageFolder = L"\\系统存储器";
constexpr const wchar_t *kStorageCardFolder = L"\\SystemCF";
constexpr const wchar_t *kShortcutPath = L"\\windows\\桌面\\Korvel1.0.lnk";
// Bytes per block written to the handheld.
constexpr DWORD kCopyBlockSize = 2048;
// How long a connection attempt may take.
constexpr DWORD kConnectTimeoutMs = 5000;

enum CopyState : int { COPY_IDLE = 0, COPY_RUNNING = 1, COPY_DONE = 2 };

struct CopyProgress {
    std::atomic<std::int64_t> copied{0}; // bytes copied so far
    std::atomic<int> state{COPY_IDLE};
    std::atomic<std::int64_t> total{0}; // size of the file being copied; 0 when no copy runs
};

extern std::atomic<int> g_nCopyMode; // 0 until the install button is pressed, then 1
extern CopyProgress g_copyProgress;
extern CString g_strCopyStatus; // the copy line; touched on the user-interface thread only
extern CEvent g_evStartCopy;    // auto-reset; the install button sets it
extern std::atomic<bool> g_bStopCopy;
// The installer's dialog, which hears of a failed install (WM_INSTALL_FAILED); null when none.
extern std::atomic<HWND> g_hInstallWnd;
// Sent to the dialog when an install ended without success.
constexpr UINT WM_INSTALL_FAILED = WM_APP + 1;
// The program file to install, a host path; set before the worker starts.
extern CString g_strSourceFile;

// A computer's file name as the installer holds it in g_strSourceFile: its UTF-8 read as text, each byte
// that is no part of UTF-8 (a name in another code page) kept as a character of its own, U+DC80 + the
// byte; SourceHostPath gives the very bytes back.
CString SourceText(const std::filesystem::path &hostPath);
std::filesystem::path SourceHostPath(const CString &text);

// Connects to the handheld within kConnectTimeoutMs; shows "仪器连接错误!" and returns FALSE on failure.
BOOL ConnectToDevice();
// What copies cut short (Halbrin killed mid-copy) left beside the program in the handheld's setup folders
// ("Korvel1.0.exe.~XXXXXX", up to the program's size) goes, when a handheld answers; quietly otherwise.
void RemoveInterruptedCopies();
// The program file's path on the handheld: in "\系统存储器\setup" when that folder exists, else in
// "\SystemCF\setup".
CString ChooseTargetPath();
// Copies the local file (host path) to the handheld path: 1 on success (written, closed and read back
// equal), 0 on failure, reported by message box. An existing target is replaced only when the whole new
// file is there; a stop or failure leaves it as it was.
int CopyFileToDevice(const CString &localPath, const CString &devicePath);
// The worker's body (started by the install button).
DWORD InstallThreadProc();
