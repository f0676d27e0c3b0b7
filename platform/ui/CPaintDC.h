// The DC of a WM_PAINT handler: draws on the window's surface, which is shown when painting ends. Unlike
// a CClientDC it asks for no further paint when it goes (that would paint the window again and again).
#pragma once

#include "platform/ui/CClientDC.h"

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(CWnd *wnd) : CClientDC(wnd) {}
    ~CPaintDC() override { m_pWnd = nullptr; }
};
