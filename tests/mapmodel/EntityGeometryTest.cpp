/*
 * Places map entities at known pixels or coordinates and checks what picking, bounds, transforms
 * and outlines make of them. AtPixel, and V for polyline vertices, turn a pixel into a map point,
 * so the distance to the probed pixel can be read from the calls. Both helpers fit the mapping a
 * test starts with; after SetMapping the same pixels mean other map points, so tests that change
 * the scale work from coordinates or expect a different result. Expected values are worked out by
 * hand, except in the pixel sweep, which compares HitTest with a plain rule applied to each
 * segment.
 */
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"

#include "MapTestSupport.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

class EntityGeometry : public MapStateTest {};

// Map point of a pixel under the test mapping (1 m per pixel, origin 1000 E, 2000 N).
MapPoint3 AtPixel(double x, double y) {
    // North grows upward and pixel rows grow downward, hence the minus: AtPixel(10, 10) is east
    // 1010, north 1990.
    return {1000.0 + x, 2000.0 - y, 0.0};
}

TEST_F(EntityGeometry, PointPickReachesExactlyThePickRadius) {
    CDian dian;
    // The half keeps the point away from a pixel's edge, where a rounding error could move it to
    // the neighbour: 100.5 falls to pixel 100.
    dian.m_dEast = 1100.5;
    dian.m_dNorth = 1899.5; // pixel (100, 100)
    // The offsets (5, 0) and (3, 4) are both 5 pixels away, so the radius is a straight-line
    // distance and its edge counts. (4, 4) is 5.66 away and misses, although neither offset
    // exceeds 5.
    EXPECT_TRUE(dian.HitTest(105, 100));
    EXPECT_TRUE(dian.HitTest(103, 104));
    EXPECT_FALSE(dian.HitTest(106, 100));
    EXPECT_FALSE(dian.HitTest(104, 104));
    // A zero position is never drawn but can still be picked.
    CDian origin;
    // Brings east 0, north 0 to pixel (0, 0), where the untouched point lies.
    SetMapping(1.0, 0.0, 0.0);
    EXPECT_TRUE(origin.HitTest(0, 0));
}

TEST_F(EntityGeometry, ControlPointBoundsCoverItsLabel) {
    CKzd kzd;
    kzd.m_dEast = 500.0;
    kzd.m_dNorth = 600.0;
    kzd.m_dHeight = 12.5;
    double minE, minN, maxE, maxN;
    // Without a name there is no label, so the box shrinks to the anchor although a height is set.
    kzd.GetBounds(minE, minN, maxE, maxN);
    EXPECT_EQ(minE, 500.0);
    EXPECT_EQ(maxE, 500.0);
    EXPECT_EQ(maxN, 600.0);

    // The label has a fixed size in pixels, so its extent in metres grows with the scale, here 2 m
    // per pixel.
    SetMapping(2.0, 0.0, 1000.0);
    kzd.m_strName = L"K1"; // "12.50" has five characters: L = 5
    kzd.GetBounds(minE, minN, maxE, maxN);
    EXPECT_EQ(kzd.LabelLength(), 5);
    EXPECT_DOUBLE_EQ(minE, 500.0);
    EXPECT_DOUBLE_EQ(minN, 600.0 - 16.0);
    // 1500 / 250 + 26 = 32 pixels, at 2 m each 64 m, which puts the east edge at 564. In the same
    // way the label reaches 8 pixels below the anchor and 12 above it.
    EXPECT_DOUBLE_EQ(maxE, 500.0 + (1500.0 / 250 + 26) * 2.0);
    EXPECT_DOUBLE_EQ(maxN, 600.0 + 24.0);
    // Picking works only near the anchor, not on the label.
    SetMapping(1.0, 0.0, 1000.0);
    // The anchor is now at pixel (500, 400). Pixel 520 still lies within the label's 32 pixels,
    // but 20 pixels from the anchor.
    EXPECT_TRUE(kzd.HitTest(500, 400));
    EXPECT_FALSE(kzd.HitTest(520, 400));
}

