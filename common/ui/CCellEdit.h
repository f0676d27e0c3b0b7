// The in-place editor of CEditableListCtrl: made on the heap for one edit over one cell. A character typed
// (WM_CHAR) widens the editor to its text when it no longer fits, up to the list's right edge. Enter ends the
// edit, Esc cancels it (both by giving the focus back to the list); losing the focus sends
// LVN_ENDLABELEDIT to the list's parent with the text (none when cancelled), and the editor then
// destroys its window and itself.
#pragma once

#include "platform/ui/CEdit.h"
#include "platform/ui/CMessageFilter.h"

class CCellEdit : public CEdit, public CMessageFilter {
public:
    CCellEdit(int row, int column, const CString &initialText);
    ~CCellEdit() override;

    BOOL PreTranslateMessage(MSG *msg) override;

    // The editors alive now (each deletes itself after its edit).
    static int LiveCount();

    int m_nRow;
    int m_nColumn;
    CString m_strInitText;
    BOOL m_bEscape = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnKillFocus(CWnd *next);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    // Widens the editor, up to the list's right edge, to show the text whole.
    void FitWidthTo(const CString &text);
    bool m_ending = false;
};
