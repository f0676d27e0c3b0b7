// The graph canvas: its mapping, zooms, fit, pan, rubber band and tap test by tables of hand-computed
// values, the scale-bar labels and signal bars, and the position marker drawn on an offscreen surface:
// it appears with the first position, moves, and leaves no trace behind when drawn again.
#include "korvel/screen/CGraphCanvas.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr RECT kArea{0, 0, 200, 100}; // W 200, H 100

CGraphCanvas Canvas(double scale = 1.0, double originX = 0, double originY = 0) {
    CGraphCanvas canvas;
    canvas.SetClientRect(kArea);
    canvas.m_dScale = scale;
    canvas.m_dOriginX = originX;
    canvas.m_dOriginY = originY;
    return canvas;
}

TEST(GraphCanvas, MappingBetweenGroundAndPixels) {
    const CGraphCanvas canvas = Canvas(0.5, 1000, 2000);
    const struct {
        double x, y;
        int px, py;
    } cases[] = {
        {1000, 2000, 0, 100},      // lower-left corner
        {1050, 2100, 200, 0},      // upper-right corner
        {1025.1, 2050.1, 100, 50}, // 99.8 → 100 (rounded), 50.3 → 50
        {1000, 1999.6, 0, 100},    // 0.8 pixel left of the edge: −0.3 truncates to 0, not −1
    };
    for (const auto &c : cases) {
        POINT p{};
        canvas.WorldToScreen(c.x, c.y, 0, &p);
        EXPECT_EQ(p.x, c.px) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.py) << c.x << "," << c.y;
    }
    double x = 0, y = 0, h = 7;
    canvas.ScreenToWorld(40, 30, &x, &y, &h);
    EXPECT_DOUBLE_EQ(x, 1035);
    EXPECT_DOUBLE_EQ(y, 2020);
    EXPECT_DOUBLE_EQ(h, 0);
}

TEST(GraphCanvas, ZoomsAboutTheCentreAndTheirLimits) {
    const struct {
        double scale;
        int ok;
        double after;
    } zoomIn[] = {{1.0, 1, 0.875}, {0.0002, 1, 0.000175}, {0.0001, 0, 0.0001}};
    for (const auto &c : zoomIn) {
        CGraphCanvas canvas = Canvas(c.scale);
        int ok = -1;
        canvas.ZoomIn(&ok);
        EXPECT_EQ(ok, c.ok) << c.scale;
        EXPECT_DOUBLE_EQ(canvas.m_dScale, c.after) << c.scale;
    }
    // The centre pixel (100, 50) keeps its ground point: (50, 100) at scale 1 from the origin.
    CGraphCanvas canvas = Canvas(1.0);
    int ok = 0;
    canvas.ZoomIn(&ok);
    canvas.ZoomOut(&ok);
    canvas.ZoomOut(&ok);
    EXPECT_DOUBLE_EQ(canvas.m_dScale, 3.5);
    EXPECT_DOUBLE_EQ(canvas.m_dOriginX, 50 - 50 * 3.5);
    EXPECT_DOUBLE_EQ(canvas.m_dOriginY, 100 - 100 * 3.5);
}

TEST(GraphCanvas, FitToThePointsAndKeepInView) {
    CGraphCanvas canvas = Canvas();
    int ok = -1;
    canvas.ZoomToExtent(&ok);
    EXPECT_EQ(ok, 0);
    EXPECT_DOUBLE_EQ(canvas.m_dScale, 1.0);
    canvas.AddPoint({L"A", 500, 300, 0, L""});
    canvas.ZoomToExtent(&ok);
    EXPECT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(canvas.m_dScale, 0.0125); // 0.01 with the margin
    EXPECT_DOUBLE_EQ(canvas.m_dOriginX, 500 - 50 * 0.0125);
    EXPECT_DOUBLE_EQ(canvas.m_dOriginY, 300 - 100 * 0.0125);
    canvas.AddPoint({L"B", 540, 700, 0, L""});
    canvas.ZoomToExtent(&ok);
    EXPECT_DOUBLE_EQ(canvas.m_dScale, 2.0 * 1.25); // max(40/100, 400/200)
    EXPECT_DOUBLE_EQ(canvas.m_dOriginX, 520 - 50 * 2.5);
    EXPECT_DOUBLE_EQ(canvas.m_dOriginY, 500 - 100 * 2.5);

    CGraphCanvas view = Canvas(1.0);
    int moved = -1;
    view.KeepInView(100, 200, 0, &moved); // on the upper-right corner: still inside
    EXPECT_EQ(moved, 0);
    view.KeepInView(100.5, 50, 0, &moved);
    EXPECT_EQ(moved, 1);
    EXPECT_DOUBLE_EQ(view.m_dOriginX, 50.5);
    EXPECT_DOUBLE_EQ(view.m_dOriginY, -50);
}

