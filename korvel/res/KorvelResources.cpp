/*
 * Holds Korvel's fixed texts, its main menu and its about box as constant tables and hands them to
 * the platform's registries. The tables sit in an unnamed namespace, so other code reaches them
 * through the platform by id and not by name. Command ids such as ID_RESULT_OUTPUT tie a menu item
 * to its text in the string table, so both entries have to keep the same id.
 */
#include "korvel/res/KorvelResources.h"

#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameResources.h"

#include <iterator>

namespace korvel {
namespace {

// The IDR_MAINFRAME text has seven fields split by \n, in the order of an MFC document template
// string; empty fields keep their place, so dropping one \n shifts those after it. The command
// texts hold a longer and a shorter wording on either side of the \n. The tab titles take the five
// ids from IDS_KINFO_TAB_FIRST to IDS_KINFO_TAB_FIRST + 4, which must stay free of other strings.
const platform::StringTableEntry Strings[] = {
    {IDR_MAINFRAME, L"Korvel\n\nKorvel\n\n\nKorvel.Document\nKorvel Document"},
    {IDS_APP_NAME, L"Korvel"},
    {IDS_DESKTOP, L"桌面"},
    {IDS_SHORTCUT_NAME, L"Korvel1.0.lnk"},
    {IDS_CONNECT_SHORTCUT, L"连接PC机.lnk"},
    {IDS_PROGRAMS, L"程序"},
    {IDS_COMMUNICATION, L"通信"},
    {IDS_SYSTEM_WRITE_FAILED, L"创建kvsys.sys文件错误,请检查!"},
    {IDS_SYSTEM_READ_FAILED, L"读kvsys.sys文件错误,请检查!"},
    {IDS_PROJECT_WRITE_FAILED, L"创建kvs文件错误,请检查错误!"},
    {IDS_PROJECT_READ_FAILED, L"读取kvs文件错误,请检查错误!"},
    {IDS_PARAM_WRITE_FAILED, L"创建kva文件错误,请检查错误!"},
    {IDS_PARAM_READ_FAILED, L"读kva文件错误,请检查错误!"},
    {IDS_OBEX_SHORTCUT, L"Obex 工具.lnk"},
    {IDS_JOB_EXISTS, L"作业文件已存在，是否覆盖?"},
    {IDS_TITLE_PREFIX, L"Korvel <"},
    {IDS_KINFO_TAB_FIRST, L"点位"},
    {IDS_KINFO_TAB_FIRST + 1, L"星图"},
    {IDS_KINFO_TAB_FIRST + 2, L"星表"},
    {IDS_KINFO_TAB_FIRST + 3, L"基站"},
    {IDS_KINFO_TAB_FIRST + 4, L"其他"},
    {ID_SOLVE_PARAMS, L"求转换参数\n求参数"},
    {ID_CALIBRATION_WIZARD, L"校正向导\n校正"},
    {ID_RESULT_OUTPUT, L"文件输出\n输出"},
    {ID_APP_ABOUT, L"软件信息\n关于"},
};

// An item with a command has its id; one that opens a submenu has id 0 and a child list, as 工具,
// then 参数计算, then 计算四参数 with ID_FOUR_PARAMS. An empty {} item parts groups of commands. The &
// marks the key that picks the item.
const platform::MenuTemplate Menus[] = {
    {IDR_MAINFRAME,
     {
         {L"工程&F",
          0,
          {{L"&1新建工程", ID_NEW_PROJECT},
           {L"&2打开工程", ID_OPEN_PROJECT},
           {L"&3新建文件", ID_NEW_FILE},
           {L"&4打开文件", ID_OPEN_FILE},
           {},
           {L"&5文件输出", ID_RESULT_OUTPUT},
           {L"&6BLH输出", ID_BLH_OUTPUT},
           {},
           {L"&7关闭GPS主机", ID_RECEIVER_POWER_OFF},
           {L"&8退出(&X)", ID_CLOSE_MAIN}}},
         {L"设置&S",
          0,
          {{L"&1坐标系统", ID_COORD_SYSTEM},
           {L"&2求转换参数", ID_SOLVE_PARAMS},
           {L"&3其它设置",
            0,
            {{L"&1存储设置", ID_STORAGE_SETTINGS},
             {L"&2卫星限制", ID_CUTOFF_ANGLE},
             {L"&3时区设置", ID_TIME_ZONE},
             {L"&4移动站天线高", ID_ROVER_ANTENNA},
             {L"VRS模式设置", ID_VRS_MODE}}},
           {L"&4移动站设置", ID_ROVER_SETTINGS},
           {L"&5仪器设置", ID_INSTRUMENT_SETTINGS},
           {L"&6电台设置", ID_RADIO_SETTINGS},
           {L"&7连接仪器", ID_CONNECT_RECEIVER}}},
         {L"测量&E",
          0,
          {{L"&1目标点测量", ID_TARGET_POINT},
           {L"&2点放样", ID_POINT_STAKEOUT},
           {L"&3线放样", ID_LINE_STAKEOUT},
           {L"&4电力线勘测", ID_LINE_SURVEY},
           {L"&5塔基断面放样", ID_TOWER_STAKEOUT}}},
         {L"工具&T",
          0,
          {{L"&1参数计算", 0, {{L"&1计算四参数", ID_FOUR_PARAMS}, {L"&2计算七参数", ID_SEVEN_PARAMS}}},
           {L"&2坐标计算",
            0,
            {{L"&1坐标转换", ID_COORD_CONVERT},
             {L"&2坐标正算", ID_FORWARD_CALC},
             {L"&3坐标反算", ID_INVERSE_CALC},
             {L"&4偏角偏距", ID_BEARING_OFFSET},
             {L"&5偏点计算", ID_OFFSET_POINT},
             {L"&6测边交会", ID_DIST_INTERSECTION},
             {L"&7交会计算", ID_INTERSECTION}}},
           {L"&3其它计算",
            0,
            {{L"&1线中点计算", ID_LINE_MIDPOINT},
             {L"&2夹角计算", ID_ANGLE_CALC},
             {L"&3空间距离", ID_SPACE_DISTANCE},
             {L"&4面积计算", ID_AREA_CALC},
             {L"&5地图转换", ID_MAP_CONVERT},
             {L"&6天线高计算", ID_ANTENNA_HEIGHT}}},
           {L"&4查看测量点", ID_VIEW_POINTS},
           {L"&5数据验证", ID_DATA_VERIFY},
           {L"&6坐标管理库", ID_COORD_LIBRARY},
           {L"&7经纬度库", ID_GEODETIC_LIBRARY},
           {L"&8校正向导", ID_CALIBRATION_WIZARD},
           {L"&9数据后处理", ID_POST_PROCESS}}},
         {L"关于&H", 0, {{L"&3系统信息", ID_SYSTEM_INFO}, {L"&4软件信息", ID_APP_ABOUT}}},
     }},
};

// The box is 150 by 62 dialog units. Both texts start at 8 and are 134 wide, which leaves 8 on the
// right; the button spans 55 to 95, so it is centred, and ends at 54, 8 above the bottom. Changing
// the size means working these out again.
const platform::DialogTemplate Dialogs[] = {
    {IDD_ABOUTBOX,
     L"关于",
     0,
     0,
     150,
     62,
     WS_POPUP | WS_CAPTION,
     L"System",
     9,
     {
         {WC_STATIC, L"Korvel 电力线路测量与放样", 1200, 8, 8, 134, 10, SS_CENTER},
         {WC_STATIC, L"", IDC_ABOUT_VERSION, 8, 22, 134, 10, SS_CENTER},
         {WC_BUTTON, L"确定", IDOK, 55, 40, 40, 14, BS_DEFPUSHBUTTON},
     }},
};

} // namespace

void RegisterResources() {
    // std::size accepts a real array and not a pointer, so the count follows the table when
    // entries are added.
    platform::StringTable::Register(Strings, int(std::size(Strings)));
    // Menus and Dialogs go in without a count and have no end marker, so they must stay arrays
    // whose length is part of their type.
    platform::FrameResources::RegisterMenus(Menus);
    platform::DialogResources::Register(Dialogs);
}

} // namespace korvel
