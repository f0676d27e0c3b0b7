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

constexpr double kGridTolerance = 0.001;      // metres
constexpr double kInverseToleranceRad = 1e-9; // radians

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
        double first = 0, second = 0;
        t.ProjectForward(int(r["kind"]), r["lat"], r["lon"], first, second);
        EXPECT_NEAR(first, r["e"], kGridTolerance) << r.where;
        EXPECT_NEAR(second, r["n"], kGridTolerance) << r.where;
    });
    EXPECT_GT(rows, 100);
}

TEST(Stereographic, InverseOfProjsGridReturnsTheLatitudeAndLongitudeWithin1e9Radians) {
    refdata::ForEachTableRow(IsStereographicTable, [](const refdata::Row &r) {
        CCoordTransform t = MakeKorvel(r);
        double B = 0, L = 0;
        ASSERT_TRUE(t.ProjectInverse(int(r["kind"]), r["e"], r["n"], B, L));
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
