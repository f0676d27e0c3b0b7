// The calibration wizard: the mode, the steps and the two finishes that take the current position and
// compute the calibration into the job's record.
#include "geodesy/CKnownPointFile.h"
#include "geodesy/Calibration.h"
#include "geodesy/CalibrationFiles.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Sound.h"
#include "points/SolutionState.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"
#include "quarno/shell/DocumentTexts.h"
#include "receiver/AntennaHeight.h"

namespace {

constexpr const wchar_t *kCalibAlarm = L"\\Program Files\\Wav\\Alarm5.wav";
constexpr const wchar_t *kFallbackAlarm = L"\\Windows\\exclam.wav";
constexpr const wchar_t *kUnknownBaseLine = L"基准站架设在未知点上";
constexpr const wchar_t *kNotFixedQuestion = L"非固定解状态,确定要校正吗?";
constexpr const wchar_t *kNoRoverPoint = L"没有存储移动站的已知点,不能校正!";
constexpr const wchar_t *kSingularCalib = L"校正点重合,无法计算四参数,只计算校正参数!";
constexpr const wchar_t *kAdjustFileError = L"写adjustcoord.RTK文件错误,请检查错误!";
constexpr const wchar_t *kKnownFileError = L"写knowdata.dat文件错误,请检查错误!";
constexpr const wchar_t *kBaseFileError = L"写BaseKnown.dat文件错误,请检查错误!";

void Report(const wchar_t *text) {
    platform::ShowMessageBox(text, doctext::kPrompt, MB_OK | MB_ICONINFORMATION);
}

// Four parameters the calibration's points could not give: the calibration goes on with the shift alone.
void ReportCalibSolve(geodesy::SolveStatus status) {
    if (status == geodesy::SolveStatus::Singular)
        Report(kSingularCalib);
    else if (status == geodesy::SolveStatus::ScaleOutOfRange)
        Report(geodesy::kCalibScaleOutOfRangeText);
}

// Runs the three steps of a wizard in turn; true when a step ended with "校正" or the third was stored.
template <typename Step1, typename Step2, typename Step3>
bool RunCalibSteps(ICalibHost &host, const int &next) {
    Step1 first(host, AfxGetMainWnd());
    if (first.DoModal() != IDOK)
        return false;
    if (!next)
        return true;
    Step2 second(host, AfxGetMainWnd());
    if (second.DoModal() != IDOK)
        return false;
    if (!next)
        return true;
    Step3 third(host, AfxGetMainWnd());
    return third.DoModal() == IDOK;
}

} // namespace

void CQuarnoDoc::OnCalibrationWizard() {
    // The known-base calibration shifts by the known base less the base measured: it is offered once the
    // job holds the base's grid (taken over with a differential or fixed rover), not on a base reported
    // alone, whose grid of zeros would make the whole known coordinate the shift.
    CCalibModeDlg mode(m_bBasePosValid != 0 && HasBaseGrid(m_calibMeasured[0][0], m_calibMeasured[0][1]),
                       AfxGetMainWnd());
    if (mode.DoModal() != IDOK)
        return;
    DocCoordToolHost host(*this);
    if (mode.m_nChoice == 0) {
        if (RunCalibSteps<CBaseKnownStep1Dlg, CBaseKnownStep2Dlg, CBaseKnownStep3Dlg>(host, m_bCalibNextStep))
            FinishCalibKnownBase();
    } else {
        if (RunCalibSteps<CBaseUnknownStep1Dlg, CBaseUnknownStep2Dlg, CBaseUnknownStep3Dlg>(host,
                                                                                            m_bCalibNextStep))
            FinishCalibUnknownBase();
    }
}

void CQuarnoDoc::StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                                double antennaHeight) {
    if (row < 0 || row >= geodesy::kCalibKnownPoints)
        return;
    m_nCalibMode = row + 1;
    SetAntennaHeightInput(antennaType, antennaHeight);
    m_calibKnown[row] = {x, y, h, GetAntennaVerticalHeight()};
    if (row == 0 &&
        !WriteBaseKnownFile(m_strResultFolder + kBaseKnownFileName, x, y, h + m_calibKnown[0].antenna))
        Report(kBaseFileError);
    m_coordParam.UseNum = row;
    SaveCoordParReported();
    m_bCalibNextStep = next ? 1 : 0;
    m_systemParam.nAdjustAntType = antennaType;
    if (!SaveSystemParam())
        Report(doctext::kIniFileWriteError);
}

