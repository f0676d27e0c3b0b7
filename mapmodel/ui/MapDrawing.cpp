/*
 * Gives the entities their common drawing basis: a stepped arc, the style of a line kind, and
 * pixel positions and sizes. The screen size is worked out from the shared view window and map
 * scale at each call, so it follows a change of view.
 */
#include "mapmodel/ui/MapDrawing.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/SymbolLibrary.h"
#include "platform/ui/CDC.h"

#include <cmath>

namespace {

constexpr double kArcStep = 0.1;

} // namespace

int DrawScreenArc(CDC *dc, int cx, int cy, SHORT radius, double angle1, double angle2) {
    double a = angle1 * 0.005555555555555556 * kPi;
    double b = angle2 * 0.005555555555555556 * kPi;
    if (a > b)
        std::swap(a, b);
    // Screen y grows downwards, so the sine is subtracted to make the angles run
    // counter-clockwise.
    dc->MoveTo(cx + TruncToPixel(radius * std::cos(a)), cy - TruncToPixel(radius * std::sin(a)));
    // The arc is less than a few turns for every caller; the bound keeps a wild angle from looping long.
    for (int steps = 0; a <= b && steps < 10000; a += kArcStep, ++steps)
        dc->LineTo(cx + TruncToPixel(radius * std::cos(a)), cy - TruncToPixel(radius * std::sin(a)));
    return 0;
}

LineStyle LineStyleOfKind(int kind) {
    LineStyle style;
    // Kinds out of range become 1 here, so the library is asked only for indexes from 3 to
    // g_nLastLineSymbol.
    style.kPrime = (kind < 0 || kind > g_nLastLineSymbol) ? 1 : kind;
    if (kind < 0)
        style.base = 1;
    else if (style.kPrime >= 3)
        style.base = LineSymbolBaseKind(style.kPrime);
    else
        style.base = style.kPrime;
    return style;
}

int PlainPenStyle(int base, int mode) {
    return mode >= 2 || base == 2 ? PS_DASH : PS_SOLID;
}

int ScreenWidthPixels() {
    // g_dMapScale is the map length of one pixel: an extent of 500 at a scale of 2 gives 250
    // pixels.
    return TruncToPixel((g_viewWindow.maxEast - g_viewWindow.minEast) / g_dMapScale);
}

int ScreenHeightPixels() {
    return TruncToPixel((g_viewWindow.maxNorth - g_viewWindow.minNorth) / g_dMapScale);
}

POINT PixelOf(double east, double north) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    return POINT{LONG(x), LONG(y)};
}
