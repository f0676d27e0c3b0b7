// Templates of the control-point entry dialogs, in dialog units of the handheld's 240 x 320 screen.
#include "platform/ui/DialogTemplate.h"
#include "points/ui/CControlPointDlgs.h"

namespace {

// DS_CENTER places a dialog itself, so the 0, 0 at the start of each template below is no screen
// position, and moving a dialog means changing this style and not those numbers. The style asks
// for no system menu; each template therefore brings its own IDCANCEL button, and a new one needs
// it too. A template's numbers are dialog units, which scale with its font: one text line is 8
// units high, so the 48-unit hint of the known-point dialog holds six lines and ends at 80 + 48 =
// 128, just above the buttons at 132. A longer hint needs the space checked again.
constexpr DWORD kCentredPopup = WS_POPUP | WS_CAPTION | DS_CENTER;

// clang-format off
const platform::DialogTemplate kControlPointDialogs[] = {
    {IDD_ADD_KNOWN_POINT, L"增加点(已知坐标)", 0, 0, 130, 150, kCentredPopup, L"System", 8,
     {
         {WC_STATIC, L"输入控制点已知平面坐标:", IDC_LABEL, 4, 4, 90, 10, SS_LEFT},
         {WC_BUTTON, L"", IDC_CP_PICK_GRAPHIC, 94, 2, 16, 13, BS_PUSHBUTTON},
         {WC_BUTTON, L"", IDC_CP_PICK_LIBRARY, 112, 2, 16, 13, BS_PUSHBUTTON},
         {WC_STATIC, L"点  名:", IDC_LABEL, 4, 20, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_NAME, 36, 18, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"坐标 X:", IDC_LABEL, 4, 35, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_KNOWN_X, 36, 33, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"坐标 Y:", IDC_LABEL, 4, 50, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_KNOWN_Y, 36, 48, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"坐标 H:", IDC_LABEL, 4, 65, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_KNOWN_H, 36, 63, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"增加控制点第一步:\r\n输入控制点的已知平面坐标,使用右上角的选点按钮可以从坐标管理库中选取已录入的已知点坐标。",
          IDC_LABEL, 4, 80, 122, 48, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 18, 132, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 68, 132, 44, 14, BS_PUSHBUTTON},
     }},
    {IDD_ADD_SOURCE_POINT, L"增加点(原始坐标)", 0, 0, 130, 150, kCentredPopup, L"System", 8,
     {
         {WC_BUTTON, L"从坐标管理库选点", IDC_CP_PICK_LIBRARY, 14, 4, 102, 15, BS_PUSHBUTTON},
         {WC_BUTTON, L"读取当前点坐标", IDC_SOURCE_CURRENT, 14, 22, 102, 15, BS_PUSHBUTTON},
         {WC_BUTTON, L"读取基准站坐标", IDC_SOURCE_BASE, 14, 40, 102, 15, BS_PUSHBUTTON},
         {WC_BUTTON, L"输入大地坐标", IDC_SOURCE_GEODETIC, 14, 58, 102, 15, BS_PUSHBUTTON},
         {WC_BUTTON, L"输入空间直角坐标", IDC_SOURCE_CARTESIAN, 14, 76, 102, 15, BS_PUSHBUTTON},
         {WC_STATIC, L"增加控制点第二步:\r\n控制点的原始坐标可以通过以上五种方式得到", IDC_LABEL, 4, 96, 122, 30,
          SS_LEFT},
         {WC_BUTTON, L"取消", IDCANCEL, 43, 132, 44, 14, BS_PUSHBUTTON},
     }},
    {IDD_SOURCE_COORD, L"增加点(原始坐标)", 0, 0, 130, 150, kCentredPopup, L"System", 8,
     {
         {WC_STATIC, L"控制点原始坐标:", IDC_LABEL, 4, 4, 90, 10, SS_LEFT},
         {WC_STATIC, L"坐标 X:", IDC_LABEL, 4, 20, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_SC_X, 36, 18, 90, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"坐标 Y:", IDC_LABEL, 4, 35, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_SC_Y, 36, 33, 90, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"坐标 H:", IDC_LABEL, 4, 50, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_SC_H, 36, 48, 90, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"天线高:", IDC_LABEL, 4, 65, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_SC_ANTENNA, 36, 63, 90, 12, platform::kEditStyle},
         {WC_BUTTON, L"直高", IDC_SC_VERTICAL, 4, 79, 38, 11, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"斜高", IDC_SC_SLANT, 46, 79, 38, 11, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"杆高", IDC_SC_POLE, 88, 79, 38, 11, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"注意读取基准站或当前点坐标时必须输入对应基准站或当前点的天线高", IDC_LABEL, 4, 94, 122, 30,
          SS_LEFT | WS_GROUP},
         {WC_BUTTON, L"确定", IDOK, 18, 132, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 68, 132, 44, 14, BS_PUSHBUTTON},
     }},
    {IDD_EDIT_CONTROL_POINT, L"编辑点", 0, 0, 130, 150, kCentredPopup, L"System", 8,
     {
         {WC_STATIC, L"点  名:", IDC_LABEL, 4, 6, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_NAME, 50, 4, 76, 12, platform::kEditStyle},
         {WC_BUTTON, L"", IDC_CP_PICK_KNOWN, 110, 18, 16, 13, BS_PUSHBUTTON},
         {WC_STATIC, L"已知坐标 X:", IDC_LABEL, 4, 34, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_KNOWN_X, 50, 32, 76, 12, platform::kEditStyle},
         {WC_STATIC, L"已知坐标 Y:", IDC_LABEL, 4, 48, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_KNOWN_Y, 50, 46, 76, 12, platform::kEditStyle},
         {WC_STATIC, L"已知坐标 H:", IDC_LABEL, 4, 62, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_KNOWN_H, 50, 60, 76, 12, platform::kEditStyle},
         {WC_BUTTON, L"", IDC_CP_PICK_LIBRARY, 110, 74, 16, 13, BS_PUSHBUTTON},
         {WC_STATIC, L"原始坐标 X:", IDC_LABEL, 4, 90, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_SOURCE_X, 50, 88, 76, 12, platform::kEditStyle},
         {WC_STATIC, L"原始坐标 Y:", IDC_LABEL, 4, 104, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_SOURCE_Y, 50, 102, 76, 12, platform::kEditStyle},
         {WC_STATIC, L"原始坐标 H:", IDC_LABEL, 4, 118, 44, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_CP_SOURCE_H, 50, 116, 76, 12, platform::kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 18, 133, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 68, 133, 44, 14, BS_PUSHBUTTON},
     }},
    {IDD_GEODETIC_INPUT, L"输入大地坐标", 0, 0, 130, 150, kCentredPopup, L"System", 8,
     {
         {WC_BUTTON, L"", IDC_GEO_INPUT_PICK, 110, 2, 16, 13, BS_PUSHBUTTON},
         {WC_STATIC, L"纬  度:", IDC_LABEL, 4, 20, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_GEO_INPUT_B, 36, 18, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"经  度:", IDC_LABEL, 4, 35, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_GEO_INPUT_L, 36, 33, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"高  程:", IDC_LABEL, 4, 50, 30, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_GEO_INPUT_H, 36, 48, 90, 12, platform::kEditStyle},
         {WC_STATIC, L"输入大地坐标格式为dd.mmssssss\r\n例:23度07分59.1234秒,则输入\r\n23.07591234 \r\n本软件经纬度都采用此输入方式",
          IDC_LABEL, 4, 66, 122, 56, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 18, 132, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 68, 132, 44, 14, BS_PUSHBUTTON},
     }},
    {IDD_CARTESIAN_INPUT, L"输入空间直角坐标", 0, 0, 130, 80, kCentredPopup, L"System", 8,
     {
         {WC_STATIC, L"X:", IDC_LABEL, 4, 6, 14, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_XYZ_X, 20, 4, 106, 12, platform::kEditStyle},
         {WC_STATIC, L"Y:", IDC_LABEL, 4, 22, 14, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_XYZ_Y, 20, 20, 106, 12, platform::kEditStyle},
         {WC_STATIC, L"Z:", IDC_LABEL, 4, 38, 14, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_XYZ_Z, 20, 36, 106, 12, platform::kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 18, 60, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 68, 60, 44, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

// Call this from running code before the first of these dialogs is opened, not from another file's
// static initialiser: the table's control lists are built during static initialisation, whose
// order between files is not fixed. Control numbers need to be unique only within one dialog, so
// the name, known-coordinate and library-pick numbers recur in several templates and mean the
// control of the dialog at hand. The labels share IDC_LABEL even within a dialog, so a label that
// code has to find or change needs a number of its own first. The source-point dialog has no IDOK,
// as its choice is made by the five buttons.
void RegisterControlPointDialogs() {
    // The array goes over whole, with no count to keep in step when a template is added. Controls
    // keep their order in the table, which is the tab order of a Win32 dialog and also bounds the
    // radio buttons: WS_GROUP on the first antenna-height button opens their group and WS_GROUP on
    // the hint after the third closes it, so checking one clears just the other two. In the edit
    // dialog each pick button sits directly above its coordinates: the upper covers 18 to 31 with
    // the first known edit at 32, the lower 74 to 87 with the first source edit at 88.
    platform::DialogResources::Register(kControlPointDialogs);
}
