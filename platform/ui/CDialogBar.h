// A dialog bar: a bar made from a child dialog template (WS_CHILD), docked at the top or bottom of its
// frame (CBRS_ALIGN_TOP / CBRS_ALIGN_BOTTOM in the style). Commands of its buttons go to the bar's own
// map first and then along the frame's route; its controls follow the update handlers when idle.
#pragma once

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDialog.h"

class CDialogBar : public CDialog, public platform::CommandUpdater {
public:
    CDialogBar() = default;
    BOOL Create(CWnd *parent, UINT templateId, UINT style, UINT id);

    BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr) override;
    void UpdateButtons(CCmdTarget *route) override;
    // Enter and Esc do not end a bar.
    void OnOK() override {}
    void OnCancel() override {}
};
