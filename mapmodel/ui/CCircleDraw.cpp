/*
 * Draws a circle with its area fill and code decorations, and passes its properties to the edit
 * host. Draw turns the map bounds into a pixel box, takes centre and radius from it, and bases all
 * later steps on these. The outline comes first, then the point markers, the fill and the
 * decorations. The fill needs the area kind and a symbol mode, while the decorations depend on the
 * code alone.
 */
#include "mapmodel/CCircle.h"

#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "mapmodel/ui/SymbolPens.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <cmath>

namespace {

// In radians: a full turn takes 63 passes of the outline loop, the last at about 0.083.
constexpr double kChordStep = 0.1;

// Area codes filled with hatch spans; every other area code is filled with point symbols.
constexpr double kCircleHatchCodes[] = {153901, 169005, 186510, 186540, 206100, 206701, 206702};
// Area codes whose fill symbol is the code minus 1; for all others it is the code plus 1.
constexpr double kCircleSymbolBelowCodes[] = {153103, 213901};
// Screen rows of the hatch lie this many pixels apart, from row 1.
constexpr int kCircleHatchRowStep = 4;
// The symbol fill grid: rows by columns, anchored at the screen's top-left corner.
constexpr int kFillRows = 10;
constexpr int kFillColumns = 6;

// Codes with fixed decorations.
constexpr double kCodeCrossedCircle = 152440;
constexpr double kCodeBarredCircle = 152811;
constexpr double kCodeTripod = 153101;
constexpr double kCodeTickedCircle = 158601;

bool IsOneOf(double code, const double *begin, const double *end) {
    return std::find(begin, end, code) != end;
}

void Line(CDC *dc, POINT a, POINT b) {
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

POINT Polar(POINT c, double degrees, int length) {
    int x = 0, y = 0;
    PolarPointPixel(c.x, c.y, float(degrees), length, x, y);
    return POINT{LONG(x), LONG(y)};
}

} // namespace

void CCircle::Draw(CDC *dc, int mode) {
    if (!IsLayerVisible(m_nLayer))
        return;
    double cE, cN, r;
    if (!GetCircle(cE, cN, r))
        return;
    double minE, minN, maxE, maxN;
    GetBounds(minE, minN, maxE, maxN);
    if (!RectIntersectsView(minE, minN, maxE, maxN))
        return;
    CPen *layerPen = SelectLayerPen(dc, m_nLayer);
    // R2_MASKPEN combines pen and screen bit by bit with AND, so black pixels stay black under any
    // pen; with R2_NOTXORPEN a second identical stroke restores the pixels.
    dc->SetROP2(ErasingMode(mode) ? R2_NOTXORPEN : R2_MASKPEN);
    // North grows upwards but pixel rows grow downwards, so the top-left corner takes the largest
    // north.
    const POINT p1 = PixelOf(minE, maxN);
    const POINT p2 = PixelOf(maxE, minN);
    const int x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const POINT c{LONG((x1 + x2) / 2), LONG((y1 + y2) / 2)};
    // The radius comes from the width alone, in whole pixels: x1 = 10 and x2 = 31 give R = 10 and
    // a centre at x = 20.
    const int R = (x2 - x1) / 2;

    const LineStyle style = LineStyleOfKind(m_nKind);
    const bool plain = style.Plain(mode);
    const bool library = style.Library(mode);
    CPen *beforePlain =
        plain
            ? dc->SelectObject(&PooledPen(UINT(PlainPenStyle(style.base, mode)), 1, GetLayerColor(m_nLayer)))
            : nullptr;
    auto at = [&](double a) {
        return POINT{LONG(c.x + TruncToPixel(R * std::cos(a))), LONG(c.y - TruncToPixel(R * std::sin(a)))};
    };
    int phase = 0;
    POINT previous = at(2 * kPi);
    dc->MoveTo(previous.x, previous.y);
    // Runs from a full turn down to 0. The first pass has no length, since previous already is
    // that point.
    for (double a = 2 * kPi; a >= 0; a -= kChordStep) {
        const POINT p = at(a);
        if (plain)
            dc->LineTo(p.x, p.y);
        if (library) {
            MapSymbols().DrawLibraryLineSegment(dc, previous.x, previous.y, p.x, p.y, &phase, m_nKind,
                                                SHORT(m_nReverse), m_nLayer);
            dc->MoveTo(p.x, p.y);
        }
        previous = p;
    }
    // The steps do not land on angle 0, so this last chord closes the circle.
    const POINT last = at(0.0);
    dc->LineTo(last.x, last.y);
    if (library)
        MapSymbols().DrawLibraryLineSegment(dc, previous.x, previous.y, last.x, last.y, &phase, m_nKind,
                                            SHORT(m_nReverse), m_nLayer);
    if (beforePlain)
        dc->SelectObject(beforePlain);
    if (mode >= MapDrawHighlight)
        for (const MapPoint3 *p : {&m_p1, &m_p2, &m_p3})
            MapSymbols().DrawPointMarker(dc, p->x, p->y, p->height, m_nLayer);

    if (m_nKind == kLineKindArea && SymbolMode(mode)) {
        if (IsOneOf(m_dCode, std::begin(kCircleHatchCodes), std::end(kCircleHatchCodes))) {
            const int height = ScreenHeightPixels();
            for (int y = 1; y <= height; y += kCircleHatchRowStep) {
                // Keeping strictly between the top and bottom rows also keeps the root below from
                // a negative argument.
                if (!(y1 < y && y < y2))
                    continue;
                const int dy = y - (y1 + y2) / 2;
                // Half the chord's width on this row: with y1 = 20, y2 = 60 and y = 25, dy is -15
                // and the root of 400 - 225 is about 13.2.
                const int w = TruncToPixel(std::sqrt(double((y2 - y1) * (y2 - y1) / 4 - dy * dy)));
                MapSymbols().DrawHatchSpan(dc, c.x - w, y, c.x + w, y, m_dCode, m_nLayer);
            }
        } else {
            const int u = 3000 / g_nSymbolScale;
            const int t = 5000 / g_nSymbolScale;
            // The limit for symbol centres is the radius less half a symbol: a box 100 pixels wide
            // with u = 6 gives 47. Squared distances are compared, so no root is needed.
            const long long half = (x2 - u - x1) / 2;
            const long long limit = half * half;
            const double symbol =
                IsOneOf(m_dCode, std::begin(kCircleSymbolBelowCodes), std::end(kCircleSymbolBelowCodes))
                    ? m_dCode - 1
                    : m_dCode + 1;
            for (int i = 0; i < kFillRows; ++i)
                for (int j = 0; j < kFillColumns; ++j) {
                    // Odd rows are shifted by half the column distance: with u = 6 and t = 10, row
                    // 0 has x = 6, 26, 46 and row 1 has x = 16, 36, 56.
                    const long long px = u + (i % 2 ? t : 0) + 2LL * t * j;
                    const long long py = u + 1LL * i * t;
                    if ((px - c.x) * (px - c.x) + (py - c.y) * (py - c.y) > limit)
                        continue;
                    double e, n;
                    // Point symbols are placed by map coordinates, so the grid pixel is converted
                    // back.
                    ScreenToMap(int(px), int(py), e, n);
                    MapSymbols().DrawPointSymbol(dc, symbol, e, n, 0.0, 0.0, m_nLayer);
                }
        }
    }

    if (m_dCode == kCodeCrossedCircle) {
        dc->SetROP2(R2_NOTXORPEN);
        for (double a : {45.0, 135.0, 225.0, 315.0})
            Line(dc, c, Polar(c, a, R));
        // Ellipse leaves out its right and bottom edge, so + 3 against - 2 makes a dot of five
        // pixels centred on c.
        dc->Ellipse(c.x - 2, c.y - 2, c.x + 3, c.y + 3);
    } else if (m_dCode == kCodeBarredCircle) {
        Line(dc, POINT{LONG(x1), c.y}, POINT{LONG(x2), c.y});
    } else if (m_dCode == kCodeTripod) {
        const POINT p = Polar(c, 225.0, R + 5);
        Line(dc, c, p);
        // The second leg mirrors the first about the vertical through the centre: with c.x = 100
        // and p.x = 80 it ends at x = 120.
        Line(dc, c, POINT{2 * c.x - p.x, p.y});
        Line(dc, c, POINT{c.x, LONG(y1 - 5)});
    } else if (m_dCode == kCodeTickedCircle) {
        // Seven ticks of 9 pixels, none at angle 0, then eight of 5 pixels halfway between.
        // Multiples of 22.5 are exact in binary, so the loops do reach 315 and 337.5.
        for (double a = 45.0; a <= 315.0; a += 45.0)
            Line(dc, Polar(c, a, R), Polar(Polar(c, a, R), a, 9));
        for (double a = 22.5; a <= 337.5; a += 45.0)
            Line(dc, Polar(c, a, R), Polar(Polar(c, a, R), a, 5));
        Line(dc, POINT{c.x, c.y - 5}, c);
        DrawScreenArc(dc, c.x, c.y + 3, 4, 0.0, 180.0);
    }
    if (layerPen)
        dc->SelectObject(layerPen);
}

// Shares the arc's host method and property type, as a circle is likewise kept as three points.
void CCircle::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditArcProperties, GetProperties(),
             [this](const ArcProperties &v) { ApplyProperties(v); });
}
