// The control-point solution on pairs written by hand, and the ".cot" file: lines as the dialog writes
// them, with the raw latitude and longitude checked against PROJ's inverse projection.
#include "geodesy/ControlPoints.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace geodesy;

namespace {

// Checks the control-point solver on pairs built in memory and on text files passed through the
// writer and reader. Pair makes the known point from a raw one plus chosen differences, so a test
// states its expected shift directly; the two flags say whether the pair counts for plane and for
// height. SolveControlPairs writes residuals into the pairs it is given, so tests read both its
// result and the changed vector. The file tests share Record as their grid definition, because the
// file holds latitude and longitude where the rows hold raw grid coordinates.
ControlPair Pair(double rawX, double rawY, double rawH, double dx, double dy, double dh, bool plane = true,
                 bool height = true) {
    ControlPair p;
    p.rawX = rawX;
    p.rawY = rawY;
    p.rawH = rawH;
    p.knownX = rawX + dx;
    p.knownY = rawY + dy;
    p.knownH = rawH + dh;
    p.usePlane = plane;
    p.useHeight = height;
    return p;
}

// Krassovsky, central meridian 114, false easting 500 km.
CCoordSysParam Record() {
    CCoordSysParam r;
    r.szdCenter = 114.0;
    return r;
}

TEST(ControlPointSolution, OnePlanePairIsAShiftAndTheOthersShowTheirDistance) {
    std::vector<ControlPair> pairs = {Pair(3381000, 523000, 40, 10, -5, 2),
                                      Pair(3381200, 523500, 41, 10.03, -5.04, 2, false, false)};
    const ControlSolution s = SolveControlPairs(pairs, 1, 1);
    EXPECT_EQ(s.planeKind, kControlShift);
    EXPECT_DOUBLE_EQ(s.shiftX, 10.0);
    EXPECT_DOUBLE_EQ(s.shiftY, -5.0);
    EXPECT_EQ(pairs[0].planeResidual, 0.0);
    // A pair used for nothing still gets its distance from the shifted position. Coordinates in
    // the millions are stored only to about 5e-10 m, so this near-exact comparison needs a
    // residual rounded by the solver.
    EXPECT_DOUBLE_EQ(pairs[1].planeResidual, 0.05); // 3-4-5 centimetres
    EXPECT_EQ(s.heightKind, kControlShift);
    EXPECT_DOUBLE_EQ(s.shiftH, 2.0);
    EXPECT_TRUE(s.WithinLimits());
}

TEST(ControlPointSolution, TwoPlanePairsSolveFourParametersWithoutAShift) {
    std::vector<ControlPair> pairs = {Pair(3381000, 523000, 40, 10, -5, 2),
                                      Pair(3382000, 523000, 41, 10, -5, 2)};
    const ControlSolution s = SolveControlPairs(pairs, 1, 1);
    EXPECT_EQ(s.planeKind, kControlSolved);
    // The four parameters already carry the translation, so the separate shift stays zero;
    // applying both would otherwise move a point twice.
    EXPECT_EQ(s.shiftX, 0.0);
    EXPECT_NEAR(s.four.scale, 1.0, 1e-12);
    EXPECT_EQ(pairs[1].planeResidual, 0.0);
}

TEST(ControlPointSolution, HeightModelFollowsTheCountAndTheSetting) {
    // With setting 0 three points are enough for a surface, with setting 1 it takes four; one
    // point fewer gives a plain shift.
    struct Case {
        int planeNihe;
        int points;
        int kind;
    } cases[] = {
        {0, 2, kControlShift}, {0, 3, kControlSolved}, {1, 3, kControlShift}, {1, 4, kControlSolved}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "planeNihe " << c.planeNihe << ", " << c.points << " points");
        std::vector<ControlPair> pairs;
        // Corners of a 1000 m square: the height difference rises from 2.0 m to 3.0 m along x, and
        // the first three corners are not in one line, so they fix a tilted plane.
        const double xs[] = {0, 1000, 0, 1000}, ys[] = {0, 0, 1000, 1000};
        for (int i = 0; i < c.points; ++i)
            pairs.push_back(
                Pair(3381000 + xs[i], 523000 + ys[i], 40, 0, 0, 2.0 + 0.001 * xs[i], false, true));
        const ControlSolution s = SolveControlPairs(pairs, c.planeNihe, 1);
        EXPECT_EQ(s.heightKind, c.kind);
        if (c.kind == kControlSolved) {
            for (const ControlPair &p : pairs)
                EXPECT_NEAR(p.heightResidual, 0.0, 0.0015);
        }
    }
}

