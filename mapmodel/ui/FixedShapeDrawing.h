// Drawing conventions shared by the fixed-shape polyline symbols: screen angles in single precision,
// polar pixels, circles, dots and strokes.
#pragma once

#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/SymbolPens.h"

#include <cmath>

namespace fixedshape {

// alpha(P -> Q): the screen direction in degrees, counter-clockwise.
inline float Alpha(POINT p, POINT q) {
    return ScreenAngleDeg(p.x, p.y, q.x, q.y);
}

// An angle plus k degrees, widened to double and narrowed back to float.
inline float Turn(float a, double k) {
    return float(double(a) + k);
}

// The pixel at length d and angle a from p; a negative d lies on the opposite side.
inline POINT Pol(POINT p, float a, int d) {
    int x = 0, y = 0;
    PolarPointPixel(p.x, p.y, a, d, x, y);
    return POINT{x, y};
}

// Length of P1P2 from the integer pixels.
inline double Length(POINT a, POINT b) {
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y));
}

// An ellipse over the box (x - r, y - r) - (x + r, y + r) with the context's pen and brush.
inline void Circle(CDC *dc, POINT p, int r) {
    dc->Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
}

// An ellipse over the box (x - 1, y - 1) - (x + 2, y + 2).
inline void Dot(CDC *dc, POINT p) {
    dc->Ellipse(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
}

// Moves to the first point and draws lines to the others in turn.
template <std::size_t N> void Chain(CDC *dc, const POINT (&pts)[N]) {
    dc->MoveTo(pts[0]);
    for (std::size_t i = 1; i < N; ++i)
        dc->LineTo(pts[i]);
}

// A polygon of five points, the first repeated at the end.
inline void Polygon4(CDC *dc, POINT a, POINT b, POINT c, POINT d) {
    const POINT pts[5] = {a, b, c, d, a};
    dc->Polygon(pts, 5);
}

// Selects the context's stock brush (BLACK_BRUSH, WHITE_BRUSH) for the scope.
class StockBrush {
public:
    StockBrush(CDC *dc, int stock) : m_dc(dc), m_old(static_cast<CBrush *>(dc->SelectStockObject(stock))) {}
    ~StockBrush() { m_dc->SelectObject(m_old); }
    StockBrush(const StockBrush &) = delete;
    StockBrush &operator=(const StockBrush &) = delete;

private:
    CDC *m_dc;
    CBrush *m_old;
};

// A stroke a-b with a dashed pen of the colour, selected for that stroke only.
inline void DashedStroke(CDC *dc, COLORREF colour, POINT a, POINT b) {
    ScopedPen dashed(dc, PS_DASH, 1, colour);
    Stroke(dc, a, b);
}

} // namespace fixedshape
