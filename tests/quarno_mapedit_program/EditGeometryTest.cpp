// The geometry of the editing tools by hand-worked cases: offset copies of polylines, turning points about
// a centre, the stylus direction and dragging defining points.
#include "quarno/view/EditGeometry.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PlineVertexArray Vertices(std::initializer_list<std::pair<double, double>> points) {
    PlineVertexArray out;
    for (const auto &[e, n] : points) {
        PlineVertex v;
        v.east = e, v.north = n;
        out.push_back(v);
    }
    return out;
}

TEST(EditGeometry, OffsetPolylineCornersMeetWhereTheOffsetSegmentsCross) {
    const struct {
        const char *what;
        PlineVertexArray source;
        bool closed, reverse;
        double d;
        std::vector<std::pair<double, double>> expected;
    } cases[] = {
        {"two vertices to the left", Vertices({{0, 0}, {10, 0}}), false, false, 2, {{0, 2}, {10, 2}}},
        {"negative distance to the right",
         Vertices({{0, 0}, {10, 0}}),
         false,
         false,
         -2,
         {{0, -2}, {10, -2}}},
        {"reverse flag mirrors the side", Vertices({{0, 0}, {10, 0}}), false, true, 1, {{0, -1}, {10, -1}}},
        {"open corner", Vertices({{0, 0}, {10, 0}, {10, 10}}), false, false, 1, {{0, 1}, {9, 1}, {9, 10}}},
        {"collinear segments keep the start",
         Vertices({{0, 0}, {5, 0}, {10, 0}}),
         false,
         false,
         1,
         {{0, 1}, {5, 1}, {10, 1}}},
        // A straight line at map coordinates after a turn: its middle vertex lies off the straight by
        // rounding only (one unit in the last place), the corner is the offset vertex, never a point far
        // along the nearly parallel offset lines.
        {"a straight-through vertex off the straight by rounding",
         Vertices({{500010, 2600085}, {500010.00000000006, 2600065}, {500010, 2600045}}),
         false,
         false,
         1,
         {{500011, 2600085}, {500011, 2600065}, {500011, 2600045}}},
        // A bend of a thousandth of a radian at map coordinates: the corner where the offset lines cross
        // (worked out to 50 digits with Python's decimal module).
        {"a slight bend at map coordinates",
         Vertices({{500000, 2600000}, {500100, 2600000}, {500199.99995, 2600000.0999999833}}),
         false,
         false,
         2,
         {{500000, 2600002}, {500099.99899999992, 2600002}, {500199.99795000033, 2600002.0999989833}}},
        {"closed square, vertex 0 a true corner",
         Vertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
         true,
         false,
         1,
         {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = OffsetPolylineVertices(c.source, c.closed, c.reverse, c.d, 3.5);
        ASSERT_TRUE(out.has_value());
        ASSERT_EQ(out->size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR((*out)[i].east, c.expected[i].first, 1e-9) << i;
            EXPECT_NEAR((*out)[i].north, c.expected[i].second, 1e-9) << i;
            EXPECT_EQ((*out)[i].height, 3.5);
        }
    }
}

TEST(EditGeometry, OffsetOfADegeneratePolylineGivesNothing) {
    EXPECT_FALSE(OffsetPolylineVertices(Vertices({{0, 0}}), false, false, 1, 0));
    EXPECT_FALSE(OffsetPolylineVertices(Vertices({{0, 0}, {0, 0}, {10, 0}}), false, false, 1, 0));
    EXPECT_FALSE(OffsetPolylineVertices(Vertices({{5, 5}, {5, 5}}), true, false, 1, 0));
}

TEST(EditGeometry, RotationAndStylusDirection) {
    const MapPoint3 p = RotatePoint({10, 0, 4}, 0, 0, 90);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);
    EXPECT_EQ(p.height, 4);
    const MapPoint3 q = RotatePoint({-5, 5, 0}, -5, 0, -90);
    EXPECT_NEAR(q.x, 0, 1e-9);
    EXPECT_NEAR(q.y, 0, 1e-9);
    // The stylus distance is taken in whole pixels: at (10, 10) pixels off it is 14, not 14.14.
    const double diagonal = std::asin(10.0 / 14.0) * 180.0 / 3.14159265358979323846;
    const struct {
        int x, y;
        double deg;
    } directions[] = {{110, 100, 0},       {100, 90, 90}, {90, 100, 180},           {100, 110, 270},
                      {110, 90, diagonal}, {100, 100, 0}, {90, 110, 180 + diagonal}};
    for (const auto &d : directions)
        EXPECT_NEAR(ScreenDirectionDeg(100, 100, d.x, d.y), d.deg, 1e-9) << d.x << ',' << d.y;
}

TEST(EditGeometry, PointsDifferBeyondATenthOfANanometre) {
    EXPECT_FALSE(PointsDiffer({1, 2, 3}, {1 + 5e-11, 2, 3}));
    EXPECT_TRUE(PointsDiffer({1, 2, 3}, {1, 2, 3 + 2e-10}));
}

TEST(EditGeometry, ACirclePointIsNotDraggedOntoAnotherAndATextFollowsTheRawPoint) {
    CCircle circle;
    circle.m_p1 = {0, 0, 0}, circle.m_p2 = {10, 10, 0}, circle.m_p3 = {20, 0, 0};
    EXPECT_FALSE(MoveDefiningPoint(circle, 0, {10, 10, 0}, {}));
    EXPECT_EQ(circle.m_p1.x, 0);
    EXPECT_TRUE(MoveDefiningPoint(circle, 0, {1, 1, 0}, {}));
    EXPECT_EQ(circle.m_p1.x, 1);
    CText text;
    EXPECT_TRUE(MoveDefiningPoint(text, 0, {5, 5, 9}, {6, 7, 0}));
    EXPECT_EQ(text.m_dEast, 6);
    EXPECT_EQ(text.m_dNorth, 7);
    RotateEntity(text, 6, 7, -30);
    EXPECT_EQ(text.m_dAngle, 330);
}

} // namespace
