// A tab control that works as a property sheet inside a dialog: each tab hosts a child dialog page
// (made from its template as a child of the control), one page shows at a time, and a tab chosen by a
// tap or by the arrow keys on the focused tab row swaps the pages. The pages are objects of the hosting
// dialog; the control only shows and hides them.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CTabCtrl.h"

class CPageTabCtrl : public CTabCtrl {
public:
    static constexpr int MaxPages = 16;

    CPageTabCtrl() = default;
    ~CPageTabCtrl() override = default;

    // Adds a page before CreatePages; 0 (and no change) when MaxPages are held, else 1.
    int AddPage(LPCTSTR title, CDialog *page, UINT templateId);
    // Creates every page and its tab; page 0 shows just below the tabs, the others are hidden.
    void CreatePages();
    // Makes page index current; returns the index that was current, -1 when index is not a page.
    int SetActivePage(int index);
    // Makes a page current and gives it the focus; nothing for index 0, an index beyond the pages or the
    // current one.
    void ActivatePage(int index);
    int GetCurSel() const { return CTabCtrl::GetCurSel(); }
    int GetPageCount() const { return m_nPageCount; }
    int GetActivePage() const { return m_nCurrent; }
    CDialog *GetPage(int index) const {
        return index >= 0 && index < m_nPageCount ? m_pages[index].page : nullptr;
    }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    // TCN_SELCHANGE (a tab chosen by the keys as by a tap), reflected: the page follows its tab.
    BOOL OnSelChange(NMHDR *hdr, LRESULT *result);
    void SetRectangle();
    DECLARE_MESSAGE_MAP()

private:
    // Hides the current page and shows the page index instead; nothing for the current one or one that
    // is not a page.
    void ShowPage(int index);
    struct Page {
        CString title;
        UINT templateId = 0;
        CDialog *page = nullptr;
    };
    Page m_pages[MaxPages];
    int m_nPageCount = 0;
    int m_nCurrent = 0;
};
