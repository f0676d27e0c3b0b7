// Picking a map point from a tap: the order of the snap steps, the ties and the radius, by tables of taps
// on a small map drawn at one metre per pixel.
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/MapDisplayState.h"
#include "quarno/view/MapPick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace pick_snap_test {

// Pixel (x, y) is map point (x, 1000 - y).
constexpr double kTop = 1000.0;

// Each test gets a fresh fixture, so SetUp rebuilds the map and resets the view globals. Tests may
// change settings, or flag entities as deleted, without affecting one another.
class PickSnap : public ::testing::Test {
protected:
    void SetUp() override {
        g_dMapScale = 1.0;
        g_dMapLeft = 0.0;
        g_dMapTop = kTop;
        g_viewWindow = {0.0, 1000.0, 0.0, 1000.0};
        // The radius is held twice, in this global and in m_settings.radius. A test that changes
        // one has to consider the other.
        g_nPickRadius = 5;
        // The two points lie 3 m apart, so one tap can be within 5 m of both and show which of
        // them wins.
        AddPoint(1, 10, 10, 1.5);
        AddPoint(2, 13, 10, 2.5);
        // An open polyline (100,500) (200,500) (200,600) and a closed triangle.
        m_open = AddPline({{100, 500, 11}, {200, 500, 12}, {200, 600, 13}}, false);
        // The closing segment runs from (400, 200) back to (300, 100). It has no vertex pair of
        // its own in the list, so the rows that tap it check the wrap-around.
        AddPline({{300, 100, 21}, {400, 100, 22}, {400, 200, 23}}, true);
        auto dian = std::make_unique<CDian>();
        dian->m_dEast = 50, dian->m_dNorth = 50, dian->m_dHeight = 7;
        m_store.Add(std::move(dian));
        // Three points on a circle of radius 10 about (600, 700). The rows tap m_p3 itself.
        auto circle = std::make_unique<CCircle>();
        circle->m_p1 = {590, 700, 0}, circle->m_p2 = {600, 710, 0}, circle->m_p3 = {610, 700, 0};
        m_store.Add(std::move(circle));
        auto arc = std::make_unique<CArc>();
        arc->m_p1 = {790, 300, 31}, arc->m_p2 = {800, 310, 32}, arc->m_p3 = {810, 300, 33};
        m_store.Add(std::move(arc));
        // The settings point at the fixture's own containers, so entities and points added later
        // are seen by the next pick.
        m_settings.entities = &m_store;
        m_settings.points = &m_points;
        m_settings.labelMode = 2;
        m_settings.radius = 5;
    }

    void AddPoint(int number, double e, double n, double h) {
        CSurveyPoint p;
        p.number = number;
        p.east = e, p.north = n, p.height = h;
        m_points.Add(p);
    }

    CPline *AddPline(std::initializer_list<MapPoint3> points, bool closed) {
        auto line = std::make_unique<CPline>();
        for (const MapPoint3 &p : points) {
            PlineVertex v;
            v.east = p.x, v.north = p.y, v.height = p.height;
            line->m_vertices.push_back(v);
        }
        line->m_nClosed = closed ? 1 : 0;
        line->m_nFit = 1;
        // The raw pointer is taken before the move, which leaves line empty. The store owns the
        // polyline, so the pointer is good only while the store keeps it.
        CPline *raw = line.get();
        m_store.Add(std::move(line));
        return raw;
    }

    // Turns map metres into the pixel PickMapPoint expects: (14, 10) becomes pixel (14, 990). The
    // casts cut off fractions, so taps are given in whole metres.
    PickResult Tap(double east, double north) const {
        return PickMapPoint(int(east), int(kTop - north), m_settings);
    }

    CMapEntityStore m_store;
    CSurveyPointArray m_points;
    PickSettings m_settings;
    CPline *m_open = nullptr;
};

// One row: the four snap switches, the label mode and radius, the tap, then the point expected.
// The code is the survey point's number when one is picked, otherwise kPickEntityPoint or
// kPickTapItself.
struct Case {
    const char *what;
    bool end, nearest, mid, foot;
    int labelMode, radius;
    double tapE, tapN;
    double east, north, height;
    int code;
};

