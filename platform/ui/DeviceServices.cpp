/*
 * Answers the device calls by formatting each as a line of text and handing it to Record, which
 * stores it only while at least one KeptDeviceCalls lives. The list and the count of keepers
 * belong to the whole process and share one lock, so nested keepers read and clear the same log.
 */
#include "platform/ui/DeviceServices.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_lock;
std::vector<CString> g_calls;
int g_keepers = 0; // the KeptDeviceCalls alive

void Record(const CString &call) {
    const std::lock_guard guard(g_lock);
    if (g_keepers > 0)
        g_calls.push_back(call);
}

} // namespace

void RecordLedState(int led, int on) {
    Record(FormatString(L"LedUpdate(%d,%d)", led, on));
}

KeptDeviceCalls::KeptDeviceCalls() {
    const std::lock_guard guard(g_lock);
    ++g_keepers;
}

KeptDeviceCalls::~KeptDeviceCalls() {
    const std::lock_guard guard(g_lock);
    // Only the last keeper to go drops the shared list. Swapping with an empty temporary gives the
    // memory back too, where clear() may hold on to it.
    if (--g_keepers == 0)
        std::vector<CString>().swap(g_calls);
}

std::vector<CString> KeptDeviceCalls::Calls() const {
    const std::lock_guard guard(g_lock);
    // The copy is made under the lock, so the caller's list stays as it is while other threads
    // record more.
    return g_calls;
}

void KeptDeviceCalls::Clear() {
    const std::lock_guard guard(g_lock);
    g_calls.clear();
}

} // namespace platform

BOOL SetUserDefaultLCID(LCID locale) {
    platform::Record(FormatString(L"SetUserDefaultLCID(%lu)", locale));
    return TRUE;
}

BOOL SetSystemDefaultLCID(LCID locale) {
    platform::Record(FormatString(L"SetSystemDefaultLCID(%lu)", locale));
    return TRUE;
}

BOOL SetThreadLocale(LCID locale) {
    platform::Record(FormatString(L"SetThreadLocale(%lu)", locale));
    return TRUE;
}

BOOL PostMessageBroadcast(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::Record(FormatString(L"PostMessage(%s,%u,%lu,%ld)",
                                  hwnd == HWND_BROADCAST ? L"HWND_BROADCAST" : L"hwnd", message,
                                  DWORD(wParam), LONG(lParam)));
    if (hwnd != HWND_BROADCAST)
        return PostMessage(hwnd, message, wParam, lParam);
    return TRUE;
}

void keybd_event(BYTE virtualKey, BYTE, DWORD flags, DWORD_PTR) {
    platform::Record(FormatString(L"keybd_event(%u,%lu)", UINT(virtualKey), flags));
}

BOOL GetSystemPowerStatusEx(SYSTEM_POWER_STATUS_EX *status, BOOL) {
    if (!status)
        return FALSE;
    *status = SYSTEM_POWER_STATUS_EX{};
    // A null status has returned by now, so a refused call leaves no line in the log.
    platform::Record(L"GetSystemPowerStatusEx");
    return TRUE;
}
