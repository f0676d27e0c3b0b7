/*
 * Draws a polyline in the style its kind and code call for, and offers its properties for editing.
 * Draw drops chains that are not visible, shows a single vertex as a dot, and otherwise turns the
 * vertices into pixels and settles the base line, where 1 is solid and 2 dashed. A fitted path
 * then goes through DrawLineAndFill; other paths are stroked in Draw itself, with arcs at bulged
 * vertices. Both ways carry the pattern counters from segment to segment, so segments must be
 * drawn in vertex order.
 */
#include "mapmodel/CPline.h"

#include "mapmodel/FitCurve.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "mapmodel/ui/SymbolPens.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Paired lines drawn with their hachures.
constexpr double kPairedHachureCodes[] = {143411, 204401, 204411, 204421};
// Paired-line codes whose base line is solid (the others are dashed).
constexpr double kPairedSolidCodes[] = {143411, 143412, 204401, 204411, 204421};
// Coded-style codes whose base line is dashed (the others are solid).
constexpr double kCodedDashedCodes[] = {161401, 173410};

template <std::size_t N> bool IsOneOf(double code, const double (&codes)[N]) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

} // namespace

// Draws the chain along the points FitCurve makes from its vertices. Draw must have selected the
// wanted pen before: SelectLayerPen keeps that pen's style and width and replaces only the colour,
// so a dashed pen stays dashed.
void CPline::DrawLineAndFill(CDC *dc, int n, int mode) {
    PlineVertexArray fitted;
    FitCurve(m_vertices, n, fitted, m_nClosed);
    if (fitted.empty())
        return;
    const LineStyle style = LineStyleOfKind(m_nKind);
    // The base here comes from the kind alone; Draw's choice by code arrives only through the
    // selected pen.
    const bool stroke = style.base == 1 || style.base == 2 || mode >= MapDrawHighlight;
    const bool fill = m_nKind == kLineKindArea && m_nClosed && SymbolMode(mode);
    const bool coded = m_nKind == kLineKindCoded && SymbolMode(mode);
    const bool paired =
        m_nKind == kPairedLineKind && IsOneOf(m_dCode, kPairedHachureCodes) && SymbolMode(mode);
    const PairedLineScope pairedLine(paired, m_dCode, m_nReverse);
    CPen *layerPen = SelectLayerPen(dc, m_nLayer);
    std::vector<POINT> pixels;
    pixels.reserve(fitted.size());
    for (const PlineVertex &v : fitted)
        pixels.push_back(PixelOf(v.east, v.north));
    dc->MoveTo(pixels[0].x, pixels[0].y);
    int phase = 0, distance = 0, alternation = 0;
    for (std::size_t j = 1; j < pixels.size(); ++j) {
        const POINT &p = pixels[j];
        const POINT &q = pixels[j - 1];
        // The first segment has no predecessor: for j = 1 both before and q are pixels[0].
        const POINT &before = pixels[j >= 2 ? j - 2 : 0];
        if (stroke)
            dc->LineTo(p.x, p.y);
        if (style.Library(mode)) {
            MapSymbols().DrawLibraryLineSegment(dc, q.x, q.y, p.x, p.y, &phase, m_nKind, m_nReverse,
                                                m_nLayer);
            // The next LineTo starts at the current position, so it is set to p again wherever the
            // symbol left it.
            dc->MoveTo(p.x, p.y);
        }
        if (coded)
            MapSymbols().DrawCodedLineSegment(dc, before.x, before.y, q.x, q.y, p.x, p.y, &distance,
                                              &alternation, m_dCode, m_nReverse, m_nLayer);
        if (paired)
            MapSymbols().DrawPairedLineSegment(dc, q.x, q.y, p.x, p.y, m_dCode, m_nReverse, &distance,
                                               &alternation, m_nLayer);
    }
    if (fill)
        MapSymbols().FillPolylineArea(dc, *this, pixels, true);
    if (layerPen)
        dc->SelectObject(layerPen);
}

