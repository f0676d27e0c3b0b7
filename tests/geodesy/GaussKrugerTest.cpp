// Gauss-Krueger projection and the ellipsoid, against PROJ's transverse Mercator (reference tables in
// tests/data/geodesy) and the worked values of the handheld's documentation.
#include "ReferenceData.h"
#include "TableKinds.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/Ellipsoids.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

// Checks the projection in both directions against reference tables, worked values and its own
// round trip. MakeGauss sets the ellipsoid and then the projection on a fresh transform, which the
// tests then call. GaussForward takes degrees and gives x as northing and y as easting in metres,
// while GaussInverse returns radians, so its results are multiplied by kRadToDeg before
// comparison. The last test checks the ellipsoid table that the round-trip test loops over.
constexpr double kGridTolerance = 0.001;       // metres
// About 0.1 mm along a meridian, so the inverse is held ten times tighter than the forward grid.
constexpr double kInverseToleranceDeg = 1e-9;  // decimal degrees

// The central meridian comes before the false northing and easting here, but after them in
// SetProjection; both orders are plain doubles, so a mix-up would compile.
CCoordTransform MakeGauss(double a, double invf, double cm, double fn, double fe, double k0 = 1.0,
                          double originLat = 0.0, double projHeight = 0.0) {
    CCoordTransform t;
    t.SetEllipsoid(a, invf);
    t.SetProjection(fn, fe, cm, k0, originLat, projHeight);
    return t;
}

} // namespace

TEST(GaussKruger, ForwardMatchesProjWithin1mmOnEveryReferenceRow) {
    const int rows = refdata::ForEachTableRow(IsGaussTable, [](const refdata::Row &r) {
        CCoordTransform t = MakeGauss(r["a"], r["invf"], r["cm"], 0.0, r["fe"]);
        double x = 0, y = 0;
        t.GaussForward(r["lat"], r["lon"], x, y);
        EXPECT_NEAR(x, r["x"], kGridTolerance) << r.where;
        EXPECT_NEAR(y, r["y"], kGridTolerance) << r.where;
    });
    // Without this the test would pass when no table row was found, as the lambda would never run.
    EXPECT_GT(rows, 0);
}

TEST(GaussKruger, InverseMatchesProjWithin1e9DegreesOnEveryReferenceRow) {
    const int rows = refdata::ForEachTableRow(IsGaussTable, [](const refdata::Row &r) {
        CCoordTransform t = MakeGauss(r["a"], r["invf"], r["cm"], 0.0, r["fe"]);
        double B = 0, L = 0;
        // A failed ASSERT inside the lambda leaves only the lambda, so it ends the checks of this
        // row and not the test function itself.
        ASSERT_TRUE(t.GaussInverse(r["x"], r["y"], B, L));
        EXPECT_NEAR(B * kRadToDeg, r["lat"], kInverseToleranceDeg) << r.where;
        EXPECT_NEAR(L * kRadToDeg, r["lon"], kInverseToleranceDeg) << r.where;
    });
    EXPECT_GT(rows, 0);
}

TEST(GaussKruger, InverseReturnsInputWithin4Degrees) {
    for (const EllipsoidRow &e : kEllipsoids) {
        // The custom entry has a semi-major axis of 0 in the table and cannot be projected with.
        if (e.nCoord == kEllipsoidCustom)
            continue;
        // The second height makes the inverse undo an enlarged ellipsoid as well as the plain one.
        for (double projHeight : {0.0, 100.0}) {
            CCoordTransform t = MakeGauss(e.semiMajor, e.inverseFlattening, 117.0, 0.0, 500000.0, 1.0, 0.0,
                                          projHeight);
            // Steps of 10 and 0.5 are exact in binary, so the loops reach both end values without
            // drift.
            for (double B = -60.0; B <= 70.0; B += 10.0)
                for (double dL = -4.0; dL <= 4.0; dL += 0.5) {
                    double x = 0, y = 0, Bo = 0, Lo = 0;
                    t.GaussForward(B, 117.0 + dL, x, y);
                    ASSERT_TRUE(t.GaussInverse(x, y, Bo, Lo));
                    EXPECT_NEAR(Bo * kRadToDeg, B, kInverseToleranceDeg) << e.nCoord << " h" << projHeight << " " << B << " " << dL;
                    EXPECT_NEAR(Lo * kRadToDeg, 117.0 + dL, kInverseToleranceDeg)
                        << e.nCoord << " h" << projHeight << " " << B << " " << dL;
                }
        }
    }
}

TEST(GaussKruger, WorkedValuesOfBeijing54WithAndWithoutProjectionHeight) {
    // The 100 m height moves the northing by 53.03 m and the easting by 2.26 m, roughly
    // 100/6378245 of the distances from the equator and from the central meridian.
    struct Case {
        double projHeight, x, y;
    } cases[] = {
        {0.0, 3376558.5968, 644008.8470},
        {100.0, 3376611.6220, 644011.1085},
    };
    for (const Case &c : cases) {
        CCoordTransform t = MakeGauss(6378245.0, 298.3, 117.0, 0.0, 500000.0, 1.0, 0.0, c.projHeight);
        double x = 0, y = 0;
        t.GaussForward(30.5, 118.5, x, y);
        EXPECT_NEAR(x, c.x, 1e-4) << c.projHeight;
        EXPECT_NEAR(y, c.y, 1e-4) << c.projHeight;
        double B = 0, L = 0;
        ASSERT_TRUE(t.GaussInverse(x, y, B, L));
        EXPECT_NEAR(B * kRadToDeg, 30.5, kInverseToleranceDeg) << c.projHeight;
        EXPECT_NEAR(L * kRadToDeg, 118.5, kInverseToleranceDeg) << c.projHeight;
    }
}

