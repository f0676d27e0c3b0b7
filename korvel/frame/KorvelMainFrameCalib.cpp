// The base station's records and the calibration to known points: the base's position and its moved or
// replaced checks with their log files, and the last step of the calibration wizard in both modes (four
// parameters from the calibration points when needed, the calibration shift).
#include "common/BaseChange.h"
#include "common/CCoordSysParam.h"
#include "geodesy/Angles.h"
#include "geodesy/CKnownPointFile.h"
#include "geodesy/CalibrationFiles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "korvel/coordsys/CKorvelBaseKnownStepDlg.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelGeodesy.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CHandheldDevice.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"

#include <cmath>

namespace {

constexpr double Wgs84Axis = 6378137.0, Wgs84InvFlattening = 298.257223563;
constexpr double DerivedBaseAntenna = 1.2;
constexpr int VerticalKind = 0;
constexpr int CalibPoints = 3;

constexpr const wchar_t *NowBaseFile = L"basecoord.blh";
constexpr const wchar_t *OldBaseFile = L"OldForAutoAdjust.xyh";
constexpr const wchar_t *BaseKnownFile = L"BaseKnown.xyh";
constexpr const wchar_t *AdjustFile = L"adjustcoord.blh";

constexpr const wchar_t *DistanceLabel = L"新旧基站距离:";
constexpr const wchar_t *CurrentIdLabel = L"当前基站号:";
constexpr const wchar_t *PreviousIdLabel = L"上次基站号:";
constexpr const wchar_t *KnownBaseLine = L"基准站架设在已知点上";
constexpr const wchar_t *UnknownBaseLine = L"基准站架设在未知点上";
constexpr const wchar_t *NotFixedQuestion = L"非固定解状态,确定要校正吗?";
constexpr const wchar_t *NoRoverPoint = L"请确定已知点坐标的正确输入";
constexpr const wchar_t *PromptCaption = L"信息提示";

CString Format(const wchar_t *format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// Degrees as packed dd.mmss.
double Packed(double degrees) {
    return geodesy::DegreesToPacked(degrees, geodesy::PiValue::Korvel, false);
}

// One line, replacing the file; false when it cannot be written.
bool WriteLine(const CString &path, const CString &line) {
    return platform::SaveFileAtomically(path, platform::ToGbk(line) + "\r\n");
}

} // namespace

// ---- The base station's records ----

void CMainFrame::OnBaseStationRecord(CReceiverState *state) {
    korvel::CCoordSysParam &p = m_coordParam;
    CCoordTransform &t = m_epochTransform;
    double Brad = 0, Lrad = 0, H = 0;
    t.SetEllipsoid(Wgs84Axis, Wgs84InvFlattening);
    t.XyzToBlh(state->dBaseX, state->dBaseY, state->dBaseZ, Brad, Lrad, H);
    t.SetEllipsoid(p.szdDa, p.szdDf);
    state->dBaseLat = Brad * geodesy::kKorvelRadToDeg;
    state->dBaseLon = Lrad * geodesy::kKorvelRadToDeg;
    state->dBaseHgt = H;
    // A zero position (the earth's centre gives no number at all) is no base.
    if (IsNoBasePosition(state->dBaseLat, state->dBaseLon))
        return;
    m_bBaseValid = TRUE;
    if (state->nSolution != kStateFixed)
        return;

    const double dX = state->dBaseX - p.szdBasePX, dY = state->dBaseY - p.szdBasePY,
                 dZ = state->dBaseZ - p.szdBasePH;
    const BaseChange change =
        JudgeBaseChange(JobHadBase(p.szBaseStationID), p.szBaseStationID, state->strBaseId, dX, dY, dZ);
    if (change == BaseChange::Same) {
        if (!platform::FileExists(m_strResultFolder + NowBaseFile))
            AppendNowBaseLine(*state);
    } else {
        AppendNowBaseLine(*state);
        const double distance = std::sqrt(dX * dX + dY * dY + dZ * dZ);
        const CString apart = DistanceLabel + Format(L"%.3f", distance);
        if (change == BaseChange::Moved)
            SetBaseChange(m_bBaseIdPending, TRUE, apart);
        else if (change == BaseChange::Replaced)
            SetBaseChange(TRUE, m_bBaseMovedPending,
                          CurrentIdLabel + state->strBaseId + L"  " + PreviousIdLabel + p.szBaseStationID +
                              L"\r\n" + apart);
        // The previous base in the job's grid, when this job's receiver reported one: the new job's fixed
        // station, or no base at all, is no previous base to record.
        if (IsReportedBasePosition(p.szdBaseLat, p.szdBaseLon)) {
            double x = 0, y = 0, h = 0;
            GridOfWgs84(geodesy::PackedToDegrees(p.szdBaseLat, geodesy::PiValue::Korvel),
                        geodesy::PackedToDegrees(p.szdBaseLon, geodesy::PiValue::Korvel), p.szdBaseHgt, x, y,
                        h);
            CString line;
            line.Format(L"OldBase,%.3f,%.3f,%.3f,00000000", x, y, h);
            if (!WriteLine(m_strResultFolder + OldBaseFile, line))
                return;
        }
        p.szdBasePX = state->dBaseX;
        p.szdBasePY = state->dBaseY;
        p.szdBasePH = state->dBaseZ;
        p.szdBaseLat = Packed(state->dBaseLat);
        p.szdBaseLon = Packed(state->dBaseLon);
        p.szdBaseHgt = state->dBaseHgt;
        RecomputeBaseGrid();
        p.szBaseStationID = state->strBaseId;
        m_jobStore.SaveCoordPar(p);
        const CString stem = m_strPointFile.Left(std::max(0, m_strPointFile.GetLength() - 3));
        if (platform::FileExists(m_strDataFolder + stem + L"blh"))
            m_jobStore.AppendBaseStationLine(p);
    }
    double x = 0, y = 0, h = 0;
    GridOfWgs84(state->dBaseLat, state->dBaseLon, state->dBaseHgt, x, y, h);
    WriteBaseKnownDecoded(m_strResultFolder + BaseKnownFile, x, y, h);
}

void CMainFrame::GridOfWgs84(double Bdeg, double Ldeg, double H, double &x, double &y, double &h) {
    korvel::GridFromWgs84(m_epochTransform, m_coordParam, Bdeg, Ldeg, H, x, y, h);
}

bool CMainFrame::Wgs84OfGrid(double x, double y, double h, double &Brad, double &Lrad, double &H) {
    return korvel::Wgs84FromGrid(m_transform, m_coordParam, x, y, h, Brad, Lrad, H);
}

void CMainFrame::AppendNowBaseLine(CReceiverState s) {
    CString line;
    line.Format(L"NowBase,%.8f,%.8f,%.3f,00000000,0,%.3f,%.3f,%.3f,%s,%02d:%02d:%02d,%d-%02d-%02d",
                Packed(s.dBaseLat), Packed(s.dBaseLon), s.dBaseHgt, s.dBaseX, s.dBaseY, s.dBaseZ,
                s.strBaseId.GetString(), s.nHour, s.nMinute, s.nSecond, s.nYear, s.nMonth, s.nDay);
    platform::AppendToFile(m_strResultFolder + NowBaseFile, platform::ToGbk(line) + "\r\n");
}

// ---- The calibration wizard ----

void CMainFrame::OnCalibrationWizard() {
    // The known-base calibration shifts by the known base less the base measured: it is offered once the
    // job holds the base's grid, not on a base reported alone (its grid of zeros would be the shift).
    CCalibModeDlg mode(m_bBaseValid != FALSE && HasBaseGrid(m_coordParam.szdSx0, m_coordParam.szdSy0), this);
    if (mode.DoModal() != IDOK)
        return;
    FrameSolveHost host(*this);
    if (mode.m_nChoice == 0) {
        // The receiver model chosen in the step gives the constants the base's antenna height is reduced
        // by; the rover's points and everything after the wizard keep the identified receiver's.
        CKorvelBaseKnownStepDlg base(
            host, m_state.strModelName,
            [this](const ReceiverModelConstants &model) {
                m_baseStepConstants = {model.slantOffset, model.poleOffset};
            },
            this);
        const INT_PTR result = base.DoModal();
        m_baseStepConstants.reset();
        if (result != IDOK)
            return;
        if (m_bCalibNextStep) {
            CBaseKnownStep2Dlg rover(host, this);
            if (rover.DoModal() != IDOK)
                return;
        }
        CalibrateKnownBase();
    } else {
        CBaseUnknownStep1Dlg first(host, this);
        if (first.DoModal() != IDOK)
            return;
        if (m_bCalibNextStep) {
            CBaseUnknownStep2Dlg second(host, this);
            if (second.DoModal() != IDOK)
                return;
        }
        CalibrateUnknownBase();
    }
}

void CMainFrame::StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                                double antennaHeight) {
    if (row < 0 || row >= CalibPoints)
        return;
    korvel::CCoordSysParam &p = m_coordParam;
    double slantOffset = m_figures.dAntenna1, poleOffset = m_figures.dAntenna2;
    if (row == 0 && m_baseStepConstants) {
        slantOffset = m_baseStepConstants->first;
        poleOffset = m_baseStepConstants->second;
    }
    const double vertical =
        RoverAntennaHeight(antennaHeight, antennaType, m_figures.dRadius, slantOffset, poleOffset);
    double *known[CalibPoints][4] = {{&p.szdKx0, &p.szdKy0, &p.szdKh0, &p.szdKAnh0},
                                     {&p.szdKx1, &p.szdKy1, &p.szdKh1, &p.szdKAnh1},
                                     {&p.szdKx2, &p.szdKy2, &p.szdKh2, &p.szdKAnh2}};
    *known[row][0] = x;
    *known[row][1] = y;
    *known[row][2] = h;
    *known[row][3] = vertical;
    m_nCalibPointCount = row + 1;
    m_bCalibNextStep = next ? TRUE : FALSE;
    if (row == 0)
        WriteBaseKnownFile(m_strResultFolder + BaseKnownFile, x, y, h + vertical);
    p.UseNum = row;
    m_jobStore.SaveCoordPar(p);
    m_systemParam.nAdjustAntType = antennaType;
    SaveProjectFile();
}

