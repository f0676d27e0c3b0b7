// A report list whose cells are edited in place: a tap on a cell opens a CCellEdit exactly over it; Tab
// and the arrow keys move the editor from cell to cell (read-only columns are skipped; right and left as
// the columns are shown, after a header drag too; with no cell open, from the selected row); when the editor
// loses the focus its text goes back into the cell through LVN_ENDLABELEDIT, which the list handles
// (reflected) or, when its parent owns the rows (LVS_OWNERDATA), hands on to the parent to store.
// Scrolling the list takes the focus first, so an open edit is stored before its row moves away from
// under the editor.
#pragma once

#include "platform/ui/CListCtrl.h"
#include "platform/ui/CMessageFilter.h"
#include "platform/ui/ListViewItems.h"

#include <vector>

class CCellEdit;

class CEditableListCtrl : public CListCtrl, public CMessageFilter {
public:
    static constexpr UINT EditorId = 3000;
    static constexpr int NarrowestEditableColumn = 4; // pixels: a column this wide or narrower is not edited

    CEditableListCtrl() = default;

    virtual int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1,
                             int subItem = -1);
    virtual int InsertColumn(int column, const LVCOLUMN *description);
    virtual BOOL DeleteColumn(int column);

    // The editor over a cell, or nullptr when the cell cannot be edited (row not shown, column too
    // narrow or not there).
    CCellEdit *EditSubItem(int row, int column);
    // The row under a point (list client coordinates) and its column; -1 when none.
    int HitTestEx(CPoint point, int *column) const;
    bool IsReadOnlyColumn(int column) const;

    BOOL PreTranslateMessage(MSG *msg) override;

    std::vector<int> m_readOnlyColumns;
    int m_nCurRow = 0;
    int m_nCurCol = 0;
    int m_nColumnCount = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEndLabelEdit(NMHDR *hdr, LRESULT *result);
    // WM_HSCROLL and WM_VSCROLL: the list takes the focus (ending the edit), then scrolls as usual.
    LRESULT OnScroll(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The next editable column from the current one, to the right (step 1) or left (-1) as the columns
    // are shown, wrapping.
    int NextEditableColumn(int step) const;
    // The column numbers in the order shown, left to right.
    std::vector<int> ShownOrder() const;
};
