// The class library's file-open dialog over the handheld's folders: the subfolders of the folder shown
// (and ".." above it) and its files that match the chosen filter. A tap on a file and "确定", or a double
// tap, chooses it; a folder is entered the same way. Only existing files are offered, so a chosen path
// always names one. The save form is not built.
//
//   CFileDialog dlg(TRUE, L"map", L"", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
//                   L"Map Files (*.map)|*.map|All Files (*.*)|*.*||", parent);
//   dlg.m_ofn.lpstrInitialDir = folder;   // a handheld folder; the root when not set
//   if (dlg.DoModal() == IDOK) open(dlg.GetPathName());
#pragma once

#include "platform/ui/CDialog.h"

#include <vector>

constexpr DWORD OFN_READONLY = 0x0001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

// The fields of the dialog's record that callers set before DoModal.
struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    DWORD nFilterIndex = 1; // 1-based
};

// The platform's own template of the dialog.
struct FileDialogIds {
    static constexpr UINT IDD = 0x7E00;
    static constexpr int IDC_FOLDER = 0x7E01;
    static constexpr int IDC_ENTRIES = 0x7E02;
    static constexpr int IDC_FILTER = 0x7E03;
};

class CFileDialog : public CDialog, public FileDialogIds {
public:
    // filter: "name|patterns|name|patterns||", patterns separated by ';'.
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd *parent = nullptr);

    OPENFILENAME m_ofn;

    // The chosen file's handheld path; empty until a file was chosen.
    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    // The folder the dialog shows now.
    const CString &GetFolder() const { return m_strFolder; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEntryDoubleTap();
    void OnFilterChange();
    DECLARE_MESSAGE_MAP()

private:
    struct Filter {
        CString name;
        std::vector<CString> patterns;
    };
    struct Entry {
        CString name;
        int kind; // 0 file, 1 folder, 2 the folder above
    };
    void Fill();
    bool Matches(const CString &name) const;
    // Enters a folder or takes a file; false when nothing is selected.
    bool TakeSelection();

    std::vector<Filter> m_filters;
    std::vector<Entry> m_entries;
    CString m_strFolder;
    CString m_strPath;
};
