// The tower layout against values worked out by hand and against a second computation by vectors: the
// base direction as the unit vectors' bisector turned back by a right angle, the foundation points as the
// centre plus sums of the direction's unit vector and its perpendicular (the program uses angles and
// atan2 throughout).
#include "korvel/geometry/TowerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace towergeo;

constexpr double kPi = std::numbers::pi;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}
Vec Unit(Vec a) {
    const double n = std::hypot(a.x, a.y);
    return {a.x / n, a.y / n};
}
// Turned by a right angle from x toward y.
Vec Perp(Vec a) {
    return {-a.y, a.x};
}
double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

std::vector<CStakePoint> Stakes(const std::vector<Vec> &points) {
    std::vector<CStakePoint> stakes;
    for (const Vec &p : points)
        stakes.push_back({{L"S", p.x, p.y, 0.0, L"c"}, 0.0});
    return stakes;
}

// The base direction as a unit vector, by vectors: at the ends toward the start side, in the middle the
// bisector of the turn from u1 (toward the previous stake) sweeping from x toward y to u2 (toward the
// next), turned back by a right angle.
Vec ReferenceDirection(const std::vector<Vec> &p, std::size_t i) {
    if (i == 0)
        return Unit(p[0] - p[1]);
    if (i == p.size() - 1)
        return Unit(p[i - 1] - p[i]);
    const Vec u1 = Unit(p[i - 1] - p[i]);
    const Vec u2 = Unit(p[i + 1] - p[i]);
    const Vec sum = u1 + u2;
    Vec bisector;
    if (std::hypot(sum.x, sum.y) < 1e-12)
        bisector = Perp(u1); // straight on: a half turn swept from u1
    else
        bisector = Cross(u1, u2) >= 0.0 ? Unit(sum) : -1.0 * Unit(sum);
    return -1.0 * Perp(bisector);
}

void ExpectSameDirection(double radians, Vec unit, const char *what) {
    EXPECT_NEAR(std::cos(radians), unit.x, 1e-12) << what;
    EXPECT_NEAR(std::sin(radians), unit.y, 1e-12) << what;
}

TEST(TowerDirection, HandWorkedStraightLineAndRightAngleBend) {
    const std::vector<CStakePoint> straight = Stakes({{0, 0}, {10, 0}, {20, 0}});
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::cos(TowerDirectionAtStake(straight, i)), -1.0, 1e-12) << i; // toward the start: pi
    // (0,0), (10,0), (10,10): a1 = pi, a2 = pi/2, d = -pi/2 + 2pi, direction = pi + 3pi/4 - pi/2 = 5pi/4.
    const std::vector<CStakePoint> bend = Stakes({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_NEAR(TowerDirectionAtStake(bend, 1), 5 * kPi / 4, 1e-12);
    EXPECT_NEAR(TowerDirectionAtStake(bend, 1), 3.92699, 1e-5);
    EXPECT_NEAR(TowerDirectionAtStake(bend, 0), kPi, 1e-12);      // from (10,0) to (0,0)
    EXPECT_NEAR(TowerDirectionAtStake(bend, 2), -kPi / 2, 1e-12); // from (10,10) to (10,0)
}

TEST(TowerDirection, AgreesWithTheVectorBisectorOnLinesTurningBothWays) {
    const std::vector<std::vector<Vec>> lines = {
        {{0, 0}, {100, 0}, {200, 0}},  // straight, north
        {{0, 0}, {0, -50}, {0, -120}}, // straight, west
        {{0, 0}, {10, 0}, {10, 10}},   // right-angle turn toward +y
        {{0, 0}, {10, 0}, {10, -10}},  // right-angle turn toward -y
        {{3512000.5, 512000.25}, {3512300.0, 512080.0}, {3512520.0, 512400.0}, {3512600.0, 512300.0}},
        {{-5, 7}, {-40, 9}, {-41, -30}, {20, -31}, {25, 60}}, // sharp turns, all quadrants
        {{0, 0}, {10, 1}, {0, 2}},                            // nearly back on itself
    };
    for (const std::vector<Vec> &points : lines) {
        const std::vector<CStakePoint> stakes = Stakes(points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "line from (" << points[0].x << "," << points[0].y << "), stake " << i);
            ExpectSameDirection(TowerDirectionAtStake(stakes, int(i)), ReferenceDirection(points, i), "");
        }
    }
}

