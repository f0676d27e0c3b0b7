/*
 * A flag under a mutex with a condition variable: Wait sleeps until SetEvent raises the flag or
 * the time runs out.
 */
#include "platform/CEvent.h"

#include <chrono>

CEvent::CEvent(BOOL initiallySet, BOOL manualReset)
    : m_set(initiallySet != FALSE), m_manual(manualReset != FALSE) {}

BOOL CEvent::SetEvent() {
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_cv.notify_all();
    return TRUE;
}

BOOL CEvent::ResetEvent() {
    std::lock_guard lock(m_mutex);
    m_set = false;
    return TRUE;
}

DWORD CEvent::Wait(DWORD timeoutMs) {
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    if (timeoutMs == INFINITE)
        m_cv.wait(lock, isSet);
    else if (!m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return WAIT_TIMEOUT;
    // Cleared while the mutex is still held, so of several waiters woken by notify_all one passes
    // and the others sleep on.
    if (!m_manual)
        m_set = false;
    return WAIT_OBJECT_0;
}

bool CEvent::IsSet() const {
    std::lock_guard lock(m_mutex);
    return m_set;
}
