/*
 * Exchanges and range-checks the values of the storage-type and rover-antenna dialogs, and
 * registers the templates both are built from. The radio buttons and the condition list carry
 * plain indices, so the order of the buttons in the templates and of the strings in OnInitDialog
 * defines what each number means. Nothing is written to the settings here: a caller fills the
 * members before the dialog opens and reads them after OK.
 */
#include "korvel/record/CStorageDlgs.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <cwchar>

namespace {
constexpr const wchar_t *AllPoints = L"全部";
// Upper bound for the automatic interval and for the smoothing count alike; as an interval it is
// one day, 24 * 3600 seconds.
constexpr int MaxSeconds = 86400;
} // namespace

namespace korvel {

int CStoreTypeDlg::ShowCount() const {
    return ShownPointCountOf(m_strShowCount);
}

BOOL CStoreTypeDlg::OnInitDialog() {
    // The lists are filled ahead of the base opening, so the entries already exist when the
    // members are shown. The order of the four strings is the meaning of m_nCondition: FIXED is 3.
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_KST_CONDITION))) {
        list->ResetContent();
        for (const wchar_t *item : {L"SINGLE", L"DGPS", L"FLOAT", L"FIXED"})
            list->AddString(item);
    }
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_KST_SHOW_COUNT))) {
        list->ResetContent();
        list->AddString(AllPoints);
    }
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CStoreTypeDlg::DoDataExchange(CDataExchange *dx) {
    // Each radio exchange names the first button of its group and yields the position within it,
    // so choosing 自动, the fourth button, gives 3.
    DDX_Radio(dx, IDC_KST_NORMAL, m_nStoreType);
    DDX_Radio(dx, IDC_KST_BY_TIME, m_nAutoBy);
    DDX_Text(dx, IDC_KST_TIME, m_nAutoTime);
    DDV_MinMaxInt(dx, m_nAutoTime, 0, MaxSeconds);
    DDX_Text(dx, IDC_KST_DISTANCE, m_dAutoDist);
    DDV_MinMaxDouble(dx, m_dAutoDist, kSpacingRange.low, kSpacingRange.high); // as the job's file reads it
    DDX_Text(dx, IDC_KST_SMOOTH_COUNT, m_nSmoothCount);
    DDV_MinMaxInt(dx, m_nSmoothCount, 0, MaxSeconds);
    DDX_ShownPointCount(dx, IDC_KST_SHOW_COUNT, m_strShowCount);
    DDX_CBIndex(dx, IDC_KST_CONDITION, m_nCondition);
    DDX_Radio(dx, IDC_KST_SHOW_NAME, m_nDisplay);
    DDX_Radio(dx, IDC_KST_CODE_KEEP, m_nCodeSave);
}

} // namespace korvel

void CRoverAntHeightDlg::DoDataExchange(CDataExchange *dx) {
    // The kind is exchanged ahead of the height because the check below judges the height by its
    // kind.
    DDX_Radio(dx, IDC_RA_VERTICAL, m_nType);
    DDX_Text(dx, IDC_RA_HEIGHT, m_dHeight);
    DDV_AntennaHeightBeyondRim(dx, IDC_RA_HEIGHT, m_dHeight, m_nType, m_dSlantOffset, m_dPoleOffset,
                               m_dRadius);
    DDX_Check(dx, IDC_RA_SHOW_ACTUAL, m_bShowActual);
}

void RegisterStorageDialogs() {
    using platform::kEditStyle;
    constexpr DWORD Dialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // WS_GROUP on the first button opens a radio group, and the next control with WS_GROUP closes
    // it. That is why the edit after 自动, the edit after 按距离 and the default button after 和点名一致
    // carry the style too; without it neighbouring groups could run together and the indices
    // shift.
    constexpr DWORD RadioFirst = BS_AUTORADIOBUTTON | WS_GROUP;
    constexpr DWORD Radio = BS_AUTORADIOBUTTON;
    // The condition list is CBS_DROPDOWNLIST, so only its entries can be chosen, while the point
    // count is CBS_DROPDOWN and also takes a typed number. A button inserted into a radio group
    // changes the numbers of those behind it, and with them the meaning of the members.
    const platform::DialogTemplate dialogs[] = {
        {IDD_KORVEL_STORE_TYPE,
         L"点存储类型设置",
         0,
         0,
         180,
         124,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"一般", IDC_KST_NORMAL, 4, 4, 40, 10, RadioFirst},
             {WC_BUTTON, L"偏移", IDC_KST_OFFSET, 48, 4, 40, 10, Radio},
             {WC_BUTTON, L"平滑", IDC_KST_SMOOTH, 92, 4, 40, 10, Radio},
             {WC_BUTTON, L"自动", IDC_KST_AUTO, 136, 4, 40, 10, Radio},
             {WC_STATIC, L"平滑次数:", IDC_LABEL, 4, 20, 40, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KST_SMOOTH_COUNT, 46, 18, 40, 12, kEditStyle | WS_GROUP},
             {WC_BUTTON, L"按时间", IDC_KST_BY_TIME, 4, 36, 40, 10, RadioFirst},
             {WC_BUTTON, L"按距离", IDC_KST_BY_DISTANCE, 92, 36, 40, 10, Radio},
             {WC_EDIT, L"", IDC_KST_TIME, 46, 34, 40, 12, kEditStyle | WS_GROUP},
             {WC_EDIT, L"", IDC_KST_DISTANCE, 134, 34, 42, 12, kEditStyle},
             {WC_STATIC, L"自动存储条件:", IDC_LABEL, 4, 52, 60, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_KST_CONDITION, 66, 50, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
             {WC_STATIC, L"点数:", IDC_LABEL, 4, 68, 30, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_KST_SHOW_COUNT, 36, 66, 50, 60, CBS_DROPDOWN | WS_VSCROLL},
             {WC_BUTTON, L"点名", IDC_KST_SHOW_NAME, 92, 68, 40, 10, RadioFirst},
             {WC_BUTTON, L"属性", IDC_KST_SHOW_ATTRIBUTE, 136, 68, 40, 10, Radio},
             {WC_BUTTON, L"保持不变", IDC_KST_CODE_KEEP, 4, 84, 60, 10, RadioFirst},
             {WC_BUTTON, L"和点名一致", IDC_KST_CODE_NAME, 70, 84, 70, 10, Radio},
             {WC_BUTTON, L"确定", IDOK, 40, 104, 44, 14, BS_DEFPUSHBUTTON | WS_GROUP},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 104, 44, 14, BS_PUSHBUTTON},
         }},
        {IDD_ROVER_ANTENNA,
         L"移动站天线高设置",
         0,
         0,
         150,
         92,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"天线高:", IDC_LABEL, 6, 8, 40, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_RA_HEIGHT, 48, 6, 60, 12, kEditStyle},
             {WC_BUTTON, L"直高", IDC_RA_VERTICAL, 6, 26, 40, 10, RadioFirst},
             {WC_BUTTON, L"斜高", IDC_RA_SLANT, 52, 26, 40, 10, Radio},
             {WC_BUTTON, L"杆高", IDC_RA_POLE, 98, 26, 40, 10, Radio},
             {WC_BUTTON, L"直接显示实际高程", IDC_RA_SHOW_ACTUAL, 6, 44, 120, 10, BS_AUTOCHECKBOX | WS_GROUP},
             {WC_BUTTON, L"确定", IDOK, 20, 70, 50, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 70, 50, 14, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
