/*
 * Runs the settings dialog and the next-target confirmation of the point stake-out screen, and
 * holds helpers the survey settings dialog also uses. The caller fills the public members before
 * the dialog is shown; DoDataExchange carries them to the controls and back. On OK the settings
 * are read from the controls, the two prompt distances are checked as a pair and then against the
 * stored range, and only then does the dialog close with IDOK. RegisterPointStakeoutDialogs
 * supplies the templates whose control ids these exchanges rely on, so it has to run before either
 * dialog is opened.
 */
#include "korvel/stakeout/PointStakeoutDialogs.h"

#include "common/ui/StoredValueEntry.h"
#include "korvel/stakeout/StakeSettingRanges.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

// Shared by the list entry and by RecordedCountText, so the text shown for -1 is exactly the one
// the list offers.
constexpr const wchar_t *kAll = L"全部";

} // namespace

// The sign is tested before the order, so a minimum of 5 with a maximum of -1 gets the message
// about values below 0, not the one about the order.
const wchar_t *PromptDistancesMessage(double minimum, double maximum) {
    if (minimum < 0 || maximum < 0)
        return L"最大值和最小值不能小于0!";
    if (maximum < minimum)
        return L"最大值不能小于最小值!";
    return nullptr;
}

bool CheckPromptDistances(CDialog &dialog, int minimumEdit, int maximumEdit, double minimum, double maximum) {
    if (const wchar_t *message = PromptDistancesMessage(minimum, maximum)) {
        platform::ShowMessageBox(message, L"", MB_OK);
        // Both pair messages send the focus to the minimum edit, even when the maximum is the
        // negative one. The edit is looked up with a null test, so a dialog without that id still
        // gets the message.
        if (CWnd *edit = dialog.GetDlgItem(minimumEdit))
            edit->SetFocus();
        return false;
    }
    // The && stops at the first refusal: when both distances are beyond the range, the surveyor is
    // told about the minimum and the maximum is not looked at until the next OK.
    return AcceptStoredRange(dialog, minimumEdit, minimum, stakesetting::kPromptDistance) &&
           AcceptStoredRange(dialog, maximumEdit, maximum, stakesetting::kPromptDistance);
}

CString RecordedCountText(int count) {
    return count == -1 ? CString(kAll) : FormatString(L"%d", count);
}

int RecordedCountOfText(const CString &text) {
    return ShownPointCountOf(text);
}

BEGIN_MESSAGE_MAP(CPointStakeoutSettingsDlg, CDialog)
ON_BN_CLICKED(IDC_SHOW_RECORDED, OnShowRecorded)
ON_BN_CLICKED(IDC_VIEW_MODE, OnViewMode)
END_MESSAGE_MAP()

BOOL CPointStakeoutSettingsDlg::OnInitDialog() {
    // The entry goes in before the base class call, because that call runs the first exchange and
    // puts m_strCount into the box; the list is then complete when the text arrives.
    if (auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_COUNT)))
        combo->AddString(kAll);
    CDialog::OnInitDialog();
    CenterWindow();
    EnableCount();
    return TRUE;
}

void CPointStakeoutSettingsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_SHOW_ALL, m_nShowAllLayoutPoint);
    DDX_Check(dx, IDC_SHOW_RECORDED, m_nShowRecordLayoutPoint);
    DDX_Check(dx, IDC_SOUND, m_nSoundPrompt);
    DDX_Text(dx, IDC_MAX, m_dMaxLayoutPrompt);
    DDX_Text(dx, IDC_MIN, m_dMinLayoutPrompt);
    DDX_ShownPointCount(dx, IDC_COUNT, m_strCount);
    DDX_Check(dx, IDC_VIEW_MODE, m_nViewMode);
}

// Goes by the member, not by the check box, so a caller must have the member up to date: at
// opening it is the caller's value, after a click it comes from UpdateData(TRUE).
void CPointStakeoutSettingsDlg::EnableCount() {
    if (CWnd *combo = GetDlgItem(IDC_COUNT))
        combo->EnableWindow(m_nShowRecordLayoutPoint != 0);
}

void CPointStakeoutSettingsDlg::OnShowRecorded() {
    // The click has changed only the check box so far; without this read EnableCount would act on
    // the state before the click.
    UpdateData(TRUE);
    EnableCount();
}

void CPointStakeoutSettingsDlg::OnViewMode() {
    // The check box decides on OK; after Cancel the screen keeps its own view mode.
    UpdateData(TRUE);
}

