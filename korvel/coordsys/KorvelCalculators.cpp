/*
 * Gives the shared calculators Korvel's texts and settings, lays out their windows for the
 * landscape screen and starts the one asked for. BuildDialogs assembles the templates from small
 * helpers and takes the control numbers from the shared dialog classes, so those classes find
 * their controls in the new layout. RegisterKorvelCalcDialogs has to run before the first
 * calculator is opened. RunKorvelCalculator then joins the caller's host with the one static
 * flavour in a CalcContext and hands that to the dialog class of the chosen calculator.
 */
#include "korvel/coordsys/KorvelCalculators.h"

#include "calc/CalcFlavour.h"
#include "calc/ui/CAngleCalcDlg.h"
#include "calc/ui/CCogoCalcDlgs.h"
#include "calc/ui/CalcDialogs.h"
#include "calc/ui/CalcRun.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

// Filled by position: the entries stand in the order of CalcFlavour's members, so a text added or
// dropped in the middle shifts the ones after it. In the list that begins with an empty text, the
// five distance-intersection messages sit at 1 to 5. By their wording the last two are for circles
// that do not meet: with points 10 apart, distances 3 and 4 add up to 7 and fall short, while 20
// and 5 differ by 15, so one circle lies inside the other.
const CalcFlavour &KorvelCalcFlavour() {
    static const CalcFlavour flavour{
        L"calcoord.xyh",
        false,
        true,
        L"输入",
        L"结果",
        L"图形",
        L"交会",
        L"偏距",
        L"坐标反算——计算成功",
        L"方  位",
        L"距  离",
        L"高  差",
        {L"测边交会计算——计算成功", L"交会点点名", L"交会点坐标"},
        {L"交会计算——计算成功", L"交点点名", L"交点坐标"},
        {L"偏点计算——计算成功", L"偏点点名", L"偏点坐标"},
        {L"坐标正算——计算成功", L"点名", L"坐标"},
        L"交点坐标h:",
        L"偏角偏距计算——计算成功",
        L"起点距",
        L"终点距",
        L"偏移距",
        L"偏转角度",
        {L"左偏", L"右偏", L"度", L"分", L"秒"},
        L"请输入正确数据",
        L"请计算后再保存坐标!",
        L"保存成功",
        {L"", L"起点距不能为负，请重新输入!", L"终点距不能为负，请重新输入!",
         L"起点和终点距不能为同一个点，请重新输入!", L"起点和终点距之和不能小于两点间距离，请重新输入!",
         L"起点和终点距之差不能大于两点间距离，请重新输入!"},
        L"信息提示",
        L"输入的点不对,请检查",
        L"三点投影不在一条直线上,请检查",
        L"请计算后再存储",
        L"中点点名为空,请输入点名后再存储",
        L"保存成功",
        L"保存失败,请检查存储卡!",
    };
    return flavour;
}

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

// Korvel's landscape screen: pages of 178 x 106 and frames of 179 x 118 dialog units in "System" 9.
constexpr int kPageWidth = 178;
constexpr int kPageHeight = 106;
// A page has no caption or close box of its own; it is a child shown inside a calculator's frame.
constexpr DWORD kPage = WS_CHILD;
// WS_SYSMENU puts the close box in the caption. None of the popup templates below has an exit
// button, so without it they would show no way out.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// WS_GROUP opens a new radio group. Auto radio buttons clear the others of their group, so each
// separate choice on a page has to begin with this style.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;

