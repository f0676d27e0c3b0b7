/*
 * Passes drawing calls on to free functions and adds the state they lack: the companion of the
 * paired line in progress and the screen rows of a filled area. BeginPairedLine builds the
 * companion once, the segment calls that follow reuse it, and EndPairedLine drops it. A segment
 * drawn outside such a pair of calls still works, because the map itself is then handed over. With
 * neither a matching companion nor a map, a paired segment draws nothing.
 */
#include "mapmodel/ui/CSymbologyRenderer.h"

#include "mapmodel/CPline.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/AreaFill.h"
#include "mapmodel/ui/CodedLineStyles.h"
#include "mapmodel/ui/FixedShapeSymbols.h"
#include "mapmodel/ui/HatchSpans.h"
#include "mapmodel/ui/LibraryLineSymbols.h"
#include "mapmodel/ui/PairedLines.h"
#include "mapmodel/ui/PointSymbols.h"
#include "platform/ui/CDC.h"

// The leading :: is required: the plain name would find this member, which takes the same
// arguments, and call itself without end.
void CSymbologyRenderer::DrawPointSymbol(CDC *dc, double code, double east, double north, double height,
                                         double rotation, int layer) {
    ::DrawPointSymbol(dc, code, east, north, height, rotation, layer);
}

void CSymbologyRenderer::DrawPointMarker(CDC *dc, double east, double north, double height, int layer) {
    ::DrawPointMarker(dc, east, north, height, layer);
}

void CSymbologyRenderer::DrawLibraryLineSegment(CDC *dc, int x0, int y0, int x1, int y1, int *phase,
                                                SHORT symbolIndex, SHORT reverse, int layer) {
    ::DrawLibraryLineSegment(dc, x0, y0, x1, y1, phase, symbolIndex, reverse, layer);
}

void CSymbologyRenderer::DrawCodedLineSegment(CDC *dc, int xPrev, int yPrev, int x0, int y0, int x1, int y1,
                                              int *distance, int *alternation, double code, SHORT reverse,
                                              int layer) {
    ::DrawCodedLineSegment(dc, xPrev, yPrev, x0, y0, x1, y1, distance, alternation, code, reverse, layer);
}

void CSymbologyRenderer::DrawPairedLineSegment(CDC *dc, int x0, int y0, int x1, int y1, double code,
                                               SHORT pairNumber, int *distance, int *alternation, int layer) {
    // The companion serves one code and pair number only. If it was built for pair 3, a segment of
    // pair 4 with the same code takes the map branch instead.
    if (m_companion && m_companion->Code() == code && m_companion->PairNumber() == pairNumber)
        ::DrawPairedLineSegment(dc, *m_companion, x0, y0, x1, y1, distance, alternation, layer);
    else if (m_map)
        ::DrawPairedLineSegment(dc, *m_map, x0, y0, x1, y1, code, pairNumber, distance, alternation, layer);
}

void CSymbologyRenderer::BeginPairedLine(double code, SHORT pairNumber) {
    // emplace destroys any companion still held, so Begin calls do not nest: the latest pair
    // replaces the earlier one.
    if (m_map)
        m_companion.emplace(*m_map, code, pairNumber);
}

void CSymbologyRenderer::EndPairedLine() {
    m_companion.reset();
}

void CSymbologyRenderer::DrawHatchSpan(CDC *dc, int xStart, int y, int xEnd, int yEnd, double code,
                                       int layer) {
    ::DrawHatchSpan(dc, xStart, y, xEnd, yEnd, code, layer);
}

// The mode is dropped here, so any difference between modes must come from the raster operation
// the caller has set.
void CSymbologyRenderer::DrawTwoPointSymbol(CDC *dc, const CPline &line, POINT p0, POINT p1, int) {
    ::DrawTwoPointSymbol(dc, line, p0.x, p0.y, p1.x, p1.y);
}

// The corners must stay in vertex order: the second side runs from corners[3] to corners[2], and
// reordering them would twist the shape.
void CSymbologyRenderer::DrawFourPointSymbol(CDC *dc, const CPline &line, const POINT corners[4], int) {
    ::DrawFourPointSymbol(dc, line, corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x,
                          corners[2].y, corners[3].x, corners[3].y);
}

void CSymbologyRenderer::DrawSegmentSymbol(CDC *dc, const CPline &line, POINT p0, POINT p1, int) {
    ::DrawSegmentSymbol(dc, line, p0.x, p0.y, p1.x, p1.y);
}

void CSymbologyRenderer::FillPolylineArea(CDC *dc, const CPline &line, const std::vector<POINT> &polygon,
                                          bool fitted) {
    // The hatch rows of the straight path run between the pixel rows of the bounds' north extremes.
    // GetBounds only reads the polyline.
    double minE = 0.0, minN = 0.0, maxE = 0.0, maxN = 0.0;
    const_cast<CPline &>(line).GetBounds(minE, minN, maxE, maxN);
    int x = 0, top = 0, bottom = 0;
    // Screen y grows downward, so the largest north gives the top row. Only the rows matter; minE
    // serves both calls and x is discarded.
    MapToScreen(minE, maxN, x, top);
    MapToScreen(minE, minN, x, bottom);
    FillArea(dc, polygon, top, bottom, fitted, line.m_dCode, line.m_nLayer);
}