void CMainFrame::StoreRoverMeasurement(double x, double y, double h) {
    korvel::CCoordSysParam &p = m_coordParam;
    if (m_nCalibPointCount == 2) {
        p.szdSx1 = x;
        p.szdSy1 = y;
        p.szdSh1 = h;
    } else if (m_nCalibPointCount == 3) {
        p.szdSx2 = x;
        p.szdSy2 = y;
        p.szdSh2 = h;
    }
}

namespace {

// The fixed-solution question and the record of the calibration position; false when the surveyor says
// no or the record cannot be written.
bool ConfirmAndRecord(const CReceiverState &state, const CString &resultFolder) {
    if (state.nSolution != kStateFixed &&
        platform::ShowMessageBox(NotFixedQuestion, PromptCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return AppendAdjustRecord(resultFolder + AdjustFile, state.dLat, state.dLon, state.dHgt) != FALSE;
}

// The mean over the calibration points first .. end - 1 of known height + antenna - measured height, each
// measured height as the receiver's height is shown at that mark: less the height surface at its known
// position when the surface is on.
double MeanHeightShift(const korvel::CCoordSysParam &p, const CCoordTransform &t, int first, int end) {
    const double known[CalibPoints][4] = {{p.szdKx0, p.szdKy0, p.szdKh0, p.szdKAnh0},
                                          {p.szdKx1, p.szdKy1, p.szdKh1, p.szdKAnh1},
                                          {p.szdKx2, p.szdKy2, p.szdKh2, p.szdKAnh2}};
    const double measured[CalibPoints] = {p.szdSh0, p.szdSh1, p.szdSh2};
    double sum = 0.0;
    for (int i = first; i < end; ++i) {
        double h = measured[i];
        if (p.nNiheMode == 1)
            h -= t.EvalHeightFit(known[i][0], known[i][1]);
        sum += known[i][2] + known[i][3] - h;
    }
    return sum / (end - first);
}

} // namespace

bool CMainFrame::CalibPositionInZone() const {
    if (!OutsideMeridianZone(m_state.dLon, m_coordParam.szdCenter))
        return true;
    platform::ShowMessageBox(storetext::kMeridianWrong, storetext::kInfoPrompt, MB_OK);
    return false;
}

bool CMainFrame::CalibPositionCurrent() const {
    if (HasCurrentFix())
        return true;
    platform::ShowMessageBox(storetext::kNoCurrentData, storetext::kInfoPrompt, MB_OK | MB_ICONINFORMATION);
    return false;
}

void CMainFrame::CalibrateKnownBase() {
    PlayPromptTone();
    CCalibPromptDlg prompt(KnownBaseLine, this);
    if (prompt.DoModal() != IDOK || !CalibPositionCurrent() || !CalibPositionInZone())
        return;
    // The epoch calibrated on: the receiver goes on while the question below waits for the surveyor.
    const CReceiverState epoch = m_state;
    if (m_nCalibPointCount > 1)
        StoreRoverMeasurement(epoch.dProjX, epoch.dProjY, epoch.dProjH);
    if (!ConfirmAndRecord(epoch, m_strResultFolder))
        return;
    if (m_coordParam.nDifang == 0 && m_nCalibPointCount > 1)
        SolveCalibFourParams(0);
    ComputeShiftKnownBase();
}

void CMainFrame::CalibrateUnknownBase() {
    PlayPromptTone();
    if (m_nCalibPointCount < 2) {
        platform::ShowMessageBox(NoRoverPoint, PromptCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CCalibPromptDlg prompt(UnknownBaseLine, this);
    if (prompt.DoModal() != IDOK || !CalibPositionCurrent() || !CalibPositionInZone())
        return;
    const CReceiverState epoch = m_state; // the epoch calibrated on, as above
    StoreRoverMeasurement(epoch.dProjX, epoch.dProjY, epoch.dProjH);
    if (!ConfirmAndRecord(epoch, m_strResultFolder))
        return;
    if (m_coordParam.nDifang == 0 && m_nCalibPointCount > 2)
        SolveCalibFourParams(1);
    ComputeShiftUnknownBase();
}

void CMainFrame::SolveCalibFourParams(int mode) {
    korvel::CCoordSysParam &p = m_coordParam;
    const int n = std::min(mode == 0 ? m_nCalibPointCount : m_nCalibPointCount - 1, 2);
    if (n < 1)
        return;
    std::vector<FourParamPair> &pairs = m_transform.FourParamPairs();
    pairs.assign(std::size_t(n), FourParamPair{});
    const double measured[CalibPoints][2] = {
        {p.szdSx0, p.szdSy0}, {p.szdSx1, p.szdSy1}, {p.szdSx2, p.szdSy2}};
    const double known[CalibPoints][2] = {{p.szdKx0, p.szdKy0}, {p.szdKx1, p.szdKy1}, {p.szdKx2, p.szdKy2}};
    for (int i = 0; i < n; ++i) {
        const int point = mode == 0 ? i : i + 1;
        pairs[std::size_t(i)].dSrcX = measured[point][0];
        pairs[std::size_t(i)].dSrcY = measured[point][1];
        pairs[std::size_t(i)].dDstX = known[point][0];
        pairs[std::size_t(i)].dDstY = known[point][1];
    }
    if (n < 2 || !m_transform.SolveFourParams())
        return;
    m_transform.GetFourParams(p.szdCx1, p.szdCy1, p.szdCa1, p.szdCk1);
    p.nDifang = 1;
    m_jobStore.SaveCoordPar(p);
    ApplyCoordSysParams();
}

void CMainFrame::ComputeShiftKnownBase() {
    korvel::CCoordSysParam &p = m_coordParam;
    double x0 = p.szdSx0, y0 = p.szdSy0;
    if (p.nDifang == 1)
        m_transform.ApplyFourParam(x0, y0);
    p.szdAdjustX = p.szdKx0 - x0;
    p.szdAdjustY = p.szdKy0 - y0;
    p.szdAdjustH = MeanHeightShift(p, m_transform, 0, std::max(1, std::min(m_nCalibPointCount, 2)));
    m_jobStore.SaveCoordPar(p);
    ApplyCoordSysParams();
}

void CMainFrame::ComputeShiftUnknownBase() {
    korvel::CCoordSysParam &p = m_coordParam;
    double x1 = p.szdSx1, y1 = p.szdSy1;
    if (p.nDifang == 1)
        m_transform.ApplyFourParam(x1, y1);
    p.szdAdjustX = p.szdKx1 - x1;
    p.szdAdjustY = p.szdKy1 - y1;
    p.szdAdjustH = MeanHeightShift(p, m_transform, 1, 1 + std::max(1, std::min(m_nCalibPointCount - 1, 2)));

    // The base's known position follows from its measured one, which only a base this job's receiver
    // reported has: without one the measured slot holds no position (0, 0), and the base's known point
    // and the known-point file's base row keep what they held.
    if (!IsReportedBasePosition(p.szdBaseLat, p.szdBaseLon) || !HasBaseGrid(p.szdSx0, p.szdSy0)) {
        m_jobStore.SaveCoordPar(p);
        ApplyCoordSysParams();
        return;
    }
    double xb = p.szdSx0, yb = p.szdSy0;
    if (p.nDifang != 0)
        m_transform.ApplyFourParam(xb, yb);
    p.szdKx0 = p.szdAdjustX + xb;
    p.szdKy0 = p.szdAdjustY + yb;
    double hb = p.szdSh0;
    if (p.nNiheMode == 1)
        hb -= m_transform.EvalHeightFit(p.szdKx0, p.szdKy0);
    // The measured base is its antenna. The row is the mark a vertical antenna of DerivedBaseAntenna
    // stands on, which the known-base step shows with the row and adds back: a known-base calibration on
    // it gives this shift again. To the tenth of a millimetre, so that it gives it to that.
    p.szdKh0 = p.szdAdjustH + hb - DerivedBaseAntenna;
    p.szdKAnh0 = DerivedBaseAntenna;

    CKnownPointFile known(KnownRowStyle::TrailingComma);
    known.SetFileName(m_strJobFolder + kKnownPointFileNameKorvel);
    known.Load();
    if (known.GetCount() > 0) {
        known.SetRow(0, L"0", Format(L"%.4f", p.szdKx0), Format(L"%.4f", p.szdKy0), Format(L"%.4f", p.szdKh0),
                     Format(L"%.3f", p.szdKAnh0));
        known.SetKind(0, VerticalKind); // the derived antenna height is a vertical one
        known.Save();
    }
    m_jobStore.SaveCoordPar(p);
    ApplyCoordSysParams();
}
