/*
 * Puts a test clock in place of the installed one for the life of an object. Both constructors
 * install through SetClock and keep the clock they displaced, which the destructor puts back, so
 * nested clocks must go in reverse order of creation. FakeClock holds calendar time and tick count
 * apart: Advance and Sleep move both.
 */
#include "platform/testing/FakeClock.h"

#include <thread>

namespace platform::testing {

FakeClock::FakeClock(std::int64_t utcMilliseconds, int localOffsetSeconds)
    : m_utc(utcMilliseconds), m_offset(localOffsetSeconds), m_previous(SetClock(this)) {}

FakeClock::~FakeClock() {
    SetClock(m_previous);
}

void FakeClock::Advance(std::int64_t milliseconds) {
    m_utc += milliseconds;
    // The tick wraps as a 32-bit count: from 4294967290, Advance(10) gives 4.
    m_tick += DWORD(std::uint64_t(milliseconds));
}

void FakeClock::SetUtcMilliseconds(std::int64_t utcMilliseconds) {
    m_utc = utcMilliseconds;
}
void FakeClock::SetTickCount(DWORD tick) {
    m_tick = tick;
}
void FakeClock::SetLocalOffsetSeconds(int seconds) {
    m_offset = seconds;
}

DWORD FakeClock::TickCount() {
    return m_tick.load();
}

void FakeClock::Sleep(DWORD milliseconds) {
    m_slept += milliseconds;
    Advance(milliseconds);
    std::this_thread::yield();
}

std::int64_t FakeClock::UtcMilliseconds() {
    return m_utc.load();
}

int FakeClock::LocalOffsetSeconds(std::int64_t) {
    return m_offset.load();
}

PassingSleeps::PassingSleeps() : m_previous(SetClock(this)) {}

PassingSleeps::~PassingSleeps() {
    SetClock(m_previous);
}

void PassingSleeps::Sleep(DWORD) {
    std::this_thread::yield();
}

} // namespace platform::testing
