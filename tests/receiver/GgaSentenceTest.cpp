/*
 * Feeds GGA sentences to CReceiverParser::ParseGGA and checks the solution it fills and the calls
 * it makes on the fake context. The tests follow a sentence from its checks through time, quality
 * and angles to the projected grid and the project's corrections. Time zone, receiver type and
 * coordinate record are read from the context, so they must be set before the parse call they are
 * meant to affect. The solution is updated in place and carries over from one sentence to the next
 * within a test.
 */
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees in one minute of arc: 32.1234 minutes times this is 0.53539 degrees.
constexpr double kMinute = 1.0 / 60.0;

// A GGA sentence with the given time, latitude and longitude fields and letters, quality, altitude, geoid
// separation and differential age.
CString Gga(const std::wstring &time, const std::wstring &lat, const std::wstring &ns,
            const std::wstring &lon, const std::wstring &ew, int quality,
            const std::wstring &altitude = L"12.5", const std::wstring &geoid = L"-3.2",
            const std::wstring &age = L"") {
    // Satellite count, dilution and station number are fixed, since no test varies them. The
    // default altitude and separation give an ellipsoidal height of 12.5 - 3.2 = 9.3, and the age
    // is empty unless given.
    return NmeaLine(L"GPGGA," + time + L"," + lat + L"," + ns + L"," + lon + L"," + ew + L"," +
                    std::to_wstring(quality) + L",12,0.9," + altitude + L",M," + geoid + L",M," + age +
                    L",0000");
}

struct GgaFixture : testing::Test {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;
};

// Local times as Python's datetime gives them (UTC + timedelta(hours=zone)), fractions of an hour too.
TEST_F(GgaFixture, TimeOfDayIsTheLocalTimeOfTheTimeZoneAndWrapsTheDay) {
    // The cases wrap both ways: 23:59:59 plus 8 hours is 31:59:59, so 07:59:59, while 02:15:06
    // less 9.5 hours is -7:14:54, so 16:45:06. The half-hour zones also prove that the minutes are
    // shifted along with the hours.
    const struct {
        const wchar_t *time;
        double zone;
        int hour, minute;
        double second;
    } cases[] = {{L"235959.00", 8.0, 7, 59, 59.0},  {L"235959.00", 0.5, 0, 29, 59.0},
                 {L"021000.00", -5.0, 21, 10, 0.0}, {L"120000.25", 0.0, 12, 0, 0.25},
                 {L"000000.00", -0.5, 23, 30, 0.0}, {L"021506.00", -9.5, 16, 45, 6.0}};
    for (const auto &c : cases) {
        context.dTimeZone = c.zone;
        parser.ParseGGA(Gga(c.time, L"2232.1234", L"N", L"11356.0000", L"E", 1), solution);
        EXPECT_EQ(solution.nHour, c.hour) << Narrow(c.time) << " zone " << c.zone;
        EXPECT_EQ(solution.nMinute, c.minute);
        EXPECT_DOUBLE_EQ(solution.dSecond, c.second);
    }
}

// The codes are written as numbers to pin their values. Qualities 3, 5 and 6 share state 9, and
// quality 0 gives state 1, not 0. One solution serves all cases, so each sentence has to overwrite
// the state and word left by the one before.
TEST_F(GgaFixture, QualityGivesStateCodeAndWord) {
    const struct {
        int quality;
        int state;
        const wchar_t *word;
    } cases[] = {{1, 5, L"SINGLE"}, {2, 6, L"DGPS"},  {3, 9, L"FLOAT"}, {4, 10, L"FIXED"},
                 {5, 9, L"FLOAT"},  {6, 9, L"FLOAT"}, {0, 1, L"NONE"}};
    for (const auto &c : cases) {
        parser.ParseGGA(Gga(L"101010.00", L"2232.1234", L"N", L"11356.0000", L"E", c.quality), solution);
        EXPECT_EQ(solution.nState, c.state) << "quality " << c.quality;
        EXPECT_EQ(solution.strStatus, CString(c.word)) << "quality " << c.quality;
    }
}

