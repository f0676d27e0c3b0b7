// CCriticalSection: a lock that the same thread may take again (as the device's critical sections).
// Works with std::lock_guard / std::unique_lock through lock() and unlock().
#pragma once

#include "platform/Types.h"

#include <mutex>

class CCriticalSection {
public:
    BOOL Lock() {
        m_mutex.lock();
        return TRUE;
    }
    BOOL Unlock() {
        m_mutex.unlock();
        return TRUE;
    }
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};
