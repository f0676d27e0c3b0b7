#include "platform/ui/CFileDialog.h"

#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"

#include <mutex>

namespace {

const platform::DialogTemplate kTemplates[] = {
    {CFileDialog::IDD,
     L"打开",
     0,
     0,
     135,
     170,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_STATIC, L"", CFileDialog::IDC_FOLDER, 2, 2, 131, 10, SS_LEFT},
         {WC_LISTBOX, L"", CFileDialog::IDC_ENTRIES, 2, 14, 131, 118, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
         {WC_STATIC, L"类型:", IDC_LABEL, 2, 138, 22, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CFileDialog::IDC_FILTER, 26, 136, 107, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_BUTTON, L"确定", IDOK, 20, 152, 40, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 75, 152, 40, 14, BS_PUSHBUTTON},
     }},
};

void RegisterTemplate() {
    static std::once_flag once;
    std::call_once(once, [] { platform::DialogResources::Register(kTemplates); });
}

// "name|patterns|...||" as pairs; a pattern list is split at ';'.
std::vector<CString> SplitAt(const CString &text, wchar_t separator) {
    std::vector<CString> parts;
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i)
        if (i == text.GetLength() || text[i] == separator) {
            parts.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    return parts;
}

CString ParentFolder(const CString &folder) {
    CString path = folder;
    path.TrimRight(L'\\');
    const int slash = path.ReverseFind(L'\\');
    return slash <= 0 ? CString(L"\\") : path.Left(slash + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
ON_LBN_DBLCLK(CFileDialog::IDC_ENTRIES, OnEntryDoubleTap)
ON_CBN_SELCHANGE(CFileDialog::IDC_FILTER, OnFilterChange)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL, LPCTSTR, LPCTSTR, DWORD flags, LPCTSTR filter, CWnd *parent)
    : CDialog(IDD, parent) {
    RegisterTemplate();
    m_ofn.Flags = flags;
    if (filter) {
        const std::vector<CString> parts = SplitAt(filter, L'|');
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            if (parts[i].IsEmpty())
                break;
            Filter f{parts[i], {}};
            for (const CString &pattern : SplitAt(parts[i + 1], L';'))
                if (!pattern.IsEmpty())
                    f.patterns.push_back(pattern);
            m_filters.push_back(f);
        }
    }
}

CString CFileDialog::GetFileName() const {
    return m_strPath.Mid(m_strPath.ReverseFind(L'\\') + 1);
}

BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_strFolder = m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : L"\\";
    if (m_strFolder.Right(1) != L"\\")
        m_strFolder += L"\\";
    if (auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_FILTER))) {
        for (const Filter &f : m_filters)
            combo->AddString(f.name);
        const int index = int(m_ofn.nFilterIndex) - 1;
        combo->SetCurSel(index >= 0 && index < int(m_filters.size()) ? index : 0);
    }
    Fill();
    return TRUE;
}

bool CFileDialog::Matches(const CString &name) const {
    auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_FILTER));
    const int index = combo ? combo->GetCurSel() : -1;
    if (index < 0 || index >= int(m_filters.size()))
        return true;
    for (const CString &pattern : m_filters[std::size_t(index)].patterns)
        if (platform::MatchFileName(pattern.str(), name.str()))
            return true;
    return false;
}

void CFileDialog::Fill() {
    m_entries.clear();
    if (m_strFolder != L"\\")
        m_entries.push_back({L"..", 2});
    const std::vector<platform::FolderEntry> listing = platform::ListFolder(m_strFolder);
    for (const platform::FolderEntry &e : listing)
        if (e.isFolder)
            m_entries.push_back({e.name, 1});
    for (const platform::FolderEntry &e : listing)
        if (!e.isFolder && Matches(e.name))
            m_entries.push_back({e.name, 0});
    // The folder's own name: a whole path would not fit the line.
    CString shown = m_strFolder;
    shown.TrimRight(L'\\');
    SetDlgItemText(IDC_FOLDER, shown.IsEmpty() ? CString(L"\\") : shown.Mid(shown.ReverseFind(L'\\') + 1));
    auto *list = dynamic_cast<CListBox *>(GetDlgItem(IDC_ENTRIES));
    if (!list)
        return;
    list->ResetContent();
    for (const Entry &e : m_entries)
        list->AddString(e.kind == 0 ? e.name : L"[" + e.name + L"]");
}

bool CFileDialog::TakeSelection() {
    auto *list = dynamic_cast<CListBox *>(GetDlgItem(IDC_ENTRIES));
    const int index = list ? list->GetCurSel() : -1;
    if (index < 0 || index >= int(m_entries.size()))
        return false;
    const Entry entry = m_entries[std::size_t(index)];
    if (entry.kind == 2) {
        m_strFolder = ParentFolder(m_strFolder);
        Fill();
    } else if (entry.kind == 1) {
        m_strFolder = platform::JoinHandheldPath(m_strFolder, entry.name) + L"\\";
        Fill();
    } else {
        m_strPath = platform::JoinHandheldPath(m_strFolder, entry.name);
        EndDialog(IDOK);
    }
    return true;
}

void CFileDialog::OnOK() {
    TakeSelection();
}

void CFileDialog::OnEntryDoubleTap() {
    TakeSelection();
}

void CFileDialog::OnFilterChange() {
    Fill();
}
