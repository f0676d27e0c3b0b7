/*
 * Draws the segment from ptStart to ptEnd in red.
 */
#include "mapmodel/CNaviLine.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/SymbolPens.h"

namespace {

constexpr COLORREF kNaviLineColour = RGB(255, 0, 0);

} // namespace

void CNaviLine::Draw(CDC *dc) const {
    ScopedPen pen(dc, PS_SOLID, 0, kNaviLineColour);
    int x = 0, y = 0;
    // MapToScreen takes east first, and these points keep east in y.
    MapToScreen(ptStart.y, ptStart.x, x, y);
    dc->MoveTo(x, y);
    MapToScreen(ptEnd.y, ptEnd.x, x, y);
    dc->LineTo(x, y);
}
