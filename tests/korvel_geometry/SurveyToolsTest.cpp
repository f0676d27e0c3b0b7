// The survey screen's measuring tools and its offset and deflection computations, against values worked
// out another way: the offset of a point from a line by the cross product (the tool uses Heron's formula),
// the deflection angle from the turn of two direction vectors, and the hand-worked figures of the survey
// screen's tools and dialogs.
#include "korvel/geometry/SurveyTools.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace surveytools;

CCoordPoint P(double x, double y, double h = 0.0) {
    return {L"P", x, y, h, L""};
}

CStakeLine L(double x1, double y1, double x2, double y2) {
    return {P(x1, y1), P(x2, y2), 0.0};
}

TEST(SurveyTools, TheOffsetOfAPointAgreesWithTheCrossProductAndRefusesALineWithoutLength) {
    const struct {
        double x0, y0, x1, y1, x2, y2;
    } cases[] = {
        {0, 0, 100, 0, 50, 2},
        {0, 0, 100, 0, 50, -2},
        {10, 20, 70, 100, 50, 40},
        {0, 0, 0, 100, 3, 140},
        {-5, -5, 30, -60, 40, 40},
        {0, 0, 100, 0, 50, 0},
        {0, 0, 100, 0, 150, 0}, // on the line, beyond
        {2500000.5, 500000.25, 2500100.75, 500050.5, 2500060.1, 500020.2},
        {0, 0, 1e-7, 0, 5, 5}, // a very short line still has a direction
    };
    for (const auto &c : cases) {
        const double dx = c.x1 - c.x0, dy = c.y1 - c.y0;
        const double expected = std::fabs(dx * (c.y2 - c.y0) - dy * (c.x2 - c.x0)) / std::hypot(dx, dy);
        double offset = -1;
        ASSERT_TRUE(HeronOffset(P(c.x0, c.y0), P(c.x1, c.y1), P(c.x2, c.y2), &offset));
        EXPECT_FALSE(std::isnan(offset));
        // Heron's formula loses digits for far-off or long thin triangles; a millimetre is the surveyor's
        // unit.
        EXPECT_NEAR(offset, expected, 1e-3) << c.x2 << "," << c.y2;
    }
    double offset = -1;
    EXPECT_FALSE(HeronOffset(P(5, 5), P(5, 5), P(10, 10), &offset)); // coincident tool points
    EXPECT_EQ(offset, -1);
}

TEST(SurveyTools, TheDeflectionAngleIsTheTurnOfTheSecondDirectionFromTheFirst) {
    // The hand-worked figures: (0,0) (10,0) (20,5) turns right by atan(0.5) = 26°33′54″.
    EXPECT_NEAR(geodesy::DeflectionDegrees(0, 0, 10, 0, 20, 5, geodesy::kKorvelRadToDeg), 26.56505117707799,
                1e-9);
    EXPECT_NEAR(geodesy::DeflectionDegrees(0, 0, 10, 0, 20, -5, geodesy::kKorvelRadToDeg), -26.56505117707799,
                1e-9);
    EXPECT_STREQ(DeflectionSide(geodesy::DeflectionDegrees(0, 0, 10, 0, 20, 5, geodesy::kKorvelRadToDeg)),
                 L"右偏");
    EXPECT_STREQ(DeflectionSide(geodesy::DeflectionDegrees(0, 0, 10, 0, 20, -5, geodesy::kKorvelRadToDeg)),
                 L"左偏");
    EXPECT_STREQ(DeflectionSide(geodesy::DeflectionDegrees(0, 0, 10, 0, 20, 0, geodesy::kKorvelRadToDeg)),
                 L"左偏"); // straight on
    EXPECT_NEAR(geodesy::DeflectionDegrees(0, 0, 10, 0, 20, 0, geodesy::kKorvelRadToDeg), 0.0, 1e-9);
    // Against the signed turn of the two vectors (x north, y east: a clockwise turn is to the right).
    const struct {
        double x0, y0, x1, y1, x2, y2;
    } cases[] = {{0, 0, 10, 0, 10, 10}, {0, 0, 10, 0, 10, -10}, {0, 0, 0, 10, -5, 20},
                 {3, 4, -2, 7, -9, 1},  {0, 0, -10, 0, -20, 1}, {0, 0, -10, 0, -20, -1},
                 {5, 5, 5, -5, 6, -20}, {1, 1, 2, 2, 1, 1.5}};
    for (const auto &c : cases) {
        const double ax = c.x1 - c.x0, ay = c.y1 - c.y0, bx = c.x2 - c.x1, by = c.y2 - c.y1;
        const double turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 180 / std::numbers::pi;
        EXPECT_NEAR(geodesy::DeflectionDegrees(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, geodesy::kKorvelRadToDeg),
                    turn, 1e-9)
            << c.x2 << "," << c.y2;
    }
}

