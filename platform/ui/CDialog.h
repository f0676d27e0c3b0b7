// A dialog made from a resource template (DialogTemplate.h): modal (DoModal, ended by EndDialog with any
// result code) or modeless (Create), or a child page inside another window (a template with WS_CHILD).
// The IDOK and IDCANCEL commands call OnOK and OnCancel: OnOK takes the controls into the members
// (UpdateData) and ends with IDOK unless a value is refused; OnCancel ends with IDCANCEL. The close box
// of the title bar sends WM_CLOSE, which becomes IDCANCEL unless the dialog handles WM_CLOSE itself.
#pragma once

#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"

#include <functional>

using INT_PTR = std::intptr_t;

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd *parent = nullptr)
        : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // Modeless: creates the dialog and its controls and runs OnInitDialog; shown when the template has
    // WS_VISIBLE (pages are shown by their owner).
    BOOL Create(UINT templateId, CWnd *parent = nullptr);
    // Runs the dialog until EndDialog; returns its code, or -1 when the template is missing.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // WM_CLOSE: the IDCANCEL command.
    void OnClose();
    virtual void DoDataExchange(CDataExchange *dx) {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Focus moves in tab order.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd *control);
    UINT GetTemplateId() const { return m_nIDTemplate; }
    bool IsModalLoopRunning() const { return m_running; }

    UINT m_nIDTemplate = 0;
    CWnd *m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(UINT templateId, CWnd *parent, bool modal);
    int m_result = IDCANCEL;
    bool m_ended = false;
    bool m_modal = false;
    bool m_running = false;
};

namespace platform {
// The test seam of modal dialogs: when set, every DoModal calls it once its dialog is shown and its
// loop runs (the test driver sets controls, clicks and closes from it).
using ModalDialogHook = std::function<void(CDialog &)>;
ModalDialogHook SetModalDialogHook(ModalDialogHook hook);
} // namespace platform
