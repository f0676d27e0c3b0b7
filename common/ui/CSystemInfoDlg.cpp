#include "common/ui/CSystemInfoDlg.h"

#include "platform/SystemStatus.h"

CSystemInfoDlg::CSystemInfoDlg(CWnd *parent) : CDialog(IDD, parent) {}

void CSystemInfoDlg::FormatMemoryFigures(DWORD totalBytes, DWORD freeBytes, CString &total, CString &used,
                                         CString &free) {
    const long totalKb = long(totalBytes >> 10);
    total.Format(L"%ld", totalKb);
    free.Format(L"%ld", long(freeBytes >> 10));
    used.Format(L"%ld", totalKb - long(freeBytes / 1024));
}

BOOL CSystemInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    MEMORYSTATUS memory;
    GlobalMemoryStatus(&memory);
    FormatMemoryFigures(memory.dwTotalPhys, memory.dwAvailPhys, m_strProgramTotal, m_strProgramUsed,
                        m_strProgramFree);
    STORE_INFORMATION store;
    if (GetStoreInformation(&store))
        FormatMemoryFigures(store.dwStoreSize, store.dwFreeSize, m_strStorageTotal, m_strStorageUsed,
                            m_strStorageFree);
    UpdateData(FALSE);
    return TRUE;
}

void CSystemInfoDlg::DoDataExchange(CDataExchange *dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROGRAM_TOTAL, m_strProgramTotal);
    DDX_Text(dx, IDC_PROGRAM_USED, m_strProgramUsed);
    DDX_Text(dx, IDC_PROGRAM_FREE, m_strProgramFree);
    DDX_Text(dx, IDC_STORAGE_TOTAL, m_strStorageTotal);
    DDX_Text(dx, IDC_STORAGE_USED, m_strStorageUsed);
    DDX_Text(dx, IDC_STORAGE_FREE, m_strStorageFree);
    DDX_Text(dx, IDC_BATTERY_PERCENT, m_nBatteryPercent);
    DDX_Text(dx, IDC_BATTERY_TEMPERATURE, m_fBatteryTemperature);
    DDX_Text(dx, IDC_BATTERY_VOLTAGE, m_fBatteryVoltage);
}
