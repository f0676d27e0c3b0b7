// Korvel's layouts of shared dialogs whose own templates are drawn for the portrait 240 x 320 screen: on
// Korvel's 320 x 240 screen their lower rows (and with them OK and cancel) lay below the screen's edge.
// Same controls, ids and texts, arranged in dialog units of the landscape screen.
#include "korvel/screen/LandscapeDialogs.h"

#include "common/ui/CSystemInfoDlg.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CSolveParamDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/LandscapeControls.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointsResource.h"
#include "receiver/ui/ReceiverResource.h"

#include <iterator>
#include <vector>

namespace {

using platform::ControlTemplate;
using platform::kEditStyle;

// Unlike kLandscapeDialog this style has no WS_SYSMENU, so the caption asks for no system menu.
constexpr DWORD Dialog = WS_POPUP | WS_CAPTION;
constexpr DWORD Check = BS_AUTOCHECKBOX;

using korvel::Label;

// A static without text but with an id of its own, through which the dialog can write the figure.
// Plain labels share IDC_LABEL and cannot be told apart by id.
ControlTemplate Value(UINT id, int x, int y, int cx) {
    return Label(L"", x, y, cx, id);
}

// One table row: a caption and the id of the control that belongs to it. The label is a borrowed
// pointer, here to string literals, and may be null where the code reading the table handles that.
struct Field {
    const wchar_t *label;
    UINT id;
};

// Labelled edits in two columns, left to right and top to bottom, from y on with the step.
void EditColumns(std::vector<ControlTemplate> &controls, std::initializer_list<Field> fields, int y, int step,
                 int labelWidth) {
    int i = 0;
    for (const Field &f : fields) {
        // Even indexes go to the left column and odd ones to the right, and i / 2 is the row. With
        // y 20 and step 16 the fourth field (i = 3) lands at x 92, row 36. The order of the list
        // therefore decides the layout.
        const int x = i % 2 == 0 ? 6 : 92, row = y + i / 2 * step;
        controls.push_back(Label(f.label, x, row + 2, labelWidth));
        // Label, gap of 2 and edit together take 84 units whatever the label width. With a label
        // of 34 the edit is 48 wide and ends at x + 84, which is 90 on the left and 176 on the
        // right, inside a dialog 180 wide.
        controls.push_back(
            {WC_EDIT, L"", f.id, x + labelWidth + 2, row, 84 - labelWidth - 2, 12, kEditStyle});
        ++i;
    }
}

// The pair is placed for a dialog 180 wide: 34 to 78 and 100 to 144. Only the row and the height
// vary, so a dialog of another width needs its own buttons.
std::vector<ControlTemplate> OkCancel(int y, int height) {
    return {{WC_BUTTON, L"确定", IDOK, 34, y, 44, height, BS_DEFPUSHBUTTON},
            {WC_BUTTON, L"取消", IDCANCEL, 100, y, 44, height, BS_PUSHBUTTON}};
}

// The first list is taken by value, so the caller's list stays as it was. The second list goes
// behind it, and since the order of a template is also the tab order, the buttons are reached
// after the fields.
std::vector<ControlTemplate> Joined(std::vector<ControlTemplate> a, const std::vector<ControlTemplate> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<platform::DialogTemplate> ParameterDialogs() {
    using O = COverLimitDlg;
    using F = CSetFourParamDlg;
    using S = CSetSevenParamDlg;
    // The ids come from the dialog classes themselves, so the code of those dialogs finds its
    // controls in this layout without a change.
    std::vector<ControlTemplate> four{{WC_BUTTON, L"启用四参数", F::IDC_ENABLE, 6, 4, 80, 12, Check}};
    EditColumns(four,
                {{L"ΔX(米):", F::IDC_DX},
                 {L"ΔY(米):", F::IDC_DY},
                 {L"旋转角:", F::IDC_ROTATION},
                 {L"比  例:", F::IDC_SCALE}},
                20, 16, 34);
    // The two rows of edits start at 20 and 36 and end at 48, which leaves this note 54 to 64 and
    // the buttons 72 to 88 in a height of 94.
    four.push_back(Label(L"注：旋转角输入方式为dd.mmssssss", 6, 54, 170));

    std::vector<ControlTemplate> seven{{WC_BUTTON, L"启用七参数", S::IDC_ENABLE, 6, 4, 80, 12, Check}};
    // Seven fields need four rows, the last with its left half only: i = 6 gives row 20 + 3 * 15 =
    // 65, ending at 77, above the buttons at 88. An eighth field would fill the free half, a ninth
    // would start at 80 and run into the buttons.
    EditColumns(seven,
                {{L"ΔX(米):", S::IDC_DX},
                 {L"ΔY(米):", S::IDC_DY},
                 {L"ΔZ(米):", S::IDC_DZ},
                 {L"ΔK(ppm):", S::IDC_DK},
                 {L"Δα(″):", S::IDC_WX},
                 {L"Δβ(″):", S::IDC_WY},
                 {L"Δγ(″):", S::IDC_WZ}},
                20, 15, 40);

    return {
        {O::IDD, L"超限提示", 0, 0, 180, 100, Dialog | DS_CENTER, L"System", 9,
         Joined({{WC_STATIC, L"", O::IDC_TEXT, 4, 4, 172, 44, SS_LEFT},
                 {WC_STATIC, L"使用该控制点文件,可能会产生错误的测量结果。 确定使用吗?", IDC_LABEL, 4, 50,
                  172, 20, SS_LEFT}},
                OkCancel(78, 14))},
        {F::IDD, L"设置四参数", 0, 0, 180, 94, Dialog, L"System", 9, Joined(four, OkCancel(72, 16))},
        {S::IDD, L"设置七参数", 0, 0, 180, 110, Dialog, L"System", 9, Joined(seven, OkCancel(88, 16))},
    };
}

// 查找 of the coordinate library: the found names beside the chosen point's figures.
platform::DialogTemplate LibraryFindDialog() {
    // The list takes the left side from 20 to 112, and everything from x 92 on belongs to the
    // chosen point and the buttons.
    std::vector<ControlTemplate> c{
        {WC_EDIT, L"", IDC_FIND_TEXT, 4, 4, 120, 12, kEditStyle},
        {WC_BUTTON, L"查找", IDC_FIND_SEARCH, 128, 3, 48, 14, BS_PUSHBUTTON},
        {WC_LISTBOX, L"", IDC_FIND_LIST, 4, 20, 84, 92, WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
    };
    const Field figures[] = {
        {L"X", IDC_FIND_X}, {L"Y", IDC_FIND_Y}, {L"H", IDC_FIND_H}, {L"编码", IDC_FIND_CODE}};
    for (int i = 0; i < int(std::size(figures)); ++i) {
        // The rows start at 20, 34, 48 and 62, and the last edit ends at 74, clear of the buttons
        // at 98. The edits are read-only because they show figures and take none.
        const int y = 20 + 14 * i;
        c.push_back(Label(figures[i].label, 92, y + 2, 18));
        c.push_back({WC_EDIT, L"", figures[i].id, 112, y, 64, 12, platform::kReadOnlyEditStyle});
    }
    c.push_back({WC_BUTTON, L"确定", IDOK, 92, 98, 40, 14, BS_DEFPUSHBUTTON});
    c.push_back({WC_BUTTON, L"取消", IDCANCEL, 136, 98, 40, 14, BS_PUSHBUTTON});
    return {IDD_LIBRARY_FIND, L"查找", 0, 0, 180, 116, Dialog | DS_CENTER, L"System", 8, c};
}

// 天线高计算工具: the entry (Korvel's label names the antenna height) and its kind on one row.
platform::DialogTemplate AntennaHeightDialog() {
    // WS_GROUP on the first radio button opens the group and the second joins it by following
    // without that style, so choosing one clears the other. Keep the two in this order and give
    // the second no WS_GROUP. The button that leaves the dialog carries IDCANCEL, and there is no
    // IDOK, as the calculation has an id of its own.
    return {IDD_ANTENNA_HEIGHT,
            L"天线高计算工具",
            0,
            0,
            180,
            110,
            Dialog,
            L"System",
            8,
            {
                Label(L"输入天线高(米):", 4, 8, 58),
                {WC_EDIT, L"", IDC_ANT_INPUT, 64, 6, 44, 12, kEditStyle},
                {WC_BUTTON, L"斜高", IDC_ANT_SLANT, 112, 8, 30, 10, BS_AUTORADIOBUTTON | WS_GROUP},
                {WC_BUTTON, L"杆高", IDC_ANT_POLE, 144, 8, 30, 10, BS_AUTORADIOBUTTON},
                Label(L"直高(米):", 4, 24, 40),
                {WC_EDIT, L"", IDC_ANT_VERTICAL, 46, 22, 60, 12, platform::kReadOnlyEditStyle},
                Label(L"主机类型:", 4, 40, 40),
                {WC_EDIT, L"", IDC_ANT_RECEIVER_TYPE, 46, 38, 86, 12, platform::kReadOnlyEditStyle},
                Label(L"天线类型:", 4, 56, 40),
                {WC_EDIT, L"", IDC_ANT_ANTENNA_TYPE, 46, 54, 86, 12, platform::kReadOnlyEditStyle},
                Label(L"说明:输入斜高或杆高,计算直高。", 4, 72, 172),
                {WC_BUTTON, L"计算", IDC_ANT_CALCULATE, 34, 88, 44, 16, BS_PUSHBUTTON},
                {WC_BUTTON, L"退出", IDCANCEL, 100, 88, 44, 16, BS_PUSHBUTTON},
            }};
}

// 系统信息: the program memory on the left, the storage on the right, the battery below.
platform::DialogTemplate SystemInfoDialog() {
    using I = CSystemInfoDlg;
    constexpr DWORD ValueStyle = ES_RIGHT | ES_READONLY | WS_BORDER;
    std::vector<ControlTemplate> c{Label(L"单位:KB", 4, 4, 60)};
    // The rows are dealt out left, right, left, right, so program and storage entries must
    // alternate to stay in their columns. An entry inserted in the middle would move all later
    // ones to the other side.
    const Field rows[] = {
        {L"程序内存(总计)", I::IDC_PROGRAM_TOTAL}, {L"存储内存(总计)", I::IDC_STORAGE_TOTAL},
        {L"已使用", I::IDC_PROGRAM_USED},          {L"已使用", I::IDC_STORAGE_USED},
        {L"程序内存  剩余", I::IDC_PROGRAM_FREE},  {L"存储内存  剩余", I::IDC_STORAGE_FREE},
        {L"剩余电量(%)", I::IDC_BATTERY_PERCENT},  {L"电池温度(度)", I::IDC_BATTERY_TEMPERATURE},
        {L"电池电压(V)", I::IDC_BATTERY_VOLTAGE}};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // The ninth entry (i = 8) stands alone at the left with y = 16 + 14 * 4 = 72 and ends at
        // 84, within the height of 90. A tenth would fit beside it, but another row would need a
        // taller dialog.
        const int x = i % 2 == 0 ? 2 : 92, y = 16 + 14 * (i / 2);
        c.push_back({WC_STATIC, rows[i].label, IDC_LABEL, x, y + 2, 50, 9, SS_LEFT});
        c.push_back({WC_EDIT, L"", rows[i].id, x + 48, y, 38, 12, ValueStyle});
    }
    return {I::IDD, L"系统信息", 0, 0, 180, 90, Dialog, L"System", 9, c};
}

// 信息显示: the tabs over the whole dialog, OK at the right of their row, so that the sky plot's 170
// pixels fit a page; each page's rows in two columns.
std::vector<platform::DialogTemplate> ReceiverInfoDialogs() {
    // The size shared by all pages, 4 units narrower and 20 lower than the dialog that holds them;
    // the rest of the height leaves space for the row of tabs. Contents must end by x 176 and y
    // 104.
    constexpr int PageWidth = 176, PageHeight = 104;
    std::vector<ControlTemplate> position{Label(L"时间:", 2, 2, 26), Value(IDC_POS_TIME, 28, 2, 148)};
    const Field left[] = {{L"经度:", IDC_POS_LON},
                          {L"纬度:", IDC_POS_LAT},
                          {L"椭球高:", IDC_POS_HGT},
                          {L"状态:", IDC_POS_STATUS},
                          {L"卫星:", IDC_POS_SATELLITES}};
    const Field right[] = {{L"北(X):", IDC_POS_GRID_X}, {L"东(Y):", IDC_POS_GRID_Y},
                           {L"高(H):", IDC_POS_GRID_H}, {L"PDOP:", IDC_POS_PDOP},
                           {L"HRMS:", IDC_POS_HRMS},    {L"VRMS:", IDC_POS_VRMS}};
    // The loop runs over the right table, which has six rows against five on the left, and the
    // check inside keeps it from reading past the left one. Should the left table become the
    // longer, its extra rows would not be placed, so the bound would have to change with it.
    for (int i = 0; i < int(std::size(right)); ++i) {
        const int y = 14 + 12 * i;
        if (i < int(std::size(left))) {
            position.push_back(Label(left[i].label, 2, y, 26));
            position.push_back(Value(left[i].id, 28, y, 62));
        }
        position.push_back(Label(right[i].label, 92, y, 24));
        position.push_back(Value(right[i].id, 116, y, 60));
    }

    // Reference point page: the base's own figures on the left, the reference figures on the right.
    const Field base[] = {{L"纬度:", IDC_REF_BASE_LAT},
                          {L"经度:", IDC_REF_BASE_LON},
                          {L"椭球高:", IDC_REF_BASE_HGT},
                          {L"北(X):", IDC_REF_BASE_X},
                          {L"东(Y):", IDC_REF_BASE_Y},
                          {L"高(H):", IDC_REF_BASE_H},
                          {L"空间距离:", IDC_REF_SPACE_DISTANCE},
                          {L"平面距离:", IDC_REF_PLANE_DISTANCE}};
    // The null label marks the one row whose caption is a check box; its value static still gets
    // the id in the table. The loop below relies on that mark, so other rows need a text.
    const Field reference[] = {{L"已知北坐标(X):", IDC_REF_KNOWN_X}, {L"已知东坐标(Y):", IDC_REF_KNOWN_Y},
                               {L"已知高程(H):", IDC_REF_KNOWN_H},   {L"方位角:", IDC_REF_BASE_AZIMUTH},
                               {nullptr, IDC_REF_DISTANCE},          {L"参考点方位角:", IDC_REF_AZIMUTH},
                               {L"差分格式(ID):", IDC_REF_BASE_TYPE}};
    std::vector<ControlTemplate> refPoint;
    for (int i = 0; i < int(std::size(base)); ++i) {
        const int y = 2 + 10 * i;
        // Built directly and not through Label, whose height of 10 would fill the whole step of
        // 10. At height 8 a gap of 2 remains, and the eighth row starts at 72 and ends at 80.
        refPoint.push_back({WC_STATIC, base[i].label, IDC_LABEL, 2, y, 32, 8, SS_LEFT});
        refPoint.push_back({WC_STATIC, L"", base[i].id, 34, y, 56, 8, SS_LEFT});
    }
    for (int i = 0; i < int(std::size(reference)); ++i) {
        const int y = 2 + 10 * i;
        if (reference[i].label)
            refPoint.push_back({WC_STATIC, reference[i].label, IDC_LABEL, 92, y, 48, 8, SS_LEFT});
        else
            refPoint.push_back({WC_BUTTON, L"参考点距离:", IDC_REF_CHECK, 92, y, 48, 8, BS_AUTOCHECKBOX});
        refPoint.push_back({WC_STATIC, L"", reference[i].id, 140, y, 36, 8, SS_LEFT});
    }

    // The receiver page's text lines in two columns (the text Korvel hands it fills the first).
    std::vector<ControlTemplate> receiverLines;
    constexpr int LinesPerColumn = 8;
    for (int i = 0; i < int(std::size(kInfoReceiverLineIds)); ++i)
        receiverLines.push_back({WC_STATIC, L"", kInfoReceiverLineIds[i], i < LinesPerColumn ? 2 : 90,
                                 2 + 10 * (i % LinesPerColumn), 86, 8, SS_LEFT});

    // The first entry is the dialog itself, with a tab control over its full area and OK on top of
    // the right end of the tab row, from 142 to 180. The others are WS_CHILD pages without caption
    // or border. The sky plot page has no controls in its template, which supplies only the page's
    // area.
    return {
        {IDD_RECEIVER_INFO,
         L"信息显示",
         0,
         0,
         180,
         124,
         Dialog,
         L"System",
         8,
         {{WC_TABCONTROL, L"", UINT(IDC_KINFO_TABS), 0, 0, 180, 124, 0},
          {WC_BUTTON, L"确定", IDOK, 142, 0, 38, 11, BS_DEFPUSHBUTTON}}},
        {IDD_INFO_POSITION, L"", 0, 0, PageWidth, PageHeight, WS_CHILD, L"System", 8, position},
        {IDD_INFO_SATLIST,
         L"",
         0,
         0,
         PageWidth,
         PageHeight,
         WS_CHILD,
         L"System",
         8,
         {{WC_LISTVIEW, L"", UINT(IDC_KINFO_SAT_LIST), 0, 0, 174, 102,
           LVS_REPORT | LVS_SINGLESEL | WS_BORDER}}},
        {IDD_INFO_REFPOINT, L"", 0, 0, PageWidth, PageHeight, WS_CHILD, L"System", 8, refPoint},
        {IDD_INFO_RECEIVER, L"", 0, 0, PageWidth, PageHeight, WS_CHILD, L"System", 8, receiverLines},
        {IDD_INFO_SKYPLOT, L"", 0, 0, PageWidth, PageHeight, WS_CHILD, L"System", 8, {}},
    };
}

} // namespace

// Collects the layouts into one list and registers them in a single call; a new layout has to be
// added to that list to take effect.
void RegisterLandscapeDialogs() {
    std::vector<platform::DialogTemplate> dialogs = ParameterDialogs();
    dialogs.push_back(LibraryFindDialog());
    dialogs.push_back(AntennaHeightDialog());
    dialogs.push_back(SystemInfoDialog());
    // The loop keeps the returned vector alive until it ends, so its elements can be moved out
    // instead of copied with all their controls.
    for (platform::DialogTemplate &d : ReceiverInfoDialogs())
        dialogs.push_back(std::move(d));
    platform::DialogResources::Register(dialogs);
}