TEST_F(EntityGeometry, TextBoundsCountWideCharactersTwice) {
    // The box, 4 wide and 2 high, turns counter-clockwise about the anchor (100, 200): at 90
    // degrees the width runs north to 204 and the height west to 98.
    struct Case {
        double angle;
        double minE, minN, maxE, maxN;
    } cases[] = {
        {0.0, 100.0, 200.0, 104.0, 202.0},
        {90.0, 98.0, 200.0, 100.0, 204.0},
        {180.0, 96.0, 198.0, 100.0, 200.0},
    };
    for (const Case &c : cases) {
        CText text;
        text.m_dEast = 100.0;
        text.m_dNorth = 200.0;
        text.m_dHeight = 2.0;
        text.m_dAngle = c.angle;
        text.m_strText = L"ab测"; // W = (3 + 1) x 2 x 0.5 = 4
        double minE, minN, maxE, maxN;
        text.GetBounds(minE, minN, maxE, maxN);
        // The tolerance absorbs the sines and cosines of 90 and 180 degrees, which are not exact
        // in floating point.
        EXPECT_NEAR(minE, c.minE, 1e-9) << c.angle;
        EXPECT_NEAR(minN, c.minN, 1e-9) << c.angle;
        EXPECT_NEAR(maxE, c.maxE, 1e-9) << c.angle;
        EXPECT_NEAR(maxN, c.maxN, 1e-9) << c.angle;
    }
}

TEST_F(EntityGeometry, LineSegmentPickAndZeroLength) {
    CLine line;
    line.m_start = AtPixel(10.5, 100.5);
    line.m_end = AtPixel(200.5, 100.5);
    EXPECT_TRUE(line.HitTest(105, 103));
    // Still 3 pixels from the line's extension, but 10 past its end: the distance is taken to the
    // segment, not to the endless line.
    EXPECT_FALSE(line.HitTest(210, 103));
    // Both ends fall in pixel (50, 50), so the segment has no length on the screen and is not hit
    // even there.
    CLine dot;
    dot.m_start = AtPixel(50.2, 50.2);
    dot.m_end = AtPixel(50.7, 50.7);
    EXPECT_FALSE(dot.HitTest(50, 50));
}

TEST_F(EntityGeometry, TransformModesOneInverseTwoAndThreeForwardOthersNothing) {
    const double dx = 10.0, dy = -20.0, angle = 0.3, scale = 1.5;
    auto make = [] {
        CLine line;
        line.m_start = {300.0, 400.0, 5.0};
        line.m_end = {-30.0, 70.0, 6.0};
        return line;
    };
    for (int mode : {0, 4, -1}) {
        CLine line = make();
        line.Transform(mode, dx, dy, angle, scale);
        // Compared exactly: with these modes the coordinates must not pass through any arithmetic
        // at all.
        EXPECT_EQ(line.m_start.x, 300.0);
        EXPECT_EQ(line.m_start.y, 400.0);
    }
    CLine two = make(), three = make();
    two.Transform(2, dx, dy, angle, scale);
    three.Transform(3, dx, dy, angle, scale);
    EXPECT_EQ(two.m_start.x, three.m_start.x);
    EXPECT_EQ(two.m_start.y, three.m_start.y);
    // Forward on (x = north, y = east): x' = k (x cos a - y sin a) + dx, y' = k (y cos a + x sin a) + dy.
    EXPECT_NEAR(two.m_start.y, 1.5 * (400 * std::cos(0.3) - 300 * std::sin(0.3)) + 10.0, 1e-9);
    // The stored x is east and the stored y north, the reverse of the formula's axes. So dx = 10
    // is added to y, where 400 becomes about 450.2, and dy = -20 to x.
    EXPECT_NEAR(two.m_start.x, 1.5 * (300 * std::cos(0.3) + 400 * std::sin(0.3)) - 20.0, 1e-9);
    EXPECT_EQ(two.m_start.height, 5.0);
    // The inverse takes the same parameters as the forward transform; the caller neither negates
    // nor inverts them.
    two.Transform(1, dx, dy, angle, scale);
    EXPECT_NEAR(two.m_start.x, 300.0, 1e-9);
    EXPECT_NEAR(two.m_start.y, 400.0, 1e-9);
    EXPECT_NEAR(two.m_end.x, -30.0, 1e-9);
}

