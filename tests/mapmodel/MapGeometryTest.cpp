#include "mapmodel/MapGeometry.h"

#include "MapTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

class MapGeometry : public MapStateTest {};

TEST_F(MapGeometry, MapToScreenTruncatesTowardZero) {
    SetMapping(2.0, 1000.0, 2000.0);
    struct Case {
        double east, north;
        int x, y;
    } cases[] = {
        {1000.0, 2000.0, 0, 0}, {999.8, 2000.2, 0, 0},   // a tenth of a pixel left of and above the view
        {1001.0, 1999.0, 0, 0},                          // half a pixel right and below
        {1003.9, 1994.1, 1, 2}, {995.0, 2005.0, -2, -2}, // truncation, not floor
    };
    for (const Case &c : cases) {
        int x = 99, y = 99;
        MapToScreen(c.east, c.north, x, y);
        EXPECT_EQ(x, c.x) << c.east;
        EXPECT_EQ(y, c.y) << c.north;
    }
    double e, n;
    ScreenToMap(3, 4, e, n);
    EXPECT_DOUBLE_EQ(e, 1006.0);
    EXPECT_DOUBLE_EQ(n, 1992.0);
}

TEST_F(MapGeometry, MapToScreenClampsFarPointsInsteadOfOverflowing) {
    int x, y;
    MapToScreen(1e300, -1e300, x, y);
    EXPECT_EQ(x, kPixelLimit);
    EXPECT_EQ(y, kPixelLimit);
    MapToScreen(std::nan(""), 0.0, x, y);
    EXPECT_EQ(x, 0);
}

TEST_F(MapGeometry, RectIntersectsViewCountsTouchingEdges) {
    // Window: east 1000..1240, north 1680..2000.
    EXPECT_TRUE(RectIntersectsView(900, 1700, 1000, 1800));  // maxE on the minimum east
    EXPECT_TRUE(RectIntersectsView(1240, 1700, 1300, 1800)); // minE on the maximum east
    EXPECT_FALSE(RectIntersectsView(900, 1700, 999.9, 1800));
    EXPECT_FALSE(RectIntersectsView(1100, 2000.1, 1110, 2100));
    EXPECT_FALSE(RectIntersectsView(1100, 1500, 1110, 1679.9));
    EXPECT_TRUE(RectIntersectsView(0, 0, 1e6, 1e6));
}

