#include "platform/Clock.h"
#include "platform/testing/FakeClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <random>

using platform::testing::FakeClock;

// The calendar conversion is checked against the C library's gmtime_r over a spread of moments,
// leap days and century years included.
TEST(Clock, CalendarConversionAgreesWithTheCLibrary) {
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<std::int64_t> seconds(0, 4102444800LL); // 1970 .. 2100
    std::vector<std::int64_t> moments = {0, 951782400 /* 2000-02-29 */, 4107542400LL /* 2100-03-01 */,
                                         1767225599 /* 2025-12-31 23:59:59 */};
    for (int i = 0; i < 2000; ++i)
        moments.push_back(seconds(rng));
    for (std::int64_t s : moments) {
        const std::int64_t ms = s * 1000 + s % 1000;
        const std::time_t t = std::time_t(s);
        std::tm ref{};
        ASSERT_NE(gmtime_r(&t, &ref), nullptr);
        const SYSTEMTIME st = platform::SystemTimeFromMilliseconds(ms);
        ASSERT_EQ(st.wYear, ref.tm_year + 1900) << s;
        ASSERT_EQ(st.wMonth, ref.tm_mon + 1) << s;
        ASSERT_EQ(st.wDay, ref.tm_mday) << s;
        ASSERT_EQ(st.wDayOfWeek, ref.tm_wday) << s;
        ASSERT_EQ(st.wHour, ref.tm_hour) << s;
        ASSERT_EQ(st.wMinute, ref.tm_min) << s;
        ASSERT_EQ(st.wSecond, ref.tm_sec) << s;
        ASSERT_EQ(st.wMilliseconds, s % 1000) << s;
        ASSERT_EQ(platform::MillisecondsFromSystemTime(st), ms) << s;
    }
}

TEST(Clock, FakeClockDrivesTicksSleepAndBothCalendarTimes) {
    FakeClock clock(1767254400000, 8 * 3600); // 2026-01-01 08:00:00 UTC, Beijing time
    const auto realStart = std::chrono::steady_clock::now();
    EXPECT_EQ(GetTickCount(), 0u);
    Sleep(1500);
    EXPECT_EQ(GetTickCount(), 1500u);
    EXPECT_EQ(clock.SleptMilliseconds(), 1500);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::milliseconds(500));

    SYSTEMTIME utc, local;
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(utc.wHour, 8);
    EXPECT_EQ(utc.wSecond, 1);
    EXPECT_EQ(utc.wMilliseconds, 500);
    EXPECT_EQ(local.wHour, 16);
    EXPECT_EQ(local.wDay, 1);
    EXPECT_EQ(local.wDayOfWeek, 4); // a Thursday

    clock.Advance(16 * 3600 * 1000); // local midnight passes
    GetLocalTime(&local);
    EXPECT_EQ(local.wDay, 2);
    EXPECT_EQ(local.wHour, 8);

    // The tick count wraps at 2^32 as the device's does.
    clock.SetTickCount(0xFFFFFF00u);
    clock.Advance(0x200);
    EXPECT_EQ(GetTickCount(), 0x100u);
}

TEST(Clock, SystemClockFollowsTheHost) {
    SYSTEMTIME st;
    GetSystemTime(&st);
    const std::time_t now = std::time(nullptr);
    std::tm ref{};
    gmtime_r(&now, &ref);
    EXPECT_EQ(st.wYear, ref.tm_year + 1900);
    EXPECT_EQ(st.wDay, ref.tm_mday);

    const DWORD before = GetTickCount();
    Sleep(50);
    const DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 50u);
    EXPECT_LT(elapsed, 1000u);
}

// The host's clocks with every sleep passing at once: a minute's Sleep returns without the tick count
// moving a minute, the calendar stays the host's, and the host's sleeps are back once it is gone.
TEST(Clock, PassingSleepsKeepTheHostsTimeAndPassEverySleepAtOnce) {
    {
        platform::testing::PassingSleeps sleeps;
        const DWORD before = GetTickCount();
        Sleep(60000);
        EXPECT_LT(GetTickCount() - before, 60000u);
        const auto host = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        EXPECT_NEAR(double(platform::GetClock().UtcMilliseconds()), double(host.count()), 60000.0);
    }
    const DWORD before = GetTickCount();
    Sleep(50);
    EXPECT_GE(GetTickCount() - before, 50u);
}
