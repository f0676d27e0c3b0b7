// The area fill of a closed polyline of line kind -10: seven codes (HatchSpans.h) are hatched with
// horizontal spans on scan rows four pixels apart; every other area code is filled with rows of small
// point symbols of a neighbouring code (the code minus 1 for 153103 and 213901, plus 1 for all others).
// The fill works on the polygon's screen pixels and is computed afresh at every draw.
#pragma once

#include "platform/CPoint.h"
#include "platform/Types.h"

#include <vector>

class CDC;

// Whether the edge (x1, y1) -> (x2, y2) counts as crossed by the ray that runs down the screen from
// (px, py). A point is inside a polygon when the count over its edges is odd.
BOOL PointCrossesEdge(int px, int py, int x1, int y1, int x2, int y2);

// The point code whose symbols fill an area of code.
double AreaSymbolCode(double code);

// Where the fill looks for work: the whole screen, as the handheld scanned it, or only the rows and grid
// cells that the polygon's pixel box can reach. Both draw the same.
enum class FillScope { Screen, PolygonBox };

// Fills the closed pixel chain polygon (last point = first) of an area of code on layer. topRow and
// bottomRow are the pixel rows of the area's maximum and minimum north, which bound the hatch rows on the
// straight path; fitted tells that the chain is the fitted curve, whose symbol fill uses a fixed grid of
// 10 rows by 6 columns at the screen's corner. Spacing from S = g_nSymbolScale: u = 3000 / S and
// t = 5000 / S, each at least 1 pixel.
void FillArea(CDC *dc, const std::vector<POINT> &polygon, int topRow, int bottomRow, bool fitted, double code,
              int layer, FillScope scope = FillScope::PolygonBox);
