// The calculators' computations against an independent route: complex-number geometry with z = x + iy
// (north + i east), where an azimuth is arg z and a turn to the right multiplies by e^(i angle); and the
// worked cases of the field manual.
#include "calc/CogoMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Z = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// An angle of 0 points north along the real axis. The length must not be negative, since
// std::polar leaves that case undefined.
Z Polar(double length, double radians) {
    return std::polar(length, radians);
}

struct PointCase {
    const char *name;
    double xA, yA, xB, yB;
};
// The inverse, forward and offset tests share these rows. The two ends of a row must differ,
// because the offset test divides by their distance.
const PointCase kLines[] = {
    {"north", 0, 0, 10, 0},
    {"east", 100, 200, 100, 260},
    {"south-west", 5, 5, -20, -7},
    {"steep", 1000, 2000, 1000.5, 2100},
    {"large coordinates", 3456789.123, 512345.678, 3456800.5, 512330.25},
};

TEST(InverseCalc, AzimuthDistanceAndHeightDifferenceMatchComplexGeometry) {
    for (const PointCase &c : kLines) {
        SCOPED_TRACE(c.name);
        const InverseResult r = InverseCalc(c.xA, c.yA, 12.5, c.xB, c.yB, 10.0);
        const Z d = Z(c.xB, c.yB) - Z(c.xA, c.yA);
        // arg gives -180 to 180 degrees, while an azimuth runs from 0 up to 360. The south-west
        // row has d = (-25, -12), which comes out as -154.36 and becomes 205.64.
        double az = std::arg(d) / kDeg;
        if (az < 0)
            az += 360;
        EXPECT_NEAR(r.azimuth, az, 1e-9);
        EXPECT_NEAR(r.distance, std::abs(d), 1e-9);
        EXPECT_DOUBLE_EQ(r.heightDiff, -2.5);
    }
    // The four axis directions and the coincident points of the manual.
    EXPECT_DOUBLE_EQ(InverseCalc(0, 0, 0, 0, 5, 0).azimuth, 90.0);
    EXPECT_DOUBLE_EQ(InverseCalc(0, 0, 0, 0, -5, 0).azimuth, 270.0);
    EXPECT_DOUBLE_EQ(InverseCalc(0, 0, 0, -5, 0, 0).azimuth, 180.0);
    EXPECT_DOUBLE_EQ(InverseCalc(0, 0, 0, 5, 0, 0).azimuth, 0.0);
    // Coincident points have no direction; the rule is azimuth 0 and distance 0, not NaN.
    const InverseResult same = InverseCalc(3, 4, 0, 3, 4, 0);
    EXPECT_EQ(same.azimuth, 0.0);
    EXPECT_EQ(same.distance, 0.0);
}

TEST(ForwardCalc, PointAtAzimuthAndDistance) {
    double x = 0, y = 0;
    // ForwardCalc takes its azimuth in radians whereas InverseCalc returns degrees, so chaining
    // them needs the factor kDeg.
    ForwardCalc(0, 0, 90.5 * kDeg, 10, x, y);
    EXPECT_NEAR(x, 10 * std::cos(90.5 * kDeg), 1e-12);
    EXPECT_NEAR(y, 10 * std::sin(90.5 * kDeg), 1e-12);
    for (const PointCase &c : kLines) {
        SCOPED_TRACE(c.name);
        const Z d = Z(c.xB, c.yB) - Z(c.xA, c.yA);
        // arg is passed on without shifting it into 0 to 2 pi, so negative azimuths have to work
        // too.
        ForwardCalc(c.xA, c.yA, std::arg(d), std::abs(d), x, y);
        EXPECT_NEAR(x, c.xB, 1e-6);
        EXPECT_NEAR(y, c.yB, 1e-6);
    }
}

