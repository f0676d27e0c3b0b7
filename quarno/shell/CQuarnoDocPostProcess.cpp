// The post-processing commands: "数据后处理" (format conversion, raw files to result files and back) and
// "数据刷新" (the job's data file computed again from its raw file with the last control-point solution).
// Each conversion works on a copy of the project's coordinate-system record.
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "geodesy/ControlPoints.h"
#include "geodesy/ui/CPostProcDlgs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CWinApp.h"
#include "points/ui/PointNameEntry.h"
#include "quarno/exchange/CFormatConvertDlg.h"
#include "quarno/exchange/KeptFiles.h"
#include "quarno/exchange/PostProcess.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"

#include <cmath>

namespace {

constexpr const wchar_t *kUseCorrection = L"校正参数不为零,是否使用?";
constexpr const wchar_t *kOperationFailed = L"操作失败";
constexpr const wchar_t *kOperationDone = L"操作完成!";
constexpr const wchar_t *kNoControlFile = L"求转换参数库为空!";
constexpr const wchar_t *kRawFileMissing = L"原始文件不存在!";
constexpr const wchar_t *kControlFileMissing = L"控制点坐标库文件不存在!";
constexpr const wchar_t *kRefreshFailed = L"转换失败！";
constexpr const wchar_t *kRefreshDone = L"转换成功！";
constexpr const wchar_t *kLinesKept = L"以下行无法转换,已原样保留: 第";
constexpr const wchar_t *kLinesLeftOut = L"以下行无法转换,未输出: 第";
constexpr const wchar_t *kControlLinesSkipped = L"控制点文件中以下行无法读取,未参与计算: 第";
// A calibration shift component above this (metres) makes the question worth asking.
constexpr double kCorrectionAsk = 0.001;

// The line numbers of a message: the first eight, then "…", so that the message box of a file with
// thousands of such lines still fits on the screen with its button.
constexpr std::size_t kListedLines = 8;

CString LineList(const wchar_t *lead, const std::vector<int> &numbers) {
    CString text = lead;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i == kListedLines) {
            text += L"…";
            break;
        }
        text += FormatString(i == 0 ? L"%d" : L",%d", numbers[i]);
    }
    return text + L"行";
}

void ReportLines(const wchar_t *lead, const std::vector<int> &numbers) {
    if (!numbers.empty())
        AfxMessageBox(LineList(lead, numbers), MB_OK | MB_ICONWARNING);
}

bool ChooseToOpen(const CString &folder, std::initializer_list<const wchar_t *> patterns, CString &path) {
    CFileOpenDlg dlg(AfxGetMainWnd());
    for (const wchar_t *p : patterns)
        dlg.AddFilter(p);
    dlg.SetInitialPath(folder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    path = dlg.GetPathName();
    return true;
}

bool ChooseToSave(const CString &folder, const wchar_t *pattern, CString &path) {
    CFileSaveDlg dlg(AfxGetMainWnd());
    dlg.SetFilter(pattern);
    dlg.SetInitialPath(folder);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return false;
    path = dlg.GetPathName();
    return true;
}

} // namespace

void CQuarnoDoc::OnDataPostProcess() {
    CPostProcModeDlg mode(AfxGetMainWnd());
    if (mode.DoModal() != IDOK)
        return;
    if (mode.m_nChoice == CPostProcModeDlg::kConvert) {
        m_nDialogContext = CFormatConvertDlg::kContextPostProcess;
        CFormatConvertDlg convert(m_strDataFolder, &m_nDialogContext, AfxGetMainWnd());
        convert.m_keptFiles = exchange::JobSurveyFiles(m_strDataFolder + m_strDataFile);
        convert.DoModal();
        return;
    }
    CParamSourceDlg source(AfxGetMainWnd());
    if (source.DoModal() != IDOK)
        return;
    if (mode.m_nChoice == CPostProcModeDlg::kToPlane)
        ConvertGeodeticToPlane(source.m_nChoice);
    else
        ConvertPlaneToGeodetic(source.m_nChoice);
}

bool CQuarnoDoc::LoadControlFileParams(CCoordSysParam &working, geodesy::ControlFileParams &params) {
    std::vector<int> skipped;
    if (!geodesy::LoadControlFileParams(m_strControlFilePath, working, m_systemParam.nPlaneNihe,
                                        m_systemParam.nCurveNihe, params, &skipped)) {
        platform::ShowMessageBox(doctext::kFileReadFailed + m_strControlFilePath, doctext::kPrompt,
                                 MB_OK | MB_ICONWARNING);
        return false;
    }
    ReportLines(kControlLinesSkipped, skipped);
    return true;
}

bool CQuarnoDoc::ChooseControlFile() {
    return ChooseToOpen(m_strJobFolder, {L"*.cot"}, m_strControlFilePath);
}

