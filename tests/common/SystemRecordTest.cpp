/*
 * Pins the defaults of newly constructed records and the port number chosen from a kind.
 */
#include "common/CSystemParam.h"
#include "common/CSystemRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemRecord, DefaultComPortIsFiveForKindZeroAndOneOtherwise) {
    const struct {
        int kind;
        int port;
    } cases[] = {{0, 5}, {1, 1}, {2, 1}, {7, 1}, {-1, 1}};
    // The kind is streamed into the failure message, since all cases share one assertion line.
    for (const auto &c : cases)
        EXPECT_EQ(GetDefaultComPort(c.kind), c.port) << c.kind;
}

TEST(SystemRecord, BaudRateTextStartsAt57600) {
    EXPECT_EQ(CSystemRecord().BaudNum, L"57600");
}

TEST(SystemParam, ConstructedRecordHoldsTheDefaultsOfAnEmptyFile) {
    const CSystemParam p;
    EXPECT_EQ(p.GSMMODE, 0);
    EXPECT_EQ(p.GSMSendTimeInterval, 5);
    // Exact comparison suits 1000.0, 8.0 and 5.0, which binary floating point holds without
    // rounding.
    EXPECT_EQ(p.GSMSendDisInterval, 1000.0);
    EXPECT_EQ(p.nLinkMode, 1);
    EXPECT_EQ(p.nPlaneNihe, 1);
    EXPECT_EQ(p.nCurveNihe, 1);
    EXPECT_EQ(p.nDisplayType, 1);
    EXPECT_EQ(p.dTimeZone, 8.0);
    EXPECT_EQ(p.dPDOPLimit, 5.0);
    EXPECT_EQ(p.nFixLevel, 0);
    EXPECT_TRUE(p.strMapPath.IsEmpty());
}

} // namespace
