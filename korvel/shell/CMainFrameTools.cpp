// The main frame's small tools: 其它计算 → 空间距离, 地图转换 and 天线高计算, 关于 → 系统信息, and
// 工程 → 关闭GPS主机.
#include "common/ui/CSystemInfoDlg.h"
#include "korvel/shell/CMainFrame.h"
#include "korvel/shell/FrameLibraryHosts.h"
#include "korvel/shell/KorvelCoordTools.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/ui/CAntennaHeightDlg.h"

namespace {

constexpr const wchar_t *kPowerOffQuestion = L"确实要关闭GPS主机吗?";
constexpr const wchar_t *kInfoCaption = L"信息提示";
constexpr DWORD kPowerOffPauseMs = 1000;

} // namespace

void CMainFrame::OnSpaceDistance() {
    FrameSolveHost host(*this);
    CKorvelSpaceDistDlg dlg(host, this);
    dlg.DoModal();
}

void CMainFrame::OnMapConvert() {
    FrameSolveHost host(*this);
    CKorvelMapConvertDlg dlg(host, this);
    dlg.DoModal();
}

void CMainFrame::OnAntennaHeightTool() {
    AntennaToolValues values;
    values.constants.dPhaseOffset = m_figures.dAntenna1;
    values.constants.dPoleOffset = m_figures.dAntenna2;
    values.constants.dRadius = m_figures.dRadius;
    values.receiverType = m_state.strReceiverId[0];
    values.antennaType = m_state.strModelName;
    CAntennaHeightDlg dlg(values, this);
    dlg.DoModal();
}

void CMainFrame::OnSystemInfo() {
    CSystemInfoDlg dlg(this);
    dlg.DoModal();
}

// The receiver takes the power-off command only with its guard word; it is sent twice, and twice again
// a second later.
void CMainFrame::OnReceiverPowerOff() {
    if (platform::ShowMessageBox(kPowerOffQuestion, kInfoCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString guard = receiver::CBaseCommandSet::PowerOffTokens();
    for (int round = 0; round < 2; ++round) {
        if (round)
            ::Sleep(kPowerOffPauseMs);
        m_commPort.SendBinaryCommand(receiver::kFramePowerOff, guard);
        m_commPort.SendBinaryCommand(receiver::kFramePowerOff, guard);
    }
}
