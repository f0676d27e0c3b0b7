/*
 * Checks the view arithmetic and the position read-out as plain functions on hand-made values,
 * with no window opened. A ViewMapping holds metres per pixel plus the map coordinates of the
 * client area's left and top edges, and the view tests feed one through zooming, centring, panning
 * or edge keeping, then compare edges or projected pixels. The display tests fill a CGnssSolution
 * and compare the exact texts, bar counts and marker points made from it. Apart from the constant
 * client size the tests share no state, so their order does not matter.
 */
#include "quarno/view/ViewWindow.h"
#include "quarno/view/PositionDisplay.h"
#include "tests/HemisphereQuadrants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

namespace {

// The sides differ so that a mix-up of width and height changes the results.
const ClientSize kClient{240, 320};

// The map point at the centre of the client area.
void Centre(const ViewMapping &v, double &north, double &east) {
    east = v.left + kClient.width * v.scale / 2.0;
    // North grows upwards while pixel rows grow downwards, hence the subtraction from the top
    // edge.
    north = v.top - kClient.height * v.scale / 2.0;
}

} // namespace

TEST(ViewWindow, ZoomInThenOutKeepsTheCentreAndReturnsToTheScale) {
    const ViewMapping start{0.5, 1000.0, 2000.0};
    double n0, e0;
    Centre(start, n0, e0);
    // The centre stays at east 1060, north 1920, so left moves from 1000 to 1020 as the half width
    // shrinks from 60 m to 40 m.
    const ViewMapping in = ZoomAboutCentre(start, 1.5, true, kClient);
    EXPECT_NEAR(in.scale, 0.5 / 1.5, 1e-12);
    double n1, e1;
    Centre(in, n1, e1);
    EXPECT_NEAR(n1, n0, 1e-9);
    EXPECT_NEAR(e1, e0, 1e-9);
    const ViewMapping back = ZoomAboutCentre(in, 1.5, false, kClient);
    EXPECT_NEAR(back.scale, start.scale, 1e-12);
    EXPECT_NEAR(back.left, start.left, 1e-9);
    EXPECT_NEAR(back.top, start.top, 1e-9);
}

TEST(ViewWindow, LimitsRefuseWindowsBelowOneCentimetreOrAbove50Kilometres) {
    EXPECT_TRUE(ViewWithinLimits({0.5, 0, 0}, kClient));
    EXPECT_FALSE(ViewWithinLimits({0.01 / 241.0, 0, 0}, kClient)); // under 1 cm across the width
    // The upper limit is tested on the longer side: 320 pixels span 50001 m here, and exactly
    // 50000 m below is still accepted.
    EXPECT_FALSE(ViewWithinLimits({50001.0 / 320.0, 0, 0}, kClient));
    EXPECT_TRUE(ViewWithinLimits({50000.0 / 320.0, 0, 0}, kClient));
}

TEST(ViewWindow, CentringPutsThePositionInTheMiddleAtTheSameScale) {
    const ViewMapping v = CentreOn({2.0, 0, 0}, 3000.0, 500.0, kClient);
    EXPECT_EQ(v.scale, 2.0);
    const ClientPoint p = MapToClient(v, 3000.0, 500.0);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 160);
}

TEST(ViewWindow, ArrowKeysPanByAQuarterOfTheDrawnWindow) {
    // At 1 m a pixel the window is 240 by 320 m, so a quarter is 60 m sideways and 80 m up or
    // down.
    const MapViewWindow drawn = ViewWindowOf({1.0, 1000.0, 2000.0}, kClient);
    struct Case {
        int key;
        double left, top, previous;
    } cases[] = {{0x25, 940.0, 2000.0, 1000.0},
                 {0x27, 1060.0, 2000.0, 1000.0},
                 {0x26, 1000.0, 2080.0, 2000.0},
                 {0x28, 1000.0, 1920.0, 2000.0}};
    for (const Case &c : cases) {
        ViewMapping v{1.0, 1000.0, 2000.0};
        double previous = 0.0;
        ASSERT_TRUE(PanByArrowKey(v, drawn, c.key, &previous));
        EXPECT_EQ(v.left, c.left);
        EXPECT_EQ(v.top, c.top);
        // The old value handed back is that of the edge that moved: left for a sideways pan, top
        // for a vertical one.
        EXPECT_EQ(previous, c.previous);
    }
    ViewMapping v{1.0, 1000.0, 2000.0};
    double previous = 0.0;
    EXPECT_FALSE(PanByArrowKey(v, drawn, 'A', &previous));
}

TEST(ViewWindow, SymbolScaleFollowsTheMapSheetDigitWithinItsLimits) {
    EXPECT_EQ(SymbolScaleFor(0.5, 100), 1250); // 250 * 5
    EXPECT_EQ(SymbolScaleFor(0.5, 110), 625);  // 250 * 2.5
    EXPECT_EQ(SymbolScaleFor(0.5, 120), 250);
    EXPECT_EQ(SymbolScaleFor(4.0, 130), 1000);   // 2000 / 2
    EXPECT_EQ(SymbolScaleFor(4.0, 140), 500);    // 2000 / 4
    EXPECT_EQ(SymbolScaleFor(0.1, 120), 250);    // clamped up
    EXPECT_EQ(SymbolScaleFor(100.0, 100), 2500); // clamped down
}

