// The matrix inverse and the parameter solutions, against least-squares solutions computed independently
// (numpy, cross-checked with PROJ) in tests/data/geodesy/*.json.
#include "ReferenceData.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/CMatrix.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace geodesy;

namespace {

// Returns copies, so the results outlive the parsed documents. Has is asked first because looking
// up an absent key would fail the test. A file with a syntax error fails the test as well, and is
// then passed over because its null document has no members.
std::vector<refdata::Json> FixturesWith(const std::string &key) {
    std::vector<refdata::Json> found;
    for (const auto &file : refdata::FilesWithExtension(".json")) {
        refdata::Json doc = refdata::ReadJson(file);
        if (doc.Has(key))
            found.push_back(doc[key]);
    }
    return found;
}

// The position-vector Helmert transform in PROJ's small-angle form, the model the seven-parameter fixtures
// were made with (it reproduces their exact targets to their 0.1 mm rounding). Rotations in arc-seconds,
// scale in ppm; unlike the handheld's model, the scale also multiplies the rotation terms.
std::array<double, 3> HelmertPositionVector(const refdata::Json &p, const refdata::Json &point) {
    const double rx = p["rx"].Num() * kRadPerArcSec, ry = p["ry"].Num() * kRadPerArcSec,
                 rz = p["rz"].Num() * kRadPerArcSec;
    const double s = 1.0 + p["s_ppm"].Num() * kPerPpm;
    // For small angles the cosine is taken as 1 and the sine as the angle itself. A positive rz
    // turns the x axis towards y: the point (1, 0, 0) goes to (1, rz, -ry) before scale and shift.
    const double R[3][3] = {{1.0, -rz, ry}, {rz, 1.0, -rx}, {-ry, rx, 1.0}};
    const double X[3] = {point[0].Num(), point[1].Num(), point[2].Num()};
    const double T[3] = {p["tx"].Num(), p["ty"].Num(), p["tz"].Num()};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[std::size_t(i)] = T[i] + s * (R[i][0] * X[0] + R[i][1] * X[1] + R[i][2] * X[2]);
    return out;
}

} // namespace