// An arc or circle through points at the given angles about pixel (120, 160), radius 50.3 pixels (50 as
// the hit tests truncate it, 51 as the drawing does).
template <typename T> T Through(double a1, double a2, double a3) {
    T e;
    auto at = [](double deg) {
        const double a = deg * kPi / 180.0;
        // Subtracting the sine makes angles run counter-clockwise from east, on the screen as on
        // the map.
        return AtPixel(120.5 + 50.3 * std::cos(a), 160.5 - 50.3 * std::sin(a));
    };
    e.m_p1 = at(a1);
    // For an arc the middle point decides which of the two ways round between the ends is meant,
    // so a2 must lie on the wanted side.
    e.m_p2 = at(a2);
    e.m_p3 = at(a3);
    return e;
}

// The pixel at an angle and distance from the centre pixel (120, 160).
void Around(double deg, double distance, int &x, int &y) {
    // Rounding to whole pixels shifts the probe by up to 0.7 pixel, so a test should not ask for a
    // distance right at the pick limit.
    x = int(std::lround(120 + distance * std::cos(deg * kPi / 180.0)));
    y = int(std::lround(160 - distance * std::sin(deg * kPi / 180.0)));
}

TEST_F(EntityGeometry, ArcPickFollowsTheSweepAcrossZeroDegrees) {
    // The sweep runs from 350 over 0 to 30, where a plain check for start <= angle <= end would
    // find nothing. The misses at 340 and 40 are 10 degrees past the ends, nearly 9 pixels along
    // the circle and so out of reach of the radius of 5.
    CArc arc = Through<CArc>(350, 10, 30);
    struct Case {
        double deg;
        bool hit;
    } cases[] = {{5, true}, {355, true}, {25, true}, {200, false}, {40, false}, {340, false}};
    for (const Case &c : cases) {
        int x, y;
        Around(c.deg, 50, x, y);
        EXPECT_EQ(arc.HitTest(x, y) != 0, c.hit) << c.deg;
    }
}

TEST_F(EntityGeometry, ArcPickOutsideTheRadiusAboveTheCentreIsNoHit) {
    CArc arc = Through<CArc>(80, 90, 100);
    // The sine is the rise over the truncated radius: 50 / 50 = 1 still has an angle, 53 / 50 =
    // 1.06 has none.
    EXPECT_TRUE(arc.HitTest(120, 110));
    EXPECT_FALSE(
        arc.HitTest(120, 107)); // 53 pixels up: within the pick radius, but the sine leaves its range
}

TEST_F(EntityGeometry, CirclePickIsARingAroundTheCircle) {
    CCircle circle = Through<CCircle>(0, 120, 240);
    int x, y;
    Around(45, 50, x, y);
    EXPECT_TRUE(circle.HitTest(x, y));
    // Rounded to a pixel this is 53.7 from the centre, within 5 of the radius 50; the next probe,
    // at 56.6, is not.
    Around(45, 54, x, y);
    EXPECT_TRUE(circle.HitTest(x, y));
    Around(45, 57, x, y);
    EXPECT_FALSE(circle.HitTest(x, y));
    EXPECT_FALSE(circle.HitTest(120, 160));
}

TEST_F(EntityGeometry, SemicircleEastOfAVerticalChordReachesCentrePlusRadius) {
    CArc arc;
    // The chord passes through the centre (100, 100), so both halves of the circle share these
    // ends. The middle point selects the east half, and the west edge stays at 100 instead of 90.
    arc.m_p1 = {100.0, 90.0, 0.0};
    arc.m_p2 = {110.0, 100.0, 0.0};
    arc.m_p3 = {100.0, 110.0, 0.0};
    double minE, minN, maxE, maxN;
    arc.GetBounds(minE, minN, maxE, maxN);
    EXPECT_NEAR(minE, 100.0, 1e-9);
    EXPECT_NEAR(maxE, 110.0, 1e-9);
    EXPECT_NEAR(minN, 90.0, 1e-9);
    EXPECT_NEAR(maxN, 110.0, 1e-9);
}

