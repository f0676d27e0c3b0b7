// Post-processing of raw geodetic lines into plane result lines and back, against PROJ, and the kinds of
// raw line (offset points, multi-epoch points, header lines).
#include "quarno/exchange/PostProcess.h"
#include "ExchangeTestSupport.h"
#include "tests/HemisphereQuadrants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using exchange_test::FileText;

// A project on the Krassovsky ellipsoid, central meridian 114 E, 500 km false easting.
CCoordSysParam Project() {
    CCoordSysParam p;
    p.szdDa = 6378245.0;
    p.szdDf = 298.3;
    p.szdCenter = 114.0;
    p.szlTy = 500000;
    return p;
}

// Fields 1 to 3 of the result lines (x, y, h).
std::vector<std::array<double, 3>> Plane(const std::string &bytes) {
    std::vector<std::array<double, 3>> rows;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        std::array<double, 3> r{};
        char name[32];
        if (std::sscanf(line.c_str(), "%31[^,],%lf,%lf,%lf", name, &r[0], &r[1], &r[2]) == 4)
            rows.push_back(r);
    }
    return rows;
}

// Two raw lines; the second point is 23°10'30.5" N, 113°20'15.25" E.
const std::string kRaw = "Rem Station 1\n"
                         "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1,,,,,,\n"
                         "P2,23.1030500000,113.2015250000,40.000,,0.000,,,,,,,1,,,,,,\n";

TEST(PostProcess, RawLinesBecomePlaneLinesOnTheProjectsGrid) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    const exchange::PostProcessOutput out =
        exchange::RawToPlane(FileText(kRaw), setup, exchange::PlaneLayout::ResultFile, false);
    EXPECT_EQ(out.written, 2);
    // PROJ: cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
    //   113.3 23.1 35.12 -> 428284.7471 2555829.4784; 113.3375694444 23.1751388889 40 -> 432171.6812
    //   2564133.3834
    EXPECT_EQ(out.bytes, FileText("P1,2555829.478,428284.747,33.620,tree,1.500,a,b,c,d,e\n"
                                  "P2,2564133.383,432171.681,40.000,,0.000,,,,,\n"));
}

// Names and codes of a raw or plane file from elsewhere become the result's fields whole: a name without
// blanks, neither with a '"' that would open a quoted field.
TEST(PostProcess, OddNamesAndCodesAreTurnedInBothDirections) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    const exchange::PostProcessOutput plane = exchange::RawToPlane(
        FileText("\"P 1,23.0600000000,113.1800000000,35.120,\"t\",1.500,a\"b,,,,,,1,,,,,,\n"
                 "界址点,23.0600000000,113.1800000000,35.120,树，2,1.500,,,,,,,1,,,,,,\n"),
        setup, exchange::PlaneLayout::ResultFile, false);
    EXPECT_EQ(plane.bytes, FileText("＂P_1,2555829.478,428284.747,33.620,＂t＂,1.500,a＂b,,,,\n"
                                    "界址点,2555829.478,428284.747,33.620,树，2,1.500,,,,,\n"));
    EXPECT_EQ(plane.changedTexts, 3);
    const exchange::PostProcessOutput raw =
        exchange::PlaneToRaw(FileText("\"P 1,2555829.478,428284.747,33.620,\"t\n"), Project());
    EXPECT_EQ(raw.bytes.substr(0, FileText("＂P_1,").size()), FileText("＂P_1,"));
    EXPECT_EQ(raw.bytes.substr(raw.bytes.size() - FileText(",＂t\n").size()), FileText(",＂t\n"));
    EXPECT_EQ(raw.changedTexts, 2);
}

