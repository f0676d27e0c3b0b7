/*
 * Runs two maximised radio-button dialogs whose result stays in m_nChoice after OK.
 */
#include "geodesy/ui/CPostProcDlgs.h"

#include "platform/ui/CDataExchange.h"

BOOL CPostProcModeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    return TRUE;
}

void CPostProcModeDlg::DoDataExchange(CDataExchange *dx) {
    // DDX_Radio counts from the named button, so 0 is IDC_CONVERT and the button order must match
    // Choice.
    DDX_Radio(dx, IDC_CONVERT, m_nChoice);
}

BOOL CParamSourceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    return TRUE;
}

void CParamSourceDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Radio(dx, IDC_CONTROL_FILE, m_nChoice);
}
