/*
 * Keeps a view as the ground position of the bottom left corner plus a scale, and converts ground
 * points to pixels and back through it. Zooming, panning and the zoom window change that origin
 * and scale and report the outcome through a flag; the caller does the repainting. Taps are
 * searched in the list of visible labels, which holds pixel positions and so has to be collected
 * again after the view changes. The selection square, the zoom band and the position marker are
 * drawn by inverting pixels and removed by drawing the same shape again, which is why their last
 * shape is kept in members.
 */
#include "korvel/screen/CGraphCanvas.h"

#include "common/ReceiverKinds.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <cmath>

namespace {

// Compared with a strict less-than, so a label exactly 5 pixels away is not hit.
constexpr int HitDistance = 5;

// The right and bottom edges are outside, as Windows rectangles have it: in a rectangle 0 to 100,
// pixel 99 is in and 100 is out.
bool Inside(const RECT &r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

void CGraphCanvas::SetControlOffset(int x, int y) {
    m_nOffsetX = x;
    m_nOffsetY = y;
}

// Ground x grows upwards while pixel rows grow downwards, so the row is counted back from the
// bottom edge. With the origin at 0, a scale of 2 and an area 100 pixels high starting at column
// 0, ground (50, 30) gives column 15 and row 75. Adding 0.5 before the cast rounds positive values
// to the nearest pixel. The height plays no part.
void CGraphCanvas::WorldToScreen(double x, double y, double, POINT *out) const {
    out->x = int((y - m_dOriginY) / m_dScale + m_rcClient.left + 0.5);
    out->y = int(m_rcClient.bottom - (x - m_dOriginX) / m_dScale + 0.5);
}

void CGraphCanvas::ScreenToWorld(int px, int py, double *x, double *y, double *h) const {
    *x = (m_rcClient.bottom - py) * m_dScale + m_dOriginX;
    *y = (px - m_rcClient.left) * m_dScale + m_dOriginY;
    *h = 0;
}

// Puts the origin half a view below and left of the position. The half view is measured with the
// current scale, so a new scale has to be set before this call.
void CGraphCanvas::CentreOn(double x, double y) {
    const double H = m_rcClient.bottom - m_rcClient.top, W = m_rcClient.right - m_rcClient.left;
    m_dOriginX = x - H * m_dScale / 2;
    m_dOriginY = y - W * m_dScale / 2;
}

void CGraphCanvas::KeepInView(double x, double y, double, int *moved) {
    *moved = 0;
    const double halfH = (m_rcClient.bottom - m_rcClient.top) * m_dScale / 2;
    const double halfW = (m_rcClient.right - m_rcClient.left) * m_dScale / 2;
    // Compares the distance from the middle of the view with half its extent in both directions; a
    // position exactly on the edge still counts as visible.
    if (std::fabs(x - m_dOriginX - halfH) <= halfH && std::fabs(y - m_dOriginY - halfW) <= halfW)
        return;
    CentreOn(x, y);
    *moved = 1;
}

void CGraphCanvas::ZoomIn(int *ok) {
    double x = 0, y = 0, h = 0;
    // The ground point in the middle is taken before the scale changes, so that it can be put back
    // in the middle afterwards.
    ScreenToWorld(int((m_rcClient.left + m_rcClient.right) * 0.5),
                  int((m_rcClient.top + m_rcClient.bottom) * 0.5), &x, &y, &h);
    // Refuses once the scale is at or below 0.01 / 70, about 0.00014 metres per pixel. The test is
    // made on the scale before this step, so the last accepted step can end slightly below that
    // limit.
    if (!(m_dScale * 70 > 0.01)) {
        *ok = 0;
        return;
    }
    m_dScale *= 0.875;
    CentreOn(x, y);
    *ok = 1;
}

void CGraphCanvas::ZoomOut(int *ok) {
    double x = 0, y = 0, h = 0;
    ScreenToWorld(int((m_rcClient.left + m_rcClient.right) * 0.5),
                  int((m_rcClient.top + m_rcClient.bottom) * 0.5), &x, &y, &h);
    // A step out is coarser than a step in: after one doubling, five steps of 0.875 still leave
    // the scale slightly above the old one (2 x 0.513). No upper limit applies.
    m_dScale *= 2.0;
    CentreOn(x, y);
    *ok = 1;
}

void CGraphCanvas::BeginZoomWindow() {
    m_bZoomWindow = TRUE;
}

// Returns FALSE for an empty list and leaves the four outputs untouched. A single point gives an
// extent of zero size, which the caller has to cope with.
BOOL CGraphCanvas::GetExtent(double *minX, double *minY, double *maxX, double *maxY) const {
    if (m_points.empty())
        return FALSE;
    *minX = *maxX = m_points[0].x;
    *minY = *maxY = m_points[0].y;
    for (const CCoordPoint &p : m_points) {
        *minX = std::min(*minX, p.x);
        *maxX = std::max(*maxX, p.x);
        *minY = std::min(*minY, p.y);
        *maxY = std::max(*maxY, p.y);
    }
    return TRUE;
}

void CGraphCanvas::ZoomToExtent(int *ok) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetExtent(&minX, &minY, &maxX, &maxY)) {
        *ok = 0;
        return;
    }
    const double H = m_rcClient.bottom - m_rcClient.top, W = m_rcClient.right - m_rcClient.left;
    // The larger of the two ratios makes both directions fit. A view without height or width
    // contributes 0, which avoids a division by zero.
    double s = std::max(H > 0 ? (maxX - minX) / H : 0.0, W > 0 ? (maxY - minY) / W : 0.0);
    // A single point or coincident points give 0, and a zero scale would break the division in
    // WorldToScreen.
    if (s <= 0.01)
        s = 0.01;
    // Leaves a margin, so the points fill at most 80 percent of the view. Points spanning 200 m
    // over 100 pixels need 2 m per pixel and get 2.5.
    m_dScale = s * 1.25;
    CentreOn((minX + maxX) / 2, (minY + maxY) / 2);
    *ok = 1;
}

