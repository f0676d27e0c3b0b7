/*
 * Checks the figures a navigation line derives from its two ends and a position, then its drawing.
 * SetLine fixes azimuth and length, and SetPosition fills in the offset, along, remaining and
 * to-line values, so the tests call them in that order. Points are (north, east), and azimuths are
 * radians clockwise from north.
 */
#include "SymbologyTestSupport.h"

#include "mapmodel/CNaviLine.h"
#include "mapmodel/CWorkLine.h"

#include <cmath>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

TEST(NaviLine, FiguresOfAPositionOnEitherSideOfALineDueEast) {
    CNaviLine line;
    line.SetLine(CPointXY(0, 0), CPointXY(0, 100));
    EXPECT_DOUBLE_EQ(line.dAzimuth, kHalfPi);
    EXPECT_DOUBLE_EQ(line.dLength, 100.0);
    struct Case {
        double x, y;
        double offset, along, remain, toLine;
    } cases[] = {
        {-5, 30, 5, 30, 70, 0.0},         // smaller x (south) is the right: head north to the line
        {5, 30, -5, 30, 70, 2 * kHalfPi}, // left: head south
        {0, -10, 0, -10, 110, 0.0},       // before the start
        {0, 0, 0, 0, 100, 0.0},           // on the start point
    };
    // One line object takes all the positions in turn, so figures left over from the previous case
    // would show up here. Along and remain add up to the length even before the start: -10 + 110 =
    // 100.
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
    const CNaviLine before = line;
    // No SetPosition follows, so Reverse itself has to bring the figures up to date: the right
    // side becomes the left, and the distance left to run becomes the distance along.
    line.Reverse();
    EXPECT_DOUBLE_EQ(line.ptStart.x, 70);
    EXPECT_NEAR(line.dOffset, -before.dOffset, 1e-12);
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
    // With no direction to take from the ends, azimuth 0 (north) applies: from (5, 5) to (8, 9) is
    // 3 along and 4 across. The side is left unchecked.
    EXPECT_EQ(line.dAzimuth, 0.0);
    line.SetPosition(8, 9);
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
    line.SetLine(CPointXY(N(10), E(20)), CPointXY(N(110), E(220)));
    line.Draw(&r.dc);
    // East becomes the screen x, so N(10), E(20) is expected at pixel (20,10).
    EXPECT_EQ(r.All(), (Calls{"SelectPen(0,0,#ff0000)", "MoveTo(20,10)", "LineTo(220,110)",
                              "SelectPen(0,1,#000000)"}));
}

} // namespace
