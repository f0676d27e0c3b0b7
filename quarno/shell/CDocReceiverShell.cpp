#include "quarno/shell/CDocReceiverShell.h"

#include "platform/UiCallQueue.h"
#include "quarno/shell/CQuarnoDoc.h"

namespace {

// The document belongs to the user-interface thread: a call from the reader thread is handed over and
// waited for. When the queue has shut down the call does not run and the fallback is returned.
template <typename F, typename R = std::invoke_result_t<F>> R OnUiThread(F call, R fallback = R()) {
    platform::UiCallQueue *queue = platform::GetUiCallQueue();
    if (!queue || queue->IsUiThread())
        return call();
    R result = fallback;
    queue->Send([&] { result = call(); });
    return result;
}

template <typename F> void RunOnUiThread(F call) {
    OnUiThread([&] {
        call();
        return true;
    });
}

} // namespace

void CDocReceiverShell::OnReceiverLine(const CString &line) {
    if (m_onLine)
        m_onLine(line);
}

int CDocReceiverShell::ReceiverType() {
    return OnUiThread([this] { return m_doc.m_systemRecord.nGPSOEMType; });
}

int CDocReceiverShell::ElevationMask() {
    return OnUiThread([this] { return m_doc.m_systemParam.nGAngle; });
}

int CDocReceiverShell::ReceiverWorkMode() {
    return OnUiThread([this] { return m_doc.m_nWorkMode; });
}

int CDocReceiverShell::ReceiverModelClass() {
    return OnUiThread([this] { return m_doc.m_nModelClass; });
}

int CDocReceiverShell::GsmMode() {
    return OnUiThread([this] { return m_doc.m_systemParam.GSMMODE; });
}

void CDocReceiverShell::SetGsmMode(int mode) {
    RunOnUiThread([this, mode] { m_doc.m_systemParam.GSMMODE = mode; });
}

int CDocReceiverShell::LinkMode() {
    return OnUiThread([this] { return m_doc.m_systemParam.nLinkMode; });
}

void CDocReceiverShell::SetLinkMode(int mode) {
    RunOnUiThread([this, mode] { m_doc.m_systemParam.nLinkMode = mode; });
}

int CDocReceiverShell::ServerMode() {
    return OnUiThread([this] { return m_doc.m_systemParam.nWorkMode; });
}

void CDocReceiverShell::SetServerMode(int mode) {
    RunOnUiThread([this, mode] { m_doc.m_systemParam.nWorkMode = mode; });
}

void CDocReceiverShell::SetGsmModuleFlag(bool on) {
    RunOnUiThread([this, on] { m_doc.m_bGsmModule = on ? 1 : 0; });
}

void CDocReceiverShell::SetNetModuleFlag(bool on) {
    RunOnUiThread([this, on] { m_doc.m_bNetModule = on ? 1 : 0; });
}

bool CDocReceiverShell::SaveSystemParam() {
    return OnUiThread([this] { return m_doc.SaveSystemParam(); }, false);
}
