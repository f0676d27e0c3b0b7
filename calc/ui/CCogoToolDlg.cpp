/*
 * Runs one construction at a time on the map's survey points from a small modeless bar.
 * g_nCogoKind steers all of it: the labels and fields OnInitDialog shows, the fields FieldsRead
 * checks, the construction OnCompute runs and the figure DrawFigure paints. Input is typed or
 * comes from ApplyTap, which puts the tapped number in the field that m_nActiveField names and
 * moves on. A new point leaves through the host's StoreCogoPoint, while refusals and results go to
 * m_strMessage. The perpendicular side is built by a tap instead of by OnCompute.
 */
#include "calc/ui/CCogoToolDlg.h"

#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapPlace.h"
#include "platform/Numbers.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/RunLater.h"
#include "points/PointStoreTexts.h"

// OpenBar sets this before Create, because OnInitDialog chooses the layout by it.
SHORT g_nCogoKind = 0;
// The open bar, or null. OpenBar and OnCancel clear it when they close a bar, so that no later
// call reaches a deleted object.
CCogoToolDlg *g_pCogoToolDlg = nullptr;

namespace {

// Shared by OnCompute and PerpendicularSide, so a new point reads the same however it was built.
// The x shown is the north value and the y the east value.
constexpr const wchar_t *kNewPointFormat = L"%d:    x=%.3lf    y=%.3lf";

// Labels and hidden controls by kind.
struct KindLayout {
    SHORT kind;
    const wchar_t *labels[4]; // 1096, 1097, 1098, 1099 (null: unchanged)
    std::vector<int> hidden;
};
// Within each row, every null label belongs to an id in that row's hidden list, so a label left
// empty is not seen. A new kind needs a row here as well as its handling in FieldsRead, OnCompute,
// ApplyTap and DrawFigure.
const KindLayout kLayouts[] = {
    {CogoKindOffset, {L"距离1：", L"距离2：", nullptr, nullptr}, {1098, 1099, 1578, 1579}},
    {CogoKindDivision, {L"距离1：", nullptr, nullptr, nullptr}, {1097, 1576, 1098, 1099, 1578, 1579}},
    {CogoKindPerpendicularSide,
     {L"距离1：", nullptr, nullptr, nullptr},
     {1097, 1576, 1098, 1099, 1578, 1579}},
    {CogoKindLineIntersection, {nullptr, nullptr, L"  点3：", L"  点4："}, {1096, 1574, 1097, 1576}},
    {CogoKindFoot, {nullptr, nullptr, L"  点3：", nullptr}, {1096, 1574, 1097, 1576, 1099, 1579}},
    {CogoKindMirror, {nullptr, nullptr, L"  点3：", nullptr}, {1096, 1574, 1097, 1576, 1099, 1579}},
    {CogoKindDistanceOnLine, {L"距离1：", nullptr, L"  点3：", nullptr}, {1097, 1576, 1099, 1579}},
};

} // namespace

