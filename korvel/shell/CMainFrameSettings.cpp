// The main frame's settings commands of the 设置 menu that talk to the receiver or its data-link module.
#include "korvel/res/KorvelResource.h"
#include "korvel/shell/CMainFrame.h"
#include "korvel/shell/CRadioDlg.h"
#include "platform/MessageBox.h"
#include "platform/ui/CCmdUI.h"

namespace {

// The receiver types that carry a data-link module.
constexpr const wchar_t *ModuleReceiverTypes[] = {L"T4800", L"T4820", L"T4860"};

} // namespace

BOOL CMainFrame::IsModuleReceiver() const {
    for (const wchar_t *type : ModuleReceiverTypes)
        if (m_state.strReceiverId[0].Find(type) >= 0)
            return TRUE;
    return FALSE;
}

void CMainFrame::OnRadioSettings() {
    if (!IsModuleReceiver()) {
        platform::ShowMessageBox(L"GPS主机类型不匹配!", L"错误", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_systemParam.nModuleType == 0) {
        CRadioDlg dlg(*this, this);
        dlg.m_nChannel = m_systemParam.nRadioChannel;
        dlg.DoModal();
    }
}

void CMainFrame::OnUpdateRadioSettings(CCmdUI *cmdUI) {
    if (m_systemParam.nModuleType == 0)
        cmdUI->SetText(L"&6电台设置");
    else if (m_systemParam.nModuleType == 1)
        cmdUI->SetText(L"&6网络连接");
}