// The crossing of two lines as complex numbers: z1 + t (z2 - z1) with t from the cross products.
bool CrossingReference(Z z1, Z z2, Z z3, Z z4, Z &p) {
    // This is a.re * b.im - a.im * b.re. It is zero when the vectors are parallel or when one has
    // no length, so the single test on den covers both kinds of refusal.
    const auto cross = [](Z a, Z b) { return std::imag(std::conj(a) * b); };
    const double den = cross(z2 - z1, z4 - z3);
    if (std::fabs(den) < 1e-9)
        return false;
    // For the diagonals den is -200 and the other cross product -100, so t = 0.5 and the crossing
    // is (5, 5).
    p = z1 + cross(z3 - z1, z4 - z3) / den * (z2 - z1);
    return true;
}

TEST(LineIntersection, CrossingsOfEveryDirectionMatchComplexGeometry) {
    const struct {
        const char *name;
        double p[8];
        bool meets;
    } cases[] = {
        {"x axis and a line of constant y", {0, 0, 10, 0, 5, -5, 5, 5}, true},
        {"diagonals", {0, 0, 10, 10, 0, 10, 10, 0}, true},
        {"line 1 of constant y", {3, 0, 3, 9, 0, 5, 10, 5}, true},
        {"oblique lines", {1.5, 2.25, 7.75, -3.0, -4.0, -4.0, 6.0, 11.0}, true},
        {"large coordinates",
         {3456789.1, 512345.6, 3456900.2, 512400.7, 3456850.0, 512300.0, 3456820.0, 512500.0},
         true},
        {"both of constant x", {0, 0, 0, 10, 5, 0, 5, 10}, false},
        {"both of constant y", {0, 0, 10, 0, 0, 5, 10, 5}, false},
        {"parallel oblique", {0, 0, 10, 10, 0, 5, 10, 15}, false},
        {"parallel oblique, opposite senses", {0, 0, 3, 7, 10, 1, 4, -13}, false},
        {"parallel, one line of constant x in the other order", {2, 0, 2, 1, 3, 5, 3, -5}, false},
        {"same line", {0, 0, 1, 2, 2, 4, 3, 6}, false},
        {"line 1 of two equal points", {4, 4, 4, 4, 0, 0, 10, 3}, false},
        {"line 2 of two equal points", {0, 0, 10, 3, 4, 4, 4, 4}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double *p = c.p;
        double x = -99, y = -99;
        const int found = LineIntersection(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], x, y);
        Z ref;
        // The row's own meets flag is checked against the reference first, so a row entered
        // wrongly stops the test instead of looking like a failure of LineIntersection.
        ASSERT_EQ(CrossingReference(Z(p[0], p[1]), Z(p[2], p[3]), Z(p[4], p[5]), Z(p[6], p[7]), ref),
                  c.meets);
        EXPECT_EQ(found, c.meets ? 1 : 0);
        if (c.meets) {
            EXPECT_NEAR(x, ref.real(), 1e-6);
            EXPECT_NEAR(y, ref.imag(), 1e-6);
        } else {
            EXPECT_EQ(x, -99); // outputs untouched
            EXPECT_EQ(y, -99);
        }
    }
}

// The point at distances dA and dB: the angle at A from the law of cosines, turned from A -> B towards
// the side (right = +).
Z CirclesReference(Z a, Z b, double dA, double dB, int side) {
    const double D = std::abs(b - a);
    // Needs dA and D above zero and circles that meet, or the result is NaN. For base 7 with
    // distances 15 and 20 the cosine is (225 + 49 - 400) / 210 = -0.6, which puts the point at 15
    // * -0.6 = -9 along the base, behind the start, and 12 beside it.
    const double alpha = std::acos((dA * dA + D * D - dB * dB) / (2 * dA * D));
    return a + Polar(dA, std::arg(b - a) + (side == SideRight ? alpha : -alpha));
}

struct CircleCase {
    const char *name;
    double xA, yA, xB, yB, dA, dB;
};
// Each base must be shorter than dA + dB and longer than their difference, since the reference
// cannot handle circles that miss. In the last row the foot is at (625 + 100 - 256) / 20 = 23.45,
// beyond the end at 10.
const CircleCase kCircles[] = {
    {"the manual's square", 0, 0, 10, 0, 7.0710678, 7.0710678},
    {"foot behind the start", 0, 0, 7, 0, 15, 20},
    {"east-west base", 100, 100, 100, 150, 30, 40},
    {"oblique base", 2500.25, 3100.5, 2480.75, 3155.0, 41.3, 33.8},
    {"start and end at equal y", 10, 20, 60, 20, 30, 40},
    {"foot behind the end", 0, 0, 10, 0, 25, 16},
};