TEST(TowerDirection, TooFewStakesOrAnIndexOutsideGiveZero) {
    const std::vector<CStakePoint> two = Stakes({{0, 0}, {3, 4}});
    const struct {
        std::vector<CStakePoint> stakes;
        int i;
    } cases[] = {{{}, 0}, {Stakes({{1, 1}}), 0}, {two, -1}, {two, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(TowerDirectionAtStake(c.stakes, c.i), 0.0) << c.stakes.size() << " " << c.i;
}

CTowerRecord Tower(double cx, double cy, double length, double direction) {
    CTowerRecord tower;
    tower.centre = {{L"Z12", cx, cy, 55.5, L"塔"}, 1200.0};
    tower.dLength = length;
    tower.dDirection = direction;
    return tower;
}

TEST(FoundationPoints, HandWorkedSquareAndSectionsAtDirectionZero) {
    CTowerRecord tower = Tower(100.0, 200.0, 10.0, 0.0);
    ComputeFoundationPoints(tower, true);
    const double r = 7.0711; // 10 / sqrt(2)
    const struct {
        const wchar_t *name;
        double x, y;
    } expected[8] = {{L"A", 100 + r, 200 + r}, {L"B", 100 - r, 200 + r}, {L"C", 100 - r, 200 - r},
                     {L"D", 100 + r, 200 - r}, {L"5", 100, 210},         {L"6", 90, 200},
                     {L"7", 100, 190},         {L"8", 110, 200}};
    for (int k = 0; k < 8; ++k) {
        const CCoordPoint &p = tower.points[std::size_t(k)];
        EXPECT_EQ(p.name, CString(expected[k].name));
        EXPECT_NEAR(p.x, expected[k].x, 5e-5) << k;
        EXPECT_NEAR(p.y, expected[k].y, 5e-5) << k;
        EXPECT_EQ(p.h, 0.0) << k;
        EXPECT_EQ(p.code, CString(L"塔")) << k;
    }
}

TEST(FoundationPoints, AgreeWithTheVectorLayoutForAnyDirection) {
    for (double direction : {0.0, 0.3, kPi / 2, 2.0, kPi, -2.5, 5 * kPi / 4, 6.0}) {
        for (double length : {0.000001, 2.5, 12.0, 1000.0}) {
            CTowerRecord tower = Tower(3512345.678, 498765.432, length, direction);
            ComputeFoundationPoints(tower, true);
            const Vec c{tower.centre.point.x, tower.centre.point.y};
            const Vec u{std::cos(direction), std::sin(direction)};
            const Vec v = Perp(u);
            const double k = length / std::sqrt(2.0);
            const Vec expected[8] = {c + k * (u + v), c + k * (v - u), c - k * (u + v), c + k * (u - v),
                                     c + length * v,  c - length * u,  c - length * v,  c + length * u};
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "direction " << direction << " length " << length << " point " << i);
                EXPECT_NEAR(tower.points[std::size_t(i)].x, expected[i].x, 1e-8);
                EXPECT_NEAR(tower.points[std::size_t(i)].y, expected[i].y, 1e-8);
            }
        }
    }
}

TEST(FoundationPoints, FourCornersLeavePointsFiveToEightAsTheyWere) {
    CTowerRecord tower = Tower(0.0, 0.0, 10.0, 1.0);
    tower.points[4] = {L"old", 1.0, 2.0, 3.0, L"k"};
    ComputeFoundationPoints(tower, false);
    EXPECT_EQ(tower.points[3].name, CString(L"D"));
    EXPECT_EQ(tower.points[4], (CCoordPoint{L"old", 1.0, 2.0, 3.0, L"k"}));
    EXPECT_TRUE(tower.points[5].name.IsEmpty());
    EXPECT_EQ(FoundationPointCount(false), 4);
    EXPECT_EQ(FoundationPointCount(true), 8);
}

TEST(TowerRecord, PointsByTheScreensNumberingAndIndependentCopies) {
    CTowerRecord tower = Tower(10.0, 20.0, 5.0, 0.0);
    ComputeFoundationPoints(tower, true);
    EXPECT_EQ(tower.PointAt(0), tower.centre.point);
    EXPECT_EQ(tower.PointAt(1).name, CString(L"A"));
    EXPECT_EQ(tower.PointAt(8).name, CString(L"8"));
    EXPECT_EQ(tower.PointAt(9), CCoordPoint());
    EXPECT_EQ(tower.PointAt(-1), CCoordPoint());

    // A copy is a value: changing its texts leaves the source alone; assigning a four-corner tower over
    // a complete one replaces all eight points.
    CTowerRecord copy = tower;
    copy.centre.point.name.SetAt(0, L'Q');
    copy.points[0].code += L"x";
    EXPECT_EQ(tower.centre.point.name, CString(L"Z12"));
    EXPECT_EQ(tower.points[0].code, CString(L"塔"));
    CTowerRecord corners = Tower(0.0, 0.0, 1.0, 0.0);
    ComputeFoundationPoints(corners, false);
    copy = corners;
    EXPECT_TRUE(copy.points[7].name.IsEmpty());
}

TEST(TowerIndexes, AnIndexFollowsItsElementThroughARemoval) {
    const struct {
        int index, removed, expected;
    } cases[] = {
        {0, 0, -1}, {2, 2, -1}, {3, 1, 2}, {1, 3, 1}, {0, 5, 0}, {-1, 0, -1}, {4, 0, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IndexAfterRemoval(c.index, c.removed), c.expected) << c.index << " after " << c.removed;
}

} // namespace