TEST(GraphCanvas, PanFollowsTheStylusAndTheRubberBandZooms) {
    CGraphCanvas canvas = Canvas(0.5);
    CHitPoint hit;
    int redraw = -1;
    canvas.OnLButtonDown({50, 50}, nullptr, &hit, &redraw);
    canvas.OnMouseMove({60, 50}, nullptr, &redraw); // 10 pixels right
    EXPECT_EQ(redraw, 1);
    EXPECT_DOUBLE_EQ(canvas.m_dOriginY, -5);
    EXPECT_DOUBLE_EQ(canvas.m_dOriginX, 0);
    canvas.OnMouseMove({60, 60}, nullptr, &redraw); // 10 pixels down
    EXPECT_DOUBLE_EQ(canvas.m_dOriginX, 5);

    const struct {
        POINT from, to;
        int redraw;
        double scale;
    } bands[] = {
        {{20, 20}, {60, 20}, 0, 1.0},  // a horizontal line does not zoom
        {{20, 20}, {20, 60}, 0, 1.0},  // nor a vertical one
        {{20, 20}, {60, 40}, 1, 0.2},  // max(20/100, 40/200)
        {{20, 20}, {21, 21}, 1, 0.01}, // no further than 0.01
    };
    for (const auto &b : bands) {
        CGraphCanvas c = Canvas(1.0);
        c.BeginZoomWindow();
        c.OnLButtonDown(b.from, nullptr, &hit, &redraw);
        c.OnLButtonUp(b.to, &redraw);
        EXPECT_EQ(redraw, b.redraw);
        EXPECT_DOUBLE_EQ(c.m_dScale, b.scale);
        EXPECT_FALSE(c.m_bZoomWindow);
    }
    // The band's centre pixel (40, 30) becomes the view's centre.
    CGraphCanvas c = Canvas(1.0);
    c.BeginZoomWindow();
    c.OnLButtonDown({20, 20}, nullptr, &hit, &redraw);
    c.OnLButtonUp({60, 40}, &redraw);
    EXPECT_DOUBLE_EQ(c.m_dOriginX, 70 - 50 * 0.2);
    EXPECT_DOUBLE_EQ(c.m_dOriginY, 40 - 100 * 0.2);
    // A press outside the area disarms the band.
    c.BeginZoomWindow();
    c.OnLButtonDown({250, 20}, nullptr, &hit, &redraw);
    EXPECT_FALSE(c.m_bZoomWindow);
}

TEST(GraphCanvas, TapsHitTheFirstLabelWithinReach) {
    CGraphCanvas canvas = Canvas(1.0);
    canvas.AddPoint({L"P1", 50, 100, 1, L"c1"}); // pixel (100, 50)
    canvas.AddPoint({L"P2", 50, 107, 2, L"c2"}); // pixel (107, 50)
    canvas.AddPoint({L"far", 500, 100, 0, L""}); // off the screen: no label
    ASSERT_EQ(canvas.m_labels.size(), 2u);
    const struct {
        POINT at;
        BOOL found;
        const wchar_t *name;
    } taps[] = {
        {{103, 54}, FALSE, L""},  // 3 across, 4 down from P1: distance 5; P2 at 5.6
        {{104, 52}, TRUE, L"P1"}, // 4.47 truncates to 4; P2 (3.6) is in reach too, P1 comes first
        {{108, 53}, TRUE, L"P2"}, // P1 at 8.5, P2 at 3.2
        {{150, 50}, FALSE, L""},
    };
    for (const auto &t : taps) {
        CHitPoint hit;
        int redraw = -1;
        canvas.OnLButtonDown(t.at, nullptr, &hit, &redraw);
        EXPECT_EQ(hit.found, t.found) << t.at.x << "," << t.at.y;
        if (t.found) {
            EXPECT_EQ(hit.point.name, CString(t.name));
        }
    }
    // The control offset moves window points into the control.
    canvas.SetControlOffset(24, 2);
    POINT p{124, 52};
    EXPECT_TRUE(canvas.PtInCanvas(&p));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
}

TEST(GraphCanvas, ScaleBarLabelsAndSignalBars) {
    const struct {
        double scale;
        const wchar_t *label;
    } labels[] = {
        {0.001, L"0.1米"}, {0.005, L"0.2米"},  {0.02, L"0.5米"},     {0.03, L"1米"},
        {0.05, L"2米"},    {0.1, L"5米"},      {1.0, L"20米"},       {4.0, L"100米"},
        {10.0, L"200米"},  {100.0, L"2000米"}, {1000.0, L"20000米"},
    };
    for (const auto &l : labels)
        EXPECT_EQ(CGraphCanvas::ScaleBarLabel(l.scale), CString(l.label)) << l.scale;
    const int bars[][2] = {{0, 0}, {1, 8}, {3, 8}, {4, 4}, {5, 3}, {7, 1}, {8, 0}, {9, 0}, {-1, 0}};
    for (const auto &b : bars)
        EXPECT_EQ(CGraphCanvas::SignalBars(b[0]), b[1]) << b[0];
}

// An offscreen white surface with a black pen, as a screen's drawing control gives it.
struct Surface {
    Surface() {
        platform::testing::EnsureOffscreenApp(); // text needs the application's fonts
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 200, 100);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    }
    std::vector<COLORREF> Pixels() {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }
    int DarkPixelsNear(POINT p, int r) {
        int count = 0;
        for (int y = p.y - r; y <= p.y + r; ++y)
            for (int x = p.x - r; x <= p.x + r; ++x)
                if (x >= 0 && y >= 0 && x < 200 && y < 100 && dc.GetPixel(x, y) != RGB(255, 255, 255))
                    ++count;
        return count;
    }
    CDC dc;
    CBitmap bitmap;
};

