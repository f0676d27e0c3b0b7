#include "mapmodel/CPline.h"
#include "mapmodel/ui/FixedShapeDrawing.h"
#include "mapmodel/ui/FixedShapeSymbols.h"

#include <utility>
#include <vector>

using namespace fixedshape;

namespace {

constexpr double kRingEnds = 300000;
constexpr double kDoubleArrows = 171101;
constexpr double kArrows = 171201;
constexpr double kDottedEnds = 172001;
constexpr double kTickedOutline = 141500;
// Arrows and dots sit this far in from the segment's ends; a segment no longer than it has none.
constexpr int kArrowInset = 16;
// The ticks of the outline point at the corner of the outline offset this far inside (map units).
constexpr double kInnerOffset = 1.0;
constexpr int kTickLength = 8;

// An arrow head at k: Pol(k, a - spread, 6) - k - Pol(k, a + spread, 6).
void Head(CDC *dc, POINT k, float a, double spread) {
    const POINT head[3] = {Pol(k, Turn(a, -spread), 6), k, Pol(k, Turn(a, spread), 6)};
    Chain(dc, head);
}

struct Line2 {
    double a, b, c; // a E + b N + c = 0
};

// The closed outline with a tick into every corner, toward the corner of the outline offset one map unit
// inside. A vertex whose two edges are parallel has no such corner and gets no tick.
void TickedOutline(CDC *dc, const CPline &line) {
    std::vector<PlineVertex> v(line.m_vertices.begin(), line.m_vertices.end());
    if (v.size() > 1 && v.front().east == v.back().east && v.front().north == v.back().north)
        v.pop_back();
    const std::size_t n = v.size();
    if (n < 2)
        return;
    double s = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const PlineVertex &a = v[j], &b = v[(j + 1) % n];
        s += (b.east - a.east) * (a.north + b.north) * 0.5;
    }
    const bool clockwise = s > 0;
    std::vector<Line2> offset(n);
    for (std::size_t j = 0; j < n; ++j) {
        const PlineVertex &a = v[j], &b = v[(j + 1) % n];
        Line2 l{b.north - a.north, a.east - b.east, b.east * a.north - b.north * a.east};
        const double r = std::sqrt(l.a * l.a + l.b * l.b) * kInnerOffset;
        l.c += clockwise ? -r : r;
        offset[j] = l;
    }
    std::vector<POINT> px(n);
    for (std::size_t j = 0; j < n; ++j) {
        int x = 0, y = 0;
        MapToScreen(v[j].east, v[j].north, x, y);
        px[j] = POINT{x, y};
    }
    for (std::size_t j = 0; j < n; ++j)
        Stroke(dc, px[j], px[(j + 1) % n]);
    for (std::size_t j = 0; j < n; ++j) {
        const Line2 &l1 = offset[(j + n - 1) % n], &l2 = offset[j];
        const double det = l1.a * l2.b - l2.a * l1.b;
        if (det == 0.0)
            continue;
        const double e = (l1.b * l2.c - l2.b * l1.c) / det;
        const double north = (l2.a * l1.c - l1.a * l2.c) / det;
        int qx = 0, qy = 0;
        MapToScreen(e, north, qx, qy);
        Stroke(dc, px[j], Pol(px[j], Alpha(px[j], POINT{qx, qy}), kTickLength));
    }
}

} // namespace

int DrawSegmentSymbol(CDC *dc, const CPline &line, int x1, int y1, int x2, int y2) {
    ScopedPen pen(dc, line.m_nLayer);
    const POINT p1{x1, y1}, p2{x2, y2};
    const double code = line.m_dCode;
    // The segment's length and directions and the points set in from its ends, for the shapes that use
    // them (a segment is drawn many thousand times a redraw).
    const auto length = [&] { return float(Length(p1, p2)); };
    const auto insetFromEnds = [&](float a12, float a21) {
        return std::pair<POINT, POINT>{Pol(p1, a12, kArrowInset), Pol(p2, a21, kArrowInset)};
    };
    if (code == kRingEnds) {
        Stroke(dc, p1, p2);
        Circle(dc, p1, 4);
        Circle(dc, p2, 4);
        StockBrush black(dc, BLACK_BRUSH);
        Dot(dc, p1);
        Dot(dc, p2);
    } else if (code == kDoubleArrows || code == kArrows) {
        if (length() > kArrowInset) {
            const float a12 = Alpha(p1, p2), a21 = Alpha(p2, p1);
            const auto [k16, j16] = insetFromEnds(a12, a21);
            Stroke(dc, p1, k16);
            Stroke(dc, p2, j16);
            Head(dc, k16, a21, 35);
            Head(dc, j16, a12, 35);
            if (code == kDoubleArrows) {
                Head(dc, Pol(p1, a12, 12), a21, 30);
                Head(dc, Pol(p2, a21, 12), a12, 30);
            }
        } else {
            Stroke(dc, p1, p2);
        }
        Circle(dc, p1, 2);
        Circle(dc, p2, 2);
    } else if (code == kDottedEnds) {
        Circle(dc, p1, 2);
        Circle(dc, p2, 2);
        if (length() > kArrowInset) {
            const auto [k16, j16] = insetFromEnds(Alpha(p1, p2), Alpha(p2, p1));
            Stroke(dc, p1, k16);
            Stroke(dc, p2, j16);
            StockBrush black(dc, BLACK_BRUSH);
            Dot(dc, k16);
            Dot(dc, j16);
        }
    } else if (code == kTickedOutline) {
        if (line.m_nClosed)
            TickedOutline(dc, line);
        else
            Stroke(dc, p1, p2);
    }
    return 1;
}
