/*
 * Runs the tabbed calculators: a common base dialog owns the tab control and the result and graph
 * pages, and each derived dialog adds its input page and three hooks for the report, the result
 * point and the figure. Results reach the other pages by two routes, a message after a computation
 * and a tab change by hand, and both copy the state out of the input page. The input page's
 * m_bResult tells whether its result members count. A process-wide set of dialog ids records which
 * calculators exist.
 */
#include "calc/ui/CCogoCalcDlgs.h"

#include "calc/CalcReports.h"
#include "platform/ui/CDataExchange.h"

#include <set>

namespace {

// These indices must match the order of the AddPage calls in OnInitDialog, because OnTabSelChange
// compares them with the tab control's position.
enum : int { kPageInput = 0, kPageResult = 1, kPageGraph = 2 };

// The set holds an id once, however many dialogs share it, and the first of them destroyed would
// remove it. Callers therefore ask IsOpen before constructing a calculator.
std::set<UINT> &OpenCalculators() {
    static std::set<UINT> open;
    return open;
}

} // namespace

// The tab control's id differs between calculators, so tab changes are caught by range; an IDC_TAB
// outside 1000 to 1999 would leave the pages without updates.
BEGIN_MESSAGE_MAP(CCogoCalcDlg, CDialog)
ON_MESSAGE(WM_COGO_RESULT, OnCogoResult)
ON_NOTIFY_RANGE(TCN_SELCHANGE, 1000, 1999, OnTabSelChange)
END_MESSAGE_MAP()

bool CCogoCalcDlg::IsOpen(UINT idd) {
    return OpenCalculators().count(idd) != 0;
}

// The input page is a member of the derived class and is not yet constructed when this runs, so
// the constructor may bind the reference but not use the page. The title is kept as a pointer and
// has to outlive the dialog.
CCogoCalcDlg::CCogoCalcDlg(UINT idd, int tabId, const wchar_t *inputTitle, UINT inputIdd,
                           CCogoInputPage &input, CalcContext &context)
    : CDialog(idd, nullptr), m_pageResult(context.host, context.flavour), m_context(context), m_nTabId(tabId),
      m_inputTitle(inputTitle), m_nInputIdd(inputIdd), m_input(input) {
    OpenCalculators().insert(idd);
}

// The id is released with the object, not with its window: a closed calculator counts as open
// until it is destroyed.
CCogoCalcDlg::~CCogoCalcDlg() {
    OpenCalculators().erase(GetTemplateId());
}

void CCogoCalcDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, m_nTabId, m_tab);
}

// The order matters: the base call attaches m_tab, and maximizing comes before GetClientRect so
// that the tab control is sized to the full window.
BOOL CCogoCalcDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CRect client;
    GetClientRect(client);
    m_tab.MoveWindow(client);
    // Set before the pages are created, so the input page has its way back to the calculator by
    // the time its window exists.
    m_input.m_pCalculator = this;
    const CalcFlavour &f = m_context.flavour;
    m_tab.AddPage(m_inputTitle, &m_input, m_nInputIdd);
    m_tab.AddPage(f.tabResult, &m_pageResult, CCogoResultPage::IDD);
    m_tab.AddPage(f.tabGraph, &m_pageGraph, CCogoGraphPage::IDD);
    m_tab.CreatePages();
    return TRUE;
}

// Handles a finished computation, failed ones included. The result point is copied on success
// only, but the report is rebuilt either way, and lParam names the page to bring forward once its
// content is ready.
LRESULT CCogoCalcDlg::OnCogoResult(WPARAM, LPARAM lParam) {
    m_pageResult.m_bHasResult = m_input.m_bResult;
    if (m_input.m_bResult)
        CopyResultPoint();
    m_pageResult.m_strReport = BuildReport(false);
    m_pageResult.ShowReport();
    m_tab.ActivatePage(int(lParam));
    return 0;
}

