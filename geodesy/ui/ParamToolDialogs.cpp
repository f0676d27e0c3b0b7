// Templates of the parameter view, its pages and the map conversion tool, in dialog units of the
// handheld's 240 x 320 screen.
#include "geodesy/ui/ParamToolDialogs.h"

#include "geodesy/ui/CMapConvertDlg.h"
#include "geodesy/ui/CParamViewDlg.h"
#include "platform/ui/DialogTemplate.h"

#include <initializer_list>
#include <vector>

namespace {

// A page has no caption and needs a parent window to be created in. WS_VISIBLE is left out, so a
// page stays hidden until it is shown, which lets several pages share one place under the tabs.
constexpr DWORD kPage = WS_CHILD;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION;

// Page geometry: a group box per group, one labelled value per row.
constexpr int kPageWidth = 133;
// The tallest page, the ellipsoid one, ends at 138, so 12 units are left: one more row of
// kRowPitch just fits, a second would be cut off. ValuePage does not check this.
constexpr int kPageHeight = 150;
constexpr int kGroupLeft = 2;
constexpr int kGroupWidth = 129;
constexpr int kGroupTitle = 10; // from the group's top to its first row
constexpr int kGroupGap = 4;
// 2 more than kRowHeight, which keeps neighbouring rows apart.
constexpr int kRowPitch = 12;
constexpr int kRowHeight = 10;
constexpr int kLabelLeft = 6;
constexpr int kLabelWidth = 48;
constexpr int kValueLeft = 56;
// Labels run from 6 to 54 and values from 56 to 130, just inside the group box that ends at 131.
// SS_LEFT wraps a text too wide for its column, and the row height then hides the second line.
constexpr int kValueWidth = 74;

// One line of a page. The id goes to the value's static text; the label gets the shared IDC_LABEL
// and cannot be addressed by itself.
struct ValueRow {
    const wchar_t *label;
    UINT id;
};
// An initializer_list does not own its elements: they are temporaries of the braces in the call.
// The groups are therefore for use during that call and must not be stored.
struct ValueGroup {
    const wchar_t *title;
    std::initializer_list<ValueRow> rows;
};

// The controls of a read-only page: its groups one below the other, values as static texts.
std::vector<platform::ControlTemplate> ValuePage(std::initializer_list<ValueGroup> groups) {
    std::vector<platform::ControlTemplate> controls;
    int top = 2;
    for (const ValueGroup &group : groups) {
        // Title band, rows and a margin of 2 at the bottom: 3 rows give 10 + 36 + 2 = 48, 6 rows
        // give 84. The cast keeps the sum in int, as size() is unsigned.
        const int height = kGroupTitle + int(group.rows.size()) * kRowPitch + 2;
        controls.push_back(
            {WC_BUTTON, group.title, IDC_LABEL, kGroupLeft, top, kGroupWidth, height, BS_GROUPBOX});
        int y = top + kGroupTitle;
        for (const ValueRow &row : group.rows) {
            controls.push_back(
                {WC_STATIC, row.label, IDC_LABEL, kLabelLeft, y, kLabelWidth, kRowHeight, SS_LEFT});
            // Starts empty, to be filled through row.id; as a static text it cannot be edited by
            // the user.
            controls.push_back({WC_STATIC, L"", row.id, kValueLeft, y, kValueWidth, kRowHeight, SS_LEFT});
            y += kRowPitch;
        }
        // A first group of 3 rows starts at 2, so the next one starts at 2 + 48 + 4 = 54.
        top += height + kGroupGap;
    }
    return controls;
}

// The pages have one size and the same font as the view, System 8, so their dialog units match and
// 133 x 150 fits into the view's 137 x 168 with room for the tabs. The title is empty, as a page
// has no caption to show it.
platform::DialogTemplate Page(UINT id, std::initializer_list<ValueGroup> groups) {
    return {id, L"", 0, 0, kPageWidth, kPageHeight, kPage, L"System", 8, ValuePage(groups)};
}

// Built by a function, not as a constant table, because the pages' controls come out of ValuePage.
std::vector<platform::DialogTemplate> ParamToolDialogs() {
    std::vector<platform::DialogTemplate> dialogs;
    // The tab control is the only control here and covers the whole dialog; the pages are not part
    // of this template but dialogs of their own.
    dialogs.push_back({IDD_PARAM_VIEW,
                       L"参数查看",
                       0,
                       0,
                       137,
                       168,
                       kPopup,
                       L"System",
                       8,
                       {{WC_TABCONTROL, L"", IDC_PARAM_VIEW_TABS, 0, 0, 137, 168, 0}}});
    // Two groups of 3 and 6 rows; the second runs from 54 to 138.
    dialogs.push_back(Page(IDD_VIEW_ELLIPSOID, {{L"椭球参数",
                                                 {{L"椭球名称:", IDC_VIEW_ELLIPSOID_NAME},
                                                  {L"长半轴:", IDC_VIEW_SEMI_MAJOR},
                                                  {L"扁率:", IDC_VIEW_FLATTENING}}},
                                                {L"投影参数",
                                                 {{L"中央子午线:", IDC_VIEW_CENTRAL_MERIDIAN},
                                                  {L"X加常数:", IDC_VIEW_X_CONSTANT},
                                                  {L"Y加常数:", IDC_VIEW_Y_CONSTANT},
                                                  {L"投影比例尺:", IDC_VIEW_SCALE},
                                                  {L"投影高:", IDC_VIEW_PROJECTION_HEIGHT},
                                                  {L"基准纬度:", IDC_VIEW_BASE_LATITUDE}}}}));
    // The X, Y and H corrections have no page of their own and form the upper group here; the
    // lower one ends at 126.
    dialogs.push_back(Page(IDD_VIEW_FOUR_PARAM, {{L"校正参数",
                                                  {{L"X校正:", IDC_VIEW_CORRECTION_X},
                                                   {L"Y校正:", IDC_VIEW_CORRECTION_Y},
                                                   {L"H校正:", IDC_VIEW_CORRECTION_H}}},
                                                 {L"四参数信息",
                                                  {{L"是否使用:", IDC_VIEW_FOUR_USED},
                                                   {L"ΔX(米):", IDC_VIEW_FOUR_DX},
                                                   {L"ΔY(米):", IDC_VIEW_FOUR_DY},
                                                   {L"旋转角:", IDC_VIEW_FOUR_ROTATION},
                                                   {L"比例尺:", IDC_VIEW_FOUR_SCALE}}}}));
    // Nine rows in one group: 10 + 108 + 2 = 120, so it ends at 122.
    dialogs.push_back(Page(IDD_VIEW_HEIGHT_FIT, {{L"拟合参数信息",
                                                  {{L"是否使用:", IDC_VIEW_FIT_USED},
                                                   {L"A0:", IDC_VIEW_FIT_A0},
                                                   {L"A1:", IDC_VIEW_FIT_A1},
                                                   {L"A2:", IDC_VIEW_FIT_A2},
                                                   {L"A3:", IDC_VIEW_FIT_A3},
                                                   {L"A4:", IDC_VIEW_FIT_A4},
                                                   {L"A5:", IDC_VIEW_FIT_A5},
                                                   {L"X0:", IDC_VIEW_FIT_X0},
                                                   {L"Y0:", IDC_VIEW_FIT_Y0}}}}));
    // The labels give the same units as the seven-parameter entry dialog (metres, arc seconds,
    // ppm), so a value reads here as it is typed there.
    dialogs.push_back(Page(IDD_VIEW_SEVEN_PARAM, {{L"七参数信息",
                                                   {{L"是否使用:", IDC_VIEW_SEVEN_USED},
                                                    {L"ΔX(米):", IDC_VIEW_SEVEN_DX},
                                                    {L"ΔY(米):", IDC_VIEW_SEVEN_DY},
                                                    {L"ΔZ(米):", IDC_VIEW_SEVEN_DZ},
                                                    {L"Δα(″):", IDC_VIEW_SEVEN_RX},
                                                    {L"Δβ(″):", IDC_VIEW_SEVEN_RY},
                                                    {L"Δγ(″):", IDC_VIEW_SEVEN_RZ},
                                                    {L"ΔK(ppm):", IDC_VIEW_SEVEN_SCALE}}}}));
    // Laid out by hand, since ValuePage makes static values only and this tool needs edits and
    // buttons. Within a group the rows step by 12 with edits 11 high, tighter than in the
    // coordinate tools, and the buttons end at 165 of 168, so a further row has no room without
    // moving the rest.
    dialogs.push_back({IDD_MAP_CONVERT,
                       L"地图转换",
                       0,
                       0,
                       137,
                       168,
                       kPopup,
                       L"System",
                       8,
                       {
                           {WC_BUTTON, L"设置", IDC_LABEL, 2, 2, 133, 34, BS_GROUPBOX},
                           {WC_STATIC, L"纬度", IDC_LABEL, 6, 13, 16, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LAT_SCALE_MM, 24, 11, 32, 11, platform::kEditStyle},
                           {WC_STATIC, L"毫米 =", IDC_LABEL, 58, 13, 26, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LAT_SCALE_SECONDS, 86, 11, 32, 11, platform::kEditStyle},
                           {WC_STATIC, L"秒", IDC_LABEL, 120, 13, 10, 10, SS_LEFT},
                           {WC_STATIC, L"经度", IDC_LABEL, 6, 25, 16, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LON_SCALE_MM, 24, 23, 32, 11, platform::kEditStyle},
                           {WC_STATIC, L"毫米 =", IDC_LABEL, 58, 25, 26, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LON_SCALE_SECONDS, 86, 23, 32, 11, platform::kEditStyle},
                           {WC_STATIC, L"秒", IDC_LABEL, 120, 25, 10, 10, SS_LEFT},
                           {WC_BUTTON, L"输入", IDC_LABEL, 2, 38, 133, 60, BS_GROUPBOX},
                           {WC_STATIC, L"纬度B  度分:", IDC_LABEL, 6, 49, 50, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LAT_DM, 58, 47, 72, 11, platform::kEditStyle},
                           {WC_STATIC, L"秒(毫米):", IDC_LABEL, 6, 61, 50, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LAT_OFFSET_MM, 58, 59, 72, 11, platform::kEditStyle},
                           {WC_STATIC, L"经度L  度分:", IDC_LABEL, 6, 73, 50, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LON_DM, 58, 71, 72, 11, platform::kEditStyle},
                           {WC_STATIC, L"秒(毫米):", IDC_LABEL, 6, 85, 50, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_LON_OFFSET_MM, 58, 83, 72, 11, platform::kEditStyle},
                           {WC_BUTTON, L"结果", IDC_LABEL, 2, 100, 133, 48, BS_GROUPBOX},
                           {WC_STATIC, L"点名:", IDC_LABEL, 6, 111, 20, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_NAME, 26, 109, 40, 11, platform::kEditStyle},
                           {WC_STATIC, L"属性:", IDC_LABEL, 70, 111, 20, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_ATTRIBUTE, 90, 109, 40, 11, platform::kEditStyle},
                           {WC_STATIC, L"坐标x:", IDC_LABEL, 6, 123, 24, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_X, 32, 121, 98, 11, platform::kEditStyle},
                           {WC_STATIC, L"坐标y:", IDC_LABEL, 6, 135, 24, 10, SS_LEFT},
                           {WC_EDIT, L"", IDC_MAP_Y, 32, 133, 98, 11, platform::kEditStyle},
                           {WC_BUTTON, L"转换", IDC_MAP_CONVERT, 4, 151, 36, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"存入坐标库", IDC_MAP_STORE, 44, 151, 50, 14, BS_PUSHBUTTON},
                           {WC_BUTTON, L"退出", IDCANCEL, 98, 151, 36, 14, BS_PUSHBUTTON},
                       }});
    return dialogs;
}

} // namespace

// Has to run before the parameter view or the map conversion opens: the templates are built in an
// unnamed namespace and are handed over here alone.
void RegisterParamToolDialogs() {
    // The vector is a temporary that lives until the end of this statement, unlike the tables with
    // static lifetime that the coordinate tools and the parameter entry dialogs register.
    platform::DialogResources::Register(ParamToolDialogs());
}
