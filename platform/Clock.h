// Time: the tick count, sleeping and the calendar time, all through one replaceable clock so that tests
// can run time forward (platform/testing/FakeClock.h).
//
// GetTickCount is milliseconds since the clock started, wrapping at 2^32 like the device's. Sleep(0)
// yields. GetLocalTime uses the host's time zone; GetSystemTime is UTC. Waits on events, locks and the
// serial port use the host's steady clock, not this one: they are about real devices and threads.
#pragma once

#include "platform/Types.h"

#include <cstdint>

// A calendar time as the device gives it. wDayOfWeek: 0 = Sunday.
struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0; // 1..12
    WORD wDayOfWeek = 0;
    WORD wDay = 0; // 1..31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

DWORD GetTickCount();
void Sleep(DWORD milliseconds);
void GetLocalTime(SYSTEMTIME *time);
void GetSystemTime(SYSTEMTIME *time);

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DWORD TickCount() = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UtcMilliseconds() = 0;
    // Offset of local time from UTC at that moment, in seconds (east positive).
    virtual int LocalOffsetSeconds(std::int64_t utcMilliseconds) = 0;
};

// The host's clocks.
class SystemClock : public Clock {
public:
    DWORD TickCount() override;
    void Sleep(DWORD milliseconds) override;
    std::int64_t UtcMilliseconds() override;
    int LocalOffsetSeconds(std::int64_t utcMilliseconds) override;
};

// Installs a clock (not owned; nullptr goes back to the system clock). Returns the one it replaces.
Clock *SetClock(Clock *clock);
Clock &GetClock();

// Calendar conversions (proleptic Gregorian, no leap seconds).
SYSTEMTIME SystemTimeFromMilliseconds(std::int64_t milliseconds);
std::int64_t MillisecondsFromSystemTime(const SYSTEMTIME &time);

} // namespace platform