TEST_F(EntityGeometry, ArcBoundsTakeOnlyTheExtremesOnTheMiddlePointsSide) {
    // Arcs of the circle about (500, 500), radius 10, from east to north.
    CArc arc;
    arc.m_p1 = {510.0, 500.0, 0.0};
    arc.m_p2 = {500.0 + 10 * std::cos(kPi / 4), 500.0 + 10 * std::sin(kPi / 4), 0.0};
    arc.m_p3 = {500.0, 510.0, 0.0};
    double minE, minN, maxE, maxN;
    arc.GetBounds(minE, minN, maxE, maxN);
    // The circle's west and south extremes, 490 each, are not on this quarter, so the lower limits
    // come from the end points.
    EXPECT_NEAR(minE, 500.0, 1e-9);
    EXPECT_NEAR(maxE, 510.0, 1e-9);
    EXPECT_NEAR(minN, 500.0, 1e-9);
    EXPECT_NEAR(maxN, 510.0, 1e-9);
    // Three quarters: from east round through west to north.
    arc.m_p2 = {500.0 - 10 * std::cos(kPi / 4), 500.0 - 10 * std::sin(kPi / 4), 0.0};
    // The ends are the same and the middle point has changed sides, so west and south now count.
    // The bounds must follow the points as they are now, not an earlier result.
    arc.GetBounds(minE, minN, maxE, maxN);
    EXPECT_NEAR(minE, 490.0, 1e-9);
    EXPECT_NEAR(minN, 490.0, 1e-9);
    EXPECT_NEAR(maxE, 510.0, 1e-9);
    EXPECT_NEAR(maxN, 510.0, 1e-9);
}

TEST_F(EntityGeometry, DegenerateCirclesAndArcsAreNeverHitAndBoundTheirPoints) {
    CCircle circle;
    // Three points on one straight line have no circle through them, so there is neither a centre
    // nor a radius to work with.
    circle.m_p1 = AtPixel(10, 10);
    circle.m_p2 = AtPixel(20, 20);
    circle.m_p3 = AtPixel(30, 30);
    CArc arc;
    arc.m_p1 = circle.m_p1;
    arc.m_p2 = circle.m_p2;
    arc.m_p3 = circle.m_p3;
    for (CMapEntity *e : std::initializer_list<CMapEntity *>{&circle, &arc}) {
        // Pixel (20, 20) is the middle point itself and still gives no hit.
        EXPECT_FALSE(e->HitTest(20, 20));
        double minE, minN, maxE, maxN;
        e->GetBounds(minE, minN, maxE, maxN);
        EXPECT_DOUBLE_EQ(minE, 1010.0);
        EXPECT_DOUBLE_EQ(maxE, 1030.0);
        EXPECT_DOUBLE_EQ(minN, 1970.0);
        EXPECT_DOUBLE_EQ(maxN, 1990.0);
    }
    std::vector<ScreenPoint> outline;
    arc.GetScreenOutline(outline);
    EXPECT_TRUE(outline.empty());
}

TEST_F(EntityGeometry, ArcOutlineStartsTwiceAndEndsOnTheEndPoint) {
    CArc arc = Through<CArc>(0, 45, 90);
    std::vector<ScreenPoint> outline;
    arc.GetScreenOutline(outline);
    // 0 .. 1.5 rad in steps of 0.1: 16 points, plus the start once more and the end.
    ASSERT_EQ(outline.size(), 18u);
    EXPECT_EQ(outline[0].x, outline[1].x);
    EXPECT_EQ(outline[0].y, outline[1].y);
    // The drawing's radius of 51 puts the start at x = 171 and the end at y = 109. The last step,
    // 1.5 rad, stops short of 90 degrees (1.571 rad), which is why the end point is added
    // separately.
    EXPECT_EQ(outline.front().x, 120 + 51);
    EXPECT_EQ(outline.back().y, 160 - 51);
}

PlineVertex V(double x, double y, double bulge = 0.0) {
    PlineVertex v;
    const MapPoint3 p = AtPixel(x, y);
    v.east = p.x;
    v.north = p.y;
    // The bulge shapes the segment that leaves this vertex towards the next one.
    v.bulge = bulge;
    return v;
}

