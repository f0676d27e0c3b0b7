// Geodetic <-> earth-centred Cartesian coordinates.
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace geodesy;

namespace {

// Checks the conversion between geodetic and earth-centred coordinates on a worked point, a
// round-trip grid, the equatorial plane and input with no proper answer. BlhToXyz takes degrees,
// but XyzToBlh returns radians, so results are converted before comparison. The ellipsoid must be
// set before either call.
CCoordTransform Wgs84() {
    CCoordTransform t;
    t.SetEllipsoid(kWgs84SemiMajor, kWgs84InvFlattening);
    return t;
}

} // namespace

TEST(Geocentric, WorkedWgs84PointConvertsBothWays) {
    CCoordTransform t = Wgs84();
    double X = 0, Y = 0, Z = 0;
    t.BlhToXyz(30.0, 114.0, 50.0, X, Y, Z);
    EXPECT_NEAR(X, -2248562.1597, 1e-4);
    EXPECT_NEAR(Y, 5050353.2992, 1e-4);
    EXPECT_NEAR(Z, 3170398.7354, 1e-4);
    double B = 0, L = 0, H = 0;
    t.XyzToBlh(X, Y, Z, B, L, H);
    // The tolerance is 1e-11 rad turned into degrees, less than 0.1 mm on the ground.
    EXPECT_NEAR(B * kRadToDeg, 30.0, 1e-11 * kRadToDeg);
    EXPECT_NEAR(L * kRadToDeg, 114.0, 1e-11 * kRadToDeg);
    EXPECT_NEAR(H, 50.0, 1e-5);
}

TEST(Geocentric, RoundTripReturnsInputOnAGridIncludingEquatorAndPoles) {
    CCoordTransform t;
    t.SetEllipsoid(6378245.0, 298.3);
    // The values beside the equator and the poles matter most: there the sine or cosine of the
    // latitude nears zero, and a height formula dividing by it loses accuracy.
    for (double B : {-90.0, -89.9999, -45.0, -1e-7, 0.0, 1e-7, 0.5, 30.0, 60.0, 89.99, 90.0})
        for (double L : {-179.5, 0.0, 117.0, 180.0})
            for (double H : {-100.0, 0.0, 2000.0, 20200000.0}) {
                double X = 0, Y = 0, Z = 0, Bo = 0, Lo = 0, Ho = 0;
                t.BlhToXyz(B, L, H, X, Y, Z);
                t.XyzToBlh(X, Y, Z, Bo, Lo, Ho);
                EXPECT_NEAR(Bo * kRadToDeg, B, 1e-9) << B << " " << L << " " << H;
                if (std::fabs(B) < 90.0) { // longitude is undefined at a pole
                    // A longitude of 180 may come back as -180; remainder makes that difference of
                    // 360 count as zero.
                    EXPECT_NEAR(std::remainder(Lo * kRadToDeg - L, 360.0), 0.0, 1e-9) << B << " " << L;
                }
                EXPECT_NEAR(Ho, H, 1e-4) << B << " " << L << " " << H;
            }
}

TEST(Geocentric, PointOnEquatorialPlaneHasFiniteHeight) {
    CCoordTransform t = Wgs84();
    // Starting from 1 shows that the zeros expected below were really written.
    double B = 1, L = 1, H = 1;
    t.XyzToBlh(kWgs84SemiMajor + 123.25, 0.0, 0.0, B, L, H);
    EXPECT_EQ(B, 0.0);
    EXPECT_EQ(L, 0.0);
    EXPECT_NEAR(H, 123.25, 1e-9);
    // A point 10 m inside the ellipsoid must give a negative height.
    t.XyzToBlh(0.0, -(kWgs84SemiMajor - 10.0), 0.0, B, L, H);
    EXPECT_NEAR(L * kRadToDeg, -90.0, 1e-12);
    EXPECT_NEAR(H, -10.0, 1e-9);
}

TEST(Geocentric, UnsettledInputEndsWithoutHanging) {
    CCoordTransform t = Wgs84();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double B = 0, L = 0, H = 0;
    t.XyzToBlh(0.0, 0.0, 0.0, B, L, H); // the earth's centre has no latitude
    // Comparisons with NaN are false, so a loop waiting for convergence needs another way to end.
    t.XyzToBlh(nan, 1.0, 1.0, B, L, H);
    EXPECT_TRUE(std::isnan(B));
    // A degenerate ellipsoid still returns.
    CCoordTransform odd;
    odd.SetEllipsoid(6378137.0, 0.0);
    odd.XyzToBlh(-2248562.1597, 5050353.2992, 3170398.7354, B, L, H);
    SUCCEED();
}
