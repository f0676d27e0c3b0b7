// The calibration arithmetic on points written by hand: the shift and four parameters for a base on a
// known and on an unknown point, with the values worked out on paper.
#include "geodesy/Calibration.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

using namespace geodesy;

namespace {

// A base measured at 2560000, 440000, 30 m.
CalibPoints BaseMeasured(int mode) {
    CalibPoints points;
    points.mode = mode;
    points.measured[0][0] = 2560000.0;
    points.measured[0][1] = 440000.0;
    points.measured[0][2] = 30.0;
    return points;
}

TEST(KnownBaseCalibration, OnePointGivesTheBasesShift) {
    struct Case {
        const char *what;
        int fourOn;
        double fitA0;
        double dx, dy, dh;
    } cases[] = {
        {"plain", 0, 0.0, 10.5, -4.75, -3.5},
        // The base's measured position after the four parameters (shift 100, -50).
        {"after four parameters", 1, 0.0, -89.5, 45.25, -3.5},
        // The height surface lowers the base's measured height by 0.5 m.
        {"with height fitting", 0, 0.5, 10.5, -4.75, -3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CCoordSysParam record;
        record.nDifang = c.fourOn;
        record.szdCx1 = 100.0;
        record.szdCy1 = -50.0;
        record.nNiheMode = c.fitA0 != 0.0 ? 1 : 0;
        record.szdNiheA0 = c.fitA0;
        CalibPoints points = BaseMeasured(1);
        points.known[0] = {2560010.5, 439995.25, 25.0, 1.5};
        ComputeKnownBaseShift(record, points);
        EXPECT_NEAR(record.szdCorrectionX, c.dx, 1e-9);
        EXPECT_NEAR(record.szdCorrectionY, c.dy, 1e-9);
        EXPECT_NEAR(record.szdCorrectionH, c.dh, 1e-9);
    }
}

TEST(KnownBaseCalibration, TwoPointsSolveFourParametersAndAverageTheHeight) {
    CCoordSysParam record;
    CalibPoints points = BaseMeasured(2);
    points.known[0] = {2560010.0, 440010.0, 25.0, 1.5};
    points.known[1] = {2561010.0, 440010.0, 26.0, 2.0};
    ASSERT_TRUE(StoreCalibPosition(record, points, 2561000.0, 440000.0, 31.0));
    EXPECT_DOUBLE_EQ(record.szdSx1, 2561000.0);
    EXPECT_DOUBLE_EQ(record.szdSh1, 31.0);
    ASSERT_EQ(SolveCalibFourParams(record, points, false), SolveStatus::Solved);
    EXPECT_EQ(record.nDifang, 1);
    EXPECT_NEAR(record.szdCa1, 0.0, 1e-12);
    EXPECT_NEAR(record.szdCk1, 1.0, 1e-12);
    ComputeKnownBaseShift(record, points);
    // Two points fit exactly: nothing is left for the plane shift at the base.
    EXPECT_NEAR(record.szdCorrectionX, 0.0, 1e-6);
    EXPECT_NEAR(record.szdCorrectionY, 0.0, 1e-6);
    EXPECT_NEAR(record.szdCorrectionH, -3.25, 1e-9);
}

// A height surface sloping 1 mm a metre to the north: with the measured heights all 3.5 m above their marks
// as the surface has them, every mark is shown at its known height, the base's as much as the rover points'.
TEST(Calibration, WithAHeightSurfaceEveryMarkIsShownAtItsKnownHeight) {
    CCoordSysParam record;
    record.nNiheMode = 1;
    record.szdNiheA0 = 0.5;
    record.szdNiheA1 = 0.001;
    record.szdNiheX0 = 2560000.0;
    record.szdNiheY0 = 440000.0;
    auto surface = [&](double x) { return 0.5 + 0.001 * (x - 2560000.0); };
    const CalibKnownPoint marks[] = {
        {2560000.0, 440000.0, 25.0, 1.5}, {2561000.0, 440000.0, 26.0, 2.0}, {2562000.0, 440000.0, 27.0, 1.8}};
    struct Case {
        const char *what;
        bool unknownBase;
        int mode;
    } cases[] = {{"known base and one rover point", false, 2},
                 {"unknown base and two rover points", true, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CalibPoints points;
        points.mode = c.mode;
        for (int i = 0; i < c.mode; ++i) {
            points.known[i] = marks[i];
            points.measured[i][0] = marks[i].x;
            points.measured[i][1] = marks[i].y;
            points.measured[i][2] = marks[i].h + marks[i].antenna + surface(marks[i].x) + 3.5;
        }
        CalibKnownPoint base;
        if (c.unknownBase) {
            ASSERT_TRUE(ComputeUnknownBaseShift(record, points, 1.2, base));
        } else {
            ComputeKnownBaseShift(record, points);
        }
        EXPECT_NEAR(record.szdCorrectionH, -3.5, 1e-9);
        for (int i = c.unknownBase ? 1 : 0; i < c.mode; ++i) {
            EXPECT_NEAR(points.measured[i][2] + record.szdCorrectionH - surface(marks[i].x) -
                            marks[i].antenna,
                        marks[i].h, 1e-9)
                << "mark " << i;
        }
        if (c.unknownBase) {
            EXPECT_NEAR(base.h, points.measured[0][2] + record.szdCorrectionH - surface(base.x) - 1.2, 1e-9);
        }
    }
}

TEST(UnknownBaseCalibration, OneRoverPointGivesTheShiftAndTheBasesKnownPoint) {
    CCoordSysParam record;
    CalibPoints points = BaseMeasured(2);
    points.known[1] = {2561003.0, 440498.0, 37.0, 1.8};
    ASSERT_TRUE(StoreCalibPosition(record, points, 2561000.0, 440500.0, 40.0));
    CalibKnownPoint base;
    ASSERT_TRUE(ComputeUnknownBaseShift(record, points, 1.65, base));
    EXPECT_NEAR(record.szdCorrectionX, 3.0, 1e-9);
    EXPECT_NEAR(record.szdCorrectionY, -2.0, 1e-9);
    EXPECT_NEAR(record.szdCorrectionH, -1.2, 1e-9);
    EXPECT_NEAR(base.x, 2560003.0, 1e-9);
    EXPECT_NEAR(base.y, 439998.0, 1e-9);
    // The base's antenna measured at 30 m and shifted by -1.2 m: 28.8 m, its mark 1.65 m below.
    EXPECT_NEAR(base.h, 27.15, 1e-9);
    EXPECT_EQ(base.antenna, 1.65);
    EXPECT_EQ(record.nDifang, 0);
}

// The base point an unknown-base calibration derives, taken as the known base of a calibration on the base
// alone, gives the same shift back: with four parameters in force (a turn of 1e-4 rad, scale 1.00002) and a
// height surface sloping 1 mm a metre to the north.
TEST(UnknownBaseCalibration, ItsBasePointAsAKnownBaseGivesTheSameShift) {
    CCoordSysParam record;
    record.nDifang = 1;
    record.szdCx1 = 12.5;
    record.szdCy1 = -7.25;
    record.szdCa1 = 1e-4;
    record.szdCk1 = 1.00002;
    record.nNiheMode = 1;
    record.szdNiheA0 = 0.5;
    record.szdNiheA1 = 0.001;
    record.szdNiheX0 = 2560000.0;
    record.szdNiheY0 = 440000.0;
    CalibPoints points = BaseMeasured(2);
    points.known[1] = {2561003.0, 440498.0, 37.0, 1.8};
    ASSERT_TRUE(StoreCalibPosition(record, points, 2561000.0, 440500.0, 40.0));
    CalibKnownPoint base;
    ASSERT_TRUE(ComputeUnknownBaseShift(record, points, 1.35, base));
    const CCoordSysParam first = record;

    CalibPoints known = BaseMeasured(1);
    known.known[0] = base;
    record.szdCorrectionX = record.szdCorrectionY = record.szdCorrectionH = 0.0;
    ComputeKnownBaseShift(record, known);
    EXPECT_NEAR(record.szdCorrectionX, first.szdCorrectionX, 1e-9);
    EXPECT_NEAR(record.szdCorrectionY, first.szdCorrectionY, 1e-9);
    EXPECT_NEAR(record.szdCorrectionH, first.szdCorrectionH, 1e-9);
}

TEST(UnknownBaseCalibration, FourParametersComeFromTheRoverPointsOnly) {
    CCoordSysParam record;
    CalibPoints points = BaseMeasured(3);
    // The base's own known point is not a pair of this solution.
    points.known[0] = {1.0, 2.0, 3.0, 0.0};
    points.measured[1][0] = 2561000.0;
    points.measured[1][1] = 440500.0;
    points.known[1] = {2561000.0, 440500.0, 0.0, 0.0};
    points.known[2] = {2562000.0, 440500.0, 0.0, 0.0};
    ASSERT_TRUE(StoreCalibPosition(record, points, 2562000.0, 440500.0, 0.0));
    EXPECT_DOUBLE_EQ(record.szdSx2, 2562000.0);
    ASSERT_EQ(SolveCalibFourParams(record, points, true), SolveStatus::Solved);
    EXPECT_NEAR(record.szdCx1, 0.0, 1e-6);
    EXPECT_NEAR(record.szdCk1, 1.0, 1e-12);
}

TEST(Calibration, ModesOutsideOneToFourAndRepeatedPointsChangeNothing) {
    CCoordSysParam record;
    const CCoordSysParam before = record;
    CalibPoints points = BaseMeasured(5);
    EXPECT_FALSE(StoreCalibPosition(record, points, 1.0, 2.0, 3.0));
    CalibKnownPoint base;
    EXPECT_FALSE(ComputeUnknownBaseShift(record, points, 1.2, base));
    EXPECT_EQ(SolveCalibFourParams(record, points, false), SolveStatus::TooFewPairs);
    points.mode = 0;
    EXPECT_FALSE(StoreCalibPosition(record, points, 1.0, 2.0, 3.0));
    EXPECT_TRUE(record == before);
    // Both pairs from the same measured position fix no rotation: nothing is stored.
    points = BaseMeasured(2);
    points.measured[1][0] = points.measured[0][0];
    points.measured[1][1] = points.measured[0][1];
    points.known[1] = {2560100.0, 440000.0, 0.0, 0.0};
    EXPECT_EQ(SolveCalibFourParams(record, points, false), SolveStatus::Singular);
    EXPECT_TRUE(record == before);
}

} // namespace
