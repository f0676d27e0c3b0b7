// A combo box: drop-down list (CBS_DROPDOWNLIST) or editable (CBS_DROPDOWN). Indexes are 0-based;
// CB_ERR (-1) is "none". The parent receives CBN_SELCHANGE when the user picks an item (not when code
// sets the selection) and CBN_EDITCHANGE when the user types.
#pragma once

#include "platform/ui/CWnd.h"

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetLBText(int index, CString &text) const;
    int GetLBTextLen(int index) const;
    // The first item from after start whose text begins with text (FindString) or equals it
    // (FindStringExact), ignoring case; CB_ERR when none.
    int FindString(int start, LPCTSTR text) const;
    int FindStringExact(int start, LPCTSTR text) const;
    int SelectString(int start, LPCTSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL LimitText(int max);
    void ShowDropDown(BOOL show = TRUE);
    // The least width of the dropped list in pixels (it is never narrower than the box itself); returns
    // the width set, CB_ERR without a window or for a width beyond any widget's.
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
};
