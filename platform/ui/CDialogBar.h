// A dialog bar: a bar made from a child dialog template (WS_CHILD), docked at the top or bottom of its
// frame (CBRS_ALIGN_TOP / CBRS_ALIGN_BOTTOM in the style), as high as its template. Commands of its
// buttons go to the bar's own map first and then along the frame's route; its controls follow the update
// handlers when idle.
//
// Width: by default the bar spans the frame's client width. A bar given a width (SetBarWidth, before or
// after Create) keeps that width in the frame's layout (at most the client width) and keeps its own left
// edge, moved in only as far as needed to stay inside the client area; the rest of its row stays empty.
#pragma once

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDialog.h"

class CDialogBar : public CDialog, public platform::CommandUpdater {
public:
    CDialogBar() = default;
    BOOL Create(CWnd *parent, UINT templateId, UINT style, UINT id);

    BOOL OnCmdMsg(UINT id, int code, LPARAM lParam = 0, LRESULT *result = nullptr) override;
    void UpdateButtons(CCmdTarget *route) override;
    // The width in pixels the frame gives the bar when it lays out its bars; 0 (the default) for the
    // frame's whole client width. Call the frame's RecalcLayout to apply a change at once.
    void SetBarWidth(int width) { m_nBarWidth = width > 0 ? width : 0; }
    int GetBarWidth() const { return m_nBarWidth; }
    // Enter and Esc do not end a bar.
    void OnOK() override {}
    void OnCancel() override {}

private:
    int m_nBarWidth = 0;
};
