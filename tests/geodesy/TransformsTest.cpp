// Seven- and four-parameter transformations, the height surface, the plane inverse problem and the free
// similarity functions.
#include "ReferenceData.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/SimilarityTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

TEST(FourParams, ReferenceSetMapsEveryFixturePointWithin1mm) {
    for (const auto &file : refdata::FilesWithExtension(".json")) {
        const refdata::Json doc = refdata::ReadJson(file);
        if (!doc.Has("four_param"))
            continue;
        const refdata::Json &block = doc["four_param"];
        const refdata::Json &p = block["params"];
        CCoordTransform t;
        // The fixture gives the angle in degrees and the scale as parts per million off 1, while
        // the setter takes radians and the full factor, so 12.5 ppm goes in as 1.0000125.
        t.SetFourParams(p["dX"].Num(), p["dY"].Num(), p["a_deg"].Num() * kDegToRad,
                        1.0 + p["m_ppm"].Num() * kPerPpm);
        // Without this an empty point list would pass, since the loop below would check nothing.
        ASSERT_GT(block["points"].Size(), 0u);
        for (const refdata::Json &pt : block["points"].items) {
            // x holds the northing and y the easting. Both calls overwrite them, so the inverse
            // starts from the computed local point, not the fixture's rounded one, and can be held
            // to 1e-7 instead of a millimetre.
            double x = pt["N"].Num(), y = pt["E"].Num();
            t.ApplyFourParam(x, y);
            EXPECT_NEAR(x, pt["N_local"].Num(), 0.001) << file;
            EXPECT_NEAR(y, pt["E_local"].Num(), 0.001) << file;
            ASSERT_TRUE(t.ApplyFourParamInverse(x, y));
            EXPECT_NEAR(x, pt["N"].Num(), 1e-7);
            EXPECT_NEAR(y, pt["E"].Num(), 1e-7);
        }
    }
}

TEST(FourParams, IdentitySetLeavesCoordinatesUnchanged) {
    CCoordTransform t;
    t.SetFourParams(0.0, 0.0, 0.0, 1.0);
    double x = 3376558.5968, y = 644008.8470;
    t.ApplyFourParam(x, y);
    EXPECT_EQ(x, 3376558.5968);
    EXPECT_EQ(y, 644008.8470);
}

TEST(FourParams, InverseWithZeroScaleLeavesCoordinatesAndFails) {
    CCoordTransform t;
    // A scale of 0 maps every point onto the shift, so there is nothing to invert. The non-zero
    // shift and angle make a partial write to x or y show up.
    t.SetFourParams(10.0, 20.0, 0.1, 0.0);
    double x = 5.0, y = 6.0;
    EXPECT_FALSE(t.ApplyFourParamInverse(x, y));
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 6.0);
}

TEST(SevenParams, ZeroSetLeavesCartesianCoordinatesUnchanged) {
    CCoordTransform t;
    // The seventh value is the scale's offset from 1, so 0 means unscaled here, where the
    // four-parameter set needs 1.0.
    t.SetSevenParams(0, 0, 0, 0, 0, 0, 0);
    double X = -2248562.1597, Y = 5050353.2992, Z = 3170398.7354;
    t.ApplySevenParam(X, Y, Z);
    EXPECT_EQ(X, -2248562.1597);
    EXPECT_EQ(Y, 5050353.2992);
    EXPECT_EQ(Z, 3170398.7354);
}

TEST(SevenParams, ForwardMatchesCoordinateFrameRotationByHand) {
    // A pure rotation about z by +e in the coordinate-frame convention turns a point on the x axis towards
    // -y; the scale applies to the rotated point, the shift is added last.
    CCoordTransform t;
    // Y comes to 2 - 63.7815 = -61.7815. X is expected without a cosine: the cosine of 1e-5 would
    // shorten it by about 0.3 mm, far over the tolerance, so the rotation matrix must be the
    // small-angle one.
    t.SetSevenParams(1.0, 2.0, 3.0, 0.0, 0.0, 1e-5, 2e-6);
    double X = 6378137.0, Y = 0.0, Z = 0.0;
    t.ApplySevenParam(X, Y, Z);
    EXPECT_NEAR(X, 1.0 + 6378137.0 * (1 + 2e-6), 1e-9);
    EXPECT_NEAR(Y, 2.0 - 1e-5 * 6378137.0 * (1 + 2e-6), 1e-9);
    EXPECT_NEAR(Z, 3.0, 1e-9);
}

