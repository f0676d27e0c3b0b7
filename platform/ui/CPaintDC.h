// The DC of a WM_PAINT handler: draws on the window's surface, which is shown when painting ends.
#pragma once

#include "platform/ui/CClientDC.h"

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(CWnd *wnd) : CClientDC(wnd) {}
};
