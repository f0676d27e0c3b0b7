// 数据后处理: a job's record file converted into a plane point file with the job's parameters or with
// parameters derived from a control-point file.
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "korvel/frame/CParamSourceDlg.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelPostProcess.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "points/PointLibraryFiles.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>

namespace {

// Each of the three shifts is compared on its absolute value, and only a value above this counts
// as a shift: 0.0005 on all axes raises no question, while -0.002 on one axis does.
constexpr double ShiftTolerance = 0.001;

constexpr const wchar_t *UseProjectShift =
    L"当前项目中校正参数不为零,确定要使用吗?\r\n1.一般情况下,后处理时不能使用项目中的校正参数,"
    L"所以请选择No\r\n2."
    L"只有在使用控制点坐标库又做了校正后的情况下，后处理时才使用项目中的校正参数,使用请选择Yes";

} // namespace

void CMainFrame::OnPostProcess() {
    korvel::CParamSourceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        RunPostProcess(dlg.m_nChoice);
}

// Choice 0 derives parameters from a control-point file, and any other choice converts with the
// job's own. All changes go into the copy in working, so m_coordParam and the open job stay as
// they are.
void CMainFrame::RunPostProcess(int choice) {
    korvel::CCoordSysParam working = m_coordParam;
    BOOL addProjectShift = FALSE;
    if (choice == 0) {
        CFileOpenDlg open(this);
        open.AddFilter(L"*.cot");
        open.SetRootFolder(m_strStorageRoot);
        open.SetInitialPath(m_strJobFolder);
        if (open.DoModal() != IDOK)
            return;
        LoadControlPoints(open.GetPathName(), &working);
        // A conversion through a control-point file never applies seven parameters.
        working.nSevenPar = 0;
        // One axis over the tolerance is enough to ask. Without the question, or on No,
        // addProjectShift stays FALSE and ConvertRecordFile passes zeros for all three shifts.
        if (std::fabs(m_coordParam.szdAdjustX) > ShiftTolerance ||
            std::fabs(m_coordParam.szdAdjustY) > ShiftTolerance ||
            std::fabs(m_coordParam.szdAdjustH) > ShiftTolerance)
            addProjectShift =
                platform::ShowMessageBox(UseProjectShift, L"特别提示", MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    // Both paths are chosen before any record is read or written, so cancelling either dialog
    // leaves no result file behind.
    CFileOpenDlg source(this);
    source.AddFilter(L"*.blh");
    source.SetRootFolder(m_strDataFolder);
    source.SetInitialPath(m_strDataFolder);
    if (source.DoModal() != IDOK)
        return;
    CFileSaveDlg target(this);
    target.SetFilter(L"*.xyh");
    target.SetRootFolder(m_strDataFolder);
    target.SetInitialPath(m_strDataFolder);
    if (target.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    ConvertRecordFile(source.GetPathName(), target.GetPathName(), working, addProjectShift);
}

// Returns FALSE only when the file cannot be read, and param then keeps what the caller put in it.
// Lines that could not be read are listed in a warning but do not make the load fail.
BOOL CMainFrame::LoadControlPoints(const CString &path, korvel::CCoordSysParam *param) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        platform::ShowMessageBox(L"打开控制点文件(*.cot)错误", L"提示", MB_OK);
        return FALSE;
    }
    pointlib::UnreadLines unread;
    // The job's own record goes in as the starting point and the derived set comes out in *param,
    // so the two must be separate objects, as they are in RunPostProcess.
    unread.numbers =
        korvel::DeriveControlParams(korvel::RecordFileLines(platform::FromGbk(bytes)), m_coordParam,
                                    m_systemParam.nPlaneNihe, m_systemParam.nCurveNihe, *param);
    if (!unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(unread), L"提示", MB_OK | MB_ICONWARNING);
    return TRUE;
}

void CMainFrame::ConvertRecordFile(const CString &source, const CString &target, korvel::CCoordSysParam param,
                                   BOOL addProjectShift) {
    std::string bytes;
    if (!platform::ReadWholeFile(source, bytes)) {
        AfxMessageBox(L"打开blh文件错误,数据后处理不成功!", MB_OK);
        return;
    }
    // The project shifts travel as separate arguments beside param and come from the open job,
    // because param may by now hold values derived from control points.
    const korvel::PostProcessOutput out = korvel::ConvertRecordLines(
        korvel::RecordFileLines(platform::FromGbk(bytes)), param,
        addProjectShift ? m_coordParam.szdAdjustX : 0.0, addProjectShift ? m_coordParam.szdAdjustY : 0.0,
        addProjectShift ? m_coordParam.szdAdjustH : 0.0, OffsetPointOfAntenna());
    // The whole result is built in memory first, so a source that cannot be read ends the method
    // before the target is touched.
    if (!platform::SaveFileAtomically(target, out.bytes)) {
        AfxMessageBox(L"新建成果文件错误,数据后处理不成功!", MB_OK);
        return;
    }
    // The target has been written by now even if no record was converted. The count decides only
    // which message the surveyor sees, and the report on unconverted lines is added to either one.
    CString message = out.written > 0 ? L"处理完毕,成果文件为" + target
                                      : CString(L"原始数据文件中无选择类型的数据,请检查!");
    message += korvel::UnconvertedLinesText(out.unreadLines);
    AfxMessageBox(message, MB_OK);
    ShowImportedTextsChanged(out.changedTexts);
}
