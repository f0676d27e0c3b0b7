#include "mapmodel/CDian.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "platform/ui/CDC.h"

#include <cmath>

void CDian::Draw(CDC *dc, int mode) {
    // A zero coordinate is no position; a negative one lies south or west of the grid's origin.
    if (!IsLayerVisible(m_nLayer) || std::fabs(m_dEast) < kNoPositionLimit ||
        std::fabs(m_dNorth) < kNoPositionLimit)
        return;
    // Symbols reach beyond their anchor: widen the window by symbol-sized margins (in metres).
    const double unit = g_dMapScale / g_nSymbolScale;
    if (m_dEast < g_viewWindow.minEast - 2000 * unit || m_dEast > g_viewWindow.maxEast + 2000 * unit ||
        m_dNorth < g_viewWindow.minNorth - 3000 * unit || m_dNorth > g_viewWindow.maxNorth + 4000 * unit)
        return;
    CPen *oldPen = SelectLayerPen(dc, m_nLayer);
    const COLORREF oldText = SetLayerTextColor(dc, m_nLayer);
    dc->SetBkMode(TRANSPARENT);
    dc->SetROP2(ErasingMode(mode) ? R2_NOTXORPEN : R2_COPYPEN);
    MapSymbols().DrawPointSymbol(dc, m_dCode, m_dEast, m_dNorth, m_dHeight, m_dRotation, m_nLayer);
    if (mode >= MapDrawHighlight)
        MapSymbols().DrawPointMarker(dc, m_dEast, m_dNorth, m_dHeight, m_nLayer);
    if (oldPen)
        dc->SelectObject(oldPen);
    dc->SetTextColor(oldText);
}

void CDian::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditPointProperties, GetProperties(),
             [this](const DianProperties &v) { ApplyProperties(v); });
}
