/*
 * Stacks bars as full-width rows and keeps them in line with the rebar's own window. Adding or
 * deleting a band changes m_bands and then runs Layout, which sizes the rebar to the bands, lets
 * the frame place it and moves the bands over it. The band entries are plain pointers, so a bar
 * must outlive its band.
 */
#include "platform/ui/CReBar.h"

#include "platform/ui/CFrameWnd.h"

BOOL CReBar::Create(CWnd *parent, DWORD, DWORD style, UINT id) {
    CRect client(0, 0, 0, 0);
    if (parent)
        parent->GetClientRect(&client);
    if (!CWnd::Create(nullptr, nullptr, (style & ~BarAlignMask) | WS_CHILD, CRect(0, 0, client.Width(), 0),
                      parent, id))
        return FALSE;
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->DockBar(this, CBRS_ALIGN_TOP);
    return TRUE;
}

BOOL CReBar::AddBar(CWnd *bar, LPCTSTR, DWORD bandStyle) {
    if (!bar || !bar->GetSafeHwnd())
        return FALSE;
    // A bar that docked itself when created must leave the frame's docking, or RecalcLayout and
    // Layout would both position it.
    if (auto *frame = dynamic_cast<CFrameWnd *>(GetParent()))
        frame->UndockBar(bar);
    m_bands.push_back({bar, bandStyle});
    bar->ShowWindow(SW_SHOW);
    Layout();
    return TRUE;
}

BOOL CReBar::DeleteBand(UINT index) {
    if (index >= m_bands.size())
        return FALSE;
    m_bands[index].bar->ShowWindow(SW_HIDE);
    m_bands.erase(m_bands.begin() + index);
    Layout();
    return TRUE;
}

BOOL CReBar::SetBandStyle(UINT index, DWORD style) {
    if (index >= m_bands.size())
        return FALSE;
    m_bands[index].style = style;
    return TRUE;
}

// Works in the client coordinates of the rebar's parent. Two bands 22 high give a height of 44,
// and the second starts at top + 22.
void CReBar::Layout() {
    CRect mine;
    GetWindowRect(&mine);
    CWnd *parent = GetParent();
    if (parent)
        parent->ScreenToClient(&mine);
    int height = 0;
    for (const Band &b : m_bands) {
        CRect r;
        b.bar->GetWindowRect(&r);
        height += r.Height();
    }
    MoveWindow(mine.left, mine.top, mine.Width(), height);
    ShowWindow(height > 0 ? SW_SHOW : SW_HIDE);
    // The frame may move or resize the rebar here, so its rectangle is read again before the bands
    // are placed.
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->RecalcLayout();
    // The bands sit where the rebar now is.
    GetWindowRect(&mine);
    if (parent)
        parent->ScreenToClient(&mine);
    int y = mine.top;
    for (const Band &b : m_bands) {
        CRect r;
        b.bar->GetWindowRect(&r);
        // Each band lies over the rebar's own window, so that the stylus reaches its buttons.
        b.bar->SetWindowPos(nullptr, mine.left, y, mine.Width(), r.Height(), 0);
        y += r.Height();
    }
}

void CReBar::UpdateButtons(CCmdTarget *route) {
    for (const Band &b : m_bands)
        if (auto *updater = dynamic_cast<platform::CommandUpdater *>(b.bar))
            updater->UpdateButtons(route);
}
