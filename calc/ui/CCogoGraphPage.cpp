/*
 * Draws the points held in m_plan into the map control of a dialog page and lets the mouse pick,
 * pan and zoom them. Zooming and panning change the view in m_plan and invalidate the page;
 * OnPaint then works out the client positions afresh and draws. The pick mark is placed from the
 * positions the last paint left behind. A window zoom runs through several handlers: the button
 * arms m_bZoomWindow, pressing sets the anchor, moving draws the band and releasing zooms.
 */
#include "calc/ui/CCogoGraphPage.h"

#include "calc/ui/CalcButtons.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"

#include <cmath>

namespace {
constexpr int kDrawMargin = 10;
constexpr UINT kRedrawPeriod = 100;
constexpr int kRepaintsBeforeRest = 4;
} // namespace

BEGIN_MESSAGE_MAP(CCogoGraphPage, CDialog)
ON_BN_CLICKED(CCogoGraphPage::IDC_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(CCogoGraphPage::IDC_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(CCogoGraphPage::IDC_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(CCogoGraphPage::IDC_ZOOM_ALL, OnZoomAll)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CCogoGraphPage::CCogoGraphPage(const wchar_t *attributeLabel, CWnd *parent)
    : CDialog(IDD, parent), m_attributeLabel(attributeLabel) {}

void CCogoGraphPage::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_ZOOM_OUT, m_btnZoomOut);
    DDX_Control(dx, IDC_ZOOM_IN, m_btnZoomIn);
    DDX_Control(dx, IDC_ZOOM_WINDOW, m_btnZoomWindow);
    DDX_Control(dx, IDC_ZOOM_ALL, m_btnZoomAll);
    DDX_Text(dx, IDC_INFO, m_strInfo);
    DDX_Text(dx, IDC_SCALE_TEXT, m_strScale);
}

BOOL CCogoGraphPage::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nPicked = -1;
    m_rcMark = CRect(-1, -1, -1, -1);
    m_ptLast = m_ptCorner = CPoint(-1, -1);
    const struct {
        CFlatButton *button;
        UINT icon;
    } buttons[] = {{&m_btnZoomOut, 122}, {&m_btnZoomIn, 124}, {&m_btnZoomWindow, 126}, {&m_btnZoomAll, 130}};
    for (const auto &b : buttons)
        StyleCalcButton(*b.button, *this, b.icon, 30, 30);
    if (CWnd *map = GetDlgItem(IDC_MAP)) {
        // The drawing area is the map's client rectangle less the margin on every side: a control
        // of 300 by 200 gives (10, 10) to (290, 190).
        map->GetClientRect(m_plan.m_rcDraw);
        m_plan.m_rcDraw.DeflateRect(kDrawMargin, kDrawMargin);
    }
    m_bZoomWindow = false;
    return TRUE;
}

void CCogoGraphPage::SetInfoText() {
    UpdateData(FALSE);
}

void CCogoGraphPage::ZoomToExtents() {
    m_plan.ZoomToExtents(false);
    Invalidate(TRUE);
}

void CCogoGraphPage::StartRedrawTimer() {
    // A timer still pending is replaced and the paint count starts again, so repeated calls leave
    // one timer with a full 100 ms to run.
    if (m_nTimerId) {
        KillTimer(m_nTimerId);
        m_nPaintCount = 0;
    }
    m_nTimerId = SetTimer(kRedrawTimer, kRedrawPeriod, nullptr);
}

void CCogoGraphPage::OnTimer(UINT_PTR) {
    if (m_nPaintCount >= kRepaintsBeforeRest)
        return;
    // One tick asks for one repaint and then ends the timer. No background erase is needed, as
    // OnPaint fills the map itself.
    Invalidate(FALSE);
    m_nPaintCount = 0;
    KillTimer(m_nTimerId);
    m_nTimerId = 0;
}

void CCogoGraphPage::OnZoomOut() {
    m_plan.ZoomOut();
    Invalidate(TRUE);
}
void CCogoGraphPage::OnZoomIn() {
    m_plan.ZoomIn();
    Invalidate(TRUE);
}
void CCogoGraphPage::OnZoomWindow() {
    m_bZoomWindow = true;
}
void CCogoGraphPage::OnZoomAll() {
    ZoomToExtents();
    Invalidate(TRUE);
}

