// The main frame's side of the coordinate-system pages: 坐标系统 opens the parameter view, and every
// entry accepted there is stored at once: the record, the transforms, the warning tip it answers, the base
// station's grid position where the datum or projection changed, and the parameter file.
#include "geodesy/Angles.h"
#include "geodesy/CalibrationOwner.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "platform/MessageBox.h"

void CMainFrame::OnCoordSystem() {
    CKorvelParamViewDlg dlg(*this, this);
    dlg.DoModal();
}

void CMainFrame::StoreProjectionSetup(const CProjectionSetupDlg &dlg) {
    korvel::CCoordSysParam p = m_coordParam;
    p.nTouYin = dlg.m_nKind;
    p.szdCenter = geodesy::PackedToDegrees(dlg.m_dMeridian, geodesy::PiValue::Korvel);
    p.szdProjectLat = geodesy::PackedToDegrees(dlg.m_dLatitude, geodesy::PiValue::Korvel);
    p.szlTx = dlg.m_nTx;
    p.szlTy = dlg.m_nTy;
    p.szdTk = dlg.m_dScale;
    p.szdTHigh = dlg.m_dHeight;
    p.szDatum = dlg.m_strDatum;
    p.szdDa = dlg.m_dAxis;
    p.szdDf = dlg.m_dInvFlattening;
    if (!TakeCoordSysChange(p))
        return;
    ApplyCoordSysParams();
    ClearTipAcknowledged(TipMeridian);
    RecomputeBaseGrid();
    m_jobStore.SaveCoordPar(m_coordParam);
}

void CMainFrame::StoreSevenParams(const CSevenParamDlg &dlg) {
    korvel::CCoordSysParam p = m_coordParam;
    p.nSevenPar = dlg.m_nEnable;
    p.szddx = dlg.m_dDx;
    p.szddy = dlg.m_dDy;
    p.szddz = dlg.m_dDz;
    p.szdWx = dlg.m_dWx * geodesy::kKorvelRadPerArcSec;
    p.szdWy = dlg.m_dWy * geodesy::kKorvelRadPerArcSec;
    p.szdWz = dlg.m_dWz * geodesy::kKorvelRadPerArcSec;
    p.szddK = dlg.m_dK * geodesy::kPerPpm;
    if (!TakeCoordSysChange(p))
        return;
    ApplyCoordSysParams();
    ClearTipAcknowledged(TipRotation);
    RecomputeBaseGrid();
    m_jobStore.SaveCoordPar(m_coordParam);
}

void CMainFrame::StoreFourParams(const geodesy::FourParamEntry &entry, const double *shift) {
    korvel::CCoordSysParam p = m_coordParam;
    if (shift) {
        p.szdAdjustX = shift[0];
        p.szdAdjustY = shift[1];
        p.szdAdjustH = shift[2];
    }
    p.nDifang = entry.on;
    p.szdCx1 = entry.dx;
    p.szdCy1 = entry.dy;
    p.szdCa1 = CCoordTransform::ConvertAngle(entry.rotationPacked, 1);
    p.szdCk1 = entry.scale;
    if (!TakeCoordSysChange(p))
        return;
    ClearTipAcknowledged(TipScale);
    m_jobStore.SaveCoordPar(m_coordParam);
    ApplyCoordSysParams();
}

void CMainFrame::StoreHeightFit(const geodesy::HeightFitEntry &entry) {
    korvel::CCoordSysParam p = m_coordParam;
    p.nNiheMode = entry.on;
    p.szdNiheA0 = entry.a[0];
    p.szdNiheA1 = entry.a[1];
    p.szdNiheA2 = entry.a[2];
    p.szdNiheA3 = entry.a[3];
    p.szdNiheA4 = entry.a[4];
    p.szdNiheA5 = entry.a[5];
    p.szdNiheX0 = entry.x0;
    p.szdNiheY0 = entry.y0;
    if (!TakeCoordSysChange(p))
        return;
    m_jobStore.SaveCoordPar(m_coordParam);
    ApplyCoordSysParams();
}

bool CMainFrame::TakeCoordSysChange(korvel::CCoordSysParam after) {
    // A calibration made on what the change touches is kept (and the change not made) or dropped with it.
    const CString question = geodesy::CalibrationOwnerQuestion(m_coordParam, after);
    if (!question.IsEmpty()) {
        if (platform::ShowMessageBox(question, L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        geodesy::DropCalibration(m_coordParam, after);
    }
    m_coordParam = after;
    return true;
}