bool CQuarnoDoc::TakeCalibPosition(const CString &firstLine, double position[3]) {
    PlaySound(platform::FileExists(kCalibAlarm) ? kCalibAlarm : kFallbackAlarm, nullptr,
              SND_SYNC | SND_FILENAME);
    CCalibPromptDlg prompt(firstLine, AfxGetMainWnd());
    // A position beyond the central meridian's zone is refused as the stores refuse it: its grid, hundreds
    // of kilometres off, would become the job's shift.
    if (prompt.DoModal() != IDOK || !CheckCurrentPosition() || !CheckJobZone(m_solution))
        return false;
    const CGnssSolution solution = m_solution;
    position[0] = solution.dGaussX;
    position[1] = solution.dGaussY;
    position[2] = solution.dGaussH;
    if (solution.nState != kStateFixed &&
        platform::ShowMessageBox(kNotFixedQuestion, doctext::kPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // South and west negative, as Korvel's record of the same calibration and every other geodetic result
    // file of the job have them: the solution's angles are unsigned beside their hemisphere letters.
    if (!AppendAdjustRecord(m_strResultFolder + kAdjustRecordFileName, SignedLatitude(solution),
                            SignedLongitude(solution), solution.dHgt))
        Report(kAdjustFileError);
    return true;
}

geodesy::CalibPoints CQuarnoDoc::CalibPointsNow() const {
    geodesy::CalibPoints points;
    points.mode = m_nCalibMode;
    for (int i = 0; i < geodesy::kCalibKnownPoints; ++i)
        points.known[i] = m_calibKnown[i];
    geodesy::LoadCalibSlots(m_coordParam, points);
    for (int axis = 0; axis < 3; ++axis)
        points.measured[0][axis] = m_calibMeasured[0][axis];
    return points;
}

void CQuarnoDoc::KeepCalibPoints(const geodesy::CalibPoints &points) {
    for (int slot = 0; slot < geodesy::kCalibMeasuredSlots; ++slot)
        for (int axis = 0; axis < 3; ++axis)
            m_calibMeasured[slot][axis] = points.measured[slot][axis];
    for (int i = 0; i < geodesy::kCalibKnownPoints; ++i)
        m_calibKnown[i] = points.known[i];
}

void CQuarnoDoc::FinishCalibKnownBase() {
    double position[3];
    if (!TakeCalibPosition(L"", position))
        return;
    geodesy::CalibPoints points = CalibPointsNow();
    if (m_coordParam.nDifang == 1) {
        geodesy::StoreCalibPosition(m_coordParam, points, position[0], position[1], position[2]);
    } else if (points.mode >= 2) {
        geodesy::StoreCalibPosition(m_coordParam, points, position[0], position[1], position[2]);
        ReportCalibSolve(geodesy::SolveCalibFourParams(m_coordParam, points, false));
    }
    geodesy::ComputeKnownBaseShift(m_coordParam, points);
    KeepCalibPoints(points);
    SaveCoordParReported();
}

void CQuarnoDoc::FinishCalibUnknownBase() {
    if (m_nCalibMode < 2) {
        Report(kNoRoverPoint);
        return;
    }
    double position[3];
    if (!TakeCalibPosition(kUnknownBaseLine, position))
        return;
    geodesy::CalibPoints points = CalibPointsNow();
    geodesy::StoreCalibPosition(m_coordParam, points, position[0], position[1], position[2]);
    if (m_coordParam.nDifang == 0 && points.mode >= 3)
        ReportCalibSolve(geodesy::SolveCalibFourParams(m_coordParam, points, true));
    // The base row is offered again by the known-base step, which takes its height for the mark and puts
    // the antenna height input in force on it: the row is that mark, so that a known-base calibration on it
    // gives this calibration's shift again.
    int antennaType = 0;
    double entered = 0.0;
    GetAntennaHeightInput(antennaType, entered);
    const double shown = _wtof(FormatString(L"%.3lf", entered)); // as the step shows and reads it
    const ReceiverAntennaConstants a = GetAntennaConstants();
    const double vertical =
        VerticalAntennaHeight(antennaType, shown, a.dPhaseOffset, a.dPoleOffset, a.dRadius);
    geodesy::CalibKnownPoint base;
    if (geodesy::ComputeUnknownBaseShift(m_coordParam, points, vertical, base)) {
        CKnownPointFile file;
        file.SetFileName(m_strJobFolder + kKnownPointFileName);
        file.Load();
        if (file.GetCount() > 0) {
            file.SetRow(0, L"0", FormatString(L"%.4f", base.x), FormatString(L"%.4f", base.y),
                        FormatString(L"%.4f", base.h), FormatString(L"%.4f", shown));
            if (!file.Save())
                Report(kKnownFileError);
        }
    }
    KeepCalibPoints(points);
    SaveCoordParReported();
}
