/*
 * Checks the navigation figures of a position relative to a straight line, and how that line is
 * drawn. Coordinates are x north and y east, with azimuths clockwise from north in radians.
 * SetLine fixes azimuth and length, and SetPosition then derives the offset (positive to the
 * right), the distances along and remaining, and the direction to the line. The expected figures
 * come first from simple hand-worked lines and then from vector arithmetic.
 */
#include "SymbologyTestSupport.h"

#include "mapmodel/CNaviLine.h"
#include "mapmodel/CWorkLine.h"

#include <cmath>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

TEST(NaviLine, FiguresOfAPositionOnEitherSideOfALineDueEast) {
    CNaviLine line;
    // Only y grows, so the line runs due east and its azimuth is a quarter turn.
    line.SetLine(CPointXY(0, 0), CPointXY(0, 100));
    EXPECT_DOUBLE_EQ(line.dAzimuth, kHalfPi);
    EXPECT_DOUBLE_EQ(line.dLength, 100.0);
    struct Case {
        // along is negative before the start, and remain then exceeds the length: 100 - (-10) =
        // 110. A position on the line has a direction of 0.
        double x, y;
        double offset, along, remain, toLine;
    } cases[] = {
        {-5, 30, 5, 30, 70, 0.0},         // smaller x (south) is the right: head north to the line
        {5, 30, -5, 30, 70, 2 * kHalfPi}, // left: head south
        {0, -10, 0, -10, 110, 0.0},       // before the start
        {0, 0, 0, 0, 100, 0.0},           // on the start point
    };
    for (const Case &c : cases) {
        line.SetPosition(c.x, c.y);
        EXPECT_NEAR(line.dOffset, c.offset, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(line.dAlong, c.along, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(line.dRemain, c.remain, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(line.dToLineDir, c.toLine, 1e-9) << c.x << "," << c.y;
    }
}

TEST(NaviLine, ReversingTwiceRestoresTheLineAndItsFigures) {
    CNaviLine line;
    line.SetLine(CPointXY(10, 20), CPointXY(70, -40));
    line.SetPosition(CPointXY(30, 5));
    // Reverse changes the line in place and refreshes the figures for the same position without
    // another SetPosition, so a copy keeps the values to compare with.
    const CNaviLine before = line;
    line.Reverse();
    EXPECT_DOUBLE_EQ(line.ptStart.x, 70);
    EXPECT_NEAR(line.dOffset, -before.dOffset, 1e-12);
    // Distance along is now measured from the old end, so it equals what used to remain.
    EXPECT_NEAR(line.dAlong, before.dRemain, 1e-12);
    line.Reverse();
    EXPECT_DOUBLE_EQ(line.ptStart.x, before.ptStart.x);
    EXPECT_DOUBLE_EQ(line.ptEnd.y, before.ptEnd.y);
    EXPECT_NEAR(line.dAzimuth, before.dAzimuth, 1e-12);
    EXPECT_NEAR(line.dOffset, before.dOffset, 1e-12);
    EXPECT_NEAR(line.dAlong, before.dAlong, 1e-12);
    EXPECT_NEAR(line.dRemain, before.dRemain, 1e-12);
}

TEST(NaviLine, ZeroLengthLineMeasuresFromItsStart) {
    CNaviLine line;
    line.SetLine(CPointXY(5, 5), CPointXY(5, 5));
    EXPECT_EQ(line.dAzimuth, 0.0);
    line.SetPosition(8, 9);
    // With azimuth 0 the line counts as pointing north, so along is the x difference, 8 - 5 = 3,
    // and the offset is the y difference, 9 - 5 = 4. The sign of the offset is left open.
    EXPECT_NEAR(line.dAlong, 3.0, 1e-12);
    EXPECT_NEAR(std::fabs(line.dOffset), 4.0, 1e-12);
}

TEST(WorkLine, NewLinesAreNotYetNavigated) {
    const CWorkLine empty;
    EXPECT_EQ(empty.nState, WorkLineNotVisited);
    const CWorkLine line(CPointXY(1, 2), CPointXY(3, 4));
    EXPECT_EQ(line.nState, WorkLineNotVisited);
    EXPECT_EQ(line.ptEnd.y, 4.0);
}

using NaviLineDrawing = SymbologyTest;

TEST_F(NaviLineDrawing, DrawsTheLineInRedBetweenTheScreenPointsOfItsEnds) {
    CNaviLine line;
    // CPointXY takes north before east, so the pixel row comes first here while MoveTo below has
    // the column first.
    line.SetLine(CPointXY(N(10), E(20)), CPointXY(N(110), E(220)));
    line.Draw(&r.dc);
    EXPECT_EQ(r.All(), (Calls{"SelectPen(0,0,#ff0000)", "MoveTo(20,10)", "LineTo(220,110)",
                              "SelectPen(0,1,#000000)"}));
}

} // namespace

namespace {

// Lines in every direction and positions on both sides, before the start and beyond the end, against the
// figures worked out with vectors: the projection on the line's unit direction and the cross product
// (positive on the right of the direction of travel, north = x, east = y, clockwise).
TEST(NaviLine, FiguresMatchTheVectorProjectionForLinesInEveryDirection) {
    const struct {
        double sx, sy, ex, ey;
    } lines[] = {{0, 0, 100, 0},
                 {10, 20, -50, 80},
                 {-300, 40, -310, -60},
                 {5, 5, 6, -200},
                 {1e6, 5e5, 1e6 + 3, 5e5 + 4}};
    const double positions[][2] = {{0, 0}, {40, -7}, {-120, 33}, {250, 250}, {1e6 + 1, 5e5 - 2}};
    for (const auto &l : lines) {
        CNaviLine line;
        line.SetLine(CPointXY(l.sx, l.sy), CPointXY(l.ex, l.ey));
        const double length = std::hypot(l.ex - l.sx, l.ey - l.sy);
        const double ux = (l.ex - l.sx) / length, uy = (l.ey - l.sy) / length;
        EXPECT_NEAR(line.dLength, length, 1e-9);
        // Comparing sine and cosine avoids the jump between 0 and a full turn that comparing
        // angles would meet.
        EXPECT_NEAR(std::sin(line.dAzimuth), uy, 1e-12);
        EXPECT_NEAR(std::cos(line.dAzimuth), ux, 1e-12);
        for (const auto &p : positions) {
            line.SetPosition(p[0], p[1]);
            const double px = p[0] - l.sx, py = p[1] - l.sy;
            const double along = px * ux + py * uy;
            // For a line due east (ux = 0, uy = 1) and a position 5 south of it (px = -5) this
            // gives 0 - 1 * -5 = 5, positive on the right.
            const double offset = ux * py - uy * px;
            // Rounding error grows with the distance from the start, so the allowance grows with
            // it.
            const double tolerance = 1e-9 * (1.0 + std::hypot(px, py));
            EXPECT_NEAR(line.dAlong, along, tolerance);
            EXPECT_NEAR(line.dRemain, length - along, tolerance);
            EXPECT_NEAR(line.dOffset, offset, tolerance);
            // The direction to the line points from the position towards the foot of the perpendicular.
            if (std::fabs(offset) > 1e-6) {
                // On the right the direction is the azimuth less a quarter turn, with cosine uy
                // and sine -ux; on the left both signs change. Positions on the line are skipped,
                // because the division by the offset's size would fail there.
                EXPECT_NEAR(std::cos(line.dToLineDir), -offset * -uy / std::fabs(offset), 1e-9);
                EXPECT_NEAR(std::sin(line.dToLineDir), -offset * ux / std::fabs(offset), 1e-9);
            }
            EXPECT_GE(line.dToLineDir, 0.0);
            EXPECT_LT(line.dToLineDir, 2 * 3.141592653589793);
        }
    }
}

} // namespace