TEST_F(GgaFixture, PositionIsDegreesAndMinutesWithHeightAboveTheEllipsoid) {
    parser.ParseGGA(Gga(L"101010.00", L"2232.1234", L"N", L"11356.5000", L"E", 4, L"12.5", L"-3.2", L"3.7"),
                    solution);
    EXPECT_NEAR(solution.dLat, 22 + 32.1234 * kMinute, 1e-12);
    EXPECT_NEAR(solution.dLon, 113 + 56.5 * kMinute, 1e-12);
    EXPECT_NEAR(solution.dHgt, 9.3, 1e-12);
    EXPECT_NEAR(solution.dUndulation, -3.2, 1e-12);
    EXPECT_EQ(solution.nDiffAge, 3);
    EXPECT_EQ(solution.strNS, CString(L"N"));
    EXPECT_EQ(solution.strEW, CString(L"E"));
}

// Longitude has three degree digits, so 00908.43828 is 9 degrees and 8.43828 minutes. Code that
// uses these angles must take the sign from strNS and strEW.
TEST_F(GgaFixture, SouthAndWestLettersAreKeptAsLettersWithPositiveAngles) {
    parser.ParseGGA(Gga(L"101010.00", L"3844.24011", L"S", L"00908.43828", L"W", 1), solution);
    EXPECT_NEAR(solution.dLat, 38 + 44.24011 * kMinute, 1e-12);
    EXPECT_NEAR(solution.dLon, 9 + 8.43828 * kMinute, 1e-12);
    EXPECT_EQ(solution.strNS, CString(L"S"));
    EXPECT_EQ(solution.strEW, CString(L"W"));
}

// Minutes run from 0 to under 60: a field with more is no angle a receiver writes, however its checksum
// came through, and the line is dropped as a failed check drops it. Minutes just under 60 are read.
TEST_F(GgaFixture, ALatitudeOrLongitudeWithMinutesOfSixtyOrMoreDropsTheLine) {
    const struct {
        const wchar_t *lat, *lon;
        bool taken;
        double latitude, longitude; // degrees, when taken
    } cases[] = {
        {L"3959.9999", L"11659.9999", true, 39 + 59.9999 * kMinute, 116 + 59.9999 * kMinute},
        {L"0000.0000", L"00000.0001", true, 0.0, 0.0001 * kMinute},
        {L"3960.0000", L"11659.0000", false, 0, 0}, // 60 minutes
        {L"-3954.0", L"11659.0000", false, 0, 0},   // read as -3 degrees and 954 minutes
        {L"3959.0000", L"11699.5000", false, 0, 0}, // the longitude's minutes
        {L"3959.0000", L"116100.0", false, 0, 0},   // 100 minutes after three degree digits
        {L"39123.0", L"11659.0000", false, 0, 0},   // 123 minutes after two
    };
    for (const auto &c : cases) {
        // Non-zero angles make an unwanted reset visible as well as an unwanted update. Comparing
        // the whole solution afterwards shows that a dropped line leaves no partial change, such
        // as a new time or state beside the old position.
        CGnssSolution before;
        before.dLat = 1.5;
        before.dLon = 2.5;
        solution = before;
        parser.ParseGGA(Gga(L"101010.00", c.lat, L"N", c.lon, L"E", 4), solution);
        const std::string at = Narrow(c.lat) + " " + Narrow(c.lon);
        if (c.taken) {
            EXPECT_NEAR(solution.dLat, c.latitude, 1e-12) << at;
            EXPECT_NEAR(solution.dLon, c.longitude, 1e-12) << at;
            EXPECT_EQ(solution.nState, kStateFixed) << at;
        } else {
            EXPECT_TRUE(solution == before) << at;
        }
    }
}

TEST_F(GgaFixture, QualityZeroKeepsTheLastPositionAndConvertsItAgain) {
    parser.ParseGGA(Gga(L"101010.00", L"3035.5680", L"N", L"11418.3300", L"E", 4), solution);
    CGnssSolution fixed = solution;
    // Clears the grid, so that the equal values below can only come from a new conversion of the
    // kept position, not from leftovers.
    solution.dX = solution.dY = solution.dH = 0.0;
    // Position, altitude and separation are all empty here; reading them as zeros would overwrite
    // the position being kept.
    parser.ParseGGA(Gga(L"101011.00", L"", L"", L"", L"", 0, L"", L""), solution);
    EXPECT_EQ(solution.nState, kStateNone);
    EXPECT_EQ(solution.strStatus, CString(L"NONE"));
    EXPECT_EQ(solution.dLat, fixed.dLat);
    EXPECT_EQ(solution.dLon, fixed.dLon);
    EXPECT_EQ(solution.dHgt, fixed.dHgt);
    EXPECT_EQ(solution.dX, fixed.dX);
    EXPECT_EQ(solution.dY, fixed.dY);
    // The letters stay with the position they sign.
    EXPECT_EQ(solution.strNS, CString(L"N"));
    EXPECT_EQ(solution.strEW, CString(L"E"));
}