TEST_F(PickSnap, StepsTakeTheFirstPointThatApplies) {
    // In the end snap rows the radius decides whether the segment is hit, not how far its end may
    // be: the tap at (150, 500) is 50 m from both ends and still takes (100, 500). In the circle
    // rows the tap lies on m_p3, so only the code tells a tap left alone from a snap.
    const Case cases[] = {
        // Survey points: the first within the radius wins even when another is nearer.
        {"first survey point in the list", false, false, false, false, 2, 5, 14, 10, 10, 10, 1.5, 1},
        {"survey points hidden", false, false, false, false, 0, 5, 14, 10, 14, 10, 0, kPickTapItself},
        {"hidden points are not the nearest", false, true, false, false, 0, 0, 100, 100, 100, 100, 0,
         kPickTapItself},
        {"radius 0 nearest anywhere", false, true, false, false, 1, 0, 100, 100, 13, 10, 2.5, 2},
        {"radius 0 only exactly under the tap", false, false, false, false, 1, 0, 14, 10, 14, 10, 0,
         kPickTapItself},
        {"nearest strictly inside the radius", false, true, false, false, 1, 3, 16, 10, 13, 10, 2.5, 2},
        // End snap.
        {"point entity", true, false, false, false, 2, 5, 52, 51, 50, 50, 7, kPickEntityPoint},
        {"tie goes to the segment's first end", true, false, false, false, 2, 5, 150, 500, 100, 500, 11,
         kPickEntityPoint},
        {"nearer second end", true, false, false, false, 2, 5, 160, 501, 200, 500, 12, kPickEntityPoint},
        {"closing segment near vertex 0", true, false, false, false, 2, 5, 330, 130, 300, 100, 21,
         kPickEntityPoint},
        {"closing segment near the last vertex", true, false, false, false, 2, 5, 390, 190, 400, 200, 23,
         kPickEntityPoint},
        {"arc: third point when strictly nearer", true, false, false, false, 2, 5, 810, 301, 810, 300, 33,
         kPickEntityPoint},
        {"circle is never end-snapped", true, false, false, false, 2, 5, 610, 700, 610, 700, 0,
         kPickTapItself},
        {"circle: a later step decides", true, false, true, false, 2, 5, 610, 700, 610, 700, 0,
         kPickTapItself},
        // Segment snap.
        {"midpoint anywhere on the segment", false, false, true, false, 2, 5, 120, 502, 150, 500, 0,
         kPickEntityPoint},
        {"midpoint of the closing segment", false, false, true, false, 2, 5, 320, 121, 350, 150, 0,
         kPickEntityPoint},
        {"foot without a reference falls to the tap", false, false, false, true, 2, 5, 120, 502, 120, 502, 0,
         kPickTapItself},
        {"foot without a reference takes the midpoint", false, false, true, true, 2, 5, 120, 502, 150, 500, 0,
         kPickEntityPoint},
        {"nothing under the tap", true, true, true, true, 2, 5, 700, 900, 700, 900, 0, kPickTapItself},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every switch is written for each row because m_settings carries over from the row
        // before. footFrom is left unset throughout, as the rows without a reference need.
        m_settings.endSnap = c.end;
        m_settings.nearestSnap = c.nearest;
        m_settings.midSnap = c.mid;
        m_settings.footSnap = c.foot;
        m_settings.labelMode = c.labelMode;
        m_settings.radius = c.radius;
        // Rows with radius 0 keep the global at 5; the other rows give both radii the same value.
        g_nPickRadius = c.radius == 0 ? 5 : c.radius;
        const PickResult r = Tap(c.tapE, c.tapN);
        EXPECT_EQ(r.code, c.code);
        EXPECT_DOUBLE_EQ(r.east, c.east);
        EXPECT_DOUBLE_EQ(r.north, c.north);
        EXPECT_DOUBLE_EQ(r.height, c.height);
    }
}

// The foot takes no height from the segment: its ends are at 11 and 12, yet 0 is expected.
TEST_F(PickSnap, FootIsDroppedFromTheReferenceOntoTheTappedSegment) {
    m_settings.footSnap = true;
    m_settings.footFrom = MapPoint2{150, 550};
    PickResult r = Tap(120, 502);
    EXPECT_EQ(r.code, kPickEntityPoint);
    EXPECT_NEAR(r.east, 150, 1e-9);
    EXPECT_NEAR(r.north, 500, 1e-9);
    EXPECT_EQ(r.height, 0.0);
    // On the slanting closing segment of the triangle the foot from (300, 200) is (350, 150).
    m_settings.footFrom = MapPoint2{300, 200};
    // From vertex 0 at (300, 100) the reference is offset by (0, 100). Projected on the segment's
    // diagonal that gives (50, 50), hence (350, 150).
    r = Tap(320, 121);
    EXPECT_NEAR(r.east, 350, 1e-9);
    EXPECT_NEAR(r.north, 150, 1e-9);
}

// The same tap snaps to (100, 500) in the tie row above. Here the polyline stays in the store and
// only its deleted flag is set, so the tap comes back unchanged.
TEST_F(PickSnap, DeletedEntitiesAreNeverSnapped) {
    m_settings.endSnap = true;
    m_open->m_nDeleted = 1;
    const PickResult r = Tap(150, 500);
    EXPECT_EQ(r.code, kPickTapItself);
    EXPECT_DOUBLE_EQ(r.east, 150);
}

// Segment k joins vertices k - 1 and k, counted from 0, so the first segment is 1. The tap (199,
// 505) is 5 m from segment 1 and 1 m from segment 2, and 1 is expected: the earlier segment within
// reach wins, not the nearer. A miss gives an empty optional.
TEST_F(PickSnap, SegmentSearchFindsTheSegmentUnderThePixel) {
    const struct {
        double e, n;
        std::optional<int> k;
    } cases[] = {{150, 500, 1}, {200, 550, 2}, {199, 505, 1}, {250, 700, std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.e << ' ' << c.n);
        EXPECT_EQ(FindPlineSegment(*m_open, int(c.e), int(kTop - c.n), m_settings), c.k);
    }
}

} // namespace pick_snap_test
} // namespace
