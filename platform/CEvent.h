// CEvent: the device's event object. An auto-reset event lets one waiter through per SetEvent and then
// resets; a manual-reset event stays set until ResetEvent.
#pragma once

#include "platform/Types.h"
#include "platform/Wait.h"

#include <condition_variable>
#include <mutex>

class CEvent {
public:
    explicit CEvent(BOOL initiallySet = FALSE, BOOL manualReset = FALSE);

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waits up to timeout milliseconds (INFINITE for ever): WAIT_OBJECT_0 or WAIT_TIMEOUT.
    DWORD Wait(DWORD timeoutMs = INFINITE);
    BOOL Lock(DWORD timeoutMs = INFINITE) { return Wait(timeoutMs) == WAIT_OBJECT_0; }
    BOOL Unlock() { return TRUE; }
    bool IsSet() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_set;
    bool m_manual;
};
