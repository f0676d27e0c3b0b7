/*
 * Shows a warning that ends its own life: a failed Create and a close both queue the delete
 * through RunLater, so the object must come from new.
 */
#include "common/ui/CDialogTipBaseID.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/RunLater.h"

namespace {
int g_liveTips = 0;
}

CDialogTipBaseID::CDialogTipBaseID(CWnd *parent) : CDialog(IDD, parent) {
    ++g_liveTips;
}

CDialogTipBaseID::~CDialogTipBaseID() {
    --g_liveTips;
}

int CDialogTipBaseID::LiveCount() {
    return g_liveTips;
}

BOOL CDialogTipBaseID::Create() {
    if (!CDialog::Create(IDD, m_pParentWnd)) {
        platform::RunLater([this] { delete this; });
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialogTipBaseID::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_TEXT, m_strText);
    if (!m_bIdChanged)
        SetDlgItemText(IDC_LABEL, kMovedNotice);
    return TRUE;
}

void CDialogTipBaseID::OnOK() {
    Close();
}

void CDialogTipBaseID::OnCancel() {
    Close();
}

void CDialogTipBaseID::Close() {
    if (m_closing)
        return;
    // Set before DestroyWindow so that a second OK or cancel returns early and the object is not
    // queued for deletion twice.
    m_closing = true;
    DestroyWindow();
    platform::RunLater([this] { delete this; });
}
