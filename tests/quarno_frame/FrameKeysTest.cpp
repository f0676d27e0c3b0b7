/*
 * Checks the lookup that turns a key code into an action, a command id and a result, and the watch
 * that recognises a double press of 'B'. The watch remembers the press before, so its tests depend
 * on the order of the Press calls, given as minute and second, and take a new object wherever a
 * first press matters.
 */
#include "quarno/shell/FrameKeys.h"

#include <gtest/gtest.h>

TEST(FrameKeys, TheTableGivesEachKeyItsCommandAndResult) {
    struct Case {
        int key;
        FrameKeyAction action;
        UINT command;
        FrameKeyResult result;
    } cases[] = {
        {'0', FrameKeyAction::ToggleReceiverBar, 0, FrameKeyResult::Consumed},
        {'7', FrameKeyAction::PostCommand, 33812, FrameKeyResult::FrameDefault},
        {'9', FrameKeyAction::PostCommand, 32790, FrameKeyResult::FrameDefault},
        {'D', FrameKeyAction::PostCommand, 33796, FrameKeyResult::Consumed},
        {'E', FrameKeyAction::PostCommand, 32801, FrameKeyResult::Dispatch},
        {'X', FrameKeyAction::PostCommand, 57665, FrameKeyResult::Consumed},
        {221, FrameKeyAction::StoreBase, 0, FrameKeyResult::FrameDefault},
        {'Q', FrameKeyAction::None, 0, FrameKeyResult::FrameDefault},
    };
    for (const Case &c : cases) {
        const FrameKey row = LookupFrameKey(c.key);
        EXPECT_EQ(row.action, c.action) << c.key;
        EXPECT_EQ(row.command, c.command) << c.key;
        EXPECT_EQ(row.result, c.result) << c.key;
    }
}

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
    // If a new watch took its empty state for an earlier press at 0:00, this press one second
    // later would open the library at once.
    CDoublePressWatch second;
    EXPECT_FALSE(second.Press(0, 1));
}
