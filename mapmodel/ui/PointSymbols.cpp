/*
 * Draws point symbols by running lists of drawing items from the shared table g_pointSymbols.
 * DrawPointSymbol turns the map position into an anchor pixel, finds the code's header record and
 * hands the item records after it to DrawItem, which puts their points through Place and strokes
 * or fills them. DrawItem relies on its caller having selected a pen, as DrawPointSymbol and
 * DrawSymbolItem do; the filled kinds add their own brush.
 */
#include "mapmodel/ui/PointSymbols.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/SymbolLibrary.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/SymbolPens.h"

namespace {

// Symbol-local units become pixels by this divisor; never 0.
int SymbolScale() {
    return g_nSymbolScale > 0 ? g_nSymbolScale : 1;
}

POINT Place(int x, int y, int along, int across, double rotation) {
    POINT p{};
    int px = 0, py = 0;
    SymbolOffsetPoint(x, y, along, across, rotation, px, py);
    p.x = px;
    p.y = py;
    return p;
}

// Item angles are in units of 0.02 degree.
constexpr double kItemAngleUnit = 0.02;
// The rectangle of items 4 and 8: P(p1, p2), P(p1, p4), P(p3, p4), P(p3, p2).
void ItemRectangle(CDC *dc, int x, int y, double r, SHORT p1, SHORT p2, SHORT p3, SHORT p4) {
    // Each corner is turned on its own, so the rectangle rotates with the symbol; the order
    // follows the edge, so the outline does not cross itself.
    const POINT pts[4] = {Place(x, y, p1, p2, r), Place(x, y, p1, p4, r), Place(x, y, p3, p4, r),
                          Place(x, y, p3, p2, r)};
    dc->Polygon(pts, 4);
}

void ItemCircle(CDC *dc, int x, int y, double r, SHORT p1, SHORT p2, SHORT p3) {
    const POINT c = Place(x, y, p1, p2, r);
    // Integer division drops the fraction: a radius of 50 units at scale 20 becomes 2 pixels.
    const int radius = p3 / SymbolScale();
    dc->Ellipse(int(c.x) - radius, int(c.y) + radius, int(c.x) + radius, int(c.y) - radius);
}

void ItemTriangle(CDC *dc, int x, int y, double r, SHORT p1, SHORT p2, SHORT p3, SHORT p4, SHORT p5,
                  SHORT p6) {
    const POINT pts[3] = {Place(x, y, p1, p2, r), Place(x, y, p3, p4, r), Place(x, y, p5, p6, r)};
    dc->Polygon(pts, 3);
}

// One item with the pen the caller selected.
void DrawItem(CDC *dc, int x, int y, double rotation, SHORT kind, SHORT p1, SHORT p2, SHORT p3, SHORT p4,
              SHORT p5, SHORT p6, int layer) {
    const double r = rotation;
    switch (kind) {
    case SymbolItemDot:
        Dot1(dc, Place(x, y, p1, p2, r));
        break;
    case SymbolItemLine:
        Stroke(dc, Place(x, y, p1, p2, r), Place(x, y, p3, p4, r));
        break;
    case SymbolItemTriangle: {
        const POINT a = Place(x, y, p1, p2, r);
        dc->MoveTo(a);
        dc->LineTo(Place(x, y, p3, p4, r));
        dc->LineTo(Place(x, y, p5, p6, r));
        // Each stroke leaves out its end pixel, which the next one starts on; this last one ends
        // on a, already drawn by the first.
        dc->LineTo(a);
        break;
    }
    case SymbolItemRectangle:
        ItemRectangle(dc, x, y, r, p1, p2, p3, p4);
        break;
    case SymbolItemCircle:
        ItemCircle(dc, x, y, r, p1, p2, p3);
        break;
    case SymbolItemArc: {
        const POINT c = Place(x, y, p1, p2, r);
        // The symbol's rotation is added to both angles, so the arc keeps its sweep: p4 = 4500 is
        // 90 degrees, or 120 in a symbol turned by 30.
        DrawScreenArc(dc, c.x, c.y, SHORT(p3 / SymbolScale()), p4 * kItemAngleUnit + r,
                      p5 * kItemAngleUnit + r);
        break;
    }
    case SymbolItemFilledTriangle: {
        ScopedBrush brush(dc, LayerColor(layer));
        ItemTriangle(dc, x, y, r, p1, p2, p3, p4, p5, p6);
        break;
    }
    case SymbolItemFilledRectangle: {
        ScopedBrush brush(dc, LayerColor(layer));
        ItemRectangle(dc, x, y, r, p1, p2, p3, p4);
        break;
    }
    case SymbolItemFilledCircle: {
        ScopedBrush brush(dc, LayerColor(layer));
        ItemCircle(dc, x, y, r, p1, p2, p3);
        break;
    }
    default:
        break;
    }
}

} // namespace

void DrawSymbolItem(CDC *dc, int x, int y, double rotation, SHORT kind, SHORT p1, SHORT p2, SHORT p3,
                    SHORT p4, SHORT p5, SHORT p6, int layer) {
    ScopedPen pen(dc, layer);
    DrawItem(dc, x, y, rotation, kind, p1, p2, p3, p4, p5, p6, layer);
}

void DrawPointSymbol(CDC *dc, double code, double east, double north, double, double rotation, int layer) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    const std::size_t n = g_pointSymbols.size();
    std::size_t i = 0;
    for (; i < n; ++i) {
        const SHORT *w = g_pointSymbols[i].word;
        // A negative first word ends the table; i = n then leads to the fallback below.
        if (w[0] < 0) {
            i = n;
            break;
        }
        // A header record has 0 in its first word and the code split over the next two, since a
        // SHORT cannot hold six digits: 143411 is stored as 14 and 3411.
        if (w[0] == 0 && double(w[1]) * 10000.0 + double(w[2]) == code)
            break;
    }
    if (i >= n) {
        ScopedPen pen(dc, layer);
        Dot1(dc, POINT{x, y});
        return;
    }
    // One pen serves every item of the symbol.
    ScopedPen pen(dc, layer);
    // Items run from the record after the header to the next header (0), a negative end record or
    // the end of the table.
    for (++i; i < n && g_pointSymbols[i].word[0] >= 1; ++i) {
        const SHORT *w = g_pointSymbols[i].word;
        DrawItem(dc, x, y, rotation, w[0], w[1], w[2], w[3], w[4], w[5], w[6], layer);
    }
}

void DrawPointMarker(CDC *dc, double east, double north, double, int layer) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    ScopedPen pen(dc, layer);
    for (int k = -1; k <= 1; ++k) {
        dc->MoveTo(x - 2, y + k);
        dc->LineTo(x + 1, y + k);
    }
}
