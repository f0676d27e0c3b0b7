// Korvel's projection kinds 3 (stereographic) and 4 (double stereographic) through the transform object,
// against PROJ's stere and sterea (tests/data/geodesy/stereo-reference.tsv), and the projection's own edges.
#include "ReferenceData.h"
#include "TableKinds.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/CMapProjection.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

constexpr double kStereoGridTolerance = 0.001; // metres
constexpr double kInverseToleranceRad = 1e-9;  // radians

// A Korvel transform on the row's ellipsoid and projection: the X constant x0, the Y constant y0.
CCoordTransform MakeKorvel(const refdata::Row &r) {
    CCoordTransform t;
    t.SetProjectionFlavour(ProjectionFlavour::Korvel);
    t.SetEllipsoid(r["a"], r["invf"]);
    t.SetProjection(r["x0"], r["y0"], r["lon0"], r["k0"], r["lat0"], 0.0);
    return t;
}

} // namespace

TEST(Stereographic, ForwardMatchesProjWithin1mmOnEveryReferenceRow) {
    const int rows = refdata::ForEachTableRow(IsStereographicTable, [](const refdata::Row &r) {
        CCoordTransform t = MakeKorvel(r);
        double x = 0, y = 0;
        t.ProjectForward(int(r["kind"]), r["lat"], r["lon"], x, y);
        EXPECT_NEAR(x, r["n"], kStereoGridTolerance) << r.where; // the northing first, as from Gauss-Krueger
        EXPECT_NEAR(y, r["e"], kStereoGridTolerance) << r.where;
    });
    EXPECT_GT(rows, 100);
}

TEST(Stereographic, InverseOfProjsGridReturnsTheLatitudeAndLongitudeWithin1e9Radians) {
    refdata::ForEachTableRow(IsStereographicTable, [](const refdata::Row &r) {
        CCoordTransform t = MakeKorvel(r);
        double B = 0, L = 0;
        ASSERT_TRUE(t.ProjectInverse(int(r["kind"]), r["n"], r["e"], B, L));
        EXPECT_NEAR(B, r["lat"] * kKorvelDegToRad, kInverseToleranceRad) << r.where;
        EXPECT_NEAR(L, r["lon"] * kKorvelDegToRad, kInverseToleranceRad) << r.where;
    });
}

TEST(Stereographic, TheOriginMapsToTheFalseOffsetsAndBack) {
    CMapProjection projection;
    for (int variant : {0, 1}) {
        CProjParams p;
        p.a = 6378140.0;
        p.rf = 298.257;
        p.lam0 = 1.9;
        p.phi0 = 0.6;
        p.x0 = 500.0;
        p.y0 = 900.0;
        p.k0 = 1.0;
        const CProjPoint origin = projection.Forward(p, p.lam0, p.phi0, variant);
        EXPECT_NEAR(origin.x, 500.0, 1e-6) << variant;
        EXPECT_NEAR(origin.y, 900.0, 1e-6) << variant;
        const auto [lambda, phi] = projection.Inverse(p, origin, variant);
        EXPECT_NEAR(lambda, p.lam0, 1e-12) << variant;
        EXPECT_NEAR(phi, p.phi0, 1e-12) << variant;
    }
}

TEST(Stereographic, LongitudeDifferenceIsNotWrappedAndTheInverseLongitudeWrapsOnlyBeyondRoundedPi) {
    CMapProjection projection;
    CProjParams p;
    p.a = 6378245.0;
    p.rf = 298.3;
    p.phi0 = 0.5;
    const CProjPoint wrapped = projection.Forward(p, 2.0 * kPi + 0.1, 0.5, 0);
    const CProjPoint plain = projection.Forward(p, 0.1, 0.5, 0);
    EXPECT_NEAR(wrapped.x, plain.x, 1e-6); // the same point, reached without wrapping
    EXPECT_EQ(CMapProjection::NormalizeLongitude(3.1415926535), 3.1415926535);
    EXPECT_LT(CMapProjection::NormalizeLongitude(3.1415926536), 0.0);
    EXPECT_NEAR(CMapProjection::NormalizeLongitude(3.5), 3.5 - 2.0 * kPi, 1e-12);
}

TEST(Stereographic, QuarnosKindsThreeAndFourStayGaussKrueger) {
    CCoordTransform quarno;
    quarno.SetProjectionFlavour(ProjectionFlavour::Quarno);
    CCoordTransform korvel;
    korvel.SetProjectionFlavour(ProjectionFlavour::Korvel);
    for (CCoordTransform *t : {&quarno, &korvel}) {
        t->SetEllipsoid(6378245.0, 298.3);
        t->SetProjection(0.0, 500000.0, 117.0, 1.0, 30.0, 0.0);
    }
    double gx = 0, gy = 0, x = 0, y = 0;
    quarno.GaussForward(30.5, 117.5, gx, gy);
    for (int kind : {0, 1, 2, 3, 4}) {
        quarno.ProjectForward(kind, 30.5, 117.5, x, y);
        EXPECT_EQ(x, gx) << kind;
        EXPECT_EQ(y, gy) << kind;
    }
    korvel.ProjectForward(2, 30.5, 117.5, x, y);
    EXPECT_EQ(x, gx);
    korvel.ProjectForward(3, 30.5, 117.5, x, y);
    EXPECT_NE(x, gx);
}

