/*
 * Draws a point with its symbol and, if it has a name, a label beside it with the name over the
 * height, and offers its properties for editing. Draw first drops points on hidden layers or
 * outside the view, then chooses colours and raster operation by mode, and at the end puts back
 * the pen and text colour it found.
 */
#include "mapmodel/CKzd.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

} // namespace

void CKzd::Draw(CDC *dc, int mode) {
    if (!IsLayerVisible(m_nLayer))
        return;
    // Widens the window so that a symbol anchored just outside it is still drawn. A named point
    // takes its extent from GetBounds and is widened to the west only.
    const double margin = 2000 * g_dMapScale / g_nSymbolScale;
    if (!m_strName.IsEmpty()) {
        double minE, minN, maxE, maxN;
        GetBounds(minE, minN, maxE, maxN);
        if (!RectIntersectsView(minE - margin, minN, maxE, maxN))
            return;
    } else if (m_dEast < g_viewWindow.minEast - margin || m_dEast > g_viewWindow.maxEast + margin ||
               m_dNorth < g_viewWindow.minNorth - margin || m_dNorth > g_viewWindow.maxNorth + margin) {
        return;
    }
    CPen *oldPen = SelectLayerPen(dc, m_nLayer);
    const COLORREF oldText = SetLayerTextColor(dc, m_nLayer);
    dc->SetBkMode(TRANSPARENT);
    if (mode == MapDrawNormal) {
        dc->SetTextColor(GetLayerColor(m_nLayer));
        dc->SetROP2(R2_COPYPEN);
    } else if (ErasingMode(mode)) {
        // Text ignores the raster operation, so it is erased by writing it in white; the pen's NOT
        // XOR turns pixels of its own colour white.
        dc->SetTextColor(kWhite);
        dc->SetROP2(R2_NOTXORPEN);
    } else {
        dc->SetTextColor(kGrey);
        dc->SetROP2(R2_COPYPEN);
    }
    MapSymbols().DrawPointSymbol(dc, m_dCode, m_dEast, m_dNorth, m_dHeight, 0.0, m_nLayer);
    if (mode >= MapDrawHighlight)
        MapSymbols().DrawPointMarker(dc, m_dEast, m_dNorth, m_dHeight, m_nLayer);
    if (!m_strName.IsEmpty()) {
        const int h = 3000 / g_nSymbolScale;
        // With g_nSymbolScale 500, h is 6 and the width int(3.6) = 3.
        const int width = int(0.6 * h);
        CFont font;
        font.CreateFont(h, width, 0, 0, 400, 0, 0, 0, 0, 0, 2, 1, 0x32, L"");
        CFont *oldFont = dc->SelectObject(&font);
        int x = 0, y = 0;
        MapToScreen(m_dEast, m_dNorth, x, y);
        const int xLabel = x + int(1500.0 / g_nSymbolScale);
        // The rule between the name above and the height below.
        dc->MoveTo(xLabel, y);
        dc->LineTo(xLabel + LabelLength() * width, y);
        dc->TextOut(xLabel + 1, y - h, m_strName);
        dc->TextOut(xLabel + 1, y + 1, HeightText());
        dc->SetBkMode(OPAQUE);
        // The local font is destroyed at the end of this block, so it must not stay selected.
        if (oldFont)
            dc->SelectObject(oldFont);
    }
    if (oldPen)
        dc->SelectObject(oldPen);
    dc->SetTextColor(oldText);
}

void CKzd::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditControlPointProperties, GetProperties(),
             [this](const KzdProperties &v) { ApplyProperties(v); });
}
