// A static control: text (SS_LEFT, SS_CENTER, SS_RIGHT, wrapping), frame (SS_BLACKFRAME,
// SS_ETCHEDFRAME), filled rectangle (SS_BLACKRECT) or picture (SS_ICON, SS_BITMAP). Before painting it
// asks its parent for colours (WM_CTLCOLORSTATIC, reflected to the control when the parent does not
// answer). With SS_NOTIFY a tap sends STN_CLICKED.
#pragma once

#include "platform/ui/CWnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT &rect, CWnd *parent, UINT id = 0xFFFF);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);

private:
    HICON m_icon = nullptr;
};
