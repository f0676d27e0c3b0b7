// 文件输出 and BLH输出: what leaves the job for the office; 数据验证: the last look at a fixed solution.
#include "korvel/frame/CMainFrame.h"
#include "korvel/link/CDataVerifyDlg.h"
#include "korvel/output/CBlhOutputDlg.h"
#include "korvel/output/CPointViewDlg.h"
#include "korvel/output/CResultOutputDlg.h"

void CMainFrame::OnResultOutput() {
    // The 海智 rows are geodetic: the job's grid back to WGS84 with the job's calibration and parameters.
    korvel::GridToGeodetic toGeodetic = [this](double x, double y, double h, double &B, double &L,
                                               double &H) { return Wgs84OfGrid(x, y, h, B, L, H); };
    CResultOutputDlg dlg(
        m_strDataFolder, m_strStorageRoot,
        {m_jobStore.GetPointFilePath(), m_jobStore.GetRecordFilePath(), m_jobStore.GetLibraryPath()},
        toGeodetic, nullptr);
    dlg.DoModal();
}

void CMainFrame::OnBlhOutput() {
    CBlhOutputDlg dlg(
        m_strDataFolder, m_strStorageRoot,
        {m_jobStore.GetPointFilePath(), m_jobStore.GetRecordFilePath(), m_jobStore.GetLibraryPath()},
        nullptr);
    dlg.DoModal();
}

void CMainFrame::ShowDataVerification() {
    // The dialog makes itself the verification window when it opens and gives it up when it closes.
    CDataVerifyDlg dlg(&m_commPort, nullptr);
    dlg.DoModal();
    SetVerifyWindow(nullptr);
}

void CMainFrame::OnViewPoints() {
    CPointViewDlg dlg(m_jobStore.GetPointFilePath(), nullptr);
    dlg.DoModal();
}
