/*
 * Carries calls from worker threads to one user-interface thread. Send and Post wrap a call in a
 * Pending, Enqueue appends it and wakes the other side, and RunPending takes entries from the
 * front, runs them and settles each, which releases a waiting sender. A Pending goes from Queued
 * to Running to Done, or from Queued to Cancelled. Where both locks are needed, the queue's is
 * taken before the Pending's; the opposite order could deadlock.
 */
#include "platform/UiCallQueue.h"

#include <atomic>
#include <chrono>

namespace platform {

// One call handed over. Its own lock and condition guard its state, so that a sender released by
// Shutdown never touches the queue again.
struct UiCallQueue::Pending {
    enum State { Queued, Running, Done, Cancelled };
    std::function<void()> call;
    std::mutex mutex;
    std::condition_variable cv;
    State state = Queued;

    void Finish(State final) {
        {
            std::lock_guard lock(mutex);
            state = final;
        }
        cv.notify_all();
    }
};

UiCallQueue::UiCallQueue() : m_uiThread(std::this_thread::get_id()) {}

UiCallQueue::~UiCallQueue() {
    Shutdown();
}

void UiCallQueue::SetUiThread(std::thread::id id) {
    std::lock_guard lock(m_mutex);
    m_uiThread = id;
}

bool UiCallQueue::IsUiThread() const {
    std::lock_guard lock(m_mutex);
    return m_uiThread == std::this_thread::get_id();
}

bool UiCallQueue::IsShutDown() const {
    std::lock_guard lock(m_mutex);
    return m_shutDown;
}

bool UiCallQueue::Enqueue(const std::shared_ptr<Pending> &pending) {
    {
        std::lock_guard lock(m_mutex);
        // Tested under the same lock as the push, so no call can enter after Shutdown has emptied
        // the queue and leave its sender waiting.
        if (m_shutDown)
            return false;
        m_queue.push_back(pending);
    }
    Wake();
    return true;
}

bool UiCallQueue::SendUnlessStopped(const std::function<void()> &call, const std::function<bool()> &stopped,
                                    DWORD sliceMs) {
    while (!stopped() && !IsShutDown()) {
        // False from Send means the call never started, so offering it again cannot run it twice.
        // Each new offer joins the back of the queue.
        if (Send(call, sliceMs))
            return true;
    }
    return false;
}

bool UiCallQueue::Send(std::function<void()> call, DWORD timeoutMs) {
    // Queueing here would make the thread wait for itself. The call instead runs ahead of those
    // already queued, and its exceptions reach the caller, unlike those caught in RunPending.
    if (IsUiThread()) {
        if (IsShutDown())
            return false;
        call();
        return true;
    }
    auto pending = std::make_shared<Pending>();
    pending->call = std::move(call);
    if (!Enqueue(pending))
        return false;

    std::unique_lock lock(pending->mutex);
    const auto settled = [&] {
        return pending->state == Pending::Done || pending->state == Pending::Cancelled;
    };
    if (timeoutMs == INFINITE) {
        pending->cv.wait(lock, settled);
    } else if (!pending->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), settled)) {
        // Withdraw the call if it has not started; one that runs is waited for, since it may use the
        // sender's data.
        lock.unlock();
        {
            std::lock_guard queueLock(m_mutex);
            std::lock_guard pendingLock(pending->mutex);
            // RunPending may have taken the call between the time-out and these locks; its state
            // is then Running or Done, and only the wait below remains.
            if (pending->state == Pending::Queued) {
                std::erase(m_queue, pending);
                pending->state = Pending::Cancelled;
            }
        }
        lock.lock();
        pending->cv.wait(lock, settled);
    }
    return pending->state == Pending::Done;
}

bool UiCallQueue::Post(std::function<void()> call) {
    auto pending = std::make_shared<Pending>();
    pending->call = std::move(call);
    return Enqueue(pending);
}

void UiCallQueue::Shutdown() {
    std::deque<std::shared_ptr<Pending>> cancelled;
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
        cancelled.swap(m_queue);
    }
    for (const auto &pending : cancelled)
        pending->Finish(Pending::Cancelled);
}

int UiCallQueue::RunPending() {
    int ran = 0;
    for (;;) {
        std::shared_ptr<Pending> pending;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty())
                break;
            pending = m_queue.front();
            m_queue.pop_front();
            std::lock_guard pendingLock(pending->mutex);
            // Set while both locks are held, so a sender that times out finds the call either
            // still queued or already running.
            pending->state = Pending::Running;
        }
        try {
            pending->call();
        } catch (...) {
            // A failing call must not stop the user-interface thread; its sender is released as usual.
        }
        pending->Finish(Pending::Done);
        // The loop goes on until the queue is empty, so a call posted by a running call is run in
        // this same pass.
        ++ran;
    }
    return ran;
}

int PumpedCallQueue::Pump(DWORD timeoutMs) {
    {
        std::unique_lock lock(m_wakeMutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_woken; });
        // Cleared before the calls run: a Wake during RunPending sets it again, and the next Pump
        // then returns without waiting.
        m_woken = false;
    }
    return RunPending();
}

void PumpedCallQueue::PumpUntilShutdown() {
    constexpr DWORD kPollMs = 20; // Shutdown does not wake the pump; it notices within this time
    while (!IsShutDown())
        Pump(kPollMs);
}

void PumpedCallQueue::Wake() {
    {
        std::lock_guard lock(m_wakeMutex);
        m_woken = true;
    }
    m_wake.notify_all();
}

namespace {
std::atomic<UiCallQueue *> g_queue{nullptr};
}

UiCallQueue *GetUiCallQueue() {
    return g_queue.load();
}
UiCallQueue *SetUiCallQueue(UiCallQueue *queue) {
    // Answers the previous queue, so that a caller can put it back.
    return g_queue.exchange(queue);
}

} // namespace platform
