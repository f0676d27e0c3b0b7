#include "platform/DurableSaves.h"

#include "platform/FileSystem.h"
#include "platform/UiCallQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// How long the writer thread waits for another save before it ends.
constexpr std::chrono::seconds kIdleEnd{1};

struct DurableSaveQueue::Impl {
    struct Pending {
        CString path;
        std::string bytes;
        Failed failed;
    };

    std::mutex lock;
    std::condition_variable wake;    // the writer: work or stop
    std::condition_variable settled; // the waiters: the queue ran empty
    std::deque<Pending> queue;
    bool writing = false;
    bool stop = false;
    bool running = false;            // the writer thread is taking saves (it ends once idle for a while)
    std::vector<Failed> undelivered; // failures without a user-interface queue to go to
    std::thread writer;

    void Run() {
        std::unique_lock guard(lock);
        for (;;) {
            // Idle for a second, the thread ends: a program that stores no more (or has closed its job)
            // keeps no thread of it; the next save starts one again.
            wake.wait_for(guard, kIdleEnd, [&] { return stop || !queue.empty(); });
            if (queue.empty()) {
                running = false;
                return;
            }
            Pending next = std::move(queue.front());
            queue.pop_front();
            writing = true;
            guard.unlock();
            const bool saved = SaveFileAtomically(next.path, next.bytes);
            UiCallQueue *ui = saved || !next.failed ? nullptr : GetUiCallQueue();
            const bool posted = ui && ui->Post(next.failed);
            guard.lock();
            if (!saved && next.failed && !posted)
                undelivered.push_back(std::move(next.failed));
            writing = false;
            if (queue.empty())
                settled.notify_all();
        }
    }

    // The failures kept for the caller's thread, taken out of the lock.
    std::vector<Failed> TakeUndelivered() {
        std::vector<Failed> failures;
        failures.swap(undelivered);
        return failures;
    }
};

DurableSaveQueue::DurableSaveQueue() : m_impl(new Impl) {}

DurableSaveQueue::~DurableSaveQueue() {
    {
        std::lock_guard guard(m_impl->lock);
        m_impl->stop = true;
    }
    m_impl->wake.notify_all();
    if (m_impl->writer.joinable())
        m_impl->writer.join();
    delete m_impl;
}

void DurableSaveQueue::Save(const CString &path, std::string bytes, Failed failed) {
    std::vector<Failed> failures;
    {
        std::unique_lock guard(m_impl->lock);
        failures = m_impl->TakeUndelivered();
        // The file's save still waiting at the end of the queue is superseded by this one.
        if (!m_impl->queue.empty() && m_impl->queue.back().path == path)
            m_impl->queue.pop_back();
        m_impl->queue.push_back({path, std::move(bytes), std::move(failed)});
        // A writer that ended when idle is joined (it has returned or is about to) before another starts.
        while (!m_impl->running && m_impl->writer.joinable()) {
            std::thread ended = std::move(m_impl->writer);
            guard.unlock();
            ended.join();
            guard.lock();
        }
        if (!m_impl->running) {
            m_impl->running = true;
            m_impl->writer = std::thread([impl = m_impl] { impl->Run(); });
        }
    }
    m_impl->wake.notify_one();
    for (const Failed &f : failures)
        f();
}

void DurableSaveQueue::Settle() {
    std::vector<Failed> failures;
    {
        std::unique_lock guard(m_impl->lock);
        m_impl->settled.wait(guard, [&] { return m_impl->queue.empty() && !m_impl->writing; });
        failures = m_impl->TakeUndelivered();
    }
    for (const Failed &f : failures)
        f();
}

DurableSaveQueue &DurableSaves() {
    static DurableSaveQueue queue;
    return queue;
}

} // namespace platform
