// The blocking cross-thread send. A worker thread hands a call to the user-interface thread and waits
// until it has run there (the device's SendMessage from another thread); calls run one at a time, in
// the order they were sent. Shutdown cancels every send still waiting and refuses new ones, so a worker
// blocked in a send is released at once and no thread ever has to be killed.
//
//   // worker
//   if (!platform::GetUiCallQueue()->Send([&] { frame->OnReceiverLine(line); }))
//       return; // shut down: stop the loop
//
// A send from the user-interface thread itself runs the call at once. A call that has started always
// runs to its end before its sender returns (it may use the sender's stack); only calls still queued
// are cancelled. The core has PumpedCallQueue, which a thread pumps (tests, tools); the window layer
// provides one driven by its event loop.
#pragma once

#include "platform/Types.h"
#include "platform/Wait.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class UiCallQueue {
public:
    UiCallQueue();
    virtual ~UiCallQueue();
    UiCallQueue(const UiCallQueue &) = delete;
    UiCallQueue &operator=(const UiCallQueue &) = delete;

    // Runs call on the user-interface thread and waits for it. True when it ran; false when the queue
    // was shut down before it started (it then never runs), or when timeoutMs passed with the call still
    // queued (it is then withdrawn). INFINITE waits without limit.
    bool Send(std::function<void()> call, DWORD timeoutMs = INFINITE);
    // Send for a worker that must stay stoppable while the user-interface thread is busy: the call is
    // offered in slices of sliceMs, withdrawn while still queued at the end of each and offered again,
    // until it runs (true), stopped() turns true between two slices, or the queue shuts down (false).
    bool SendUnlessStopped(const std::function<void()> &call, const std::function<bool()> &stopped,
                           DWORD sliceMs = kStoppableSendSliceMs);
    static constexpr DWORD kStoppableSendSliceMs = 100;
    // Queues call without waiting; false when shut down.
    bool Post(std::function<void()> call);

    // Cancels every queued call, releases their senders and refuses new calls. Idempotent; any thread.
    void Shutdown();
    bool IsShutDown() const;

    // The thread that runs the calls (by default the one that built the queue).
    void SetUiThread(std::thread::id id);
    bool IsUiThread() const;

    // Runs every call queued now (on the user-interface thread); returns how many ran.
    int RunPending();

protected:
    // A call was queued: make the user-interface thread call RunPending soon. Called without the
    // queue's lock held, from the sending thread.
    virtual void Wake() = 0;

private:
    struct Pending;
    mutable std::mutex m_mutex;
    std::deque<std::shared_ptr<Pending>> m_queue;
    bool m_shutDown = false;
    std::thread::id m_uiThread;

    bool Enqueue(const std::shared_ptr<Pending> &pending);
};

// A queue that a thread pumps by hand: the user-interface thread of tests and tools.
class PumpedCallQueue : public UiCallQueue {
public:
    // Waits up to timeoutMs for queued calls and runs them; returns how many ran.
    int Pump(DWORD timeoutMs);
    // Pumps until Shutdown.
    void PumpUntilShutdown();

protected:
    void Wake() override;

private:
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_woken = false;
};

// The program's queue (not owned; set by the application at start). nullptr when none is set.
UiCallQueue *GetUiCallQueue();
UiCallQueue *SetUiCallQueue(UiCallQueue *queue);

} // namespace platform
