/*
 * Holds the program's strings, menu, tool bars and dialog templates as constant tables and hands
 * them to the platform layer, which then finds them by id. The ids come from QuarnoResource.h, but
 * many rows write the bare number, so a changed constant has to be searched for here too.
 * RegisterResources is the one entry point: it passes on the four tables and then has the tool-bar
 * images registered. It has to run before a frame, bar or dialog asks for one of these ids. The
 * tables stay private to this file through the unnamed namespace.
 */
#include "quarno/res/QuarnoResources.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/res/ToolBarImages.h"

#include <iterator>

namespace quarno {
namespace {

using platform::MenuItemTemplate;

// Command strings are "prompt\ntip"; the tip labels tool-bar buttons.
const platform::StringTableEntry Strings[] = {
    {IDR_MAINFRAME, L"Quarno\n\nQuarno\n(*.map)\n.map\nQuarno.Document\nQuarno Document"},
    {ID_STORE_TARGET_POINT, L"目标点测量\n存点"},
    {ID_ZOOM_IN, L"放大\n放大"},
    {ID_ZOOM_OUT, L"缩小\n缩小"},
    {ID_WHOLE_MAP, L"显示全图\n全图"},
    {ID_FEATURE_SURVEY, L"地物测量\n地物"},
    {ID_DRAW_TOOL_BUTTON, L"绘图工具\n绘"},
    {ID_TOGGLE_INFOBAR, L"信息栏开关\n信息"},
    {ID_VIEW_PARAMS, L"参数浏览\n参数"},
    {ID_VIEW_SATELLITES, L"查看卫星图\n卫星"},
    {ID_SAVE_MAP, L"保存\n保存"},
    {50002, L"创建Ini文件错误,请检查错误!"},
    {50229, L"向东"},
    {50230, L"向南"},
    {50231, L"向西"},
    {50232, L"向北"},
    {50047, L"读par文件错误,请检查错误!"},
    {50049, L"读取Ini文件错误,请检查错误!"},
    {IDS_SYSTEM_WRITE_FAILED, L"创建esystem.sys文件错误,请检查!"},
    {50051, L"读esystem.sys文件错误,请检查!"},
    {50052, L"创建Ini文件错误,请检查错误!"},
    {IDS_BLUETOOTH_SEARCH_DONE, L"设置连接蓝牙地址成功"},
    {IDS_KEY_HELP_TITLE, L"快捷键提示:"},
    {IDS_KEY_HELP,
     L"\n按'0'GPS工具栏开关\n按'1'图形操作工具栏开关\n按'2'图形绘制工具栏开关\n按'3'图形编辑工具栏开关"
     L"\n按'5'刷新屏幕\n按'6'BLH与xyh变换\n按'7'缩小\n按'8'显示全图\n按'9'放大\n\n按'A'键保存测量点"
     L"\n按'B'两次查看测量点\n按'D'GPS信息栏开关\n按'E'电子平板开关\n按'F'角点坐标开关\n按'G'导航模式"
     L"\n按'X'退出Quarno"},
};

// Each top-level entry has the id 0 and carries its items in the nested list; an item has a text
// and the command it sends. An empty {} has neither and separates groups. ID_APP_EXIT and
// ID_APP_ABOUT are the framework's standard commands, the others the program's own. A new item
// also needs a handler for its command, as nothing here ties the two together.
const platform::MenuTemplate Menus[] = {
    {IDR_MAINFRAME,
     {
         {L"文件", 0, {{L"保存", ID_SAVE_MAP}, {}, {L"退出", ID_APP_EXIT}}},
         {L"计算",
          0,
          {{L"坐标正算", ID_FORWARD_CALC},
           {L"坐标反算", ID_INVERSE_CALC},
           {L"偏角偏距", ID_BEARING_OFFSET},
           {L"偏点计算", ID_OFFSET_POINT},
           {L"交会计算", ID_INTERSECTION},
           {L"测边交会", ID_DIST_INTERSECTION},
           {L"线中点计算", ID_LINE_MIDPOINT},
           {L"夹角计算", ID_ANGLE_CALC},
           {},
           {L"坐标转换", ID_COORD_CONVERT},
           {L"地图转换", ID_MAP_CONVERT},
           {L"空间距离", ID_SPACE_DISTANCE},
           {L"天线高计算", ID_ANTENNA_HEIGHT}}},
         {L"仪器",
          0,
          {{L"连接仪器", ID_CONNECT_RECEIVER},
           {L"查看卫星图", ID_VIEW_SATELLITES},
           {L"启动差分", ID_SBAS_ON},
           {L"关闭差分", ID_SBAS_OFF},
           {},
           {L"单点导航", ID_SINGLE_POINT_NAVI},
           {L"线段导航", ID_LINE_NAVI},
           {L"启用", ID_NAVI_ENABLE}}},
         {L"系统",
          0,
          {{L"参数浏览", ID_VIEW_PARAMS},
           {L"查看测量点", ID_VIEW_SURVEY_POINTS},
           {L"信息颜色", ID_INFOBAR_SETTINGS},
           {L"背景设置", ID_BACKGROUND_SETTINGS},
           {L"系统信息", ID_SYSTEM_INFO},
           {L"软件信息", ID_APP_ABOUT},
           {},
           {L"关闭手簿", ID_POWER_OFF}}},
     }},
};

// Each row is a bar's id and its buttons' commands from left to right, as plain numbers. The first
// bar reads zoom in, zoom out, pan, zoom window, whole map, centre on position, coordinate query,
// azimuth and distance, undo, redo. The lone 3 in the GPS bar is ID_STORE_TARGET_POINT. Moving a
// number moves the button, so check the bar's images when the order changes.
const platform::ToolBarTemplate ToolBars[] = {
    {IDR_TOOLBAR_OPERATION, {32790, 33812, 32793, 32795, 32797, 32781, 32995, 32799, 32850, 32851}},
    {IDR_TOOLBAR_DRAW, {32806, 32808, 32809, 32898, 32899, 32810, 32811, 32812, 32813, 32804}},
    {IDR_TOOLBAR_EDIT, {32814, 32815, 32816, 32817, 32819, 32820, 32821, 32823, 32825, 32805}},
    {IDR_TOOLBAR_GPS, {32773, 32997, 32837, 32998, 32848, 3, 32828, 32830, 32999}},
};

// Positions and sizes are in dialog units, which scale with the font named in the row. Pop-up rows
// with WS_VISIBLE are the modeless warnings, which would otherwise stay hidden once created; the
// bars are WS_CHILD, as they live inside another window. In the information bar the left values
// end at x = 68 (20 + 48 for the name, 12 + 56 for the coordinates), so right alignment lines them
// up, and the right captions start at 70. Its rows are 9 units high and 9 apart, leaving no room
// for a taller font.
const platform::DialogTemplate Dialogs[] = {
    {IDD_ABOUTBOX,
     L"关于 Quarno",
     0,
     0,
     130,
     60,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_STATIC, L"Quarno Version 2.0", 1200, 10, 12, 110, 10, SS_CENTER},
         {WC_BUTTON, L"确定", IDOK, 45, 36, 40, 14, BS_DEFPUSHBUTTON},
     }},
    // The warnings about the job's parameters (modeless, shown by the receiver line dispatch).
    {197,
     L"提示",
     10,
     40,
     115,
     60,
     WS_POPUP | WS_CAPTION | WS_VISIBLE,
     L"System",
     9,
     {
         {WC_STATIC, L"中央子午线设置错误\r\n请重新设置!", 1201, 6, 6, 103, 28, SS_LEFT},
         {WC_BUTTON, L"退出", IDOK, 38, 40, 40, 14, BS_DEFPUSHBUTTON},
     }},
    {15190,
     L"提示",
     10,
     40,
     115,
     70,
     WS_POPUP | WS_CAPTION | WS_VISIBLE,
     L"System",
     9,
     {
         {WC_STATIC, L"四参数设置错误。\r\n四参数的比例参数应该在\r\n(0.95~1.05)之间\r\n请检查后重新设置!",
          1202, 6, 4, 103, 44, SS_LEFT},
         {WC_BUTTON, L"退出", IDOK, 38, 52, 40, 14, BS_DEFPUSHBUTTON},
     }},
    // The information bar's settings: the colour of its values and bold text.
    {138,
     L"信息栏设置",
     0,
     0,
     126,
     45,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_STATIC, L"信息栏颜色", 1203, 6, 6, 44, 10, SS_LEFT},
         {WC_BUTTON, L"", 1003, 52, 4, 40, 13, BS_PUSHBUTTON},
         {WC_BUTTON, L"信息栏粗体显示", 1004, 6, 20, 86, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"确定", IDOK, 96, 4, 26, 13, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 96, 20, 26, 13, BS_PUSHBUTTON},
     }},
    // The symbol settings: library codes on the left, codes in use on the right, layer by layer.
    {189,
     L"符号设置",
     0,
     0,
     134,
     150,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_BUTTON, L"线型符号", 1264, 4, 5, 50, 10, BS_AUTOCHECKBOX},
         {WC_COMBOBOX, L"", 1361, 58, 3, 72, 100, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_STATIC, L"符号库", 1205, 4, 19, 52, 9, SS_LEFT},
         {WC_STATIC, L"使用中", 1206, 80, 19, 52, 9, SS_LEFT},
         {WC_LISTBOX, L"", 1261, 4, 29, 52, 98, LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER},
         {WC_BUTTON, L">>", 1263, 60, 37, 16, 13, BS_PUSHBUTTON},
         {WC_BUTTON, L">", 1266, 60, 55, 16, 13, BS_PUSHBUTTON},
         {WC_BUTTON, L"<", 1267, 60, 73, 16, 13, BS_PUSHBUTTON},
         {WC_BUTTON, L"<<", 1265, 60, 91, 16, 13, BS_PUSHBUTTON},
         {WC_LISTBOX, L"", 1262, 80, 29, 50, 98, LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER},
         {WC_BUTTON, L"确定", IDOK, 30, 132, 34, 13, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 70, 132, 34, 13, BS_PUSHBUTTON},
     }},
    // The navigation bar: empty, it paints its own table (two sections of two 18-pixel rows).
    {IDD_NAVIBAR, L"", 0, 0, 141, 44, WS_CHILD, L"System", 10, {}},
    // The information bar: four rows of a caption and a value on each side.
    {IDD_INFOBAR,
     L"",
     0,
     0,
     141,
     40,
     WS_CHILD,
     L"System",
     10,
     {
         {WC_STATIC, L"点名:", 1029, 2, 1, 20, 9, SS_LEFT},
         {WC_STATIC, L"", 1120, 20, 1, 48, 9, SS_RIGHT},
         {WC_STATIC, L"状态:", 1033, 70, 1, 22, 9, SS_LEFT},
         {WC_STATIC, L"", 1558, 92, 1, 48, 9, SS_LEFT},
         {WC_STATIC, L"x:", 1030, 2, 10, 10, 9, SS_LEFT},
         {WC_STATIC, L"", 1122, 12, 10, 56, 9, SS_RIGHT},
         {WC_STATIC, L"PDOP:", 1034, 70, 10, 22, 9, SS_LEFT},
         {WC_STATIC, L"", 1312, 92, 10, 48, 9, SS_LEFT},
         {WC_STATIC, L"y:", 1031, 2, 19, 10, 9, SS_LEFT},
         {WC_STATIC, L"", 1121, 12, 19, 56, 9, SS_RIGHT},
         {WC_STATIC, L"HRMS:", 1035, 70, 19, 22, 9, SS_LEFT},
         {WC_STATIC, L"", 1325, 92, 19, 48, 9, SS_LEFT},
         {WC_STATIC, L"h:", 1032, 2, 28, 10, 9, SS_LEFT},
         {WC_STATIC, L"", 1123, 12, 28, 56, 9, SS_RIGHT},
         {WC_STATIC, L"VRMS:", 1036, 70, 28, 22, 9, SS_LEFT},
         {WC_STATIC, L"", 1322, 92, 28, 48, 9, SS_LEFT},
     }},
};

} // namespace

// Call this once start-up of global objects is over, not from the constructor of a global such as
// theApp: the order in which globals of different source files are built is not fixed, so the
// tables might not be ready yet.
void RegisterResources() {
    // This call takes a pointer and a count. std::size works the count out from the array, so new
    // strings need no other change.
    platform::StringTable::Register(Strings, int(std::size(Strings)));
    platform::FrameResources::RegisterMenus(Menus);
    platform::FrameResources::RegisterToolBars(ToolBars);
    platform::DialogResources::Register(Dialogs);
    RegisterToolBarImages();
}

} // namespace quarno
