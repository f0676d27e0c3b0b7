/*
 * Checks events, threads and the critical section by running real threads against them. Events
 * serve as gates that hold a thread at a known point, and Join comes before results are read, so
 * plain variables written by a thread can be checked without a lock.
 */
#include "platform/CCriticalSection.h"
#include "platform/CEvent.h"
#include "platform/CThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>

using namespace std::chrono_literals;

TEST(CEvent, AutoResetLetsOneWaiterThroughManualResetLetsAll) {
    for (BOOL manual : {FALSE, TRUE}) {
        CEvent event(FALSE, manual);
        std::atomic<int> through{0};
        CThread a, b;
        auto waiter = [&] {
            if (event.Wait(1500) == WAIT_OBJECT_0)
                ++through;
            return DWORD(0);
        };
        ASSERT_TRUE(a.Start(waiter));
        ASSERT_TRUE(b.Start(waiter));
        std::this_thread::sleep_for(100ms);
        // One signal for two waiters: the auto-reset event frees one and the other runs out its
        // 1500 ms, leaving through at 1; the manual-reset event stays set and frees both.
        event.SetEvent();
        a.Join();
        b.Join();
        EXPECT_EQ(through.load(), manual ? 2 : 1) << "manual " << manual;
        EXPECT_EQ(event.IsSet(), manual != FALSE);
    }
}

TEST(CEvent, WaitTimesOutAfterItsTime) {
    CEvent event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(event.Wait(100), WAIT_TIMEOUT);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 1000ms);
    CEvent set(TRUE);
    EXPECT_EQ(set.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(set.Wait(0), WAIT_TIMEOUT); // auto-reset
}

TEST(CThread, ReportsItsExitCodeAndJoinsWithATimeOut) {
    CEvent go;
    CThread t;
    // The thread blocks on go, so the checks up to SetEvent see it still running.
    ASSERT_TRUE(t.Start([&] { return go.Wait() == WAIT_OBJECT_0 ? DWORD(7) : DWORD(0); }));
    EXPECT_TRUE(t.IsRunning());
    EXPECT_EQ(t.GetExitCode(), CThread::STILL_ACTIVE);
    EXPECT_FALSE(t.Start([] { return DWORD(0); })); // still running
    EXPECT_EQ(t.Join(50), WAIT_TIMEOUT);
    go.SetEvent();
    EXPECT_EQ(t.Join(2000), WAIT_OBJECT_0);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.GetExitCode(), 7u);

    // An exception leaving the thread's function ends it with exit code 0xFFFFFFFF, and Join still
    // succeeds.
    ASSERT_TRUE(t.Start([]() -> DWORD { throw 1; }));
    EXPECT_EQ(t.Join(2000), WAIT_OBJECT_0);
    EXPECT_EQ(t.GetExitCode(), 0xFFFFFFFFu);
}

TEST(CCriticalSection, KeepsConcurrentIncrementsWholeAndMayBeTakenTwice) {
    CCriticalSection cs;
    long counter = 0;
    CThread threads[4];
    for (CThread &t : threads)
        t.Start([&] {
            for (int i = 0; i < 20000; ++i) {
                std::lock_guard outer(cs);
                // Blocks forever unless the lock is recursive, as outer already holds it.
                cs.Lock(); // the same thread again
                ++counter;
                cs.Unlock();
            }
            return DWORD(0);
        });
    for (CThread &t : threads)
        t.Join();
    EXPECT_EQ(counter, 80000);
}
