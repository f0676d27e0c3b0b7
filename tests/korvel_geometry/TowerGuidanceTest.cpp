// The tower stake-out screen's figures against values worked another way: the way to a point target by
// hand-worked triangles, the line figures by the dot and cross products (the screen uses Heron's formula
// and bearings), the stepping order over towers, the dashes of the guide line counted on the pixel
// walk, and the tools' peg and deflection by hand.
#include "korvel/geometry/TowerGuidance.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace towerguide;

CCoordPoint Pt(double x, double y, double h = 0.0) {
    return {L"P", x, y, h, L""};
}

TEST(TowerPointGuidance, WayToTheTargetFromHandWorkedTriangles) {
    // Target minus position; azimuth clockwise from north.
    const struct {
        double px, py, tx, ty, dx, dy, distance, azimuth;
    } cases[] = {
        {0, 0, 5, 0, 5, 0, 5, 0},                           // straight ahead north
        {0, 0, -3, -4, -3, -4, 5, 180 + 53.13010235415598}, // south-west: 233.13°
        {10, 10, 10, 13, 0, 3, 3, 90},                      // due east
        {2500000, 500000, 2499996, 500003, -4, 3, 5, 143.13010235415598},
        {0, 0, 1, -1, 1, -1, std::sqrt(2.0), 315},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << "," << c.ty);
        Values v;
        ComputePointGuidance(v, Pt(c.tx, c.ty, 12.5), Pt(c.tx + 1, c.ty, 11.0), c.px, c.py, 10.0);
        EXPECT_EQ(v.computed, 1);
        EXPECT_NEAR(v.dx, c.dx, 1e-9);
        EXPECT_NEAR(v.dy, c.dy, 1e-9);
        EXPECT_NEAR(v.dh, 2.5, 1e-9);
        EXPECT_NEAR(v.distance, c.distance, 1e-9);
        EXPECT_NEAR(v.azimuth, c.azimuth, 1e-9);
        // To the centre stake one metre north of the target; the height difference position minus centre.
        EXPECT_NEAR(v.horizontalDistance, std::hypot(c.tx + 1 - c.px, c.ty - c.py), 1e-9);
        EXPECT_NEAR(v.heightDifference, -1.0, 1e-9);
    }
}

TEST(TowerLineGuidance, OffsetAndDistancesAgreeWithTheVectorForms) {
    const struct {
        double x1, y1, x2, y2, px, py;
    } cases[] = {
        {0, 0, 10, 0, 5, 2},  // right of a line due north (taken as 360°): −2
        {0, 0, 10, 0, 5, -2}, // left: +2
        {0, 0, 0, 10, -2, 5}, // right of a line due east
        {0, 0, 0, 10, 2, 5},  // left of it
        {0, 0, 10, 0, 0, 0},  // at the start
        {0, 0, 10, 0, 5, 0},  // on the line
        {100, 200, 92.93, 207.07, 97, 199},
        {100, 200, 107.07, 192.93, 120, 210}, // beyond the end
        {2500000, 500000, 2499990, 499990, 2500003, 499998},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2 << " P " << c.px << "," << c.py);
        CStakeLine line;
        line.start = {L"Z1", c.x1, c.y1, 30.0, L""};
        line.end = {L"A", c.x2, c.y2, 0.0, L""};
        Values v;
        ComputeLineGuidance(v, line, c.px, c.py, 33.5, 1.8);
        const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, L = std::hypot(dx, dy);
        const double ax = c.px - c.x1, ay = c.py - c.y1;
        const double left = -(dx * ay - dy * ax) / L; // x north, y east
        const double along = (ax * dx + ay * dy) / L;
        EXPECT_EQ(v.computed, 1);
        EXPECT_NEAR(v.offset, left, 1e-6);
        EXPECT_NEAR(v.startDistance, std::hypot(ax, ay), 1e-9);
        EXPECT_NEAR(v.endDistance, std::hypot(c.px - c.x2, c.py - c.y2), 1e-9);
        EXPECT_NEAR(v.startFoot, std::fabs(along), 1e-6);
        EXPECT_NEAR(v.endFoot, std::fabs(L - along), 1e-6);
        EXPECT_NEAR(v.horizontalDistance, std::hypot(ax, ay), 1e-9);
        EXPECT_NEAR(v.heightDifference, 33.5 - 1.8 - 30.0, 1e-9);
        EXPECT_FALSE(std::isnan(v.startFoot) || std::isnan(v.endFoot));
    }
}

