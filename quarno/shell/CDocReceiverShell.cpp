#include "quarno/shell/CDocReceiverShell.h"

#include "platform/UiCallQueue.h"
#include "quarno/shell/CQuarnoDoc.h"

namespace {

// The document belongs to the user-interface thread: a call from the reader thread is handed over and
// waited for. When the queue has shut down, or the link is stopping while the user-interface thread is
// busy (it may be the one waiting for the reader thread to end), the call does not run and the fallback
// is returned.
template <typename F, typename R = std::invoke_result_t<F>>
R OnUiThread(const std::function<bool()> &stopped, F call, R fallback = R()) {
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    if (!queue || queue->IsUiThread())
        return call();
    R result = fallback;
    queue->SendUnlessStopped([&] { result = call(); }, stopped);
    return result;
}

template <typename F> void RunOnUiThread(const std::function<bool()> &stopped, F call) {
    OnUiThread(stopped, [&] {
        call();
        return true;
    });
}

} // namespace

void CDocReceiverShell::OnReceiverLine(const CString &line) {
    if (m_onLine)
        m_onLine(line);
}

void CDocReceiverShell::OnReceiverBytes(std::string_view line) {
    if (m_onBytes)
        m_onBytes(line);
    else
        IReceiverShell::OnReceiverBytes(line);
}

int CDocReceiverShell::ReceiverType() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_systemRecord.nGPSOEMType; });
}

int CDocReceiverShell::ElevationMask() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_systemParam.nGAngle; });
}

int CDocReceiverShell::ReceiverWorkMode() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_nWorkMode; });
}

int CDocReceiverShell::ReceiverModelClass() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_nModelClass; });
}

int CDocReceiverShell::GsmMode() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_systemParam.GSMMODE; });
}

void CDocReceiverShell::SetGsmMode(int mode) {
    RunOnUiThread(m_stopped, [this, mode] { m_doc.m_systemParam.GSMMODE = mode; });
}

int CDocReceiverShell::LinkMode() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_systemParam.nLinkMode; });
}

void CDocReceiverShell::SetLinkMode(int mode) {
    RunOnUiThread(m_stopped, [this, mode] { m_doc.m_systemParam.nLinkMode = mode; });
}

int CDocReceiverShell::ServerMode() {
    return OnUiThread(m_stopped, [this] { return m_doc.m_systemParam.nWorkMode; });
}

void CDocReceiverShell::SetServerMode(int mode) {
    RunOnUiThread(m_stopped, [this, mode] { m_doc.m_systemParam.nWorkMode = mode; });
}

void CDocReceiverShell::SetGsmModuleFlag(bool on) {
    RunOnUiThread(m_stopped, [this, on] { m_doc.m_bGsmModule = on ? 1 : 0; });
}

void CDocReceiverShell::SetNetModuleFlag(bool on) {
    RunOnUiThread(m_stopped, [this, on] { m_doc.m_bNetModule = on ? 1 : 0; });
}

bool CDocReceiverShell::SaveSystemParam() {
    return OnUiThread(
        m_stopped, [this] { return m_doc.SaveSystemParam(); }, false);
}