void CQuarnoDoc::ConvertGeodeticToPlane(int use) {
    exchange::PostProcessSetup setup;
    setup.working = m_coordParam;
    setup.applyCorrection = true;
    if (use == CParamSourceDlg::kControlFile) {
        geodesy::ControlFileParams params;
        if (!ChooseControlFile() || !LoadControlFileParams(setup.working, params))
            return;
        setup.dx = params.dx;
        setup.dy = params.dy;
        setup.dh = params.dh;
        const CCoordSysParam &p = m_coordParam;
        const bool planeCorrection =
            std::fabs(p.szdCorrectionX) > kCorrectionAsk || std::fabs(p.szdCorrectionY) > kCorrectionAsk;
        const bool heightCorrection = std::fabs(p.szdCorrectionH) > kCorrectionAsk;
        if (planeCorrection || heightCorrection) {
            setup.applyCorrection =
                platform::ShowMessageBox(kUseCorrection, doctext::kPrompt, MB_YESNO) == IDYES;
            // A parameter solution on such a file made its shift the job's correction, and a calibration
            // since replaced it: taken, the correction stands in for the file's shift (as in the data
            // refresh), so a control point lands on its known grid once. Four parameters or a height
            // surface solved from the file leave no shift of the file; the correction then adds to them.
            if (setup.applyCorrection && planeCorrection)
                setup.dx = setup.dy = 0.0;
            if (setup.applyCorrection && heightCorrection)
                setup.dh = 0.0;
        }
    }
    CString target;
    std::string bytes;
    if (!ChooseSourceAndTarget({L"*.RTK", L"*.BLH"}, L"*.dat", bytes, target))
        return;
    // A local-datum file holds the job's datum, which its seven parameters made of the receiver's position.
    if (m_strSourcePath.Right(4).CompareNoCase(L".BLH") == 0)
        setup.sourceDatum = m_coordParam;
    exchange::PostProcessOutput out;
    {
        CWaitCursor wait;
        out = exchange::RawToPlane(bytes, setup, exchange::PlaneLayout::ResultFile, false);
    }
    FinishPostProcess(out, target);
}

void CQuarnoDoc::ConvertPlaneToGeodetic(int use) {
    CCoordSysParam working = m_coordParam;
    if (use == CParamSourceDlg::kControlFile) {
        geodesy::ControlFileParams params;
        if (!ChooseControlFile() || !LoadControlFileParams(working, params))
            return;
        // The file's own shifts come off as they went on the other way (the job's calibration correction
        // is not the file's): a control point's known grid goes back to its measured position.
        working.szdCorrectionX = params.dx;
        working.szdCorrectionY = params.dy;
        working.szdCorrectionH = params.dh;
    }
    CString target;
    std::string bytes;
    if (!ChooseSourceAndTarget({L"*.dat"}, L"*.RTK", bytes, target))
        return;
    exchange::PostProcessOutput out;
    {
        CWaitCursor wait;
        out = exchange::PlaneToRaw(bytes, working);
    }
    FinishPostProcess(out, target);
}

bool CQuarnoDoc::ChooseSourceAndTarget(std::initializer_list<const wchar_t *> sourcePatterns,
                                       const wchar_t *targetPattern, std::string &bytes, CString &target) {
    if (!ChooseToOpen(m_strDataFolder, sourcePatterns, m_strSourcePath) ||
        !ChooseToSave(m_strDataFolder, targetPattern, target) ||
        exchange::RefusedAsTarget(target, exchange::JobSurveyFiles(m_strDataFolder + m_strDataFile)))
        return false;
    if (platform::ReadWholeFile(m_strSourcePath, bytes))
        return true;
    platform::ShowMessageBox(doctext::kFileReadFailed + m_strSourcePath, doctext::kPrompt,
                             MB_OK | MB_ICONWARNING);
    return false;
}

void CQuarnoDoc::FinishPostProcess(const exchange::PostProcessOutput &out, const CString &target) {
    if (!SaveExportFile(target, out.bytes))
        return;
    if (out.written == 0)
        AfxMessageBox(kOperationFailed);
    else
        AfxMessageBox(kOperationDone + target);
    ReportLines(kLinesLeftOut, out.unconverted);
    ShowImportedTextsChanged(out.changedTexts);
}

void CQuarnoDoc::OnDataRefresh() {
    const CString controlFile = m_coordParam.szConF;
    if (controlFile.IsEmpty()) {
        AfxMessageBox(kNoControlFile);
        return;
    }
    if (platform::ShowMessageBox(m_strDataFile + L"?", doctext::kPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString raw =
        m_strDataFolder + m_strDataFile.Left(std::max(0, m_strDataFile.GetLength() - 3)) + L"rtk";
    if (!platform::FileExists(raw)) {
        AfxMessageBox(kRawFileMissing);
        return;
    }
    m_strControlFilePath = controlFile;
    if (!platform::FileExists(controlFile)) {
        AfxMessageBox(kControlFileMissing);
        return;
    }
    exchange::PostProcessSetup setup;
    setup.working = m_coordParam;
    setup.applyCorrection = true;
    geodesy::ControlFileParams params;
    std::string bytes;
    if (!LoadControlFileParams(setup.working, params))
        return;
    if (!platform::ReadWholeFile(raw, bytes)) {
        platform::ShowMessageBox(doctext::kFileReadFailed + raw, doctext::kPrompt, MB_OK | MB_ICONWARNING);
        return;
    }
    // The last parameter solution put a shift of this file (one plane pair, a mean height difference) into
    // the job's calibration correction, which the refresh applies: that correction, or a calibration that
    // replaced it since, is the file's shift, not to be added a second time. Four parameters and a height
    // surface solved from the file replace the job's own in the working set; the setup adds no shift.
    exchange::PostProcessOutput out;
    {
        CWaitCursor wait;
        out = exchange::RawToPlane(bytes, setup, exchange::PlaneLayout::JobDataFile, true);
    }
    // Nothing converted leaves the old data file as it was; otherwise it stays whole until the new one is
    // complete.
    if (out.written == 0) {
        AfxMessageBox(kRefreshFailed);
        return;
    }
    if (!SaveExportFile(m_strDataFolder + m_strDataFile, out.bytes))
        return;
    AfxMessageBox(kRefreshDone);
    ReportLines(kLinesKept, out.unconverted);
    ShowImportedTextsChanged(out.changedTexts);
}