TEST(ControlPointSolution, NothingUsedOrNothingFixedSolvesNothing) {
    std::vector<ControlPair> none = {Pair(3381000, 523000, 40, 10, -5, 2, false, false)};
    ControlSolution s = SolveControlPairs(none, 1, 1);
    EXPECT_EQ(s.planeKind, kControlNothing);
    EXPECT_EQ(s.heightKind, kControlNothing);
    EXPECT_EQ(none[0].planeResidual, 0.0);
    // Both pairs start from the same raw point, so there is no baseline to take a rotation or
    // scale from. The kind is the same as with no pair in use; planeSingular gives the reason.
    std::vector<ControlPair> same = {Pair(3381000, 523000, 40, 10, -5, 2),
                                     Pair(3381000, 523000, 40, 11, -5, 2)};
    s = SolveControlPairs(same, 1, 1);
    EXPECT_EQ(s.planeKind, kControlNothing);
    EXPECT_TRUE(s.planeSingular);
}

TEST(ControlPointSolution, ResidualsAboveTheLimitsAreListedAndTheLimitsThemselvesPass) {
    // Height: shift 2.0 from the mean of 1.85 and 2.15; plane: one shift pair, the other 0.1 m off.
    std::vector<ControlPair> pairs = {Pair(3381000, 523000, 40, 10, -5, 1.85),
                                      Pair(3381200, 523500, 41, 10.1, -5, 2.15),
                                      Pair(3381300, 523600, 41, 10.2, -5, 2.0, false, false)};
    // Leaves the first pair alone to set the plane shift, while this one still counts for the mean
    // height.
    pairs[1].usePlane = false;
    const ControlSolution s = SolveControlPairs(pairs, 1, 1);
    EXPECT_DOUBLE_EQ(pairs[1].planeResidual, 0.1);
    // The sign is the solution minus the pair's own difference: 2.0 - 2.15 = -0.15.
    EXPECT_DOUBLE_EQ(pairs[1].heightResidual, -0.15);
    // The list holds pair numbers counted from 1, so 3 is pairs[2], which is 0.2 m off; pairs[1]
    // at 0.1 m is not listed.
    EXPECT_EQ(s.planeOverLimit, (std::vector<int>{3}));
    EXPECT_TRUE(s.heightOverLimit.empty());
}

