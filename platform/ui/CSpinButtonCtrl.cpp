/*
 * Keeps a position within a range and mirrors it as text in a buddy window. Step asks the parent
 * first, then goes through SetPos, which clamps and updates the buddy, and last sends WM_VSCROLL;
 * SetPos called directly sends the parent neither message.
 */
#include "platform/ui/CSpinButtonCtrl.h"

#include "platform/ui/QtWindow.h"

using namespace platform::detail;

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    if (!CWnd::Create(UPDOWN_CLASS, L"", style, rect, parent, id))
        return FALSE;
    // The buddy is the sibling created just before this control; a first child has none.
    if ((style & UDS_AUTOBUDDY) && parent) {
        const auto &order = parent->Impl()->children;
        for (std::size_t i = 1; i < order.size(); ++i)
            if (order[i] == m_hWnd)
                m_buddy = order[i - 1];
    }
    return TRUE;
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

void CSpinButtonCtrl::GetRange32(int &lower, int &upper) const {
    lower = m_lower;
    upper = m_upper;
}

int CSpinButtonCtrl::SetPos(int pos) {
    const int old = m_pos;
    // The bounds are ordered first because the range may be upside down and std::clamp needs low
    // <= high.
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if ((GetStyle() & UDS_SETBUDDYINT))
        if (CWnd *buddy = GetBuddy())
            buddy->SetWindowText(FormatString(L"%d", m_pos));
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    return m_pos;
}

CWnd *CSpinButtonCtrl::SetBuddy(CWnd *buddy) {
    CWnd *old = GetBuddy();
    m_buddy = buddy ? buddy->m_hWnd : nullptr;
    return old;
}

CWnd *CSpinButtonCtrl::GetBuddy() const {
    return FromHandle(m_buddy);
}

void CSpinButtonCtrl::Step(int delta) {
    const int low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
    // A range given upside down steps the other way.
    const int signedDelta = m_lower <= m_upper ? delta : -delta;
    NMUPDOWN nm{};
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = m_pos;
    nm.iDelta = signedDelta;
    if (Impl() && Impl()->NotifyParent(nm.hdr))
        return;
    // The delta is read back from nm, so a parent's handler can change it. In 0..100, a step from
    // 100 to 101 gives 0 with UDS_WRAP, else 100.
    int next = m_pos + nm.iDelta;
    if (next > high)
        next = (GetStyle() & UDS_WRAP) ? low : high;
    if (next < low)
        next = (GetStyle() & UDS_WRAP) ? high : low;
    SetPos(next);
    if (CWnd *parent = GetParent())
        parent->SendMessage(WM_VSCROLL, MAKEWPARAM(4, next), LPARAM(m_hWnd));
}