void CGraphCanvas::AddPoint(CCoordPoint point) {
    m_points.push_back(point);
    POINT p{};
    WorldToScreen(point.x, point.y, point.h, &p);
    // The label is placed for the view as it is now, and its index is that of the point just
    // appended. A point outside the view is stored without a label until the labels are collected
    // again with it in sight.
    if (Inside(m_rcClient, p))
        m_labels.push_back({point.name, CString(), p.x, p.y, int(m_points.size()) - 1});
}

// The point is shifted even when the answer is FALSE, so calling this twice on the same point
// would subtract the offset twice.
BOOL CGraphCanvas::PtInCanvas(POINT *pt) const {
    pt->x -= m_nOffsetX;
    pt->y -= m_nOffsetY;
    return Inside(m_rcClient, *pt);
}

int CGraphCanvas::PixelDistance(int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    return int(std::sqrt(dx * dx + dy * dy));
}

void CGraphCanvas::DrawSelection(CDC *dc) {
    const RECT &r = m_rcSelection;
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
}

void CGraphCanvas::OnLButtonDown(POINT pt, CDC *dc, CHitPoint *hit, int *redraw) {
    hit->found = FALSE;
    *redraw = 0;
    // A press outside the drawing area cancels a zoom window that was begun but not yet drawn.
    if (!PtInCanvas(&pt)) {
        if (m_bZoomWindow) {
            m_bZoomWindow = FALSE;
            m_bBandActive = FALSE;
        }
        return;
    }
    if (m_bZoomWindow) {
        m_ptBandStart = m_ptBandCorner = pt;
        m_bBandActive = TRUE;
    }
    m_ptPan = pt;
    const CPointLabel *label = nullptr;
    // The first label in list order within reach wins, not the nearest one.
    for (const CPointLabel &l : m_labels)
        if (PixelDistance(l.x, l.y, pt.x, pt.y) < HitDistance) {
            label = &l;
            break;
        }
    // The labels may be older than the point list. An index beyond its end is rejected before
    // anything is drawn, so the present selection stays as it is.
    if (label && (label->index < 0 || label->index >= int(m_points.size())))
        return;
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen *oldPen = dc ? dc->SelectObject(&pen) : nullptr;
    const int oldRop = dc ? dc->SetROP2(R2_NOT) : 0;
    // Inverting the old square a second time restores the pixels beneath it. This has to come
    // before m_rcSelection takes the new place, or the old square would stay on the screen.
    if (dc && m_bSelectionDrawn)
        DrawSelection(dc);
    if (label) {
        hit->found = TRUE;
        hit->point = m_points[label->index];
        m_rcSelection = RECT{label->x - 4, label->y - 4, label->x + 4, label->y + 4};
        if (dc)
            DrawSelection(dc);
        m_bSelectionDrawn = TRUE;
    } else {
        m_bSelectionDrawn = FALSE;
        m_rcSelection = RECT{-1, -1, -1, -1};
    }
    if (dc) {
        // The old pen goes back before the local one is destroyed, since GDI must not delete an
        // object that is still selected.
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
    }
}