// A raw line keeps the sign of a west or south angle; each quadrant's point lands where PROJ puts it on a
// job whose central meridian lies in that quadrant.
TEST(PostProcess, WestAndSouthRawLinesLandOnTheirOwnSideOfTheMeridianAndEquator) {
    for (const Quadrant &q : kQuadrants) {
        exchange::PostProcessSetup setup;
        setup.working = Project();
        setup.working.szdDa = 6378137.0;
        setup.working.szdDf = 298.257223563;
        setup.working.szdCenter = q.cm;
        char line[160];
        std::snprintf(line, sizeof line, "Q,%.10f,%.10f,35.120,,0.000,,,,,,,1,,,,,,\n", q.packedB, q.packedL);
        const auto rows = Plane(
            exchange::RawToPlane(FileText(line), setup, exchange::PlaneLayout::JobDataFile, false).bytes);
        ASSERT_EQ(rows.size(), 1u) << QuadrantName(q);
        EXPECT_NEAR(rows[0][0], q.x, 1e-3) << QuadrantName(q);
        EXPECT_NEAR(rows[0][1], q.y, 1e-3) << QuadrantName(q);
    }
}

TEST(PostProcess, TheSevenParameterStepAgreesWithProj) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    CCoordSysParam &w = setup.working;
    w.nSevenPar = 1;
    constexpr double arcsec = 3.14159265358979323846 / 180.0 / 3600.0;
    w.szddx = -100;
    w.szddy = -50;
    w.szddz = 80;
    w.szdWx = 2 * arcsec;
    w.szdWy = -1.5 * arcsec;
    w.szdWz = 3 * arcsec;
    w.szddK = 3e-6;
    const auto rows =
        Plane(exchange::RawToPlane(FileText(kRaw), setup, exchange::PlaneLayout::JobDataFile, false).bytes);
    ASSERT_EQ(rows.size(), 2u);
    // PROJ: cct -d 4 +proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=-100 +y=-50
    //   +z=80 +rx=2 +ry=-1.5 +rz=3 +s=3 +convention=coordinate_frame +step +inv +proj=cart +a=6378245
    //   +rf=298.3 +step +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3
    //   113.3 23.1 35.12 -> 428285.0182 2555865.1361 -28.7335
    EXPECT_NEAR(rows[0][0], 2555865.1361, 0.001);
    EXPECT_NEAR(rows[0][1], 428285.0182, 0.001);
    EXPECT_NEAR(rows[0][2], -28.7335 - 1.5, 0.001);
}

TEST(PostProcess, ShiftsCorrectionAndHeightSurfaceAreApplied) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    setup.dx = 1.0;
    setup.dy = -2.0;
    setup.dh = 0.5;
    setup.working.szdCorrectionX = 0.25;
    setup.working.szdCorrectionH = -0.125;
    setup.working.nNiheMode = 1;
    setup.working.szdNiheA0 = 0.1;
    for (bool correction : {false, true}) {
        setup.applyCorrection = correction;
        const auto rows = Plane(
            exchange::RawToPlane(FileText(kRaw), setup, exchange::PlaneLayout::JobDataFile, false).bytes);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_NEAR(rows[0][0], 2555829.4784 + 1.0 + (correction ? 0.25 : 0.0), 0.0002);
        EXPECT_NEAR(rows[0][1], 428284.7471 - 2.0, 0.0002);
        EXPECT_NEAR(rows[0][2], 35.12 + 0.5 - (correction ? 0.125 : 0.0) - 0.1 - 1.5, 0.0002);
    }
}

TEST(PostProcess, OffsetPointsMoveByTheirDistanceAndDirection) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    const std::string base = "P1,23.0600000000,113.1800000000,35.120,,0,,,,,,,";
    const exchange::PostProcessOutput out = exchange::RawToPlane(
        FileText(base + "1,,,,,,\n" + base + "2,0,10,90.0000,0.500,,\n" + base + "2,7,10,90.0000,0.500,,\n"),
        setup, exchange::PlaneLayout::JobDataFile, false);
    const auto rows = Plane(out.bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[1][0] - rows[0][0], 0.0, 1e-6);
    EXPECT_NEAR(rows[1][1] - rows[0][1], 10.0, 1e-6);
    EXPECT_NEAR(rows[1][2] - rows[0][2], 0.5, 1e-6);
    // An offset line of no known mode gives no point: not converted.
    EXPECT_EQ(out.unconverted, std::vector<int>{3});
    // Mode 1: the angle counts from the direction to the reference point (north 17, east 18), here due
    // east: 90 degrees on from east is due south.
    const std::string toward = base + "2,1,10,90.0000,0," + std::to_string(rows[0][0]) + "," +
                               std::to_string(rows[0][1] + 100.0) + "\n";
    const auto turned =
        Plane(exchange::RawToPlane(FileText(toward), setup, exchange::PlaneLayout::JobDataFile, false).bytes);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0][0] - rows[0][0], -10.0, 1e-4);
    EXPECT_NEAR(turned[0][1] - rows[0][1], 0.0, 1e-4);
}

