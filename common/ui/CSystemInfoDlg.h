// The system information dialog (206 "系统信息"): program memory and storage in KB (total, in use, free)
// and three battery values: the host's whole figures, and its battery's charge, temperature and voltage
// (0 without a battery).
#pragma once

#include "platform/ui/CDialog.h"

#include <cstdint>

class CSystemInfoDlg : public CDialog {
public:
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

    explicit CSystemInfoDlg(CWnd *parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

    // Memory figures: whole KB, rounded down; in use = total KB - free bytes / 1024.
    static void FormatMemoryFigures(std::uint64_t totalBytes, std::uint64_t freeBytes, CString &total,
                                    CString &used, CString &free);

    CString m_strProgramTotal, m_strProgramUsed, m_strProgramFree;
    CString m_strStorageTotal, m_strStorageUsed, m_strStorageFree;
    int m_nBatteryPercent = 0;
    float m_fBatteryTemperature = 0.0f;
    float m_fBatteryVoltage = 0.0f;
};
