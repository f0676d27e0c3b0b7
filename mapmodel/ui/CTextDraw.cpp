/*
 * Draws a map text as rotated, clipped glyphs with a dot at its anchor, and opens its properties
 * for editing. Drawing stops early for a hidden layer or bounds outside the view; otherwise the
 * mode picks the colour and raster operation before any output. On leaving, the text colour is
 * black and the background mode opaque, whatever the caller had set.
 */
#include "mapmodel/CText.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kTextWhite = RGB(255, 255, 255);
constexpr COLORREF kTextGrey = RGB(128, 128, 128);
// Character heights beyond this many pixels are drawn at it: no screen shows a larger letter, and a
// height read from a damaged file must not ask the font engine for a gigantic face.
constexpr int kMaxGlyphPixels = 4096;

} // namespace

void CText::Draw(CDC *dc, int mode) {
    if (!IsLayerVisible(m_nLayer))
        return;
    double minE, minN, maxE, maxN;
    GetBounds(minE, minN, maxE, maxN);
    if (!RectIntersectsView(minE, minN, maxE, maxN))
        return;
    if (mode == MapDrawNormal) {
        dc->SetTextColor(GetLayerColor(m_nLayer));
        dc->SetROP2(R2_COPYPEN);
    } else if (ErasingMode(mode)) {
        dc->SetTextColor(kTextWhite);
        dc->SetROP2(R2_NOT);
    } else {
        dc->SetTextColor(kTextGrey);
        dc->SetROP2(R2_COPYPEN);
    }
    const POINT topLeft = PixelOf(minE, maxN);
    const POINT bottomRight = PixelOf(maxE, minN);
    const CRect clip(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    const POINT anchor = PixelOf(m_dEast, m_dNorth);
    // A height of 3 at symbol scale 100 gives 3 * 500 / 100 = 15 pixels.
    const int g =
        std::clamp(TruncToPixel(m_dHeight * 500 / g_nSymbolScale), -kMaxGlyphPixels, kMaxGlyphPixels);
    dc->MoveTo(anchor.x, anchor.y);
    // LineTo leaves out its end point, so this sets just the anchor pixel.
    dc->LineTo(anchor.x - 1, anchor.y - 1);
    if (mode >= MapDrawHighlight)
        MapSymbols().DrawPointMarker(dc, m_dEast, m_dNorth, 0.0, m_nLayer);
    CFont font;
    // Font angles are in tenths of a degree: 30.7 is cut to 30 and passed as 300.
    const int escapement = TruncToPixel(m_dAngle) * 10;
    font.CreateFont(g, g / 2, escapement, escapement, 400, 0, 0, 0, 0, 0, 2, 1, 0x32, L"");
    CFont *oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    const double a = m_dAngle * kDegToRad;
    // Text is placed by its top left corner, so the start moves g pixels along the letters' up
    // direction to put the lower left at the anchor. With g = 20 that is 20 up at 0 degrees and 20
    // left at 90.
    dc->ExtTextOut(anchor.x - TruncToPixel(g * std::sin(a)), anchor.y - TruncToPixel(g * std::cos(a)),
                   ETO_CLIPPED, &clip, m_strText);
    dc->SetBkMode(OPAQUE);
    // The old font must go back before the local font is destroyed, since a selected GDI object
    // must not be deleted.
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetTextColor(0);
}

// The callback captures this, so it must not outlive the text.
void CText::EditProperties(CDC *dc) {
    EditWith(dc, &IMapEditHost::EditTextProperties, GetProperties(),
             [this](const TextProperties &v) { ApplyProperties(v); });
}
