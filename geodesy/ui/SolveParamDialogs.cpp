// Templates of the control-point parameter solution and its small dialogs, in dialog units of the
// handheld's 240 x 320 screen.
#include "geodesy/ui/CSolveParamDlg.h"
#include "platform/ui/DialogTemplate.h"

namespace {

namespace solve_param_dialogs {

// Used as it is by the solution and its settings. The point and over-limit dialogs add DS_CENTER,
// which centres them on the screen.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
// The user can pick from such a list but not type into it. The height of 40 given in the templates
// includes the opened list, not just the closed box.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

using D = CSolveParamDlg;
using S = CSolveSettingsDlg;
using U = CPointUseDlg;
using O = COverLimitDlg;

// clang-format off
const platform::DialogTemplate kSolveParamDialogs[] = {
    {D::IDD, L"求转换参数", 0, 0, 137, 168, kDialog, L"System", 9,
     {
         {WC_LISTVIEW, L"", D::IDC_LIST, 1, 1, 135, 118, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER},
         {WC_BUTTON, L"增加", D::IDC_ADD, 1, 121, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"删除", D::IDC_DELETE, 28, 121, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"编辑", D::IDC_EDIT, 55, 121, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"On/Off", D::IDC_TOGGLE_USE, 82, 121, 27, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"清除", D::IDC_CLEAR, 110, 121, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"打开", D::IDC_OPEN, 1, 137, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"保存", D::IDC_SAVE, 28, 137, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"设置", D::IDC_SETTINGS, 55, 137, 26, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"确定", IDOK, 82, 137, 27, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 110, 137, 26, 14, BS_PUSHBUTTON},
     }},
    {S::IDD, L"控制点坐标库设置", 0, 0, 131, 76, kDialog, L"System", 9,
     {
         {WC_STATIC, L"高程平面拟合至少已知点个数:", IDC_LABEL, 4, 8, 100, 10, SS_LEFT},
         {WC_COMBOBOX, L"", S::IDC_PLANE, 104, 6, 22, 40, kList},
         {WC_STATIC, L"高程曲面拟合至少已知点个数:", IDC_LABEL, 4, 28, 100, 10, SS_LEFT},
         {WC_COMBOBOX, L"", S::IDC_CURVE, 104, 26, 22, 40, kList},
         {WC_BUTTON, L"确定", IDOK, 14, 54, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 54, 44, 14, BS_PUSHBUTTON},
     }},
    {U::IDD, L"点属性", 0, 0, 121, 86, kDialog | DS_CENTER, L"System", 9,
     {
         {WC_BUTTON, L"点属性", IDC_LABEL, 2, 2, 117, 58, BS_GROUPBOX},
         {WC_STATIC, L"点 名:", IDC_LABEL, 6, 15, 26, 10, SS_LEFT},
         {WC_EDIT, L"", U::IDC_NAME, 34, 13, 80, 12, platform::kReadOnlyEditStyle},
         {WC_BUTTON, L"使用该点平面坐标", U::IDC_PLANE, 6, 30, 100, 12, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"使用该点高程", U::IDC_HEIGHT, 6, 44, 100, 12, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"确定", IDOK, 10, 66, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 66, 66, 44, 14, BS_PUSHBUTTON},
     }},
    {O::IDD, L"超限提示", 0, 0, 131, 130, kDialog | DS_CENTER, L"System", 9,
     {
         {WC_STATIC, L"", O::IDC_TEXT, 4, 4, 123, 70, SS_LEFT},
         {WC_STATIC, L"使用该控制点坐标文件,可能会产生错误的测量结果。 确定使用吗?", IDC_LABEL, 4, 78, 123, 28, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 14, 110, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 110, 44, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace solve_param_dialogs

} // namespace

// Registers all four templates at once and has to run before any of them is opened. Fixed texts
// and group boxes share IDC_LABEL, so a control that code must reach needs an id of its own, as
// the over-limit dialog's IDC_TEXT has; that text is blank in the template and has to be set at
// run time.
void RegisterSolveParamDialogs() {
    // The point list has LVS_SHOWSELALWAYS, so its selected row stays marked while one of the
    // buttons below has the focus. Those buttons form two rows of five, 16 units apart, and end at
    // 110 + 26 = 136 of the dialog's 137 units; a sixth column would not fit.
    platform::DialogResources::Register(solve_param_dialogs::kSolveParamDialogs);
}