void CGraphCanvas::OnMouseMove(POINT pt, CDC *dc, int *redraw) {
    *redraw = 0;
    if (!PtInCanvas(&pt))
        return;
    m_ptPanCurrent = pt;
    // While a zoom window is being chosen, moves stretch the band and do not pan the view.
    if (m_bZoomWindow) {
        if (!dc)
            return;
        CPen pen(PS_DASH, 1, RGB(0, 0, 0));
        CPen *oldPen = dc->SelectObject(&pen);
        const int oldRop = dc->SetROP2(R2_NOT);
        auto band = [&](POINT corner) {
            const POINT s = m_ptBandStart;
            const POINT ring[] = {s, {s.x, corner.y}, corner, {corner.x, s.y}, s};
            dc->Polyline(ring, 5);
        };
        // The ring drawn by the last move is inverted away first; its corner is then replaced by
        // the new one for the next move.
        if (m_bBandActive)
            band(m_ptBandCorner);
        band(pt);
        m_ptBandCorner = pt;
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
        return;
    }
    if (pt.x != m_ptPan.x || pt.y != m_ptPan.y) {
        // Moves the origin against the drag, so the ground stays under the stylus. At 2 metres per
        // pixel, a drag of 10 pixels to the right lowers the ground y of the left edge by 20. The
        // pan point then advances, so the next move adds just its own part.
        m_dOriginX -= (m_ptPan.y - pt.y) * m_dScale;
        m_dOriginY -= (pt.x - m_ptPan.x) * m_dScale;
        m_ptPan = pt;
        *redraw = 1;
    }
}

void CGraphCanvas::OnLButtonUp(POINT pt, int *redraw) {
    *redraw = 0;
    if (!PtInCanvas(&pt) || !m_bZoomWindow)
        return;
    m_ptBandEnd = pt;
    m_bZoomWindow = FALSE;
    m_bBandActive = FALSE;
    const int x1 = std::min(m_ptBandStart.x, m_ptBandEnd.x), x2 = std::max(m_ptBandStart.x, m_ptBandEnd.x);
    const int y1 = std::min(m_ptBandStart.y, m_ptBandEnd.y), y2 = std::max(m_ptBandStart.y, m_ptBandEnd.y);
    // A tap or a straight stroke encloses no area. The zoom window is over, but scale and origin
    // stay as they were.
    if (x2 - x1 <= 0 || y2 - y1 <= 0)
        return;
    double x = 0, y = 0, h = 0;
    // The middle of the band is converted with the old scale, so this must come before the new
    // scale is set.
    ScreenToWorld(int((x1 + x2) * 0.5), int((y1 + y2) * 0.5), &x, &y, &h);
    const double H = m_rcClient.bottom - m_rcClient.top, W = m_rcClient.right - m_rcClient.left;
    // The larger ratio keeps the whole band in view. A band 100 pixels wide in a view 200 wide
    // halves the scale if the height asks for no more; 0.01 is the lower limit.
    m_dScale =
        std::max({H > 0 ? (y2 - y1) * m_dScale / H : 0.0, W > 0 ? (x2 - x1) * m_dScale / W : 0.0, 0.01});
    CentreOn(x, y);
    *redraw = 1;
}

