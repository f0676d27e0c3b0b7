/*
 * Runs the owner's callback, then hides the window without destroying it.
 */
#include "quarno/shell/CParamWarningDlg.h"

void CParamWarningDlg::OnOK() {
    if (m_onAcknowledged)
        m_onAcknowledged();
    ShowWindow(SW_HIDE);
}
