// Templates of the calculators, in dialog units of the handheld's 240 x 320 screen.
#include "calc/ui/CalcDialogs.h"

#include "calc/ui/CAngleCalcDlg.h"
#include "calc/ui/CCogoCalcDlgs.h"
#include "calc/ui/CCogoToolDlg.h"
#include "calc/ui/CGraphicPickDlg.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

namespace {

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

// Pages are child windows without a frame or caption, since they are shown inside a calculator's
// popup.
constexpr DWORD kPage = WS_CHILD;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// WS_GROUP starts a new radio group. The buttons after it belong to the same group until the next
// control with WS_GROUP, and checking one clears the others of that group only.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;

// All labels share IDC_LABEL, so code cannot address a single one by id. A text that has to change
// at run time needs a control with its own id.
ControlTemplate Label(const wchar_t *text, int x, int y, int cx) {
    return {WC_STATIC, text, IDC_LABEL, x, y, cx, 10, SS_LEFT};
}
// The height is fixed at 12 units, two more than a label. This is why labels are placed two units
// lower than the edit beside them on most rows.
ControlTemplate Edit(UINT id, int x, int y, int cx, bool readOnly = false) {
    return {WC_EDIT, L"", id, x, y, cx, 12, readOnly ? kReadOnlyEditStyle : kEditStyle};
}
ControlTemplate Button(const wchar_t *text, UINT id, int x, int y, int cx, int cy = 14) {
    return {WC_BUTTON, text, id, x, y, cx, cy, BS_PUSHBUTTON};
}

// A point of an input page: a group with the read-only name, its library and drawing picks, x and y,
// and a height where the page uses one. Returns the height used (dialog units).
struct PointIds {
    // h is 0 on a page without heights; AddPoint then leaves out the height row and makes the
    // group shorter.
    UINT name, lib, graph, x, y, h;
};
// Appends the controls to c at offsets from top. The caller adds the result to its running y, so
// the next group or row starts below this one without knowing whether a height was included.
int AddPoint(std::vector<ControlTemplate> &c, const wchar_t *group, int top, const PointIds &ids,
             const wchar_t *xLabel = L"X:", const wchar_t *yLabel = L"Y:", const wchar_t *hLabel = L"H:") {
    // The height row needs 13 more units: 44 with it, 31 without.
    const int height = ids.h ? 44 : 31;
    c.push_back({WC_BUTTON, group, IDC_LABEL, 1, top, 132, height, BS_GROUPBOX});
    c.push_back(Label(L"点名:", 4, top + 10, 22));
    // The name is read-only, so it is not typed here; x, y and the height stay editable.
    c.push_back(Edit(ids.name, 27, top + 8, 50, true));
    c.push_back(Button(L"库", ids.lib, 80, top + 7, 25));
    c.push_back(Button(L"图", ids.graph, 106, top + 7, 25));
    c.push_back(Label(xLabel, 4, top + 22, 24));
    c.push_back(Edit(ids.x, 27, top + 20, 42));
    c.push_back(Label(yLabel, 70, top + 22, 20));
    c.push_back(Edit(ids.y, 91, top + 20, 40));
    if (ids.h) {
        c.push_back(Label(hLabel, 4, top + 35, 24));
        c.push_back(Edit(ids.h, 27, top + 33, 42));
    }
    // One extra unit separates the groups. A point without height that starts at 1 therefore puts
    // the next one at 33, and a point with height puts it at 46.
    return height + 1;
}

// Common frame of the input pages. Their controls have to fit into 134 x 142 units; the calculator
// popup is 156 high, which leaves 14 units for the tabs.
DialogTemplate Page(UINT id, std::vector<ControlTemplate> controls) {
    return {id, L"", 0, 0, 134, 142, kPage, L"System", 8, std::move(controls)};
}

// The popup's only control is a tab control that fills it; the pages have templates of their own.
// The tab id is a parameter because it differs between the calculators.
DialogTemplate Calculator(UINT id, const wchar_t *caption, UINT tabId) {
    return {id,  caption, 0,         0, 135,
            156, kPopup,  L"System", 8, {{WC_TABCONTROL, L"", tabId, 0, 0, 135, 156, 0}}};
}

// Each block below builds one template in its own scope. The control list is moved into the
// template, so a block must not use its c again after the push_back.
std::vector<DialogTemplate> BuildDialogs() {
    std::vector<DialogTemplate> d;
    // One popup for each row of the calculator table, so a calculator added there gets its frame
    // here without further code. Its input page still needs a block of its own.
    for (const CogoCalculatorWindow &w : kCogoCalculatorWindows)
        d.push_back(Calculator(w.idd, w.caption, w.tabId));

    {
        using P = CInversePage;
        std::vector<ControlTemplate> c;
        int y = 1;
        // Both points have heights, so y goes from 1 to 46 and then to 91. The compute button
        // starts at 95 and ends at 109, within the page height of 142.
        y += AddPoint(c, L"起点", y,
                      {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X,
                       P::IDC_START_Y, P::IDC_START_H},
                      L"坐标X:", L"坐标Y:", L"高程H:");
        y += AddPoint(
            c, L"终点", y,
            {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, P::IDC_END_H},
            L"坐标X:", L"坐标Y:", L"高程H:");
        c.push_back({WC_BUTTON, L"计算", P::IDC_COMPUTE, 90, y + 4, 40, 14, BS_DEFPUSHBUTTON});
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CForwardPage;
        std::vector<ControlTemplate> c;
        int y = 1;
        // The last id is 0, so the group has no height row and the following rows start from y =
        // 33.
        y += AddPoint(
            c, L"起点", y,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0},
            L"坐标X:", L"坐标Y:");
        c.push_back(Label(L"方位:", 4, y + 4, 22));
        // The azimuth edit covers 35 to 47 and the distance edit 49 to 61: the rows are 14 units
        // apart, which leaves two units between edits.
        c.push_back(Edit(P::IDC_AZIMUTH, 27, y + 2, 60));
        c.push_back(Label(L"(dd.mmssss)", 89, y + 4, 44));
        c.push_back(Label(L"距离:", 4, y + 18, 22));
        c.push_back(Edit(P::IDC_DISTANCE, 27, y + 16, 60));
        c.push_back(Label(L"点名:", 4, y + 32, 22));
        // The result point's name is typed by the user, so unlike the start point's name it is not
        // read-only.
        c.push_back(Edit(P::IDC_RESULT_NAME, 27, y + 30, 60));
        c.push_back({WC_BUTTON, L"计算", P::IDC_COMPUTE, 90, y + 50, 40, 14, BS_DEFPUSHBUTTON});
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CDistIntersectPage;
        std::vector<ControlTemplate> c;
        int y = 1;
        // Two points without heights bring y to 65; all the rows below are offsets from there.
        y += AddPoint(
            c, L"起点", y,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        y += AddPoint(c, L"终点", y,
                      {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, 0});
        c.push_back(Label(L"起点距:", 4, y + 3, 28));
        c.push_back(Edit(P::IDC_START_DIST, 33, y + 1, 36));
        c.push_back(Label(L"终点距:", 70, y + 3, 28));
        c.push_back(Edit(P::IDC_END_DIST, 99, y + 1, 32));
        c.push_back({WC_BUTTON, L"方向", IDC_LABEL, 1, y + 14, 132, 22, BS_GROUPBOX});
        // Starts the radio pair for the side. The group box above only frames it on the screen and
        // does not group the buttons.
        c.push_back({WC_BUTTON, L"左偏", P::IDC_LEFT, 10, y + 24, 40, 10, kFirstRadio});
        c.push_back({WC_BUTTON, L"右偏", P::IDC_RIGHT, 60, y + 24, 40, 10, BS_AUTORADIOBUTTON});
        // This label carries WS_GROUP to end the radio pair above, so the controls after it do not
        // count as part of that group.
        c.push_back({WC_STATIC, L"交会点名:", IDC_LABEL, 4, y + 41, 36, 10, SS_LEFT | WS_GROUP});
        c.push_back(Edit(P::IDC_RESULT_NAME, 41, y + 39, 46));
        c.push_back({WC_BUTTON, L"计算", P::IDC_COMPUTE, 90, y + 38, 40, 14, BS_DEFPUSHBUTTON});
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CIntersectPage;
        std::vector<ControlTemplate> c;
        // The order must match the id arrays of the page: index 0 and 1 are the ends of the first
        // line, 2 and 3 those of the second.
        const wchar_t *groups[] = {L"直线1 起点", L"直线1 终点", L"直线2 起点", L"直线2 终点"};
        int y = 1;
        // The casts are required because the ids come from int arrays at a run-time index, and
        // brace initialisation does not allow that narrowing to UINT. Four groups of 32 units take
        // y from 1 to 129.
        for (int i = 0; i < 4; ++i)
            y += AddPoint(c, groups[i], y,
                          {UINT(P::kNameIds[i]), UINT(P::kLibIds[i]), UINT(P::kGraphIds[i]),
                           UINT(P::kXIds[i]), UINT(P::kYIds[i]), 0});
        c.push_back(Label(L"交点点名:", 4, y + 3, 36));
        c.push_back(Edit(P::IDC_RESULT_NAME, 41, y + 1, 46));
        // One unit lower than the usual button: it starts at 129 and 13 units end exactly at the
        // page height of 142.
        c.push_back(Button(L"计算", P::IDC_COMPUTE, 90, y, 40, 13));
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = COffsetPointPage;
        std::vector<ControlTemplate> c;
        int y = 1;
        // The fullest of the two-point pages. The points end at y = 65, and the distances, the
        // side, the offset mode and the result name have to share the 77 units left.
        y += AddPoint(
            c, L"起点", y,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        y += AddPoint(c, L"终点", y,
                      {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, 0});
        // First of three separate radio pairs on this page: the end that the distance is measured
        // from, the side, and offset or angle. Each pair must start with kFirstRadio, or choosing
        // in one would clear the choice in another.
        c.push_back({WC_BUTTON, L"起点距", P::IDC_FROM_START, 4, y + 2, 34, 10, kFirstRadio});
        c.push_back(Edit(P::IDC_START_DIST, 39, y + 1, 28));
        c.push_back({WC_BUTTON, L"终点距", P::IDC_FROM_END, 70, y + 2, 34, 10, BS_AUTORADIOBUTTON});
        c.push_back(Edit(P::IDC_END_DIST, 105, y + 1, 26));
        // WS_GROUP on the frame closes the pair before it; the side buttons then open their own
        // group.
        c.push_back({WC_BUTTON, L"方向", IDC_LABEL, 1, y + 14, 132, 20, BS_GROUPBOX | WS_GROUP});
        c.push_back({WC_BUTTON, L"左偏", P::IDC_LEFT, 10, y + 23, 40, 10, kFirstRadio});
        c.push_back({WC_BUTTON, L"右偏", P::IDC_RIGHT, 60, y + 23, 40, 10, BS_AUTORADIOBUTTON});
        // A new group, so that choosing between offset and angle leaves the side untouched.
        c.push_back({WC_BUTTON, L"偏距", P::IDC_MODE_OFFSET, 4, y + 37, 30, 10, kFirstRadio});
        c.push_back(Edit(P::IDC_OFFSET, 39, y + 36, 28));
        c.push_back({WC_BUTTON, L"偏角", P::IDC_MODE_ANGLE, 70, y + 37, 30, 10, BS_AUTORADIOBUTTON});
        c.push_back(Edit(P::IDC_ANGLE, 105, y + 36, 26));
        // WS_GROUP closes the third pair.
        c.push_back({WC_STATIC, L"偏角格式: dd.mmssssss", IDC_LABEL, 4, y + 50, 100, 10, SS_LEFT | WS_GROUP});
        c.push_back(Label(L"偏点点名:", 4, y + 64, 36));
        c.push_back(Edit(P::IDC_RESULT_NAME, 41, y + 62, 46));
        // Runs from 126 to 140, which leaves two units below it on the page. A further row would
        // need a tighter layout above.
        c.push_back({WC_BUTTON, L"计算", P::IDC_COMPUTE, 90, y + 61, 40, 14, BS_DEFPUSHBUTTON});
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        using P = CDeflectOffsetPage;
        std::vector<ControlTemplate> c;
        int y = 1;
        // Three points without heights take y from 1 to 97. Nothing else is entered on this page,
        // so only the compute button follows, at 101.
        y += AddPoint(
            c, L"起点", y,
            {P::IDC_START_NAME, P::IDC_START_LIB, P::IDC_START_GRAPH, P::IDC_START_X, P::IDC_START_Y, 0});
        y += AddPoint(c, L"终点", y,
                      {P::IDC_END_NAME, P::IDC_END_LIB, P::IDC_END_GRAPH, P::IDC_END_X, P::IDC_END_Y, 0});
        y += AddPoint(
            c, L"偏点", y,
            {P::IDC_POINT_NAME, P::IDC_POINT_LIB, P::IDC_POINT_GRAPH, P::IDC_POINT_X, P::IDC_POINT_Y, 0});
        c.push_back({WC_BUTTON, L"计算", P::IDC_COMPUTE, 90, y + 4, 40, 14, BS_DEFPUSHBUTTON});
        d.push_back(Page(P::IDD, std::move(c)));
    }
    {
        std::vector<ControlTemplate> c;
        // Tops of the report lines, ten units apart except for the last, which has eleven. There
        // must be an entry for every line id, because the loop reads both arrays with the same
        // index.
        const int ys[] = {1, 11, 21, 31, 41, 51, 61, 71, 81, 92};
        // The lines start empty and each has its own id, so the report's text can be set line by
        // line. The last one is a unit wider than the rest.
        for (int i = 0; i < CCogoResultPage::kLineCount; ++i)
            c.push_back({WC_STATIC, L"", UINT(CCogoResultPage::kLineIds[i]), 1, ys[i], i == 9 ? 127 : 126, 8,
                         SS_LEFT});
        c.push_back(Button(L"存入坐标库", CCogoResultPage::IDC_STORE, 77, 124, 50, 12));
        // Spelled out instead of using Page because this page is 135 units wide, not 134.
        d.push_back({CCogoResultPage::IDD, L"", 0, 0, 135, 142, kPage, L"System", 8, std::move(c)});
    }
    {
        using G = CCogoGraphPage;
        // Stacked from the top: the map to 101, the information box from 102 to 121 and the zoom
        // row from 123 to 141. The map and the scale bar are statics without text but with their
        // own ids, so code can find their windows.
        d.push_back({G::IDD,
                     L"",
                     0,
                     0,
                     135,
                     142,
                     kPage,
                     L"System",
                     8,
                     {
                         {WC_STATIC, L"", G::IDC_MAP, 1, 2, 134, 99, SS_LEFT},
                         {WC_EDIT, L"", G::IDC_INFO, 1, 102, 134, 19, ES_MULTILINE | ES_READONLY | WS_BORDER},
                         Button(L"放大", G::IDC_ZOOM_IN, 3, 123, 19, 18),
                         Button(L"缩小", G::IDC_ZOOM_OUT, 26, 123, 19, 18),
                         Button(L"窗口", G::IDC_ZOOM_WINDOW, 49, 123, 19, 18),
                         Button(L"全图", G::IDC_ZOOM_ALL, 72, 123, 19, 18),
                         {WC_STATIC, L"", G::IDC_SCALE_BAR, 98, 126, 31, 4, SS_LEFT},
                         {WC_STATIC, L"比例尺", G::IDC_SCALE_TEXT, 100, 133, 33, 8, SS_LEFT},
                     }});
    }
    {
        using G = CGraphicPickDlg;
        // Similar to the graph page, but a popup with a file row at the bottom. That row runs from
        // 143 to 156, the full height of the dialog, so nothing can be added below it. The file
        // edit is read-only; a file is chosen with the button beside it. There is no cancel
        // button: the system menu in kPopup provides the way out without OK.
        d.push_back({G::IDD,
                     L"图形选点",
                     0,
                     0,
                     135,
                     156,
                     kPopup,
                     L"System",
                     8,
                     {
                         {WC_STATIC, L"", G::IDC_MAP, 0, 0, 134, 100, SS_LEFT},
                         {WC_EDIT, L"", G::IDC_INFO, 0, 101, 134, 21, ES_MULTILINE | ES_READONLY | WS_BORDER},
                         Button(L"缩小", G::IDC_ZOOM_OUT, 1, 123, 18, 18),
                         Button(L"放大", G::IDC_ZOOM_IN, 22, 123, 18, 18),
                         Button(L"窗口", G::IDC_ZOOM_WINDOW, 43, 123, 18, 18),
                         Button(L"全图", G::IDC_ZOOM_ALL, 64, 123, 18, 18),
                         {WC_STATIC, L"", G::IDC_SCALE_BAR, 90, 124, 35, 8, SS_LEFT},
                         {WC_STATIC, L"比例尺", G::IDC_SCALE_TEXT, 89, 132, 37, 8, SS_LEFT},
                         Button(L"打开", G::IDC_OPEN, 0, 143, 26, 13),
                         Edit(G::IDC_FILE, 27, 143, 80, true),
                         {WC_BUTTON, L"确定", IDOK, 108, 143, 26, 13, BS_DEFPUSHBUTTON},
                     }});
    }
    {
        using N = CPointNameSelectDlg;
        // This popup has no system menu, so it carries its own cancel button beside OK. The
        // WS_GROUP on OK ends the radio pair of name and number above it.
        d.push_back({N::IDD,
                     L"点名/点号选择",
                     0,
                     0,
                     135,
                     52,
                     WS_POPUP | WS_CAPTION,
                     L"System",
                     10,
                     {
                         Label(L"请输入点名/点号:", 4, 4, 80),
                         Edit(N::IDC_NAME_OR_NUMBER, 4, 16, 80),
                         {WC_BUTTON, L"选择类型", IDC_LABEL, 88, 2, 45, 32, BS_GROUPBOX},
                         {WC_BUTTON, L"点名", N::IDC_BY_NAME, 92, 12, 38, 10, kFirstRadio},
                         {WC_BUTTON, L"点号", N::IDC_BY_NUMBER, 92, 22, 38, 10, BS_AUTORADIOBUTTON},
                         {WC_BUTTON, L"确定", IDOK, 10, 36, 40, 14, BS_DEFPUSHBUTTON | WS_GROUP},
                         Button(L"取消", IDCANCEL, 60, 36, 40, 14),
                     }});
    }
    {
        using A = CAngleCalcDlg;
        std::vector<ControlTemplate> c;
        // One row per point, with the top of its first line. The first two points lie in the frame
        // that ends at 70, the vertex in the frame that starts at 72.
        const struct {
            const wchar_t *label;
            UINT name, pick, x, y, h;
            int top;
        } points[] = {{L"点:", A::IDC_NAME1, A::IDC_PICK1, A::IDC_X1, A::IDC_Y1, A::IDC_H1, 10},
                      {L"点:", A::IDC_NAME2, A::IDC_PICK2, A::IDC_X2, A::IDC_Y2, A::IDC_H2, 40},
                      {L"点:", A::IDC_VERTEX_NAME, A::IDC_PICK_VERTEX, A::IDC_VERTEX_X, A::IDC_VERTEX_Y,
                       A::IDC_VERTEX_H, 82}};
        c.push_back({WC_BUTTON, L"另外两点", IDC_LABEL, 1, 0, 132, 70, BS_GROUPBOX});
        c.push_back({WC_BUTTON, L"端点", IDC_LABEL, 1, 72, 132, 32, BS_GROUPBOX});
        // Each point takes two lines: name, library pick and height at top, then x and y 14 units
        // lower. For the second point that is 40 and 54. The names are editable here, unlike those
        // that AddPoint creates.
        for (const auto &p : points) {
            c.push_back(Label(p.label, 4, p.top + 2, 12));
            c.push_back(Edit(p.name, 17, p.top, 40));
            c.push_back(Button(L"库", p.pick, 60, p.top - 1, 25));
            c.push_back(Label(L"H:", 88, p.top + 2, 10));
            c.push_back(Edit(p.h, 99, p.top, 32));
            c.push_back(Label(L"X:", 4, p.top + 16, 10));
            c.push_back(Edit(p.x, 15, p.top + 14, 52));
            c.push_back(Label(L"Y:", 69, p.top + 16, 10));
            c.push_back(Edit(p.y, 80, p.top + 14, 51));
        }
        c.push_back(Label(L"夹角:", 4, 110, 22));
        // Read-only because the angle is a result; the offset limit below is an input.
        c.push_back(Edit(A::IDC_ANGLE, 27, 108, 60, true));
        c.push_back(Label(L"(dd.mmssssss)", 88, 110, 46));
        c.push_back(Label(L"偏离距小于(米):", 4, 125, 60));
        c.push_back(Edit(A::IDC_MAX_OFFSET, 66, 123, 40));
        c.push_back(Button(L"计算水平角", A::IDC_HORIZONTAL, 4, 139, 50));
        c.push_back(Button(L"计算垂直角", A::IDC_VERTICAL, 58, 139, 50));
        d.push_back({A::IDD, L"水平夹角和垂直夹角计算", 0, 0, 135, 156, kPopup, L"System", 8, std::move(c)});
    }
    {
        using M = CLineMidpointDlg;
        std::vector<ControlTemplate> c;
        c.push_back({WC_BUTTON, L"直线", IDC_LABEL, 1, 0, 132, 64, BS_GROUPBOX});
        // Same scheme as the angle dialog without heights, and with 13 units between the two lines
        // of a point. The end point's lines are at 36 and 49, so its edits finish at 61, inside
        // the frame that ends at 64.
        const struct {
            const wchar_t *label;
            UINT name, pick, x, y;
            int top;
        } points[] = {{L"起点:", M::IDC_START_NAME, M::IDC_PICK_START, M::IDC_START_X, M::IDC_START_Y, 10},
                      {L"终点:", M::IDC_END_NAME, M::IDC_PICK_END, M::IDC_END_X, M::IDC_END_Y, 36}};
        for (const auto &p : points) {
            c.push_back(Label(p.label, 4, p.top + 2, 22));
            c.push_back(Edit(p.name, 27, p.top, 50));
            c.push_back(Button(L"库", p.pick, 80, p.top - 1, 25));
            c.push_back(Label(L"X:", 4, p.top + 15, 10));
            c.push_back(Edit(p.x, 15, p.top + 13, 52));
            c.push_back(Label(L"Y:", 69, p.top + 15, 10));
            c.push_back(Edit(p.y, 80, p.top + 13, 51));
        }
        c.push_back({WC_BUTTON, L"中点", IDC_LABEL, 1, 66, 132, 44, BS_GROUPBOX});
        c.push_back(Label(L"点名:", 4, 78, 22));
        // The midpoint's name can be typed, while its coordinates below are read-only results.
        c.push_back(Edit(M::IDC_MID_NAME, 27, 76, 60));
        c.push_back(Label(L"X:", 4, 93, 10));
        c.push_back(Edit(M::IDC_MID_X, 15, 91, 52, true));
        c.push_back(Label(L"Y:", 69, 93, 10));
        c.push_back(Edit(M::IDC_MID_Y, 80, 91, 51, true));
        c.push_back(Button(L"计算", M::IDC_COMPUTE, 10, 116, 40));
        c.push_back(Button(L"存入坐标库", M::IDC_STORE, 60, 116, 60));
        d.push_back({M::IDD, L"线中点计算", 0, 0, 135, 156, kPopup, L"System", 8, std::move(c)});
    }
    {
        using T = CCogoToolDlg;
        // Horizontal scrolling lets a name or number longer than these narrow fields be typed in.
        constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER;
        // A strip without a caption or system menu, so it has its own button to end it. WS_VISIBLE
        // shows it as soon as it is created. The label ids written as numbers are those of
        // kLabelIds and have to change together with them. The widths meet exactly: 34 + 23 = 57
        // and 83 + 31 = 114, the left edges of the two field columns.
        d.push_back({T::IDD,
                     L"",
                     0,
                     0,
                     137,
                     55,
                     WS_POPUP | WS_VISIBLE,
                     L"System",
                     9,
                     {
                         {WC_EDIT, L"", T::IDC_POINT1, 57, 2, 26, 12, kField},
                         {WC_EDIT, L"", T::IDC_POINT2, 57, 12, 26, 12, kField},
                         {WC_EDIT, L"", T::IDC_POINT3, 57, 22, 26, 12, kField},
                         {WC_EDIT, L"", T::IDC_POINT4, 57, 32, 26, 12, kField},
                         {WC_EDIT, L"", T::IDC_VALUE1, 114, 2, 23, 12, kField},
                         {WC_EDIT, L"", T::IDC_VALUE2, 114, 12, 23, 12, kField},
                         // Each label ends where its field begins: a label lying over a field would
                         // take the taps meant for the field.
                         {WC_STATIC, L"点3：", 1096, 83, 2, 31, 8, SS_LEFT},
                         {WC_STATIC, L"点4：", 1097, 83, 13, 31, 8, SS_LEFT},
                         {WC_STATIC, L"sta", T::IDC_CAPTION_TOP, 0, 0, 35, 8, SS_LEFT},
                         {WC_STATIC, L"点1：", 1094, 34, 3, 23, 8, SS_LEFT},
                         {WC_STATIC, L"点2：", 1095, 34, 13, 23, 8, SS_LEFT},
                         {WC_STATIC, L"点1：", 1098, 34, 23, 23, 8, SS_LEFT},
                         {WC_STATIC, L"点2：", 1099, 34, 33, 23, 8, SS_LEFT},
                         {WC_STATIC, L"1", T::IDC_CAPTION_BOTTOM, 1, 35, 47, 8, SS_LEFT},
                         {WC_BUTTON, L"确定", T::IDC_COMPUTE, 92, 32, 19, 11, BS_DEFPUSHBUTTON},
                         Button(L"结束", IDCANCEL, 118, 32, 19, 11),
                         {WC_STATIC, L"Static", T::IDC_MESSAGE, 0, 47, 137, 8, SS_LEFT},
                     }});
    }
    return d;
}

} // namespace

void RegisterCalcDialogs() {
    // Built on the first call and kept until the program ends, so the templates stay at the same
    // address. Later calls do not build them again.
    static const std::vector<DialogTemplate> dialogs = BuildDialogs();
    platform::DialogResources::Register(dialogs);
}