void CCogoGraphPage::OnLButtonDown(UINT flags, CPoint point) {
    m_ptLast = point;
    if (m_bZoomWindow)
        m_ptAnchor = point;
    m_nPicked = m_plan.HitTest(point);
    CWnd *map = GetDlgItem(IDC_MAP);
    if (map) {
        CClientDC dc(map);
        // A left edge of -1 means that no mark is on the map. Otherwise the old mark is drawn once
        // more at its old place before the new one is set.
        if (m_rcMark.left != -1)
            DrawPickMark(dc, m_rcMark);
        if (m_nPicked >= 0) {
            // The same index serves m_ptClient and the plan's name and coordinate arrays, so these
            // must stay parallel. A point at (50, 60) gets a mark from (46, 56) to (54, 64).
            const CPoint p = m_plan.m_ptClient[m_nPicked];
            m_rcMark = CRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
            DrawPickMark(dc, m_rcMark);
        } else {
            m_rcMark = CRect(-1, -1, -1, -1);
        }
    }
    if (m_nPicked >= 0)
        m_strInfo.Format(L"%s:X:%12.4f,Y:%12.4f\r\nH:%.4f,%s:%s", m_plan.m_arrName[m_nPicked],
                         m_plan.m_arrX[m_nPicked], m_plan.m_arrY[m_nPicked], 0.0, m_attributeLabel,
                         L"K12+230.0");
    else
        m_strInfo.Empty();
    SetInfoText();
    CDialog::OnLButtonDown(flags, point);
}

void CCogoGraphPage::OnMouseMove(UINT flags, CPoint point) {
    if (!(flags & MK_LBUTTON))
        return;
    if (m_bZoomWindow) {
        if (CWnd *map = GetDlgItem(IDC_MAP)) {
            CClientDC dc(map);
            // A corner of (-1, -1) means that this drag has drawn no band yet; otherwise the
            // previous band is drawn again before the new one.
            if (m_ptCorner != CPoint(-1, -1))
                DrawRubberBand(dc, m_ptAnchor, m_ptCorner);
            DrawRubberBand(dc, m_ptAnchor, point);
        }
        m_ptCorner = point;
        return;
    }
    m_plan.Pan(m_ptLast, point);
    // Moving the reference point makes each pan cover only the latest step: a drag over x = 100,
    // 105, 112 pans by 5 and then by 7.
    m_ptLast = point;
    Invalidate(TRUE);
}

void CCogoGraphPage::OnLButtonUp(UINT, CPoint point) {
    if (!m_bZoomWindow)
        return;
    // The next window drag must start without a previous band. The mode serves one drag, after
    // which dragging pans again.
    m_ptCorner = CPoint(-1, -1);
    m_bZoomWindow = false;
    m_plan.ZoomWindow(m_ptAnchor, point);
    Invalidate(TRUE);
}

void CCogoGraphPage::OnPaint() {
    // Constructed before any return, since it validates the page; otherwise WM_PAINT would keep
    // coming.
    CPaintDC paint(this);
    ++m_nPaintCount;
    m_bZoomWindow = false;
    // The map is about to be filled white, so the pick mark is forgotten along with its old client
    // positions.
    m_rcMark = CRect(-1, -1, -1, -1);
    m_plan.m_ptClient.clear();
    CWnd *map = GetDlgItem(IDC_MAP);
    // The first line needs two points, and p[0] and p[1] are read below without a further check.
    if (!map || m_plan.GetCount() < 2)
        return;
    m_plan.PlacePoints();
    CClientDC dc(map);
    CRect client;
    map->GetClientRect(client);
    dc.FillSolidRect(client, RGB(255, 255, 255));
    const std::vector<CPoint> &p = m_plan.m_ptClient;
    dc.MoveTo(p[0]);
    dc.LineTo(p[1]);
    if (p.size() >= 4) {
        dc.MoveTo(p[2]);
        dc.LineTo(p[3]);
    }
    m_plan.DrawPoints(dc, client, false);
    DrawScaleBar();
}

void CCogoGraphPage::DrawScaleBar() {
    CWnd *bar = GetDlgItem(IDC_SCALE_BAR);
    if (!bar)
        return;
    CClientDC dc(bar);
    CRect r;
    bar->GetClientRect(r);
    dc.Rectangle(r);
    CBrush black(RGB(0, 0, 0));
    CBrush *old = dc.SelectObject(&black);
    dc.Rectangle(r.left, r.top, r.right / 2, r.bottom);
    dc.SelectObject(old);
    // The label is the width of the black half times the plan's scale. A bar 200 wide at scale 0.5
    // gives 100 * 0.5 = 50, shown as 1:50; values up to 1 get three decimals, and nothing below
    // 0.1 is shown.
    double L = (r.right / 2 - r.left) * m_plan.m_dScale;
    if (L < 0.1)
        L = 0.1;
    m_strScale.Format(L > 1.0 ? L"1:%.0f" : L"1:%.3f", L);
    UpdateData(FALSE);
}
