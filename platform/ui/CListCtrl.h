// The report list view: columns, rows of item and sub-item texts, item data, image lists, check boxes
// (LVS_EX_CHECKBOXES), full-row selection (LVS_EX_FULLROWSELECT), columns reordered by dragging their
// headers (LVS_EX_HEADERDRAGDROP; only the order shown changes, a column keeps its number) and the row
// under the pointer lit (LVS_EX_TRACKSELECT; hot-tracking only: a row is selected by a tap, never by the
// pointer passing over it). Notifications to the parent:
// NM_CLICK, NM_DBLCLK and LVN_ITEMCHANGED (NMLISTVIEW), for changes by the user and by code alike.
//
// A list of style LVS_OWNERDATA holds no texts: its parent keeps the rows and answers LVN_GETDISPINFO
// (NMLVDISPINFO: iItem, iSubItem; copy the text into pszText, at most cchTextMax characters, or point
// pszText at a text that lives on; LVIF_IMAGE asks for iImage of column 0) for the rows the list draws or
// is asked for (GetItemText). SetItemCount gives the number of rows; InsertItem(s) and DeleteItem tell of
// rows that appeared or went at a place (the other rows keep their selection; the texts given are not
// kept), RedrawItems of rows whose texts changed. SetItemText, item data, images and check boxes are for
// lists that hold their rows.
#pragma once

#include <vector>

#include "platform/ui/CImageList.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ListViewItems.h"

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr UINT LVNI_ALL = 0;
constexpr UINT LVNI_FOCUSED = 1;
constexpr UINT LVNI_SELECTED = 2;
constexpr UINT LVIS_FOCUSED = 1;
constexpr UINT LVIS_SELECTED = 2;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVHT_ONITEM = 0x0E;
constexpr UINT LVHT_NOWHERE = 0x01;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW *;

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    // The column's format (LVCF_FMT: LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER) and width (LVCF_WIDTH), as
    // the description's mask asks; FALSE when there is no such column.
    BOOL GetColumn(int column, LVCOLUMN *description) const;
    // The column numbers in the order shown, left to right (count of them at most); FALSE without a
    // header.
    BOOL GetColumnOrderArray(LPINT order, int count = -1) const;
    BOOL SetColumnWidth(int column, int width);
    int InsertItem(int item, LPCTSTR text, int image = -1);
    // Rows inserted at item in one step, each with its texts (column 0 first; missing ones empty) and
    // image; the index of the first. For long lists: row by row costs a model update per call. No
    // notification is sent.
    struct ItemRow {
        std::vector<CString> texts;
        int image = -1;
    };
    int InsertItems(int item, const std::vector<ItemRow> &rows);
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // Owner-data lists: the number of rows (rows go or come at the end).
    BOOL SetItemCount(int count);
    // The rows from first to last are drawn again (an owner-data list asks for their texts anew).
    BOOL RedrawItems(int first, int last);
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemImage(int item, int image);
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const;
    CImageList *SetImageList(CImageList *list, int which);
    // The small pictures the rows show (one list serves every kind); null when none was given.
    CImageList *GetImageList(int) const { return m_images; }
    BOOL GetCheck(int item) const;
    BOOL SetCheck(int item, BOOL check = TRUE);
    // The next item after start (-1: from the first) with the state flags; -1 when none.
    int GetNextItem(int start, UINT flags) const;
    int GetSelectionMark() const;
    UINT GetSelectedCount() const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    BOOL EnsureVisible(int item, BOOL partialOk);
    // Scrolls the report view by size.cx pixels sideways (positive: the columns move left); size.cy is
    // taken in rows. FALSE when the list has no view.
    BOOL Scroll(CSize size);
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int HitTest(CPoint point, UINT *flags = nullptr) const;

private:
    CImageList *m_images = nullptr;
    DWORD m_exStyle = 0;
};