void CPline::Draw(CDC *dc, int mode) {
    if (!IsLayerVisible(m_nLayer) || m_vertices.empty())
        return;
    double minE = 0, minN = 0, maxE = 0, maxN = 0;
    GetBounds(minE, minN, maxE, maxN);
    if (!RectIntersectsView(minE, minN, maxE, maxN))
        return;
    const COLORREF colour = GetLayerColor(m_nLayer);
    // This solid pen lies under the pens selected later, and both exits below must put outer back.
    CPen *outer = dc->SelectObject(&PooledPen(UINT(PS_SOLID), 1, colour));
    dc->SetROP2(ErasingMode(mode) ? R2_WHITE : R2_COPYPEN);
    const int n = GetVertexCount();
    const int c = m_nClosed ? 1 : 0;
    auto markers = [&] {
        if (mode >= MapDrawHighlight)
            for (const PlineVertex &v : m_vertices)
                MapSymbols().DrawPointMarker(dc, v.east, v.north, v.height, m_nLayer);
    };

    if (n == 1) {
        const PlineVertex &v = m_vertices[0];
        // A coordinate near zero means no position, so neither dot nor marker is drawn.
        if (std::fabs(v.east) >= kNoPositionLimit && std::fabs(v.north) >= kNoPositionLimit) {
            const POINT p = PixelOf(v.east, v.north);
            dc->Ellipse(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
            markers();
        }
        if (outer)
            dc->SelectObject(outer);
        return;
    }

    // The pixels of vertices 0 .. n - 1 + c, a closed chain returning to vertex 0.
    std::vector<POINT> pixels;
    // Four vertices give 4 pixels and 3 segments when open, 5 pixels and 4 segments when closed.
    pixels.reserve(std::size_t(n + c));
    for (int j = 0; j <= n - 1 + c; ++j) {
        const PlineVertex &v = m_vertices[std::size_t(j < n ? j : j - n)];
        pixels.push_back(PixelOf(v.east, v.north));
    }

    LineStyle style = LineStyleOfKind(m_nKind);
    // Paired code 143412, for example, gets a solid base but no hachures later, being absent from
    // kPairedHachureCodes.
    if (m_nKind == kPairedLineKind)
        style.base = IsOneOf(m_dCode, kPairedSolidCodes) ? 1 : 2;
    else if (m_nKind == kLineKindArea)
        style.base = 1;
    else if (m_nKind == kLineKindCoded)
        style.base = IsOneOf(m_dCode, kCodedDashedCodes) ? 2 : 1;
    else if (m_nKind == kLineKindSegment) {
        for (int i = 0; i <= c + n - 2; ++i)
            MapSymbols().DrawSegmentSymbol(dc, *this, pixels[std::size_t(i)],
                                           pixels[std::size_t(i + 1 < n ? i + 1 : 0)], mode);
        // The symbols stand in for the base line: 0 is neither solid nor dashed.
        style.base = 0;
    } else if (m_nKind == kLineKindFourPoint) {
        if (n >= 4) {
            const POINT corners[4] = {pixels[0], pixels[1], pixels[2], pixels[3]};
            MapSymbols().DrawFourPointSymbol(dc, *this, corners, mode);
        }
        style.base = 0;
    } else if (m_nKind == kLineKindTwoPoint) {
        MapSymbols().DrawTwoPointSymbol(dc, *this, pixels[0], pixels[1], mode);
        style.base = 0;
    }
    const bool plain = style.Plain(mode);

    if (UsesFittedPath()) {
        // Symbol modes without a solid or dashed base keep the solid pen selected at the start.
        if (SymbolMode(mode) && !(style.base == 1 || style.base == 2)) {
            DrawLineAndFill(dc, n, mode);
        } else {
            CPen *before = dc->SelectObject(&PooledPen(UINT(PlainPenStyle(style.base, mode)), 1, colour));
            DrawLineAndFill(dc, n, mode);
            if (before)
                dc->SelectObject(before);
        }
        // Markers sit on the original vertices, not on the points of the fitted curve.
        markers();
    } else {
        if (plain) {
            CPen *before = dc->SelectObject(&PooledPen(UINT(PlainPenStyle(style.base, mode)), 1, colour));
            dc->MoveTo(pixels[0].x, pixels[0].y);
            for (std::size_t j = 0; j < pixels.size(); ++j) {
                const int index = int(j) < n ? int(j) : int(j) - n; // j runs to n when closed
                // A bulge belongs to the segment that starts at its vertex. The straight line up
                // to a bulged vertex is therefore drawn first, unless the vertex before it is
                // bulged too and its arc covers that stretch. If only vertex 1 is bulged, j = 1
                // draws the line from 0 to 1 and then the arc. For index 0 the vertex before is n
                // - 1.
                if (m_vertices[std::size_t(index)].bulge != 0.0) {
                    if (j > 0 && m_vertices[std::size_t((index + n - 1) % n)].bulge == 0.0)
                        dc->LineTo(pixels[j].x, pixels[j].y);
                    if (std::unique_ptr<CArc> arc = MakeBulgeArc(int(j)))
                        arc->Draw(dc, mode);
                } else {
                    dc->LineTo(pixels[j].x, pixels[j].y);
                }
            }
            if (m_nKind == kLineKindArea && c && SymbolMode(mode))
                MapSymbols().FillPolylineArea(dc, *this, pixels, false);
            int distance = 0, alternation = 0;
            if (m_nKind == kLineKindCoded && SymbolMode(mode))
                for (int i = 0; i <= n + c - 2; ++i) {
                    // A bulged segment gets no coded symbols and leaves both counters alone, so
                    // the pattern goes on at the next straight segment.
                    if (m_vertices[std::size_t(i)].bulge != 0.0)
                        continue;
                    const POINT &prev = pixels[std::size_t(i > 0 ? i - 1 : 0)];
                    MapSymbols().DrawCodedLineSegment(dc, prev.x, prev.y, pixels[std::size_t(i)].x,
                                                      pixels[std::size_t(i)].y, pixels[std::size_t(i + 1)].x,
                                                      pixels[std::size_t(i + 1)].y, &distance, &alternation,
                                                      m_dCode, m_nReverse, m_nLayer);
                }
            if (m_nKind == kPairedLineKind && IsOneOf(m_dCode, kPairedHachureCodes) && SymbolMode(mode)) {
                distance = alternation = 0;
                const PairedLineScope pairedLine(true, m_dCode, m_nReverse);
                for (int i = 0; i <= n + c - 2; ++i) {
                    if (m_vertices[std::size_t(i)].bulge != 0.0)
                        continue;
                    const POINT &a = pixels[std::size_t(i)];
                    // The closing segment, i = n - 1, ends at vertex 0.
                    const POINT &b = pixels[std::size_t(i + 1 < n ? i + 1 : 0)];
                    MapSymbols().DrawPairedLineSegment(dc, a.x, a.y, b.x, b.y, m_dCode, m_nReverse, &distance,
                                                       &alternation, m_nLayer);
                }
            }
            if (before)
                dc->SelectObject(before);
            // Drawn once the solid pen is back, so a dashed base does not reach the markers.
            markers();
        }
        // Tested apart from plain, so a style may have a stroke, library symbols or both.
        if (style.Library(mode)) {
            int phase = 0;
            for (int i = 0; i <= n + c - 2; ++i) {
                const POINT &a = pixels[std::size_t(i)];
                const POINT &b = pixels[std::size_t(i + 1 < n ? i + 1 : 0)];
                MapSymbols().DrawLibraryLineSegment(dc, a.x, a.y, b.x, b.y, &phase, m_nKind, m_nReverse,
                                                    m_nLayer);
            }
        }
    }
    if (outer)
        dc->SelectObject(outer);
}

void CPline::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditPlineProperties, GetProperties(),
             [this](const PlineProperties &v) { ApplyProperties(v); });
}
