// Templates of the parameter computations and their point pages, in dialog units of the handheld's
// 240 x 320 screen.
#include "geodesy/ui/CCalcParamDlgs.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

// Without WS_SYSMENU the caption has no close box, so each template here carries its own IDOK and
// IDCANCEL buttons. The two point dialogs add DS_CENTER; the two list dialogs do not and are
// placed at 0, 0.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
// LVS_SHOWSELALWAYS keeps the selected row marked when the focus moves to a button such as edit or
// delete, so the user still sees which row is selected. LVS_REPORT shows rows under columns; the
// template cannot describe the columns, so they have to be inserted once the control exists.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;

using L = CCalcPairsDlg;
using F = CCalcFourParamDlg;
using S = CCalcSevenParamDlg;
using FP = CFourParamPointDlg;
using SP = CSevenParamPointDlg;

// The list dialog of a computation with its open button.
platform::DialogTemplate ListDialog(UINT id, const wchar_t *caption, UINT openId) {
    // Both list dialogs share this layout because the control ids come from their common L; only
    // the dialog id, the caption and the open button's id differ. The rows stack without overlap
    // in the height of 168: list 1 to 119, path 121 to 133, first buttons 136 to 150, second
    // buttons 152 to 166. Each button row ends at x 136, which is why its last button has another
    // width than the rest. The compute button is IDOK and the default, so Enter starts it.
    return {id,
            caption,
            0,
            0,
            137,
            168,
            kDialog,
            L"System",
            9,
            {
                {WC_LISTVIEW, L"", L::IDC_LIST, 1, 1, 135, 118, kListStyle},
                {WC_EDIT, L"", L::IDC_PATH, 1, 121, 135, 12, kReadOnlyEditStyle},
                {WC_BUTTON, L"增加", L::IDC_ADD, 1, 136, 32, 14, BS_PUSHBUTTON},
                {WC_BUTTON, L"删除", L::IDC_DELETE, 35, 136, 32, 14, BS_PUSHBUTTON},
                {WC_BUTTON, L"编辑", L::IDC_EDIT, 69, 136, 32, 14, BS_PUSHBUTTON},
                {WC_BUTTON, L"清除", L::IDC_CLEAR, 103, 136, 33, 14, BS_PUSHBUTTON},
                {WC_BUTTON, L"打开", openId, 1, 152, 44, 14, BS_PUSHBUTTON},
                {WC_BUTTON, L"计算", IDOK, 47, 152, 44, 14, BS_DEFPUSHBUTTON},
                {WC_BUTTON, L"取消", IDCANCEL, 93, 152, 43, 14, BS_PUSHBUTTON},
            }};
}

// clang-format off
const platform::DialogTemplate kCalcParamDialogs[] = {
    ListDialog(F::IDD, L"计算四参数", F::IDC_OPEN),
    ListDialog(S::IDD, L"计算七参数", S::IDC_OPEN),
    {FP::IDD, L"计算四参数", 0, 0, 131, 128, kDialog | DS_CENTER, L"System", 9,
     {
         {WC_STATIC, L"点  名:", IDC_LABEL, 6, 8, 30, 10, SS_LEFT},
         {WC_EDIT, L"", FP::IDC_NAME, 40, 6, 84, 12, kEditStyle},
         {WC_STATIC, L"转换前坐标:", IDC_LABEL, 6, 24, 50, 10, SS_LEFT},
         {WC_BUTTON, L"", FP::IDC_BEFORE_LIBRARY, 64, 21, 28, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"", FP::IDC_BEFORE_MAP, 96, 21, 28, 14, BS_PUSHBUTTON},
         {WC_STATIC, L"北:", IDC_LABEL, 6, 40, 14, 10, SS_LEFT},
         {WC_EDIT, L"", FP::IDC_BEFORE_NORTH, 22, 38, 102, 12, kEditStyle},
         {WC_STATIC, L"东:", IDC_LABEL, 6, 54, 14, 10, SS_LEFT},
         {WC_EDIT, L"", FP::IDC_BEFORE_EAST, 22, 52, 102, 12, kEditStyle},
         {WC_STATIC, L"转换后坐标:", IDC_LABEL, 6, 70, 50, 10, SS_LEFT},
         {WC_BUTTON, L"", FP::IDC_AFTER_LIBRARY, 64, 67, 28, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"", FP::IDC_AFTER_MAP, 96, 67, 28, 14, BS_PUSHBUTTON},
         {WC_STATIC, L"北:", IDC_LABEL, 6, 86, 14, 10, SS_LEFT},
         {WC_EDIT, L"", FP::IDC_AFTER_NORTH, 22, 84, 102, 12, kEditStyle},
         {WC_STATIC, L"东:", IDC_LABEL, 6, 100, 14, 10, SS_LEFT},
         {WC_EDIT, L"", FP::IDC_AFTER_EAST, 22, 98, 102, 12, kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 14, 113, 44, 13, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 113, 44, 13, BS_PUSHBUTTON},
     }},
    {SP::IDD, L"计算七参数", 0, 0, 131, 156, kDialog | DS_CENTER, L"System", 9,
     {
         {WC_STATIC, L"点名:", IDC_LABEL, 6, 8, 24, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_NAME, 32, 6, 60, 12, kEditStyle},
         {WC_BUTTON, L"", SP::IDC_GEODETIC_LIBRARY, 96, 5, 28, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"大地坐标", IDC_LABEL, 2, 21, 127, 52, BS_GROUPBOX},
         {WC_STATIC, L"B:", IDC_LABEL, 6, 32, 12, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_B, 20, 30, 104, 12, kEditStyle},
         {WC_STATIC, L"L:", IDC_LABEL, 6, 46, 12, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_L, 20, 44, 104, 12, kEditStyle},
         {WC_STATIC, L"H:", IDC_LABEL, 6, 60, 12, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_H, 20, 58, 104, 12, kEditStyle},
         {WC_BUTTON, L"平面坐标", IDC_LABEL, 2, 75, 127, 60, BS_GROUPBOX},
         {WC_STATIC, L"X:", IDC_LABEL, 6, 88, 12, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_X, 20, 86, 70, 12, kEditStyle},
         {WC_BUTTON, L"", SP::IDC_GRID_LIBRARY, 96, 85, 28, 14, BS_PUSHBUTTON},
         {WC_STATIC, L"Y:", IDC_LABEL, 6, 104, 12, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_Y, 20, 102, 70, 12, kEditStyle},
         {WC_BUTTON, L"", SP::IDC_MAP, 96, 101, 28, 14, BS_PUSHBUTTON},
         {WC_STATIC, L"H:", IDC_LABEL, 6, 120, 12, 10, SS_LEFT},
         {WC_EDIT, L"", SP::IDC_LOCAL_H, 20, 118, 70, 12, kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 14, 139, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 139, 44, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

// Registers the two list dialogs and the two point dialogs. Call it before the first of them is
// opened, since their layouts come from this table.
void RegisterCalcParamDialogs() {
    // ListDialog is an ordinary function, so the table may be filled only during static
    // initialisation. Call this after that phase, not from the constructor of a global object in
    // another file, which could run while the table is still empty.
    platform::DialogResources::Register(kCalcParamDialogs);
}
