#include "receiver/ui/CInfoSkyPlotPage.h"
#include "geodesy/GeodesyConstants.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "receiver/ui/ReceiverInfoTexts.h"
#include "receiver/ui/SatellitesInView.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using geodesy::kDegToRad;
// The plot sits near the top: its top edge is halfway between the client's top and this line, low
// enough that a satellite on the northern horizon shows its picture and number whole.
constexpr int kTopLine = 21;
// The mask circle is drawn when the mask is above 0 and at most 90 degrees; below this value it is the
// larger circle and goes first, from it on the 45° circle goes first.
constexpr int kMaskAfter45 = 46;
constexpr int kMaxMask = 90;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kTeal = RGB(0, 128, 128);

// The north sign: a needle of two triangles, its left half teal.
constexpr POINT kNeedleLeft[] = {{22, 10}, {14, 40}, {22, 30}};
constexpr POINT kNeedleRight[] = {{22, 10}, {22, 30}, {30, 40}};
constexpr int kNorthTextOffset = 4;
constexpr LONG kNorthFontHeight = 16;
constexpr LONG kNumberFontHeight = 13;
constexpr LONG kNumberFontWeight = 300;
constexpr const wchar_t *kFontFace = L"Tahoma";

// The satellite number's box, from the picture's left edge, and its bottom below the satellite.
constexpr int kNumberLeft = 20;
constexpr int kNumberRight = 35;
constexpr int kNumberBottomUsed = 3;
constexpr int kNumberBottom = 5;

// The picture of a satellite by system and used flag, and where its top left lies from the satellite.
struct Picture {
    UINT id;
    int offset;
};
constexpr Picture kGpsUsed{IDB_SAT_GPS_USED, -10};
constexpr Picture kGps{IDB_SAT_GPS, -8};
constexpr Picture kGlonassUsed{IDB_SAT_GLONASS_USED, -10};
constexpr Picture kGlonass{IDB_SAT_GLONASS, -8};

void MakeFont(CFont &font, LONG height, LONG weight) {
    LOGFONT log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    std::wcsncpy(log.lfFaceName, kFontFace, LF_FACESIZE - 1);
    font.CreateFontIndirect(&log);
}

CRect Inset(const CRect &r, int by) {
    return CRect(r.left + by, r.top + by, r.right - by, r.bottom - by);
}

} // namespace

BEGIN_MESSAGE_MAP(CInfoSkyPlotPage, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CRect CInfoSkyPlotPage::PlotSquare(const CRect &client) {
    const int top = client.top + (kTopLine - client.top) / 2;
    // A page lower than the plot (a landscape screen) gets a smaller plot, with the same margin below.
    const int fits = (client.bottom - top - (top - client.top)) / 2 * 2;
    const int side = std::max(0, std::min(kPlotSide, fits));
    const int left = client.left + (client.right - client.left - side) / 2;
    return CRect(left, top, left + side, top + side);
}

CRect CInfoSkyPlotPage::PlotRect(const CRect &client) const {
    if (m_form.side == 0)
        return PlotSquare(client);
    const int top = client.top + (kTopLine - client.top) / 2;
    const int left = client.left + (client.right - client.left - m_form.side) / 2;
    return CRect(left, top, left + m_form.side, top + m_form.side);
}

CPoint CInfoSkyPlotPage::SatelliteOffset(int elevationDegrees, int azimuthDegrees, int side) {
    const double e = elevationDegrees * kDegToRad;
    const double a = azimuthDegrees * kDegToRad;
    const double radius = double(kPlotRadius) * side / kPlotSide;
    return CPoint(int(std::sin(a) * std::cos(e) * radius), int(std::cos(a) * std::cos(e) * -radius));
}

int CInfoSkyPlotPage::MaskInset(int maskDegrees, int side) {
    return int((1.0 - std::cos(maskDegrees * kDegToRad)) * (double(kPlotRadius) * side / kPlotSide));
}

void CInfoSkyPlotPage::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    // Windows here are repainted for more reasons than being uncovered (a snapshot, a style change), so
    // the repaint shows the satellites last handed to the page; before the first solution that is the
    // bare frame.
    DrawSky(dc, client);
}