TEST(CotFile, LinesCarryTheRawPointAsPackedLatitudeAndLongitude) {
    platform::testing::TempDeviceRoot root;
    // Column order: name, known x, y and height, raw x, y and height, two residuals, then the
    // plane and height flags. Only columns 4 and 5 change form in the file.
    const ControlRow row = {L"控1",   L"3381010", L"523010", L"38", L"3381000.000", L"523000.000", L"41",
                            L"0.000", L"0.000",   L"Y",      L"N"};
    ASSERT_TRUE(WriteCotFile(L"\\a.cot", {row}, Record()));
    const std::string line = root.ReadFile("a.cot");
    // Searching backwards from position 0 can match only at the start of the line. The literal is
    // split after the two bytes of the Chinese character because the digit 1 would otherwise be
    // read as part of the hex escape.
    EXPECT_EQ(line.rfind("\xBF\xD8"
                         "1,3381010,523010,38,30.325",
                         0),
              0u)
        << line;
    EXPECT_TRUE(line.ends_with(",41,0.000,0.000,Y,N,\r\n")) << line;
    // PROJ: cct -I +proj=tmerc +lon_0=114 +x_0=500000 +a=6378245 +rf=298.3 of 523000 E, 3381000 N gives
    // 30.5484726212 N, 114.2397005855 E: packed 30.3254501436 and 114.1422922108.
    const std::size_t latStart = line.find(",38,") + 4;
    // Packed means degrees, then two digits of minutes, then seconds: 0.5484726212 degrees is 32
    // minutes 54.501436 seconds, hence 30.3254501436. The tolerance is 2e-6 seconds, under 0.1 mm
    // on the ground.
    EXPECT_NEAR(std::atof(line.c_str() + latStart), 30.3254501436, 2e-10);
    EXPECT_NEAR(std::atof(line.c_str() + line.find(',', latStart) + 1), 114.1422922108, 2e-10);

    CotContent back;
    ASSERT_TRUE(ReadCotFile(L"\\a.cot", Record(), 3, back));
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0][0], L"控1");
    EXPECT_EQ(back.rows[0][4], L"3381000.000");
    EXPECT_EQ(back.rows[0][5], L"523000.000");
    EXPECT_EQ(back.rows[0][10], L"N");
}

TEST(CotFile, BlankOrMalformedLinesAreLeftOutAndReported) {
    platform::testing::TempDeviceRoot root;
    root.WriteFile("b.cot", "A,3381010,523010,38,30.3254501436,114.1422922108,41,0,0,Y,Y,\r\n"
                            "\r\n"
                            "B,3381010,x,38,30.3254501436,114.1422922108,41,0,0,Y,Y,\r\n"
                            "C,3381210,523510,39,30.3300960939,114.1441697444,42,0,0,Y,Y,\r\n");
    CotContent content;
    ASSERT_TRUE(ReadCotFile(L"\\b.cot", Record(), 3, content));
    ASSERT_EQ(content.rows.size(), 2u);
    EXPECT_EQ(content.rows[1][0], L"C");
    // PROJ's grid of the second point: 3381200, 523500.
    EXPECT_EQ(content.rows[1][4], L"3381200.000");
    // Numbers count from 1 and include blank lines. Bad lines do not make the read fail, so a
    // caller has to look at this list.
    EXPECT_EQ(content.skippedLines, (std::vector<int>{2, 3}));
}

TEST(CotFile, LoadControlFileParamsPutsTheSolutionIntoTheWorkingSet) {
    platform::testing::TempDeviceRoot root;
    // Both lines count for the plane, with known points 10 m north of the raw ones; the N at the
    // end keeps the second out of the height.
    root.WriteFile("c.cot", "A,3381010,523000,42,30.3254501436,114.1422922108,40,0,0,Y,Y,\r\n"
                            "C,3381210,523500,43,30.3300960939,114.1441697444,41,0,0,Y,N,\r\n");
    CCoordSysParam working = Record();
    // Switched on beforehand so that the check below shows the load turning it off.
    working.nSevenPar = 1;
    ControlFileParams params;
    std::vector<int> skipped;
    ASSERT_TRUE(LoadControlFileParams(L"\\c.cot", working, 1, 1, params, &skipped));
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(params.planeKind, kControlSolved);
    EXPECT_EQ(working.nDifang, 1);
    // The raw points come from angles with ten decimals, good to some hundredths of a millimetre;
    // over their 538 m distance that allows about 1e-7 in scale.
    EXPECT_NEAR(working.szdCk1, 1.0, 1e-7);
    EXPECT_EQ(params.dx, 0.0);
    // One height point: its difference.
    EXPECT_EQ(params.heightKind, kControlShift);
    EXPECT_NEAR(params.dh, 2.0, 1e-12);
    EXPECT_EQ(working.nSevenPar, 0);
    EXPECT_FALSE(LoadControlFileParams(L"\\missing.cot", working, 1, 1, params, nullptr));
}

} // namespace
