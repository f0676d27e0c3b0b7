// The whole-point conversions WGS84 <-> project grid, against PROJ's rigorous Helmert pipeline (reference
// tables in tests/data/geodesy).
#include "ReferenceData.h"
#include "TableKinds.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

// A record with the Gauss-Krueger projection of the given ellipsoid and central meridian and every
// transformation switched off.
CCoordSysParam GaussRecord(double a, double invf, double cm) {
    CCoordSysParam r;
    r.nTouYin = 0;
    r.szdDa = a;
    r.szdDf = invf;
    r.szdCenter = cm;
    r.szlTx = 0;
    // The 500 km offset goes into the y field because y is the easting here and x the northing:
    // latitude 30.5, longitude 118.5 projects to y = 644008.8470, about 144 km east of the 117
    // degree meridian.
    r.szlTy = 500000;
    // The scale must not be zero: both directions of the conversion refuse such a record, as
    // UnusableRecordConvertsNothing expects.
    r.szdTk = 1.0;
    r.szdTlon = 0.0;
    r.szdTHigh = 0.0;
    r.nSevenPar = 0;
    r.nDifang = 0;
    return r;
}

// Rotations are written in arc-seconds and the scale in ppm, then stored in radians and as a plain
// ratio, so 4.5 ppm becomes 4.5e-6. The grid and height expected in the Wgs84ToLocalBlh test
// belong to exactly these numbers, so a change here needs new reference values there.
CCoordSysParam SevenParamRecord() {
    CCoordSysParam r = GaussRecord(6378140.0, 298.257, 117.0);
    r.nSevenPar = 1;
    r.szddx = -112.5;
    r.szddy = 45.2;
    r.szddz = 60.1;
    r.szdWx = 2.1 * kRadPerArcSec;
    r.szdWy = -1.4 * kRadPerArcSec;
    r.szdWz = 3.3 * kRadPerArcSec;
    r.szddK = 4.5 * kPerPpm;
    return r;
}

} // namespace

namespace {

// The record of a row of the seven-parameter reference table.
CCoordSysParam HelmertRowRecord(const refdata::Row &r) {
    // A column missing from the table is reported by r[...] as a test failure and read as 0.0, so
    // the record is still filled and the row still runs.
    CCoordSysParam record = GaussRecord(r["a"], r["invf"], r["cm"]);
    record.nSevenPar = 1;
    record.szddx = r["dx"];
    record.szddy = r["dy"];
    record.szddz = r["dz"];
    record.szdWx = r["rx"] * kRadPerArcSec;
    record.szdWy = r["ry"] * kRadPerArcSec;
    record.szdWz = r["rz"] * kRadPerArcSec;
    record.szddK = r["ppm"] * kPerPpm;
    return record;
}

} // namespace

TEST(Pipeline, SevenParameterChainMatchesProjWithinATenthOfAMillimetreOnEveryReferenceRow) {
    // ASSERT_TRUE returns from the lambda only: a row that cannot be converted is abandoned, and
    // ForEachTableRow goes on with the next one.
    const int rows = refdata::ForEachTableRow(IsHelmertPipelineTable, [](const refdata::Row &r) {
        CCoordTransform t;
        double x = 0, y = 0, h = 0;
        ASSERT_TRUE(t.BlhToXyh(r["lat"], r["lon"], r["h"], HelmertRowRecord(r), x, y, h));
        EXPECT_NEAR(x, r["x"], 1e-4) << r.where;
        EXPECT_NEAR(y, r["y"], 1e-4) << r.where;
        EXPECT_NEAR(h, r["h_local"], 1e-4) << r.where;
    });
    // Without this the test would pass when no table is accepted or the accepted ones hold no
    // rows, because the lambda would never run.
    EXPECT_GT(rows, 0);
}