void CInfoSkyPlotPage::DrawFrame(CDC &dc, const CRect &client) const {
    const CRect plot = PlotRect(client);
    dc.Ellipse(plot);
    const CRect circle45 = Inset(plot, kInset45 * plot.Width() / kPlotSide);
    dc.Ellipse(circle45);
    DrawNorthSign(dc, client);
    DrawCrossLines(dc, plot);
}

void CInfoSkyPlotPage::DrawSky() {
    CDC *dc = GetDC();
    if (!dc)
        return;
    CRect client;
    GetClientRect(client);
    DrawSky(*dc, client);
    ReleaseDC(dc);
}

void CInfoSkyPlotPage::DrawSky(CDC &dc, const CRect &client) const {
    const CRect plot = PlotRect(client);
    dc.Ellipse(plot); // fills the plot white: the previous satellites go

    const int side = plot.Width();
    const CRect circle45 = Inset(plot, kInset45 * side / kPlotSide);
    const int mask = m_nElevationMask;
    const bool maskShown = mask > 0 && mask <= kMaxMask;
    const CRect maskCircle = Inset(plot, maskShown ? MaskInset(mask, side) : 0);
    CPen dashed(PS_DASH, 1, kBlack);
    auto drawMask = [&] {
        CPen *old = dc.SelectObject(&dashed);
        dc.Ellipse(maskCircle);
        dc.SelectObject(old);
    };
    if (maskShown && mask < kMaskAfter45)
        drawMask();
    dc.Ellipse(circle45);
    if (maskShown && mask >= kMaskAfter45)
        drawMask();

    DrawNorthSign(dc, client);
    DrawCrossLines(dc, plot);

    const CPoint centre = plot.CenterPoint();
    const int type = m_form.gpsOnly ? 0 : m_nReceiverType; // the five-int tables
    for (const receiver::SatelliteInView &sat : receiver::SatellitesInView(m_solution, type)) {
        if (m_form.gpsOnly && sat.bGlonass)
            continue;
        DrawSatellite(dc, centre, side, sat.nPrn, sat.nElevation, sat.nAzimuth, sat.nUsed != 0, sat.bGlonass);
    }
}

void CInfoSkyPlotPage::DrawNorthSign(CDC &dc, const CRect &client) const {
    CBrush teal(kTeal);
    CBrush *old = dc.SelectObject(&teal);
    dc.Polygon(kNeedleLeft, int(std::size(kNeedleLeft)));
    dc.SelectObject(old);
    dc.Polygon(kNeedleRight, int(std::size(kNeedleRight)));

    CFont font;
    MakeFont(font, kNorthFontHeight, FW_BOLD);
    CFont *oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.TextOut(client.left + kNorthTextOffset, client.top + kNorthTextOffset, infotext::kNorth);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

void CInfoSkyPlotPage::DrawCrossLines(CDC &dc, const CRect &plot) const {
    const int midY = plot.top + plot.Height() / 2, midX = plot.left + plot.Width() / 2;
    dc.MoveTo(plot.left, midY);
    dc.LineTo(plot.right, midY);
    dc.MoveTo(midX, plot.top);
    dc.LineTo(midX, plot.bottom);
}

void CInfoSkyPlotPage::DrawSatellite(CDC &dc, CPoint centre, int side, int number, int elevation, int azimuth,
                                     bool used, bool glonass) const {
    const Picture &picture = glonass ? (used ? kGlonassUsed : kGlonass) : (used ? kGpsUsed : kGps);
    // Placed on the plot's own scale, so no satellite falls beyond the rim; the check stays for safety.
    const CPoint offset = SatelliteOffset(elevation, azimuth, side);
    if (m_form.side && offset.x * offset.x + offset.y * offset.y > (side / 2) * (side / 2))
        return;
    const CPoint at(centre.x + offset.x, centre.y + offset.y);
    const int left = at.x + picture.offset, top = at.y + picture.offset;

    CBitmap bitmap;
    if (bitmap.LoadBitmap(picture.id)) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap *old = memory.SelectObject(&bitmap);
        const CSize size = bitmap.GetSize();
        dc.BitBlt(left, top, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }

    CFont font;
    MakeFont(font, kNumberFontHeight, kNumberFontWeight);
    CFont *oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const int bottom = m_form.numberBoxHeight ? top + m_form.numberBoxHeight
                                              : at.y + (used ? kNumberBottomUsed : kNumberBottom);
    CRect box(left + kNumberLeft, top, left + kNumberRight, bottom);
    dc.DrawText(FormatString(L"%02d", number), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}
