// Packed degrees dd.mmss and degree-minute-second text.
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

TEST(ConvertAngle, PackedDegreesToRadians) {
    struct Case {
        double packed, degrees;
    } cases[] = {
        {30.3030, 30.0 + 30.0 / 60 + 30.0 / 3600},
        {30.2960, 30.5},                 // typed 30°29'60" is held as 30.29599...: carries to 30°30'00"
        {30.303015, 30.0 + 30.0 / 60 + 30.15 / 3600},
        {0.0001, 1.0 / 3600},
        {359.5959999999, 360.0},         // seconds carry through minutes into degrees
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
        {0.5 * kRadToDeg, 28.3852403124}, // 28°38'52.40312355"
        {30.0 + 59.0 / 60 + 59.99995 / 3600, 31.0},  // seconds fraction 0.99995 rounds up and carries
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