// TakeInput runs first because both branches read the input page's members and m_bResult, which
// must reflect the fields as they stand now. Returning to the input tab rebuilds nothing.
void CCogoCalcDlg::OnTabSelChange(NMHDR *, LRESULT *result) {
    const int i = m_tab.GetCurFocus();
    // A field the input page refuses leaves it without a result: the result page shows the prompt for
    // correct data and stores nothing, the graph page no result point where it draws one after a result.
    m_input.TakeInput();
    if (i == kPageResult) {
        m_pageResult.m_bHasResult = m_input.m_bResult;
        CopyResultPoint();
        m_pageResult.m_strReport = BuildReport(true);
        m_pageResult.ShowReport();
    } else if (i == kPageGraph) {
        // FillGraph only adds points, so without emptying the plan first every visit to the tab
        // would pile up another copy of the figure. Zooming follows the filling because the
        // extents come from the points.
        m_pageGraph.m_plan.RemoveAll();
        FillGraph(m_pageGraph.m_plan);
        m_pageGraph.ZoomToExtents();
        m_pageGraph.StartRedrawTimer();
    }
    SetFocus();
    *result = 0;
}

// ---- the six calculators ----

CInverseCalcDlg::CInverseCalcDlg(CalcContext &context)
    : CCogoCalcDlg(IDD, IDC_TAB, context.flavour.tabInput, CInversePage::IDD, m_pageInput, context),
      m_pageInput(context) {
    // An inverse computation makes no point to store.
    m_pageResult.SetShowStore(0);
}

// The one report here that depends on tabChange; the other calculators build the same text on both
// routes.
CString CInverseCalcDlg::BuildReport(bool tabChange) {
    InverseResult r;
    r.azimuth = m_pageInput.m_dAzimuth;
    r.distance = m_pageInput.m_dDistance;
    r.heightDiff = m_pageInput.m_dHeightDiff;
    return InverseReport(m_context.flavour, r, tabChange);
}

// Both points are input, so they are drawn whether or not a result exists.
void CInverseCalcDlg::FillGraph(CPointPlan &plan) {
    const CInversePage &p = m_pageInput;
    plan.Add(p.m_strStartName, p.m_dStartX, p.m_dStartY, 0.0, CString());
    plan.Add(p.m_strEndName, p.m_dEndX, p.m_dEndY, 0.0, CString());
}

CDistIntersectDlg::CDistIntersectDlg(CalcContext &context)
    : CCogoCalcDlg(IDD, IDC_TAB, context.flavour.tabInput, CDistIntersectPage::IDD, m_pageInput, context),
      m_pageInput(context) {}

CString CDistIntersectDlg::BuildReport(bool) {
    const CDistIntersectPage &p = m_pageInput;
    return PointReport(m_context.flavour.distIntersect, true, p.m_strResultName, p.m_dResultX, p.m_dResultY);
}

// Hands over name and plan coordinates; the height of m_ptResult is left untouched.
void CDistIntersectDlg::CopyResultPoint() {
    m_pageResult.m_ptResult.name = m_pageInput.m_strResultName;
    m_pageResult.m_ptResult.x = m_pageInput.m_dResultX;
    m_pageResult.m_ptResult.y = m_pageInput.m_dResultY;
}

void CDistIntersectDlg::FillGraph(CPointPlan &plan) {
    const CDistIntersectPage &p = m_pageInput;
    plan.Add(p.m_strStartName, p.m_dStartX, p.m_dStartY, 0.0, CString());
    plan.Add(p.m_strEndName, p.m_dEndX, p.m_dEndY, 0.0, CString());
    // Without a result the members may still hold a point of earlier input, which does not belong
    // in the figure.
    if (p.m_bResult)
        plan.Add(p.m_strResultName, p.m_dResultX, p.m_dResultY, 0.0, CString());
}

CIntersectCalcDlg::CIntersectCalcDlg(CalcContext &context)
    : CCogoCalcDlg(IDD, IDC_TAB, context.flavour.tabIntersect, CIntersectPage::IDD, m_pageInput, context),
      m_pageInput(context) {}

CString CIntersectCalcDlg::BuildReport(bool) {
    const CIntersectPage &p = m_pageInput;
    return IntersectReport(m_context.flavour, p.m_strResultName, p.m_dResultX, p.m_dResultY, p.m_dResultH);
}

// The height is handed over only in a flavour that computes with intersectHeight set, while the
// report receives m_dResultH in every case and has the flavour to decide by.
void CIntersectCalcDlg::CopyResultPoint() {
    m_pageResult.m_ptResult.name = m_pageInput.m_strResultName;
    m_pageResult.m_ptResult.x = m_pageInput.m_dResultX;
    m_pageResult.m_ptResult.y = m_pageInput.m_dResultY;
    if (m_context.flavour.intersectHeight)
        m_pageResult.m_ptResult.h = m_pageInput.m_dResultH;
}

