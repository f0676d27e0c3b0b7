/*
 * Pairs key presses by comparing each with the one stored before it.
 */
#include "common/CDoublePressWatch.h"

#include "platform/Clock.h"

namespace {

constexpr int kDoublePressSeconds = 2;

} // namespace

bool CDoublePressWatch::Press(int minute, int second) {
    // Seconds 57 and 59 pair; 59 and 0 of the next minute do not.
    if (m_nSecond >= 0 && minute == m_nMinute && second <= m_nSecond + kDoublePressSeconds) {
        m_nMinute = -1;
        m_nSecond = -1;
        return true;
    }
    m_nMinute = minute;
    m_nSecond = second;
    return false;
}

bool CDoublePressWatch::Press() {
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    return Press(now.wMinute, now.wSecond);
}
