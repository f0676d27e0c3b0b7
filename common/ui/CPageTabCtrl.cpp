/*
 * Swaps child dialogs as tabs are chosen. AddPage only records the pages, so it has to precede
 * CreatePages, which makes the windows and tabs. After that m_nCurrent names the visible page, and
 * both the program's calls and the user's taps or keys hide that page before moving it on.
 */
#include "common/ui/CPageTabCtrl.h"

BEGIN_MESSAGE_MAP(CPageTabCtrl, CTabCtrl)
ON_WM_LBUTTONDOWN()
ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

int CPageTabCtrl::AddPage(LPCTSTR title, CDialog *page, UINT templateId) {
    if (m_nPageCount >= MaxPages)
        return 0;
    m_pages[m_nPageCount] = Page{title, templateId, page};
    ++m_nPageCount;
    return 1;
}

void CPageTabCtrl::CreatePages() {
    for (int i = 0; i < m_nPageCount; ++i) {
        if (m_pages[i].page)
            m_pages[i].page->Create(m_pages[i].templateId, this);
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPTSTR>(m_pages[i].title.GetString());
        InsertItem(i, &item);
    }
    for (int i = 0; i < m_nPageCount; ++i)
        if (m_pages[i].page)
            m_pages[i].page->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    // Comes after the tabs are inserted, since the layout measures tab 0.
    SetRectangle();
}

void CPageTabCtrl::SetRectangle() {
    CRect client, tab;
    GetClientRect(client);
    GetItemRect(0, tab);
    const int x = tab.left, y = tab.bottom + 1;
    // With a client area of 200 by 150 and tab 0 at left 2, bottom 20, the page sits at 2, 21 and
    // measures 196 by 127. This shows page 0 whatever m_nCurrent says, so it suits the start only.
    const int width = client.right - tab.left - 2, height = client.bottom - tab.bottom - 3;
    for (int i = 0; i < m_nPageCount; ++i)
        if (CDialog *page = m_pages[i].page)
            page->SetWindowPos(nullptr, x, y, width, height, i == 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
}

int CPageTabCtrl::SetActivePage(int index) {
    if (index < 0 || index >= m_nPageCount)
        return -1;
    const int previous = m_nCurrent;
    if (index != m_nCurrent) {
        if (CDialog *page = m_pages[m_nCurrent].page)
            page->ShowWindow(SW_HIDE);
        m_nCurrent = index;
        if (CDialog *page = m_pages[m_nCurrent].page)
            page->ShowWindow(SW_SHOW);
        // SetCurSel sends no TCN_SELCHANGE, so the pages are swapped by hand above.
        SetCurSel(index);
    }
    return previous;
}

void CPageTabCtrl::ActivatePage(int index) {
    if (index == 0 || index >= m_nPageCount || index == m_nCurrent)
        return;
    SetActivePage(index);
    if (CDialog *page = m_pages[index].page) {
        page->ShowWindow(SW_SHOW);
        page->SetFocus();
    }
}

void CPageTabCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CTabCtrl::OnLButtonDown(flags, point);
    // If OnSelChange has already swapped the page, ShowPage finds it current and does nothing.
    ShowPage(GetCurFocus());
}

BOOL CPageTabCtrl::OnSelChange(NMHDR *, LRESULT *) {
    ShowPage(GetCurSel());
    return FALSE; // the hosting dialog hears of the change too
}

void CPageTabCtrl::ShowPage(int index) {
    if (index < 0 || index >= m_nPageCount || index == m_nCurrent)
        return;
    if (CDialog *page = m_pages[m_nCurrent].page)
        page->ShowWindow(SW_HIDE);
    m_nCurrent = index;
    if (CDialog *page = m_pages[m_nCurrent].page)
        page->ShowWindow(SW_SHOW);
}