// Captions share the number IDC_LABEL, so code cannot tell them apart by number; a text that has
// to change at run time needs its own. A label is 10 high and an edit 12, hence labels mostly sit
// 2 units lower than the edit beside them.
ControlTemplate Label(const wchar_t *text, int x, int y, int cx) {
    return {WC_STATIC, text, IDC_LABEL, x, y, cx, 10, SS_LEFT};
}
ControlTemplate Edit(UINT id, int x, int y, int cx, bool readOnly = false) {
    return {WC_EDIT, L"", id, x, y, cx, 12, readOnly ? kReadOnlyEditStyle : kEditStyle};
}
ControlTemplate Button(const wchar_t *text, UINT id, int x, int y, int cx, int cy = 14) {
    return {WC_BUTTON, text, id, x, y, cx, cy, BS_PUSHBUTTON};
}
ControlTemplate Compute(UINT id, int x, int y) {
    return {WC_BUTTON, L"计算", id, x, y, 40, 14, BS_DEFPUSHBUTTON};
}

// A point of an input page in a group at (left, top) of a width: the name with its library pick (and the
// height, where the page has one) on the first row, x and y on the second. The drawing pick of the
// shared pages is there but hidden: Korvel picks from its library only. Returns the group's height.
struct PointIds {
    // h is 0 where the page asks for no height; AddPoint then leaves out the height's label and
    // edit and gives the room to the name.
    UINT name, lib, graph, x, y, h;
};
int AddPoint(std::vector<ControlTemplate> &c, const wchar_t *group, int left, int top, int width,
             const PointIds &ids) {
    const int right = left + width;
    c.push_back({WC_BUTTON, group, IDC_LABEL, left, top, width, 30, BS_GROUPBOX});
    c.push_back(Label(L"点名:", left + 3, top + 10, 20));
    // For a group 176 wide the name gets 176 / 2 - 30 = 58 units with a height beside it, or 176 -
    // 52 = 124 without. In the second case the library button ends at left + 25 + 124 + 24, which
    // is 3 units short of the group's right edge.
    const int nameWidth = ids.h ? width / 2 - 30 : width - 52;
    // Read-only: a name comes in through the library pick, while the coordinates below can also be
    // typed.
    c.push_back(Edit(ids.name, left + 23, top + 8, nameWidth, true));
    c.push_back(Button(L"库", ids.lib, left + 25 + nameWidth, top + 7, 24));
    // The closing true hides the button. It still exists under its number for the shared page's
    // code, and at 1 x 1 it takes no room from the library button at the same spot.
    c.push_back({WC_BUTTON, L"图", ids.graph, left + 25 + nameWidth, top + 7, 1, 1, BS_PUSHBUTTON, true});
    if (ids.h) {
        c.push_back(Label(L"H:", left + 52 + nameWidth, top + 10, 9));
        // The width is worked out from the right edge, so the edit ends 3 units inside the group
        // whatever the width: for left 1 and width 176 it starts at 120 and is 177 - 3 - 120 = 54
        // wide.
        c.push_back(Edit(ids.h, left + 61 + nameWidth, top + 8, right - 3 - (left + 61 + nameWidth)));
    }
    // Splits the second row into two halves: a width of 176 gives 85, so the X label starts at 4
    // and the Y label at 89. The Y edit again runs to 3 units before the right edge and takes up
    // what the division rounds off.
    const int half = (width - 6) / 2;
    c.push_back(Label(L"X:", left + 3, top + 21, 9));
    c.push_back(Edit(ids.x, left + 12, top + 19, half - 10));
    c.push_back(Label(L"Y:", left + 3 + half, top + 21, 9));
    c.push_back(Edit(ids.y, left + 12 + half, top + 19, right - 3 - (left + 12 + half)));
    return 31;
}

DialogTemplate Page(UINT id, std::vector<ControlTemplate> controls) {
    return {id, L"", 0, 0, kPageWidth, kPageHeight, kPage, L"System", 9, std::move(controls)};
}

// The tab control fills the whole frame. A page is 106 high in a frame of 118, which leaves 12
// units for the row of tabs.
DialogTemplate Calculator(UINT id, const wchar_t *caption, UINT tabId) {
    return {id,  caption, 0,         0, 179,
            118, kPopup,  L"System", 9, {{WC_TABCONTROL, L"", tabId, 0, 0, 179, 118, 0}}};
}