TEST(CMatrix, InverseOfIdentityIsIdentityAndOfKnownMatrixIsExact) {
    CMatrix identity(3, 3);
    // Only the diagonal is set; the test relies on a new matrix being filled with zeros.
    for (int i = 0; i < 3; ++i)
        identity.SetAt(i, i, 1.0);
    CMatrix inv;
    ASSERT_TRUE(identity.Inverse(inv));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(inv.GetAt(i, j), i == j ? 1.0 : 0.0);
    // [[4, 7], [2, 6]]^-1 = [[0.6, -0.7], [-0.2, 0.4]]; pivoting swaps rows and columns on the way.
    CMatrix m(2, 2);
    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is [[6, -7], [-2, 4]] / 10. inv still
    // has the 3 x 3 shape of the identity case and has to be reshaped by the call.
    m.SetAt(0, 0, 4);
    m.SetAt(0, 1, 7);
    m.SetAt(1, 0, 2);
    m.SetAt(1, 1, 6);
    ASSERT_TRUE(m.Inverse(inv));
    const double want[2][2] = {{0.6, -0.7}, {-0.2, 0.4}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(inv.GetAt(i, j), want[i][j], 1e-15);
}

TEST(CMatrix, ProductWithInverseIsIdentityForAPermutedMatrix) {
    // The zeros at (0, 0) and (1, 1) make a plain elimination down the diagonal divide by zero at
    // its first step, so the inverse depends on its pivot search and on undoing the swaps.
    const double values[4][4] = {{0, 2, 1, 0}, {3, 0, 0, 1}, {0, 0, 5, 2}, {1, 1, 0, 7}};
    CMatrix m(4, 4), inv, product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m.SetAt(i, j, values[i][j]);
    ASSERT_TRUE(m.Inverse(inv));
    // The result comes first: product = m * inv.
    ASSERT_TRUE(m.Multiply(product, inv));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(product.GetAt(i, j), i == j ? 1.0 : 0.0, 1e-14) << i << "," << j;
}

TEST(CMatrix, SingularOrNonSquareMatrixYieldsEmptyResultAndFails) {
    CMatrix zeroRow(3, 3);
    // Row 1 is left at zero, so no pivot can be found for it.
    zeroRow.SetAt(0, 0, 1);
    zeroRow.SetAt(0, 1, 2);
    zeroRow.SetAt(2, 2, 3);
    // Starts with a shape of its own, so that IsEmpty afterwards proves the failed call cleared
    // it. The Resize below restores that condition for the second case.
    CMatrix inv(2, 2);
    EXPECT_FALSE(zeroRow.Inverse(inv));
    EXPECT_TRUE(inv.IsEmpty());
    CMatrix wide(2, 3);
    inv.Resize(2, 2);
    EXPECT_FALSE(wide.Inverse(inv));
    EXPECT_TRUE(inv.IsEmpty());
    EXPECT_FALSE(CMatrix().Inverse(inv));
}

TEST(CMatrix, ShapeRulesOfSetAtResizeMultiplyAndTranspose) {
    CMatrix m(2, 3);
    EXPECT_TRUE(m.SetAt(1, 2, 5.0));
    // Indices count from 0: row 2 and column 3 are the first ones outside a 2 x 3 matrix.
    EXPECT_FALSE(m.SetAt(2, 0, 1.0));
    EXPECT_FALSE(m.SetAt(0, 3, 1.0));
    // A refused resize leaves both shape and contents as they were, which the next two checks
    // confirm.
    EXPECT_FALSE(m.Resize(0, 4));
    EXPECT_EQ(m.GetRows(), 2);
    EXPECT_EQ(m.GetAt(1, 2), 5.0);
    CMatrix t, scaled, result;
    m.Transpose(t);
    EXPECT_EQ(t.GetRows(), 3);
    EXPECT_EQ(t.GetCols(), 2);
    EXPECT_EQ(t.GetAt(2, 1), 5.0);
    m.MultiplyScalar(scaled, -1.0);
    EXPECT_EQ(scaled.GetAt(1, 2), -5.0);
    // Inner sizes differ: the result is a copy of the right operand.
    EXPECT_FALSE(m.Multiply(result, m));
    EXPECT_EQ(result.GetRows(), 2);
    EXPECT_EQ(result.GetAt(1, 2), 5.0);
    CMatrix copy(m), assigned;
    assigned.Assign(m);
    EXPECT_EQ(copy.GetAt(1, 2), 5.0);
    EXPECT_EQ(assigned.GetCols(), 3);
}

TEST(SolveFourParams, ReproducesFixturePredictionsAndResiduals) {
    const auto fixtures = FixturesWith("lsq_four_param");
    ASSERT_FALSE(fixtures.empty());
    for (const refdata::Json &f : fixtures) {
        for (const char *variant : {"exact", "noisy"}) {
            const refdata::Json &dst = f[std::string("control_dst_") + variant];
            const refdata::Json &want = f[variant];
            CCoordTransform t;
            // Each pair holds source x, y and target x, y, with x the northing. The four trailing
            // zeros are the centred coordinates, which the solver fills in.
            for (std::size_t i = 0; i < f["control_src_NE"].Size(); ++i)
                t.FourParamPairs().push_back({f["control_src_NE"][i][0].Num(),
                                              f["control_src_NE"][i][1].Num(), dst[i][0].Num(),
                                              dst[i][1].Num(), 0, 0, 0, 0});
            ASSERT_TRUE(t.SolveFourParams());
            double dx = 0, dy = 0, rotation = 0, scale = 0;
            t.GetFourParams(dx, dy, rotation, scale);
            // The fixture solved its coordinates before rounding them to 0.1 mm; over these 10 km baselines
            // that rounding moves rotation and scale by up to 1e-3" and 0.01 ppm and a residual by 0.05 mm.
            EXPECT_NEAR(rotation * kArcSecPerRad, want["solved"]["a_arcsec"].Num(), 1e-3) << variant;
            EXPECT_NEAR((scale - 1.0) * kPpmPer, want["solved"]["m_ppm"].Num(), 0.01) << variant;
            for (std::size_t i = 0; i < dst.Size(); ++i) {
                // ApplyFourParam overwrites its arguments, so it works on copies of the fixture's
                // coordinates. The residual is the transformed source minus the given target, in
                // millimetres.
                double x = f["control_src_NE"][i][0].Num(), y = f["control_src_NE"][i][1].Num();
                t.ApplyFourParam(x, y);
                EXPECT_NEAR((x - dst[i][0].Num()) * 1000, want["residuals_mm_local_minus_input"][i][0].Num(),
                            0.05)
                    << variant << " point " << i;
                EXPECT_NEAR((y - dst[i][1].Num()) * 1000, want["residuals_mm_local_minus_input"][i][1].Num(),
                            0.05)
                    << variant << " point " << i;
            }
            // The check points take no part in the solution, so they show whether it holds away
            // from the points it was fitted to.
            for (std::size_t i = 0; i < f["check_src_NE"].Size(); ++i) {
                double x = f["check_src_NE"][i][0].Num(), y = f["check_src_NE"][i][1].Num();
                t.ApplyFourParam(x, y);
                EXPECT_NEAR(x, want["predicted_local_at_checks"][i][0].Num(), 1e-4)
                    << variant << " check " << i;
                EXPECT_NEAR(y, want["predicted_local_at_checks"][i][1].Num(), 1e-4)
                    << variant << " check " << i;
            }
        }
    }
}

TEST(SolveFourParams, SmallCountsAndPureShift) {
    CCoordTransform t;
    double dx = 0, dy = 0, rotation = 0, scale = 0;
    EXPECT_FALSE(t.SolveFourParams()); // empty: nothing changes
    // The scale of 4 is a marker: a solve without pairs must fail and leave the earlier set in
    // place.
    t.SetFourParams(1, 2, 3, 4);
    EXPECT_FALSE(t.SolveFourParams());
    t.GetFourParams(dx, dy, rotation, scale);
    EXPECT_EQ(scale, 4);

    // One pair gives the identity, not the shift of 50 and 60 that it suggests. The
    // seven-parameter solution differs here: it takes its shift from a single pair.
    t.FourParamPairs() = {{100.0, 200.0, 150.0, 260.0, 0, 0, 0, 0}};
    ASSERT_TRUE(t.SolveFourParams());
    t.GetFourParams(dx, dy, rotation, scale);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_EQ(rotation, 0.0);
    EXPECT_EQ(scale, 1.0);

    // All three pairs are shifted by 50 and 60, so the general solution must find that shift with
    // no rotation and a scale of 1.
    t.FourParamPairs() = {{100.0, 200.0, 150.0, 260.0, 0, 0, 0, 0},
                          {-400.0, 900.0, -350.0, 960.0, 0, 0, 0, 0},
                          {1000.0, -50.0, 1050.0, 10.0, 0, 0, 0, 0}};
    ASSERT_TRUE(t.SolveFourParams());
    t.GetFourParams(dx, dy, rotation, scale);
    EXPECT_NEAR(dx, 50.0, 1e-9);
    EXPECT_NEAR(dy, 60.0, 1e-9);
    EXPECT_NEAR(rotation, 0.0, 1e-15);
    EXPECT_NEAR(scale, 1.0, 1e-15);
    // The centred values are written back into the pairs.
    EXPECT_NEAR(t.FourParamPairs()[0].dSrcCX, 100.0 - 700.0 / 3.0, 1e-9);
    // The target y values 260, 960 and 10 have the mean 410, so the first pair's centred value is
    // -150.
    EXPECT_NEAR(t.FourParamPairs()[0].dDstCY, 260.0 - 1230.0 / 3.0, 1e-9);

    // Two points fit exactly.
    t.FourParamPairs() = {{0.0, 0.0, 10.0, 20.0, 0, 0, 0, 0}, {100.0, 0.0, 10.0, 220.0, 0, 0, 0, 0}};
    ASSERT_TRUE(t.SolveFourParams());
    for (const FourParamPair &p : t.FourParamPairs()) {
        double x = p.dSrcX, y = p.dSrcY;
        t.ApplyFourParam(x, y);
        EXPECT_NEAR(x, p.dDstX, 1e-9);
        EXPECT_NEAR(y, p.dDstY, 1e-9);
    }
    t.GetFourParams(dx, dy, rotation, scale);
    // The step (100, 0) between the source points becomes (0, 200) between the targets: a quarter
    // turn from x towards y with the length doubled. A positive rotation therefore turns x towards
    // y.
    EXPECT_NEAR(rotation, kPi / 2, 1e-15);
    EXPECT_NEAR(scale, 2.0, 1e-15);
}

TEST(SolveSevenParams, ReproducesFixtureTargetsAndSolution) {
    const auto fixtures = FixturesWith("lsq_seven_param");
    ASSERT_FALSE(fixtures.empty());
    for (const refdata::Json &f : fixtures) {
        // The sign changes below hold only for a fixture written in this convention, so another
        // one stops the test here.
        ASSERT_EQ(f["convention"].text, "position_vector");
        for (const char *variant : {"exact", "noisy"}) {
            const refdata::Json &src = f["src_ecef_wgs84"];
            const refdata::Json &dst = f[std::string("dst_ecef_") + variant];
            const refdata::Json &solved = f["solved"][variant];
            CCoordTransform t;
            for (std::size_t i = 0; i < src.Size(); ++i)
                t.SevenParamPairs().push_back({src[i][0].Num(), src[i][1].Num(), src[i][2].Num(),
                                               dst[i][0].Num(), dst[i][1].Num(), dst[i][2].Num()});
            ASSERT_TRUE(t.SolveSevenParams()) << variant;
            // Left uninitialised because GetSevenParams sets all seven. The rotations are in
            // radians, and m is the deviation of the scale from 1, not the scale itself as in the
            // four-parameter set.
            double dX, dY, dZ, ex, ey, ez, m;
            t.GetSevenParams(dX, dY, dZ, ex, ey, ez, m);
            // Coordinate-frame rotations are the position-vector ones negated. The design is linear in
            // scale and rotations together; what that leaves out (about 0.5 mm here) the fit absorbs into
            // parameter differences of this size.
            EXPECT_NEAR(-ex * kArcSecPerRad, solved["rx"].Num(), 5e-4) << variant;
            EXPECT_NEAR(-ey * kArcSecPerRad, solved["ry"].Num(), 5e-4) << variant;
            EXPECT_NEAR(-ez * kArcSecPerRad, solved["rz"].Num(), 5e-4) << variant;
            EXPECT_NEAR(m * kPpmPer, solved["s_ppm"].Num(), 5e-4) << variant;
            // Residuals (target minus transformed source) agree with those of the reference solution
            // applied by the exact model.
            for (std::size_t i = 0; i < src.Size(); ++i) {
                double X = src[i][0].Num(), Y = src[i][1].Num(), Z = src[i][2].Num();
                // Works in place: X, Y and Z enter as the source point and leave as the
                // transformed one.
                t.ApplySevenParam(X, Y, Z);
                const std::array<double, 3> ref = HelmertPositionVector(solved, src[i]);
                const double got[3] = {X, Y, Z};
                // The target appears on both sides and cancels, so this bounds the distance
                // between the two models' results to 0.5 mm on each axis, however noisy the
                // control points are.
                for (std::size_t c = 0; c < 3; ++c)
                    EXPECT_NEAR(dst[i][c].Num() - got[c], dst[i][c].Num() - ref[c], 0.0005)
                        << variant << " point " << i << " axis " << c;
            }
        }
    }
}

TEST(SolveSevenParams, OneAndTwoPairsGiveShifts) {
    CCoordTransform t;
    EXPECT_FALSE(t.SolveSevenParams());
    double dX, dY, dZ, ex, ey, ez, m;
    // With one pair the shift is simply target minus source, and rotations and scale stay 0.
    t.SevenParamPairs() = {{1000.0, 2000.0, 3000.0, 1010.0, 1980.0, 3005.0}};
    ASSERT_TRUE(t.SolveSevenParams());
    t.GetSevenParams(dX, dY, dZ, ex, ey, ez, m);
    EXPECT_EQ(dX, 10.0);
    EXPECT_EQ(dY, -20.0);
    EXPECT_EQ(dZ, 5.0);
    EXPECT_EQ(ex, 0.0);
    EXPECT_EQ(m, 0.0);
    // The first pair is still in the list. The shifts (10, -20, 5) and (12, -10, 3) average to
    // (11, -15, 4); two points cannot determine the rotation about the line that joins them.
    t.SevenParamPairs().push_back({-5.0, 0.0, 7.0, 7.0, -10.0, 10.0});
    ASSERT_TRUE(t.SolveSevenParams());
    t.GetSevenParams(dX, dY, dZ, ex, ey, ez, m);
    EXPECT_EQ(dX, 11.0);
    EXPECT_EQ(dY, -15.0);
    EXPECT_EQ(dZ, 4.0);
    EXPECT_EQ(ez, 0.0);
}

TEST(SolveSevenParams, CollinearOrRepeatedPointsFailAndKeepPreviousSet) {
    CCoordTransform wgs;
    wgs.SetEllipsoid(kWgs84SemiMajor, kWgs84InvFlattening);
    double P[3][3];
    // Three points on one straight line through the earth-centred frame, and the same point three times.
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            P[i][c] = std::array<double, 3>{-2265547.424, 4408278.5199, 4000970.0527}[std::size_t(c)] +
                      i * std::array<double, 3>{1234.5, -2345.25, 999.0}[std::size_t(c)];
    // Turning about the common line moves none of the points, so that rotation stays undetermined;
    // a single repeated point leaves even more open.
    for (bool repeated : {false, true}) {
        CCoordTransform t;
        // Seven different markers, so that a value overwritten by the failed solve can be told
        // from the kept set.
        t.SetSevenParams(1, 2, 3, 4, 5, 6, 7);
        for (int i = 0; i < 3; ++i) {
            const double *p = repeated ? P[0] : P[i];
            // The targets are an exact shift of the sources, so the failure comes from the
            // geometry and not from contradictory data. From three pairs on there is no fallback
            // to the mean shift.
            t.SevenParamPairs().push_back({p[0], p[1], p[2], p[0] + 100.0, p[1] - 50.0, p[2] + 20.0});
        }
        EXPECT_FALSE(t.SolveSevenParams()) << repeated;
        double dX, dY, dZ, ex, ey, ez, m;
        t.GetSevenParams(dX, dY, dZ, ex, ey, ez, m);
        EXPECT_EQ(dX, 1);
        EXPECT_EQ(ez, 6);
        EXPECT_EQ(m, 7);
    }
}

TEST(SolveHeightFit, ReproducesFixtureSurfaces) {
    const auto fixtures = FixturesWith("height_fit");
    ASSERT_FALSE(fixtures.empty());
    struct Fit {
        const char *name;
        std::size_t points; // the fixture's fit uses the first this many control points
    };
    for (const refdata::Json &f : fixtures) {
        const refdata::Json &control = f["control"];
        // Both fits use the same limits and differ in their number of points: 5 lies between the
        // limits and gives a plane, while 7 reaches the upper one and gives the quadratic surface.
        for (const Fit fit :
             {Fit{"plane_3par_on_first5", 5}, Fit{"quadratic_6par_on_all7", control.Size()}}) {
            const refdata::Json &want = f["fits"][fit.name];
            CCoordTransform t;
            t.SetHeightFitLimits(3, 6);
            // The last two values are the position that is centred by the solve; the first two
            // stay zero because the fit is given its position there. The 100.0 cancels in measured
            // minus known, so any common height would serve.
            for (std::size_t i = 0; i < fit.points; ++i) // measured - known is the fixture's zeta
                t.HeightFitPoints().push_back({0, 0, 100.0 + control[i]["zeta"].Num(), 100.0,
                                               control[i]["N"].Num(), control[i]["E"].Num()});
            ASSERT_TRUE(t.SolveHeightFit()) << fit.name;
            for (std::size_t i = 0; i < want["residuals_mm"].Size(); ++i) {
                // EvalHeightFit takes the original N and E, not centred ones, although the solver
                // has centred its own points by now.
                const double zeta = t.EvalHeightFit(control[i]["N"].Num(), control[i]["E"].Num());
                // The fixture fitted its heights before rounding them to 0.1 mm: allow 0.05 mm.
                EXPECT_NEAR((zeta - control[i]["zeta"].Num()) * 1000, want["residuals_mm"][i].Num(), 0.05)
                    << fit.name << " point " << i;
            }
            // These positions are listed separately from the control points and test the surface
            // itself, not its fit to the data.
            for (const refdata::Json &p : want["predicted_zeta_at"].items)
                EXPECT_NEAR(t.EvalHeightFit(p["N"].Num(), p["E"].Num()), p["zeta"].Num(), 1e-4) << fit.name;
        }
    }
}

TEST(SolveHeightFit, ModelFollowsPointCountWithLimits3And6) {
    // Heights on an exact quadratic surface, so every model can be checked by hand.
    auto surface = [](double x, double y) {
        // At (0, 0) this is 1.5; at (1000, 200) it is 1.5 + 0.2 - 0.02 + 0.03 + 0.0004 - 0.004 =
        // 1.7064.
        return 1.5 + 2e-4 * x - 1e-4 * y + 3e-8 * x * x + 1e-8 * y * y - 2e-8 * x * y;
    };
    const double xy[7][2] = {{0, 0},       {1000, 200},  {-300, 900}, {500, -700},
                             {-800, -400}, {1200, 1100}, {50, -1300}};
    // Runs through each model in turn: 1 and 2 points give a constant, 3 to 5 a plane, 6 and 7 the
    // quadratic surface.
    for (int n = 1; n <= 7; ++n) {
        CCoordTransform t;
        t.SetHeightFitLimits(3, 6);
        double sx = 0, sy = 0;
        for (int i = 0; i < n; ++i) {
            t.HeightFitPoints().push_back(
                {0, 0, 50.0 + surface(xy[i][0], xy[i][1]), 50.0, xy[i][0], xy[i][1]});
            sx += xy[i][0];
            sy += xy[i][1];
        }
        ASSERT_TRUE(t.SolveHeightFit()) << n;
        double A[6], X0, Y0;
        t.GetHeightFitParams(A[0], A[1], A[2], A[3], A[4], A[5], X0, Y0);
        if (n == 1) {
            EXPECT_NEAR(A[0], surface(0, 0), 1e-12);
        } else if (n == 2) {
            // Two points give the mean of their heights: (1.5 + 1.7064) / 2 = 1.6032.
            EXPECT_NEAR(A[0], (surface(0, 0) + surface(1000, 200)) / 2, 1e-12);
        } else {
            // From three points on, the coefficients refer to the centroid. For n = 4 it is (300,
            // 100), so the first point is centred to (-300, -100).
            EXPECT_NEAR(X0, sx / n, 1e-9) << n;
            EXPECT_NEAR(Y0, sy / n, 1e-9) << n;
            // The caller's points are centred on (X0, Y0).
            EXPECT_NEAR(t.HeightFitPoints()[0].dX, xy[0][0] - X0, 1e-9) << n;
            EXPECT_NEAR(t.HeightFitPoints()[0].dY, xy[0][1] - Y0, 1e-9) << n;
        }
        if (n < 6) {
            // A constant uses A0 alone and a plane A0 to A2; the remaining coefficients must be
            // exactly zero, so that evaluating the full polynomial gives the simpler model.
            for (int c = (n <= 2 ? 1 : 3); c < 6; ++c)
                EXPECT_EQ(A[c], 0.0) << n << " A" << c;
        }
        // With 4 or 5 points the plane only approximates the curved surface, so the heights are
        // not compared for those counts.
        if (n == 3) { // a plane through three points is exact
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(t.EvalHeightFit(xy[i][0], xy[i][1]), surface(xy[i][0], xy[i][1]), 1e-9);
        }
        // Six points fix the six coefficients, and the seventh lies on the same surface, so the
        // least-squares fit has no residuals.
        if (n >= 6) { // the quadratic surface passes through every point
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(t.EvalHeightFit(xy[i][0], xy[i][1]), surface(xy[i][0], xy[i][1]), 1e-9) << n;
        }
    }
}

TEST(SolveHeightFit, CollinearPointsFailAndKeepPreviousSurface) {
    CCoordTransform t;
    // Without any points the solve fails, before limits or parameters are set.
    EXPECT_FALSE(t.SolveHeightFit());
    t.SetHeightFitLimits(3, 6);
    t.SetHeightFitParams(1, 2, 3, 4, 5, 6, 7, 8);
    // Each point is 100 further in x and 50 in y, so all four lie on one line and a plane could
    // tilt freely about it.
    for (int i = 0; i < 4; ++i)
        t.HeightFitPoints().push_back({0, 0, 10.0 + i, 10.0, 4329000.0 + 100.0 * i, 517000.0 + 50.0 * i});
    EXPECT_FALSE(t.SolveHeightFit());
    double A[6], X0, Y0;
    t.GetHeightFitParams(A[0], A[1], A[2], A[3], A[4], A[5], X0, Y0);
    EXPECT_EQ(A[0], 1);
    EXPECT_EQ(A[5], 6);
    EXPECT_EQ(X0, 7);
    // A failed solve leaves the positions as they were entered, so the list can be extended and
    // solved again.
    EXPECT_EQ(t.HeightFitPoints()[1].dX, 4329100.0); // nothing was centred
    // Six points with too few distinct positions for a quadratic surface: also a failed solve.
    CCoordTransform q;
    q.SetHeightFitLimits(3, 6);
    // The positions form a lattice of three x values and two y values. With y only 0 or 50,
    // centred to -25 and 25, the square of y is 625 at all six points and cannot be told from the
    // constant term, so the equations have no unique solution.
    for (int i = 0; i < 6; ++i)
        q.HeightFitPoints().push_back({0, 0, 10.0, 9.0, 100.0 * (i % 3), 50.0 * (i % 2)});
    EXPECT_FALSE(q.SolveHeightFit());
}

TEST(SolveHeightFit, CountsBelowTheLowerLimitKeepThePreviousSurface) {
    CCoordTransform t;
    // With the lower limit at 4, three points are too few for a plane but more than the one or two
    // that give a constant.
    t.SetHeightFitLimits(4, 7);
    t.SetHeightFitParams(1, 2, 3, 4, 5, 6, 7, 8);
    for (int i = 0; i < 3; ++i)
        t.HeightFitPoints().push_back({0, 0, 10.0 + i, 10.0, 100.0 * i, 50.0 * (i % 2)});
    // Success here does not mean a new surface: the call returns true and the stored parameters
    // stay, so a caller cannot tell the two outcomes apart by the return value.
    EXPECT_TRUE(t.SolveHeightFit());
    double A[6], X0, Y0;
    t.GetHeightFitParams(A[0], A[1], A[2], A[3], A[4], A[5], X0, Y0);
    EXPECT_EQ(A[0], 1);
    EXPECT_EQ(Y0, 8);
}
