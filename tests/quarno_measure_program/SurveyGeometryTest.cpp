// The feature survey's line geometry against points worked out by hand, and the bulges checked against the
// polyline's own reading of them: the arc a bulge makes must pass where the surveyor tapped.
#include "quarno/view/SurveyGeometry.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CPline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MapPoint3 P(double east, double north, double height = 0.0) {
    return MapPoint3{east, north, height};
}

// The middle of the arc that a polyline draws for the segment from a with the bulge to c.
MapPoint3 ArcMiddle(const MapPoint3 &a, double bulge, const MapPoint3 &c) {
    CPline line;
    PlineVertex v;
    v.bulge = bulge;
    v.east = a.x;
    v.north = a.y;
    line.AddVertex(v);
    v.bulge = 0.0;
    v.east = c.x;
    v.north = c.y;
    line.AddVertex(v);
    const auto arc = line.MakeBulgeArc(0);
    EXPECT_NE(arc, nullptr);
    return arc ? arc->m_p2 : MapPoint3{};
}

TEST(SurveyGeometry, SkippedCornerIsTheFootOnThePerpendicularAtTheLineEnd) {
    // Line B(0,0) -> A(10,0), M measured at (12,5) beyond the corner: the corner is (10,5).
    const auto x = SkippedCorner(P(0, 0), P(10, 0), P(12, 5, 3.5));
    ASSERT_TRUE(x);
    EXPECT_NEAR(x->x, 10.0, 1e-9);
    EXPECT_NEAR(x->y, 5.0, 1e-9);
    EXPECT_EQ(x->height, 3.5);
    // M in line with the last segment, or exactly at a right angle to it at A: no corner.
    EXPECT_FALSE(SkippedCorner(P(0, 0), P(0, 10), P(0, 15)));
    EXPECT_FALSE(SkippedCorner(P(0, 0), P(0, 10), P(5, 10)));
}

TEST(SurveyGeometry, OffsetPointStandsAheadOrBesideTheLineEnd) {
    struct Case {
        double angle;
        double east, north;
    };
    // P1 (0,0), P2 (0,10), 5 m: 前 straight on, 左 and 右 at right angles.
    const Case cases[] = {{180, 0, 15}, {90, -5, 10}, {270, 5, 10}};
    for (const Case &c : cases) {
        const MapPoint3 p = OffsetPoint(P(0, 0), P(0, 10), c.angle, 5.0);
        EXPECT_NEAR(p.x, c.east, 1e-9) << c.angle;
        EXPECT_NEAR(p.y, c.north, 1e-9) << c.angle;
    }
}

TEST(SurveyGeometry, LinesIntersectUnlessParallel) {
    const auto x = IntersectLines(P(0, 0), P(10, 10), P(0, 10), P(10, 0));
    ASSERT_TRUE(x);
    EXPECT_NEAR(x->x, 5.0, 1e-12);
    EXPECT_NEAR(x->y, 5.0, 1e-12);
    EXPECT_FALSE(IntersectLines(P(0, 0), P(10, 0), P(0, 5), P(10, 5)));
}

TEST(SurveyGeometry, ThreePointArcBulgeMakesTheArcThroughTheMiddlePoint) {
    struct Case {
        const char *what;
        MapPoint3 a, m, c;
        double bulge;
        MapPoint3 middle; // of the arc, by hand
    };
    const double r = std::sqrt(29.0); // centre (5, 2) through (0, 0) and (10, 0)
    const Case cases[] = {
        {"half circle to the left", P(0, 0), P(5, 5), P(10, 0), 0.5, P(5, 5)},
        {"half circle to the right", P(0, 0), P(5, -5), P(10, 0), -0.5, P(5, -5)},
        {"more than a half circle", P(0, 0), P(5, 2 + r), P(10, 0), (2 + r) / 10, P(5, 2 + r)},
        {"less than a half circle", P(0, 0), P(5, 2 - r), P(10, 0), (2 - r) / 10, P(5, 2 - r)},
        // Centre (0, 0), radius 10: a quarter from (10, 0) to (0, 10) through 45 degrees, right of the chord.
        {"quarter", P(10, 0), P(10 / std::sqrt(2.0), 10 / std::sqrt(2.0)), P(0, 10),
         -(10 - 10 / std::sqrt(2.0)) / (10 * std::sqrt(2.0)), P(10 / std::sqrt(2.0), 10 / std::sqrt(2.0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto bulge = ThreePointArcBulge(c.a, c.m, c.c);
        ASSERT_TRUE(bulge);
        EXPECT_NEAR(*bulge, c.bulge, 1e-9);
        const MapPoint3 middle = ArcMiddle(c.a, *bulge, c.c);
        EXPECT_NEAR(middle.x, c.middle.x, 1e-6);
        EXPECT_NEAR(middle.y, c.middle.y, 1e-6);
    }
    EXPECT_FALSE(ThreePointArcBulge(P(0, 0), P(5, 0), P(10, 0)));
}

TEST(SurveyGeometry, TangentArcLeavesTheLineEndAlongItsDirection) {
    // Arriving at B(0,0) heading east, S at (10,10): the circle tangent there is centred (0,10), radius 10;
    // the quarter to S bulges right of the chord by 10 - 10 cos 45°.
    const auto bulge = TangentArcBulge(P(-10, 0), P(0, 0), P(10, 10));
    ASSERT_TRUE(bulge);
    const double expected = -(10 - 10 / std::sqrt(2.0)) / std::hypot(10.0, 10.0);
    EXPECT_NEAR(*bulge, expected, 1e-12);
    const MapPoint3 middle = ArcMiddle(P(0, 0), *bulge, P(10, 10));
    EXPECT_NEAR(middle.x, 10 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(middle.y, 10 - 10 / std::sqrt(2.0), 1e-6);
    // Turning back to S behind B and to the left: the arc first runs east, right of the chord B -> S, and
    // is more than a half circle.
    const auto back = TangentArcBulge(P(-10, 0), P(0, 0), P(-4, 8));
    ASSERT_TRUE(back);
    EXPECT_LT(*back, -0.5);
    // S on the tangent line: no arc.
    EXPECT_FALSE(TangentArcBulge(P(-10, 0), P(0, 0), P(20, 0)));
}

TEST(SurveyGeometry, TangentPointLiesBehindTheArcEndOnItsTangent) {
    // The quarter from (10,0) to (0,10) about the origin arrives at (0,10) heading west: the point behind
    // it is (10,10).
    const double bulge = -(10 - 10 / std::sqrt(2.0)) / (10 * std::sqrt(2.0));
    const MapPoint3 t = TangentPointOfArc(P(10, 0), P(0, 10), bulge);
    EXPECT_NEAR(t.x, 10.0, 1e-9);
    EXPECT_NEAR(t.y, 10.0, 1e-9);
    // A straight continuation along that tangent makes no arc; one that turns makes the same circle.
    EXPECT_NEAR(TangentArcBulge(t, P(0, 10), P(-5, 10)).value_or(0.0), 0.0, 1e-12);
    const auto next = TangentArcBulge(t, P(0, 10), P(-10, 0));
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, bulge, 1e-9);
}

} // namespace
