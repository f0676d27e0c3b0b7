/*
 * Fills the about box's picture with the main icon after the base class has set the dialog up.
 */
#include "installer/app/CAboutDlg.h"

#include "installer/res/HalbrinResource.h"
#include "platform/ui/CStatic.h"

CAboutDlg::CAboutDlg(CWnd *parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto *icon = static_cast<CStatic *>(GetDlgItem(IDC_ABOUT_ICON)))
        icon->SetIcon(LoadIcon(IDR_MAINFRAME));
    return TRUE;
}