// The first sentence has quality 0, so an epoch counts even without a fix. The final comparison
// requires the latest copy to be taken after the solution is complete.
TEST_F(GgaFixture, EverySentenceRaisesTheEpochFlagAndRefreshesTheLatestCopy) {
    parser.ParseGGA(Gga(L"101010.00", L"2232.1234", L"N", L"11356.0000", L"E", 0), solution);
    parser.ParseGGA(Gga(L"101011.00", L"2232.1234", L"N", L"11356.0000", L"E", 4), solution);
    EXPECT_EQ(context.nNewEpochCount, 2);
    EXPECT_EQ(context.nLatestCount, 2);
    EXPECT_TRUE(context.latest == solution);
}

TEST_F(GgaFixture, ReceiverTypeOneAndFailedChecksumsChangeNothing) {
    CString good = Gga(L"101010.00", L"2232.1234", L"N", L"11356.0000", L"E", 4);
    CString bad = good;
    bad.SetAt(10, L'9');
    // Three ways to fail: a changed character under the old checksum, no checksum at all, and a
    // line missing its last character.
    CString cases[] = {bad, good.Left(good.Find(L'*')), good.Left(good.GetLength() - 1)};
    for (const CString &line : cases) {
        parser.ParseGGA(line, solution);
        EXPECT_TRUE(solution == CGnssSolution()) << Narrow(line.str());
    }
    // The same valid line is ignored for receiver type 1, so the type alone decides here.
    context.nReceiverType = 1;
    parser.ParseGGA(good, solution);
    EXPECT_TRUE(solution == CGnssSolution());
    // Covers the three bad lines too: a rejected sentence must not raise the epoch flag.
    EXPECT_EQ(context.nNewEpochCount, 0);
    context.nReceiverType = 0;
    // Text ahead of the sentence is skipped, so a line joined to the remains of another is still
    // read.
    parser.ParseGGA(L"partial line before" + good, solution);
    EXPECT_EQ(solution.nState, kStateFixed);
}

// Grid coordinates from PROJ (cs2cs +proj=tmerc +k=1 +x_0=500000 +lat_0=0 on each ellipsoid) for positions
// that GGA writes exactly in degrees and minutes.
TEST_F(GgaFixture, GridPositionFollowsTheProjectsProjectionAndShift) {
    // West and south are negative for the projection: the sentence's letters sign its unsigned angles.
    const struct {
        double a, invf, cm;
        const wchar_t *lat, *ns, *lon, *ew;
        double x, y;
    } cases[] = {
        {6378245.0, 298.3, 114, L"3035.5680", L"N", L"11418.3300", L"E", 3385929.6150, 529300.3528},
        {6378137.0, 298.257223563, 117, L"3906.0000", L"N", L"11712.0000", L"E", 4329624.6721, 517300.8743},
        {6378137.0, 298.257223563, -71, L"4221.8237733", L"N", L"07101.9411707", L"W", 4692039.3077,
         497334.8611},
        {6378137.0, 298.257223563, 150, L"3351.0000", L"S", L"15112.0000", L"E", -3747671.1651, 611059.3328},
        {6378137.0, 298.257223563, -57, L"3436.0000", L"S", L"05823.0000", L"W", -3831088.1105, 373102.1713},
    };
    // Here x is the northing and y the easting with 500000 added. South of the equator x is simply
    // negative, with no false northing. A point west of the central meridian has y below 500000:
    // 58°23' W is -58.3833, west of -57, giving 373102.1713.
    for (const auto &c : cases) {
        context.record.szdDa = c.a;
        context.record.szdDf = c.invf;
        context.record.szdCenter = c.cm;
        context.record.szdCorrectionX = 0.5;
        context.record.szdCorrectionY = -0.25;
        context.record.szdCorrectionH = 0.125;
        // The height before correction is 40.0 - 5.0 = 35.0. The dGauss fields hold the projected
        // position, and dX, dY and dH add the record's corrections, so the height becomes 35.125.
        parser.ParseGGA(Gga(L"101010.00", c.lat, c.ns, c.lon, c.ew, 4, L"40.0", L"-5.0"), solution);
        EXPECT_NEAR(solution.dGaussX, c.x, 1e-3) << c.ns << c.ew;
        EXPECT_NEAR(solution.dGaussY, c.y, 1e-3) << c.ns << c.ew;
        EXPECT_GT(solution.dLat, 0.0) << "the angle is kept as the sentence gives it, without its letter";
        EXPECT_GT(solution.dLon, 0.0);
        EXPECT_NEAR(solution.dGaussH, 35.0, 1e-9);
        EXPECT_NEAR(solution.dX, c.x + 0.5, 1e-3);
        EXPECT_NEAR(solution.dY, c.y - 0.25, 1e-3);
        EXPECT_NEAR(solution.dH, 35.125, 1e-9);
    }
}

