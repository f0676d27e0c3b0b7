/*
 * Keeps a path box and a name box in step while a folder tree is browsed. Selecting in the tree
 * fills the path, and the name too when the path holds the filter's extension; typing a name
 * rebuilds the path from folder, stem and extension. OnOK takes the path box as it stands and asks
 * before an existing file is accepted.
 */
#include "common/ui/CFileSaveDlg.h"

#include "common/ui/FileDialogFlavour.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

BEGIN_MESSAGE_MAP(CFileSaveDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, 1011, OnSelChanged)
ON_NOTIFY(TVN_SELCHANGED, 1001, OnSelChanged)
ON_EN_CHANGE(1389, OnNameChanged)
ON_EN_CHANGE(1041, OnNameChanged)
END_MESSAGE_MAP()

CFileSaveDlg::CFileSaveDlg(CWnd *parent) : CDialog(common::IDD_FILE_SAVE, parent) {}

CString CFileSaveDlg::GetExtension() const {
    // "*.dat" gives ".dat"; a filter without a dot is returned whole.
    const int dot = m_strFilter.Find(L'.');
    return dot < 0 ? m_strFilter : m_strFilter.Mid(dot);
}

void CFileSaveDlg::DoDataExchange(CDataExchange *dx) {
    const common::FileDialogFlavour &f = common::GetFileDialogFlavour();
    DDX_Control(dx, int(f.saveTree), m_tree);
    DDX_TextWithOwnCodePageCheck(dx, int(f.savePathEdit), m_strPathText);
    DDX_TextWithOwnCodePageCheck(dx, int(f.saveNameEdit), m_strName);
}

BOOL CFileSaveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    m_tree.AddFilter(m_strFilter);
    m_tree.DisplayTree(m_strRootFolder, TRUE);
    m_tree.SelectPath(m_strInitialPath);
    // The surveyor types the file name first; the path box is there to be corrected.
    if (CWnd *name = GetDlgItem(int(common::GetFileDialogFlavour().saveNameEdit))) {
        name->SetFocus();
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose
        // the control itself.
        return FALSE;
    }
    return TRUE;
}

void CFileSaveDlg::OnSelChanged(NMHDR *hdr, LRESULT *result) {
    auto *tree = reinterpret_cast<NMTREEVIEW *>(hdr);
    *result = 0;
    if (!tree->itemNew.hItem)
        return;
    m_strPathText = m_tree.GetItemPath(tree->itemNew.hItem);
    // A path without the extension is taken as a folder, so the name already typed is kept.
    if (m_strPathText.Find(GetExtension()) >= 0)
        m_strName = CFileTreeCtrl::GetNameFromPath(m_strPathText);
    UpdateData(FALSE);
}

void CFileSaveDlg::OnNameChanged() {
    // Showing the new texts changes the name edit again; that change is this one's echo.
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    UpdateData(TRUE);
    const int dot = m_strName.Find(L'.');
    const CString stem = dot < 0 ? m_strName : m_strName.Left(dot);
    const CString extension = GetExtension();
    // A path holding the extension loses its last part first. From "\Jobs\old.dat" and the name
    // "new.txt" the folder is "\Jobs", the stem "new" and the result "\Jobs\new.dat"; a bare
    // "\Jobs" gives the same.
    if (m_strPathText.Find(extension) >= 0) {
        const int slash = m_strPathText.ReverseFind(L'\\');
        m_strPathText = slash < 0 ? CString() : m_strPathText.Left(slash);
    }
    m_strPathText = m_strPathText + L"\\" + stem + extension;
    UpdateData(FALSE);
    m_bUpdating = false;
}

void CFileSaveDlg::OnOK() {
    const common::FileDialogFlavour &f = common::GetFileDialogFlavour();
    if (!UpdateData(TRUE))
        return;
    m_strName.Trim();
    if (m_strName.IsEmpty()) {
        platform::ShowMessageBox(f.emptyNameText, f.saveCaption, MB_OK | MB_ICONINFORMATION);
        if (CWnd *name = GetDlgItem(int(f.saveNameEdit)))
            name->SetFocus();
        return;
    }
    // The path box is what the dialog returns; the name is only required not to be empty.
    m_strPath = m_strPathText;
    if (platform::FileExists(m_strPath) &&
        platform::ShowMessageBox(f.overwriteText, f.saveCaption, MB_OKCANCEL) != IDOK) {
        if (CWnd *name = GetDlgItem(int(f.saveNameEdit)))
            name->SetFocus();
        return;
    }
    EndDialog(IDOK);
}
