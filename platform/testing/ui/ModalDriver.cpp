/*
 * Answers each modal dialog from a queue of scripts kept per dialog id. The hook found at
 * construction is put back at destruction, so nested drivers must end in reverse order.
 */
#include "platform/testing/ui/ModalDriver.h"

namespace platform::testing {

ModalDriver::ModalDriver() {
    m_previous = SetModalDialogHook([this](CDialog &dialog) { Serve(dialog); });
}

ModalDriver::~ModalDriver() {
    SetModalDialogHook(std::move(m_previous));
}

void ModalDriver::When(UINT dialogId, Script script) {
    m_scripts[dialogId].push_back(std::move(script));
}

void ModalDriver::Serve(CDialog &dialog) {
    const UINT id = dialog.GetTemplateId();
    const HWND hwnd = dialog.m_hWnd;
    m_opened.push_back(id);
    auto it = m_scripts.find(id);
    if (it == m_scripts.end() || it->second.empty()) {
        m_unexpected.push_back(id);
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // Taken off the queue before it runs: a script may open the same id again, which re-enters
    // Serve.
    Script script = std::move(it->second.front());
    it->second.pop_front();
    script(dialog);
    if (CWnd::FromHandle(hwnd) == &dialog && dialog.IsModalLoopRunning() && dialog.IsWindowVisible()) {
        m_leftOpen.push_back(id);
        dialog.EndDialog(IDABORT);
    }
}

} // namespace platform::testing
