/*
 * Answers the shared control-point dialogs with Korvel's control numbers and builds the six
 * landscape templates that carry them. The dialogs follow the entry of a point: its known plane
 * coordinates, the way its source coordinates are obtained, then those coordinates with the
 * antenna height; the edit dialog shows both sets at once, and two more take geodetic or cartesian
 * input. The number table and the templates have to agree, since a number changed in one of them
 * alone leaves a dialog without that control.
 */
#include "korvel/coordsys/KorvelControlPoints.h"

#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/IControlPointHost.h"

// Each braced group starts with its dialog's number and is filled by position. A 0 marks a place
// for which Korvel's template has no control. IDC_KCP_PICK is used in three dialogs with three
// roles: the library pick of the known point, the first of the five ways to a source point, and
// the "B" button of the edit. That works because a control number has to be unique only within its
// own dialog.
const ControlPointIds &KorvelControlPointIds() {
    static const ControlPointIds ids{
        {IDD_KCP_ADD_KNOWN, IDC_KCP_NAME, IDC_KCP_KNOWN_X, IDC_KCP_KNOWN_Y, IDC_KCP_KNOWN_H, IDC_KCP_PICK, 0},
        {IDD_KCP_ADD_SOURCE, 0, IDC_KCP_PICK, IDC_KCP_CURRENT, IDC_KCP_BASE, IDC_KCP_GEODETIC,
         IDC_KCP_CARTESIAN},
        {IDD_KCP_SOURCE_COORD, IDC_KCP_SC_X, IDC_KCP_SC_Y, IDC_KCP_SC_H, IDC_KCP_SC_ANTENNA,
         IDC_KCP_SC_VERTICAL, IDC_KCP_SC_SLANT, IDC_KCP_SC_POLE},
        {IDD_KCP_EDIT, IDC_KCP_NAME, IDC_KCP_KNOWN_X, IDC_KCP_KNOWN_Y, IDC_KCP_KNOWN_H, IDC_KCP_SOURCE_X,
         IDC_KCP_SOURCE_Y, IDC_KCP_SOURCE_H, IDC_KCP_PICK_KNOWN, 0, IDC_KCP_PICK},
        {IDD_KCP_GEODETIC_INPUT, IDC_KCP_INPUT_B, IDC_KCP_INPUT_L, IDC_KCP_INPUT_H, IDC_KCP_INPUT_PICK},
        {IDD_KCP_CARTESIAN_INPUT, IDC_KCP_XYZ_X, IDC_KCP_XYZ_Y, IDC_KCP_XYZ_Z},
    };
    return ids;
}

