// A clock that stands still until told: installed with platform::SetClock while the object lives.
// Sleep advances it at once (and yields), so code that sleeps runs at full speed in tests.
//
//   platform::testing::FakeClock clock;            // 2026-01-01 08:00:00 UTC, tick 0, UTC+8
//   clock.Advance(1500);
//   EXPECT_EQ(GetTickCount(), 1500u);
#pragma once

#include "platform/Clock.h"

#include <atomic>
#include <cstdint>

namespace platform::testing {

class FakeClock : public Clock {
public:
    // utcMilliseconds: the starting calendar time; localOffsetSeconds: local minus UTC.
    explicit FakeClock(std::int64_t utcMilliseconds = 1767254400000, int localOffsetSeconds = 8 * 3600);
    ~FakeClock() override;

    void Advance(std::int64_t milliseconds);
    void SetUtcMilliseconds(std::int64_t utcMilliseconds);
    void SetTickCount(DWORD tick);
    void SetLocalOffsetSeconds(int seconds);
    // Sum of every Sleep asked for.
    std::int64_t SleptMilliseconds() const { return m_slept.load(); }

    DWORD TickCount() override;
    void Sleep(DWORD milliseconds) override;
    std::int64_t UtcMilliseconds() override;
    int LocalOffsetSeconds(std::int64_t utcMilliseconds) override;

private:
    std::atomic<std::int64_t> m_utc;
    std::atomic<DWORD> m_tick{0};
    std::atomic<int> m_offset;
    std::atomic<std::int64_t> m_slept{0};
    Clock *m_previous;
};

// The host's clocks, except that every Sleep passes at once (and yields): installed with
// platform::SetClock while the object lives, for a program whose pauses between its commands wait for a
// receiver that the test plays and that needs none.
class PassingSleeps : public SystemClock {
public:
    PassingSleeps();
    ~PassingSleeps() override;
    PassingSleeps(const PassingSleeps &) = delete;
    PassingSleeps &operator=(const PassingSleeps &) = delete;

    void Sleep(DWORD milliseconds) override;

private:
    Clock *m_previous;
};

} // namespace platform::testing
