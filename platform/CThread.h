// CThread: a worker thread. The platform never kills a thread: a worker stops because its own loop
// sees a stop flag (an atomic) or because what it waits on is cancelled (a serial port's CancelWaits,
// the user-interface call queue's Shutdown). Join then returns at once.
//
//   CThread reader;
//   reader.Start([this] { return ThreadProc(this); });
//   ...  m_run = 0; port.CancelWaits(); reader.Join(2000);
#pragma once

#include "platform/CEvent.h"
#include "platform/Types.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CThread {
public:
    CThread() = default;
    // Joins a thread still running (waits for it); call Join or Detach before when that could block.
    // Destroyed on its own thread, it detaches.
    ~CThread();
    CThread(const CThread &) = delete;
    CThread &operator=(const CThread &) = delete;

    // Starts body on a new thread; FALSE when a thread of this object is still running or the host
    // refuses a thread. body's result becomes the exit code; an exception leaving body ends the thread
    // with exit code 0xFFFFFFFF.
    BOOL Start(std::function<DWORD()> body);
    // Waits up to timeout ms for the thread to end: WAIT_OBJECT_0 (then detached from this object) or
    // WAIT_TIMEOUT. WAIT_OBJECT_0 at once when no thread is attached.
    DWORD Join(DWORD timeoutMs = INFINITE);
    // Lets the thread run on by itself; this object forgets it.
    void Detach();
    // True while the attached thread's body has not returned.
    bool IsRunning() const;
    // The body's result once it returned (STILL_ACTIVE before).
    DWORD GetExitCode() const;
    static constexpr DWORD STILL_ACTIVE = 259;

private:
    struct State {
        std::atomic<bool> finished{false};
        std::atomic<DWORD> exitCode{STILL_ACTIVE};
        CEvent done{FALSE, TRUE};
    };
    std::thread m_thread;
    std::shared_ptr<State> m_state;
};
