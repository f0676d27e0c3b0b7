/*
 * Turns taps and keys into a CCellEdit placed over one cell of a report list. OnLButtonDown finds
 * the cell with HitTestEx, PreTranslateMessage steps m_nCurRow and m_nCurCol, and both lead to
 * EditSubItem, which scrolls the cell into view and creates the editor. A key move gives the list
 * the focus first, so that the open editor hands in its text, which OnEndLabelEdit writes into the
 * item. ShownOrder gives hit testing, placement and stepping the same left-to-right column order.
 */
#include "common/ui/CEditableListCtrl.h"

#include "common/ui/CCellEdit.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CEditableListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_NOTIFY_REFLECT_EX(LVN_ENDLABELEDIT, OnEndLabelEdit)
ON_MESSAGE(WM_HSCROLL, OnScroll)
ON_MESSAGE(WM_VSCROLL, OnScroll)
END_MESSAGE_MAP()

int CEditableListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    const int at = CListCtrl::InsertColumn(column, heading, format, width, subItem);
    // Only a successful insertion counts. OnLButtonDown opens no column at or past this count, so
    // columns must be added and removed through these overloads.
    if (at != -1)
        ++m_nColumnCount;
    return at;
}

int CEditableListCtrl::InsertColumn(int column, const LVCOLUMN *description) {
    if (!description)
        return -1;
    // Format, width and subitem are read only where the mask marks them as valid; otherwise the
    // other overload's defaults stand in.
    return InsertColumn(column, description->pszText ? description->pszText : L"",
                        (description->mask & LVCF_FMT) ? description->fmt : LVCFMT_LEFT,
                        (description->mask & LVCF_WIDTH) ? description->cx : -1,
                        (description->mask & LVCF_SUBITEM) ? description->iSubItem : -1);
}

BOOL CEditableListCtrl::DeleteColumn(int column) {
    if (!CListCtrl::DeleteColumn(column))
        return FALSE;
    --m_nColumnCount;
    return TRUE;
}

bool CEditableListCtrl::IsReadOnlyColumn(int column) const {
    return std::find(m_readOnlyColumns.begin(), m_readOnlyColumns.end(), column) != m_readOnlyColumns.end();
}

std::vector<int> CEditableListCtrl::ShownOrder() const {
    std::vector<int> order(std::size_t(std::max(0, GetColumnCount())));
    // If the control gives no order, the columns count as shown by number. An order of {2, 0, 1}
    // means that column 2 is leftmost.
    if (order.empty() || !GetColumnOrderArray(order.data(), int(order.size())))
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
    return order;
}

int CEditableListCtrl::HitTestEx(CPoint point, int *column) const {
    // The column is 0 also when no row is hit, so callers must check the returned row first.
    if (column)
        *column = 0;
    const int first = GetTopIndex();
    const int last = std::min(first + GetCountPerPage(), GetItemCount());
    const std::vector<int> order = ShownOrder();
    for (int row = first; row < last; ++row) {
        CRect rect;
        if (!GetItemRect(row, &rect, LVIR_BOUNDS) || point.y < rect.top || point.y >= rect.bottom ||
            point.x < rect.left || point.x >= rect.right)
            continue;
        // The columns as they are shown, left to right: a header dragged elsewhere moves its column.
        int left = rect.left;
        for (const int c : order) {
            const int width = GetColumnWidth(c);
            if (point.x >= left && point.x <= left + width) {
                if (column)
                    *column = c;
                return row;
            }
            left += width;
        }
    }
    return -1;
}

