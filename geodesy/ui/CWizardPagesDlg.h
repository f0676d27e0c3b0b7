// A wizard of child pages shown one at a time, moved through by a "上一步" and a "下一步" button. The
// derived wizard adds its pages (at most 16) before OnInitDialog, and maps its two buttons to OnPrevious
// and OnNext in its message map.
#pragma once

#include "platform/ui/CDialog.h"

#include <vector>

class CWizardPagesDlg : public CDialog {
public:
    static constexpr int kMaxPages = 16;

    int CurrentPage() const { return m_nCurrent; }
    int PageCount() const { return int(m_pages.size()); }
    // The page at index, null past the last.
    CDialog *Page(int index) const;

protected:
    CWizardPagesDlg(UINT idd, CWnd *parent, int previousId, int nextId)
        : CDialog(idd, parent), m_previousId(previousId), m_nextId(nextId) {}

    // False when the table is full.
    bool AddPage(CDialog &page, UINT pageIdd);
    // Shown maximised and centred; every page created as a child at place (pixels), the first shown.
    BOOL OnInitDialog() override;
    virtual CRect PagePlace() const = 0;
    // Every page's controls taken in, in order; a page that refuses a value is shown and false returned.
    bool TakeAllPages();
    // One page's controls into its fields (the page's data exchange unless a wizard reads a page its way).
    virtual bool TakePage(int index);
    void ShowPage(int index);
    void OnPrevious();
    void OnNext();

private:
    struct Entry {
        CDialog *page;
        UINT idd;
    };
    std::vector<Entry> m_pages;
    int m_nCurrent = 0;
    int m_previousId, m_nextId;
};
