/*
 * Runs a body on a std::thread and reports its end through a State that the object and the running
 * thread both hold by shared pointer. That shared hold lets a detached thread store its result
 * after the object is gone. Start, Join and the destructor act on m_thread, while the status
 * queries read only m_state.
 */
#include "platform/CThread.h"

#include <system_error>

CThread::~CThread() {
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

BOOL CThread::Start(std::function<DWORD()> body) {
    if (m_thread.joinable()) {
        if (!m_state->finished)
            return FALSE;
        m_thread.join();
    }
    auto state = std::make_shared<State>();
    try {
        m_thread = std::thread([state, body = std::move(body)] {
            DWORD result = 0xFFFFFFFF;
            try {
                result = body();
            } catch (...) {
                // The thread ends; its exit code tells that it failed.
            }
            // The code is stored before finished, so a reader who sees finished set gets the final
            // exit code.
            state->exitCode = result;
            state->finished = true;
            state->done.SetEvent();
        });
    } catch (const std::system_error &) {
        return FALSE;
    }
    m_state = std::move(state);
    return TRUE;
}

DWORD CThread::Join(DWORD timeoutMs) {
    if (!m_thread.joinable())
        return WAIT_OBJECT_0;
    if (m_state->done.Wait(timeoutMs) != WAIT_OBJECT_0)
        return WAIT_TIMEOUT;
    m_thread.join();
    return WAIT_OBJECT_0;
}

void CThread::Detach() {
    if (m_thread.joinable())
        m_thread.detach();
}

bool CThread::IsRunning() const {
    return m_state && !m_state->finished;
}

DWORD CThread::GetExitCode() const {
    return m_state ? m_state->exitCode.load() : STILL_ACTIVE;
}
