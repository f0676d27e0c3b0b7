/*
 * Checks how calls pass from worker threads to the UI thread through a queue. The thread that
 * builds the queue counts as the UI thread until SetUiThread names another; a worker's Send blocks
 * until that thread pumps and runs the call, or until a timeout or Shutdown gives it up. Send's
 * result tells whether the call ran, and the tests compare it with what the call really did.
 */
#include "platform/UiCallQueue.h"
#include "platform/CThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::PumpedCallQueue;

TEST(UiCallQueue, SendRunsTheCallOnTheUiThreadAndReturnsAfterIt) {
    PumpedCallQueue queue; // built here: this thread is the UI thread
    const auto uiThread = std::this_thread::get_id();
    // Needs no lock: the worker reads it only after Send has returned, and this thread only after
    // Join.
    std::vector<int> order;
    std::atomic<int> sendsDone{0};
    CThread worker;
    worker.Start([&] {
        for (int i = 0; i < 50; ++i) {
            std::thread::id ranOn;
            const bool ran = queue.Send([&] {
                ranOn = std::this_thread::get_id();
                order.push_back(i);
            });
            // The call has run by the time Send returns, on the UI thread.
            if (!ran || ranOn != uiThread || int(order.size()) != i + 1)
                return DWORD(1);
            ++sendsDone;
        }
        return DWORD(0);
    });
    // The deadline ends the loop if the worker gives up early with exit code 1, since sendsDone
    // would then never reach 50.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (sendsDone < 50 && std::chrono::steady_clock::now() < deadline)
        queue.Pump(10);
    ASSERT_EQ(worker.Join(2000), WAIT_OBJECT_0);
    EXPECT_EQ(worker.GetExitCode(), 0u);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);

    // A send from the UI thread itself runs at once.
    bool direct = false;
    // Nobody pumps here, so a send that queued its call would never return.
    EXPECT_TRUE(queue.Send([&] { direct = true; }));
    EXPECT_TRUE(direct);
}

TEST(UiCallQueue, ShutdownReleasesABlockedSendWithinASecond) {
    PumpedCallQueue queue; // nobody pumps: the UI thread is busy elsewhere
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    std::chrono::steady_clock::time_point returned;
    CThread worker;
    worker.Start([&] {
        result = queue.Send([&] { ran = true; }) ? 1 : 0;
        returned = std::chrono::steady_clock::now();
        return DWORD(0);
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(worker.IsRunning()); // still blocked in its send
    const auto shutdownAt = std::chrono::steady_clock::now();
    queue.Shutdown();
    ASSERT_EQ(worker.Join(1000), WAIT_OBJECT_0);
    EXPECT_EQ(result.load(), 0);
    EXPECT_LT(returned - shutdownAt, 1s);

    // The cancelled call never runs, and new sends are refused at once.
    EXPECT_EQ(queue.RunPending(), 0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(queue.IsShutDown());
    std::atomic<int> late{-1};
    // Sent from another thread, because a send on the UI thread takes the direct path.
    std::thread([&] { late = queue.Send([&] { ran = true; }) ? 1 : 0; }).join();
    EXPECT_EQ(late.load(), 0);
    EXPECT_FALSE(queue.Post([] {}));
    EXPECT_FALSE(ran);
}

TEST(UiCallQueue, ACallAlreadyRunningFinishesBeforeItsSenderReturns) {
    PumpedCallQueue queue;
    std::atomic<int> result{-1};
    int value = 0;
    CThread worker;
    worker.Start([&] {
        result = queue.Send([&] {
            // Shutdown cancels calls still waiting, not the one being run: its sender waits for
            // value = 42 and gets true.
            queue.Shutdown(); // shut down while this very call runs
            value = 42;
        })
                     ? 1
                     : 0;
        return DWORD(0);
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int ran = 0;
    while (ran == 0 && std::chrono::steady_clock::now() < deadline)
        ran = queue.Pump(10);
    ASSERT_EQ(worker.Join(1000), WAIT_OBJECT_0);
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(value, 42);
}

TEST(UiCallQueue, ASendThatTimesOutIsWithdrawnAndNeverRuns) {
    PumpedCallQueue queue;
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    // Nobody pumps, so the 100 ms run out and Send returns false; RunPending then finds nothing
    // left to run.
    std::thread worker([&] { result = queue.Send([&] { ran = true; }, 100) ? 1 : 0; });
    worker.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(queue.RunPending(), 0);
    EXPECT_FALSE(ran);
}

TEST(UiCallQueue, PumpUntilShutdownServesWorkersThenStops) {
    PumpedCallQueue queue;
    std::atomic<int> served{0};
    std::thread ui([&] {
        queue.SetUiThread(std::this_thread::get_id());
        queue.PumpUntilShutdown();
    });
    // Before the takeover this thread is still the UI thread, and its sends would run here
    // directly instead of through the pump.
    while (queue.IsUiThread()) // wait until the pump thread has taken over
        std::this_thread::sleep_for(1ms);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(queue.Send([&] { ++served; }));
    // Each Send has returned by now, so no call is cancelled; Shutdown makes PumpUntilShutdown
    // return, without which the join would hang.
    queue.Shutdown();
    ui.join();
    EXPECT_EQ(served.load(), 10);
}
