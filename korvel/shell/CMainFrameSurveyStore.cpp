// The power-line survey command's store of a point in the job's design format. The survey screen's
// settings file names the format; the point is recorded from the live position through the format's
// storage dialog.
#include "common/CKeyValueFile.h"
#include "korvel/shell/CFrmGraphView.h"
#include "korvel/shell/CMainFrame.h"
#include "platform/MessageBox.h"

#include <cwchar>

namespace {

constexpr int AutoStoreMode = 3;
constexpr int DesignFormatType = 0;

} // namespace

void CMainFrame::OnLineSurvey() {
    if (m_systemParam.nSaveType == AutoStoreMode) {
        platform::ShowMessageBox(L"只有在主界面下才能自动存储，请选择其他存储方式！", L"信息提示", MB_OK);
        return;
    }
    int format = 0;
    CKeyValueFile settings;
    CString value;
    if (settings.Load(m_strJobFolder + L"kvrecauto") && settings.GetString(L"KVRecSaveFormat", value))
        format = int(std::wcstol(value.GetString(), nullptr, 10));
    // The position the main form shows: the last complete epoch (the frame's own state is cleared while
    // the receiver reports no solution).
    CReceiverState copy = m_state;
    if (auto *view = dynamic_cast<CFrmGraphView *>(GetActiveView()))
        copy = view->GetState();
    m_jobStore.SetRecordOptions(m_systemParam.nSaveType, DesignFormatType, format, CString(), 0, 0.0,
                                CString());
    CStoredPoint stored;
    if (m_jobStore.RecordPoint(copy, &stored))
        AppendRecord(stored.strName, stored.dX, stored.dY, stored.dH, stored.strCode);
}
