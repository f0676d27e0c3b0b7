// A DC on a window's surface for the life of the object; the window shows what was drawn when the
// object goes away.
#pragma once

#include "platform/ui/CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd *wnd);
    ~CClientDC() override;

protected:
    CWnd *m_pWnd;
};