TEST(TowerLineGuidance, TheTextsOfTheOffsetFollowTheSide) {
    CStakeLine line;
    line.start = {L"Z1", 0, 0, 0, L""};
    line.end = {L"A", 10, 0, 0, L""};
    const struct {
        double px, py;
        const wchar_t *text;
    } cases[] = {{5, 2, L"右2.000"}, {5, -2, L"左2.000"}, {5, 0, L"右0.000"}};
    for (const auto &c : cases) {
        Values v;
        ComputeLineGuidance(v, line, c.px, c.py, 0, 0);
        EXPECT_EQ(stakeguide::OffsetText(v.offset), CString(c.text));
    }
    Values atStart;
    ComputeLineGuidance(atStart, line, 0, 0, 0, 0);
    EXPECT_EQ(atStart.startDistance, 0.0);
    EXPECT_EQ(atStart.startFoot, 0.0);
}

TEST(TowerLineGuidance, ALineTargetKeepsThePointFiguresAndTheOtherWayRound) {
    Values v;
    ComputePointGuidance(v, Pt(5, 0), Pt(0, 0), 0, 0, 0);
    CStakeLine line;
    line.start = Pt(0, 0);
    line.end = Pt(0, 10);
    ComputeLineGuidance(v, line, 3, 3, 0, 0);
    EXPECT_DOUBLE_EQ(v.distance, 5.0);
    EXPECT_DOUBLE_EQ(v.dx, 5.0);
    ComputePointGuidance(v, Pt(1, 0), Pt(0, 0), 0, 0, 0);
    EXPECT_NEAR(v.offset, 3.0, 1e-9);
}

TEST(TowerTargetSteps, CentreThenCornersThenTheNextTower) {
    const struct {
        bool forward;
        int towers, tower, point;
        const wchar_t *message;
        int toTower, toPoint;
    } cases[] = {
        {true, 3, 0, 0, nullptr, 0, 1},
        {true, 3, 0, 3, nullptr, 0, 4},
        {true, 3, 0, 4, nullptr, 1, 0},
        {true, 3, 2, 4, L"当前放样点已经是最后一点！", -1, -1},
        {true, 3, 2, 3, nullptr, 2, 4},
        {true, 3, 1, 5, nullptr, 1, 0}, // eight-section points lead back to the centre
        {true, 3, 1, 8, nullptr, 1, 0},
        {true, 1, 0, 4, L"当前放样点已经是最后一点！", -1, -1},
        {false, 3, 0, 0, L"当前放样点已经是第一点！", -1, -1},
        {false, 3, 1, 0, nullptr, 0, 4},
        {false, 3, 1, 1, nullptr, 1, 0},
        {false, 3, 1, 5, nullptr, 1, 4}, // from 5 to D
        {false, 3, 1, 6, nullptr, 1, 0},
        {false, 3, 2, 2, nullptr, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << " " << c.tower << "/" << c.point);
        const Step s =
            c.forward ? NextTarget(c.towers, c.tower, c.point) : PreviousTarget(c.towers, c.tower, c.point);
        if (c.message) {
            ASSERT_NE(s.message, nullptr);
            EXPECT_EQ(std::wstring(s.message), std::wstring(c.message));
            continue;
        }
        EXPECT_EQ(s.message, nullptr);
        EXPECT_EQ(s.tower, c.toTower);
        EXPECT_EQ(s.point, c.toPoint);
    }
}