TEST_F(EntityGeometry, PolylinePickCountsTheClosingSegmentOnlyWhenItExists) {
    CPline open;
    for (auto v : {V(10.5, 10.5), V(100.5, 10.5), V(100.5, 100.5)})
        open.AddVertex(v);
    EXPECT_EQ(open.SegmentCount(), 2);
    EXPECT_FALSE(open.HitTest(55, 57)); // on the closing diagonal
    open.m_nClosed = 1;
    EXPECT_EQ(open.SegmentCount(), 3);
    EXPECT_TRUE(open.HitTest(55, 57));
    // The new vertex repeats the first, so the chain already returns to its start and no closing
    // segment is added: four vertices, still three segments.
    open.AddVertex(V(10.5, 10.5));
    EXPECT_EQ(open.SegmentCount(), 3);

    CPline single;
    single.AddVertex(V(50.5, 50.5));
    // A single vertex is picked like a point: the offset (4, 3) is exactly 5 pixels.
    EXPECT_TRUE(single.HitTest(54, 53));
    EXPECT_FALSE(single.HitTest(56, 50));
    CPline empty;
    EXPECT_FALSE(empty.HitTest(0, 0));
}

TEST_F(EntityGeometry, BulgedSegmentIsPickedOnItsArcNotItsChord) {
    CPline line;
    line.AddVertex(V(20.5, 100.5, 0.5)); // semicircle to the left of travel (north, up the screen)
    line.AddVertex(V(120.5, 100.5));
    std::unique_ptr<CArc> arc = line.MakeBulgeArc(0);
    ASSERT_TRUE(arc);
    // The bulge is the arc's height over its chord: 0.5 x 100 = 50. In DXF a semicircle would have
    // bulge 1, so values cannot be carried over unchanged.
    EXPECT_NEAR(arc->m_p2.y, line.m_vertices[0].north + 50.0, 1e-9);
    EXPECT_FALSE(line.HitTest(70, 100)); // the chord's middle
    EXPECT_TRUE(line.HitTest(70, 50));   // the arc's middle, 50 pixels up
    // A bulge on the last vertex of an open chain has no segment.
    line.m_vertices[1].bulge = 0.3;
    EXPECT_FALSE(line.MakeBulgeArc(1));
    // Closing the line gives vertex 1 a segment back to vertex 0, and its bulge an arc.
    line.m_nClosed = 1;
    EXPECT_TRUE(line.MakeBulgeArc(1));
}

TEST_F(EntityGeometry, FittedPolylineFollowsTheStraightSegmentsWhenZoomedIn) {
    CPline line;
    line.m_nFit = kPlineFitCurve;
    for (auto v : {V(10.5, 100.5), V(60.5, 20.5), V(110.5, 100.5)})
        line.AddVertex(v);
    // The fitted curve bows outward beyond the straight chain: a pixel on the chord's middle of the
    // first segment is off the curve.
    EXPECT_TRUE(line.UsesFittedPath());
    EXPECT_FALSE(line.HitTest(35, 60));
    SetMapping(0.001, 1000.0, 2000.0, 240, 320); // window 0.24 m wide
    // The path depends on the mapping as well as on the line: m_nFit is unchanged, yet the
    // straight segments now apply.
    EXPECT_FALSE(line.UsesFittedPath());
}

TEST_F(EntityGeometry, PolylineBoundsIncludeBulgeArcsAndLeaveOutputsForNoVertices) {
    CPline line;
    // Marker values: with no vertices GetBounds writes nothing, so a caller must set its variables
    // beforehand.
    double minE = 1, minN = 2, maxE = 3, maxN = 4;
    line.GetBounds(minE, minN, maxE, maxN);
    EXPECT_EQ(minE, 1);
    EXPECT_EQ(maxN, 4);
    line.AddVertex(V(20.5, 100.5, 0.5));
    line.AddVertex(V(120.5, 100.5));
    line.GetBounds(minE, minN, maxE, maxN);
    EXPECT_NEAR(maxN, line.m_vertices[0].north + 50.0, 1e-9);
    // The arc lies wholly above its chord; the box of the full circle would reach 50 m further
    // south.
    EXPECT_NEAR(minN, line.m_vertices[0].north, 1e-9);
}

} // namespace

