// The parameter warning tips of the watch timer: central meridian, four-parameter scale, seven-parameter
// rotations, and the base station's identifier or position changed.
#include "common/ReceiverKinds.h"
#include "korvel/frame/CWarnTipDlgs.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "platform/ui/ModalWindows.h"
#include "points/SolutionState.h"

#include <cmath>

namespace {

constexpr double MinLongitude = 0.0000000001;
constexpr int MinSolutionCode = 1;
constexpr double MinScale = 0.95, MaxScale = 1.05;
constexpr double MaxRotation = 0.00028; // radians, about 58 seconds of arc
constexpr int VrsWorkMode = 1, NtripWorkMode = 2;

} // namespace

CWnd *CMainFrame::GetTip(int kind) const {
    return kind >= 0 && kind < TipCount ? m_tips[kind].get() : nullptr;
}

void CMainFrame::ClearTipAcknowledged(int kind) {
    if (kind >= 0 && kind <= TipRotation)
        m_bTipAcknowledged[kind] = FALSE;
}

void CMainFrame::ClearParamWarnings() {
    for (int kind = TipMeridian; kind <= TipRotation; ++kind)
        m_bTipAcknowledged[kind] = FALSE;
    m_bBaseIdPending = FALSE;
    m_bBaseMovedPending = FALSE;
    // The open tips spoke of the job that was: they go unconfirmed, and the new job's come when due.
    for (auto &tip : m_tips)
        if (tip) {
            tip->ShowWindow(SW_HIDE);
            m_closedTips.push_back(std::move(tip));
        }
}

void CMainFrame::SetBaseChange(BOOL idChanged, BOOL moved, const CString &text) {
    m_bBaseIdPending = idChanged;
    m_bBaseMovedPending = moved;
    m_strBaseChange = text;
}

void CMainFrame::ConfirmTip(int kind) {
    if (kind <= TipRotation)
        m_bTipAcknowledged[kind] = TRUE;
    else if (kind == TipBaseMoved)
        m_bBaseMovedPending = FALSE;
    else
        m_bBaseIdPending = FALSE;
    if (m_tips[kind])
        m_closedTips.push_back(std::move(m_tips[kind]));
}

void CMainFrame::ShowTip(int kind) {
    if (m_tips[kind])
        return; // shown once: the open tip stays until it is confirmed
    auto onOk = [this, kind] { ConfirmTip(kind); };
    std::unique_ptr<CWarnTipDlg> tip;
    switch (kind) {
    case TipMeridian:
        tip = std::make_unique<CMeridianWarnDlg>(onOk);
        break;
    case TipScale:
        tip = std::make_unique<CScaleWarnDlg>(onOk);
        break;
    case TipRotation:
        tip = std::make_unique<CRotationWarnDlg>(onOk);
        break;
    case TipBaseMoved:
        tip = std::make_unique<CBaseMovedTipDlg>(onOk, m_strBaseChange);
        break;
    default:
        tip = std::make_unique<CBaseIdTipDlg>(onOk, m_strBaseChange);
        break;
    }
    // Owned by the main window, so that the tip stays over it whenever the main window comes forward.
    if (!tip->Create(tip->GetTemplateId(), this))
        return;
    tip->ShowWindow(SW_SHOW);
    // The tip takes the keys, as a window that opens does on the handheld: the keypad's Enter confirms it.
    tip->SetForegroundWindow();
    m_tips[kind] = std::move(tip);
    Invalidate();
}

void CMainFrame::CheckTips() {
    // Tips confirmed since the last tick go now (never inside their own handler).
    for (auto &closed : m_closedTips)
        if (closed && closed->GetSafeHwnd())
            closed->DestroyWindow();
    m_closedTips.clear();
    // A tip opened over a modal dialog or message box could not be confirmed before that is answered: the
    // due tips come once it is.
    if (platform::ModalWindowOpen())
        return;

    const korvel::CCoordSysParam &p = m_coordParam;
    // A longitude of zero is no position yet; a west one (negative) is checked as an east one.
    if (std::fabs(m_state.dLon) > MinLongitude && m_state.nSolution > MinSolutionCode &&
        !m_bTipAcknowledged[TipMeridian] && OutsideMeridianZone(m_state.dLon, p.szdCenter))
        ShowTip(TipMeridian);
    if (p.nDifang != 0 && !m_bTipAcknowledged[TipScale] &&
        (std::fabs(p.szdCk1) > MaxScale || std::fabs(p.szdCk1) < MinScale))
        ShowTip(TipScale);
    if (p.nSevenPar != 0 && !m_bTipAcknowledged[TipRotation] &&
        (std::fabs(p.szdWx) > MaxRotation || std::fabs(p.szdWy) > MaxRotation ||
         std::fabs(p.szdWz) > MaxRotation))
        ShowTip(TipRotation);
    const int workMode = m_systemParam.moduleSettings.nWorkMode;
    if (m_systemParam.nModuleType == kDataLinkRadio ||
        (workMode != VrsWorkMode && workMode != NtripWorkMode)) {
        if (m_bBaseIdPending)
            ShowTip(TipBaseId);
        else if (m_bBaseMovedPending)
            ShowTip(TipBaseMoved);
    }
}