// Builds the tabbed frames first, then the input pages, the result and graph pages, and last the
// two popups without tabs. Within a template the order of push_back is the order in which the
// controls are created and so the order in which the Tab key visits them.
std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    for (const CogoCalculatorWindow &w : kCogoCalculatorWindows)
        d.push_back(Calculator(w.idd, w.caption, w.tabId));
    constexpr int full = kPageWidth - 2;
    {
        using P = CInversePage;
        std::vector<ControlTemplate> c;
        // The start and end groups carry heights here, so the name edits shrink to 58 units. The
        // groups are 30 high and start at 1 and 33, which leaves a gap of 2 between them.
        AddPoint(c, L"起点", 1, 1, full,
                 {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y,
                  P::IDC_START_H});
        AddPoint(
            c, L"终点", 1, 33, full,
            {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, P::IDC_END_H});
        c.push_back(Compute(P::IDC_COMPUTE, 134, 70));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CForwardPage;
        std::vector<ControlTemplate> c;
        AddPoint(
            c, L"起点", 1, 1, full,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        c.push_back(Label(L"方位:", 4, 37, 20));
        c.push_back(Edit(P::IDC_AZIMUTH, 25, 35, 60));
        // Degrees, then two digits each for minutes and seconds: 45.3015 means 45°30'15", not
        // 45.3015 decimal degrees, which would be about 45°18'05".
        c.push_back(Label(L"(dd.mmssss)", 88, 37, 50));
        c.push_back(Label(L"距离:", 4, 53, 20));
        c.push_back(Edit(P::IDC_DISTANCE, 25, 51, 60));
        c.push_back(Label(L"点名:", 4, 69, 20));
        c.push_back(Edit(P::IDC_RESULT_NAME, 25, 67, 60));
        c.push_back(Compute(P::IDC_COMPUTE, 134, 67));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CDistIntersectPage;
        std::vector<ControlTemplate> c;
        AddPoint(
            c, L"起点", 1, 1, full,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        AddPoint(c, L"终点", 1, 33, full,
                 {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, 0});
        c.push_back(Label(L"起点距:", 4, 68, 28));
        c.push_back(Edit(P::IDC_START_DIST, 33, 66, 40));
        c.push_back(Label(L"终点距:", 78, 68, 28));
        c.push_back(Edit(P::IDC_END_DIST, 107, 66, 40));
        c.push_back({WC_BUTTON, L"左偏", P::IDC_LEFT, 4, 84, 30, 10, kFirstRadio});
        c.push_back({WC_BUTTON, L"右偏", P::IDC_RIGHT, 36, 84, 30, 10, BS_AUTORADIOBUTTON});
        // This label carries WS_GROUP to end the left/right radio group above it; a plain Label
        // would leave the group open to the controls that follow.
        c.push_back({WC_STATIC, L"交会点名:", IDC_LABEL, 68, 84, 34, 10, SS_LEFT | WS_GROUP});
        c.push_back(Edit(P::IDC_RESULT_NAME, 102, 82, 32));
        c.push_back(Compute(P::IDC_COMPUTE, 136, 81));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CIntersectPage;
        std::vector<ControlTemplate> c;
        const wchar_t *groups[] = {L"直线1 起点", L"直线1 终点", L"直线2 起点", L"直线2 终点"};
        // 178 / 2 - 1 = 88, so two groups with a gap of 1 between them, starting at 1, end exactly
        // at the page's right edge of 178.
        constexpr int half = kPageWidth / 2 - 1;
        for (int i = 0; i < 4; ++i)
            AddPoint(c, groups[i], 1 + (i % 2) * (half + 1), 1 + (i / 2) * 32, half,
                     {UINT(P::kNameIds[i]), UINT(P::kLibIds[i]), UINT(P::kGraphIds[i]), UINT(P::kXIds[i]),
                      UINT(P::kYIds[i]), UINT(P::kHIds[i])});
        c.push_back(Label(L"交点点名:", 4, 70, 36));
        c.push_back(Edit(P::IDC_RESULT_NAME, 41, 68, 50));
        c.push_back(Compute(P::IDC_COMPUTE, 134, 67));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = COffsetPointPage;
        std::vector<ControlTemplate> c;
        AddPoint(
            c, L"起点", 1, 1, full,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        AddPoint(c, L"终点", 1, 32, full,
                 {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, 0});
        // Three independent choices follow, each opened by kFirstRadio: distance from start or
        // end, left or right, and offset or angle. Without the group flag on the second and third,
        // choosing a side would clear the choice of distance. The edit for a distance, offset or
        // angle stands right after its radio button.
        c.push_back({WC_BUTTON, L"起点距", P::IDC_FROM_START, 2, 65, 32, 10, kFirstRadio});
        c.push_back(Edit(P::IDC_START_DIST, 34, 64, 28));
        c.push_back({WC_BUTTON, L"终点距", P::IDC_FROM_END, 64, 65, 32, 10, BS_AUTORADIOBUTTON});
        c.push_back(Edit(P::IDC_END_DIST, 96, 64, 28));
        c.push_back({WC_BUTTON, L"左偏", P::IDC_LEFT, 126, 65, 26, 10, kFirstRadio});
        c.push_back({WC_BUTTON, L"右偏", P::IDC_RIGHT, 152, 65, 26, 10, BS_AUTORADIOBUTTON});
        c.push_back({WC_BUTTON, L"偏距", P::IDC_MODE_OFFSET, 2, 79, 26, 10, kFirstRadio});
        c.push_back(Edit(P::IDC_OFFSET, 28, 78, 30));
        c.push_back({WC_BUTTON, L"偏角", P::IDC_MODE_ANGLE, 62, 79, 26, 10, BS_AUTORADIOBUTTON});
        c.push_back(Edit(P::IDC_ANGLE, 88, 78, 36));
        // WS_GROUP closes the last radio group; the line break in the text fills the height of 16
        // with two lines.
        c.push_back({WC_STATIC, L"偏角格式\r\ndd.mmssssss", IDC_LABEL, 128, 75, 50, 16, SS_LEFT | WS_GROUP});
        c.push_back(Label(L"偏点点名:", 2, 94, 36));
        c.push_back(Edit(P::IDC_RESULT_NAME, 38, 92, 50));
        c.push_back(Compute(P::IDC_COMPUTE, 134, 91));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CDeflectOffsetPage;
        std::vector<ControlTemplate> c;
        AddPoint(
            c, L"起点", 1, 1, full,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        AddPoint(c, L"终点", 1, 32, full,
                 {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, 0});
        // Narrowed to 132, so it ends at 133 and leaves the strip at its right for the compute
        // button at 136.
        AddPoint(
            c, L"偏点", 1, 63, 132,
            {P::IDC_POINT_NAME, P::IDC_POINT_LIB, P::IDC_POINT_GRAPH, P::IDC_POINT_X, P::IDC_POINT_Y, 0});
        c.push_back(Compute(P::IDC_COMPUTE, 136, 80));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        // The report's lines down the left, the last one at the top right, the store button below it.
        using R = CCogoResultPage;
        std::vector<ControlTemplate> c;
        for (int i = 0; i + 1 < R::kLineCount; ++i)
            c.push_back({WC_STATIC, L"", UINT(R::kLineIds[i]), 1, 1 + 10 * i, 126, 8, SS_LEFT});
        c.push_back({WC_STATIC, L"", UINT(R::kLineIds[R::kLineCount - 1]), 145, 3, 29, 8, SS_LEFT});
        c.push_back(Button(L"存入坐标库", R::IDC_STORE, 127, 90, 50, 12));
        d.push_back(Page(R::IDD, std::move(c)));
    }
    {
        using G = CCogoGraphPage;
        d.push_back(Page(
            G::IDD, {
                        {WC_STATIC, L"", G::IDC_MAP, 2, 2, 146, 79, SS_LEFT},
                        Button(L"放大", G::IDC_ZOOM_IN, 153, 2, 19, 18),
                        Button(L"缩小", G::IDC_ZOOM_OUT, 153, 20, 19, 18),
                        Button(L"窗口", G::IDC_ZOOM_WINDOW, 153, 38, 19, 18),
                        Button(L"全图", G::IDC_ZOOM_ALL, 153, 56, 19, 18),
                        {WC_EDIT, L"", G::IDC_INFO, 2, 83, 126, 19, ES_MULTILINE | ES_READONLY | WS_BORDER},
                        {WC_STATIC, L"", G::IDC_SCALE_BAR, 135, 85, 31, 4, SS_LEFT},
                        {WC_STATIC, L"比例尺", G::IDC_SCALE_TEXT, 137, 91, 33, 8, SS_LEFT},
                    }));
    }
    {
        // The two leg points side by side on top, the vertex and the results below.
        using A = CAngleCalcDlg;
        std::vector<ControlTemplate> c;
        c.push_back({WC_BUTTON, L"另外两点", IDC_LABEL, 1, 0, 178, 44, BS_GROUPBOX});
        // One row per point, placed by its left and top, so the loop below lays out the two legs
        // and the vertex in the same way. The vertex comes last and therefore also last in the Tab
        // order.
        const struct {
            UINT name, pick, x, y, h;
            int left, top;
        } points[] = {{A::IDC_NAME1, A::IDC_PICK1, A::IDC_X1, A::IDC_Y1, A::IDC_H1, 3, 9},
                      {A::IDC_NAME2, A::IDC_PICK2, A::IDC_X2, A::IDC_Y2, A::IDC_H2, 91, 9},
                      {A::IDC_VERTEX_NAME, A::IDC_PICK_VERTEX, A::IDC_VERTEX_X, A::IDC_VERTEX_Y,
                       A::IDC_VERTEX_H, 3, 54}};
        c.push_back({WC_BUTTON, L"端点", IDC_LABEL, 1, 45, 88, 44, BS_GROUPBOX});
        for (const auto &p : points) {
            c.push_back(Label(L"点名:", p.left, p.top + 2, 20));
            c.push_back(Edit(p.name, p.left + 20, p.top, 38));
            c.push_back(Button(L"库", p.pick, p.left + 60, p.top - 1, 24));
            c.push_back(Label(L"X:", p.left, p.top + 14, 8));
            c.push_back(Edit(p.x, p.left + 8, p.top + 12, 40));
            c.push_back(Label(L"Y:", p.left + 48, p.top + 14, 8));
            c.push_back(Edit(p.y, p.left + 56, p.top + 12, 28));
            c.push_back(Label(L"H:", p.left, p.top + 26, 8));
            c.push_back(Edit(p.h, p.left + 8, p.top + 24, 40));
        }
        c.push_back(Label(L"夹角:", 92, 50, 20));
        // Read-only because it receives the result of either of the two compute buttons; the three
        // points and the distance limit stay open for typing.
        c.push_back(Edit(A::IDC_ANGLE, 112, 48, 64, true));
        c.push_back(Label(L"(单位:dd.mmssssss)", 92, 62, 86));
        c.push_back(Label(L"偏离距小于(米):", 92, 76, 56));
        c.push_back(Edit(A::IDC_MAX_OFFSET, 148, 74, 28));
        c.push_back(Button(L"计算水平角", A::IDC_HORIZONTAL, 20, 93, 56));
        c.push_back(Button(L"计算垂直角", A::IDC_VERTICAL, 100, 93, 56));
        d.push_back({A::IDD, L"水平夹角和垂直夹角计算", 0, 0, 180, 121, kPopup, L"System", 9, std::move(c)});
    }
    {
        using M = CLineMidpointDlg;
        std::vector<ControlTemplate> c;
        c.push_back({WC_BUTTON, L"直线", IDC_LABEL, 1, 0, 178, 60, BS_GROUPBOX});
        const struct {
            const wchar_t *label;
            UINT name, pick, x, y;
            int top;
        } points[] = {{L"起点:", M::IDC_START_NAME, M::IDC_PICK_START, M::IDC_START_X, M::IDC_START_Y, 9},
                      {L"终点:", M::IDC_END_NAME, M::IDC_PICK_END, M::IDC_END_X, M::IDC_END_Y, 35}};
        for (const auto &p : points) {
            c.push_back(Label(p.label, 4, p.top + 2, 22));
            c.push_back(Edit(p.name, 27, p.top, 60));
            c.push_back(Button(L"库", p.pick, 90, p.top - 1, 24));
            c.push_back(Label(L"X:", 4, p.top + 14, 10));
            c.push_back(Edit(p.x, 15, p.top + 12, 72));
            c.push_back(Label(L"Y:", 92, p.top + 14, 10));
            c.push_back(Edit(p.y, 103, p.top + 12, 72));
        }
        c.push_back({WC_BUTTON, L"中点", IDC_LABEL, 1, 61, 178, 40, BS_GROUPBOX});
        c.push_back(Label(L"点名:", 4, 72, 22));
        c.push_back(Edit(M::IDC_MID_NAME, 27, 70, 60));
        c.push_back(Label(L"X:", 4, 87, 10));
        // The midpoint's coordinates are results and cannot be typed, but its name above can: the
        // flavour has a message that asks for a name before storing.
        c.push_back(Edit(M::IDC_MID_X, 15, 85, 72, true));
        c.push_back(Label(L"Y:", 92, 87, 10));
        c.push_back(Edit(M::IDC_MID_Y, 103, 85, 72, true));
        c.push_back(Button(L"计算", M::IDC_COMPUTE, 30, 104, 40));
        c.push_back(Button(L"存入坐标库", M::IDC_STORE, 100, 104, 60));
        d.push_back({M::IDD, L"线中点计算", 0, 0, 180, 121, kPopup, L"System", 9, std::move(c)});
    }
    return d;
}
} // namespace

void RegisterKorvelCalcDialogs() {
    RegisterCalcDialogs();
    // Static, so the templates are built on the first call and stay in memory for the rest of the
    // run. The shared templates are registered just above; swapping the two steps would let them
    // replace these.
    static const std::vector<DialogTemplate> dialogs = BuildDialogs();
    platform::DialogResources::Register(dialogs);
}

// The tabbed calculators take just the context; parent reaches the midpoint and angle windows
// alone. There is no default case, so a new enumerator without a case of its own opens nothing and
// reports nothing.
void RunKorvelCalculator(KorvelCalculator calculator, ICoordToolHost &host, CWnd *parent) {
    CalcContext context{host, KorvelCalcFlavour(), false};
    switch (calculator) {
    case KorvelCalculator::Forward:
        RunTabbedCalculator<CForwardCalcDlg>(context);
        break;
    case KorvelCalculator::Inverse:
        RunTabbedCalculator<CInverseCalcDlg>(context);
        break;
    case KorvelCalculator::DeflectionOffset:
        RunTabbedCalculator<CDeflectOffsetDlg>(context);
        break;
    case KorvelCalculator::OffsetPoint:
        RunTabbedCalculator<COffsetPointDlg>(context);
        break;
    case KorvelCalculator::DistanceIntersection:
        RunTabbedCalculator<CDistIntersectDlg>(context);
        break;
    case KorvelCalculator::Intersection:
        RunTabbedCalculator<CIntersectCalcDlg>(context);
        break;
    case KorvelCalculator::LineMidpoint:
        RunSmallCalculator<CLineMidpointDlg>(context, parent);
        break;
    case KorvelCalculator::Angle:
        RunSmallCalculator<CAngleCalcDlg>(context, parent);
        break;
    }
}