// The way back: PROJ's grid point of each row returns to the row's WGS84 position, to 0.1 mm on the ground
// (an arc of 1e-4 m is 1e-4 / 6.37e6 rad; the longitude's arc shrinks with cos B).
TEST(Pipeline, ProjsGridPointGoesBackToItsWgs84PositionWithinATenthOfAMillimetre) {
    const int rows = refdata::ForEachTableRow(IsHelmertPipelineTable, [](const refdata::Row &r) {
        CCoordTransform t;
        double B = 0, L = 0, H = 0;
        // XyhToBlh gives B and L in radians although BlhToXyh takes degrees, so the table's
        // degrees are converted before the comparison.
        ASSERT_TRUE(t.XyhToBlh(r["x"], r["y"], r["h_local"], HelmertRowRecord(r), B, L, H));
        const double radius = 6.37e6;
        EXPECT_NEAR(B * radius, r["lat"] * kDegToRad * radius, 1e-4) << r.where;
        EXPECT_NEAR(L * radius * std::cos(B), r["lon"] * kDegToRad * radius * std::cos(B), 1e-4) << r.where;
        EXPECT_NEAR(H, r["h"], 1e-4) << r.where;
    });
    EXPECT_GT(rows, 0);
}

// With the seven parameters off, latitude and longitude are projected as they stand on the
// record's ellipsoid. The equalities are exact, so even a detour through earth-centred coordinates
// that changed the last bit would fail.
TEST(Pipeline, WithEverythingOffEqualsGaussForwardAndKeepsHeight) {
    const CCoordSysParam record = GaussRecord(6378245.0, 298.3, 117.0);
    CCoordTransform t, g;
    double x = 0, y = 0, h = 0, gx = 0, gy = 0;
    ASSERT_TRUE(t.BlhToXyh(30.5, 118.5, 42.5, record, x, y, h));
    g.SetEllipsoid(6378245.0, 298.3);
    g.SetProjection(0.0, 500000.0, 117.0, 1.0, 0.0, 0.0);
    g.GaussForward(30.5, 118.5, gx, gy);
    EXPECT_EQ(x, gx);
    EXPECT_EQ(y, gy);
    EXPECT_EQ(h, 42.5);
    // The two equalities would still hold if both paths went wrong together; these literals pin
    // the projection itself. The four-parameter test starts from the same two numbers.
    EXPECT_NEAR(x, 3376558.5968, 1e-4);
    EXPECT_NEAR(y, 644008.8470, 1e-4);
}

TEST(Pipeline, FourParametersApplyOnlyWhenSwitchedOnWithNonZeroScale) {
    struct Case {
        int nDifang;
        double scale;
        bool applied;
    } cases[] = {{0, 1.0001, false}, {1, 0.0, false}, {1, 1.0001, true}};
    // Each of the first two cases lacks one of the two conditions, the switch or a non-zero scale,
    // and the third has both. A zero scale could not be inverted on the way back.
    for (const Case &c : cases) {
        CCoordSysParam record = GaussRecord(6378245.0, 298.3, 117.0);
        record.nDifang = c.nDifang;
        record.szdCx1 = -3376000.0;
        record.szdCy1 = -600000.0;
        record.szdCa1 = 0.01;
        record.szdCk1 = c.scale;
        CCoordTransform t, expect;
        // ex and ey start as the plain grid of this point, which is also the expected result when
        // the parameters are not applied. They are rounded to 0.1 mm; the error of at most 0.05 mm
        // per axis stays within the tolerance after the small rotation and scale.
        double x = 0, y = 0, h = 0, ex = 3376558.5968, ey = 644008.8470;
        ASSERT_TRUE(t.BlhToXyh(30.5, 118.5, 0.0, record, x, y, h));
        if (c.applied) {
            expect.SetFourParams(-3376000.0, -600000.0, 0.01, c.scale);
            expect.ApplyFourParam(ex, ey);
        }
        EXPECT_NEAR(x, ex, 1e-4) << c.nDifang << " " << c.scale;
        EXPECT_NEAR(y, ey, 1e-4) << c.nDifang << " " << c.scale;
        // And back, through the inverse four parameters when they applied.
        double B = 0, L = 0, H = 0;
        ASSERT_TRUE(t.XyhToBlh(x, y, h, record, B, L, H));
        // 1e-9 degree is about 0.1 mm on the ground, at some 111 km to the degree.
        EXPECT_NEAR(B * kRadToDeg, 30.5, 1e-9);
        EXPECT_NEAR(L * kRadToDeg, 118.5, 1e-9);
    }
}

