// The document's coordinate-parameter commands: projection, four and seven parameters, the height
// surface and the calibration shift typed by hand, and the four and seven parameters computed from
// common points.
#include "geodesy/ParamEntry.h"
#include "geodesy/ui/CCalcParamDlgs.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWinApp.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"
#include "quarno/shell/DocumentTexts.h"

#include <cmath>

namespace {

// A reported base station closer than this to latitude or longitude 0 is not a position: the seven
// parameters are not applied to it. Decimal degrees.
constexpr double kBaseZeroDegrees = 0.0001;

// The change check's question; true when the surveyor confirms.
bool ConfirmParamChange() {
    return platform::ShowMessageBox(doctext::kParamChangeQuestion, doctext::kPrompt, MB_YESNO) == IDYES;
}

// What the seven-parameter dialog holds after OK.
geodesy::SevenParamEntry EntryOf(const CSetSevenParamDlg &dlg) {
    geodesy::SevenParamEntry entry;
    entry.on = dlg.m_nEnable;
    entry.dx = dlg.m_dDx;
    entry.dy = dlg.m_dDy;
    entry.dz = dlg.m_dDz;
    entry.wx = dlg.m_dWx;
    entry.wy = dlg.m_dWy;
    entry.wz = dlg.m_dWz;
    entry.ppm = dlg.m_dK;
    return entry;
}

} // namespace

bool CQuarnoDoc::SaveCoordParReported() {
    if (SaveCoordPar())
        return true;
    platform::ShowMessageBox(doctext::kParFileError, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
    return false;
}

void CQuarnoDoc::RecomputeBasePosition() {
    double B = m_solution.dBaseLat, L = m_solution.dBaseLon, H = m_solution.dBaseHgt;
    const CCoordSysParam record = m_coordParam;
    if (std::fabs(B) > kBaseZeroDegrees && std::fabs(L) > kBaseZeroDegrees && record.nSevenPar)
        m_transform.Wgs84ToLocalBlh(B, L, H, record);
    m_transform.SetEllipsoid(record.szdDa, record.szdDf);
    m_transform.SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter, record.szdTk,
                              record.szdTlon, record.szdTHigh);
    double x = 0.0, y = 0.0;
    m_transform.GaussForward(B, L, x, y);
    m_coordParam.szdBaseX = m_coordParam.szdSx0 = x;
    m_coordParam.szdBaseY = m_coordParam.szdSy0 = y;
    m_coordParam.szdBaseH = m_coordParam.szdSh0 = H;
    SetBaseGrid(x, y, H);
}

void CQuarnoDoc::OnProjectionParams() {
    CProjectionParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    geodesy::ProjectionEntry entry;
    entry.nCoord = dlg.m_nEllipsoid;
    entry.semiMajor = dlg.m_dSemiMajor;
    entry.inverseFlattening = dlg.m_dFlattening;
    entry.meridianPacked = dlg.m_dMeridian;
    entry.tx = dlg.m_nTx;
    entry.ty = dlg.m_nTy;
    entry.scale = dlg.m_dScale;
    entry.height = dlg.m_dHeight;
    entry.originLatitudePacked = dlg.m_dOriginLatitude;
    if (!geodesy::ProjectionChanged(m_coordParam, entry) || !ConfirmParamChange())
        return;
    geodesy::StoreProjection(m_coordParam, entry);
    if (m_pHost)
        m_pHost->ClearParamWarning(ParamWarning::Meridian);
    RecomputeBasePosition();
    SaveCoordParReported();
}

void CQuarnoDoc::OnFourParams() {
    CSetFourParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    geodesy::FourParamEntry entry;
    entry.on = dlg.m_nEnable;
    entry.dx = dlg.m_dDx;
    entry.dy = dlg.m_dDy;
    entry.rotationPacked = dlg.m_dRotation;
    entry.scale = dlg.m_dScale;
    geodesy::StoreFourParams(m_coordParam, entry);
    if (m_pHost)
        m_pHost->ClearParamWarning(ParamWarning::Scale);
    SaveCoordParReported();
}

void CQuarnoDoc::OnSevenParams() {
    CSetSevenParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    const geodesy::SevenParamEntry entry = EntryOf(dlg);
    if (!geodesy::SevenParamsChanged(m_coordParam, entry) || !ConfirmParamChange())
        return;
    geodesy::StoreSevenParams(m_coordParam, entry);
    RecomputeBasePosition();
    SaveCoordParReported();
}

void CQuarnoDoc::OnHeightFitParams() {
    CHeightFitParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    geodesy::HeightFitEntry entry;
    entry.on = dlg.m_nEnable;
    entry.a[0] = dlg.m_dA0;
    entry.a[1] = dlg.m_dA1;
    entry.a[2] = dlg.m_dA2;
    entry.a[3] = dlg.m_dA3;
    entry.a[4] = dlg.m_dA4;
    entry.a[5] = dlg.m_dA5;
    entry.x0 = dlg.m_dX0;
    entry.y0 = dlg.m_dY0;
    if (!geodesy::HeightFitChanged(m_coordParam, entry) || !ConfirmParamChange())
        return;
    geodesy::StoreHeightFit(m_coordParam, entry);
    SaveCoordParReported();
}

void CQuarnoDoc::OnCalibParams() {
    CCalibParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    if (!geodesy::CalibShiftChanged(m_coordParam, dlg.m_dDx, dlg.m_dDy, dlg.m_dDh) || !ConfirmParamChange())
        return;
    m_coordParam.szdCorrectionX = dlg.m_dDx;
    m_coordParam.szdCorrectionY = dlg.m_dDy;
    m_coordParam.szdCorrectionH = dlg.m_dDh;
    SaveCoordParReported();
}

void CQuarnoDoc::OnCalcFourParams() {
    DocCoordToolHost host(*this);
    CCalcFourParamDlg calc(host, AfxGetMainWnd());
    if (calc.DoModal() != IDOK || !calc.m_bSolved)
        return;
    // The surveyor reviews the solved set; the project takes it only on OK.
    CCoordSysParam solved = m_coordParam;
    solved.nDifang = 1;
    solved.szdCx1 = calc.m_result.dx;
    solved.szdCy1 = calc.m_result.dy;
    solved.szdCa1 = calc.m_result.rotation;
    solved.szdCk1 = calc.m_result.scale;
    CSetFourParamDlg review(solved, AfxGetMainWnd());
    if (review.DoModal() != IDOK)
        return;
    if (UpdateEntitiesForParams(review.m_nEnable, review.m_dDx, review.m_dDy,
                                CCoordTransform::ConvertAngle(review.m_dRotation, 1), review.m_dScale))
        SaveCoordParReported();
}

void CQuarnoDoc::OnCalcSevenParams() {
    DocCoordToolHost host(*this);
    CCalcSevenParamDlg calc(host, AfxGetMainWnd());
    if (calc.DoModal() != IDOK || !calc.m_bSolved)
        return;
    CCoordSysParam solved = m_coordParam;
    const geodesy::SevenParamSet &set = calc.m_result;
    solved.nSevenPar = 1;
    solved.szddx = set.dx;
    solved.szddy = set.dy;
    solved.szddz = set.dz;
    solved.szdWx = set.ex;
    solved.szdWy = set.ey;
    solved.szdWz = set.ez;
    solved.szddK = set.m;
    CSetSevenParamDlg review(solved, AfxGetMainWnd());
    if (review.DoModal() != IDOK)
        return;
    const geodesy::SevenParamEntry entry = EntryOf(review);
    geodesy::StoreSevenParams(m_coordParam, entry);
    SaveCoordParReported();
}
