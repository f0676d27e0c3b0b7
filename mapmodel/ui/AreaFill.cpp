/*
 * Fills a closed chain of screen pixels, either with horizontal hatch spans or with rows of small
 * point symbols. FillArea is the entry and lets IsHatchCode choose. Hatching gathers the points
 * where edges meet the scan rows, sorts them and draws between neighbouring pairs. A symbol is
 * drawn just where all four corners of its box lie inside, by the odd count of PointCrossesEdge;
 * for a fitted chain the counts are kept as flags over a fixed grid.
 */
#include "mapmodel/ui/AreaFill.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/HatchSpans.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/PairedLines.h"
#include "mapmodel/ui/PointSymbols.h"
#include "mapmodel/ui/SymbolPens.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kHatchRowStep = 4;
constexpr int kFittedGridRows = 10;
constexpr int kFittedGridColumns = 6;
constexpr double kSymbolBelowCodes[] = {153103, 213901};

// The order by row, then by x, puts the left and right end of a span next to each other after
// sorting; HatchFill relies on it.
struct Crossing {
    int y;
    int x;
    bool operator<(const Crossing &o) const { return y != o.y ? y < o.y : x < o.x; }
};

struct Box {
    // The reversed limits let the first point set all four sides.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

Box BoxOf(const std::vector<POINT> &polygon) {
    Box b;
    for (const POINT &p : polygon) {
        b.minX = std::min(b.minX, int(p.x));
        b.maxX = std::max(b.maxX, int(p.x));
        b.minY = std::min(b.minY, int(p.y));
        b.maxY = std::max(b.maxY, int(p.y));
    }
    return b;
}

// Crossings of the edges with the rows first, first + 4, ... up to and including last.
std::vector<Crossing> Crossings(const std::vector<POINT> &polygon, int first, int last, FillScope scope) {
    std::vector<Crossing> out;
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
        const long long xi = polygon[i].x, yi = polygon[i].y;
        const long long xj = polygon[i + 1].x, yj = polygon[i + 1].y;
        // A horizontal edge adds no crossing, and the division by yj - yi below needs the ends on
        // different rows.
        if (yi == yj)
            continue;
        int from = first, to = last;
        if (scope == FillScope::PolygonBox) {
            // Only rows between the edge's ends can cross it.
            const long long lo = std::min(yi, yj), hi = std::max(yi, yj);
            // Rounds up to a row of the series first + 4k, so that both scopes hatch the same
            // rows: with first = 1 and lo = 10, (9 + 3) / 4 = 3 gives row 13.
            if (lo > from)
                from = first + int((lo - first + kHatchRowStep - 1) / kHatchRowStep) * kHatchRowStep;
            if (hi < to)
                to = int(hi);
        }
        for (int y = from; y <= to; y += kHatchRowStep) {
            if ((y - yj) * (yi - y) < 0)
                continue;
            const long long x = xi + (y - yi) * (xj - xi) / (yj - yi);
            // A row through an end of the edge counts only at the upper end, so an edge from y =
            // 10 to y = 20 is crossed on row 10 but not on row 20. A chain running down through a
            // vertex is thus counted once there, and a lowest point not at all.
            if ((y - yj) * (yi - y) > 0 || 2LL * y < yi + yj)
                out.push_back(Crossing{y, int(x)});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void HatchFill(CDC *dc, const std::vector<POINT> &polygon, int first, int last, double code, int layer,
               FillScope scope) {
    const std::vector<Crossing> c = Crossings(polygon, first, last, scope);
    for (std::size_t j = 0; j + 1 < c.size();) {
        if (c[j].y == c[j + 1].y) {
            DrawHatchSpan(dc, c[j].x, c[j].y, c[j + 1].x, c[j].y, code, layer);
            j += 2;
        } else {
            // An unpaired crossing is passed over alone, so it cannot shift the pairs of the rows
            // after it.
            ++j;
        }
    }
}

// The four corners tested for a symbol centred at (x, y), in their order.
void Corners(int x, int y, int u, POINT out[4]) {
    // The box is not centred: with u = 10 it reaches 10 pixels above y but 5 below, and 5 to
    // either side.
    out[0] = POINT{x - u / 2, y + u / 2};
    out[1] = POINT{x - u / 2, y - u};
    out[2] = POINT{x + u / 2, y + u / 2};
    out[3] = POINT{x + u / 2, y - u};
}

bool Inside(const std::vector<POINT> &polygon, POINT p) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
        const POINT &a = polygon[i], &b = polygon[i + 1];
        // A vertical edge runs along the ray, and PointCrossesEdge can return TRUE for one in the
        // point's own column, which would upset the odd count.
        if (a.x != b.x && PointCrossesEdge(p.x, p.y, a.x, a.y, b.x, b.y))
            ++count;
    }
    return count % 2 == 1;
}

void DrawFillSymbol(CDC *dc, int x, int y, double code, int layer) {
    double east = 0.0, north = 0.0;
    ScreenToMap(x, y, east, north);
    DrawPointSymbol(dc, AreaSymbolCode(code), east, north, 0.0, 0.0, layer);
}

// The first step index k >= 0 with start + k * step >= target.
int FirstStep(int start, int step, int target) {
    // Division rounded up; step must be positive. With start 5, step 8 and target 30, (25 + 7) / 8
    // = 4 gives 37, while step 3 would stop at 29.
    return target <= start ? 0 : (target - start + step - 1) / step;
}

void SymbolFill(CDC *dc, const std::vector<POINT> &polygon, int u, int t, double code, int layer,
                FillScope scope) {
    const int width = ScreenWidthPixels(), height = ScreenHeightPixels();
    const Box box = BoxOf(polygon);
    const bool boxed = scope == FillScope::PolygonBox;
    // A corner can be inside only when the symbol's rows y - u .. y + u / 2 and columns x - u / 2 ..
    // x + u / 2 meet the polygon's box.
    int row = boxed ? FirstStep(u, t, box.minY - u / 2) : 0;
    for (int y = u + row * t; y <= height; y += t, ++row) {
        if (boxed && y - u > box.maxY)
            break;
        // Odd rows are shifted by t, half the column distance. The row number must therefore count
        // from the top of the grid even when rows were skipped, or the shift would change with the
        // polygon's position.
        const int x0 = u + (row % 2 ? t : 0);
        const int first = boxed ? FirstStep(x0, 2 * t, box.minX - u / 2) : 0;
        for (int x = x0 + first * 2 * t; x <= width; x += 2 * t) {
            if (boxed && x - u / 2 > box.maxX)
                break;
            POINT corners[4];
            Corners(x, y, u, corners);
            bool all = true;
            for (const POINT &c : corners)
                if (!Inside(polygon, c)) {
                    all = false;
                    break;
                }
            if (all)
                DrawFillSymbol(dc, x, y, code, layer);
        }
    }
}

// The fitted path's symbol fill: cell corners on a fixed 10 x 6 grid whose flags every non-vertical
// chord toggles when it crosses them; a cell with all four flags set gets its symbol.
void FittedSymbolFill(CDC *dc, const std::vector<POINT> &polygon, int u, int t, double code, int layer) {
    // Each flag is the parity of one corner's crossings, so after the last chord it holds what
    // Inside would return for that corner.
    bool flags[kFittedGridRows][kFittedGridColumns][4] = {};
    POINT corners[kFittedGridRows][kFittedGridColumns][4];
    for (int i = 0; i < kFittedGridRows; ++i)
        for (int j = 0; j < kFittedGridColumns; ++j)
            Corners(u + (i % 2 ? t : 0) + 2 * t * j, u + i * t, u, corners[i][j]);
    for (std::size_t k = 0; k + 1 < polygon.size(); ++k) {
        const POINT &a = polygon[k], &b = polygon[k + 1];
        if (a.x == b.x)
            continue;
        for (int i = 0; i < kFittedGridRows; ++i)
            for (int j = 0; j < kFittedGridColumns; ++j)
                for (int c = 0; c < 4; ++c)
                    if (PointCrossesEdge(corners[i][j][c].x, corners[i][j][c].y, a.x, a.y, b.x, b.y))
                        flags[i][j][c] = !flags[i][j][c];
    }
    for (int i = 0; i < kFittedGridRows; ++i)
        for (int j = 0; j < kFittedGridColumns; ++j)
            if (flags[i][j][0] && flags[i][j][1] && flags[i][j][2] && flags[i][j][3])
                DrawFillSymbol(dc, u + (i % 2 ? t : 0) + 2 * t * j, u + i * t, code, layer);
}

} // namespace