void CIntersectCalcDlg::FillGraph(CPointPlan &plan) {
    const CIntersectPage &p = m_pageInput;
    // The bound is fixed at the four points that define the two lines, and the page's arrays must
    // hold at least that many.
    for (int i = 0; i < 4; ++i)
        plan.Add(p.m_strName[i], p.m_dX[i], p.m_dY[i], 0.0, CString());
    if (p.m_bResult)
        plan.Add(p.m_strResultName, p.m_dResultX, p.m_dResultY, 0.0, CString());
}

COffsetPointDlg::COffsetPointDlg(CalcContext &context)
    : CCogoCalcDlg(IDD, IDC_TAB, context.flavour.tabOffset, COffsetPointPage::IDD, m_pageInput, context),
      m_pageInput(context) {}

CString COffsetPointDlg::BuildReport(bool) {
    const COffsetPointPage &p = m_pageInput;
    return PointReport(m_context.flavour.offsetPoint, true, p.m_strResultName, p.m_dResultX, p.m_dResultY);
}

void COffsetPointDlg::CopyResultPoint() {
    m_pageResult.m_ptResult.name = m_pageInput.m_strResultName;
    m_pageResult.m_ptResult.x = m_pageInput.m_dResultX;
    m_pageResult.m_ptResult.y = m_pageInput.m_dResultY;
}

void COffsetPointDlg::FillGraph(CPointPlan &plan) {
    const COffsetPointPage &p = m_pageInput;
    plan.Add(p.m_strStartName, p.m_dStartX, p.m_dStartY, 0.0, CString());
    plan.Add(p.m_strEndName, p.m_dEndX, p.m_dEndY, 0.0, CString());
    if (p.m_bResult)
        plan.Add(p.m_strResultName, p.m_dResultX, p.m_dResultY, 0.0, CString());
}

CDeflectOffsetDlg::CDeflectOffsetDlg(CalcContext &context)
    : CCogoCalcDlg(IDD, IDC_TAB, context.flavour.tabOffset, CDeflectOffsetPage::IDD, m_pageInput, context),
      m_pageInput(context) {
    // The deflection and offset of a point make no new point: nothing to store.
    m_pageResult.SetShowStore(0);
}

// The text in m_strDeflection precedes the one in m_strDeflectionDms, the reverse of the order in
// which DeflectionOffset takes its two texts.
CString CDeflectOffsetDlg::BuildReport(bool) {
    const CDeflectOffsetPage &p = m_pageInput;
    return DeflectionReport(m_context.flavour, p.m_dStartDist, p.m_dEndDist, p.m_dOffset, p.m_strDeflection,
                            p.m_strDeflectionDms);
}

// The third point is given by the user rather than computed, hence no test of m_bResult.
void CDeflectOffsetDlg::FillGraph(CPointPlan &plan) {
    const CDeflectOffsetPage &p = m_pageInput;
    plan.Add(p.m_strStartName, p.m_dStartX, p.m_dStartY, 0.0, CString());
    plan.Add(p.m_strEndName, p.m_dEndX, p.m_dEndY, 0.0, CString());
    plan.Add(p.m_strPointName, p.m_dPointX, p.m_dPointY, 0.0, CString());
}

CForwardCalcDlg::CForwardCalcDlg(CalcContext &context)
    : CCogoCalcDlg(IDD, IDC_TAB, context.flavour.tabInput, CForwardPage::IDD, m_pageInput, context),
      m_pageInput(context) {}

CString CForwardCalcDlg::BuildReport(bool) {
    const CForwardPage &p = m_pageInput;
    return PointReport(m_context.flavour.forward, false, p.m_strResultName, p.m_dResultX, p.m_dResultY);
}

void CForwardCalcDlg::CopyResultPoint() {
    m_pageResult.m_ptResult.name = m_pageInput.m_strResultName;
    m_pageResult.m_ptResult.x = m_pageInput.m_dResultX;
    m_pageResult.m_ptResult.y = m_pageInput.m_dResultY;
}

// Before a successful computation the plan holds just the start point, so ZoomToExtents has to
// cope with a figure of no extent.
void CForwardCalcDlg::FillGraph(CPointPlan &plan) {
    const CForwardPage &p = m_pageInput;
    plan.Add(p.m_strStartName, p.m_dStartX, p.m_dStartY, 0.0, CString());
    if (p.m_bResult)
        plan.Add(p.m_strResultName, p.m_dResultX, p.m_dResultY, 0.0, CString());
}