TEST(TowerGuideLine, DashesOfThreePixelsWithGapsOfThree) {
    // Along an axis: 20 pixels give dashes 0-3, 6-9, 12-15 and the piece 18-20 is too short.
    EXPECT_EQ(DashedLineSegments(10, 10, 30, 10),
              (std::vector<PixelSegment>{{10, 10, 13, 10}, {16, 10, 19, 10}, {22, 10, 25, 10}}));
    // Exactly 9 pixels: dashes 0-3 and 6-9.
    EXPECT_EQ(DashedLineSegments(0, 0, 0, -9), (std::vector<PixelSegment>{{0, 0, 0, -3}, {0, -6, 0, -9}}));
    // Shorter than a dash: nothing.
    EXPECT_TRUE(DashedLineSegments(0, 0, 2, 1).empty());
    EXPECT_TRUE(DashedLineSegments(5, 5, 5, 5).empty());
    // A slanted line 3-4-5 scaled: 50 pixels long; every dash 3 pixels long within rounding, inside the
    // segment, 8 dashes (0-3 ... 42-45; 48-51 would pass the end).
    const auto dashes = DashedLineSegments(0, 0, 30, 40);
    ASSERT_EQ(dashes.size(), 8u);
    for (const PixelSegment &d : dashes) {
        EXPECT_NEAR(std::hypot(d.x2 - d.x1, d.y2 - d.y1), 3.0, 1.5);
        EXPECT_LE(std::hypot(d.x2, d.y2), 50.0);
    }
}

TEST(TowerTools, PegsBesideAStakeFromTheHandWorkedCases) {
    const CCoordPoint p = Pt(0, 0, 10), q = Pt(30, 40, 20);
    const struct {
        int index, count;
        double interval;
        int neighbour;
        double offset;
        int insertAt;
    } placements[] = {
        {0, 3, 10, 1, 10, 1},  // forward towards the next stake, after it
        {2, 3, 10, 1, -10, 3}, // the last stake: beyond it, after it
        {1, 3, -5, 0, 5, 1},   // backward towards the previous one, before it
        {1, 3, 0, 0, 0, 1},    // on the stake, before it
        {0, 3, -5, 1, -5, 0},  // before the first stake
    };
    for (const auto &c : placements) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.interval);
        const PegPlacement placed = PlacePeg(c.index, c.count, c.interval);
        EXPECT_EQ(placed.neighbour, c.neighbour);
        EXPECT_DOUBLE_EQ(placed.offset, c.offset);
        EXPECT_EQ(placed.insertAt, c.insertAt);
    }
    CCoordPoint peg;
    ASSERT_TRUE(ComputePegPoint(p, q, 10, &peg));
    EXPECT_NEAR(peg.x, 6, 1e-12);
    EXPECT_NEAR(peg.y, 8, 1e-12);
    EXPECT_NEAR(peg.h, 15, 1e-12);
    ASSERT_TRUE(ComputePegPoint(p, q, -10, &peg));
    EXPECT_NEAR(peg.x, -6, 1e-12);
    EXPECT_NEAR(peg.y, -8, 1e-12);
    CCoordPoint untouched = Pt(7, 7, 7);
    EXPECT_FALSE(ComputePegPoint(p, Pt(0.0000005, 0, 99), 10, &untouched));
    EXPECT_EQ(untouched.x, 7);
}

TEST(TowerTools, DeflectionAtTheMiddleOfThreePoints) {
    const struct {
        double ax, ay, bx, by, cx, cy, degrees;
    } cases[] = {
        {0, 0, 10, 0, 20, 0, 0},   {0, 0, 10, 0, 10, 10, 90},  {0, 0, 10, 0, 10, -10, -90},
        {0, 0, 0, 10, 0, 20, 0},   {0, 0, 0, 10, -10, 10, 90}, {0, 0, 10, 0, 0, 0, 180},
        {0, 0, 10, 0, 20, 10, 45}, {10, 0, 0, 0, -10, 0, 0},   {0, 0, 10, 10, 20, 10, -45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy);
        EXPECT_NEAR(geodesy::DeflectionDegrees(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, geodesy::kKorvelRadToDeg),
                    c.degrees, 1e-9);
    }
}

} // namespace