BOOL PointCrossesEdge(int px, int py, int x1, int y1, int x2, int y2) {
    // The product is negative when px lies outside the edge's x range; it is formed in 64 bits
    // because two pixel differences can overflow an int.
    if ((long long)(x1 - px) * (px - x2) < 0)
        return FALSE;
    bool crossed;
    if (y1 > py && y2 > py) {
        crossed = true;
    } else if (y1 <= py && y2 <= py) {
        return FALSE;
    } else if (x1 == x2) {
        crossed = false;
    } else {
        // Compares the edge's row at px with py: for (0, 0) to (10, 20) and the point (5, 8), the
        // edge is at y = 10, below the point, so it is crossed.
        crossed = y1 + (long long)(y2 - y1) * (px - x1) / (x2 - x1) > py;
    }
    if ((px == x1 || px == x2) && (long long)x1 + x2 >= 2LL * px)
        crossed = !crossed;
    return crossed ? TRUE : FALSE;
}

double AreaSymbolCode(double code) {
    // Exact comparison works because whole numbers of this size have exact doubles; 153103 gives
    // 153102.
    for (double c : kSymbolBelowCodes)
        if (c == code)
            return code - 1;
    return code + 1;
}

void FillArea(CDC *dc, const std::vector<POINT> &polygon, int topRow, int bottomRow, bool fitted, double code,
              int layer, FillScope scope) {
    if (polygon.size() < 2)
        return;
    // Both spacings are at least 1 pixel, which the symbol loops need to advance and FirstStep
    // needs to divide.
    const int u = DecorationSpacing(3000);
    const int t = DecorationSpacing(5000);
    const int height = ScreenHeightPixels();
    if (IsHatchCode(code)) {
        if (fitted) {
            HatchFill(dc, polygon, 1, height, code, layer, scope);
        } else {
            // The row series starts at the area's own top: topRow 7 and bottomRow 20 give the rows
            // 7, 11, 15 and 19.
            const int first = topRow < 2 ? 1 : topRow;
            // Rows strictly above the bottom row and at most the screen height.
            const int last = std::min(bottomRow - 1, height);
            HatchFill(dc, polygon, first, last, code, layer, scope);
        }
        return;
    }
    if (fitted)
        FittedSymbolFill(dc, polygon, u, t, code, layer);
    else
        SymbolFill(dc, polygon, u, t, code, layer, scope);
}