TEST(GraphCanvas, ThePositionMarkerAppearsMovesAndLeavesNoTrace) {
    Surface surface;
    const std::vector<COLORREF> blank = surface.Pixels();
    CGraphCanvas canvas = Canvas(0.1); // 10 pixels a metre
    // The first position shows at once: the standing-still circles.
    canvas.DrawPositionMarker(&surface.dc, 5.0, 10.0, 0);
    ASSERT_EQ(canvas.m_markerPoints.size(), 1u);
    const POINT still = canvas.m_markerPoints[0];
    EXPECT_EQ(still.x, 100);
    EXPECT_EQ(still.y, 50);
    EXPECT_GT(surface.DarkPixelsNear(still, 9), 30);
    EXPECT_EQ(surface.dc.GetPixel(still.x + 8, still.y), RGB(0, 0, 0)); // the outer circle's east point

    // 1 cm on: still standing; the circles are taken off and drawn again in the same place.
    canvas.DrawPositionMarker(&surface.dc, 5.01, 10.0, 0);
    ASSERT_EQ(canvas.m_markerPoints.size(), 1u);
    EXPECT_EQ(canvas.m_markerPoints[0].y, still.y);
    EXPECT_EQ(surface.dc.GetPixel(still.x + 8, still.y), RGB(0, 0, 0));

    canvas.DrawPositionMarker(&surface.dc, 6.01, 10.0, 0); // 1 m north: a dot and an arrow head ahead
    ASSERT_EQ(canvas.m_markerPoints.size(), 4u);
    const POINT p = canvas.m_markerPoints[0], tip = canvas.m_markerPoints[1];
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(tip.x, 100);
    EXPECT_EQ(tip.y, 25);                         // 15 pixels ahead, upwards
    EXPECT_GT(canvas.m_markerPoints[2].y, tip.y); // the barbs trail behind the tip
    EXPECT_GT(canvas.m_markerPoints[3].y, tip.y);
    EXPECT_EQ(surface.dc.GetPixel(still.x + 8, still.y), RGB(255, 255, 255)); // the circles are gone
    EXPECT_NE(surface.dc.GetPixel(tip.x, tip.y), RGB(255, 255, 255));

    // After a repaint the marker is drawn afresh (circles at the last position); drawing it once more
    // over a surface that holds it removes it without a trace.
    surface.dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    canvas.RedrawPositionMarker(&surface.dc);
    ASSERT_EQ(canvas.m_markerPoints.size(), 1u);
    EXPECT_NE(surface.Pixels(), blank);
    surface.dc.SetROP2(R2_NOT);
    CGraphCanvas::DrawCircle(&surface.dc, 100, 40, 8);
    CGraphCanvas::DrawCircle(&surface.dc, 100, 40, 2);
    EXPECT_EQ(surface.Pixels(), blank);
}

TEST(GraphCanvas, DecorationsDrawInTheirCorners) {
    Surface surface;
    CGraphCanvas canvas = Canvas(1.0);
    canvas.DrawScaleBar(&surface.dc);
    EXPECT_EQ(surface.dc.GetPixel(160, 96), RGB(0, 0, 0));       // the filled left half
    EXPECT_EQ(surface.dc.GetPixel(185, 96), RGB(255, 255, 255)); // the open right half
    canvas.DrawNorthArrow(&surface.dc);
    EXPECT_EQ(surface.dc.GetPixel(193, 12), RGB(0, 128, 128)); // the filled right half of the arrow
    // Signal bars blink: shown on the first call, gone on the second.
    canvas.DrawLinkSignal(&surface.dc, 3);
    EXPECT_EQ(surface.dc.GetPixel(16, 12), RGB(0, 0, 0));
    canvas.DrawLinkSignal(&surface.dc, 3);
    EXPECT_EQ(surface.dc.GetPixel(16, 12), RGB(255, 255, 255));
}

// The bars' blink leaves nothing behind: once they go, the symbol's corner shows as the antenna alone on
// a clean canvas, the bars' bottom row too.
TEST(GraphCanvas, SignalBarsThatGoLeaveOnlyTheAntenna) {
    Surface shown, antenna;
    CGraphCanvas blinking = Canvas(1.0), alone = Canvas(1.0);
    alone.DrawLinkSignal(&antenna.dc, 0);
    for (const int age : {1, 3, 4, 7}) {
        SCOPED_TRACE(age);
        blinking.DrawLinkSignal(&shown.dc, age); // the bars
        EXPECT_EQ(shown.dc.GetPixel(17, 13), RGB(0, 0, 0)) << "no bars shown";
        blinking.DrawLinkSignal(&shown.dc, age); // gone
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(shown.dc.GetPixel(x, y), antenna.dc.GetPixel(x, y)) << "pixel " << x << "," << y;
    }
}

} // namespace