void CGraphCanvas::CollectVisibleLabels() {
    m_labels.clear();
    // The label keeps the point's position in m_points, because points outside the view are
    // skipped and the two lists do not run in parallel.
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        POINT p{};
        WorldToScreen(m_points[i].x, m_points[i].y, m_points[i].h, &p);
        if (Inside(m_rcClient, p))
            m_labels.push_back({m_points[i].name, CString(), p.x, p.y, int(i)});
    }
}

void CGraphCanvas::DrawPointLabels(CDC *dc) {
    CollectVisibleLabels();
    if (m_labels.empty())
        return;
    CFont font;
    // The size is in tenths of a point, so 80 is 8 points.
    font.CreatePointFont(80, L"宋体");
    CFont *oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    for (const CPointLabel &l : m_labels) {
        dc->Ellipse(l.x - 2, l.y - 2, l.x + 2, l.y + 2);
        // The name has 40 pixels to the right of its dot; DrawText clips what does not fit.
        CRect box(l.x + 5, l.y - 5, l.x + 45, l.y + 5);
        dc->DrawText(l.name, &box, DT_SINGLELINE | DT_VCENTER);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CGraphCanvas::DrawCircle(CDC *dc, int cx, int cy, int r) {
    if (r <= 0)
        return;
    // About one vertex per pixel of circumference: a radius of 8 gives 50 vertices, a radius of 2
    // gives 12. A radius of 1 still gives 6, so the ring is not empty when it is closed.
    const int n = int(2 * r * geodesy::kKorvelPi);
    std::vector<POINT> ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * i * geodesy::kKorvelPi / n;
        ring.push_back({cx + int(r * std::cos(a)), cy - int(r * std::sin(a))});
    }
    ring.push_back(ring.front());
    dc->Polyline(ring.data(), int(ring.size()));
}

void CGraphCanvas::DrawPositionMarker(CDC *dc, double x, double y, double h) {
    // The first position shows at once, standing still (nothing before it gives a heading).
    const Position prev = m_lastPositions.empty() ? Position{x, y, h} : m_lastPositions.back();
    // After the first call the list holds exactly two positions, the previous and the latest,
    // which RedrawPositionMarker relies on.
    m_lastPositions = {prev, {x, y, h}};
    const double dx = x - prev.x, dy = y - prev.y, d = std::sqrt(dx * dx + dy * dy);
    const int oldRop = dc->SetROP2(R2_NOT);
    auto arrowHead = [&](const POINT *p) {
        const POINT ring[] = {p[1], p[2], p[3], p[1]};
        dc->Polyline(ring, 4);
    };
    // The number of stored points tells which shape is on the screen: one for the standing
    // circles, four for the arrow (position, tip, two barbs), none for no marker. Drawing that
    // shape again in R2_NOT removes it.
    if (m_markerPoints.size() == 1) {
        DrawCircle(dc, m_markerPoints[0].x, m_markerPoints[0].y, 8);
        DrawCircle(dc, m_markerPoints[0].x, m_markerPoints[0].y, 2);
    } else if (m_markerPoints.size() == 4) {
        const POINT p0 = m_markerPoints[0];
        dc->Ellipse(p0.x - 2, p0.y - 2, p0.x + 2, p0.y + 2);
        arrowHead(m_markerPoints.data());
    }
    POINT p{};
    WorldToScreen(x, y, h, &p);
    // Less than 2 cm since the last position counts as standing still, which also keeps the
    // division by d below away from zero.
    if (d < 0.02) {
        DrawCircle(dc, p.x, p.y, 8);
        DrawCircle(dc, p.x, p.y, 2);
        m_markerPoints = {p};
    } else {
        // The angle points backwards from the direction of travel, counted from east towards
        // north, because the barbs trail behind the tip. Moving due north gives 3/2 pi, and the
        // barbs land 6 pixels to either side of the tip and 24 below it.
        double a = std::atan2(dx, dy) + geodesy::kKorvelPi;
        if (a < 0)
            a += 2 * geodesy::kKorvelPi;
        POINT tip{};
        // Multiplying the unit direction by the scale puts the tip 15 pixels ahead at any zoom.
        WorldToScreen(x + dx / d * m_dScale * 15, y + dy / d * m_dScale * 15, h, &tip);
        const POINT barb1{tip.x - int(-25 * std::cos(a - 0.25)), tip.y - int(25 * std::sin(a - 0.25))};
        const POINT barb2{tip.x - int(-25 * std::cos(a + 0.25)), tip.y - int(25 * std::sin(a + 0.25))};
        m_markerPoints = {p, tip, barb1, barb2};
        dc->Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
        arrowHead(m_markerPoints.data());
    }
    dc->SetROP2(oldRop);
}

void CGraphCanvas::RedrawPositionMarker(CDC *dc) {
    m_bSelectionDrawn = FALSE;
    if (m_lastPositions.size() != 2)
        return;
    // For use after the area was repainted: the old marker is gone from the screen, so inverting
    // it once more would draw it instead of removing it. The selection flag is dropped above for
    // the same reason.
    m_markerPoints.clear();
    const Position last = m_lastPositions[1];
    DrawPositionMarker(dc, last.x, last.y, last.h);
}

void CGraphCanvas::EraseBackground(CDC *dc) {
    CGdiObject *oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(&m_rcClient);
    dc->SelectObject(static_cast<CPen *>(oldPen));
}

CString CGraphCanvas::ScaleBarLabel(double scale) {
    // The label gives the length of 24 pixels, half of the 48-pixel bar. Below 5 metres it is the
    // next higher fixed step, so 0.24 reads 0.5. Above that it is rounded to a leading figure
    // followed by zeros: a scale of 3 gives 72, then 7.2, then "7" and "0".
    const double L = 24 * scale;
    const wchar_t *const unit = L"米";
    const struct {
        double below;
        const wchar_t *text;
    } fixed[] = {{0.1, L"0.1"}, {0.2, L"0.2"}, {0.5, L"0.5"}, {1, L"1"}, {2, L"2"}, {5, L"5"}};
    for (const auto &f : fixed)
        if (L < f.below)
            return CString(f.text) + unit;
    const struct {
        double below, factor;
        const wchar_t *zeros;
    } rounded[] = {{100, 0.1, L"0"}, {1000, 0.01, L"00"}, {10000, 0.001, L"000"}};
    double factor = 0.0001;
    const wchar_t *zeros = L"0000";
    for (const auto &r : rounded)
        if (L < r.below) {
            factor = r.factor;
            zeros = r.zeros;
            break;
        }
    CString value;
    value.Format(L"%.0f", L * factor);
    return value + zeros + unit;
}

void CGraphCanvas::DrawScaleBar(CDC *dc) {
    const int r = m_rcClient.right, b = m_rcClient.bottom;
    dc->Rectangle(r - 50, b - 7, r - 2, b - 1);
    CGdiObject *oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    // Blackens the left half, the 24 pixels that the label measures.
    dc->Rectangle(r - 50, b - 7, r - 26, b - 1);
    dc->SelectObject(static_cast<CBrush *>(oldBrush));
    CRect box(r - 50, b - 19, r - 2, b - 9);
    dc->DrawText(ScaleBarLabel(m_dScale), &box, DT_CENTER | DT_VCENTER);
}

void CGraphCanvas::DrawClock(CDC *dc, int hour, int minute, int second) {
    CString text;
    text.Format(L"%02d:%02d:%02d", hour, minute, second);
    CRect box(m_rcClient.left + 1, m_rcClient.bottom - 12, m_rcClient.left + 56, m_rcClient.bottom);
    dc->DrawText(text, &box, DT_VCENTER);
}

int CGraphCanvas::SignalBars(int age) {
    if (age >= 1 && age <= 3)
        return 8;
    // Falls from 4 bars at age 4 to none at age 8. Other ages, 0 and negative ones included, also
    // give none.
    if (age >= 4 && age <= 8)
        return 8 - age;
    return 0;
}

void CGraphCanvas::DrawLinkSignal(CDC *dc, int differentialAge) {
    // The phase flips on each call, so the blinking follows the rate of the calls. In the dark
    // phase the bars vanish, but the antenna is still drawn.
    m_bBlink = !m_bBlink;
    const int n = m_bBlink ? SignalBars(differentialAge) : 0;
    const int t = m_rcClient.top, l = m_rcClient.left;
    // The area cleared down to the bars' bottom row (t + 13): a rectangle without a pen fills one pixel
    // short of its right and bottom edges.
    CGdiObject *oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(l + 8, t + 1, l + 56, t + 15);
    dc->SelectObject(static_cast<CPen *>(oldPen));
    const int m = (2 * t + 15) / 2;
    dc->MoveTo(l + 12, t + 14);
    dc->LineTo(l + 12, t + 1);
    dc->MoveTo(l + 8, t + 1);
    dc->LineTo(l + 16, t + 1);
    dc->MoveTo(l + 8, t + 1);
    dc->LineTo(l + 12, m);
    dc->MoveTo(l + 16, t + 1);
    dc->LineTo(l + 12, m);
    for (int k = 1; k <= n; ++k)
        dc->Rectangle(16 + 4 * (k - 1), int((t + 14) - k * 1.3), 18 + 4 * (k - 1), t + 14);
}

void CGraphCanvas::DrawLinkMode(CDC *dc, int linkKind, int channel, BOOL moduleInfo) {
    CString text = L" ";
    // Without module information, or with a radio channel outside 1 to 8, the text stays a single
    // space.
    if (moduleInfo) {
        if (linkKind == kDataLinkRadio) {
            if (channel >= 1 && channel <= 8)
                text.Format(L"%d", channel);
        } else if (linkKind == kDataLinkNetwork) {
            text = L"R";
        } else if (linkKind == kDataLinkExternal) {
            text = L"E";
        } else {
            text.Empty();
        }
    }
    CRect box(m_rcClient.left + 1, m_rcClient.top + 2, m_rcClient.left + 9, m_rcClient.top + 14);
    dc->DrawText(text, &box, DT_VCENTER);
}

void CGraphCanvas::DrawNorthArrow(CDC *dc) {
    const int r = m_rcClient.right;
    CFont font;
    font.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    CFont *oldFont = dc->SelectObject(&font);
    CBrush brush(RGB(0, 128, 128));
    CBrush *oldBrush = dc->SelectObject(&brush);
    const POINT right[] = {{r - 9, 2}, {r - 3, 20}, {r - 9, 14}};
    dc->Polygon(right, 3);
    dc->ExtTextOut(r - 15, m_rcClient.top + 20, ETO_OPAQUE, nullptr, L"北");
    // The previous brush returns between the two halves, so only the right half of the arrow is
    // filled with the colour made here.
    dc->SelectObject(oldBrush);
    const POINT left[] = {{r - 9, 2}, {r - 9, 14}, {r - 15, 20}};
    dc->Polygon(left, 3);
    dc->SelectObject(oldFont);
}