// Every projection kind of a Korvel job gives x as the northing and y as the easting, and takes them back.
// The job "vemla" (WGS84, origin 51° N 114° W, scale 0.9999, X constant 500000, Y constant 1000000) under
// kinds 0, 3 and 4, a UTM zone 11 job (kind 1) and a plain transverse Mercator job (kind 2). The
// Gauss-Krueger kinds add the X constant to the northing, the stereographic ones to the easting. Easting and
// northing by PROJ 9.1.1, cs2cs -f %.4f +proj=longlat +ellps=WGS84 +to <the row's projection> +ellps=WGS84:
//   kind 0: +proj=tmerc +lat_0=51 +lon_0=-114 +k=0.9999 +x_0=1000000 +y_0=500000
//   kind 1: +proj=utm +zone=11
//   kind 2: +proj=tmerc +lat_0=0 +lon_0=-114 +k=1 +x_0=500000 +y_0=0
//   kind 3: +proj=stere +lat_0=51 +lon_0=-114 +k_0=0.9999 +x_0=500000 +y_0=1000000
//   kind 4: +proj=sterea +lat_0=51 +lon_0=-114 +k_0=0.9999 +x_0=500000 +y_0=1000000
TEST(Stereographic, EveryKindGivesTheNorthingFirstAsProjDoesAndTakesItBack) {
    struct Job {
        int kind;
        double lon0, lat0, k0, xConstant, yConstant;
    };
    const Job vemla0{0, -114.0, 51.0, 0.9999, 500000, 1000000}, utm{1, -117.0, 0.0, 0.9996, 0, 500000},
        tm{2, -114.0, 0.0, 1.0, 0, 500000}, vemla3{3, -114.0, 51.0, 0.9999, 500000, 1000000},
        vemla4{4, -114.0, 51.0, 0.9999, 500000, 1000000};
    const struct {
        Job job;
        double lat, lon, east, north;
    } rows[] = {
        {vemla0, 51.15, -114.03066788586, 997854.3491, 516686.2353},
        {vemla0, 51.6, -113.5, 1034640.6565, 566864.1879},
        {vemla0, 50.2, -114.9, 935748.8016, 411404.1282},
        {utm, 51.15, -114.03066788586, 707664.5604, 5670698.0808},
        {utm, 51.6, -113.5, 742378.1778, 5722355.5042},
        {utm, 50.2, -114.9, 649869.5617, 5562978.5274},
        {tm, 51.15, -114.03066788586, 497854.1345, 5668773.6267},
        {tm, 51.6, -113.5, 534644.1210, 5718956.5976},
        {tm, 50.2, -114.9, 435742.3758, 5563480.9903},
        {vemla3, 51.15, -114.03066788586, 497854.3270, 1016686.3149},
        {vemla3, 51.6, -113.5, 534642.7176, 1066865.1498},
        {vemla3, 50.2, -114.9, 435749.1740, 911405.9111},
        {vemla4, 51.15, -114.03066788586, 497854.3455, 1016686.2444},
        {vemla4, 51.6, -113.5, 534641.5221, 1066864.3071},
        {vemla4, 50.2, -114.9, 435746.2485, 911404.9507},
    };
    for (const auto &r : rows) {
        CCoordTransform t;
        t.SetProjectionFlavour(ProjectionFlavour::Korvel);
        t.SetEllipsoid(kWgs84SemiMajor, kWgs84InvFlattening);
        t.SetProjection(r.job.xConstant, r.job.yConstant, r.job.lon0, r.job.k0, r.job.lat0, 0.0);
        double x = 0, y = 0;
        t.ProjectForward(r.job.kind, r.lat, r.lon, x, y);
        EXPECT_NEAR(x, r.north, kStereoGridTolerance) << r.job.kind << " " << r.lat;
        EXPECT_NEAR(y, r.east, kStereoGridTolerance) << r.job.kind << " " << r.lat;
        double B = 0, L = 0;
        ASSERT_TRUE(t.ProjectInverse(r.job.kind, r.north, r.east, B, L));
        EXPECT_NEAR(B * kKorvelRadToDeg, r.lat, 1e-8) << r.job.kind; // a millimetre is 9e-9 degrees
        EXPECT_NEAR(L * kKorvelRadToDeg, r.lon, 1.5e-8) << r.job.kind;
    }
}
