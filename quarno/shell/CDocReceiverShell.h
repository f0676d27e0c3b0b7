// CDocReceiverShell: the receiver link's view of the shell (receiver::IReceiverShell) as far as the
// document answers it: the settings that choose the start-up commands, the data-link fields and the
// rewrite of the job's ".ini". Each received line goes to the handler that the main frame sets. The link
// calls the other members from its reader thread: they reach the document on the user-interface thread
// through the platform's call queue (directly when there is none).
#pragma once

#include "receiver/IReceiverShell.h"

#include <functional>
#include <string_view>

class CQuarnoDoc;

class CDocReceiverShell : public receiver::IReceiverShell {
public:
    explicit CDocReceiverShell(CQuarnoDoc &doc) : m_doc(doc) {}

    // The main frame's handler of WM_RECEIVER_LINE; without one, lines are dropped.
    void SetLineHandler(std::function<void(const CString &line)> handler) { m_onLine = std::move(handler); }
    // The handler of a line as its bytes; without one, such a line goes to the line handler as its text.
    void SetBytesHandler(std::function<void(std::string_view line)> handler) {
        m_onBytes = std::move(handler);
    }
    // True once the link is stopping: a call from the reader thread then stops waiting for a busy
    // user-interface thread.
    void SetStopCheck(std::function<bool()> stopped) { m_stopped = std::move(stopped); }

    void OnReceiverLine(const CString &line) override;
    void OnReceiverBytes(std::string_view line) override;
    int ReceiverType() override;
    int ElevationMask() override;
    int ReceiverWorkMode() override;
    int ReceiverModelClass() override;
    int GsmMode() override;
    void SetGsmMode(int mode) override;
    int LinkMode() override;
    void SetLinkMode(int mode) override;
    int ServerMode() override;
    void SetServerMode(int mode) override;
    void SetGsmModuleFlag(bool on) override;
    void SetNetModuleFlag(bool on) override;
    bool SaveSystemParam() override;

private:
    CQuarnoDoc &m_doc;
    std::function<void(const CString &)> m_onLine;
    std::function<void(std::string_view)> m_onBytes;
    std::function<bool()> m_stopped = [] { return false; };
};
