// The program's own dialog for choosing an existing file (dialog 15152 "打开"): a folder tree of the
// handheld (CFileTreeCtrl) and an edit showing the chosen path, which the user may also type.
//
//   CFileOpenDlg dlg(this);
//   dlg.AddFilter(L"*.dat");
//   dlg.SetInitialPath(doc->m_strJobFolder);
//   if (dlg.DoModal() == IDOK) Open(dlg.GetPathName());
#pragma once

#include "common/ui/CFileTreeCtrl.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CFileOpenDlg : public CDialog {
public:
    explicit CFileOpenDlg(CWnd *parent = nullptr);

    // The first call replaces the initial "*.*", later calls add.
    void AddFilter(const CString &pattern);
    void SetInitialPath(const CString &path) { m_strInitialPath = path; }
    void SetRootFolder(const CString &folder) { m_strRootFolder = folder; }
    CString GetPathName() const { return m_strPath; }
    CFileTreeCtrl &Tree() { return m_tree; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange *dx) override;

protected:
    void OnSelChanged(NMHDR *hdr, LRESULT *result);
    DECLARE_MESSAGE_MAP()

private:
    CFileTreeCtrl m_tree;
    CString m_strPath;
    CString m_strInitialPath;
    std::vector<CString> m_filters{L"*.*"};
    CString m_strRootFolder;
};
