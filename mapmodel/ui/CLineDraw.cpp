/*
 * Draws a line segment between its two end pixels, solid in the lower modes and dashed with end
 * markers from MapDrawHighlight on, and offers its properties for editing.
 */
#include "mapmodel/CLine.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "mapmodel/ui/SymbolPens.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

void CLine::Draw(CDC *dc, int mode) {
    if (!IsLayerVisible(m_nLayer))
        return;
    double minE, minN, maxE, maxN;
    GetBounds(minE, minN, maxE, maxN);
    if (!RectIntersectsView(minE, minN, maxE, maxN))
        return;
    CPen *layerPen = SelectLayerPen(dc, m_nLayer);
    dc->SetBkMode(TRANSPARENT);
    dc->SetROP2(ErasingMode(mode) ? R2_NOTXORPEN : R2_COPYPEN);
    const POINT a = PixelOf(m_start.x, m_start.y);
    const POINT b = PixelOf(m_end.x, m_end.y);
    // The width must stay 1, because Windows draws simple dashed pens only up to that width.
    CPen *before = dc->SelectObject(
        &PooledPen(UINT(mode >= MapDrawHighlight ? PS_DASH : PS_SOLID), 1, GetLayerColor(m_nLayer)));
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
    if (before)
        dc->SelectObject(before);
    if (mode >= MapDrawHighlight) {
        MapSymbols().DrawPointMarker(dc, m_start.x, m_start.y, m_start.height, m_nLayer);
        MapSymbols().DrawPointMarker(dc, m_end.x, m_end.y, m_end.height, m_nLayer);
    }
    // Null when SelectLayerPen could not read the context's pen; there is then nothing to restore.
    if (layerPen)
        dc->SelectObject(layerPen);
}

void CLine::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditLineProperties, GetProperties(),
             [this](const LineProperties &v) { ApplyProperties(v); });
}