TEST(Pipeline, ProjectionKindOutsideRangeLeavesGridButWritesHeight) {
    CCoordSysParam record = GaussRecord(6378245.0, 298.3, 117.0);
    record.nTouYin = 5;
    CCoordTransform t;
    // The grid starts at recognisable values, so that a write to it would show.
    double x = 11.0, y = 22.0, h = 0;
    // The forward call succeeds although it produced no grid, so its return value alone does not
    // tell a caller that x and y were set. The inverse has no position to give without a
    // projection, and fails.
    ASSERT_TRUE(t.BlhToXyh(30.5, 118.5, 42.5, record, x, y, h));
    EXPECT_EQ(x, 11.0);
    EXPECT_EQ(y, 22.0);
    EXPECT_EQ(h, 42.5);
    double B = 1, L = 2, H = 3;
    EXPECT_FALSE(t.XyhToBlh(3376558.5968, 644008.8470, 0.0, record, B, L, H));
    EXPECT_EQ(B, 1);
}

TEST(Pipeline, GridBackToWgs84ReturnsInputExactly) {
    CCoordSysParam record = SevenParamRecord();
    record.nDifang = 1;
    record.szdCx1 = 12.5;
    record.szdCy1 = -8.25;
    record.szdCa1 = 2.0e-5;
    record.szdCk1 = 1.000003;
    record.szdTHigh = 80.0;
    // Twelve points: four latitudes, each at offsets on both sides of the central meridian.
    for (double B : {22.5, 30.5928, 39.1, 45.0})
        for (double dL : {-2.0, 0.2, 1.5}) {
            CCoordTransform t;
            double x = 0, y = 0, h = 0, Bo = 0, Lo = 0, Ho = 0;
            ASSERT_TRUE(t.BlhToXyh(B, 117.0 + dL, 55.0, record, x, y, h));
            ASSERT_TRUE(t.XyhToBlh(x, y, h, record, Bo, Lo, Ho));
            // Every step has its exact inverse: what is left (a few hundredths of a millimetre) is the
            // projection series' and the geodetic iteration's own error.
            const double toMetres = 6.4e6 * kDegToRad;
            EXPECT_NEAR(Bo * kRadToDeg * toMetres, B * toMetres, 1e-4) << B << " " << dL;
            EXPECT_NEAR(Lo * kRadToDeg * toMetres, (117.0 + dL) * toMetres, 1e-4) << B << " " << dL;
            EXPECT_NEAR(Ho, 55.0, 1e-4) << B << " " << dL;
        }
}

TEST(Pipeline, Wgs84ToLocalBlhAppliesSevenParametersWhateverTheSwitch) {
    CCoordSysParam record = SevenParamRecord();
    record.nSevenPar = 0;
    CCoordTransform t;
    double B = 39.1, L = 117.2, H = 50.0;
    // B, L and H are both input and output, in degrees and metres. The angles come back in
    // degrees, unlike those of XyhToBlh, and so can go straight into GaussForward.
    ASSERT_TRUE(t.Wgs84ToLocalBlh(B, L, H, record));
    // The local geodetic position projects to the reference grid point of the same parameters.
    CCoordTransform g;
    g.SetEllipsoid(6378140.0, 298.257);
    g.SetProjection(0.0, 500000.0, 117.0, 1.0, 0.0, 0.0);
    double x = 0, y = 0;
    g.GaussForward(B, L, x, y);
    EXPECT_NEAR(x, 4329577.46759, 0.001);
    EXPECT_NEAR(y, 517258.32087, 0.001);
    EXPECT_NEAR(H, 184.55871, 0.001);
    // The object is left with the project's ellipsoid.
    double a = 0, invf = 0;
    // The call changes the object's state: later calls on it that rely on its ellipsoid work with
    // the record's values.
    t.GetEllipsoid(a, invf);
    EXPECT_EQ(a, 6378140.0);
    EXPECT_EQ(invf, 298.257);
}

TEST(Pipeline, UnusableRecordConvertsNothing) {
    struct Case {
        double a, invf, k0;
    } cases[] = {{6378245.0, 0.0, 1.0}, {0.0, 298.3, 1.0}, {6378245.0, 298.3, 0.0}};
    // Each case spoils one value and keeps the other two usable, so each refusal is tested by
    // itself.
    for (const Case &c : cases) {
        CCoordSysParam record = GaussRecord(c.a, c.invf, 117.0);
        record.szdTk = c.k0;
        CCoordTransform t;
        double x = 1, y = 2, h = 3;
        EXPECT_FALSE(t.BlhToXyh(30.5, 118.5, 42.5, record, x, y, h));
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(h, 3);
        // x, y and h still hold 1, 2 and 3 from the refused forward call, so they serve again as
        // markers for the inverse.
        EXPECT_FALSE(t.XyhToBlh(3376558.5968, 644008.8470, 0.0, record, x, y, h));
        EXPECT_EQ(x, 1);
    }
}

