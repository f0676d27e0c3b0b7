/*
 * Holds the renderer in use and the fallback that draws only simple points. Callers fetch it
 * through MapSymbols(), so an installed renderer takes effect at the next fetch. The fallback's
 * patterned methods draw nothing, which lets a derived class override just the styles it supports.
 */
#include "mapmodel/ui/MapSymbolRenderer.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/SymbolPens.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

namespace {

CMapSymbolRenderer g_defaultSymbols;
// Never null, since SetMapSymbolRenderer replaces null with the default, so MapSymbols() can
// dereference it without a check.
CMapSymbolRenderer *g_symbols = &g_defaultSymbols;

} // namespace

CMapSymbolRenderer &MapSymbols() {
    return *g_symbols;
}

void SetMapSymbolRenderer(CMapSymbolRenderer *renderer) {
    g_symbols = renderer ? renderer : &g_defaultSymbols;
}

void CMapSymbolRenderer::DrawPointSymbol(CDC *dc, double, double east, double north, double, double,
                                         int layer) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    CPen *old = dc->SelectObject(&PooledPen(UINT(PS_SOLID), 1, LayerColor(layer)));
    dc->MoveTo(x, y);
    // LineTo leaves out its end pixel, so this sets only (x, y).
    dc->LineTo(x + 1, y + 1);
    dc->SelectObject(old);
}

void CMapSymbolRenderer::DrawPointMarker(CDC *dc, double east, double north, double, int layer) {
    int x = 0, y = 0;
    MapToScreen(east, north, x, y);
    CPen *old = dc->SelectObject(&PooledPen(UINT(PS_SOLID), 1, LayerColor(layer)));
    for (int k = -1; k <= 1; ++k) {
        dc->MoveTo(x - 2, y + k);
        // With the end pixel x + 1 left out, each row covers x - 2 to x.
        dc->LineTo(x + 1, y + k);
    }
    dc->SelectObject(old);
}

void CMapSymbolRenderer::DrawLibraryLineSegment(CDC *, int, int, int, int, int *, SHORT, SHORT, int) {}

void CMapSymbolRenderer::DrawCodedLineSegment(CDC *dc, int, int, int, int, int x1, int y1, int *, int *,
                                              double, SHORT, int) {
    // Nothing is drawn, but the current position still moves to the segment's end, as it would
    // after a stroke.
    dc->MoveTo(x1, y1);
}

void CMapSymbolRenderer::DrawPairedLineSegment(CDC *, int, int, int, int, double, SHORT, int *, int *, int) {}

void CMapSymbolRenderer::BeginPairedLine(double, SHORT) {}

void CMapSymbolRenderer::EndPairedLine() {}

PairedLineScope::PairedLineScope(bool active, double code, SHORT pairNumber) : m_active(active) {
    if (m_active)
        MapSymbols().BeginPairedLine(code, pairNumber);
}

PairedLineScope::~PairedLineScope() {
    // The renderer is fetched again here, so it must not be replaced while a scope is active, or
    // the begin and end calls would reach different objects.
    if (m_active)
        MapSymbols().EndPairedLine();
}

void CMapSymbolRenderer::DrawHatchSpan(CDC *, int, int, int, int, double, int) {}

void CMapSymbolRenderer::DrawTwoPointSymbol(CDC *, const CPline &, POINT, POINT, int) {}

void CMapSymbolRenderer::DrawFourPointSymbol(CDC *, const CPline &, const POINT[4], int) {}

void CMapSymbolRenderer::DrawSegmentSymbol(CDC *, const CPline &, POINT, POINT, int) {}

void CMapSymbolRenderer::FillPolylineArea(CDC *, const CPline &, const std::vector<POINT> &, bool) {}