BEGIN_MESSAGE_MAP(CCogoToolDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(CCogoToolDlg::IDC_COMPUTE, OnCompute)
ON_EN_SETFOCUS(CCogoToolDlg::IDC_POINT1, OnSetFocusPoint1)
ON_EN_SETFOCUS(CCogoToolDlg::IDC_POINT2, OnSetFocusPoint2)
ON_EN_SETFOCUS(CCogoToolDlg::IDC_POINT3, OnSetFocusPoint3)
ON_EN_SETFOCUS(CCogoToolDlg::IDC_POINT4, OnSetFocusPoint4)
ON_EN_SETFOCUS(CCogoToolDlg::IDC_VALUE1, OnSetFocusValue1)
END_MESSAGE_MAP()

CCogoToolDlg::CCogoToolDlg(ICogoBarHost &host) : CDialog(IDD, nullptr), m_host(host) {}

CCogoToolDlg *CCogoToolDlg::OpenBar(SHORT kind, ICogoBarHost &host, CWnd *parent) {
    // One bar at a time: a bar that is open gives way to the new kind.
    if (g_pCogoToolDlg) {
        CCogoToolDlg *old = g_pCogoToolDlg;
        // Cleared before the old window goes, so that nothing running during DestroyWindow finds
        // the dying bar through the global.
        g_pCogoToolDlg = nullptr;
        old->DestroyWindow();
        // The old bar is deleted at once here, not later as in OnCancel, so OpenBar must not be
        // called from one of that bar's own handlers.
        delete old;
    }
    g_nCogoKind = kind;
    g_pCogoToolDlg = new CCogoToolDlg(host);
    if (g_pCogoToolDlg->Create(IDD, parent)) {
        // The bar takes the keys, with the focus in 点1: the first keys and map taps fill 点1.
        g_pCogoToolDlg->SetForegroundWindow();
        g_pCogoToolDlg->Focus(IDC_POINT1);
    }
    return g_pCogoToolDlg;
}

// Serves both directions. A handler calls UpdateData(TRUE) first to fetch what was typed, because
// the closing UpdateData(FALSE) writes all these fields back and would replace text that had not
// been read.
void CCogoToolDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_POINT1, m_strPoint1);
    DDX_Text(dx, IDC_POINT2, m_strPoint2);
    DDX_Text(dx, IDC_VALUE1, m_strValue1);
    DDX_Text(dx, IDC_VALUE2, m_strValue2);
    DDX_Text(dx, IDC_POINT3, m_strPoint3);
    DDX_Text(dx, IDC_POINT4, m_strPoint4);
    DDX_Text(dx, IDC_CAPTION_BOTTOM, m_strCaptionBottom);
    DDX_Text(dx, IDC_CAPTION_TOP, m_strCaptionTop);
    for (int i = 0; i < 6; ++i)
        DDX_Text(dx, kLabelIds[i], m_strLabel[i]);
    DDX_Text(dx, IDC_MESSAGE, m_strMessage);
}

BOOL CCogoToolDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect r;
    GetWindowRect(r);
    MoveWindow(0, 0, r.Width(), r.Height());
    m_nActiveField = 0;
    m_strLabel[0] = L"  点1：";
    m_strLabel[1] = L"  点2：";
    for (const KindLayout &layout : kLayouts) {
        if (layout.kind != g_nCogoKind)
            continue;
        // Entries 0 and 1 hold the fixed point labels, so the four layout labels land in entries 2
        // to 5. For kind 4, 距离1： goes to entry 2 and 距离2： to entry 3.
        for (int i = 0; i < 4; ++i)
            if (layout.labels[i])
                m_strLabel[2 + i] = layout.labels[i];
        for (int id : layout.hidden)
            if (CWnd *w = GetDlgItem(id))
                w->ShowWindow(SW_HIDE);
    }
    UpdateData(FALSE);
    Focus(IDC_POINT1);
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would set the
    // focus itself.
    return FALSE;
}

// Moves the focus and records which point field the next tap fills: 1 and 2 for points 1 and 2, 5
// and 6 for points 3 and 4, and 0 for none. A hidden or absent control gets no focus and leaves 0.
// The numbers must agree with those the OnSetFocus handlers set and ApplyTap tests.
void CCogoToolDlg::Focus(int id) {
    CWnd *w = GetDlgItem(id);
    if (w && w->IsWindowVisible()) {
        GotoDlgCtrl(w);
        switch (id) {
        case IDC_POINT1:
            m_nActiveField = 1;
            break;
        case IDC_POINT2:
            m_nActiveField = 2;
            break;
        case IDC_POINT3:
            m_nActiveField = 5;
            break;
        case IDC_POINT4:
            m_nActiveField = 6;
            break;
        default:
            m_nActiveField = 0;
        }
    } else {
        m_nActiveField = 0;
    }
}

