// Push, default, owner-drawn, check-box, radio and group-box buttons. An owner-drawn button (style
// BS_OWNERDRAW) paints nothing itself: DrawItem draws it on the button's surface whenever it repaints.
#pragma once

#include "platform/ui/CWnd.h"

class CButton : public CWnd {
public:
    BOOL Create(LPCTSTR caption, DWORD style, const RECT &rect, CWnd *parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    // The pressed look (ODS_SELECTED for owner-drawn buttons).
    UINT GetState() const;
    void SetState(BOOL pressed);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // A click as by the stylus: the parent receives BN_CLICKED.
    void Click();
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
