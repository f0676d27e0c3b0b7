// 文件输出 and BLH输出: what leaves the job for the office; 数据验证: the last look at a fixed solution.
#include "geodesy/GeodesyConstants.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/link/CDataVerifyDlg.h"
#include "korvel/output/CBlhOutputDlg.h"
#include "korvel/output/CPointViewDlg.h"
#include "korvel/output/CResultOutputDlg.h"
#include "points/OffsetPoint.h"

korvel::AntennaToOffsetPoint CMainFrame::OffsetPointOfAntenna() {
    return [this](double &latDeg, double &lonDeg, double &height, double distance, double vertical,
                  double anglePacked) {
        OffsetInput in;
        GridOfWgs84(latDeg, lonDeg, height, in.x, in.y, in.h);
        in.distance = distance;
        in.anglePacked = anglePacked;
        in.vertical = vertical;
        const GridPoint point = ComputeOffsetPoint(in);
        double Brad = 0, Lrad = 0, H = 0;
        if (!Wgs84OfGrid(point.x, point.y, point.h, Brad, Lrad, H))
            return false;
        latDeg = Brad * geodesy::kKorvelRadToDeg;
        lonDeg = Lrad * geodesy::kKorvelRadToDeg;
        height = H;
        return true;
    };
}

void CMainFrame::OnResultOutput() {
    // The 海智 rows are geodetic: the job's grid back to WGS84 with the job's calibration and parameters.
    korvel::GridToGeodetic toGeodetic = [this](double x, double y, double h, double &B, double &L,
                                               double &H) { return Wgs84OfGrid(x, y, h, B, L, H); };
    CResultOutputDlg dlg(
        m_strDataFolder, m_strStorageRoot,
        {m_jobStore.GetPointFilePath(), m_jobStore.GetRecordFilePath(), m_jobStore.GetLibraryPath()},
        toGeodetic, OffsetPointOfAntenna(), nullptr);
    dlg.DoModal();
}

void CMainFrame::OnBlhOutput() {
    CBlhOutputDlg dlg(
        m_strDataFolder, m_strStorageRoot,
        {m_jobStore.GetPointFilePath(), m_jobStore.GetRecordFilePath(), m_jobStore.GetLibraryPath()},
        OffsetPointOfAntenna(), nullptr);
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