void CPointStakeoutSettingsDlg::OnOK() {
    // A failed exchange leaves the dialog open for the entry to be corrected, and the distances
    // are not compared while one of them may be unread.
    if (!UpdateData(TRUE))
        return;
    if (!CheckPromptDistances(*this, IDC_MIN, IDC_MAX, m_dMinLayoutPrompt, m_dMaxLayoutPrompt))
        return;
    EndDialog(IDOK);
}

BOOL CPointStakeoutPromptDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CPointStakeoutPromptDlg::DoDataExchange(CDataExchange *dx) {
    // The six texts are formatted by the caller, and their edits are read-only in the template;
    // the exchange just displays them.
    DDX_Text(dx, IDC_CODE, m_strCode);
    DDX_Text(dx, IDC_H, m_strH);
    DDX_Text(dx, IDC_X, m_strX);
    DDX_Text(dx, IDC_Y, m_strY);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_MESSAGE, m_strMessage);
}

void RegisterPointStakeoutDialogs() {
    using S = PointStakeoutSettingsDlgIds;
    using P = PointStakeoutPromptDlgIds;
    using platform::kEditStyle;
    using platform::kReadOnlyEditStyle;
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Positions and sizes are in dialog units. Captions that the code does not address share
    // IDC_LABEL, while controls used by an exchange or handler need their own id. The combo box's
    // height of 60 takes in its dropped list.
    const platform::DialogTemplate dialogs[] = {
        {S::IDD,
         L"设置",
         0,
         0,
         183,
         121,
         popup,
         L"System",
         8,
         {
             {WC_BUTTON, L"提示", IDC_LABEL, 4, 2, 86, 62, BS_GROUPBOX},
             {WC_STATIC, L"最小值(米)", IDC_LABEL, 8, 14, 40, 10, SS_LEFT},
             {WC_EDIT, L"", S::IDC_MIN, 50, 12, 36, 12, kEditStyle},
             {WC_STATIC, L"最大值(米)", IDC_LABEL, 8, 30, 40, 10, SS_LEFT},
             {WC_EDIT, L"", S::IDC_MAX, 50, 28, 36, 12, kEditStyle},
             {WC_BUTTON, L"声音提示", S::IDC_SOUND, 8, 46, 70, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"显示", IDC_LABEL, 94, 2, 85, 62, BS_GROUPBOX},
             {WC_BUTTON, L"显示所有放样点", S::IDC_SHOW_ALL, 98, 14, 78, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"显示测量点", S::IDC_SHOW_RECORDED, 98, 30, 78, 10, BS_AUTOCHECKBOX},
             {WC_STATIC, L"显示测量点个数:", IDC_LABEL, 4, 70, 64, 10, SS_LEFT},
             {WC_COMBOBOX, L"", S::IDC_COUNT, 70, 68, 50, 60, CBS_DROPDOWN | WS_VSCROLL},
             {WC_BUTTON, L"查看模式", S::IDC_VIEW_MODE, 126, 70, 54, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"确定", IDOK, 40, 94, 44, 16, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 94, 44, 16, BS_PUSHBUTTON},
         }},
        {P::IDD,
         L"点放样提示",
         0,
         0,
         178,
         116,
         popup,
         L"System",
         8,
         {
             {WC_STATIC, L"", P::IDC_MESSAGE, 4, 4, 170, 10, SS_LEFT},
             {WC_STATIC, L"点名:", IDC_LABEL, 4, 20, 24, 10, SS_LEFT},
             {WC_EDIT, L"", P::IDC_NAME, 30, 18, 56, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"编码:", IDC_LABEL, 90, 20, 24, 10, SS_LEFT},
             {WC_EDIT, L"", P::IDC_CODE, 116, 18, 58, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"x:", IDC_LABEL, 4, 36, 24, 10, SS_LEFT},
             {WC_EDIT, L"", P::IDC_X, 30, 34, 144, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"y:", IDC_LABEL, 4, 52, 24, 10, SS_LEFT},
             {WC_EDIT, L"", P::IDC_Y, 30, 50, 144, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"h:", IDC_LABEL, 4, 68, 24, 10, SS_LEFT},
             {WC_EDIT, L"", P::IDC_H, 30, 66, 144, 12, kReadOnlyEditStyle},
             {WC_BUTTON, L"确定", IDOK, 36, 92, 44, 16, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 98, 92, 44, 16, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