TEST(GaussKruger, PointOnCentralMeridianAtOriginLatitudeGivesFalseOrigin) {
    for (double originLat : {0.0, 23.5, 41.25}) {
        CCoordTransform t = MakeGauss(6378140.0, 298.257, 111.0, 1234.0, 500000.0, 0.9996, originLat);
        double x = 0, y = 0;
        t.GaussForward(originLat, 111.0, x, y);
        // Compared exactly: the point's meridian arc and that of the origin latitude must cancel
        // to zero, and then the scale of 0.9996 has nothing to act on.
        EXPECT_EQ(x, 1234.0) << originLat;
        EXPECT_EQ(y, 500000.0) << originLat;
    }
}

TEST(GaussKruger, OriginLatitudeAndScaleShiftAndScaleTheNorthing) {
    CCoordTransform plain = MakeGauss(kWgs84SemiMajor, kWgs84InvFlattening, 117.0, 0.0, 500000.0);
    CCoordTransform shifted = MakeGauss(kWgs84SemiMajor, kWgs84InvFlattening, 117.0, 0.0, 500000.0, 0.9996, 30.0);
    double x0 = 0, y0 = 0, xc = 0, yc = 0, x = 0, y = 0;
    plain.GaussForward(30.0, 117.0, x0, y0);
    plain.GaussForward(39.1, 117.2, xc, yc);
    shifted.GaussForward(39.1, 117.2, x, y);
    // The scale applies to the arc counted from the origin latitude, so the origin's northing is
    // subtracted first.
    EXPECT_NEAR(x, 0.9996 * (xc - x0), 1e-6);
    // Only the distance from the central meridian is scaled; the false easting is added afterwards
    // at full size.
    EXPECT_NEAR(y - 500000.0, 0.9996 * (yc - 500000.0), 1e-6);
}

TEST(GaussKruger, InverseWithTinyProjectionHeightMatchesNoHeight) {
    // A height at or below 1e-6 m does not enlarge the ellipsoid; the five passes it triggers all agree.
    CCoordTransform none = MakeGauss(6378245.0, 298.3, 117.0, 0.0, 500000.0, 1.0, 0.0, 0.0);
    CCoordTransform tiny = MakeGauss(6378245.0, 298.3, 117.0, 0.0, 500000.0, 1.0, 0.0, 0.5e-6);
    double B1 = 0, L1 = 0, B2 = 0, L2 = 0;
    ASSERT_TRUE(none.GaussInverse(3376558.5968, 644008.8470, B1, L1));
    ASSERT_TRUE(tiny.GaussInverse(3376558.5968, 644008.8470, B2, L2));
    // Exact equality on purpose: the additional passes have to reproduce the same bits, not just a
    // close value.
    EXPECT_EQ(B1, B2);
    EXPECT_EQ(L1, L2);
}

TEST(GaussKruger, InverseRefusesZeroScale) {
    CCoordTransform t = MakeGauss(6378245.0, 298.3, 117.0, 0.0, 500000.0, 0.0);
    // Marker values: the checks below show that a refused call leaves the caller's outputs
    // untouched.
    double B = 7, L = 8;
    EXPECT_FALSE(t.GaussInverse(3376558.5968, 644008.8470, B, L));
    EXPECT_EQ(B, 7);
    EXPECT_EQ(L, 8);
}

TEST(Ellipsoids, TableHoldsTheFiveChoices) {
    ASSERT_NE(FindEllipsoid(0), nullptr);
    EXPECT_EQ(FindEllipsoid(0)->semiMajor, 6378245.0);
    EXPECT_EQ(FindEllipsoid(0)->inverseFlattening, 298.3);
    EXPECT_EQ(FindEllipsoid(1)->semiMajor, 6378140.0);
    EXPECT_EQ(FindEllipsoid(1)->inverseFlattening, 298.257);
    EXPECT_EQ(FindEllipsoid(2)->semiMajor, 6378137.0);
    EXPECT_EQ(FindEllipsoid(2)->inverseFlattening, 298.257223563);
    EXPECT_EQ(FindEllipsoid(3)->semiMajor, 6378135.0);
    EXPECT_EQ(FindEllipsoid(3)->inverseFlattening, 298.26);
    // The custom choice has a row, but with no usable axis, whereas an unknown number such as 5
    // gives a null pointer that must be tested before use.
    EXPECT_EQ(FindEllipsoid(kEllipsoidCustom)->semiMajor, 0.0);
    EXPECT_EQ(FindEllipsoid(5), nullptr);
}
