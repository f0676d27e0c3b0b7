// The handheld's system calls that the programs make for their side effects on the device: the locale
// setters, the setting-change broadcast, the input-method and keyboard-event calls. On the host they
// change nothing (the host's own settings are never touched) and report success. While a test keeps them
// (KeptDeviceCalls) each call is recorded, so that the test can see that the program made it; the running
// program keeps none (its LEDs change with every epoch).
#pragma once

#include "platform/CString.h"
#include "platform/ui/WinMessages.h"

#include <vector>

using LCID = DWORD;
constexpr UINT WM_WININICHANGE = 0x001A;
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(std::uintptr_t(0xFFFF));
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
constexpr DWORD KEYEVENTF_SILENT = 0x0004;

BOOL SetUserDefaultLCID(LCID locale);
BOOL SetSystemDefaultLCID(LCID locale);
BOOL SetThreadLocale(LCID locale);
// Posts a message to every top-level window when hwnd is HWND_BROADCAST (the program's own windows on
// the host), else to hwnd.
BOOL PostMessageBroadcast(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, DWORD_PTR extraInfo);

// Battery figures: the host reports no battery, so every value reads 0 (as the handheld's own
// dialogs show when the driver gives nothing).
struct SYSTEM_POWER_STATUS_EX {
    BYTE ACLineStatus = 0;
    BYTE BatteryFlag = 0;
    BYTE BatteryLifePercent = 0;
    DWORD BatteryLifeTime = 0;
    DWORD BatteryFullLifeTime = 0;
};
BOOL GetSystemPowerStatusEx(SYSTEM_POWER_STATUS_EX *status, BOOL update);

namespace platform {

// The handheld's status LEDs: the host has none, so each setting is recorded as "LedUpdate(led,on)".
void RecordLedState(int led, int on);

// For tests: while an object lives the calls are kept, one line each ("SetUserDefaultLCID(2052)"), oldest
// first; when the last one goes they are dropped and no longer kept.
class KeptDeviceCalls {
public:
    KeptDeviceCalls();
    ~KeptDeviceCalls();
    KeptDeviceCalls(const KeptDeviceCalls &) = delete;
    KeptDeviceCalls &operator=(const KeptDeviceCalls &) = delete;

    std::vector<CString> Calls() const;
    void Clear();
};

} // namespace platform