void CCogoToolDlg::OnCancel() {
    // The bar is modeless, so closing it destroys the window; the base class would call EndDialog,
    // which is meant for a modal loop.
    DestroyWindow();
    if (g_pCogoToolDlg == this)
        g_pCogoToolDlg = nullptr;
    // The delete waits until this handler has returned, because the code that called it is still
    // using the object.
    platform::RunLater([this] { delete this; });
}

// Lists the fields the current kind needs and stops at the first that fails, points before
// distances. For kind 7 with point 3 empty and a bad distance, the message is 点3不存在！ and point 3
// gets the focus. Only the form of a number is checked here; whether the point exists comes back
// later as a result code.
bool CCogoToolDlg::FieldsRead() {
    struct Field {
        int id;
        const CString *text;
        const wchar_t *refusal;
    };
    const Field p1{IDC_POINT1, &m_strPoint1, L"点1不存在！"}, p2{IDC_POINT2, &m_strPoint2, L"点2不存在！"},
        p3{IDC_POINT3, &m_strPoint3, L"点3不存在！"}, p4{IDC_POINT4, &m_strPoint4, L"点4不存在！"};
    constexpr const wchar_t *kDistance = L"请输入正确的距离！";
    const Field d1{IDC_VALUE1, &m_strValue1, kDistance}, d2{IDC_VALUE2, &m_strValue2, kDistance};
    std::vector<Field> points, distances;
    switch (g_nCogoKind) {
    case CogoKindOffset:
        points = {p1, p2};
        distances = {d1, d2};
        break;
    case CogoKindFoot:
    case CogoKindMirror:
        points = {p1, p2, p3};
        break;
    case CogoKindDistanceOnLine:
        points = {p1, p2, p3};
        distances = {d1};
        break;
    case CogoKindLineIntersection:
        points = {p1, p2, p3, p4};
        break;
    case CogoKindDivision:
        points = {p1, p2};
        distances = {d1};
        break;
    default:
        // The perpendicular side gets here. PerpendicularSide checks its inputs itself when the
        // map is tapped.
        return true;
    }
    // A point field holds a point number and a value field a distance, each the whole text: a slip of the
    // keys ("12a", "260,5", nothing at all, a number no point can have) names no point and measures
    // nothing, and is not read as the number in front of it, as 0 or as another point's number.
    double distance = 0.0;
    for (const Field &f : points)
        if (!IsCogoPointNumber(*f.text)) {
            m_strMessage = f.refusal;
            Focus(f.id);
            return false;
        }
    for (const Field &f : distances)
        if (!platform::ParseDouble(f.text->str(), distance)) {
            m_strMessage = f.refusal;
            Focus(f.id);
            return false;
        }
    return true;
}

