/*
 * Draws a three-point arc as a chain of screen chords and passes its properties to the edit host.
 * Draw first leaves for a hidden layer, an arc that cannot be computed or one out of view, then
 * walks the outline once and gives each piece to the styles that the kind and mode call for.
 * Pattern counters run on from piece to piece, and the selected pens are put back at the end.
 */
#include "mapmodel/CArc.h"

#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "mapmodel/ui/SymbolPens.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <vector>

namespace {

// A negative kind strokes dashed for this code, solid for any other.
constexpr double kDashedArcCode = 161401;
// Coded arcs of these codes also draw the last coded piece to the end point.
constexpr double kLastPieceCodes[] = {143411, 204401, 204411, 204421};

} // namespace

void CArc::Draw(CDC *dc, int mode) {
    if (!IsLayerVisible(m_nLayer))
        return;
    double cE, cN, r, start, end;
    if (!GetArc(cE, cN, r, start, end))
        return;
    double minE, minN, maxE, maxN;
    GetBounds(minE, minN, maxE, maxN);
    if (!RectIntersectsView(minE, minN, maxE, maxN))
        return;
    // The early returns all lie above this line, so none of them leaves a pen selected.
    CPen *layerPen = SelectLayerPen(dc, m_nLayer);
    dc->SetROP2(ErasingMode(mode) ? R2_NOTXORPEN : R2_COPYPEN);
    LineStyle style = LineStyleOfKind(m_nKind);
    // Has to come before PlainPenStyle reads style.base: 2 is the dashed base line, 1 the solid
    // one.
    if (m_nKind < 0)
        style.base = m_dCode == kDashedArcCode ? 2 : 1;
    const bool plain = style.Plain(mode);
    const bool library = style.Library(mode);
    const bool coded = m_nKind == kLineKindCoded && SymbolMode(mode);
    const bool paired = m_nKind == kPairedLineKind && SymbolMode(mode);
    // A named object, so it lasts until Draw returns and spans all the segments below.
    const PairedLineScope pairedLine(paired, m_dCode, SHORT(m_nReverse));
    CPen *beforePlain =
        plain
            ? dc->SelectObject(&PooledPen(UINT(PlainPenStyle(style.base, mode)), 1, GetLayerColor(m_nLayer)))
            : nullptr;

    std::vector<ScreenPoint> outline;
    GetScreenOutline(outline);
    // Passed by address to the segment calls, which continue the pattern across a chord's end
    // instead of starting it again.
    int phase = 0, distance = 0, alternation = 0;
    POINT previous{outline.front().x, outline.front().y};
    POINT before = previous;
    dc->MoveTo(previous.x, previous.y);
    // Stops one point short: with five points the loop draws three pieces, and the fourth follows
    // below because coded lines treat it differently. On the first piece before equals previous.
    for (std::size_t k = 1; k + 1 < outline.size(); ++k) {
        const POINT p{outline[k].x, outline[k].y};
        if (plain)
            dc->LineTo(p.x, p.y);
        if (library) {
            MapSymbols().DrawLibraryLineSegment(dc, previous.x, previous.y, p.x, p.y, &phase, m_nKind,
                                                SHORT(m_nReverse), m_nLayer);
            // Puts the current position back on the chain, wherever the segment drawing left it.
            dc->MoveTo(p.x, p.y);
        }
        if (coded)
            MapSymbols().DrawCodedLineSegment(dc, before.x, before.y, previous.x, previous.y, p.x, p.y,
                                              &distance, &alternation, m_dCode, SHORT(m_nReverse), m_nLayer);
        if (paired)
            MapSymbols().DrawPairedLineSegment(dc, previous.x, previous.y, p.x, p.y, m_dCode,
                                               SHORT(m_nReverse), &distance, &alternation, m_nLayer);
        before = previous;
        previous = p;
    }
    const POINT last{outline.back().x, outline.back().y};
    if (plain)
        dc->LineTo(last.x, last.y);
    if (library)
        MapSymbols().DrawLibraryLineSegment(dc, previous.x, previous.y, last.x, last.y, &phase, m_nKind,
                                            SHORT(m_nReverse), m_nLayer);
    if (coded && std::find(std::begin(kLastPieceCodes), std::end(kLastPieceCodes), m_dCode) !=
                     std::end(kLastPieceCodes))
        MapSymbols().DrawCodedLineSegment(dc, before.x, before.y, previous.x, previous.y, last.x, last.y,
                                          &distance, &alternation, m_dCode, SHORT(m_nReverse), m_nLayer);
    // Pens go back in reverse order of selection: the plain pen replaced the one selected before
    // it, so it must come off first.
    if (beforePlain)
        dc->SelectObject(beforePlain);
    if (mode >= MapDrawHighlight)
        for (const MapPoint3 *p : {&m_p1, &m_p2, &m_p3})
            MapSymbols().DrawPointMarker(dc, p->x, p->y, p->height, m_nLayer);
    if (layerPen)
        dc->SelectObject(layerPen);
}

// The lambda writes the edited values into this very arc.
void CArc::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditArcProperties, GetProperties(),
             [this](const ArcProperties &v) { ApplyProperties(v); });
}