TEST_F(MapGeometry, PolarAngleRunsFromJustAboveZeroToTwoPi) {
    struct Case {
        double x2, y2, radians;
    } cases[] = {
        {1, 0, 2 * std::numbers::pi},
        {0, 1, std::numbers::pi / 2},
        {0, -1, 3 * std::numbers::pi / 2},
        {-1, 0, std::numbers::pi},
        {0, 0, 0.0},
        {1, 1, std::numbers::pi / 4},
        {-1, -1, 5 * std::numbers::pi / 4},
        {1, -1, 7 * std::numbers::pi / 4},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(PolarAngle(0, 0, c.x2, c.y2), c.radians, 1e-12) << c.x2 << "," << c.y2;
}

TEST_F(MapGeometry, ScreenAngleIsCounterClockwiseWithYDown) {
    struct Case {
        int x2, y2;
        float degrees;
    } cases[] = {{10, 10, 90.0f},  {20, 10, 0.0f},   {0, 10, 180.0f}, {10, 0, 90.0f},
                 {10, 20, 270.0f}, {20, 20, 315.0f}, {0, 0, 135.0f}};
    for (const Case &c : cases) {
        EXPECT_NEAR(ScreenAngleDeg(10, 10, c.x2, c.y2), c.degrees, 1e-4) << c.x2 << "," << c.y2;
        EXPECT_NEAR(DirectionAngleDeg(10, 10, c.x2, c.y2), c.degrees, 1e-9) << c.x2 << "," << c.y2;
    }
}

TEST_F(MapGeometry, DirectionFromSineAndSideCoversTheWholeTurn) {
    // The point at 30 degrees in each quadrant, on the axes and with a sine a hair past 1 from rounding.
    struct Case {
        double sine;
        bool left, below;
        double degrees;
    } cases[] = {
        {0.5, false, false, 30.0},          {0.5, true, false, 150.0},  {-0.5, true, true, 210.0},
        {-0.5, false, true, 330.0},         {0.0, false, false, 0.0},   {0.0, true, false, 180.0},
        {1.0, false, false, 90.0},          {-1.0, false, true, 270.0}, {1.0 + 1e-15, false, false, 90.0},
        {-1.0 - 1e-15, false, true, 270.0}, {-0.0, false, true, 360.0}, // -0 below: the turn's end
    };
    for (const Case &c : cases)
        EXPECT_NEAR(DirectionFromSine(c.sine, c.left, c.below), c.degrees, 1e-12)
            << c.sine << " left " << c.left << " below " << c.below;
    // The map's y runs up: a point below the centre and right of it.
    EXPECT_NEAR(AngleAboutCentre(std::sqrt(3.0), -1.0, 0.0, 0.0, 2.0), 330.0, 1e-12);
}

TEST_F(MapGeometry, PolarPointPixelRoundsToTheNearestPixel) {
    int x, y;
    PolarPointPixel(0, 0, 0.0f, 5, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 0);
    PolarPointPixel(0, 0, 90.0f, 5, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -5);
    // 10 x (cos 30, sin 30) = (8.66, 5.0); 10 x (cos 225, sin 225) = (-7.07, -7.07).
    PolarPointPixel(100, 100, 30.0f, 10, x, y);
    EXPECT_EQ(x, 109);
    EXPECT_EQ(y, 95);
    PolarPointPixel(100, 100, 225.0f, 10, x, y);
    EXPECT_EQ(x, 93);
    EXPECT_EQ(y, 107);
}

TEST_F(MapGeometry, SymbolOffsetPointDividesSymbolUnitsByTheScale) {
    g_nSymbolScale = 500;
    int x, y;
    SymbolOffsetPoint(100, 100, 1000, 500, 0.05, x, y);
    EXPECT_EQ(x, 102);
    EXPECT_EQ(y, 99);
    SymbolOffsetPoint(100, 100, 499, 0, 0.05, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    // Turned by 90 degrees: along goes up the screen, across to the left.
    SymbolOffsetPoint(100, 100, 1000, 500, 90.0, x, y);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 98);
}

TEST_F(MapGeometry, PerpendicularPointsCompleteARectangle) {
    int px = 30, py = 40, qx = 0, qy = 0;
    // Horizontal side: the far side passes through (30, 40).
    PerpendicularPoints(0, 0, 100, 0, px, py, qx, qy);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 40);
    EXPECT_EQ(qx, 100);
    EXPECT_EQ(qy, 40);
    // Vertical side from (0, 0) to (0, 100), point (50, 20): feet (50, 0) and (50, 100).
    px = 50;
    py = 20;
    PerpendicularPoints(0, 0, 0, 100, px, py, qx, qy);
    EXPECT_EQ(px, 50);
    EXPECT_EQ(py, 0);
    EXPECT_EQ(qx, 50);
    EXPECT_EQ(qy, 100);
    // Diagonal side (0, 0)-(100, 100), point (100, 0) on the far side: feet (50, -50) and (150, 50).
    px = 100;
    py = 0;
    PerpendicularPoints(0, 0, 100, 100, px, py, qx, qy);
    EXPECT_NEAR(px, 50, 1);
    EXPECT_NEAR(py, -50, 1);
    EXPECT_NEAR(qx, 150, 1);
    EXPECT_NEAR(qy, 50, 1);
    // A side of zero length leaves the point and gives it as the second foot.
    px = 7;
    py = 8;
    PerpendicularPoints(5, 5, 5, 5, px, py, qx, qy);
    EXPECT_EQ(px, 7);
    EXPECT_EQ(qx, 7);
    EXPECT_EQ(qy, 8);
}

MapPoint3 OnCircle(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {100.0 + 10.0 * std::cos(a), 200.0 + 10.0 * std::sin(a), 0.0};
}

TEST_F(MapGeometry, ArcFromThreePointsOrdersAnglesSoTheSweepPassesTheMiddlePoint) {
    struct Case {
        double s, m, e, start, end;
    } cases[] = {
        {10, 20, 30, 10, 30},   {10, 30, 20, 370, 20}, {20, 10, 30, 20, -330}, {20, 30, 10, -340, 10},
        {30, 10, 20, -330, 20}, {30, 20, 10, 30, 10},  {350, 10, 30, -10, 30},
    };
    for (const Case &c : cases) {
        double cx, cy, r, start, end;
        ASSERT_TRUE(ArcFromThreePoints(OnCircle(c.s), OnCircle(c.m), OnCircle(c.e), cx, cy, r, &start, &end));
        EXPECT_NEAR(cx, 100.0, 1e-9);
        EXPECT_NEAR(cy, 200.0, 1e-9);
        EXPECT_NEAR(r, 10.0, 1e-9);
        EXPECT_NEAR(start, c.start, 1e-7) << c.s << " " << c.m << " " << c.e;
        EXPECT_NEAR(end, c.end, 1e-7) << c.s << " " << c.m << " " << c.e;
    }
}

