// Templates of the coordinate tools, in dialog units of the handheld's 240 x 320 screen.
#include "geodesy/ui/CoordToolDialogs.h"

#include "geodesy/ui/CCoordConvertDlg.h"
#include "geodesy/ui/CSpaceDistDlg.h"
#include "platform/ui/DialogTemplate.h"

namespace {

namespace coord_tool_dialogs {

// Style of both tools' windows. DS_CENTER places the dialog, so the 0, 0 origin in the templates
// is not where it appears. Without WS_SYSMENU the caption has no close box; the 退出 button carries
// IDCANCEL, the id that Esc sends too, so both ways out take one path.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | DS_CENTER;
// A radio group runs from a control with WS_GROUP up to the next one that has it. The second radio
// of each tool therefore has plain BS_AUTORADIOBUTTON, so that checking one clears the other, and
// the control after the pair (the 转换坐标 box, the 起点 label) carries WS_GROUP to close the group.
// Without that the arrow keys would run on from the radios into the controls below.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;

using C = CCoordConvertDlg;
using D = CSpaceDistDlg;

// clang-format off
const platform::DialogTemplate kCoordToolDialogs[] = {
    {C::IDD, L"坐标转换", 0, 0, 135, 160, kDialog, L"System", 8,
     {
         {WC_BUTTON, L"坐标系选择", IDC_LABEL, 2, 1, 131, 22, BS_GROUPBOX},
         {WC_BUTTON, L"平面坐标系", C::IDC_PLANE_INPUT, 8, 10, 58, 10, kFirstRadio},
         {WC_BUTTON, L"大地坐标系", C::IDC_GEODETIC_INPUT, 70, 10, 58, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"转换坐标", IDC_LABEL, 2, 24, 131, 50, BS_GROUPBOX | WS_GROUP},
         {WC_STATIC, L"X(米)", C::IDC_INPUT_FIRST_LABEL, 6, 35, 26, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_INPUT_FIRST, 34, 33, 95, 12, platform::kEditStyle},
         {WC_STATIC, L"Y(米)", C::IDC_INPUT_SECOND_LABEL, 6, 48, 26, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_INPUT_SECOND, 34, 46, 95, 12, platform::kEditStyle},
         {WC_STATIC, L"H(米)", IDC_LABEL, 6, 61, 26, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_INPUT_HEIGHT, 34, 59, 95, 12, platform::kEditStyle},
         {WC_BUTTON, L"转换结果", IDC_LABEL, 2, 75, 131, 64, BS_GROUPBOX},
         {WC_STATIC, L"B(度)", C::IDC_RESULT_FIRST_LABEL, 6, 86, 26, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_RESULT_FIRST, 34, 84, 95, 12, platform::kEditStyle},
         {WC_STATIC, L"L(度)", C::IDC_RESULT_SECOND_LABEL, 6, 99, 26, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_RESULT_SECOND, 34, 97, 95, 12, platform::kEditStyle},
         {WC_STATIC, L"H(米)", IDC_LABEL, 6, 112, 26, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_RESULT_HEIGHT, 34, 110, 95, 12, platform::kEditStyle},
         {WC_STATIC, L"点名", IDC_LABEL, 6, 125, 18, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_NAME, 26, 123, 42, 12, platform::kEditStyle},
         {WC_STATIC, L"属性", IDC_LABEL, 72, 125, 18, 10, SS_LEFT},
         {WC_EDIT, L"", C::IDC_CODE, 92, 123, 37, 12, platform::kEditStyle},
         {WC_BUTTON, L"取点", C::IDC_PICK, 2, 142, 34, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"转换", C::IDC_CONVERT, 38, 142, 30, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"保存结果", C::IDC_SAVE_RESULT, 70, 142, 36, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"退出", IDCANCEL, 108, 142, 25, 16, BS_PUSHBUTTON},
     }},
    {D::IDD, L"空间距离计算", 0, 0, 135, 162, kDialog, L"System", 8,
     {
         {WC_BUTTON, L"大地坐标", D::IDC_GEODETIC, 8, 2, 55, 10, kFirstRadio},
         {WC_BUTTON, L"投影坐标", D::IDC_GRID, 70, 2, 55, 10, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"起点:", IDC_LABEL, 4, 16, 24, 10, SS_LEFT | WS_GROUP},
         {WC_EDIT, L"", D::IDC_START_NAME, 28, 14, 66, 12, platform::kEditStyle},
         {WC_BUTTON, L"取点", D::IDC_PICK_START, 97, 13, 36, 14, BS_PUSHBUTTON},
         {WC_STATIC, L"纬度:", D::IDC_START_FIRST_LABEL, 4, 30, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_START_FIRST, 28, 28, 105, 12, platform::kEditStyle},
         {WC_STATIC, L"经度:", D::IDC_START_SECOND_LABEL, 4, 43, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_START_SECOND, 28, 41, 105, 12, platform::kEditStyle},
         {WC_STATIC, L"高程:", D::IDC_START_HEIGHT_LABEL, 4, 56, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_START_HEIGHT, 28, 54, 105, 12, platform::kEditStyle},
         {WC_STATIC, L"终点:", IDC_LABEL, 4, 72, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_END_NAME, 28, 70, 66, 12, platform::kEditStyle},
         {WC_BUTTON, L"取点", D::IDC_PICK_END, 97, 69, 36, 14, BS_PUSHBUTTON},
         {WC_STATIC, L"纬度:", D::IDC_END_FIRST_LABEL, 4, 86, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_END_FIRST, 28, 84, 105, 12, platform::kEditStyle},
         {WC_STATIC, L"经度:", D::IDC_END_SECOND_LABEL, 4, 99, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_END_SECOND, 28, 97, 105, 12, platform::kEditStyle},
         {WC_STATIC, L"高程:", D::IDC_END_HEIGHT_LABEL, 4, 112, 24, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_END_HEIGHT, 28, 110, 105, 12, platform::kEditStyle},
         {WC_STATIC, L"基线长:", IDC_LABEL, 4, 128, 28, 10, SS_LEFT},
         {WC_EDIT, L"", D::IDC_DISTANCE, 34, 126, 99, 12, platform::kEditStyle},
         {WC_BUTTON, L"计算", D::IDC_COMPUTE, 4, 144, 40, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"保存", D::IDC_SAVE, 48, 144, 40, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"退出", IDCANCEL, 92, 144, 40, 16, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace coord_tool_dialogs

} // namespace

// The table is in an unnamed namespace, so this function is the one way it reaches
// DialogResources, and it has to run before either tool opens. The table is built during static
// initialisation; a call from another file's static initialiser could come before that.
void RegisterCoordToolDialogs() {
    // Labels and boxes with IDC_LABEL share one number and cannot be told apart by id; a label
    // whose text is to change at run time needs an id of its own. In the conversion the two H(米)
    // labels stay anonymous, while in the space distance even the height labels have ids. Controls
    // are created in table order, which is also the Tab order, so a new row belongs at its place
    // on the screen, not at the end.
    platform::DialogResources::Register(coord_tool_dialogs::kCoordToolDialogs);
}
