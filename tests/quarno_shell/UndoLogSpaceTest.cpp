// The room of the undo log: the ranges handed out never overlap, freed ranges are used again, and the
// used part ends where the last used range ends.
#include "quarno/shell/UndoLogSpace.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <vector>

namespace {

// A space whose ranges of these lengths were taken one after the other: they lie end to end from 0.
UndoLogSpace TakenInTurn(std::initializer_list<int> lengths, int limit) {
    UndoLogSpace space;
    int end = 0;
    for (int length : lengths) {
        EXPECT_EQ(space.Take(length, limit), end);
        end += length;
    }
    return space;
}

} // namespace

TEST(UndoLogSpace, AFreedRangeIsTakenAgainByTheSmallestGapThatFits) {
    const int limit = 1000;
    UndoLogSpace space = TakenInTurn({100, 50, 200, 30}, limit);
    space.Give(0, 100);                     // gap [0, 100)
    space.Give(150, 200);                   // gap [150, 350)
    EXPECT_EQ(space.Take(80, limit), 0);    // the smaller gap, its rest [80, 100) stays free
    EXPECT_EQ(space.Take(20, limit), 80);   // exactly the rest
    EXPECT_EQ(space.Take(210, limit), 380); // no gap takes it: after the last used byte
    EXPECT_EQ(space.End(), 590);
    // Freed neighbours join: [100, 150) and [150, 350) give one gap of 250.
    space.Give(100, 50);
    EXPECT_EQ(space.Take(250, limit), 100);
    // A range freed at the end shortens the used part, with the free range before it.
    space.Give(350, 30);
    space.Give(380, 210);
    EXPECT_EQ(space.End(), 350);
    EXPECT_EQ(space.Take(700, limit), -1); // 350 + 700 passes the limit
    EXPECT_EQ(space.Take(650, limit), 350);
}

TEST(UndoLogSpace, ARangeGrowsOnlyIntoFreeBytesBehindIt) {
    const int limit = 500;
    UndoLogSpace space = TakenInTurn({100, 100, 100}, limit);
    EXPECT_FALSE(space.Grow(0, 100, 120, limit)); // [100, 200) is used
    space.Give(100, 100);
    EXPECT_TRUE(space.Grow(0, 100, 160, limit)); // into [100, 160); [160, 200) stays free
    EXPECT_EQ(space.Take(40, limit), 160);
    EXPECT_TRUE(space.Grow(200, 100, 300, limit)); // at the end, up to the limit
    EXPECT_EQ(space.End(), 500);
    EXPECT_FALSE(space.Grow(200, 300, 301, limit));
}

TEST(UndoLogSpace, RangesHandedOutNeverOverlapOverAnyMixOfTakingGrowingAndFreeing) {
    struct Range {
        int start, room;
    };
    const int limit = 20000;
    UndoLogSpace space;
    std::vector<int> owner(limit, -1); // which range holds each byte
    std::vector<Range> ranges;
    std::mt19937 random(60);
    const auto claim = [&](int id, int from, int to) {
        for (int b = from; b < to; ++b) {
            ASSERT_EQ(owner[std::size_t(b)], -1) << "byte " << b << " handed out twice";
            owner[std::size_t(b)] = id;
        }
    };
    for (int step = 0; step < 20000; ++step) {
        const unsigned move = random() % 3;
        if (move == 0 || ranges.empty()) {
            const int length = 1 + int(random() % 300);
            const int start = space.Take(length, limit);
            if (start >= 0) {
                ranges.push_back({start, length});
                claim(int(ranges.size()) - 1, start, start + length);
                if (HasFatalFailure())
                    return;
            }
            continue;
        }
        const std::size_t id = random() % ranges.size();
        Range &r = ranges[id];
        if (r.room == 0)
            continue;
        if (move == 1) {
            const int length = r.room + 1 + int(random() % 100);
            if (space.Grow(r.start, r.room, length, limit)) {
                claim(int(id), r.start + r.room, r.start + length);
                if (HasFatalFailure())
                    return;
                r.room = length;
            }
        } else {
            space.Give(r.start, r.room);
            for (int b = r.start; b < r.start + r.room; ++b)
                owner[std::size_t(b)] = -1;
            r.room = 0;
        }
        int lastUsed = 0;
        for (const Range &k : ranges)
            if (k.room > 0)
                lastUsed = std::max(lastUsed, k.start + k.room);
        ASSERT_EQ(space.End(), lastUsed) << "step " << step;
    }
}
