/*
 * Fills a read-only dialog with the host's memory and storage figures. When the dialog opens, each
 * query that succeeds is formatted into three member strings, and one exchange then carries the
 * members into the controls. A query that fails leaves its strings empty, so those fields stay
 * blank.
 */
#include "common/ui/CSystemInfoDlg.h"

#include "platform/SystemStatus.h"

CSystemInfoDlg::CSystemInfoDlg(CWnd *parent) : CDialog(IDD, parent) {}

void CSystemInfoDlg::FormatMemoryFigures(std::uint64_t totalBytes, std::uint64_t freeBytes, CString &total,
                                         CString &used, CString &free) {
    const long long totalKb = static_cast<long long>(totalBytes >> 10);
    total.Format(L"%lld", totalKb);
    free.Format(L"%lld", static_cast<long long>(freeBytes >> 10));
    // Both terms are already rounded down, so the shown used and free figures add up to the shown
    // total: 10240 and 1536 bytes give 10, 9 used and 1 free.
    used.Format(L"%lld", totalKb - static_cast<long long>(freeBytes / 1024));
}

BOOL CSystemInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The host's whole figures: its memory and storage are far larger than the handheld's 32-bit
    // figures can tell.
    platform::HostFigures memory;
    if (platform::HostMemory(memory))
        FormatMemoryFigures(memory.total, memory.free, m_strProgramTotal, m_strProgramUsed, m_strProgramFree);
    platform::HostFigures store;
    if (platform::HostStore(store))
        FormatMemoryFigures(store.total, store.free, m_strStorageTotal, m_strStorageUsed, m_strStorageFree);
    // FALSE copies members to fields, so this has to follow both queries.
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
