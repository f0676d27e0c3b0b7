/*
 * Lets the user pick a file from a tree or type its path. A tree selection is copied into the path
 * edit, and OnOK reads that edit back, so typed corrections win over the selection. Control ids
 * and messages come from the current FileDialogFlavour.
 */
#include "common/ui/CFileOpenDlg.h"

#include "common/ui/FileDialogFlavour.h"
#include "platform/MessageBox.h"

BEGIN_MESSAGE_MAP(CFileOpenDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, 1011, OnSelChanged)
ON_NOTIFY(TVN_SELCHANGED, 1001, OnSelChanged)
END_MESSAGE_MAP()

CFileOpenDlg::CFileOpenDlg(CWnd *parent) : CDialog(common::IDD_FILE_OPEN, parent) {}

void CFileOpenDlg::AddFilter(const CString &pattern) {
    // A leading "*.*" is dropped by the next call, also when a caller added it: "*.*" and then
    // "*.dat" leaves only "*.dat".
    if (!m_filters.empty() && m_filters.front() == L"*.*")
        m_filters.clear();
    m_filters.push_back(pattern);
}

void CFileOpenDlg::DoDataExchange(CDataExchange *dx) {
    const common::FileDialogFlavour &f = common::GetFileDialogFlavour();
    DDX_Control(dx, int(f.openTree), m_tree);
    DDX_TextWithOwnCodePageCheck(dx, int(f.openPathEdit), m_strPath);
}

BOOL CFileOpenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (const CString &filter : m_filters)
        m_tree.AddFilter(filter);
    m_tree.DisplayTree(m_strRootFolder, TRUE);
    m_tree.SelectPath(m_strInitialPath);
    return TRUE;
}

void CFileOpenDlg::OnSelChanged(NMHDR *hdr, LRESULT *result) {
    auto *tree = reinterpret_cast<NMTREEVIEW *>(hdr);
    if (tree->itemNew.hItem) {
        m_strPath = m_tree.GetItemPath(tree->itemNew.hItem);
        SetDlgItemText(int(common::GetFileDialogFlavour().openPathEdit), m_strPath);
    }
    *result = 0;
}

void CFileOpenDlg::OnOK() {
    const common::FileDialogFlavour &f = common::GetFileDialogFlavour();
    GetDlgItemText(int(f.openPathEdit), m_strPath);
    // A path without a dot counts as no file chosen: \Jobs brings the message and leaves the
    // dialog open.
    if (m_strPath.Find(L'.') < 0) {
        if (f.noFileCaption)
            platform::ShowMessageBox(f.noFileText, f.noFileCaption, f.noFileIcon);
        else
            AfxMessageBox(f.noFileText, f.noFileIcon);
        return;
    }
    CDialog::OnOK();
}
