// The COGO bar's constructions: geometry against complex numbers (z = north + i east) and the worked
// cases of the field manual, then the numbering and existing-point rules on the survey point list.
#include "calc/CogoConstructions.h"
#include "mapmodel/CSurveyPointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

using Z = std::complex<double>;

// CogoEN lists east first while Z holds north as its real part, so both helpers swap the pair; a
// missed swap would mirror the figure and turn left into right.
Z AsZ(CogoEN p) {
    return {p.N, p.E};
}
CogoEN AsEN(Z z) {
    return {z.imag(), z.real()};
}

void ExpectAt(CogoEN r, double E, double N) {
    EXPECT_NEAR(r.E, E, 1e-9);
    EXPECT_NEAR(r.N, N, 1e-9);
}

TEST(CogoGeometry, CasesOfTheManual) {
    CogoEN r;
    // Literals are {E, N}. The line heads east, so 3 back from the second point gives E 7, and 2
    // to the left is north.
    ASSERT_TRUE(CogoOffsetPoint({0, 0}, {10, 0}, 2, 3, r));
    ExpectAt(r, 7, 2);
    EXPECT_FALSE(CogoOffsetPoint({1, 1}, {1, 1}, 2, 3, r));
    ASSERT_TRUE(CogoPerpendicularFoot({0, 0}, {10, 0}, {4, 3}, r));
    ExpectAt(r, 4, 0);
    ASSERT_TRUE(CogoMirrorPoint({0, 0}, {10, 0}, {4, 3}, r));
    ExpectAt(r, 4, -3);
    // The circle of 3.5 around (4, 3) cuts the line sqrt(3.5 * 3.5 - 3 * 3) = sqrt(3.25) to either
    // side of the foot at E 4. Of the two crossings the one towards the first point is returned, E
    // about 2.197.
    ASSERT_TRUE(CogoDistanceOnLine({0, 0}, {10, 0}, {4, 3}, 3.5, r));
    ExpectAt(r, 4 - std::sqrt(3.25), 0);
    // With a perpendicular of 3, a distance of 3.03 returns the foot itself, while the smaller
    // excess of 3.005 below returns the computed crossing at E about 3.827. Both results are
    // pinned, so a change of tolerance shows up here.
    ASSERT_TRUE(CogoDistanceOnLine({0, 0}, {10, 0}, {4, 3}, 3.03, r));
    ExpectAt(r, 4, 0);
    ASSERT_TRUE(CogoDistanceOnLine({0, 0}, {10, 0}, {4, 3}, 3.005, r));
    ExpectAt(r, 4 - std::sqrt(0.030025), 0);
    // 2.9 is shorter than the perpendicular of 3, so there is no crossing. The next case is
    // refused although 7 would reach, because its point lies only 0.005 off the line.
    EXPECT_FALSE(CogoDistanceOnLine({0, 0}, {10, 0}, {4, 3}, 2.9, r));
    EXPECT_FALSE(CogoDistanceOnLine({0, 0}, {10, 0}, {4, 0.005}, 7, r));
    ASSERT_TRUE(CogoLineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, r));
    ExpectAt(r, 5, 5);
    ASSERT_TRUE(CogoLineIntersection({0, 5}, {10, 5}, {3, 0}, {3, 9}, r));
    ExpectAt(r, 3, 5);
    // A positive length runs beyond the second point, a negative one back towards the first.
    ASSERT_TRUE(CogoDivisionPoint({0, 0}, {10, 0}, 5, r));
    ExpectAt(r, 15, 0);
    ASSERT_TRUE(CogoDivisionPoint({0, 0}, {10, 0}, -4, r));
    ExpectAt(r, 6, 0);
    ASSERT_TRUE(CogoPerpendicularSide({0, 10}, {0, 0}, {3, 1}, 5, r));
    ExpectAt(r, 5, 0);
    ASSERT_TRUE(CogoPerpendicularSide({0, 10}, {0, 0}, {-3, 1}, 5, r));
    ExpectAt(r, -5, 0);
    // A tap on the line, or on its prolongation past the second point, picks no side, so there is
    // no point to return.
    EXPECT_FALSE(CogoPerpendicularSide({0, 10}, {0, 0}, {0, 4}, 5, r));
    EXPECT_FALSE(CogoPerpendicularSide({0, 10}, {0, 0}, {0, -4}, 5, r));
}