TEST(DistanceIntersection, BothSidesMatchTheLawOfCosines) {
    for (const CircleCase &c : kCircles) {
        for (int side : {SideLeft, SideRight}) {
            SCOPED_TRACE(testing::Message() << c.name << " side " << side);
            double x = 0, y = 0;
            ASSERT_EQ(DistanceIntersection(c.xA, c.yA, c.xB, c.yB, c.dA, c.dB, x, y, side), 1);
            const Z ref = CirclesReference(Z(c.xA, c.yA), Z(c.xB, c.yB), c.dA, c.dB, side);
            EXPECT_NEAR(x, ref.real(), 1e-6);
            EXPECT_NEAR(y, ref.imag(), 1e-6);
            // Both sides satisfy the two distances, so these checks alone would not notice left
            // and right exchanged; the comparison with ref does.
            EXPECT_NEAR(std::abs(Z(x, y) - Z(c.xA, c.yA)), c.dA, 1e-6);
            EXPECT_NEAR(std::abs(Z(x, y) - Z(c.xB, c.yB)), c.dB, 1e-6);
        }
    }
    double x = 0, y = 0;
    ASSERT_EQ(DistanceIntersection(0, 0, 7, 0, 15, 20, x, y, SideRight), 1);
    EXPECT_NEAR(x, -9, 1e-9);
    EXPECT_NEAR(y, 12, 1e-9);
}

TEST(DistanceIntersection, RefusesWhatCannotMeetAndAcceptsADistanceOfZero) {
    double x = 0, y = 0;
    EXPECT_EQ(DistanceIntersection(0, 0, 10, 0, 0, 10, x, y, SideLeft), 1); // the start point itself
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_EQ(DistanceIntersection(0, 0, 10, 0, 5, 5, x, y, SideLeft), 1); // touching circles
    EXPECT_NEAR(x, 5, 1e-6);
    // Where circles touch, the sideways distance is a square root near zero, which magnifies
    // rounding: an error of 1e-10 under the root is already 1e-5 in y. Hence the wider tolerance.
    EXPECT_NEAR(y, 0, 1e-3);
    const struct {
        const char *name;
        double xA, yA, xB, yB, dA, dB;
    } refused[] = {
        {"negative start distance", 0, 0, 10, 0, -1, 10},
        {"negative end distance", 0, 0, 10, 0, 10, -1},
        {"coincident points", 5, 5, 5, 5, 3, 3},
        {"too short to meet", 0, 0, 10, 0, 3, 4},
        {"one circle inside the other", 0, 0, 10, 0, 30, 5},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        x = y = -99;
        EXPECT_EQ(DistanceIntersection(c.xA, c.yA, c.xB, c.yB, c.dA, c.dB, x, y, SideRight), 0);
        EXPECT_EQ(x, -99);
        EXPECT_EQ(y, -99);
    }
}

TEST(CircleDistanceIntersection, BothSidesMatchTheLawOfCosines) {
    for (const CircleCase &c : kCircles) {
        for (int side : {SideLeft, SideRight}) {
            SCOPED_TRACE(testing::Message() << c.name << " side " << side);
            double x = 0, y = 0;
            // Starts without a value, so the callee has to set it on success as well as on
            // refusal.
            DistIntersectError error;
            ASSERT_EQ(CircleDistanceIntersection(c.xA, c.yA, c.xB, c.yB, c.dA, c.dB, x, y, side, error), 1);
            EXPECT_EQ(error, DistIntersectError::None);
            const Z ref = CirclesReference(Z(c.xA, c.yA), Z(c.xB, c.yB), c.dA, c.dB, side);
            EXPECT_NEAR(x, ref.real(), 1e-5);
            EXPECT_NEAR(y, ref.imag(), 1e-5);
        }
    }
    // Every direction of the base line, around the compass.
    for (int deg = 0; deg < 360; deg += 15) {
        SCOPED_TRACE(deg);
        // The 24 bearings take in the four axis directions, where one coordinate difference
        // vanishes. 30, 40 and 50 form a right-angled triangle, so the circles cross well clear of
        // touching.
        const Z a(500, 700), b = a + Polar(50, deg * kDeg);
        for (int side : {SideLeft, SideRight}) {
            double x = 0, y = 0;
            DistIntersectError error;
            ASSERT_EQ(
                CircleDistanceIntersection(a.real(), a.imag(), b.real(), b.imag(), 30, 40, x, y, side, error),
                1);
            const Z ref = CirclesReference(a, b, 30, 40, side);
            EXPECT_NEAR(x, ref.real(), 1e-5);
            EXPECT_NEAR(y, ref.imag(), 1e-5);
        }
    }
}

