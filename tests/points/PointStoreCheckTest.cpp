// The checks before a point is stored, the next default point name, epoch averaging and the offset point.
#include "points/PointStoreCheck.h"
#include "points/EpochAverager.h"
#include "points/OffsetPoint.h"

#include <gtest/gtest.h>

namespace {

// An input that raises no question and no alarm: fresh, within both limits, with a differential
// signal and state 10, the fixed solution. The tests spoil single values of it, so a warning can
// be put down to that value.
PointStoreCheckInput GoodFixedPosition() {
    PointStoreCheckInput in;
    in.positionAgeTicks = 0;
    in.hrms = 0.01;
    in.vrms = 0.02;
    in.hrmsLimit = 0.05;
    in.vrmsLimit = 0.1;
    in.differential = true;
    in.solutionState = 10;
    return in;
}

// Two ticks make a second and the half is dropped: 6 ticks ask about 3 seconds, 9 ticks about 4.
// With 5 ticks nothing is asked.
TEST(PointStoreCheck, AgeQuestionFromSixTicksWithWholeSeconds) {
    struct Case {
        int ticks;
        bool asks;
        const wchar_t *question;
    };
    const Case cases[] = {
        {5, false, L""},
        {6, true, L"当前GPS坐标有3秒延迟，是否仍要保存？"},
        {9, true, L"当前GPS坐标有4秒延迟，是否仍要保存？"},
    };
    for (const Case &c : cases) {
        PointStoreCheckInput in = GoodFixedPosition();
        in.positionAgeTicks = c.ticks;
        const PointStoreCheck check = CheckPointBeforeStore(in);
        EXPECT_EQ(check.askAge, c.asks) << c.ticks;
        EXPECT_EQ(check.AgeQuestion(), CString(c.question)) << c.ticks;
        // The rest of the input is good, so here the alarm can only come from the age.
        EXPECT_EQ(check.playAlarm, c.asks) << c.ticks;
    }
}

// Either value above its own limit is enough for the precision question. When the differential
// signal is missing too, only the precision question is returned, so the user gets one question
// and not two.
TEST(PointStoreCheck, PrecisionQuestionTakesPrecedenceOverTheDifferentialOne) {
    struct Case {
        double hrms, vrms;
        bool differential;
        const wchar_t *question;
    };
    const Case cases[] = {
        {0.01, 0.2, false, L"精度因子(RMSH和RMSV)过大，确定要存储吗?"}, // VRMS above, no differential
        {0.06, 0.02, true, L"精度因子(RMSH和RMSV)过大，确定要存储吗?"},
        {0.05, 0.1, false, L"当前无差分信号,确定要存储吗?"}, // on the limits is within them
        {0.05, 0.1, true, L""},
    };
    for (const Case &c : cases) {
        PointStoreCheckInput in = GoodFixedPosition();
        in.hrms = c.hrms;
        in.vrms = c.vrms;
        in.differential = c.differential;
        const PointStoreCheck check = CheckPointBeforeStore(in);
        EXPECT_EQ(check.PrecisionOrDifferentialQuestion(), CString(c.question)) << c.hrms << " " << c.vrms;
        EXPECT_FALSE(check.askAge);
    }
}

TEST(PointStoreCheck, AlarmAndStatusTextFollowWarningsAndTheFixedSolution) {
    PointStoreCheckInput fixed = GoodFixedPosition();
    PointStoreCheck check = CheckPointBeforeStore(fixed);
    EXPECT_FALSE(check.playAlarm);
    EXPECT_EQ(check.statusText, CString(L"固定解"));

    // State 9 gives a warning without a question: the alarm sounds and the status text changes,
    // but both question texts stay empty.
    PointStoreCheckInput floating = GoodFixedPosition();
    floating.solutionState = 9;
    check = CheckPointBeforeStore(floating);
    EXPECT_TRUE(check.playAlarm);
    EXPECT_EQ(check.AgeQuestion(), CString());
    EXPECT_EQ(check.PrecisionOrDifferentialQuestion(), CString());
    EXPECT_EQ(check.statusText, CString(L"非固定解"));

    // The state is still 10, yet without a differential signal the status text says not fixed. The
    // text therefore does not follow the state alone.
    PointStoreCheckInput fixedNoDifferential = GoodFixedPosition();
    fixedNoDifferential.differential = false;
    check = CheckPointBeforeStore(fixedNoDifferential);
    EXPECT_TRUE(check.playAlarm);
    EXPECT_EQ(check.statusText, CString(L"非固定解"));
}

// Only digits at the very end count, so 2A becomes 2A1. Leading zeros are not kept: A009 gives A10
// and not A010.
TEST(PointName, AdvancesTheTrailingNumberOrAppendsOne) {
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {
        {L"P9", L"P10"},
        {L"A009", L"A10"},
        {L"17", L"18"},
        {L"K", L"K1"},
        {L"", L"1"},
        {L"2A", L"2A1"},
        {L"测点7", L"测点8"},
        {L"A000", L"A1"},
        // Longer than any machine number: the count goes on in the digits themselves.
        {L"P2147483647", L"P2147483648"},
        {L"P18446744073709551615", L"P18446744073709551616"},
        {L"P99999999999999999999999", L"P100000000000000000000000"},
    };
    for (const auto &[name, next] : cases)
        EXPECT_EQ(AdvancePointName(name), CString(next)) << CString(name).GetString();
}

// A name without a number counts as having zero, so Pt with step 7 gives Pt7. A carry may add
// digits: 9 + 991 = 1000.
TEST(PointName, AdvancesByAStep) {
    const struct {
        const wchar_t *name;
        int step;
        const wchar_t *next;
    } cases[] = {{L"Pt", 7, L"Pt7"}, {L"K007", 1, L"K8"}, {L"A95", 10, L"A105"}, {L"9", 991, L"1000"}};
    for (const auto &c : cases)
        EXPECT_EQ(AdvancePointName(c.name, c.step), CString(c.next)) << CString(c.name).GetString();
}

TEST(EpochAveraging, MeanAndSpreadOfThreeEpochs) {
    EpochAverager a;
    a.Start(3);
    ASSERT_TRUE(a.Add(100.0, 200.0, 10.0));
    // After one epoch the largest and smallest values are the same, so the range is exactly zero.
    EXPECT_EQ(a.RangeX(), 0.0);
    EXPECT_EQ(a.RangeH(), 0.0);
    EXPECT_EQ(a.Remaining(), 2);
    ASSERT_TRUE(a.Add(100.3, 199.9, 10.5));
    ASSERT_TRUE(a.Add(99.9, 200.2, 9.8));
    EXPECT_EQ(a.Remaining(), 0);
    // (100.0 + 100.3 + 99.9) / 3 = 100.0667, and the range is the largest less the smallest, 100.3
    // - 99.9 = 0.4.
    EXPECT_NEAR(a.MeanX(), 100.066666666667, 1e-9);
    EXPECT_NEAR(a.MeanY(), 200.033333333333, 1e-9);
    EXPECT_NEAR(a.MeanH(), 10.1, 1e-12);
    EXPECT_NEAR(a.RangeX(), 0.4, 1e-12);
    EXPECT_NEAR(a.RangeY(), 0.3, 1e-12);
    EXPECT_NEAR(a.RangeH(), 0.7, 1e-12);
    // An epoch beyond the count given to Start is refused and leaves the result alone; taken in,
    // the zeros would pull the mean of x down to 75.05.
    EXPECT_FALSE(a.Add(0.0, 0.0, 0.0));
    EXPECT_NEAR(a.MeanX(), 100.066666666667, 1e-9);
}

// The averaged point: each position figure the mean of the epochs' (worked out here), the rest the last
// epoch's; a GGA epoch (unsigned beside its letters) and a log's (signed) average alike, and epochs either
// side of the antimeridian (Fiji, 179°59'59.99" E and W) average to it, not to the prime meridian.
TEST(EpochAveraging, TheMeanEpochTakesEveryPositionFigureFromTheMean) {
    CGnssSolution gga;
    gga.dLat = 17.5;
    gga.strNS = L"S";
    gga.dLon = 179.999997;
    gga.strEW = L"E";
    gga.dHgt = 30.0;
    gga.dGaussX = 100.0;
    gga.dGaussY = 200.0;
    gga.dGaussH = 10.0;
    gga.dX = 101.0;
    gga.dY = 202.0;
    gga.dH = 11.0;
    gga.nState = 9;
    CGnssSolution log = gga;
    // The copy still has the letters S and E. Writing dLon alone would leave E beside a western
    // longitude, so both angles are set through the function for signed positions.
    SetSignedPosition(log, -17.500001, -179.999999);
    log.dHgt = 30.3;
    log.dGaussX = 100.3;
    log.dGaussY = 199.7;
    log.dGaussH = 10.6;
    log.dX = 101.3;
    log.dY = 201.7;
    log.dH = 11.6;
    log.nState = 10;
    log.dHrms = 0.012;
    const CGnssSolution mean = MeanEpoch({gga, log});
    EXPECT_NEAR(SignedLatitude(mean), -17.5000005, 1e-12);
    // A plain mean of 179.999997 and -179.999999 would be -0.000001, on the other side of the
    // earth. The western value has to be taken as 180.000001 first.
    EXPECT_NEAR(SignedLongitude(mean), 179.999999, 1e-9); // (179.999997 + 180.000001) / 2
    EXPECT_NEAR(mean.dHgt, 30.15, 1e-12);
    EXPECT_NEAR(mean.dGaussX, 100.15, 1e-12);
    EXPECT_NEAR(mean.dGaussY, 199.85, 1e-12);
    EXPECT_NEAR(mean.dGaussH, 10.3, 1e-12);
    EXPECT_NEAR(mean.dX, 101.15, 1e-12);
    EXPECT_NEAR(mean.dY, 201.85, 1e-12);
    EXPECT_NEAR(mean.dH, 11.3, 1e-12);
    // A state is a code, so it comes from the last epoch; 9 and 10 have no meaningful mean.
    EXPECT_EQ(mean.nState, 10);
    EXPECT_EQ(mean.dHrms, 0.012);
}

TEST(OffsetPoint, DirectionFromGridNorthOrTowardTheReferencePoint) {
    struct Case {
        const char *what;
        // In order: x, y, h, distance, packed angle, vertical offset, whether the direction starts
        // from the reference point, and that point's x and y.
        OffsetInput in;
        double x, y, h;
    };
    const Case cases[] = {
        {"10 m at 90 degrees from north: east", {100, 200, 30, 10, 90.0, 0, false, 0, 0}, 100, 210, 30},
        {"toward a reference due north, angle 0", {100, 200, 30, 7, 0.0, 0, true, 500, 200}, 107, 200, 30},
        {"toward a reference due east, 45 degrees more",
         {0, 0, 0, 2, 45.0, 0, true, 0, 50},
         -1.41421356237,
         1.41421356237,
         0},
        {"vertical offset -1.5", {100, 200, 30, 0, 0.0, -1.5, false, 0, 0}, 100, 200, 28.5},
        {"packed angle 30.3000 is 30.5 degrees",
         {0, 0, 0, 1, 30.3, 0, false, 0, 0},
         0.861629160442,
         0.507538362961,
         0},
    };
    for (const Case &c : cases) {
        // x grows by distance times cosine and y by distance times sine, since x points north. For
        // the reference due east the direction is 90 + 45 = 135 degrees, so 2 m give -1.414 in x
        // and 1.414 in y.
        const GridPoint p = ComputeOffsetPoint(c.in);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
        EXPECT_NEAR(p.h, c.h, 1e-12) << c.what;
    }
}

} // namespace
