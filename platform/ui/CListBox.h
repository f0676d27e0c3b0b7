// A list box with single (default), multiple (LBS_MULTIPLESEL) or extended (LBS_EXTENDEDSEL) selection.
// Indexes are 0-based; LB_ERR (-1) is "none". The parent receives LBN_SELCHANGE when the user changes
// the selection and LBN_DBLCLK on a double tap.
#pragma once

#include "platform/ui/CWnd.h"

class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString &text) const;
    int GetTextLen(int index) const;
    // Multiple-selection lists.
    int SetSel(int index, BOOL select = TRUE);
    int GetSel(int index) const;
    int GetSelCount() const;
    int GetSelItems(int maxItems, int *items) const;
    int FindString(int start, LPCTSTR text) const;
    int FindStringExact(int start, LPCTSTR text) const;
    int SelectString(int start, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
};