void CCogoToolDlg::OnCompute() {
    UpdateData(TRUE);
    if (!FieldsRead()) {
        UpdateData(FALSE);
        return;
    }
    CSurveyPoint point;
    CogoResult code = CogoNoResult;
    switch (g_nCogoKind) {
    case CogoKindOffset:
        code = RunCogoOffsetPoint(m_strPoint1, m_strPoint2, m_strValue1, m_strValue2, point);
        break;
    case CogoKindFoot:
        code = RunCogoPerpendicularFoot(m_strPoint1, m_strPoint2, m_strPoint3, point);
        break;
    case CogoKindMirror:
        code = RunCogoMirrorPoint(m_strPoint1, m_strPoint2, m_strPoint3, point);
        break;
    case CogoKindDistanceOnLine:
        code = RunCogoDistanceOnLine(m_strPoint1, m_strPoint2, m_strPoint3, m_strValue1, point);
        break;
    case CogoKindLineIntersection:
        code = RunCogoLineIntersection(m_strPoint1, m_strPoint2, m_strPoint3, m_strPoint4, point);
        break;
    case CogoKindDivision:
        code = RunCogoDivisionPoint(m_strPoint1, m_strPoint2, m_strValue1, point);
        break;
    default:
        // The perpendicular side is built by a tap on the map.
        UpdateData(FALSE);
        return;
    }
    // FieldsRead has already refused malformed numbers, so a missing-point code here is about a
    // well-formed one. The focus returns to that field for another number to be typed or tapped.
    switch (code) {
    case CogoPoint1Missing:
        m_strMessage = L"点1不存在！";
        Focus(IDC_POINT1);
        break;
    case CogoPoint2Missing:
        m_strMessage = L"点2不存在！";
        Focus(IDC_POINT2);
        break;
    case CogoPoint3Missing:
        m_strMessage = L"点3不存在！";
        Focus(IDC_POINT3);
        break;
    case CogoPoint4Missing:
        m_strMessage = L"点4不存在！";
        Focus(IDC_POINT4);
        break;
    case CogoNoResult:
        m_strMessage = L"无交点！";
        break;
    case CogoOffMap:
        m_strMessage = storetext::kPointOffAnyMap;
        break;
    // An existing point is reported with its number and is not stored; CogoNewPoint is the one
    // code that reaches the host.
    case CogoExistingPoint:
        m_strMessage.Format(L"存在第%d点: x=%.3lf y=%.3lf", point.number, point.north, point.east);
        break;
    case CogoNewPoint:
        point.height = 0.0;
        m_host.StoreCogoPoint(point);
        m_strMessage.Format(kNewPointFormat, point.number, point.north, point.east);
        break;
    }
    UpdateData(FALSE);
}

// Fills the active point field and moves on to the next one the kind needs. For kind 8, four hits
// in a row return 1, 2, 3 and 0, as the focus goes from point 1 to point 4. A tap that hits no
// point returns -1 and does not advance.
int CCogoToolDlg::ApplyTap(int number, double east, double north) {
    UpdateData(TRUE);
    const bool hit = number >= 0;
    const CString n = FormatString(L"%d", number);
    int counter = -1;
    const SHORT kind = g_nCogoKind;
    const bool twoPointKind =
        kind == CogoKindOffset || kind == CogoKindDivision || kind == CogoKindPerpendicularSide;
    if (m_nActiveField == 1) {
        m_strPoint1.Empty();
        m_strMessage.Empty();
        if (hit) {
            m_strPoint1 = n;
            counter = 1;
            UpdateData(FALSE);
            Focus(IDC_POINT2);
        }
    } else if (m_nActiveField == 2 && twoPointKind) {
        // A miss clears the field here, as it does for points 1 and 4. Point 2 of the other kinds
        // and point 3 keep their text on a miss.
        m_strPoint2.Empty();
        if (hit) {
            m_strPoint2 = n;
            counter = 0;
            UpdateData(FALSE);
            Focus(IDC_VALUE1);
        }
    } else if (m_nActiveField == 2) {
        if (hit) {
            m_strPoint2 = n;
            counter = 2;
            UpdateData(FALSE);
            Focus(IDC_POINT3);
        }
    } else if (m_nActiveField == 5 && kind == CogoKindLineIntersection) {
        if (hit) {
            m_strPoint3 = n;
            counter = 3;
            UpdateData(FALSE);
            Focus(IDC_POINT4);
        }
    } else if (m_nActiveField == 5 &&
               (kind == CogoKindFoot || kind == CogoKindDistanceOnLine || kind == CogoKindMirror)) {
        if (hit) {
            // Point 3 is the last point of these kinds, so the counter goes back to 0. The field
            // stays active, and another hit replaces its number.
            m_strPoint3 = n;
            counter = 0;
        }
    } else if (m_nActiveField == 6 && kind == CogoKindLineIntersection) {
        m_strPoint4.Empty();
        if (hit) {
            m_strPoint4 = n;
            counter = 0;
            UpdateData(FALSE);
            Focus(IDC_VALUE1);
        }
    } else if (kind == CogoKindPerpendicularSide) {
        // Reached when no point field takes the tap. Hits on points 7 and 9 fill points 1 and 2
        // and leave the active field at 0, so the next tap anywhere is taken as the place that
        // gives the side, once a distance is entered.
        PerpendicularSide(east, north);
    }
    UpdateData(FALSE);
    return counter;
}

