/*
 * Holds survey points in parallel arrays and turns them into pixels through a view of three
 * numbers: the north and east at the lower left corner and the metres per pixel. The zooms and the
 * pan change only those numbers. PlacePoints has to run after them, and after points are added or
 * removed, because HitTest and DrawPoints read the stored pixel positions and not the view.
 * m_rcDraw needs a width and a height before a fit or a window zoom, since both divide by them.
 */
#include "calc/ui/CPointPlan.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <cmath>

namespace {
// Smallest metres per pixel that a fit or a window zoom sets. It also keeps the divisor in
// WorldToClient above zero when all points coincide.
constexpr double kMinScale = 0.01;
constexpr int kPickDistance = 5;
} // namespace

void CPointPlan::RemoveAll() {
    m_arrName.clear();
    m_arrCode.clear();
    m_arrX.clear();
    m_arrY.clear();
    m_arrH.clear();
}

// One push to each array keeps them the same length, so one index addresses a whole point
// everywhere.
void CPointPlan::Add(const CString &name, double x, double y, double h, const CString &code) {
    m_arrName.push_back(name);
    m_arrX.push_back(x);
    m_arrY.push_back(y);
    m_arrH.push_back(h);
    m_arrCode.push_back(code);
}

void CPointPlan::WorldToClient(int &px, int &py, double x, double y) const {
    // Converting a double outside the int range is undefined, so the value is clamped first; NaN
    // and infinity become 0.
    const auto pixel = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e8, 1e8)) : 0; };
    px = pixel((y - m_dOriginE) / m_dScale + m_rcDraw.left);
    // North grows upwards but pixel rows grow downwards. With origin 100, scale 0.5 and bottom
    // 200, north 110 lands on row 180.
    py = pixel(m_rcDraw.bottom - (x - m_dOriginN) / m_dScale);
}

void CPointPlan::ZoomOut() {
    // An eighth of the old extent is added on each side, which matches the factor 1.25 and keeps
    // the centre. The origin must move before the scale changes.
    m_dOriginN -= Height() * m_dScale * 0.125;
    m_dOriginE -= Width() * m_dScale * 0.125;
    m_dScale *= 1.25;
}

void CPointPlan::ZoomIn() {
    // An eighth is cut from each side, leaving 0.75 of the extent. In and out are not inverses:
    // 0.75 * 1.25 gives 0.9375.
    m_dOriginN += Height() * m_dScale * 0.125;
    m_dOriginE += Width() * m_dScale * 0.125;
    m_dScale *= 0.75;
}

bool CPointPlan::ZoomToExtents(bool centred) {
    if (m_arrX.empty())
        return false;
    double minX = m_arrX[0], maxX = m_arrX[0], minY = m_arrY[0], maxY = m_arrY[0];
    for (std::size_t i = 1; i < m_arrX.size(); ++i) {
        minX = std::min(minX, m_arrX[i]);
        maxX = std::max(maxX, m_arrX[i]);
        minY = std::min(minY, m_arrY[i]);
        maxY = std::max(maxY, m_arrY[i]);
    }
    const double sN = (maxX - minX) / Height(), sE = (maxY - minY) / Width();
    // The larger scale is the one at which both directions fit.
    double s = sN > sE ? sN : sE;
    // Written as a negation so that NaN also ends up at the minimum.
    if (!(s >= kMinScale))
        s = kMinScale;
    if (centred) {
        s *= 1.1;
        m_dOriginN = (minX + maxX) / 2 - Height() * s / 2;
        m_dOriginE = (minY + maxY) / 2 - Width() * s / 2;
    } else {
        m_dOriginN = minX;
        m_dOriginE = minY;
    }
    m_dScale = s;
    return true;
}

void CPointPlan::ZoomWindow(CPoint anchor, CPoint release) {
    const int x1 = std::min(anchor.x, release.x), x2 = std::max(anchor.x, release.x);
    const int y1 = std::min(anchor.y, release.y), y2 = std::max(anchor.y, release.y);
    // Still uses the old scale. In a 200 x 100 rectangle at 0,0 with scale 1, a drag from (50,20)
    // to (150,60) moves north by 40 and east by 50, then sets scale 0.5.
    m_dOriginN += (m_rcDraw.bottom - y2) * m_dScale;
    m_dOriginE += (x1 - m_rcDraw.left) * m_dScale;
    const double sN = (y2 - y1) * m_dScale / Height(), sE = (x2 - x1) * m_dScale / Width();
    m_dScale = sN > sE ? sN : sE;
    if (m_dScale < kMinScale)
        m_dScale = kMinScale;
}

void CPointPlan::Pan(CPoint last, CPoint now) {
    m_dOriginN -= (last.y - now.y) * m_dScale;
    m_dOriginE -= (now.x - last.x) * m_dScale;
}

void CPointPlan::PlacePoints() {
    m_ptClient.clear();
    for (std::size_t i = 0; i < m_arrX.size(); ++i) {
        CPoint p;
        WorldToClient(p.x, p.y, m_arrX[i], m_arrY[i]);
        m_ptClient.push_back(p);
    }
}

int CPointPlan::HitTest(CPoint tap) const {
    for (std::size_t i = 0; i < m_ptClient.size(); ++i) {
        const double dx = m_ptClient[i].x - tap.x, dy = m_ptClient[i].y - tap.y;
        if (int(std::sqrt(dx * dx + dy * dy)) < kPickDistance)
            return int(i);
    }
    return -1;
}

void CPointPlan::DrawPoints(CDC &dc, const CRect &client, bool labelsByCode) const {
    CFont font;
    font.CreatePointFont(80, L"宋体");
    CFont *oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (std::size_t i = 0; i < m_ptClient.size() && i < m_arrName.size(); ++i) {
        const CPoint p = m_ptClient[i];
        if (!client.PtInRect(p))
            continue;
        dc.Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
        CRect box(p.x + 5, p.y - 5, p.x + 30, p.y + 5);
        dc.DrawText(labelsByCode ? m_arrCode[i] : m_arrName[i], &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    // The local font must be out of the device context before its destructor deletes it.
    dc.SelectObject(oldFont);
}

void DrawRubberBand(CDC &dc, CPoint anchor, CPoint corner) {
    // GDI draws dashes only with pens at most one pixel wide, hence width 0.
    CPen pen(PS_DASH, 0, RGB(0, 0, 0));
    CPen *old = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_NOT);
    const POINT path[] = {{anchor.x, anchor.y},
                          {anchor.x, corner.y},
                          {corner.x, corner.y},
                          {corner.x, anchor.y},
                          {anchor.x, anchor.y}};
    dc.Polyline(path, 5);
    dc.SetROP2(oldRop);
    dc.SelectObject(old);
}

void DrawPickMark(CDC &dc, const CRect &mark) {
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen *old = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_NOT);
    const POINT path[] = {{mark.left, mark.top},
                          {mark.right, mark.top},
                          {mark.right, mark.bottom},
                          {mark.left, mark.bottom},
                          {mark.left, mark.top}};
    dc.Polyline(path, 5);
    dc.SetROP2(oldRop);
    dc.SelectObject(old);
}
