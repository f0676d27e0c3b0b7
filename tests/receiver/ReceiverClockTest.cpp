// The date and time of a receiver epoch come from one clock, UTC, shown in the job's time zone: a log's
// GPS week and seconds less the leap seconds, or the UTC of GGA and ZDA. Receivers send ZDA beside their
// positions (both programs ask for it at start), so every case here has one, as a receiver sends it for
// the same epoch or for the epoch before. The expected dates and times come from Python's datetime
// (gnss_clock.py, with the leap-second table); the epochs lie at a UTC midnight, where a date from the
// wrong clock is a day off.
#include "FakeDecodeContext.h"
#include "GnssClockReference.h"
#include "ReceiverTestLines.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ReferenceTool.h"
#include "points/CReceiverState.h"
#include "receiver/CReceiverParser.h"
#include "receiver/CReceiverParserFront.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// "YYYY-MM-DD HH:MM:SS" of a solution's date and time.
std::string Stamp(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::string Stamp(const CGnssSolution &s) {
    return Stamp(s.nYear, s.nMonth, s.nDay, s.nHour, s.nMinute, int(s.dSecond));
}

// $GPZDA of a UTC date and time ("2024-02-07", "235950").
CString Zda(const std::string &date, const std::string &time) {
    const std::wstring body = L"GPZDA," + std::wstring(time.begin(), time.end()) + L".00," +
                              std::wstring(date.begin() + 8, date.end()) + L"," +
                              std::wstring(date.begin() + 5, date.begin() + 7) + L"," +
                              std::wstring(date.begin(), date.begin() + 4) + L",00,00";
    return NmeaLine(body);
}

CString Bestposa(int week, int seconds) {
    return LogLine(L"BESTPOSA,COM1,0,83.5,FINESTEERING," + std::to_wstring(week) + L"," +
                   std::to_wstring(seconds) +
                   L".000,02400000,b1f6,65535;SOL_COMPUTED,NARROW_INT,51.15043874397,-114.03066788586,"
                   L"1097.6822,-17.0000,WGS84,0.0148,0.0106,0.0311,\"\",1.000,0.000,18,18,18,0,00,02,11,01");
}

CString Gga(const std::string &time) {
    return NmeaLine(L"GPGGA," + std::wstring(time.begin(), time.end()) +
                    L".00,3035.5680,N,11418.3300,E,4,18,0.7,28.512,M,-12.345,M,1.0,0000");
}

std::string Question(const char *kind, const std::string &what, double zone) {
    char z[16];
    std::snprintf(z, sizeof z, " %g", zone);
    return std::string(kind) + " " + what + z;
}

// The reference's question for a UTC date ("2026-03-14") and time of day ("235957") in a zone.
std::string UtcQuestion(const char *date, const char *time, double zone) {
    return Question("utc",
                    std::string(date) + " " + std::string(time, 2) + ":" + std::string(time + 2, 2) + ":" +
                        std::string(time + 4),
                    zone);
}

constexpr double kZones[] = {8.0, -5.0, 13.0};

// The epochs of GPS week 2300 either side of the UTC midnight of 2024-02-07, with their UTC as the ZDA
// of the same epoch gives it (GPS time is 18 s ahead).
struct LogEpoch {
    int seconds;
    const char *utcDate, *utcTime;
};
constexpr LogEpoch kLogEpochs[] = {
    {345608, "2024-02-07", "235950"}, // GPS 00:00:08 on the 8th: UTC still the 7th
    {345621, "2024-02-08", "000003"}, // just past the UTC midnight
    {345617, "2024-02-07", "235959"}, // the last UTC second of the day
    {345618, "2024-02-08", "000000"}, // the first of the next
};

class ReceiverClock : public testing::Test {
protected:
    void SetUp() override {
        if (!gnss_clock::Available())
            SUITE_REFERENCE_MISSING("python3 is missing");
    }
    FakeDecodeContext context;
    CGnssSolution solution;
};

TEST_F(ReceiverClock, ALogsDateAndTimeAreItsUtcInstantInTheZoneWhenAZdaCameBefore) {
    std::vector<std::string> questions, checks;
    for (const LogEpoch &e : kLogEpochs)
        for (double zone : kZones) {
            questions.push_back(Question("gps", "2300 " + std::to_string(e.seconds), zone));
            checks.push_back(Question("utc", std::string(e.utcDate) + " " + e.utcTime, zone));
        }
    const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
    ASSERT_EQ(expected.size(), questions.size());
    // The table's ZDA names the same instant as its log.
    ASSERT_EQ(gnss_clock::LocalTimes(checks), expected);

    std::size_t i = 0;
    for (const LogEpoch &e : kLogEpochs)
        for (double zone : kZones) {
            context.dTimeZone = zone;
            context.nReceiverType = 1;
            CReceiverParser parser(context);
            // The ZDA of the epoch before, then the log, then the epoch's own ZDA.
            parser.ParseZDA(Zda(e.utcDate, e.utcTime), solution);
            ASSERT_TRUE(parser.TakeBESTPOSA(Bestposa(2300, e.seconds), solution));
            EXPECT_EQ(Stamp(solution), expected[i]) << questions[i];
            parser.ParseZDA(Zda(e.utcDate, e.utcTime), solution);
            EXPECT_EQ(Stamp(solution).substr(0, 10), expected[i].substr(0, 10)) << "its ZDA " << questions[i];
            ++i;
        }
}

TEST_F(ReceiverClock, KorvelsStateTakesTheLogsInstantAndTheZdaKeepsItsDate) {
    std::vector<std::string> questions;
    for (const LogEpoch &e : kLogEpochs)
        for (double zone : kZones)
            questions.push_back(Question("gps", "2300 " + std::to_string(e.seconds), zone));
    const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
    ASSERT_EQ(expected.size(), questions.size());

    std::size_t i = 0;
    for (const LogEpoch &e : kLogEpochs)
        for (double zone : kZones) {
            CReceiverParserFront front;
            front.SetTimeZone(int(zone));
            CReceiverState state;
            ASSERT_TRUE(front.DispatchLine(Zda(e.utcDate, e.utcTime), &state, nullptr));
            ASSERT_TRUE(front.DispatchLine(Bestposa(2300, e.seconds), &state, nullptr));
            EXPECT_EQ(Stamp(state.nYear, state.nMonth, state.nDay, state.nHour, state.nMinute, state.nSecond),
                      expected[i])
                << questions[i];
            // The epoch's own ZDA after the log: the date shown beside the log's time stays the local one.
            ASSERT_TRUE(front.DispatchLine(Zda(e.utcDate, e.utcTime), &state, nullptr));
            EXPECT_EQ(Stamp(state.nYear, state.nMonth, state.nDay, state.nHour, state.nMinute, state.nSecond),
                      expected[i])
                << "after its ZDA " << questions[i];
            ++i;
        }
}

// A GGA sentence's UTC time, its date from the ZDA of the same or the previous epoch: the date moves with
// the local time.
TEST_F(ReceiverClock, AGgaEpochsLocalDateFollowsItsLocalTime) {
    const struct {
        const char *zdaDate, *zdaTime; // the ZDA the receiver sent last
        const char *ggaTime;           // the GGA's UTC time of day
        const char *utcDate;           // the GGA's UTC date, known to the test
    } cases[] = {
        {"2026-03-14", "201549", "201549", "2026-03-14"}, // the same epoch, mid-evening UTC
        {"2026-03-15", "013037", "013037", "2026-03-15"}, // the same epoch, early morning UTC
        {"2026-03-14", "235959", "000000", "2026-03-15"}, // the ZDA of the second before the midnight
        {"2026-03-14", "235957", "235958", "2026-03-14"}, // a second before the UTC midnight
        {"2026-12-31", "235959", "000000", "2027-01-01"}, // across a year
    };
    std::vector<std::string> questions;
    for (const auto &c : cases)
        for (double zone : kZones)
            questions.push_back(UtcQuestion(c.utcDate, c.ggaTime, zone));
    const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
    ASSERT_EQ(expected.size(), questions.size());

    std::size_t i = 0;
    for (const auto &c : cases)
        for (double zone : kZones) {
            context.dTimeZone = zone;
            context.nReceiverType = 2;
            CReceiverParser parser(context);
            parser.ParseZDA(Zda(c.zdaDate, c.zdaTime), solution);
            parser.ParseGGA(Gga(c.ggaTime), solution);
            EXPECT_EQ(Stamp(solution), expected[i]) << questions[i];
            ++i;
        }
}

TEST_F(ReceiverClock, AZdaAloneGivesTheLocalDateOfItsInstant) {
    const struct {
        const char *date, *time;
    } cases[] = {{"2026-03-14", "235957"}, {"2026-03-15", "013037"}, {"2026-03-14", "101500"}};
    std::vector<std::string> questions;
    for (const auto &c : cases)
        for (double zone : kZones)
            questions.push_back(UtcQuestion(c.date, c.time, zone));
    const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
    ASSERT_EQ(expected.size(), questions.size());
    std::size_t i = 0;
    for (const auto &c : cases)
        for (double zone : kZones) {
            context.dTimeZone = zone;
            CReceiverParser parser(context);
            parser.ParseZDA(Zda(c.date, c.time), solution);
            EXPECT_EQ(Stamp(solution).substr(0, 10), expected[i].substr(0, 10)) << questions[i];
            ++i;
        }
}

// A ZDA date dates the GGA epochs after it only while it is recent by the handheld's clock: an hour on,
// or with the clock set back before it, a GGA epoch has no date (zeros), as before the first ZDA, rather
// than the ZDA's day, which is a day off once half a day has passed. The receiver's UTC time still gives
// the time of day. A fresh ZDA dates the epochs again.
TEST_F(ReceiverClock, AZdaDateDatesTheGgaEpochsAfterItOnlyWhileItIsRecent) {
    constexpr std::int64_t kMinute = 60 * 1000, kHour = 60 * kMinute;
    const struct {
        const char *zdaDate, *zdaTime; // the last ZDA the receiver sent
        std::int64_t elapsed;          // the handheld's clock between that ZDA and the GGA (ms)
        const char *ggaTime;           // the GGA's UTC time of day
        const char *utcDate;           // the GGA's UTC date, known to the test; nullptr: no date given
    } cases[] = {
        {"2026-03-15", "205953", 40 * kMinute, "213953", "2026-03-15"}, // recent
        {"2026-03-15", "235000", 30 * kMinute, "002000", "2026-03-16"}, // recent, past the UTC midnight
        {"2026-03-15", "205953", 14 * kHour, "105953", nullptr},        // 14 h: the half-day rule fails
        {"2026-03-15", "205953", 11 * kHour, "075953", nullptr},        // no longer recent
        {"2026-03-15", "205953", -2 * kHour, "205958", nullptr},        // the clock set back meanwhile
    };
    std::vector<std::string> questions;
    for (const auto &c : cases)
        for (double zone : kZones)
            questions.push_back(UtcQuestion(c.utcDate ? c.utcDate : "2026-03-15", c.ggaTime, zone));
    const std::vector<std::string> expected = gnss_clock::LocalTimes(questions);
    ASSERT_EQ(expected.size(), questions.size());

    std::size_t i = 0;
    for (const auto &c : cases)
        for (double zone : kZones) {
            const std::string shown = c.utcDate ? expected[i] : "0000-00-00" + expected[i].substr(10);
            platform::testing::FakeClock clock;
            context.dTimeZone = zone;
            context.nReceiverType = 2;
            CReceiverParser parser(context);
            CGnssSolution s;
            parser.ParseZDA(Zda(c.zdaDate, c.zdaTime), s);
            parser.ParseGGA(Gga(c.zdaTime), s); // the ZDA's own epoch, dated
            clock.Advance(c.elapsed);
            parser.ParseGGA(Gga(c.ggaTime), s);
            EXPECT_EQ(Stamp(s), shown) << questions[i] << " " << c.elapsed / kMinute << " min on";
            // And the next GGA as well; a ZDA of that epoch dates them again.
            parser.ParseGGA(Gga(c.ggaTime), s);
            EXPECT_EQ(Stamp(s), shown) << questions[i];
            parser.ParseZDA(Zda(c.utcDate ? c.utcDate : "2026-03-16", c.ggaTime), s);
            parser.ParseGGA(Gga(c.ggaTime), s);
            if (c.utcDate)
                EXPECT_EQ(Stamp(s), expected[i]) << questions[i];
            else
                EXPECT_NE(s.nYear, 0) << questions[i];
            ++i;
        }
}

// The same for a log without its GPS week, which takes its day from the ZDA: a date long past gives none.
TEST_F(ReceiverClock, ALogWithoutItsWeekHasNoDateFromAZdaLongPast) {
    platform::testing::FakeClock clock;
    context.nReceiverType = 1;
    CReceiverParser parser(context);
    CGnssSolution s;
    parser.ParseZDA(Zda("2026-03-15", "205953"), s);
    ASSERT_TRUE(parser.TakeBESTPOSA(Bestposa(0, 6 * 86400 + 75593), s));
    EXPECT_EQ(s.nYear, 2026);
    clock.Advance(14LL * 3600 * 1000);
    ASSERT_TRUE(parser.TakeBESTPOSA(Bestposa(0, 6 * 86400 + 75593 + 14 * 3600 - 86400), s));
    EXPECT_EQ(s.nYear, 0);
    EXPECT_EQ(s.nMonth, 0);
    EXPECT_EQ(s.nDay, 0);
}

} // namespace