namespace {

namespace korvel_control_points {

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

// Centred on the landscape screen, in "System" 9 like Korvel's other dialogs; at most 180 x 118 units.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | DS_CENTER;

ControlTemplate Label(const wchar_t *text, int x, int y, int cx, int cy = 10) {
    return {WC_STATIC, text, IDC_LABEL, x, y, cx, cy, SS_LEFT};
}
ControlTemplate Edit(UINT id, int x, int y, int cx, bool readOnly = false) {
    return {WC_EDIT, L"", id, x, y, cx, 12, readOnly ? kReadOnlyEditStyle : kEditStyle};
}
ControlTemplate Button(const wchar_t *text, UINT id, int x, int y, int cx, int cy = 14) {
    return {WC_BUTTON, text, id, x, y, cx, cy, BS_PUSHBUTTON};
}
// The small pick button that shows the library icon.
ControlTemplate Pick(UINT id, int x, int y) {
    return Button(L"", id, x, y, 16, 13);
}
// Adds the closing row at height y. The buttons cover 40 to 84 and 96 to 140, so they stand
// centred in a dialog 180 wide. The popup style has no system menu, which makes Cancel the visible
// way out; the source-choice dialog adds its own because it has no OK.
void OkCancel(std::vector<ControlTemplate> &c, int y) {
    c.push_back({WC_BUTTON, L"确定", IDOK, 40, y, 44, 14, BS_DEFPUSHBUTTON});
    c.push_back(Button(L"取消", IDCANCEL, 96, y, 44, 14));
}

std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    {
        std::vector<ControlTemplate> c;
        c.push_back(Label(L"输入控制点已知平面坐标:", 4, 3, 130));
        const struct {
            const wchar_t *label;
            UINT id;
        } rows[] = {{L"点  名:", IDC_KCP_NAME},
                    {L"坐标 X:", IDC_KCP_KNOWN_X},
                    {L"坐标 Y:", IDC_KCP_KNOWN_Y},
                    {L"坐标 H:", IDC_KCP_KNOWN_H}};
        int y = 15;
        // Four rows 13 apart from 15 on, the last edit ending at 54 + 12 = 66, just above the hint
        // at 68. A further row would run into the hint, the buttons and the fixed height of 118.
        for (const auto &row : rows) {
            c.push_back(Label(row.label, 4, y + 2, 30));
            c.push_back(Edit(row.id, 36, y, 140));
            y += 13;
        }
        // After the edits, so that typing starts in the name.
        c.push_back(Pick(IDC_KCP_PICK, 160, 0));
        c.push_back(Label(
            L"增加控制点第一步:\r\n输入控制点的已知平面坐标,使用右上角的选点按钮可以从坐标管理库中选取已"
            L"录入的已知点坐标。",
            4, 68, 172, 32));
        OkCancel(c, 102);
        d.push_back(
            {IDD_KCP_ADD_KNOWN, L"增加点(已知坐标)", 0, 0, 180, 118, kPopup, L"System", 9, std::move(c)});
    }
    {
        std::vector<ControlTemplate> c;
        // Five buttons for the five ways that the hint below counts; a way added or removed here
        // also means changing that text.
        c.push_back(Button(L"从经纬度库选点", IDC_KCP_PICK, 4, 4, 84, 15));
        c.push_back(Button(L"读取当前点坐标", IDC_KCP_CURRENT, 92, 4, 84, 15));
        c.push_back(Button(L"读取基准站坐标", IDC_KCP_BASE, 4, 23, 84, 15));
        c.push_back(Button(L"输入大地坐标", IDC_KCP_GEODETIC, 92, 23, 84, 15));
        c.push_back(Button(L"输入空间直角坐标", IDC_KCP_CARTESIAN, 4, 42, 84, 15));
        c.push_back(Label(L"增加控制点第二步:\r\n控制点的原始坐标可以通过以上五种方式得到", 4, 64, 172, 22));
        c.push_back(Button(L"取消", IDCANCEL, 68, 90, 44, 14));
        d.push_back(
            {IDD_KCP_ADD_SOURCE, L"增加点(原始坐标)", 0, 0, 180, 108, kPopup, L"System", 9, std::move(c)});
    }
    {
        std::vector<ControlTemplate> c;
        c.push_back(Label(L"控制点原始坐标:", 4, 4, 90));
        const struct {
            const wchar_t *label;
            UINT id;
        } rows[] = {{L"坐标 X:", IDC_KCP_SC_X}, {L"坐标 Y:", IDC_KCP_SC_Y}, {L"坐标 H:", IDC_KCP_SC_H}};
        int y = 17;
        for (const auto &row : rows) {
            c.push_back(Label(row.label, 4, y + 2, 30));
            // Read-only: the coordinates arrive from the way chosen before, and the antenna height
            // is what the user types here.
            c.push_back(Edit(row.id, 36, y, 140, true));
            y += 14;
        }
        // After three rows y is 17 + 3 * 14 = 59, and the antenna row, the note and the buttons
        // are all placed from it, so another row above moves them down together.
        c.push_back(Label(L"天线高:", 4, y + 2, 30));
        c.push_back(Edit(IDC_KCP_SC_ANTENNA, 36, y, 52));
        c.push_back(
            {WC_BUTTON, L"直高", IDC_KCP_SC_VERTICAL, 92, y + 1, 28, 11, BS_AUTORADIOBUTTON | WS_GROUP});
        c.push_back({WC_BUTTON, L"斜高", IDC_KCP_SC_SLANT, 120, y + 1, 28, 11, BS_AUTORADIOBUTTON});
        c.push_back({WC_BUTTON, L"杆高", IDC_KCP_SC_POLE, 148, y + 1, 28, 11, BS_AUTORADIOBUTTON});
        // WS_GROUP on the note ends the radio group of the three antenna height kinds, keeping OK
        // and Cancel out of it.
        c.push_back({WC_STATIC, L"注意读取基准站或当前点坐标时必须输入对应基准站或当前点的天线高", IDC_LABEL,
                     4, y + 17, 172, 22, SS_LEFT | WS_GROUP});
        OkCancel(c, y + 42);
        d.push_back({IDD_KCP_SOURCE_COORD, L"增加点(原始坐标)", 0, 0, 180, y + 60, kPopup, L"System", 9,
                     std::move(c)});
    }
    {
        std::vector<ControlTemplate> c;
        c.push_back(Label(L"点  名:", 4, 5, 44));
        c.push_back(Edit(IDC_KCP_NAME, 50, 3, 108));
        const struct {
            const wchar_t *label;
            UINT id;
        } rows[] = {{L"已知坐标 X:", IDC_KCP_KNOWN_X},  {L"已知坐标 Y:", IDC_KCP_KNOWN_Y},
                    {L"已知坐标 H:", IDC_KCP_KNOWN_H},  {L"原始坐标 X:", IDC_KCP_SOURCE_X},
                    {L"原始坐标 Y:", IDC_KCP_SOURCE_Y}, {L"原始坐标 H:", IDC_KCP_SOURCE_H}};
        int y = 18;
        for (const auto &row : rows) {
            c.push_back(Label(row.label, 4, y + 2, 44));
            c.push_back(Edit(row.id, 50, y, 108));
            // The extra 2 units after the known height set the two blocks apart: the known rows
            // stand at 18, 31 and 44, the source rows at 59, 72 and 85.
            y += row.id == IDC_KCP_KNOWN_H ? 15 : 13;
        }
        c.push_back(Pick(IDC_KCP_PICK_KNOWN, 160, 2));
        // Its fixed 59 is the top of the first source row, so it has to move along if the rows
        // above change.
        c.push_back(Button(L"B", IDC_KCP_PICK, 160, 59, 16, 13));
        OkCancel(c, 101);
        d.push_back({IDD_KCP_EDIT, L"编辑点", 0, 0, 180, 118, kPopup, L"System", 9, std::move(c)});
    }
    {
        std::vector<ControlTemplate> c;
        c.push_back(Label(L"纬  度:", 4, 6, 30));
        c.push_back(Edit(IDC_KCP_INPUT_B, 36, 4, 120));
        c.push_back(Label(L"经  度:", 4, 20, 30));
        c.push_back(Edit(IDC_KCP_INPUT_L, 36, 18, 120));
        c.push_back(Label(L"高  程:", 4, 34, 30));
        c.push_back(Edit(IDC_KCP_INPUT_H, 36, 32, 120));
        c.push_back(Pick(IDC_KCP_INPUT_PICK, 160, 3));
        // Minutes and seconds need both digits: 23°07' is typed 23.07, whereas 23.7 would read as
        // 70 minutes.
        c.push_back(Label(L"输入大地坐标格式为dd.mmssssss\r\n例:23度07分59.1234秒,则输入\r\n23.07591234 "
                          L"\r\n本软件经纬度都采用此输入方式",
                          4, 48, 172, 32));
        OkCancel(c, 84);
        d.push_back(
            {IDD_KCP_GEODETIC_INPUT, L"输入大地坐标", 0, 0, 180, 102, kPopup, L"System", 9, std::move(c)});
    }
    {
        std::vector<ControlTemplate> c;
        const struct {
            const wchar_t *label;
            UINT id;
        } rows[] = {{L"X:", IDC_KCP_XYZ_X}, {L"Y:", IDC_KCP_XYZ_Y}, {L"Z:", IDC_KCP_XYZ_Z}};
        int y = 4;
        for (const auto &row : rows) {
            c.push_back(Label(row.label, 4, y + 2, 14));
            c.push_back(Edit(row.id, 20, y, 156));
            y += 15;
        }
        // With three rows of 15 from 4 on, y is 49 here: the buttons stand at 53 and the dialog is
        // 71 high.
        OkCancel(c, y + 4);
        d.push_back({IDD_KCP_CARTESIAN_INPUT, L"输入空间直角坐标", 0, 0, 180, y + 22, kPopup, L"System", 9,
                     std::move(c)});
    }
    return d;
}

} // namespace korvel_control_points

} // namespace

// Unlike the calculators' registration, this one does not register the shared templates itself, so
// the caller has to do that first. The static vector is built once, however often the function is
// called.
void RegisterKorvelControlPointDialogs() {
    static const std::vector<platform::DialogTemplate> dialogs = korvel_control_points::BuildDialogs();
    platform::DialogResources::Register(dialogs);
}
