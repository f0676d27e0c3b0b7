/*
 * Supplies tick count, sleep and calendar time through the clock g_clock points to, or g_system
 * when it is null. The free functions look the clock up on each call, so an installed clock takes
 * effect from the next call and must outlive its use. Calendar times travel as milliseconds since
 * 1970 and are split into days and time of day by floor division, which keeps dates before 1970
 * right.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {

SystemClock g_system;
std::atomic<Clock *> g_clock{nullptr};

const auto g_start = std::chrono::steady_clock::now();

// Days since 1970-01-01 of a civil date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days{year{int(y)} / month{m} / day{d}}.time_since_epoch().count();
}

void CivilFromDays(std::int64_t z, std::int64_t &y, unsigned &m, unsigned &d) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{z}}};
    y = int(date.year());
    m = unsigned(date.month());
    d = unsigned(date.day());
}

// Rounds toward minus infinity where plain division rounds toward zero: FloorDiv(-1, 1000) is -1,
// not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

DWORD SystemClock::TickCount() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start)
            .count();
    // Keeps the low 32 bits, so the count goes from 4294967295 back to 0.
    return DWORD(std::uint64_t(ms));
}

void SystemClock::Sleep(DWORD milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t SystemClock::UtcMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemClock::LocalOffsetSeconds(std::int64_t utcMilliseconds) {
    const std::time_t t = std::time_t(FloorDiv(utcMilliseconds, 1000));
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return int(local.tm_gmtoff);
}

Clock *SetClock(Clock *clock) {
    return g_clock.exchange(clock);
}

Clock &GetClock() {
    Clock *c = g_clock.load();
    return c ? *c : g_system;
}

SYSTEMTIME SystemTimeFromMilliseconds(std::int64_t milliseconds) {
    const std::int64_t days = FloorDiv(milliseconds, 86400000);
    // In 0..86399999 even for negative input: -1 ms gives day -1 and 86399999, which is 1969-12-31
    // 23:59:59.999.
    const std::int64_t msOfDay = milliseconds - days * 86400000;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    SYSTEMTIME st;
    st.wYear = WORD(y);
    st.wMonth = WORD(m);
    st.wDay = WORD(d);
    // Adding 7 keeps the sum positive for days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    st.wDayOfWeek = WORD(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    st.wHour = WORD(msOfDay / 3600000);
    st.wMinute = WORD(msOfDay / 60000 % 60);
    st.wSecond = WORD(msOfDay / 1000 % 60);
    st.wMilliseconds = WORD(msOfDay % 1000);
    return st;
}

// wDayOfWeek is ignored; the date alone fixes the day.
std::int64_t MillisecondsFromSystemTime(const SYSTEMTIME &time) {
    const std::int64_t days = DaysFromCivil(time.wYear, time.wMonth, time.wDay);
    return days * 86400000 + std::int64_t(time.wHour) * 3600000 + std::int64_t(time.wMinute) * 60000 +
           std::int64_t(time.wSecond) * 1000 + time.wMilliseconds;
}

} // namespace platform

DWORD GetTickCount() {
    return platform::GetClock().TickCount();
}

void Sleep(DWORD milliseconds) {
    platform::GetClock().Sleep(milliseconds);
}

void GetLocalTime(SYSTEMTIME *time) {
    if (!time)
        return;
    platform::Clock &clock = platform::GetClock();
    // One reading serves both the time and its offset, so the two belong to the same moment.
    const std::int64_t utc = clock.UtcMilliseconds();
    *time = platform::SystemTimeFromMilliseconds(utc + std::int64_t(clock.LocalOffsetSeconds(utc)) * 1000);
}

void GetSystemTime(SYSTEMTIME *time) {
    if (time)
        *time = platform::SystemTimeFromMilliseconds(platform::GetClock().UtcMilliseconds());
}
