// The up-down control: two arrows that step a position within a range (0..100 by default; UDS_WRAP
// wraps). A step first sends UDN_DELTAPOS (NMUPDOWN) to the parent, which may refuse it by a non-zero
// result; then, with UDS_SETBUDDYINT, the buddy window shows the new position.
#pragma once

#include "platform/ui/CWnd.h"

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN *;

class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    void SetRange(int lower, int upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange32(int &lower, int &upper) const;
    int SetPos(int pos);
    int GetPos() const;
    CWnd *SetBuddy(CWnd *buddy);
    CWnd *GetBuddy() const;
    // A step of +1 (up) or -1 (down), as a tap on an arrow makes it.
    void Step(int delta);

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    HWND m_buddy = nullptr;
};
