// The decision of automatic recording against the cases worked out by hand: which positions of a stream
// are stored by time and by distance, and which solutions the quality condition lets through.
#include "quarno/shell/AutoRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AutoRecord, QualityConditionAcceptsItsStateAndBetter) {
    struct Case {
        int condition, state;
        bool accepted;
    };
    const Case cases[] = {
        {0, 4, false}, {0, 5, true}, {0, 10, true}, {1, 5, false}, {1, 6, true},   {2, 7, false},
        {2, 8, true},  {2, 9, true}, {3, 9, false}, {3, 10, true}, {4, 10, false}, {-1, 10, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoRecordAccepts(c.condition, c.state), c.accepted) << c.condition << ' ' << c.state;
}

TEST(AutoRecord, TimeModeStoresEveryPositionOfASecondThatIsAMultipleOfTheInterval) {
    // 10:00:04, 10:00:05, 10:00:06 with an interval of 5: only 10:00:05 (36005 s of the day).
    EXPECT_FALSE(AutoRecordTimeDue(SecondOfDay(10, 0, 4.0), 5));
    EXPECT_TRUE(AutoRecordTimeDue(SecondOfDay(10, 0, 5.0), 5));
    EXPECT_TRUE(AutoRecordTimeDue(SecondOfDay(10, 0, 5.5), 5)) << "two positions in the same second";
    EXPECT_FALSE(AutoRecordTimeDue(SecondOfDay(10, 0, 6.0), 5));
    EXPECT_FALSE(AutoRecordTimeDue(SecondOfDay(10, 0, 0.0), 0)) << "an interval of 0 records nothing";
    EXPECT_EQ(SecondOfDay(23, 59, 59.99), 86399);
}

TEST(AutoRecord, DistanceModeStoresNearTheIntervalAndStartsANewAnchor) {
    // D = 10 m, steps of 4 m to the north: the anchor at 0; 4 m is not due; 8 m is within half a step
    // (2 m) of 10 m, so it is stored; the next position (12 m) is the new anchor, and so on.
    AutoRecordTrack track;
    std::vector<int> stored;
    for (int i = 0; i <= 8; ++i) {
        const double north = 4.0 * i;
        if (AutoRecordDistanceDue(track, 10.0, north, 0.0, north, 0.0))
            stored.push_back(int(north));
    }
    EXPECT_EQ(stored, (std::vector<int>{8, 20, 32}));
}

} // namespace
