// The tab control: a row of text tabs. The parent receives TCN_SELCHANGE when the user picks a tab (not
// when code selects one).
#pragma once

#include "platform/ui/CWnd.h"

constexpr UINT TCIF_TEXT = 0x0001;
struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    // Returns the index of the new tab, -1 on failure.
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, TCITEM *item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // With TCIF_TEXT in the mask: copies the tab's text into pszText (at most cchTextMax characters with
    // the terminator). FALSE for an index out of range.
    BOOL GetItem(int index, TCITEM *item) const;
    int GetCurSel() const;
    // Returns the previous selection.
    int SetCurSel(int index);
    int GetCurFocus() const;
    void SetCurFocus(int index);
    BOOL GetItemRect(int index, LPRECT rect) const;
};
