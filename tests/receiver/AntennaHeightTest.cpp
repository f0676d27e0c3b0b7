/*
 * Checks the antenna height conversions in both directions, from an entered height to the vertical
 * height and back. The functions work on variables bound by InitAntennaHeight, so a test writes
 * phase, pole and radius directly and the next call uses them.
 */
#include "receiver/AntennaHeight.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The six document values the functions are bound to.
struct AntennaFixture : testing::Test {
    int type = 0;
    double entered = 0, vertical = 0, phase = 0.014, pole = 0.106, radius = 0.0;
    // Binds again for each test, because gtest builds a new fixture object and the earlier
    // references would dangle.
    void SetUp() override { InitAntennaHeight(type, entered, vertical, phase, pole, radius); }
};

TEST_F(AntennaFixture, EnteredHeightGivesTheVerticalHeightAndBack) {
    const struct {
        int type;
        double phase, pole, radius, entered, vertical;
    } cases[] = {
        {2, 0.014, 0.106, 0.0, 2.000, 2.106},   // pole: pole offset + pole length
        {1, 0.014, 0.106, 0.0, 1.500, 1.514},   // slant with radius 0: phase offset + slant
        {1, 0.0103, 0.1023, 0.0975, 1.6, 0.0103 + 1.597026533906059},
        {0, 0.014, 0.106, 0.12, 1.234, 1.234},  // vertical
    };
    // With a radius, the slant case expects phase + sqrt(entered² - radius²): 1.6² - 0.0975² =
    // 2.55049375, whose root is 1.597026534.
    for (const auto &c : cases) {
        phase = c.phase;
        pole = c.pole;
        radius = c.radius;
        SetAntennaHeightInput(c.type, c.entered);
        EXPECT_NEAR(GetAntennaVerticalHeight(), c.vertical, 1e-12) << c.type;
        EXPECT_NEAR(vertical, c.vertical, 1e-12);
        // Spoils the entered value, so the reverse conversion has to restore it.
        entered = -1;
        SetAntennaVerticalHeight(c.vertical);
        int gotType = -1;
        double gotValue = 0;
        GetAntennaHeightInput(gotType, gotValue);
        EXPECT_EQ(gotType, c.type);
        EXPECT_NEAR(gotValue, c.entered, 1e-12) << c.type;
    }
}

TEST_F(AntennaFixture, SlantShorterThanTheRadiusCountsAsTheRadius) {
    radius = 0.12;
    SetAntennaHeightInput(1, 0.05);
    // 0.05² - 0.12² is negative; taking the slant as 0.12 leaves a root of 0, so only the phase
    // offset remains.
    EXPECT_DOUBLE_EQ(GetAntennaVerticalHeight(), 0.014);
    EXPECT_DOUBLE_EQ(entered, 0.05);
}

TEST(AntennaHeight, CheckAntennaInitReturnsOneOnceBound) {
    static int type = 0; // the binding outlives the test
    static double a = 0, b = 0, c = 0, d = 0, e = 0;
    InitAntennaHeight(type, a, b, c, d, e);
    EXPECT_EQ(CheckAntennaInit(), 1);
}

} // namespace