TEST(ReferenceTables, EveryTableInTheDataFolderHasATest) {
    // ForEachTableRow passes silently over a table that its predicate rejects. A new file whose
    // columns match no kind would therefore go untested without this check.
    for (const auto &file : refdata::FilesWithExtension(".tsv")) {
        const refdata::Table table = refdata::ReadTable(file);
        EXPECT_TRUE(IsGaussTable(table) || IsHelmertPipelineTable(table) || IsStereographicTable(table))
            << file << " is run by no test";
        EXPECT_FALSE(table.rows.empty()) << file;
    }
}

// The grid of a point whose Gauss-Krueger projection the caller has made already (the receiver's decoder
// projects every position for the plain projection it shows) is BlhToXyh's, bit for bit, whatever the
// record: the projection is taken over only where the grid is that projection.
TEST(Pipeline, TheGridOfAPointProjectedAlreadyIsBlhToXyhsBitForBit) {
    struct Case {
        const char *what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(CCoordSysParam &);
        ProjectionFlavour flavour;
    };
    const Case cases[] = {
        {"projection only", [](CCoordSysParam &) {}, ProjectionFlavour::Quarno},
        {"four parameters",
         [](CCoordSysParam &r) {
             r.nDifang = 1, r.szdCx1 = 12.5, r.szdCy1 = -8.25, r.szdCa1 = 2.0e-5, r.szdCk1 = 1.000003;
         },
         ProjectionFlavour::Quarno},
        {"projection height and scale", [](CCoordSysParam &r) { r.szdTHigh = 80.0, r.szdTk = 0.9996; },
         ProjectionFlavour::Quarno},
        {"seven parameters", [](CCoordSysParam &r) { r = SevenParamRecord(); }, ProjectionFlavour::Quarno},
        {"stereographic (kind 3 under Korvel)", [](CCoordSysParam &r) { r.nTouYin = 3; },
         ProjectionFlavour::Korvel},
        {"kind out of range", [](CCoordSysParam &r) { r.nTouYin = 5; }, ProjectionFlavour::Quarno},
        {"unusable scale", [](CCoordSysParam &r) { r.szdTk = 0.0; }, ProjectionFlavour::Quarno},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CCoordSysParam record = GaussRecord(6378140.0, 298.257, 117.0);
        c.change(record);
        for (double B : {22.5, 39.1})
            for (double L : {115.6, 117.0, 118.9}) {
                CCoordTransform whole, projected;
                whole.SetProjectionFlavour(c.flavour);
                projected.SetProjectionFlavour(c.flavour);
                // The ellipsoid and projection are set after change() has run, so that the
                // ready-made grid belongs to the altered record, for example to scale 0.9996
                // instead of 1.
                projected.SetEllipsoid(record.szdDa, record.szdDf);
                projected.SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter,
                                        record.szdTk, record.szdTlon, record.szdTHigh);
                double gx = 0, gy = 0;
                // This projects the WGS84 angles directly. With the seven parameters on, that is
                // not the wanted grid, and BlhToXyhProjected has to arrive at BlhToXyh's result
                // regardless of gx and gy.
                projected.GaussForward(B, L, gx, gy);
                // Both sets start from the same markers, so outputs left alone must match too:
                // kind 5 leaves 7 and 8 but writes the height, and the zero scale leaves all
                // three.
                double x = 7, y = 8, h = 9, px = 7, py = 8, ph = 9;
                const BOOL done = whole.BlhToXyh(B, L, 55.0, record, x, y, h);
                EXPECT_EQ(projected.BlhToXyhProjected(B, L, 55.0, record, gx, gy, px, py, ph), done);
                EXPECT_EQ(px, x) << B << " " << L;
                EXPECT_EQ(py, y) << B << " " << L;
                EXPECT_EQ(ph, h) << B << " " << L;
            }
    }
}
