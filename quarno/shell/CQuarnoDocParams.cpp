// The document's coordinate-parameter commands: projection, four and seven parameters, the height
// surface and the calibration shift typed by hand, and the four and seven parameters computed from
// common points.
#include "common/SaveFailedText.h"
#include "geodesy/Angles.h"
#include "geodesy/CalibrationOwner.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ParamEntry.h"
#include "geodesy/ParamSolve.h"
#include "geodesy/ui/CCalcParamDlgs.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWinApp.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"
#include "quarno/shell/DocumentTexts.h"

#include <cmath>

namespace {

// Packed degrees d.mmss of decimal degrees. The degrees are divided by the degree factor rather than
// multiplied by its inverse (geodesy::DegreesToPacked): the base position compared with the reported one
// was always converted so, and the two may differ in the last bit.
double Packed(double degrees) {
    return CCoordTransform::ConvertAngle(degrees / geodesy::kRadToDeg, 0);
}

// The change check's question; true when the surveyor confirms.
bool AskParamChange() {
    return platform::ShowMessageBox(doctext::kParamChangeQuestion, doctext::kPrompt, MB_YESNO) == IDYES;
}

// Whether a change of the job's coordinate system from before to after goes ahead. Under a calibration
// made on what the change touches, the surveyor keeps the calibration (and the change is not made) or drops
// it with the change; otherwise, where generalQuestion asks, the change check's question.
bool ConfirmParamChange(const CCoordSysParam &before, CCoordSysParam &after, bool generalQuestion = true) {
    const CString calibration = geodesy::CalibrationOwnerQuestion(before, after);
    if (calibration.IsEmpty())
        return !generalQuestion || AskParamChange();
    if (platform::ShowMessageBox(calibration, doctext::kPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    geodesy::DropCalibration(after);
    return true;
}

} // namespace

bool CQuarnoDoc::SaveCoordParReported() {
    if (m_profile.SaveCoordPar(m_strJobFolder, m_strParFile, m_coordParam))
        return true;
    platform::ShowMessageBox(
        SaveFailedText(m_strJobFolder + m_strParFile, doctext::kParFileError, doctext::kParFileWriteError),
        doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CQuarnoDoc::ReadJobCoordPar() {
    const CString path = m_strJobFolder + m_strParFile;
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    if (platform::FileExists(path))
        return m_profile.LoadCoordPar(m_strJobFolder, m_strParFile, m_coordParam) != FALSE;
    // Something there that is no file (a folder, a pipe): the job runs on the default parameters.
    SetDefaultCoordParams(m_coordParam);
    m_profile.Hold(path, true);
    platform::ShowMessageBox(FormatString(doctext::kParFileDamaged, path), doctext::kPrompt,
                             MB_OK | MB_ICONWARNING);
    return true;
}

void CQuarnoDoc::RecomputeBasePosition() {
    const CCoordSysParam &record = m_coordParam;
    const CGnssSolution &s = m_solution;
    if (IsReportedBasePosition(Packed(s.dBaseLat), Packed(s.dBaseLon)))
        ProjectBasePosition(true, true, s.dBaseLat, s.dBaseLon, s.dBaseHgt);
    else
        ProjectBasePosition(!IsNoBasePosition(record.szdBaseLat, record.szdBaseLon),
                            IsReportedBasePosition(record.szdBaseLat, record.szdBaseLon),
                            geodesy::PackedToDegrees(record.szdBaseLat),
                            geodesy::PackedToDegrees(record.szdBaseLon), record.szdBaseHgt);
}

void CQuarnoDoc::ProjectBasePosition(bool known, bool reported, double B, double L, double H) {
    const CCoordSysParam record = m_coordParam;
    if (known && record.nSevenPar)
        m_transform.Wgs84ToLocalBlh(B, L, H, record);
    m_transform.SetEllipsoid(record.szdDa, record.szdDf);
    m_transform.SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter, record.szdTk,
                              record.szdTlon, record.szdTHigh);
    double x = 0.0, y = 0.0;
    if (known)
        m_transform.GaussForward(B, L, x, y);
    else
        H = 0.0;
    m_coordParam.szdBaseX = m_coordParam.szdSx0 = x;
    m_coordParam.szdBaseY = m_coordParam.szdSy0 = y;
    m_coordParam.szdBaseH = m_coordParam.szdSh0 = H;
    // Only a base a receiver reported is one to measure from.
    if (!reported)
        x = y = H = 0.0;
    SetBaseGrid(x, y, H);
    SetCalibMeasuredBase(x, y, H);
}

void CQuarnoDoc::OnProjectionParams() {
    CProjectionParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    const geodesy::ProjectionEntry entry = dlg.Entry();
    CCoordSysParam after = m_coordParam;
    geodesy::StoreProjection(after, entry);
    if (!geodesy::ProjectionChanged(m_coordParam, entry) || !ConfirmParamChange(m_coordParam, after))
        return;
    m_coordParam = after;
    if (m_pHost)
        m_pHost->ClearParamWarning(ParamWarning::Meridian);
    RecomputeBasePosition();
    SaveCoordParReported();
}

void CQuarnoDoc::OnFourParams() {
    CSetFourParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    CCoordSysParam after = m_coordParam;
    geodesy::StoreFourParams(after, dlg.Entry());
    if (!ConfirmParamChange(m_coordParam, after, false))
        return;
    m_coordParam = after;
    if (m_pHost)
        m_pHost->ClearParamWarning(ParamWarning::Scale);
    SaveCoordParReported();
}

void CQuarnoDoc::OnSevenParams() {
    CSetSevenParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    const geodesy::SevenParamEntry entry = dlg.Entry();
    CCoordSysParam after = m_coordParam;
    geodesy::StoreSevenParams(after, entry);
    if (!geodesy::SevenParamsChanged(m_coordParam, entry) || !ConfirmParamChange(m_coordParam, after))
        return;
    m_coordParam = after;
    RecomputeBasePosition();
    SaveCoordParReported();
}

void CQuarnoDoc::OnHeightFitParams() {
    CHeightFitParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    const geodesy::HeightFitEntry entry = dlg.Entry();
    CCoordSysParam after = m_coordParam;
    geodesy::StoreHeightFit(after, entry);
    if (!geodesy::HeightFitChanged(m_coordParam, entry) || !ConfirmParamChange(m_coordParam, after))
        return;
    m_coordParam = after;
    SaveCoordParReported();
}

void CQuarnoDoc::OnCalibParams() {
    CCalibParamDlg dlg(m_coordParam, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    if (!geodesy::CalibShiftChanged(m_coordParam, dlg.m_dDx, dlg.m_dDy, dlg.m_dDh) || !AskParamChange())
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
    geodesy::TakeFourParamSet(solved, calc.m_result);
    CSetFourParamDlg review(solved, AfxGetMainWnd());
    if (review.DoModal() != IDOK)
        return;
    CCoordSysParam after = m_coordParam;
    geodesy::StoreFourParams(after, review.Entry());
    if (!ConfirmParamChange(m_coordParam, after, false))
        return;
    if (!UpdateEntitiesForParams(review.m_nEnable, review.m_dDx, review.m_dDy,
                                 CCoordTransform::ConvertAngle(review.m_dRotation, 1), review.m_dScale))
        return;
    m_coordParam.szdCorrectionX = after.szdCorrectionX;
    m_coordParam.szdCorrectionY = after.szdCorrectionY;
    m_coordParam.szdCorrectionH = after.szdCorrectionH;
    if (m_pHost)
        m_pHost->ClearParamWarning(ParamWarning::Scale);
    SaveCoordParReported();
}

void CQuarnoDoc::OnCalcSevenParams() {
    DocCoordToolHost host(*this);
    CCalcSevenParamDlg calc(host, AfxGetMainWnd());
    if (calc.DoModal() != IDOK || !calc.m_bSolved)
        return;
    CCoordSysParam solved = m_coordParam;
    geodesy::TakeSevenParamSet(solved, calc.m_result);
    CSetSevenParamDlg review(solved, AfxGetMainWnd());
    if (review.DoModal() != IDOK)
        return;
    CCoordSysParam after = m_coordParam;
    geodesy::StoreSevenParams(after, review.Entry());
    if (!ConfirmParamChange(m_coordParam, after, false))
        return;
    m_coordParam = after;
    SaveCoordParReported();
}

void CQuarnoDoc::OnSolveParams() {
    DocCoordToolHost host(*this);
    CSolveParamDlg dlg(host, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    m_coordParam.szConF = dlg.m_strCotFile;
    geodesy::ApplyControlSolution(m_coordParam, dlg.m_solution);
    if (m_pHost)
        m_pHost->ClearParamWarning(ParamWarning::Scale);
    SaveCoordParReported();
}

bool CQuarnoDoc::RunParamWizard(CCoordSysParam &record) {
    SetDefaultCoordParams(m_wizardParam);
    CParamWizardDlg wizard(m_wizardParam, AfxGetMainWnd());
    if (wizard.DoModal() != IDOK)
        return false;
    wizard.StoreInto(record);
    return true;
}
