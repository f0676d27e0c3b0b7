// CInfoSkyPlotPage: tab 1 of the receiver information dialog (IDD 15142), the sky above the antenna seen
// from above, north up: the horizon at the rim (radius 105 pixels), the 45° elevation circle, the
// receiver's elevation mask (dashed) and each satellite in view as a small picture with its number.
// A satellite at elevation e and azimuth a (clockwise from north) stands cos(e) × 90 pixels from the
// centre, in the direction a; elevation 90° is the centre.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/ReceiverResource.h"

class CDC;

// How a program draws the plot.
struct SkyPlotForm {
    // 0: the 210-pixel plot, made smaller on a page too low for it. Otherwise a plot of this side, its
    // circles scaled to it, the satellites still placed by the 90-pixel rule and those that would fall
    // outside its rim left out.
    int side = 0;
    bool gpsOnly = false;    // the GPS satellites of the five-int table alone
    int numberBoxHeight = 0; // 0: the number's box runs down to just below the satellite; else its height
};

class CInfoSkyPlotPage : public CDialog {
public:
    static constexpr int kPlotSide = 210;   // pixels
    static constexpr int kPlotRadius = 105; // the horizon
    static constexpr int kInset45 = 30;     // the 45° circle: radius 75, about 105 cos 45°

    // The plot square in a client rectangle: centred across, near the top; on a page too low for it,
    // as large as the page allows (every figure of the plot then shrinks with its side).
    static CRect PlotSquare(const CRect &client);
    // Offset of a satellite from the centre of a plot of the side, pixels (x right, y down), truncated
    // towards zero: cos(elevation) of the plot's radius, as its 45° and mask circles are drawn, so that a
    // satellite at the horizon stands on the rim and one below the mask outside the mask circle.
    static CPoint SatelliteOffset(int elevationDegrees, int azimuthDegrees, int side = kPlotSide);
    // Inset of the mask circle in a plot square of the side: (1 - cos(mask)) × 105 at full size, truncated.
    static int MaskInset(int maskDegrees, int side = kPlotSide);

    // The receiver type selects the satellite tables; the mask is the job's elevation mask in degrees.
    explicit CInfoSkyPlotPage(int receiverType = 0, int elevationMask = 0)
        : CDialog(IDD_INFO_SKYPLOT), m_nReceiverType(receiverType), m_nElevationMask(elevationMask) {}
    ~CInfoSkyPlotPage() override = default;

    void SetReceiverType(int type) { m_nReceiverType = type; }
    void SetForm(const SkyPlotForm &form) { m_form = form; }
    // The plot square of this page's form in a client rectangle.
    CRect PlotRect(const CRect &client) const;
    void SetElevationMask(int degrees) { m_nElevationMask = degrees; }

    // Draws the whole plot with the satellites of m_solution on the page's window.
    void DrawSky();
    // The same on any device context, for a client rectangle.
    void DrawSky(CDC &dc, const CRect &client) const;
    // The plot without satellites.
    void DrawFrame(CDC &dc, const CRect &client) const;

    CGnssSolution m_solution;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawNorthSign(CDC &dc, const CRect &client) const;
    void DrawCrossLines(CDC &dc, const CRect &plot) const;
    void DrawSatellite(CDC &dc, CPoint centre, int side, int number, int elevation, int azimuth, bool used,
                       bool glonass) const;

    int m_nReceiverType;
    int m_nElevationMask;
    SkyPlotForm m_form;
};
