/*
 * Holds the layouts of two shared dialogs as one constant table and hands it to the platform's
 * dialog resources in a single call. The control ids come from the dialog classes, so a field laid
 * out here is the one its class reads and writes by the same id. An id changed in the class
 * follows here by itself, whereas a field added there also needs a row in the table.
 */
#include "common/ui/CommonDialogs.h"

#include "common/ui/CDialogTipBaseID.h"
#include "common/ui/CSystemInfoDlg.h"
#include "platform/ui/DialogTemplate.h"

namespace common_ui {
namespace {

using platform::ControlTemplate;

constexpr DWORD ValueStyle = ES_RIGHT | ES_READONLY | WS_BORDER;

// In the first dialog each label starts 2 units below its value field's top, to line up with the
// text inside the border. Rows are 14 units apart, 16 where a new group begins (42 to 58, 86 to
// 102). In the second, the button is centred: 45 + 40 + 45 = 130.
const platform::DialogTemplate Dialogs[] = {
    {CSystemInfoDlg::IDD,
     L"系统信息",
     0,
     0,
     135,
     156,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_STATIC, L"单位:KB", IDC_LABEL, 4, 4, 60, 9, SS_LEFT},
         {WC_STATIC, L"程序内存(总计)", IDC_LABEL, 4, 16, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_PROGRAM_TOTAL, 72, 14, 58, 12, ValueStyle},
         {WC_STATIC, L"已使用", IDC_LABEL, 4, 30, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_PROGRAM_USED, 72, 28, 58, 12, ValueStyle},
         {WC_STATIC, L"程序内存  剩余", IDC_LABEL, 4, 44, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_PROGRAM_FREE, 72, 42, 58, 12, ValueStyle},
         {WC_STATIC, L"存储内存(总计)", IDC_LABEL, 4, 60, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_STORAGE_TOTAL, 72, 58, 58, 12, ValueStyle},
         {WC_STATIC, L"已使用", IDC_LABEL, 4, 74, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_STORAGE_USED, 72, 72, 58, 12, ValueStyle},
         {WC_STATIC, L"存储内存  剩余", IDC_LABEL, 4, 88, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_STORAGE_FREE, 72, 86, 58, 12, ValueStyle},
         {WC_STATIC, L"剩余电量(%)", IDC_LABEL, 4, 104, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_BATTERY_PERCENT, 72, 102, 58, 12, ValueStyle},
         {WC_STATIC, L"电池温度(度)", IDC_LABEL, 4, 118, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_BATTERY_TEMPERATURE, 72, 116, 58, 12, ValueStyle},
         {WC_STATIC, L"电池电压(V)", IDC_LABEL, 4, 132, 66, 9, SS_LEFT},
         {WC_EDIT, L"", CSystemInfoDlg::IDC_BATTERY_VOLTAGE, 72, 130, 58, 12, ValueStyle},
     }},
    {CDialogTipBaseID::IDD,
     L"提示",
     0,
     0,
     130,
     146,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_STATIC, L"", CDialogTipBaseID::IDC_TEXT, 4, 4, 122, 44, SS_LEFT},
         {WC_STATIC, CDialogTipBaseID::kNotice, IDC_LABEL, 4, 52, 122, 70, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 45, 126, 40, 14, BS_DEFPUSHBUTTON},
     }},
};

} // namespace

void RegisterCommonDialogs() {
    platform::DialogResources::Register(Dialogs);
}

} // namespace common_ui