// The inverse is exact, whatever the size of the parameters: shifts of hundreds of metres and rotations of
// a hundred arc seconds, where a first-order inverse misses by metres.
TEST(SevenParams, InverseReturnsInputExactly) {
    const double sets[][7] = {
        {100.0, 0.0, 0.0, 0.0, 0.0, 1e-5, 1e-5},
        {-480.2, 310.7, -95.4, -9.0e-5, 1.2e-4, -1.5e-4, -2.25e-5},
    };
    for (const auto &p : sets) {
        CCoordTransform t;
        t.SetSevenParams(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        const double X0 = -2248562.1597, Y0 = 5050353.2992, Z0 = 3170398.7354;
        double X = X0, Y = Y0, Z = Z0;
        t.ApplySevenParam(X, Y, Z);
        t.ApplySevenParamInverse(X, Y, Z);
        EXPECT_NEAR(X, X0, 1e-6) << p[0];
        EXPECT_NEAR(Y, Y0, 1e-6) << p[0];
        EXPECT_NEAR(Z, Z0, 1e-6) << p[0];
    }
}

TEST(HeightSurface, EvaluatesThePolynomialAboutItsOrigin) {
    CCoordTransform t;
    // The coefficients run constant, dx, dy, dx squared, dy squared, dx*dy, then the origin; the
    // cross term comes after both squares. For the offsets below the sum is -8.1 + 0.02 + 0.06 +
    // 0.001 + 0.008 + 0.008 = -8.003.
    t.SetHeightFitParams(-8.1, 2e-5, -3e-5, 1e-9, 2e-9, -4e-9, 4329000.0, 517000.0);
    EXPECT_EQ(t.EvalHeightFit(4329000.0, 517000.0), -8.1);
    const double dx = 1000.0, dy = -2000.0;
    const double want = -8.1 + 2e-5 * dx - 3e-5 * dy + 1e-9 * dx * dx + 2e-9 * dy * dy - 4e-9 * dx * dy;
    double out = 0;
    EXPECT_NEAR(t.EvalHeightFit(4329000.0 + dx, 517000.0 + dy, out), want, 1e-12);
    EXPECT_NEAR(out, want, 1e-12);
}

TEST(AzimuthDistance, CountsFromNorthTowardsEastWithNorthAs360) {
    struct Case {
        double x1, y1, azimuth, distance;
    } cases[] = {
        {1.0, 0.0, 360.0, 1.0},           {0.0, 1.0, 90.0, 1.0},
        {-2.0, 0.0, 180.0, 2.0},          {0.0, -3.0, 270.0, 3.0},
        {1.0, 1.0, 45.0, std::sqrt(2.0)}, {3.0, -4.0, 360.0 - std::atan2(4.0, 3.0) * kRadToDeg, 5.0},
    };
    for (const Case &c : cases) {
        double az = 0, d = 0;
        // The direction runs from the second point, here the origin, to the first, in degrees. For
        // (3, -4) that is 360 - 53.13 = 306.87, in the north-west; swapping the points would turn
        // it by 180.
        CCoordTransform::AzimuthDistance(c.x1, c.y1, 0.0, 0.0, az, d);
        EXPECT_NEAR(az, c.azimuth, 1e-12) << c.x1 << "," << c.y1;
        EXPECT_NEAR(d, c.distance, 1e-12) << c.x1 << "," << c.y1;
    }
}

TEST(Similarity, InverseUndoesForwardAndRefusesZeroScale) {
    double x = 4329624.672, y = 517300.8743;
    // The expected values fit x' = dx + k(x cos a - y sin a) and y' = dy + k(x sin a + y cos a):
    // rotation and scale act about the zero point, and the shift is added last.
    SimilarityTransform(x, y, -4301234.5678, -487654.321, 1.396 * kDegToRad, 1.0000125);
    EXPECT_NEAR(x, 14556.3047, 0.001);
    EXPECT_NEAR(y, 134980.7841, 0.001);
    ASSERT_TRUE(SimilarityTransformInverse(x, y, -4301234.5678, -487654.321, 1.396 * kDegToRad, 1.0000125));
    EXPECT_NEAR(x, 4329624.672, 1e-7);
    EXPECT_NEAR(y, 517300.8743, 1e-7);
    // The refused call gets other parameters than the set above, and x must still hold the point
    // restored before it.
    EXPECT_FALSE(SimilarityTransformInverse(x, y, 1.0, 2.0, 0.3, 0.0));
    EXPECT_NEAR(x, 4329624.672, 1e-7);
}

TEST(ComposeFourParams, MapsT1OutputOntoT2Output) {
    struct Set {
        double dx, dy, angle, scale;
    };
    const Set t1{120.5, -33.25, 0.2, 1.00002}, t2{-80.0, 410.75, -0.15, 0.99997};
    double dx = 0, dy = 0, angle = 0, scale = 0;
    // The result undoes t1 and then applies t2; it is not t1 followed by t2. Here the angle is
    // -0.15 - 0.2 = -0.35 and the scale 0.99997 / 1.00002.
    ASSERT_TRUE(ComposeFourParams(t1.dx, t1.dy, t1.angle, t1.scale, t2.dx, t2.dy, t2.angle, t2.scale, dx, dy,
                                  angle, scale));
    // Two distinct points settle a similarity's four unknowns, so agreement at both means
    // agreement everywhere.
    for (auto [x0, y0] : {std::pair{1000.0, 2000.0}, std::pair{-5000.0, 750.0}}) {
        double x1 = x0, y1 = y0, x2 = x0, y2 = y0;
        SimilarityTransform(x1, y1, t1.dx, t1.dy, t1.angle, t1.scale);
        SimilarityTransform(x2, y2, t2.dx, t2.dy, t2.angle, t2.scale);
        SimilarityTransform(x1, y1, dx, dy, angle, scale);
        EXPECT_NEAR(x1, x2, 1e-8);
        EXPECT_NEAR(y1, y2, 1e-8);
    }
}

TEST(ComposeFourParams, WorkedCasesAndZeroScale) {
    // The nines match no expected result, so an output left unwritten fails the checks.
    double dx = 9, dy = 9, angle = 9, scale = 9;
    ASSERT_TRUE(ComposeFourParams(5.0, 6.0, 0.3, 1.2, 5.0, 6.0, 0.3, 1.2, dx, dy, angle, scale));
    EXPECT_NEAR(dx, 0.0, 1e-12);
    EXPECT_NEAR(dy, 0.0, 1e-12);
    EXPECT_NEAR(angle, 0.0, 1e-15);
    EXPECT_EQ(scale, 1.0);
    ASSERT_TRUE(ComposeFourParams(0, 0, 0.2, 1, 0, 0, 0.1, 1, dx, dy, angle, scale));
    EXPECT_NEAR(angle, -0.1, 1e-15);
    // The raw difference 3.0 - (-3.0) = 6.0 lies beyond pi, so a full turn comes off, leaving
    // about -0.2832.
    ASSERT_TRUE(ComposeFourParams(0, 0, -3.0, 1, 0, 0, 3.0, 1, dx, dy, angle, scale));
    EXPECT_NEAR(angle, 6.0 - 2 * kPi, 1e-12); // normalised to (-pi, pi]
    // A first set of scale 0 cannot be undone. The angle must keep the previous case's value, as a
    // write would have made it 0.
    EXPECT_FALSE(ComposeFourParams(0, 0, 0, 0.0, 0, 0, 0, 1, dx, dy, angle, scale));
    EXPECT_NEAR(angle, 6.0 - 2 * kPi, 1e-12);
}
