// The double press of 'B' that opens the survey point library (the keys themselves are pressed in the
// running program by the program tests).
#include "quarno/shell/FrameKeys.h"

#include <gtest/gtest.h>

TEST(FrameKeys, BOpensTheLibraryOnlyWithinTheSameMinuteAndTwoSeconds) {
    CDoublePressWatch changedMinute;
    EXPECT_FALSE(changedMinute.Press(15, 58));
    EXPECT_FALSE(changedMinute.Press(16, 0));
    CDoublePressWatch quick;
    EXPECT_FALSE(quick.Press(15, 58));
    EXPECT_TRUE(quick.Press(15, 59));
    EXPECT_FALSE(quick.Press(15, 59)); // reset after opening
}

TEST(FrameKeys, AFirstBPressAtTheStartOfTheHourOnlyArms) {
    CDoublePressWatch watch;
    EXPECT_FALSE(watch.Press(0, 0));
    EXPECT_TRUE(watch.Press(0, 1));
    CDoublePressWatch second;
    EXPECT_FALSE(second.Press(0, 1));
}