TEST(CogoGeometry, CoincidentDefiningPointsAndParallelLinesGiveNoPoint) {
    // The sentinel has to survive all the refused calls down to the last check, which shows that
    // they leave r.E alone.
    CogoEN r{-99, -99};
    EXPECT_FALSE(CogoPerpendicularFoot({2, 2}, {2, 2}, {4, 3}, r));
    EXPECT_FALSE(CogoMirrorPoint({2, 2}, {2, 2}, {4, 3}, r));
    EXPECT_FALSE(CogoDistanceOnLine({2, 2}, {2, 2}, {4, 3}, 5, r));
    EXPECT_FALSE(CogoDivisionPoint({2, 2}, {2, 2}, 5, r));
    for (const Z dir : {Z(1, 0), Z(0, 1), Z(1, 1), Z(-3, 7), Z(0.001, 1000)}) {
        SCOPED_TRACE(dir.real());
        const Z a(100, 200), c(150, 260);
        // The second line runs against the first and is five times as long, so parallel lines must
        // be recognised whatever their sense or length.
        EXPECT_FALSE(CogoLineIntersection(AsEN(a), AsEN(a + dir), AsEN(c), AsEN(c - 5.0 * dir), r));
    }
    EXPECT_FALSE(CogoLineIntersection({1, 1}, {1, 1}, {0, 0}, {5, 3}, r));
    EXPECT_EQ(r.E, -99);
}

TEST(CogoGeometry, ObliqueLinesMatchComplexGeometry) {
    const Z p1(2512.3, 4411.7), p2(2530.9, 4399.2), p3(2520.0, 4420.5), p4(2500.1, 4380.0);
    const Z u = (p2 - p1) / std::abs(p2 - p1);
    CogoEN r;
    // Foot and mirror: the projection of p3 on the line.
    const Z rel = (p3 - p1) / u;
    const Z foot = p1 + rel.real() * u, mirror = p1 + std::conj(rel) * u;
    ASSERT_TRUE(CogoPerpendicularFoot(AsEN(p1), AsEN(p2), AsEN(p3), r));
    EXPECT_NEAR(std::abs(AsZ(r) - foot), 0, 1e-9);
    ASSERT_TRUE(CogoMirrorPoint(AsEN(p1), AsEN(p2), AsEN(p3), r));
    EXPECT_NEAR(std::abs(AsZ(r) - mirror), 0, 1e-9);
    // Offset point: d2 back from p2, d1 to the left (a turn of -90 degrees in azimuth).
    ASSERT_TRUE(CogoOffsetPoint(AsEN(p1), AsEN(p2), 4.5, 6.25, r));
    EXPECT_NEAR(std::abs(AsZ(r) - (p2 - 6.25 * u + 4.5 * u * Z(0, -1))), 0, 1e-9);
    // Division point.
    ASSERT_TRUE(CogoDivisionPoint(AsEN(p1), AsEN(p2), -7.5, r));
    EXPECT_NEAR(std::abs(AsZ(r) - (p2 - 7.5 * u)), 0, 1e-9);
    // Distance on line: on the line, d from p3, on the side of the foot towards p1.
    ASSERT_TRUE(CogoDistanceOnLine(AsEN(p1), AsEN(p2), AsEN(p3), 12.0, r));
    EXPECT_NEAR(std::abs(AsZ(r) - p3), 12.0, 1e-9);
    EXPECT_NEAR(((AsZ(r) - p1) / u).imag(), 0, 1e-9);
    EXPECT_LT(((AsZ(r) - foot) / u).real(), 0);
    // Line intersection: on both lines.
    ASSERT_TRUE(CogoLineIntersection(AsEN(p1), AsEN(p2), AsEN(p3), AsEN(p4), r));
    EXPECT_NEAR(((AsZ(r) - p1) / u).imag(), 0, 1e-9);
    EXPECT_NEAR(((AsZ(r) - p3) / ((p4 - p3) / std::abs(p4 - p3))).imag(), 0, 1e-9);
    // Perpendicular side: d from p2, square to the line, on the tap's side.
    const Z tap = p2 + 3.0 * u * Z(0, 1) - u;
    ASSERT_TRUE(CogoPerpendicularSide(AsEN(p1), AsEN(p2), AsEN(tap), 5, r));
    EXPECT_NEAR(std::abs(AsZ(r) - (p2 + 5.0 * u * Z(0, 1))), 0, 1e-9);
}

