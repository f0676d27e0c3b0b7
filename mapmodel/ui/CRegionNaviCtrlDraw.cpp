/*
 * Draws the navigation boundary and its work lines: a closed grey outline, or a small square when
 * there is one point, then each line in the colour and dash of its state. Work lines come after
 * the outline, so they cover it where the two meet. Nothing is drawn without m_pNaviLine or
 * without boundary points.
 */
#include "mapmodel/CRegionNaviCtrl.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/SymbolPens.h"

namespace {

constexpr COLORREF kNotVisitedColour = RGB(0, 0, 255);
constexpr COLORREF kCurrentColour = RGB(255, 0, 0);
constexpr COLORREF kBoundaryColour = RGB(198, 198, 198); // also the walked lines
constexpr int kLoneCornerHalf = 3;                       // half the square of a single boundary point

// y goes in as the east and x as the north; swapping them would mirror the figure.
CPoint NaviScreenPoint(const CPointXY &p) {
    int x = 0, y = 0;
    MapToScreen(p.y, p.x, x, y);
    return CPoint(x, y);
}

} // namespace

void CRegionNaviCtrl::Draw(CDC *dc) const {
    if (!m_pNaviLine || m_boundary.empty())
        return;
    if (m_boundary.size() == 1) {
        const CPoint p = NaviScreenPoint(m_boundary[0]);
        dc->Rectangle(p.x - kLoneCornerHalf, p.y - kLoneCornerHalf, p.x + kLoneCornerHalf,
                      p.y + kLoneCornerHalf);
        return;
    }
    {
        ScopedPen grey(dc, PS_SOLID, 0, kBoundaryColour);
        const CPoint first = NaviScreenPoint(m_boundary[0]);
        dc->MoveTo(first.x, first.y);
        for (size_t i = 1; i < m_boundary.size(); ++i) {
            const CPoint p = NaviScreenPoint(m_boundary[i]);
            dc->LineTo(p.x, p.y);
        }
        // Two points already give the whole line, so closing would only retrace it.
        if (m_boundary.size() >= 3)
            dc->LineTo(first.x, first.y);
    }
    for (const CWorkLine &line : m_lines) {
        const bool current = line.nState == WorkLineCurrent;
        const bool visited = line.nState == WorkLineVisited;
        // Any state other than current or visited falls to dashed blue. Keep the width at 0 or 1,
        // as GDI draws wider PS_DASH pens solid.
        ScopedPen pen(dc, current || visited ? PS_SOLID : PS_DASH, 0,
                      current   ? kCurrentColour
                      : visited ? kBoundaryColour
                                : kNotVisitedColour);
        const CPoint s = NaviScreenPoint(line.ptStart), e = NaviScreenPoint(line.ptEnd);
        dc->MoveTo(s.x, s.y);
        dc->LineTo(e.x, e.y);
    }
}