// Every refusal returns before anything is numbered or stored, so a refused tap leaves the point
// list and g_nLastPointNumber as they were. ApplyTap writes the message to the bar afterwards.
void CCogoToolDlg::PerpendicularSide(double east, double north) {
    double d = 0.0;
    // The test is written as !(d > 0.0) so that a NaN is refused together with zero and negative
    // distances.
    if (!platform::ParseDouble(m_strValue1.str(), d) || !(d > 0.0)) {
        m_strMessage = L"请输入正确的距离！";
        return;
    }
    if (!IsCogoPointNumber(m_strPoint1) || !IsCogoPointNumber(m_strPoint2)) {
        m_strMessage = L"没找到坐标点！";
        return;
    }
    const int n1 = CogoFieldNumber(m_strPoint1), n2 = CogoFieldNumber(m_strPoint2);
    // A number below 1 is not looked up. It becomes -1 and is then refused like a number that has
    // no point.
    const int i1 = n1 < 1 ? -1 : FindSurveyPointIndex(n1), i2 = n2 < 1 ? -1 : FindSurveyPointIndex(n2);
    if (i1 < 0 || i2 < 0) {
        m_strMessage = L"没找到坐标点！";
        return;
    }
    const CSurveyPoint &p1 = g_surveyPoints[i1], &p2 = g_surveyPoints[i2];
    // A tap exactly on one of the two points shows no side, so it is passed over and the message
    // stays as it was.
    if ((east == p1.east && north == p1.north) || (east == p2.east && north == p2.north))
        return;
    CogoEN r;
    if (!CogoPerpendicularSide({p1.east, p1.north}, {p2.east, p2.north}, {east, north}, d, r)) {
        m_strMessage = L"请重新选择方向！";
        return;
    }
    if (OffAnyMap(r.E) || OffAnyMap(r.N)) {
        m_strMessage = storetext::kPointOffAnyMap;
        return;
    }
    if (!SurveyPointNumberLeft()) {
        m_strMessage = kSurveyPointNumbersUsedUp;
        return;
    }
    CSurveyPoint point;
    // The number is taken last, once SurveyPointNumberLeft has confirmed there is one, because the
    // increment is not undone.
    point.number = ++g_nLastPointNumber;
    point.attribute = kConstructedPointAttribute;
    point.east = r.E;
    point.north = r.N;
    point.height = 0.0;
    m_host.StoreCogoPoint(point);
    m_strMessage.Format(kNewPointFormat, point.number, point.north, point.east);
}

void CCogoToolDlg::OnPaint() {
    CPaintDC dc(this);
    DrawFigure(dc);
}

