// CAtCommand: one command queued for the handheld's Bluetooth module, with the reply that means success,
// how often it is repeated before it times out, and the texts shown when it starts, succeeds or times
// out (an empty text is not shown).
#pragma once

#include "platform/CString.h"

namespace receiver {

class CAtCommand {
public:
    CAtCommand() = default;
    CAtCommand(CString command, CString reply, int repeats, CString start = CString(),
               CString success = CString(), CString timeout = CString())
        : m_strCommand(std::move(command)), m_strReply(std::move(reply)), m_nRepeat(repeats),
          m_strStart(std::move(start)), m_strSuccess(std::move(success)), m_strTimeout(std::move(timeout)) {}

    // Empties the command and its texts; the counter becomes -1 (no command held).
    void Clear() { *this = CAtCommand(); }
    // True while a command is held (its text is not empty).
    bool IsHeld() const { return !m_strCommand.IsEmpty(); }

    CString m_strCommand; // the text written to the module, ended by CR LF
    CString m_strReply;   // text whose presence in a reply line means success
    int m_nRepeat = -1;   // repeats left: written again on each tick while 0 or more
    CString m_strStart;
    CString m_strSuccess;
    CString m_strTimeout;
};

} // namespace receiver