class CogoOnPointList : public ::testing::Test {
protected:
    // The constructions work on the global point list and number counter, so each test starts from
    // the same four points. The gap between 3 and 7 matters: the next number has to be 8, not the
    // count plus one.
    void SetUp() override {
        g_surveyPoints.RemoveAll();
        Add(1, 0, 0);
        Add(2, 10, 0);
        Add(3, 4, 3);
        Add(7, 0, 10);
        g_nLastPointNumber = 7;
    }
    void TearDown() override {
        g_surveyPoints.RemoveAll();
        g_nLastPointNumber = 0;
    }
    // Add leaves g_nLastPointNumber alone. Attribute 2 marks the stored points, so a test can tell
    // that an existing point came back with its own data.
    static void Add(int number, double E, double N) {
        CSurveyPoint p;
        p.number = number;
        p.east = E;
        p.north = N;
        p.attribute = 2;
        g_surveyPoints.Add(p);
    }
};

TEST_F(CogoOnPointList, NewPointsAreNumberedAndExistingPointsRecognised) {
    CSurveyPoint r;
    EXPECT_EQ(RunCogoPerpendicularFoot(L"1", L"2", L"3", r), CogoNewPoint);
    EXPECT_EQ(r.number, 8);
    EXPECT_TRUE(r.HidesHeight()) << "a constructed point has no height of its own";
    EXPECT_EQ(g_nLastPointNumber, 8);
    ExpectAt({r.east, r.north}, 4, 0);
    // Distance 5 from point 3 reaches point 1 itself.
    EXPECT_EQ(RunCogoDistanceOnLine(L"1", L"2", L"3", L"5", r), CogoExistingPoint);
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.attribute, 2);
    EXPECT_EQ(g_nLastPointNumber, 8);
    EXPECT_EQ(RunCogoDivisionPoint(L"1", L"2", L"0", r), CogoExistingPoint);
    EXPECT_EQ(r.number, 2);
    // 0.04 east and 0.06 north of an existing point is new; 0.04 and 0.04 is that point.
    EXPECT_EQ(RunCogoOffsetPoint(L"1", L"2", L"0.06", L"5.96", r), CogoNewPoint);
    EXPECT_EQ(r.number, 9);
    // Point 20 sits at (4, 0), so the next call's (4.04, 0.04) falls within the tolerance around
    // it.
    Add(20, 4.0, 0.0);
    EXPECT_EQ(RunCogoOffsetPoint(L"1", L"2", L"0.04", L"5.96", r), CogoExistingPoint);
    EXPECT_EQ(r.number, 20);
    EXPECT_EQ(RunCogoLineIntersection(L"1", L"2", L"3", L"7", r), CogoNewPoint);
    EXPECT_EQ(RunCogoMirrorPoint(L"1", L"2", L"3", r), CogoNewPoint);
    ExpectAt({r.east, r.north}, 4, -3);
}

TEST_F(CogoOnPointList, MissingPointsInFieldOrderAndConstructionsWithoutResult) {
    CSurveyPoint r;
    EXPECT_EQ(RunCogoLineIntersection(L"5", L"6", L"8", L"9", r), CogoPoint1Missing);
    EXPECT_EQ(RunCogoLineIntersection(L"1", L"6", L"8", L"9", r), CogoPoint2Missing);
    EXPECT_EQ(RunCogoLineIntersection(L"1", L"2", L"8", L"9", r), CogoPoint3Missing);
    EXPECT_EQ(RunCogoLineIntersection(L"1", L"2", L"3", L"9", r), CogoPoint4Missing);
    EXPECT_EQ(RunCogoPerpendicularFoot(L"", L"", L"", r), CogoPoint1Missing);   // empty reads as 0
    EXPECT_EQ(RunCogoPerpendicularFoot(L" 1.9x", L"2", L"3", r), CogoNewPoint); // truncated to 1
    EXPECT_EQ(RunCogoPerpendicularFoot(L"1", L"1", L"3", r), CogoNoResult);
    EXPECT_EQ(RunCogoMirrorPoint(L"2", L"2", L"3", r), CogoNoResult);
    EXPECT_EQ(RunCogoLineIntersection(L"1", L"2", L"3", L"3", r), CogoNoResult);
    EXPECT_EQ(RunCogoDistanceOnLine(L"1", L"2", L"3", L"2.9", r), CogoNoResult);
    // Only the field truncated to 1 led to a new point, which took number 8; the failed calls used
    // up none.
    EXPECT_EQ(g_nLastPointNumber, 8);
    EXPECT_EQ(CogoFieldNumber(L"65537"), 1); // cut to 16 bits
    // Truncation goes towards zero; rounding down would give -4.
    EXPECT_EQ(CogoFieldNumber(L"-3.7"), -3);
}

} // namespace
