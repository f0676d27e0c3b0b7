/*
 * Cuts the global thread pool to one thread and parks a task on it until destruction or the time
 * limit. The constructor returns only once that task runs. The destructor must see it finish
 * before deleting the state, since the task writes its flags through a plain pointer.
 */
#include "platform/testing/ui/HeldPaintingPool.h"

#include <QThreadPool>

#include <atomic>
#include <future>
#include <thread>

namespace platform::testing {

struct HeldPaintingPool::State {
    int threads = 0;
    std::promise<void> letGo;
    std::shared_future<void> letGoSignal = letGo.get_future().share();
    std::atomic<bool> holding{false};
    std::atomic<bool> endedByItself{false};
};

HeldPaintingPool::HeldPaintingPool(std::chrono::milliseconds most) : m_state(new State) {
    QThreadPool *pool = QThreadPool::globalInstance();
    m_state->threads = pool->maxThreadCount();
    pool->waitForDone();
    pool->setMaxThreadCount(1);
    State *state = m_state;
    pool->start([state, most, signal = state->letGoSignal] {
        state->holding = true;
        state->endedByItself = signal.wait_for(most) == std::future_status::timeout;
    });
    while (!m_state->holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HeldPaintingPool::~HeldPaintingPool() {
    // Comes before waitForDone, which would otherwise sit out the rest of the limit.
    m_state->letGo.set_value();
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->waitForDone();
    pool->setMaxThreadCount(m_state->threads);
    delete m_state;
}

bool HeldPaintingPool::StillHeld() const {
    return !m_state->endedByItself;
}

} // namespace platform::testing