TEST(SurveyTools, TheChainLengthRunsAlongTheRouteBetweenTwoTappedLineEnds) {
    // The route (0,0)→(10,0)→(10,10)→(20,10), lengths 10 each.
    const std::vector<CStakeLine> route = {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 20, 10)};
    const struct {
        std::pair<int, int> a, b;
        double length;
    } cases[] = {
        {{0, 0}, {2, 1}, 30.0}, // first start to last end
        {{1, 0}, {1, 1}, 10.0}, // both ends of the middle line
        {{1, 1}, {1, 1}, 0.0},  // the same end twice
        {{2, 1}, {0, 0}, 30.0}, // in either order
        {{0, 1}, {1, 0}, 0.0},  // the joint, tapped on either line
    };
    for (const auto &c : cases) {
        double length = -1;
        ASSERT_EQ(ChainLength(route, c.a, c.b, &length), ChainResult::Ok);
        EXPECT_NEAR(length, c.length, 1e-9);
    }
    // A bisector line hung on the route (from the vertex (10,0)) does not join it: its far end lies off the
    // chain, so the length counts from its vertex end plus its own length.
    std::vector<CStakeLine> withBisector = route;
    withBisector.push_back(L(10, 0, 3, 7));
    double length = -1;
    ASSERT_EQ(ChainLength(withBisector, {3, 1}, {2, 1}, &length), ChainResult::Ok);
    EXPECT_NEAR(length, std::hypot(7, 7) + 20.0, 1e-9);
    EXPECT_EQ(RouteChain(withBisector).size(), 4u);
    // A line neither of whose ends is on the route.
    withBisector.push_back(L(50, 50, 60, 60));
    EXPECT_EQ(ChainLength(withBisector, {0, 0}, {4, 0}, &length), ChainResult::Discontinuous);
    EXPECT_EQ(ChainLength(withBisector, {0, 0}, {9, 0}, &length), ChainResult::TooFew);
}

TEST(SurveyTools, BisectorsSplitTheInnerAndOuterAngles) {
    // Point 1 (0,100), vertex (0,0), point 3 (100,0): inner 270°, outer 90°; length 10 gives (-7.071,-7.071)
    // and (7.071, 7.071).
    const BisectorAngles a = ComputeBisectorAngles(P(0, 100), P(0, 0), P(100, 0));
    EXPECT_NEAR(a.inner * geodesy::kKorvelRadToDeg, 270.0, 1e-9);
    EXPECT_NEAR(a.outer * geodesy::kKorvelRadToDeg, 90.0, 1e-9);
    const auto inner = PointAlong(P(0, 0), a.a1 + a.inner / 2, 10);
    const auto outer = PointAlong(P(0, 0), a.a3 + a.outer / 2, 10);
    EXPECT_NEAR(inner.first, -7.0710678, 1e-6);
    EXPECT_NEAR(inner.second, -7.0710678, 1e-6);
    EXPECT_NEAR(outer.first, 7.0710678, 1e-6);
    EXPECT_NEAR(outer.second, 7.0710678, 1e-6);
    const BisectorAngles b = ComputeBisectorAngles(P(100, 0), P(0, 0), P(0, 100));
    EXPECT_NEAR(b.inner * geodesy::kKorvelRadToDeg, 90.0, 1e-9);
    EXPECT_NEAR(b.outer * geodesy::kKorvelRadToDeg, 270.0, 1e-9);
}

TEST(SurveyTools, DeflectionPointsAndOffsetsAlongLines) {
    const double right = 90.0 * geodesy::kKorvelDegToRad;
    const struct {
        double angle;
        bool right;
        double x, y;
    } deflect[] = {
        {right, false, 50, 100}, {right, true, -50, 100}, {0.0, false, 0, 150}, {0.0, true, 0, 150}};
    for (const auto &c : deflect) {
        const auto [x, y] = DeflectPoint(0, 0, 0, 100, c.angle, c.right, 50);
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
    // Line (0,0)→(0,100), offset 5, height difference 0.5: the four bases.
    const GridPoint start{0, 0, 10}, end{0, 100, 20};
    const struct {
        int base;
        double x, y, h;
    } along[] = {{0, 0, 105, 20.5}, {1, 0, 95, 20.5}, {2, 0, 5, 10.5}, {3, 0, -5, 10.5}};
    for (const auto &c : along) {
        const GridPoint p = OffsetAlongLine(start, end, c.base, 5, 0.5);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.base;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.base;
        EXPECT_NEAR(p.h, c.h, 1e-9) << c.base;
    }
    // The azimuths shown for a line due north and due south.
    EXPECT_EQ(LineAzimuths(0, 0, 10, 0), std::make_pair(360.0, 180.0));
    const auto [forward, backward] = LineAzimuths(10, 0, 0, 0);
    EXPECT_NEAR(forward, 180.0, 1e-9);
    EXPECT_NEAR(backward, 360.0, 1e-9);
}

} // namespace
