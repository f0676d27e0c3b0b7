#include "platform/ui/CCmdUI.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CommandRoute.h"

void CCmdUI::Enable(BOOL on) {
    enabled = on != FALSE;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int value) {
    check = value;
}

void CCmdUI::SetText(LPCTSTR value) {
    text = value ? value : L"";
    textSet = true;
}

BOOL CCmdUI::DoUpdate(CCmdTarget *target, BOOL disableIfNoHandler) {
    if (!target)
        return FALSE;
    m_bEnableChanged = false;
    const BOOL answered =
        target->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), reinterpret_cast<LPARAM>(this), nullptr) ? TRUE
                                                                                                    : FALSE;
    // An update handler that only checks or retitles the item leaves its enabling to the command handler:
    // an item that nothing would run stays disabled.
    if (!m_bEnableChanged && disableIfNoHandler)
        Enable(platform::HasCommandHandler(target, m_nID) ? TRUE : FALSE);
    return answered;
}