CCellEdit *CEditableListCtrl::EditSubItem(int row, int column) {
    if (!EnsureVisible(row, TRUE))
        return nullptr;
    if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) <= NarrowestEditableColumn)
        return nullptr;
    // The widths of the columns shown left of it.
    int offset = 0;
    for (const int c : ShownOrder()) {
        if (c == column)
            break;
        offset += GetColumnWidth(c);
    }
    CRect rowRect, client;
    GetItemRect(row, &rowRect, LVIR_BOUNDS);
    GetClientRect(&client);
    // A cell left of the view or beyond its right edge is scrolled to the view's left edge; the row's
    // rectangle is read again, moved by as much as the list could scroll.
    if (rowRect.left + offset < 0 || rowRect.left + offset > client.right) {
        // With the row at 0, an offset of 300 and a view 240 wide, the list is asked to scroll by
        // 300. If it can move only 100, the row's left becomes -100 and the cell starts at 200, so
        // the position cannot be assumed to be 0.
        Scroll(CSize(rowRect.left + offset, 0));
        GetItemRect(row, &rowRect, LVIR_BOUNDS);
    }
    CRect cell(rowRect.left + offset, rowRect.top, rowRect.left + offset + GetColumnWidth(column),
               rowRect.bottom);
    cell.right = std::min(cell.right, client.right);
    // The editor's text is aligned as the column's.
    LVCOLUMN format{};
    format.mask = LVCF_FMT;
    GetColumn(column, &format);
    const int justify = format.fmt & LVCFMT_JUSTIFYMASK;
    auto *editor = new CCellEdit(row, column, GetItemText(row, column));
    const DWORD style = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL |
                        (justify == LVCFMT_CENTER  ? ES_CENTER
                         : justify == LVCFMT_RIGHT ? ES_RIGHT
                                                   : ES_LEFT);
    // The current cell changes only once the editor's window exists; on failure the editor is
    // deleted here and the old cell stays current.
    if (!editor->Create(style, cell, this, EditorId)) {
        delete editor;
        return nullptr;
    }
    m_nCurRow = row;
    m_nCurCol = column;
    return editor;
}

void CEditableListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CListCtrl::OnLButtonDown(flags, point);
    int column = 0;
    const int row = HitTestEx(point, &column);
    if (row == -1 || column < 0 || column >= m_nColumnCount || IsReadOnlyColumn(column))
        return;
    if (EditSubItem(row, column)) {
        m_nCurRow = row;
        m_nCurCol = column;
    }
}

int CEditableListCtrl::NextEditableColumn(int step) const {
    // Right and left as the columns are shown.
    const std::vector<int> order = ShownOrder();
    const int count = int(order.size());
    const auto at = std::find(order.begin(), order.end(), m_nCurCol);
    if (count <= 0 || at == order.end())
        return m_nCurCol;
    int shown = int(at - order.begin());
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the remainder from going negative: with 4 columns, a step of -1 from
        // place 0 gives (0 - 1 + 4) % 4 = 3. The last round comes back to the current column, so
        // the loop ends even when all are read-only.
        shown = (shown + step + count) % count;
        if (!IsReadOnlyColumn(order[std::size_t(shown)]))
            return order[std::size_t(shown)];
    }
    return m_nCurCol;
}

BOOL CEditableListCtrl::PreTranslateMessage(MSG *msg) {
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    // With no cell open the keys start from the row the surveyor selected (a tap on a read-only column
    // selects a row without opening it).
    const bool cellKey = msg->wParam == VK_TAB || msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT ||
                         msg->wParam == VK_UP || msg->wParam == VK_DOWN;
    if (cellKey && !GetDlgItem(int(EditorId)))
        if (const int selected = GetNextItem(-1, LVNI_SELECTED); selected >= 0)
            m_nCurRow = selected;
    switch (msg->wParam) {
    case VK_TAB:
    case VK_RIGHT:
    case VK_LEFT: {
        const int next = NextEditableColumn(msg->wParam == VK_LEFT ? -1 : 1);
        if (next != m_nCurCol) {
            // The focus leaves the open editor before the current column changes and a new editor
            // opens, so its text is stored under its own cell.
            SetFocus();
            m_nCurCol = next;
            EditSubItem(m_nCurRow, m_nCurCol);
        }
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
        SetFocus();
        // At the first or last row the row stays as it is and the same cell is opened again.
        if (msg->wParam == VK_UP && m_nCurRow > 0)
            --m_nCurRow;
        if (msg->wParam == VK_DOWN && m_nCurRow < GetItemCount() - 1)
            ++m_nCurRow;
        if (m_nCurCol >= 0 && m_nCurCol < GetColumnCount())
            EditSubItem(m_nCurRow, m_nCurCol);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CEditableListCtrl::OnEndLabelEdit(NMHDR *hdr, LRESULT *result) {
    *result = 0;
    // FALSE from a reflected handler lets the notification go on to the parent, which owns the
    // rows in this style; TRUE below stops it here.
    if (GetStyle() & LVS_OWNERDATA)
        return FALSE;
    auto *info = reinterpret_cast<NMLVDISPINFO *>(hdr);
    // A null text means that the edit was cancelled, so the cell keeps its old text.
    if (info->item.pszText)
        SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
    return TRUE;
}

LRESULT CEditableListCtrl::OnScroll(WPARAM, LPARAM) {
    if (GetFocus() != this)
        SetFocus();
    return 0;
}