void CCogoToolDlg::DrawFigure(CDC &dc) {
    // The small figure left of the fields. Kinds 4 and 6 and the texts of kind 10 stand relative to the
    // bar's window rectangle (left L, top T, bottom B), the rest at fixed client pixels.
    CRect w;
    GetWindowRect(w);
    const int L = w.left, T = w.top, B = w.bottom;
    struct Line {
        CPoint a, b;
        bool dashed;
    };
    struct Text {
        const wchar_t *text;
        CRect box;
    };
    struct Figure {
        SHORT kind;
        std::vector<Line> lines;
        std::vector<CPoint> markers;
        std::vector<Text> texts;
        const wchar_t *top, *bottom;
    };
    // Built anew at each paint, because some rows depend on the window's present rectangle. With B
    // at 120, the base line of kind 4 runs at y = 75 from L + 3 to L + 72.
    const Figure figures[] = {
        {CogoKindOffset,
         {{{L + 3, B - 45}, {L + 72, B - 45}, false}, {{L + 27, B - 45}, {L + 27, T + 15}, false}},
         {{L + 3, B - 45}, {L + 72, B - 45}, {L + 28, T + 17}},
         {{L"S1", {L + 13, T + 20, L + 27, T + 35}}, {L"S2", {L + 35, B - 62, L + 50, B - 47}}},
         L"      P",
         L"1               2"},
        {CogoKindFoot,
         {{{L + 3, B - 45}, {L + 72, B - 45}, false}, {{L + 26, B - 45}, {L + 26, T + 12}, true}},
         {{L + 3, B - 45}, {L + 72, B - 45}, {L + 28, T + 17}, {L + 26, B - 45}},
         {},
         L"参考点3",
         L"1   P        2"},
        {CogoKindDistanceOnLine,
         {{{10, 65}, {50, 25}, false}, {{35, 5}, {63, 77}, false}},
         {{10, 65}, {42, 21}, {56, 58}, {45, 32}},
         {{L"1", {45, 12, 60, 25}},
          {L"2", {58, 43, 70, 58}},
          {L"S1", {10, 30, 25, 45}},
          {L"P", {40, 37, 50, 52}}},
         nullptr,
         L"3"},
        {CogoKindLineIntersection,
         {{{5, 20}, {55, 65}, false}, {{55, 20}, {5, 65}, false}},
         {{5, 20}, {55, 65}, {55, 20}, {5, 65}, {30, 43}},
         {{L"P", {39, 36, 49, 51}}},
         L"1          3",
         L"4          2"},
        {CogoKindDivision,
         {{{5, 20}, {43, 55}, false}, {{43, 55}, {55, 65}, true}},
         {{5, 20}, {43, 55}, {55, 65}, {33, 45}},
         {{L"2", {48, 42, 58, 57}}, {L"P'", {38, 32, 48, 47}}},
         L"1",
         L"              P"},
        {CogoKindMirror,
         {{{5, 40}, {65, 40}, false}, {{35, 18}, {35, 62}, true}},
         {{5, 40}, {65, 40}, {35, 18}, {35, 62}},
         {{L"1", {L + 5, 25, L + 15, 40}}, {L"2", {L + 50, 25, L + 65, 40}}},
         L"  参考点3",
         L"   对称点"},
        {CogoKindPerpendicularSide,
         {{{10, 20}, {10, 60}, false}, {{10, 60}, {45, 60}, false}},
         {{10, 20}, {10, 60}, {45, 60}},
         {{L"P", {58, 43, 70, 58}}},
         L"  1",
         L"  2"},
    };
    CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
    for (const Figure &f : figures) {
        if (f.kind != g_nCogoKind)
            continue;
        for (const Line &line : f.lines) {
            // Only a dashed line changes the pen, and the old one is put back straight after it.
            // Solid lines thus use the DC's own pen, and the dashed pen is no longer selected when
            // it is destroyed.
            CPen *old = line.dashed ? dc.SelectObject(&dashed) : nullptr;
            dc.MoveTo(line.a);
            dc.LineTo(line.b);
            if (old)
                dc.SelectObject(old);
        }
        for (const CPoint &p : f.markers)
            dc.Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
        dc.SetBkMode(TRANSPARENT);
        for (const Text &t : f.texts) {
            CRect box = t.box;
            dc.DrawText(t.text, &box, DT_CENTER | DT_TOP | DT_SINGLELINE);
        }
        // A null top, as in kind 7, leaves m_strCaptionTop as it is. The bottom text is assigned
        // without a test, so each row has to give one.
        if (f.top)
            m_strCaptionTop = f.top;
        m_strCaptionBottom = f.bottom;
    }
    // Only the captions go to their statics: a repaint must not overwrite what is being typed.
    SetDlgItemText(IDC_CAPTION_TOP, m_strCaptionTop);
    SetDlgItemText(IDC_CAPTION_BOTTOM, m_strCaptionBottom);
}
