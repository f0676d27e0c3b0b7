// Walking the planned lines of a region: the navigation figures and the automatic line change for
// sequences of positions that cross the lines' ends, checked against distances worked out by hand.
#include "mapmodel/CRegionNaviCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A region 100 m north by 40 m east with lines along north (direction 0) 10 m apart: lines at east 0,
// 10, 20, 30 and 40, each from north 0 to north 100.
class WalkingPlannedLines : public ::testing::Test {
protected:
    void SetUp() override {
        m_ctrl.m_pNaviLine = &m_navi;
        m_ctrl.m_boundary = {CPointXY(0, 0), CPointXY(0, 40), CPointXY(100, 40), CPointXY(100, 0)};
        m_ctrl.SetAngle(0);
        ASSERT_TRUE(m_ctrl.SetOffsetAndSpacing(0, 10));
        ASSERT_TRUE(m_ctrl.GenerateLines());
        ASSERT_EQ(m_ctrl.m_lines.size(), 5u);
    }

    CNaviLine m_navi;
    CRegionNaviCtrl m_ctrl;
};

TEST_F(WalkingPlannedLines, ASerpentineWalkChangesLineOnceAtEachEndAndGuidesFromWhereTheSurveyorIs) {
    struct Step {
        double north, east;
        int current;          // the current line after the position
        double along, remain; // the navigation line's figures after it
        double offset;        // positive right of the direction of travel
    };
    m_ctrl.SetPosition(10, 0); // no current line yet: nothing moves on
    ASSERT_TRUE(m_ctrl.NextLine());
    const Step walk[] = {
        {50, 0.5, 0, 50, 50, 0.5},       // up line 0, half a metre east of it (its right)
        {100.5, 0, 1, -0.5, 100.5, 10},  // past the north end: line 1, walked southwards from its north end
        {100.6, 2, 1, -0.6, 100.6, 8},   // still there: no second change
        {50, 10, 1, 50, 50, 0},          // down line 1
        {-0.5, 10, 2, -0.5, 100.5, -10}, // past the south end: line 2, northwards (we are on its left)
        {30, 21, 2, 30, 70, 1},
    };
    for (const Step &s : walk) {
        m_ctrl.SetPosition(s.north, s.east);
        SCOPED_TRACE(testing::Message() << s.north << ", " << s.east);
        EXPECT_EQ(m_ctrl.m_nCurrent, s.current);
        EXPECT_NEAR(m_navi.dAlong, s.along, 1e-9);
        EXPECT_NEAR(m_navi.dRemain, s.remain, 1e-9);
        EXPECT_NEAR(m_navi.dOffset, s.offset, 1e-9);
    }
    const int states[] = {WorkLineVisited, WorkLineVisited, WorkLineCurrent, WorkLineNotVisited,
                          WorkLineNotVisited};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(m_ctrl.m_lines[i].nState, states[i]) << i;
}

TEST_F(WalkingPlannedLines, TheChangeTakesTheNearerOfTwoUnwalkedNeighbours) {
    m_ctrl.SetPosition(50, 20);
    ASSERT_TRUE(m_ctrl.SelectLine(2));
    m_ctrl.SetPosition(100.5, 12); // past the end, 2 m from line 1 and 18 m from line 3
    EXPECT_EQ(m_ctrl.m_nCurrent, 1);
    m_ctrl.SetPosition(-1, 12); // past the south end of line 1 (walked southwards): line 0 is nearer
    EXPECT_EQ(m_ctrl.m_nCurrent, 0);
    // Line 0 past its end: the unwalked lines 3 and 4 are the only ones left; 3 comes first.
    m_ctrl.SetPosition(100.2, 0);
    EXPECT_EQ(m_ctrl.m_nCurrent, 3);
}

TEST_F(WalkingPlannedLines, NothingChangesWithTheChangeOffOrNoLineLeft) {
    m_ctrl.SetPosition(50, 40);
    ASSERT_TRUE(m_ctrl.SelectLine(4));
    m_ctrl.m_bAutoChange = 0;
    m_ctrl.SetPosition(101, 40);
    EXPECT_EQ(m_ctrl.m_nCurrent, 4);
    EXPECT_NEAR(m_navi.dRemain, -1, 1e-9);
    // With the change on, lines 0 .. 3 are unwalked; all walked: the last line stays.
    m_ctrl.m_bAutoChange = 1;
    for (int i = 0; i < 4; ++i)
        m_ctrl.m_lines[size_t(i)].nState = WorkLineVisited;
    EXPECT_FALSE(m_ctrl.AutoChangeLine());
    EXPECT_EQ(m_ctrl.m_nCurrent, 4);
}

TEST_F(WalkingPlannedLines, ALineChosenByHandIsTurnedRoundWhenThePositionIsPastItsEnd) {
    // No position yet: the line as laid.
    ASSERT_TRUE(m_ctrl.SelectLine(1));
    EXPECT_DOUBLE_EQ(m_navi.ptStart.x, 0.0);
    // From north 120 the next line is walked from its north end; the figures are those of the position.
    m_ctrl.SetPosition(120, 12);
    EXPECT_EQ(m_ctrl.m_nCurrent, 2); // passing line 1's end moved on by itself
    m_ctrl.m_bAutoChange = 0;
    ASSERT_TRUE(m_ctrl.SelectLine(3));
    EXPECT_DOUBLE_EQ(m_navi.ptStart.x, 100.0);
    EXPECT_DOUBLE_EQ(m_navi.ptEnd.x, 0.0);
    EXPECT_NEAR(m_navi.dAlong, -20, 1e-9);
    EXPECT_NEAR(m_navi.dRemain, 120, 1e-9);
    EXPECT_FALSE(m_ctrl.SelectLine(5));
    EXPECT_FALSE(m_ctrl.SelectLine(-1));
    EXPECT_EQ(m_ctrl.m_nCurrent, 3);
}

TEST(RegionNaviPick, TheNearestStraightLineIsPickedTheFirstOfEquals) {
    CNaviLine navi;
    CRegionNaviCtrl ctrl;
    ctrl.m_pNaviLine = &navi;
    EXPECT_FALSE(ctrl.SelectNearestLine(0, 0)); // no lines
    // Two pieces of one pass on the same straight line, then a line 5 m east.
    ctrl.m_lines = {CWorkLine(CPointXY(0, 0), CPointXY(10, 0)), CWorkLine(CPointXY(20, 0), CPointXY(30, 0)),
                    CWorkLine(CPointXY(0, 5), CPointXY(30, 5))};
    EXPECT_TRUE(ctrl.SelectNearestLine(25, 1));
    EXPECT_EQ(ctrl.m_nCurrent, 0); // the distance is to the straight line, not the piece
    EXPECT_TRUE(ctrl.SelectNearestLine(25, 4));
    EXPECT_EQ(ctrl.m_nCurrent, 2);
}

} // namespace