TEST_F(MapGeometry, ArcFromThreePointsRefusesPointsOnOneLine) {
    struct Case {
        MapPoint3 a, b, c;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}},
        {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}},
        {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}},
        {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
    };
    for (const Case &c : cases) {
        double cx = 1, cy = 1, r = 1, start = 1, end = 1;
        EXPECT_FALSE(ArcFromThreePoints(c.a, c.b, c.c, cx, cy, r, &start, &end));
        EXPECT_EQ(r, 0.0);
        EXPECT_TRUE(std::isfinite(cx) && std::isfinite(cy));
        EXPECT_EQ(start, 0.0);
        EXPECT_EQ(end, 0.0);
    }
}

TEST_F(MapGeometry, ConvertAngleDmsToPackedForm) {
    struct Case {
        double in, out;
    } cases[] = {
        {30.123456, 30.0724}, {30.5, 30.3},       {1.0 / 3.0, 0.2}, {359.99999, 360.0},
        {-30.5, -30.3},       {-30.99999, -31.0}, {-0.99999, -1.0}, {0.0, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ConvertAngleDms(c.in, 1), c.out, 1e-12) << c.in;
}

TEST_F(MapGeometry, ConvertAngleDmsFromPackedFormRefusesSixtyMinutesOrSeconds) {
    struct Case {
        double in, out;
    } cases[] = {
        {30.3, 30.5},
        {-0.3, -0.5},
        {30.6, kBadDmsAngle},
        {30.006, kBadDmsAngle},
        {23.07591234, 23.0 + 7.0 / 60 + 59.12 / 3600},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ConvertAngleDms(c.in, 0), c.out, 1e-9) << c.in;
    EXPECT_EQ(ConvertAngleDms(std::nan(""), 0), kBadDmsAngle);
}

TEST_F(MapGeometry, SegmentPickBandIsCutOffBeyondTheEnds) {
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {50, 3, true},                    // 3 pixels from the middle of a long horizontal segment
        {50, 5, true},                    // exactly the pick radius
        {50, 6, false},  {110, 3, false}, // 3 pixels from the line but 10 beyond the end
        {100, 3, true},                   // at the end, within the circle about the middle
        {103, 0, false},                  // on the line 3 pixels past the end: outside that circle
    };
    for (const Case &c : cases)
        EXPECT_EQ(PixelNearSegment(0, 0, 100, 0, c.x, c.y, 5) != 0, c.hit) << c.x << "," << c.y;
    EXPECT_FALSE(PixelNearSegment(10, 10, 10, 10, 10, 10, 5));
}

} // namespace

namespace {

// The segment rule written out directly: band distance, then the circle about the midpoint.
bool SegmentRule(int x1, int y1, int x2, int y2, int x, int y, int r) {
    const double d = std::fabs(double(x * (y1 - y2) + y * (x2 - x1) + x1 * y2 - x2 * y1)) /
                     std::sqrt(double((y1 - y2) * (y1 - y2) + (x2 - x1) * (x2 - x1)));
    if (!(d <= r))
        return false;
    const int my = y - (y1 + y2) / 2, mx = x - (x1 + x2) / 2;
    return my * my + mx * mx <= (x2 - x1) * (x2 - x1) / 4 + r * r + (y1 - y2) * (y1 - y2) / 4;
}

TEST(SegmentPick, BoxRejectionNeverChangesTheAnswer) {
    const int segments[][4] = {{0, 0, 1, 0}, {3, -2, -4, 7}, {10, 10, 13, 40}, {-5, 3, 20, 2}, {0, 0, 0, 1}};
    for (const auto &s : segments)
        for (int r : {0, 1, 5, 9})
            for (int y = -30; y <= 60; ++y)
                for (int x = -30; x <= 60; ++x)
                    ASSERT_EQ(PixelNearSegment(s[0], s[1], s[2], s[3], x, y, r) != 0,
                              SegmentRule(s[0], s[1], s[2], s[3], x, y, r))
                        << x << "," << y << " r " << r;
}

} // namespace