namespace {

TEST_F(EntityGeometry, PolylinePickEqualsTheSegmentRuleOnEveryPixelAround) {
    // The uneven scale and origin let the vertices fall at different fractions of a pixel.
    SetMapping(0.37, 1000.13, 2000.71);
    CPline line;
    for (auto [e, n] : {std::pair{1010.0, 1990.0}, {1030.0, 1985.5}, {1031.0, 1960.0}, {1012.0, 1970.0}})
        line.AddVertex(PlineVertex{0, 0, e, n, 0});
    line.m_nClosed = 1;
    for (int y = -10; y < 140; ++y)
        for (int x = -10; x < 110; ++x) {
            // The rule to compare with: a pixel is hit if it is near one of the four segments,
            // each taken between the screen pixels of its ends. The modulo joins the last vertex
            // to the first, since the line is closed.
            bool expected = false;
            for (int i = 0; i < 4; ++i) {
                int x1, y1, x2, y2;
                MapToScreen(line.m_vertices[std::size_t(i)].east, line.m_vertices[std::size_t(i)].north, x1,
                            y1);
                MapToScreen(line.m_vertices[std::size_t((i + 1) % 4)].east,
                            line.m_vertices[std::size_t((i + 1) % 4)].north, x2, y2);
                expected = expected || PixelNearSegment(x1, y1, x2, y2, x, y, g_nPickRadius);
            }
            // Stops at the first difference instead of reporting up to 18000 pixels.
            ASSERT_EQ(line.HitTest(x, y) != 0, expected) << x << "," << y;
        }
}

} // namespace

namespace {

// Every stored point of every class goes forward and back; heights, rotations and angles stay.
TEST_F(EntityGeometry, EveryClassTransformsAllItsPointsAndNothingElse) {
    const double dx = 120.0, dy = -75.0, angle = 0.7, scale = 0.9995;
    CDian dian;
    dian.m_dEast = 500;
    dian.m_dNorth = 600;
    dian.m_dHeight = 7;
    dian.m_dRotation = 30;
    CText text;
    text.m_dEast = 510;
    text.m_dNorth = 610;
    text.m_dAngle = 45;
    CCircle circle;
    circle.m_p1 = {1, 2, 3};
    circle.m_p2 = {4, 5, 6};
    circle.m_p3 = {7, 8, 9};
    CPline line;
    // The values are, in order, bulge, second, east, north and height.
    line.AddVertex(PlineVertex{0.5, 2.0, 100, 200, 5});
    line.AddVertex(PlineVertex{0, 0, 300, 400, 6});

    dian.Transform(2, dx, dy, angle, scale);
    text.Transform(3, dx, dy, angle, scale);
    circle.Transform(2, dx, dy, angle, scale);
    line.Transform(2, dx, dy, angle, scale);
    // Forward on (x = north, y = east).
    EXPECT_NEAR(dian.m_dNorth, scale * (600 * std::cos(angle) - 500 * std::sin(angle)) + dx, 1e-9);
    EXPECT_NEAR(dian.m_dEast, scale * (500 * std::cos(angle) + 600 * std::sin(angle)) + dy, 1e-9);
    // Without these two checks a Transform that did nothing to circles and polylines would pass
    // the way back unnoticed.
    EXPECT_NE(circle.m_p3.x, 7.0);
    EXPECT_NE(line.m_vertices[1].north, 400.0);

    dian.Transform(1, dx, dy, angle, scale);
    text.Transform(1, dx, dy, angle, scale);
    circle.Transform(1, dx, dy, angle, scale);
    line.Transform(1, dx, dy, angle, scale);
    EXPECT_NEAR(dian.m_dEast, 500, 1e-9);
    EXPECT_NEAR(dian.m_dNorth, 600, 1e-9);
    EXPECT_NEAR(text.m_dEast, 510, 1e-9);
    EXPECT_NEAR(text.m_dNorth, 610, 1e-9);
    EXPECT_NEAR(circle.m_p3.x, 7, 1e-9);
    EXPECT_NEAR(circle.m_p3.y, 8, 1e-9);
    EXPECT_NEAR(line.m_vertices[1].east, 300, 1e-9);
    EXPECT_NEAR(line.m_vertices[0].north, 200, 1e-9);
    // Exact after two transforms: the turn of 0.7 rad is not added to stored rotations or angles.
    EXPECT_EQ(dian.m_dHeight, 7);
    EXPECT_EQ(dian.m_dRotation, 30);
    EXPECT_EQ(text.m_dAngle, 45);
    EXPECT_EQ(circle.m_p3.height, 9);
    // Turning, shifting and scaling evenly keep an arc's shape, so the bulge has to stay as it is.
    EXPECT_EQ(line.m_vertices[0].bulge, 0.5);
    EXPECT_EQ(line.m_vertices[0].second, 2.0);
    EXPECT_EQ(line.m_vertices[0].height, 5);
}

} // namespace
