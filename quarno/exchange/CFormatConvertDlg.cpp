/*
 * Runs the point-file conversion from the choice of paths to the messages about the result. The
 * format index and the two paths are the state the handlers share with the controls: each handler
 * pulls them with UpdateData(TRUE), and the browse handlers push a new path back. A conversion
 * first passes the check against the kept files, then ConvertPointFile reads the source, converts
 * it in memory and saves the target only when at least one line was taken.
 */
#include "quarno/exchange/CFormatConvertDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "points/ImportedText.h"
#include "points/PointLibraryFiles.h"
#include "quarno/exchange/FormatConvert.h"
#include "quarno/exchange/KeptFiles.h"

namespace {

constexpr const wchar_t *kConverted = L"转换成功";
constexpr const wchar_t *kConvertFailed = L"转换失败！";
constexpr const wchar_t *kSourceUnreadable = L"源文件无法读取: ";
constexpr const wchar_t *kTargetUnwritable = L"目标文件无法写入: ";

} // namespace

BEGIN_MESSAGE_MAP(CFormatConvertDlg, CDialog)
ON_CBN_SELCHANGE(CFormatConvertDlg::IDC_FORMAT, OnFormatChange)
ON_BN_CLICKED(CFormatConvertDlg::IDC_BROWSE_SOURCE, OnBrowseSource)
ON_BN_CLICKED(CFormatConvertDlg::IDC_BROWSE_TARGET, OnBrowseTarget)
ON_BN_CLICKED(CFormatConvertDlg::IDC_CONVERT, OnConvert)
END_MESSAGE_MAP()

CFormatConvertDlg::CFormatConvertDlg(const CString &dataFolder, int *dialogContext, CWnd *parent)
    : CDialog(IDD, parent), m_strDataFolder(dataFolder), m_pDialogContext(dialogContext) {}

void CFormatConvertDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_FORMAT, m_nFormat);
    DDX_Text(dx, IDC_TARGET, m_strTarget);
    DDX_Text(dx, IDC_SOURCE, m_strSource);
}

BOOL CFormatConvertDlg::OnInitDialog() {
    // The list is filled before CDialog::OnInitDialog, whose data exchange selects entry
    // m_nFormat; in an empty list there would be nothing to select.
    if (auto *combo = static_cast<CComboBox *>(GetDlgItem(IDC_FORMAT))) {
        combo->ResetContent();
        for (const wchar_t *name : exchange::kFormatNames)
            combo->AddString(name);
    }
    m_nFormat = 0;
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    // Disabled edits still take part in the data exchange, so the paths survive each UpdateData.
    GetDlgItem(IDC_SOURCE)->EnableWindow(FALSE);
    GetDlgItem(IDC_TARGET)->EnableWindow(FALSE);
    // A null context word counts as another command: the source then stays whatever the caller put
    // in m_strSource.
    if (!m_pDialogContext || *m_pDialogContext != kContextPostProcess)
        GetDlgItem(IDC_BROWSE_SOURCE)->EnableWindow(FALSE);
    return TRUE;
}

void CFormatConvertDlg::OnFormatChange() {
    UpdateData(TRUE);
}

void CFormatConvertDlg::OnBrowseSource() {
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.dat");
    dlg.SetRootFolder(m_strDataFolder);
    dlg.SetInitialPath(m_strDataFolder);
    if (dlg.DoModal() != IDOK)
        return;
    // The pull must come before the assignment, or it would overwrite the new path with the edit's
    // old text.
    UpdateData(TRUE);
    m_strSource = dlg.GetPathName();
    UpdateData(FALSE);
}

void CFormatConvertDlg::OnBrowseTarget() {
    UpdateData(TRUE);
    CFileSaveDlg dlg(this);
    // The index counts from 0, so 7, 8 and 9 are conversion codes 8, 9 and 10.
    dlg.SetFilter(m_nFormat == 7   ? L"*.dmx"
                  : m_nFormat == 8 ? L"*.dxf"
                  : m_nFormat == 9 ? L"*.txt"
                                   : L"*.dat");
    dlg.SetRootFolder(m_strDataFolder);
    dlg.SetInitialPath(m_strDataFolder);
    if (dlg.DoModal() != IDOK)
        return;
    m_strTarget = dlg.GetPathName();
    UpdateData(FALSE);
}

void CFormatConvertDlg::OnConvert() {
    if (!UpdateData(TRUE))
        return;
    if (exchange::RefusedAsTarget(m_strTarget, m_keptFiles))
        return;
    CWaitCursor wait;
    // List indexes 0..9 become codes 1..10, so the order of kFormatNames must follow the codes.
    ConvertPointFile(m_strSource, m_strTarget, m_nFormat + 1);
}

void CFormatConvertDlg::OnCancel() {
    if (m_pDialogContext)
        *m_pDialogContext = kContextIdle;
    CDialog::OnCancel();
}

// Returns 1 on every path, so the value does not tell success from failure; only the messages do.
int CFormatConvertDlg::ConvertPointFile(const CString &source, const CString &target, int code) {
    std::string bytes;
    if (source.IsEmpty() || !platform::ReadWholeFile(source, bytes)) {
        AfxMessageBox(kSourceUnreadable + source, MB_OK | MB_ICONWARNING);
        return 1;
    }
    const exchange::ConvertOutput out = exchange::ConvertPointText(bytes, code);
    const auto reportUnread = [&out] {
        if (!out.unreadLines.empty())
            AfxMessageBox(pointlib::UnreadLinesText({out.unreadLines, {}}), MB_OK | MB_ICONWARNING);
    };
    // No point to convert: the file the surveyor chose as the target stays as it was.
    if (out.lines == 0) {
        AfxMessageBox(kConvertFailed);
        reportUnread();
        return 1;
    }
    // A failed save returns here, before the unread lines and changed texts are reported.
    if (target.IsEmpty() || !platform::SaveFileAtomically(target, out.bytes)) {
        AfxMessageBox(kTargetUnwritable + target, MB_OK | MB_ICONWARNING);
        return 1;
    }
    AfxMessageBox(kConverted + target);
    reportUnread();
    if (out.changedTexts > 0)
        AfxMessageBox(ImportedTextsChangedText(out.changedTexts), MB_OK | MB_ICONINFORMATION);
    return 1;
}
