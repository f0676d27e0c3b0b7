// Resource ids of the shared controls and dialogs in common/ui, with the handheld's own numbers. The ids of
// one dialog form a struct that the class takes as a base, so that the class names them as its own.
#pragma once

#include "platform/Types.h"

// CDialogTipBaseID (common/ui/CDialogTipBaseID.h).
struct DialogTipBaseIDIds {
    static constexpr UINT IDD = 160;
    static constexpr int IDC_TEXT = 1100;
};

// CSplashWindow (common/ui/CSplashWindow.h).
struct SplashWindowIds {
    static constexpr UINT IDB_SPLASH = 141;
};

// CSystemInfoDlg (common/ui/CSystemInfoDlg.h).
struct SystemInfoDlgIds {
    static constexpr UINT IDD = 206;
    static constexpr int IDC_PROGRAM_TOTAL = 1568;
    static constexpr int IDC_PROGRAM_USED = 1571;
    static constexpr int IDC_PROGRAM_FREE = 1032;
    static constexpr int IDC_STORAGE_TOTAL = 1574;
    static constexpr int IDC_STORAGE_USED = 1576;
    static constexpr int IDC_STORAGE_FREE = 1578;
    static constexpr int IDC_BATTERY_PERCENT = 1575;
    static constexpr int IDC_BATTERY_TEMPERATURE = 1577;
    static constexpr int IDC_BATTERY_VOLTAGE = 1198;
};

// The file dialogs (common/ui/FileDialogFlavour.h).
namespace common {
constexpr UINT IDD_FILE_SAVE = 15151;
constexpr UINT IDD_FILE_OPEN = 15152;
} // namespace common
