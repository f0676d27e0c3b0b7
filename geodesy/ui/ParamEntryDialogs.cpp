// Templates of the parameter entry dialogs, in dialog units of the handheld's 240 x 320 screen.
#include "geodesy/ui/CParamEntryDlgs.h"
#include "platform/ui/DialogTemplate.h"

namespace {

namespace param_entry_dialogs {

using platform::kEditStyle;

// No DS_CENTER here, unlike the coordinate tools, so the templates themselves ask for the position
// 0, 0. Sizes are dialog units, a quarter of the font's average character width by an eighth of
// its height, so the font and its size 9 scale the whole dialog: with characters of 6 x 13 pixels
// the tallest one, 135 x 174, takes about 202 x 282 of the screen's 240 x 320.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
// BS_AUTOCHECKBOX turns its tick over by itself at each press; with plain BS_CHECKBOX a handler
// would have to do that. The four-parameter, seven-parameter and height fit dialogs begin with
// such a box; the projection and correction templates have none.
constexpr DWORD kCheck = BS_AUTOCHECKBOX;
// CBS_DROPDOWNLIST lets the user choose an entry but not type one, so the field holds a listed
// entry or nothing. For such a combo box the height in the template counts the opened list: 60
// units from 11 reach down to 71, over the rows below and past the bottom of its group box at 54,
// while the closed field is about one row high. WS_VSCROLL lets a longer list scroll.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

using F = CSetFourParamDlg;
using S = CSetSevenParamDlg;
using H = CHeightFitParamDlg;
using P = CProjectionParamDlg;
using C = CCalibParamDlg;

// clang-format off
const platform::DialogTemplate kParamEntryDialogs[] = {
    {F::IDD, L"设置四参数", 0, 0, 131, 132, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"启用四参数", F::IDC_ENABLE, 6, 4, 80, 12, kCheck},
         {WC_STATIC, L"ΔX(米):", IDC_LABEL, 6, 22, 36, 10, SS_LEFT},
         {WC_EDIT, L"", F::IDC_DX, 44, 20, 82, 12, kEditStyle},
         {WC_STATIC, L"ΔY(米):", IDC_LABEL, 6, 38, 36, 10, SS_LEFT},
         {WC_EDIT, L"", F::IDC_DY, 44, 36, 82, 12, kEditStyle},
         {WC_STATIC, L"旋转角:", IDC_LABEL, 6, 54, 36, 10, SS_LEFT},
         {WC_EDIT, L"", F::IDC_ROTATION, 44, 52, 82, 12, kEditStyle},
         {WC_STATIC, L"比  例:", IDC_LABEL, 6, 70, 36, 10, SS_LEFT},
         {WC_EDIT, L"", F::IDC_SCALE, 44, 68, 82, 12, kEditStyle},
         {WC_STATIC, L"注：旋转角输入方式为dd.mmssssss", IDC_LABEL, 6, 86, 120, 10, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 14, 110, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 110, 44, 16, BS_PUSHBUTTON},
     }},
    {S::IDD, L"设置七参数", 0, 0, 131, 160, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"启用七参数", S::IDC_ENABLE, 6, 4, 80, 12, kCheck},
         {WC_STATIC, L"ΔX(米):", IDC_LABEL, 6, 22, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_DX, 48, 20, 78, 12, kEditStyle},
         {WC_STATIC, L"ΔY(米):", IDC_LABEL, 6, 37, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_DY, 48, 35, 78, 12, kEditStyle},
         {WC_STATIC, L"ΔZ(米):", IDC_LABEL, 6, 52, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_DZ, 48, 50, 78, 12, kEditStyle},
         {WC_STATIC, L"Δα(″):", IDC_LABEL, 6, 67, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_WX, 48, 65, 78, 12, kEditStyle},
         {WC_STATIC, L"Δβ(″):", IDC_LABEL, 6, 82, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_WY, 48, 80, 78, 12, kEditStyle},
         {WC_STATIC, L"Δγ(″):", IDC_LABEL, 6, 97, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_WZ, 48, 95, 78, 12, kEditStyle},
         {WC_STATIC, L"ΔK(ppm):", IDC_LABEL, 6, 112, 40, 10, SS_LEFT},
         {WC_EDIT, L"", S::IDC_DK, 48, 110, 78, 12, kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 14, 136, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 136, 44, 16, BS_PUSHBUTTON},
     }},
    {H::IDD, L"设置高程拟合参数", 0, 0, 131, 166, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"启用高程拟合参数", H::IDC_ENABLE, 6, 4, 100, 12, kCheck},
         {WC_STATIC, L"A0:", IDC_LABEL, 6, 22, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_A0, 28, 20, 98, 12, kEditStyle},
         {WC_STATIC, L"A1:", IDC_LABEL, 6, 37, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_A1, 28, 35, 98, 12, kEditStyle},
         {WC_STATIC, L"A2:", IDC_LABEL, 6, 52, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_A2, 28, 50, 98, 12, kEditStyle},
         {WC_STATIC, L"A3:", IDC_LABEL, 6, 67, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_A3, 28, 65, 98, 12, kEditStyle},
         {WC_STATIC, L"A4:", IDC_LABEL, 6, 82, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_A4, 28, 80, 98, 12, kEditStyle},
         {WC_STATIC, L"A5:", IDC_LABEL, 6, 97, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_A5, 28, 95, 98, 12, kEditStyle},
         {WC_STATIC, L"X0:", IDC_LABEL, 6, 112, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_X0, 28, 110, 98, 12, kEditStyle},
         {WC_STATIC, L"Y0:", IDC_LABEL, 6, 127, 20, 10, SS_LEFT},
         {WC_EDIT, L"", H::IDC_Y0, 28, 125, 98, 12, kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 14, 146, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 146, 44, 16, BS_PUSHBUTTON},
     }},
    {P::IDD, L"投影参数设置", 0, 0, 135, 174, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"椭球设置", IDC_LABEL, 2, 2, 131, 52, BS_GROUPBOX},
         {WC_STATIC, L"椭球系名称:", IDC_LABEL, 6, 13, 48, 10, SS_LEFT},
         {WC_COMBOBOX, L"", P::IDC_ELLIPSOID, 56, 11, 72, 60, kList},
         {WC_STATIC, L"椭球系长轴:", IDC_LABEL, 6, 27, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_SEMI_MAJOR, 56, 25, 72, 12, kEditStyle},
         {WC_STATIC, L"椭球系扁率:", IDC_LABEL, 6, 41, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_FLATTENING, 56, 39, 72, 12, kEditStyle},
         {WC_BUTTON, L"投影设置", IDC_LABEL, 2, 56, 131, 94, BS_GROUPBOX},
         {WC_STATIC, L"中央子午线:", IDC_LABEL, 6, 66, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_MERIDIAN, 56, 64, 72, 12, kEditStyle},
         {WC_STATIC, L"X常数:", IDC_LABEL, 6, 80, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_TX, 56, 78, 72, 12, kEditStyle},
         {WC_STATIC, L"Y常数:", IDC_LABEL, 6, 94, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_TY, 56, 92, 72, 12, kEditStyle},
         {WC_STATIC, L"投影高:", IDC_LABEL, 6, 108, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_HEIGHT, 56, 106, 72, 12, kEditStyle},
         {WC_STATIC, L"尺度:", IDC_LABEL, 6, 122, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_SCALE, 56, 120, 72, 12, kEditStyle},
         {WC_STATIC, L"基准纬度:", IDC_LABEL, 6, 136, 48, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_ORIGIN_LATITUDE, 56, 134, 72, 12, kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 16, 155, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 74, 155, 44, 16, BS_PUSHBUTTON},
     }},
    {C::IDD, L"校正参数", 0, 0, 121, 86, kDialog, L"System", 9,
     {
         {WC_STATIC, L"△X:", IDC_LABEL, 8, 10, 20, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_DX, 30, 8, 80, 12, kEditStyle},
         {WC_STATIC, L"△Y:", IDC_LABEL, 8, 26, 20, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_DY, 30, 24, 80, 12, kEditStyle},
         {WC_STATIC, L"△H:", IDC_LABEL, 8, 42, 20, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_DH, 30, 40, 80, 12, kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 10, 64, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 66, 64, 44, 16, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace param_entry_dialogs

} // namespace

// Has to run before one of the five dialogs opens, since the table is in an unnamed namespace and
// reaches DialogResources by this call alone. The ids come from the dialog classes, so when a
// control's number changes in its struct the template follows.
void RegisterParamEntryDialogs() {
    // Rules for a new field: an edit starts 2 units above its label and is 12 high against 10,
    // which puts their texts on one line, and rows step by 14 to 16 units. One more row in the
    // seven-parameter dialog would start at 125 and end at 137, over the buttons at 136, so these
    // and the dialog height of 160 must move down too. 确定 is the default button in each template,
    // so Enter acts as IDOK and Esc as IDCANCEL.
    platform::DialogResources::Register(param_entry_dialogs::kParamEntryDialogs);
}
