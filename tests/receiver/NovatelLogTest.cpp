#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

namespace {

struct LogFixture : testing::Test {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;
};

// A real BESTPOSA log (NovAtel OEM7, Calgary).
const wchar_t *const kRealBestpos =
    L"#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    L"51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,"
    L"18,0,"
    L"00,02,11,01*c3194e35";

TEST_F(LogFixture, BestposaFillsPositionPrecisionAgeAndTheLatestCopy) {
    context.record.szdCenter = 249; // near the log's longitude, so the grid stays sensible
    parser.ParseBESTPOSA(kRealBestpos, solution);
    EXPECT_EQ(solution.nState, kStateSingle);
    EXPECT_EQ(solution.strStatus, CString(L"SINGLE"));
    EXPECT_DOUBLE_EQ(solution.dLat, 51.15043874397);
    EXPECT_DOUBLE_EQ(solution.dLon, -114.03066788586);
    EXPECT_NEAR(solution.dHgt, 1080.6822, 1e-9);
    EXPECT_DOUBLE_EQ(solution.dUndulation, -17.0);
    EXPECT_DOUBLE_EQ(solution.dHrms, 1.3648);
    EXPECT_DOUBLE_EQ(solution.dVrms, 3.1112);
    EXPECT_EQ(solution.nDiffAge, 0);
    // Week 2163, 329760 s is 2021-06-23 19:36:00 GPS time, 19:35:42 UTC (18 leap seconds); no ZDA yet,
    // so the date is the log's own.
    EXPECT_EQ(solution.nHour, 19);
    EXPECT_EQ(solution.nMinute, 35);
    EXPECT_EQ(solution.dSecond, 42.0);
    EXPECT_EQ(solution.nYear, 2021);
    EXPECT_EQ(solution.nMonth, 6);
    EXPECT_EQ(solution.nDay, 23);
    EXPECT_TRUE(context.latest == solution);
    EXPECT_EQ(context.nNewEpochCount, 0);
}

TEST_F(LogFixture, PositionTypeWordsMapToStates) {
    const struct {
        const wchar_t *word;
        double singleFrequency;
        int fixLevel;
        int state;
        const wchar_t *text;
    } cases[] = {
        {L"NONE", 0, 0, 1, L"NONE"},
        {L"FIXEDPOS", 0, 0, 2, L"FIXEDPOS"},
        {L"FIXEDHEIGHT", 0, 0, 3, L"FIXEDHEIGHT"},
        {L"FIXEDVEL", 0, 0, 4, L"FIXEDVEL"},
        {L"SINGLE", 0, 0, 5, L"SINGLE"},
        {L"PSRDIFF", 0, 0, 6, L"DGPS"},
        {L"WAAS", 0, 0, 7, L"DGPS"},
        {L"IONOFREE_FLOAT", 0, 0, 8, L"FLOAT"},
        {L"NARROW_FLOAT", 0, 0, 8, L"FLOAT"},
        {L"L1_FLOAT", 0, 0, 8, L"FLOAT"},
        {L"L1_FLOAT", 1, 0, 11, L"L1_FT"},
        {L"L1_INT", 0, 0, 8, L"FLOAT"},
        {L"L1_INT", 1, 0, 12, L"L1_INT"},
        {L"WIDE_INT", 0, 0, 9, L"FLOAT"},
        {L"WIDE_INT", 0, 1, 10, L"FIXED"},
        {L"NARROW_INT", 0, 0, 10, L"FIXED"},
        {L"PPP", 0, 0, 0, L"NFIX"},
        {L"single", 0, 0, 0, L"NFIX"},      // the comparison is exact
        {L"L1_INT", 0.5, 0, 42, L"L1_INT"}, // neither flag value: the state stays
        {L"WIDE_INT", 0, 2, 42, L"WIDE_INT"},
    };
    for (const auto &c : cases) {
        context.dSingleFrequency = c.singleFrequency;
        context.nFixLevel = c.fixLevel;
        solution.nState = 42;
        parser.ParsePositionType(c.word, solution);
        EXPECT_EQ(solution.nState, c.state) << Narrow(c.word);
        EXPECT_EQ(solution.strStatus, CString(c.text)) << Narrow(c.word);
    }
}

TEST_F(LogFixture, GpsSecondsBecomeLocalDateAndTimeOnTheZdaDate) {
    const struct {
        double seconds;
        double zone;
        const wchar_t *zda; // empty: no ZDA
        int year, month, day, hour, minute;
        double second;
    } cases[] = {
        {5 * 86400.0 - 1 + 0.75, 8.0, L"GPZDA,235959.00,08,04,2011,00,00", 2011, 4, 9, 7, 59, 59.0},
        {3600.0, -2.0, L"GPZDA,000000.00,01,01,2011,00,00", 2010, 12, 31, 23, 0, 0.0},
        {3600.0, 5.5, L"GPZDA,000000.00,31,12,2011,00,00", 2011, 12, 31, 6, 30, 0.0},
        {86399.0, 8.0, L"", 0, 0, 0, 7, 59, 59.0}, // no date: shifted on 2004-03-08, date stays 0
        {7200.0, 0.0, L"GPZDA,000000.00,32,12,2011,00,00", 2012, 1, 1, 2, 0, 0.0}, // day 32 carries
        {7200.0, 0.0, L"GPZDA,000000.00,01,01,1969,00,00", 0, 0, 0, -1, -1, -1.0}, // before 1970
    };
    for (const auto &c : cases) {
        context.dTimeZone = c.zone;
        CReceiverParser fresh(context);
        if (*c.zda)
            fresh.ParseZDA(NmeaLine(c.zda), solution);
        fresh.SetTimeFromGpsSeconds(c.seconds, solution);
        EXPECT_EQ(solution.nYear, c.year) << c.seconds;
        EXPECT_EQ(solution.nMonth, c.month) << c.seconds;
        EXPECT_EQ(solution.nDay, c.day) << c.seconds;
        EXPECT_EQ(solution.nHour, c.hour) << c.seconds;
        EXPECT_EQ(solution.nMinute, c.minute) << c.seconds;
        EXPECT_EQ(solution.dSecond, c.second) << c.seconds;
    }
}

// A log's GPS week and seconds are its date and time, with or without a ZDA sentence: the UTC instant
// (the leap seconds of their time taken off) in the time zone. The references, from Python:
//   datetime(1980, 1, 6) + timedelta(weeks=week, seconds=seconds) - timedelta(seconds=leap)
//       + timedelta(hours=zone)
TEST_F(LogFixture, TheLogsGpsWeekGivesItsDateWithOrWithoutAZda) {
    const struct {
        const wchar_t *week, *seconds;
        double zone;
        const wchar_t *zda; // empty: no ZDA
        int year, month, day, hour, minute;
        double second;
    } cases[] = {
        // 2021-06-23 19:36:00 GPS, 18 leap seconds, +8 h: past midnight
        {L"2163", L"329760.000", 8.0, L"", 2021, 6, 24, 3, 35, 42.0},
        // the same, -5 h 30 min
        {L"2163", L"329760.000", -5.5, L"", 2021, 6, 23, 14, 5, 42.0},
        // 2017-01-01 00:00:16 GPS is still 17 leap seconds: 2016-12-31 23:59:59 UTC
        {L"1930", L"16.000", 0.0, L"", 2016, 12, 31, 23, 59, 59.0},
        // 00:00:18 GPS is 2017-01-01 00:00:00 UTC with the 18th
        {L"1930", L"18.000", 0.0, L"", 2017, 1, 1, 0, 0, 0.0},
        // 1999-03-07 00:00:00.5 GPS, 13 leap seconds: the day before
        {L"1000", L"0.500", 0.0, L"", 1999, 3, 6, 23, 59, 47.0},
        // A ZDA beside the log changes nothing: the log's instant is UTC, less the leap seconds
        {L"2163", L"329760.000", 8.0, L"GPZDA,193542.00,23,06,2021,00,00", 2021, 6, 24, 3, 35, 42.0},
        // No week and no ZDA: no date
        {L"", L"329760.000", 0.0, L"", 0, 0, 0, 19, 36, 0.0},
    };
    for (const auto &c : cases) {
        context.dTimeZone = c.zone;
        CReceiverParser fresh(context);
        if (*c.zda)
            fresh.ParseZDA(NmeaLine(c.zda), solution);
        fresh.ParseBESTPOSA(LogLine(L"BESTPOSA,COM1,0,83.5,FINESTEERING," + std::wstring(c.week) + L"," +
                                    c.seconds +
                                    L",02400000,b1f6,65535;SOL_COMPUTED,SINGLE,51.15043874397,"
                                    L"-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\","
                                    L"0.000,0.000,18,18,18,0,00,02,11,01"),
                            solution);
        const std::string at = Narrow(c.week) + " " + Narrow(c.seconds);
        EXPECT_EQ(solution.nYear, c.year) << at;
        EXPECT_EQ(solution.nMonth, c.month) << at;
        EXPECT_EQ(solution.nDay, c.day) << at;
        EXPECT_EQ(solution.nHour, c.hour) << at;
        EXPECT_EQ(solution.nMinute, c.minute) << at;
        EXPECT_EQ(solution.dSecond, c.second) << at;
    }
}

TEST_F(LogFixture, DmsAnglesReadLetterDegreesMinutesSeconds) {
    const struct {
        const wchar_t *text;
        double degrees;
    } cases[] = {
        {L"N22o32'10.56\"", 22.53626667}, // rounded to eight decimals
        {L"E113o56'00.00\"", 113.93333333},
        {L"N22o32'", 22.53333333}, // no seconds part
        {L"N22", 0.0},             // no 'o': nothing reads
        {L"", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CReceiverParser::ParseDmsAngle(c.text), c.degrees) << Narrow(c.text);
}

TEST_F(LogFixture, NavposSetsPositionTimeCountAndStateWordButNoStateCode) {
    solution.nState = kStateFixed;
    parser.ParseNAVPOS(L"#NAVPOS,1,102030.50,x,D,SV07,6,7,N22o32'10.56\",E113o56'00.00\",35.25,0", solution);
    EXPECT_EQ(solution.nSatUsed, 7);
    EXPECT_EQ(solution.nHour, 10);
    EXPECT_EQ(solution.nMinute, 20);
    EXPECT_DOUBLE_EQ(solution.dSecond, 30.5);
    EXPECT_EQ(solution.strStatus, CString(L"Diff."));
    EXPECT_EQ(solution.nState, kStateFixed);
    EXPECT_EQ(solution.strNS, CString(L"N"));
    EXPECT_EQ(solution.strEW, CString(L"E"));
    EXPECT_DOUBLE_EQ(solution.dLat, 22.53626667);
    EXPECT_DOUBLE_EQ(solution.dLon, 113.93333333);
    EXPECT_DOUBLE_EQ(solution.dHgt, 35.25);
}

TEST_F(LogFixture, StateLettersGiveStateWords) {
    const struct {
        const wchar_t *field;
        const wchar_t *word;
    } cases[] = {{L"A", L"SINGLE"}, {L"C", L"FLOAT"}, {L"F", L"FLOAT"}, {L"D", L"Diff."},
                 {L"R", L"FIXED"},  {L"Q", L"kept"},  {L"", L"kept"}};
    for (const auto &c : cases) {
        solution.strStatus = L"kept";
        CReceiverParser::ApplyStateLetter(c.field, solution);
        EXPECT_EQ(solution.strStatus, CString(c.word)) << Narrow(c.field);
    }
}

} // namespace