TEST(ViewWindow, APositionNearTheRightEdgeEndsTenPixelsInside) {
    ViewMapping v{1.0, 0.0, 320.0};
    EXPECT_FALSE(KeepPositionInView(v, 160.0, 120.0, kClient));
    // Column 237 has to become 230, which takes left from 0 to about 7; top stays because the row
    // was already well inside.
    EXPECT_TRUE(KeepPositionInView(v, 160.0, 237.0, kClient)); // 3 pixels from the right edge
    EXPECT_EQ(MapToClient(v, 160.0, 237.0).x, 230);
    EXPECT_EQ(v.top, 320.0);
}

TEST(PositionDisplay, InfoTextsShowGridOrGeodeticValues) {
    CGnssSolution s;
    s.dX = 3357318.1234;
    s.dY = 500123.5;
    s.dH = 12.0;
    s.dLat = 30.5;
    s.dLon = 114.25;
    s.dHgt = 20.0;
    s.nSatUsed = 14;
    s.strStatus = L"固定解";
    CSystemParam param;
    // With this switch on, the antenna height comes off the grid height: 12.0 - 1.8 = 10.2.
    param.nUseAntHgt = 1;
    param.szdRoverAntH = 1.8;
    CString name;
    InfoTexts grid = FormatInfoTexts(s, false, param, name);
    EXPECT_EQ(grid.x, CString(L"3357318.123"));
    // Grid values have three decimals and are padded on the left to 11 characters.
    EXPECT_EQ(grid.y, CString(L" 500123.500"));
    EXPECT_EQ(grid.h, CString(L"     10.200"));
    EXPECT_EQ(grid.labelX, CString(L"x:"));
    EXPECT_EQ(name, CString(L"PT1"));
    EXPECT_EQ(grid.status, CString(L"(6)固定解"));
    InfoTexts blh = FormatInfoTexts(s, true, param, name);
    // Angles are packed as degrees.minutes-seconds, not decimal degrees: 30.5 is 30°30', shown as
    // 30.30, and 114.25 is 114°15'.
    EXPECT_EQ(blh.x, CString(L"30.3000000"));
    EXPECT_EQ(blh.y, CString(L"114.1500000"));
    EXPECT_EQ(blh.labelY, CString(L"L:"));
    // The sentence's letters sign its unsigned angles.
    for (const Quadrant &q : kQuadrants) {
        s.dLat = std::fabs(q.B);
        s.dLon = std::fabs(q.L);
        s.strNS = q.ns;
        s.strEW = q.ew;
        blh = FormatInfoTexts(s, true, param, name);
        // The text is parsed back to a number, with a tolerance of one unit in its seventh
        // decimal.
        EXPECT_NEAR(std::wcstod(blh.x.GetString(), nullptr), q.packedB, 1e-7) << QuadrantName(q);
        EXPECT_NEAR(std::wcstod(blh.y.GetString(), nullptr), q.packedL, 1e-7) << QuadrantName(q);
    }
}

TEST(PositionDisplay, StatusCountsBothConstellations) {
    CGnssSolution s;
    s.nSatUsed = 8;
    s.nGlonassUsed = 5;
    s.strStatus = L"浮点解";
    EXPECT_EQ(StatusWithSatellites(s), CString(L"(8+5)浮点解"));
    s.strStatus = L"无效解";
    EXPECT_EQ(StatusWithSatellites(s), CString(L"(0)无效解"));
    s.nGlonassUsed = 0;
    EXPECT_EQ(StatusWithSatellites(s), CString(L"(8)无效解"));
}

TEST(PositionDisplay, SignalBarsByDifferentialAge) {
    EXPECT_EQ(LinkSignalBars(true, 3), 10);
    EXPECT_EQ(LinkSignalBars(true, 5), 5);
    EXPECT_EQ(LinkSignalBars(true, 9), 0);
    // An age of zero gives no bars, although it is lower than the age that gives ten.
    EXPECT_EQ(LinkSignalBars(true, 0), 0);
    EXPECT_EQ(LinkSignalBars(false, 3), 0);
}

TEST(PositionDisplay, TheMarkerRestsOrPointsAlongTheTrack) {
    const ViewMapping v{0.01, 0.0, 3.2};
    EXPECT_EQ(MarkerFor(v, 1.0, 1.0, 1.0, 1.0, L"FIXED").count, 0);
    // The same 5-pixel move yields a lone point for SINGLE but a four-point arrow for FIXED.
    EXPECT_EQ(MarkerFor(v, 1.0, 1.0, 1.05, 1.0, L"SINGLE").count, 1);
    const PositionMarker arrow = MarkerFor(v, 1.0, 1.0, 1.05, 1.0, L"FIXED");
    ASSERT_EQ(arrow.count, 4);
    // Moving north: the tip is 15 pixels above the position, the base corners 25 pixels below the tip.
    EXPECT_EQ(arrow.points[1].x, arrow.points[0].x);
    EXPECT_NEAR(arrow.points[1].y, arrow.points[0].y - 15, 1);
    // The base lies about 10 pixels below the position; the bound of 20 leaves slack for pixel
    // rounding.
    EXPECT_GT(arrow.points[2].y, arrow.points[1].y + 20);
    EXPECT_GT(arrow.points[3].y, arrow.points[1].y + 20);
}
