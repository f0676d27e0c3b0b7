// The program's own dialog for choosing where to save (dialog 15151 "保存"): a folder tree, the path
// (edit) and the file name (edit). The name always receives the filter's extension; an existing file is
// overwritten only after the user agrees.
#pragma once

#include "common/ui/CFileTreeCtrl.h"
#include "platform/ui/CDialog.h"

class CFileSaveDlg : public CDialog {
public:
    explicit CFileSaveDlg(CWnd *parent = nullptr);

    // Replaces the one filter ("*.map").
    void SetFilter(const CString &pattern) { m_strFilter = pattern; }
    void SetInitialPath(const CString &path) { m_strInitialPath = path; }
    void SetRootFolder(const CString &folder) { m_strRootFolder = folder; }
    // A caption in place of the template's.
    void SetCaption(const CString &caption) { m_strCaption = caption; }
    CString GetPathName() const { return m_strPath; }
    CFileTreeCtrl &Tree() { return m_tree; }
    // The filter from its first '.' on (".map"); a filter without '.' whole.
    CString GetExtension() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange *dx) override;

protected:
    void OnSelChanged(NMHDR *hdr, LRESULT *result);
    void OnNameChanged();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strPath;
    CFileTreeCtrl m_tree;
    CString m_strPathText;
    CString m_strName;
    CString m_strInitialPath;
    CString m_strFilter{L"*.*"};
    CString m_strRootFolder;
    CString m_strCaption;
    bool m_bUpdating = false;
};