// The same line is parsed three times and only the record changes, so the settings must be read
// anew for each sentence. With the constant term at 1.5 the height is 35.0 - 1.5 = 33.5; with the
// mode back at 0 it is 35.0 again, although the coefficient is still set.
TEST_F(GgaFixture, HeightSurfaceIsSubtractedOnlyWhenSwitchedOn) {
    CString line = Gga(L"101010.00", L"3035.5680", L"N", L"11418.3300", L"E", 4, L"40.0", L"-5.0");
    context.record.szdCenter = 114;
    context.record.nNiheMode = 1; // all coefficients 0: the surface is flat at 0
    parser.ParseGGA(line, solution);
    EXPECT_NEAR(solution.dH, 35.0, 1e-9);
    context.record.szdNiheA0 = 1.5;
    parser.ParseGGA(line, solution);
    EXPECT_NEAR(solution.dH, 33.5, 1e-9);
    context.record.nNiheMode = 0;
    parser.ParseGGA(line, solution);
    EXPECT_NEAR(solution.dH, 35.0, 1e-9);
}

TEST_F(GgaFixture, WithSevenAndFourParametersTheGridIsTheTransformPipelineOfTheWgs84Position) {
    CCoordSysParam &r = context.record;
    r.szdCenter = 114;
    r.nSevenPar = 1;
    r.szddx = -120.5;
    r.szddy = 95.2;
    r.szddz = 60.1;
    r.szdWx = 1e-6;
    r.szdWy = -2e-6;
    r.szdWz = 3e-6;
    r.szddK = 4e-6;
    r.nDifang = 1;
    r.szdCx1 = 12.5;
    r.szdCy1 = -8.25;
    r.szdCa1 = 1e-5;
    r.szdCk1 = 1.00001;
    parser.ParseGGA(Gga(L"101010.00", L"3035.5680", L"N", L"11418.3300", L"E", 4, L"40.0", L"-5.0"),
                    solution);
    // A separate transform object gives the expected values, so they do not depend on state left
    // in the context's transform.
    CCoordTransform reference;
    double x = 0, y = 0, h = 0;
    ASSERT_TRUE(reference.BlhToXyh(solution.dLat, solution.dLon, solution.dHgt, r, x, y, h));
    EXPECT_DOUBLE_EQ(solution.dX, x);
    EXPECT_DOUBLE_EQ(solution.dY, y);
    EXPECT_DOUBLE_EQ(solution.dH, h);
    // Wgs84ToLocalBlh changes its arguments in place, so it works on copies and the solution's
    // WGS84 position stays intact.
    double B = solution.dLat, L = solution.dLon, H = solution.dHgt;
    reference.Wgs84ToLocalBlh(B, L, H, r);
    // Projecting the shifted angles without the four-parameter step gives the dGauss values: they
    // come after the seven parameters but before the four.
    reference.GaussForward(B, L, x, y);
    EXPECT_DOUBLE_EQ(solution.dGaussX, x);
    EXPECT_DOUBLE_EQ(solution.dGaussY, y);
    EXPECT_DOUBLE_EQ(solution.dGaussH, H);
    // Guards against a vacuous pass: if both sides skipped the four parameters, the comparisons
    // above would still agree.
    EXPECT_GT(std::fabs(solution.dX - solution.dGaussX), 1.0); // the four parameters moved the grid
}

} // namespace