TEST(PostProcess, AMultiEpochPointIsTheMeanOfTheEpochsBeforeItsClosingLine) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    const std::string raw = "M,23.0600000000,113.1800000000,30.000,,0,,,,,,,3,1,3,,,,\n"
                            "M,23.0600010000,113.1800000000,32.000,,0,,,,,,,3,2,3,,,,\n"
                            "M,23.0600020000,113.1800000000,99.000,,0,,,,,,,3,3,3,,,,\n";
    const exchange::PostProcessOutput out =
        exchange::RawToPlane(FileText(raw), setup, exchange::PlaneLayout::JobDataFile, false);
    ASSERT_EQ(out.written, 1);
    const auto rows = Plane(out.bytes);
    // PROJ (as above): 113.3 23.1 -> 2555829.4784; 0.01" of latitude more is 0.3078 m further north, so
    // the mean of the two epochs lies 0.1539 m north of the first; the closing line's 99 m is left out.
    EXPECT_NEAR(rows[0][0], 2555829.4784 + 0.1539, 0.001);
    EXPECT_NEAR(rows[0][2], 31.0, 1e-6);
}

TEST(PostProcess, UnconvertibleLinesAreReportedAndKeptOnlyWhenAsked) {
    exchange::PostProcessSetup setup;
    setup.working = Project();
    const std::string raw = "P1,23.0600000000,113.1800000000,35.120,,0,,,,,,,,,,,,,\nbroken,north,east\n"
                            "P3,23.0600000000,113.1800000000,35.120,,0,,,,,,,,,,,,,\n\nP4,1,2,3\n";
    const exchange::PostProcessOutput left =
        exchange::RawToPlane(FileText(raw), setup, exchange::PlaneLayout::ResultFile, false);
    EXPECT_EQ(left.written, 2);
    EXPECT_EQ(left.unconverted, std::vector<int>{2});
    EXPECT_EQ(left.bytes.find("broken"), std::string::npos);
    const exchange::PostProcessOutput kept =
        exchange::RawToPlane(FileText(raw), setup, exchange::PlaneLayout::JobDataFile, true);
    EXPECT_NE(kept.bytes.find("\r\nbroken,north,east\r\n"), std::string::npos);
    EXPECT_EQ(kept.bytes.find("P4"), std::string::npos); // the blank line ended the file
}

TEST(PostProcess, PlaneLinesGoBackToPackedLatitudeAndLongitude) {
    CCoordSysParam w = Project();
    const exchange::PostProcessOutput out =
        exchange::PlaneToRaw(FileText("P1,2555829.4784,428284.7471,35.12,tree\nQ,x,y,0,\n"), w);
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(out.unconverted, std::vector<int>{2});
    double lat = 0, lon = 0, h = 0;
    ASSERT_EQ(std::sscanf(out.bytes.c_str(), "P1,%lf,%lf,%lf,tree", &lat, &lon, &h), 3) << out.bytes;
    // 23°06'00" N, 113°18'00" E within 0.0001" (3 mm), ten decimals printed.
    EXPECT_NEAR(lat, 23.06, 1e-8);
    EXPECT_NEAR(lon, 113.18, 1e-8);
    EXPECT_EQ(h, 35.12);
    const std::string latText = out.bytes.substr(3, out.bytes.find(',', 3) - 3);
    EXPECT_EQ(latText.size(), 13u) << latText; // "23.0600000000"
}

} // namespace