TEST(CircleDistanceIntersection, EachRefusalHasItsOwnReason) {
    // The first three rows also have a sum shorter than the base, so they pin that the distances
    // are checked before the sum. In the SumTooShort row 4 + 6 equals the base of 10: touching
    // circles are refused here, while DistanceIntersection accepts them, as it does a distance of
    // zero.
    const struct {
        double xA, yA, xB, yB, dA, dB;
        DistIntersectError error;
    } cases[] = {
        {0, 0, 10, 0, 0, 5, DistIntersectError::StartDistance},
        {0, 0, 10, 0, -3, 5, DistIntersectError::StartDistance},
        {0, 0, 10, 0, 5, 0, DistIntersectError::EndDistance},
        {4, 4, 4, 4, 5, 5, DistIntersectError::SamePoint},
        {0, 0, 10, 0, 4, 6, DistIntersectError::SumTooShort},
        {0, 0, 10, 0, 30, 5, DistIntersectError::DifferenceTooLong},
    };
    for (const auto &c : cases) {
        double x = -99, y = -99;
        DistIntersectError error;
        EXPECT_EQ(CircleDistanceIntersection(c.xA, c.yA, c.xB, c.yB, c.dA, c.dB, x, y, SideLeft, error), 0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(x, -99);
    }
}

TEST(OffsetPoint, BothModesAndSidesMatchComplexGeometry) {
    for (const PointCase &c : kLines) {
        const Z s(c.xA, c.yA), e(c.xB, c.yB);
        const Z u = (e - s) / std::abs(e - s);
        for (int side : {SideLeft, SideRight}) {
            SCOPED_TRACE(testing::Message() << c.name << " side " << side);
            const double turn = side == SideRight ? 1 : -1;
            double x = 0, y = 0;
            // Mode 0 measures 4.5 from the start along the line, then 3.25 square to it.
            ASSERT_EQ(OffsetPoint(c.xA, c.yA, c.xB, c.yB, 4.5, 3.25, x, y, side, 0), 1);
            Z ref = s + 4.5 * u + 3.25 * u * Polar(1, turn * kPi / 2);
            EXPECT_NEAR(x, ref.real(), 1e-6);
            EXPECT_NEAR(y, ref.imag(), 1e-6);
            // In mode 1 the same two arguments are a distance from the end and an angle in
            // radians, turned from the line's prolongation to the chosen side.
            ASSERT_EQ(OffsetPoint(c.xA, c.yA, c.xB, c.yB, 6.0, 30 * kDeg, x, y, side, 1), 1);
            ref = e + 6.0 * u * Polar(1, turn * 30 * kDeg);
            EXPECT_NEAR(x, ref.real(), 1e-6);
            EXPECT_NEAR(y, ref.imag(), 1e-6);
        }
    }
    double x = -99, y = -99;
    // The manual's cases.
    OffsetPoint(0, 0, 10, 0, 5, 90 * kDeg, x, y, SideLeft, 1);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, -5, 1e-9);
    OffsetPoint(0, 0, 10, 0, 5, 0, x, y, SideLeft, 1);
    EXPECT_NEAR(x, 15, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    // Equal end points, a negative distance and a negative angle are refused; the -99 must outlast
    // all three calls.
    x = y = -99;
    EXPECT_EQ(OffsetPoint(3, 3, 3, 3, 1, 1, x, y, SideLeft, 0), 0);
    EXPECT_EQ(OffsetPoint(0, 0, 10, 0, -1, 1, x, y, SideLeft, 0), 0);
    EXPECT_EQ(OffsetPoint(0, 0, 10, 0, 1, -1, x, y, SideLeft, 1), 0);
    EXPECT_EQ(x, -99);
}

TEST(DeflectionOffset, DistancesOffsetAndAngleMatchComplexGeometry) {
    const struct {
        double xP, yP;
    } points[] = {{15, 5}, {15, -5}, {4, 3}, {-6, 2.5}, {10.5, -30}, {3, 0.001}};
    const Z s(2, 1), e(12, 6);
    const Z u = (e - s) / std::abs(e - s);
    for (const auto &p : points) {
        SCOPED_TRACE(testing::Message() << p.xP << "," << p.yP);
        double sd, ed, off, defl;
        CString dms, dec;
        ASSERT_EQ(
            DeflectionOffset(s.real(), s.imag(), e.real(), e.imag(), p.xP, p.yP, sd, ed, off, defl, dms, dec),
            1);
        // In this frame the real part runs along the line and the imaginary part to its right,
        // seen once from the start and once from the end. The three distances come back without
        // sign; only defl keeps one, positive to the right, measured at the end from the
        // prolongation.
        const Z fromS = (Z(p.xP, p.yP) - s) / u, fromE = (Z(p.xP, p.yP) - e) / u;
        EXPECT_NEAR(off, std::fabs(fromS.imag()), 1e-6);
        EXPECT_NEAR(sd, std::fabs(fromS.real()), 1e-6);
        EXPECT_NEAR(ed, std::fabs(fromE.real()), 1e-6);
        EXPECT_NEAR(defl, std::arg(fromE) / kDeg, 1e-6);
    }
}

TEST(DeflectionOffset, TextsOfTheManual) {
    double sd, ed, off, defl;
    CString dms, dec;
    // The point lies 5 past the end and 5 to the right, so the deflection is atan(5 / 5) = 45
    // degrees. The two texts differ in layout: only the one with minutes and seconds has a blank
    // after the colon.
    ASSERT_EQ(DeflectionOffset(0, 0, 10, 0, 15, 5, sd, ed, off, defl, dms, dec), 1);
    EXPECT_NEAR(off, 5, 1e-9);
    EXPECT_NEAR(sd, 15, 1e-9);
    EXPECT_NEAR(ed, 5, 1e-9);
    EXPECT_EQ(dms, CString(L"右偏: 45度0分0.0000秒"));
    EXPECT_EQ(dec, CString(L"右偏:45.000000度"));
    DeflectionOffset(0, 0, 10, 0, 15, -5, sd, ed, off, defl, dms, dec);
    EXPECT_EQ(dec, CString(L"左偏:45.000000度"));
    // On the prolongation; between start and end the offset is 0 and no root of a negative rounding
    // result turns into NaN.
    DeflectionOffset(0, 0, 10, 0, 20, 0, sd, ed, off, defl, dms, dec);
    EXPECT_EQ(dec, CString(L"左偏:0.000000度"));
    DeflectionOffset(0.1, 0.7, 10.3, 0.7, 4.9, 0.7, sd, ed, off, defl, dms, dec);
    EXPECT_EQ(dec, CString(L"右偏:180.000000度"));
    EXPECT_FALSE(std::isnan(off) || std::isnan(sd) || std::isnan(ed));
    EXPECT_NEAR(sd, 4.8, 1e-6);
    // A deflection a hair below 45 degrees carries its 60 seconds into the minutes.
    const double a = (45.0 - 1e-8) * kDeg;
    DeflectionOffset(0, 0, 10, 0, 10 + 10 * std::cos(a), 10 * std::sin(a), sd, ed, off, defl, dms, dec);
    EXPECT_EQ(dms, CString(L"右偏: 45度0分0.0000秒"));
    double untouched = -1;
    EXPECT_EQ(DeflectionOffset(1, 1, 1, 1, 5, 5, untouched, ed, off, defl, dms, dec), 0);
    EXPECT_EQ(untouched, -1);
}

TEST(VertexAngle, HorizontalAndVerticalAnglesAndDegenerateVertices) {
    double r = 0;
    ASSERT_TRUE(VertexAngle(0, 10, 0, 10, 0, 0, 0, 0, 0, false, r));
    EXPECT_NEAR(r, kPi / 2, 1e-12);
    // The vertex comes last, after the ends of the two legs. With the flag set the heights count:
    // one leg is level and the other climbs at 45 degrees the opposite way, giving 135, where a
    // plan view would give 180.
    ASSERT_TRUE(VertexAngle(0, -10, 0, 0, 10, 10, 0, 0, 0, true, r));
    EXPECT_NEAR(r / kDeg, 135, 1e-9);
    // Straight through the vertex: a cosine of -1 - rounding is clamped.
    ASSERT_TRUE(VertexAngle(0.1, 0.3, 0, 0.1 + 3 * 0.7, 0.3 + 3 * 0.3, 0, 0.1 + 0.7, 0.3 + 0.3, 0, false, r));
    EXPECT_NEAR(r, kPi, 1e-6);
    EXPECT_FALSE(std::isnan(r));
    for (int i = 0; i < 30; ++i) { // random leg pairs against arg of the quotient
        // Lengths and directions follow from i, so each run uses the same thirty pairs. Neither
        // leg shrinks to zero: the second is still 5.1 long at i = 29.
        const Z v(i * 1.7, -i * 0.3), p1 = v + Polar(3 + i, i * 0.41), p2 = v + Polar(8 - i * 0.1, -i * 0.77);
        ASSERT_TRUE(
            VertexAngle(p1.real(), p1.imag(), 0, p2.real(), p2.imag(), 0, v.real(), v.imag(), 0, false, r));
        // The argument of the quotient is the signed turn between the legs; fabs folds it to the
        // unsigned angle from 0 to pi that VertexAngle returns.
        EXPECT_NEAR(r, std::fabs(std::arg((p1 - v) / (p2 - v))), 1e-9);
    }
    EXPECT_FALSE(VertexAngle(0, 0, 0, 0, 0, 0, 0, 0, 0, false, r));
    EXPECT_FALSE(VertexAngle(0, 0, 0, 5, 5, 0, 0, 0, 0, false, r)); // one leg of length 0
    double off = -1;
    EXPECT_FALSE(OffsetFromLine(1, 1, 1, 1, 5, 5, off));
    EXPECT_EQ(off, -1);
    ASSERT_TRUE(OffsetFromLine(0, 0, 0, 10, 0.5, 3, off));
    EXPECT_NEAR(off, 0.5, 1e-9);
}

TEST(LineMidpoint, RoundsToTheMillimetre) {
    double x, y;
    // The mean of 100.0008 becomes 100.001, in step with the three decimals of the midpoint rows.
    LineMidpoint(100.0004, 0, 100.0012, 0, x, y);
    EXPECT_DOUBLE_EQ(x, 100.001);
    EXPECT_DOUBLE_EQ(y, 0);
}

TEST(SplitAzimuth, PartsAndTheCarryOfSixtySeconds) {
    DmsParts p = SplitAzimuth(45 + 3 / 60.0 + 7.5 / 3600.0);
    EXPECT_EQ(p.degrees, 45);
    EXPECT_EQ(p.minutes, 3);
    EXPECT_NEAR(p.seconds, 7.5, 1e-6);
    // The carry reaches 360 degrees and wraps to 0, the same parts that the packed azimuth
    // 0.00.0000 shows in the report test.
    p = SplitAzimuth(359.99999999);
    EXPECT_EQ(p.degrees, 0);
    EXPECT_EQ(p.minutes, 0);
    EXPECT_EQ(p.seconds, 0);
    // The carry runs through two places: 59.99996 seconds count as 60, which makes 60 minutes, and
    // the degrees go from 10 to 11.
    p = SplitAzimuth(10 + 59 / 60.0 + 59.99996 / 3600.0);
    EXPECT_EQ(p.degrees, 11);
    EXPECT_EQ(p.minutes, 0);
}

} // namespace
