// Packed degrees dd.mmss and degree-minute-second text; directions brought into the whole turn and the
// deflection of a route, against hand-worked figures.
#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace geodesy;

TEST(ConvertAngle, PackedDegreesToRadians) {
    struct Case {
        double packed, degrees;
    } cases[] = {
        {30.3030, 30.0 + 30.0 / 60 + 30.0 / 3600},
        {30.2960, 30.5}, // typed 30°29'60" is held as 30.29599...: carries to 30°30'00"
        {30.303015, 30.0 + 30.0 / 60 + 30.15 / 3600},
        {0.0001, 1.0 / 3600},
        {359.5959999999, 360.0}, // seconds carry through minutes into degrees
        {-23.075912345, -(23.0 + 7.0 / 60 + 59.12345 / 3600)},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(CCoordTransform::ConvertAngle(c.packed, 1), c.degrees * kDegToRad, 1e-13) << c.packed;
}

TEST(ConvertAngle, RadiansToPackedDegrees) {
    struct Case {
        double degrees, packed;
    } cases[] = {
        {30.0 + 30.0 / 60 + 30.0 / 3600, 30.3030},
        {0.5 * kRadToDeg, 28.3852403124},           // 28°38'52.40312355"
        {30.0 + 59.0 / 60 + 59.99995 / 3600, 31.0}, // seconds fraction 0.99995 rounds up and carries
        {117.0, 117.0},
        {-(23.0 + 7.0 / 60 + 59.12345 / 3600), -23.0759123450},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(CCoordTransform::ConvertAngle(c.degrees * kDegToRad, 0), c.packed, 1e-10) << c.degrees;
}

TEST(ConvertAngle, RoundTripOfPackedValueIsExactTo10Decimals) {
    const double r = CCoordTransform::ConvertAngle(30.3030, 1);
    EXPECT_EQ(CCoordTransform::ConvertAngle(r, 0), 30.3030);
    for (double packed : {0.0001, 23.075912345, 45.0, 89.5959999, 113.21556238})
        EXPECT_NEAR(CCoordTransform::ConvertAngle(CCoordTransform::ConvertAngle(packed, 1), 0), packed, 1e-10)
            << packed;
}

TEST(ConvertAngle, NegativeValuesAndZero) {
    EXPECT_EQ(CCoordTransform::ConvertAngle(-0.5, 0), -CCoordTransform::ConvertAngle(0.5, 0));
    EXPECT_EQ(CCoordTransform::ConvertAngle(-30.3030, 1), -CCoordTransform::ConvertAngle(30.3030, 1));
    const double zero = CCoordTransform::ConvertAngle(0.0, 0);
    EXPECT_EQ(zero, 0.0);
    EXPECT_TRUE(std::signbit(zero));
    EXPECT_TRUE(std::signbit(CCoordTransform::ConvertAngle(0.0, 1)));
    EXPECT_EQ(CCoordTransform::ConvertAngle(5e-10, 1), 0.0); // magnitudes up to 1e-9 give 0
}

TEST(FormatDms, WritesTruncatedDegreesMinutesSeconds) {
    CString text;
    EXPECT_EQ(CCoordTransform::FormatDms(text, 0.5), L"028°38' 52.4031\"");
    EXPECT_EQ(text, L"028°38' 52.4031\"");
    EXPECT_EQ(CCoordTransform::FormatDms(-0.5), L"-028°38' 52.4031\"");
    EXPECT_EQ(CCoordTransform::FormatDms(0.5, DmsStyle::Colons), L"028:38:52.4031");
    EXPECT_EQ(CCoordTransform::FormatDms(0.0), L"000°00' 00.0000\"");
    EXPECT_EQ(CCoordTransform::FormatDms(181.0 * kDegToRad), L"181°00' 00.0000\"");
}

TEST(WrapDegrees, BringsADirectionIntoTheWholeTurnAsEachCallerReadsIt) {
    using enum FullTurn;
    struct Case {
        double degrees, below;
        FullTurn full;
        double wrapped;
    } cases[] = {
        {-90.0, 0.0, Kept, 270.0},
        {-180.0, 0.0, Kept, 180.0},
        {0.0, 0.0, Kept, 0.0},      // 0 is not below 0
        {0.0, 1e-9, Kept, 360.0},   // due north reads 360
        {-0.0, 1e-9, Kept, 360.0},  // as does atan2's -0
        {360.0, 0.0, Kept, 360.0},  // kept where the turn reads (0, 360]
        {360.0, 0.0, Reduced, 0.0}, // 360 itself loses a turn
        {360.0, 0.0, ReducedUnlessTurned, 0.0},
        {400.0, 0.0, Kept, 400.0},
        {400.0, 0.0, ReducedUnlessTurned, 40.0},
        {-1e-20, 0.0, Kept, 360.0},                // a hair west of north: -1e-20 + 360 rounds to 360
        {-1e-20, 0.0, Reduced, 0.0},               // ... and reduced it reads 0
        {-1e-20, 0.0, ReducedUnlessTurned, 360.0}, // ... not when it has just gained the turn
        {5e-7, 1e-6, ReducedUnlessTurned, 360.0000005},
        {5e-7, 1e-6, Reduced, 5e-7}, // 360.0000005 - 360, to the rounding of 360's last bit
        {359.9999999, 0.0, Reduced, 359.9999999},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(WrapDegrees(c.degrees, c.below, c.full), c.wrapped, 1e-12)
            << c.degrees << " below " << c.below << " kind " << int(c.full);
}

TEST(DeflectionDegrees, TurnAtTheMiddlePointPositiveToTheRight) {
    // x north, y east. The figures by hand: heading north and turning east is 90 to the right.
    struct Case {
        double x0, y0, x1, y1, x2, y2, degrees;
    } cases[] = {
        {0, 0, 10, 0, 20, 0, 0.0},     // straight on
        {0, 0, 10, 0, 10, 10, 90.0},   // north, then east
        {0, 0, 10, 0, 10, -10, -90.0}, // north, then west
        {0, 0, 10, 0, 20, 10, 45.0},
        {0, 0, 10, 0, 0, 0, 180.0},  // straight back: the upper end of (-180, 180]
        {10, 0, 0, 0, 10, 0, 180.0}, // straight back with the back direction due north
        {10, 0, 0, 0, 0, 10, -90.0}, // south, then east: the back direction due north gains a turn
        {10, 0, 0, 0, -10, 0, 0.0},  // south, straight on
        {3, 4, -2, 7, -9, 1, 71.56505117707799}, // (-5, 3) then (-7, -6): atan2(cross 51, dot 17) = atan 3
    };
    for (const Case &c : cases) {
        for (FullTurn back : {FullTurn::Reduced, FullTurn::ReducedUnlessTurned})
            EXPECT_NEAR(DeflectionDegrees(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, kRadToDeg, back), c.degrees,
                        1e-9)
                << c.x2 << "," << c.y2;
    }
}

TEST(DeflectionDegrees, EachCallersFactorAndItsBackDirectionRule) {
    // (0,0) (10,0) (20,10): back direction 180, ahead 45; the turn is 180 - 135 f / (180 / pi) for the
    // factor f, so a factor from a shorter pi shows in the ninth decimal.
    const double pi = std::numbers::pi;
    struct Case {
        double factor, degrees;
    } cases[] = {
        {kRadToDeg, 45.0},
        {kKorvelRadToDeg, 180.0 - 135.0 * pi / 3.1415926535897},
        {kDeflectionRadToDeg, 180.0 - 135.0 * pi / 3.1415926535},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(DeflectionDegrees(0, 0, 10, 0, 20, 10, c.factor), c.degrees, 2e-13) << c.factor;
    EXPECT_GT(std::fabs(cases[2].degrees - 45.0), 3e-9);

    // A back direction within 0.000001 degree east of north (atan(1e-8 / 10)): whether it loses the turn
    // it gained changes only the last bits of the turn.
    const double east = std::atan(1e-9) * 180.0 / pi;
    for (FullTurn back : {FullTurn::Reduced, FullTurn::ReducedUnlessTurned})
        EXPECT_NEAR(DeflectionDegrees(10, 1e-8, 0, 0, 0, 10, kRadToDeg, back), -90.0 - east, 1e-12);
}

TEST(PackedDegrees, ToAndFromDecimalDegreesWithEachPi) {
    const double pi = std::numbers::pi;
    struct Case {
        double packed, degrees;
    } cases[] = {
        {30.3030, 30.0 + 30.0 / 60 + 30.0 / 3600},
        {-23.3, -23.5},
        {359.5959999999, 360.0}, // seconds carry through the minutes into the degrees
        {0.0001, 1.0 / 3600},
        {117.0, 117.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(PackedToDegrees(c.packed), c.degrees, 1e-12) << c.packed;
        // Korvel's factor back to degrees is 180 / 3.1415926535897.
        EXPECT_NEAR(PackedToDegrees(c.packed, PiValue::Korvel), c.degrees * pi / 3.1415926535897, 1e-12)
            << c.packed;
        if (c.packed != 359.5959999999) {
            EXPECT_NEAR(DegreesToPacked(c.degrees), c.packed, 1e-10) << c.degrees;
            EXPECT_NEAR(DegreesToPacked(c.degrees, PiValue::Korvel), c.packed, 1e-10) << c.degrees;
        }
    }
    // Korvel's pi is 9.3e-14 short: 117 degrees read back 3.5e-12 larger.
    EXPECT_GT(PackedToDegrees(117.0, PiValue::Korvel) - 117.0, 3e-12);

    // 0 turns into -0 in the conversion; the fields show 0.
    EXPECT_FALSE(std::signbit(DegreesToPacked(0.0)));
    EXPECT_FALSE(std::signbit(DegreesToPacked(0.0, PiValue::Korvel)));
    EXPECT_TRUE(std::signbit(DegreesToPacked(0.0, PiValue::Full, false)));
    EXPECT_EQ(DegreesToPacked(0.0, PiValue::Full, false), 0.0);
}

TEST(SplitDegrees, WholeDegreesMinutesAndSecondsWithTheMinuteCarry) {
    struct Case {
        double degrees, d, m, s;
    } cases[] = {
        {0.0, 0, 0, 0},
        {360.0, 360, 0, 0},
        {30.5, 30, 30, 0},
        {-30.5, 30, 30, 0},                                   // the magnitude
        {10.0 + 20.0 / 60 + 59.9998 / 3600, 10, 20, 59.9998}, // 0.0002" short of the minute: stays
        {10.0 + 20.0 / 60 + 59.99995 / 3600, 10, 21, 0},      // within 0.0001": carries
        {1.0 + 59.0 / 60 + 59.9999995 / 3600, 2, 0, 0},       // and on into the degrees
        {359.0 + 59.0 / 60 + 59.9999995 / 3600, 360, 0, 0},
        {-(45.0 + 59.0 / 60 + 59.9999995 / 3600), 46, 0, 0},
        {0.5 / 3600, 0, 0, 0.5},
    };
    for (const Case &c : cases) {
        const DmsParts p = SplitDegrees(c.degrees);
        EXPECT_EQ(p.degrees, c.d) << c.degrees;
        EXPECT_EQ(p.minutes, c.m) << c.degrees;
        EXPECT_NEAR(p.seconds, c.s, 1e-6) << c.degrees;
    }
}
