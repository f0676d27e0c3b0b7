// The system information dialog (206 "系统信息"): program memory and storage in KB (total, in use, free),
// the host's whole figures, and three battery values that nothing fills: charge, temperature and
// voltage always read 0.
#pragma once

#include "common/ui/CommonResource.h"
#include "platform/ui/CDialog.h"

#include <cstdint>

class CSystemInfoDlg : public CDialog, public SystemInfoDlgIds {
public:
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
