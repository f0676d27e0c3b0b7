#include "common/ui/CEditableListCtrl.h"

#include "common/ui/CCellEdit.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CEditableListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
ON_MESSAGE(WM_HSCROLL, OnScroll)
ON_MESSAGE(WM_VSCROLL, OnScroll)
END_MESSAGE_MAP()

int CEditableListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    const int at = CListCtrl::InsertColumn(column, heading, format, width, subItem);
    if (at != -1)
        ++m_nColumnCount;
    return at;
}

int CEditableListCtrl::InsertColumn(int column, const LVCOLUMN *description) {
    if (!description)
        return -1;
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

int CEditableListCtrl::HitTestEx(CPoint point, int *column) const {
    if (column)
        *column = 0;
    const int first = GetTopIndex();
    const int last = std::min(first + GetCountPerPage(), GetItemCount());
    for (int row = first; row < last; ++row) {
        CRect rect;
        if (!GetItemRect(row, &rect, LVIR_BOUNDS) || point.y < rect.top || point.y >= rect.bottom ||
            point.x < rect.left || point.x >= rect.right)
            continue;
        int left = rect.left;
        for (int c = 0; c < GetColumnCount(); ++c) {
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
    int offset = 0;
    for (int c = 0; c < column; ++c)
        offset += GetColumnWidth(c);
    CRect rowRect, client;
    GetItemRect(row, &rowRect, LVIR_BOUNDS);
    GetClientRect(&client);
    // A cell left of the view or beyond its right edge is scrolled to the view's left edge; the row's
    // rectangle is read again, moved by as much as the list could scroll.
    if (rowRect.left + offset < 0 || rowRect.left + offset > client.right) {
        Scroll(CSize(rowRect.left + offset, 0));
        GetItemRect(row, &rowRect, LVIR_BOUNDS);
    }
    CRect cell(rowRect.left + offset, rowRect.top, rowRect.left + offset + GetColumnWidth(column),
               rowRect.bottom);
    cell.right = std::min(cell.right, client.right);
    auto *editor = new CCellEdit(row, column, GetItemText(row, column));
    const DWORD style = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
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
    const int count = GetColumnCount();
    if (count <= 0)
        return m_nCurCol;
    int c = m_nCurCol;
    for (int i = 0; i < count; ++i) {
        c = (c + step + count) % count;
        if (!IsReadOnlyColumn(c))
            return c;
    }
    return m_nCurCol;
}

BOOL CEditableListCtrl::PreTranslateMessage(MSG *msg) {
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    switch (msg->wParam) {
    case VK_TAB:
    case VK_RIGHT:
    case VK_LEFT: {
        const int next = NextEditableColumn(msg->wParam == VK_LEFT ? -1 : 1);
        if (next != m_nCurCol) {
            SetFocus();
            m_nCurCol = next;
            EditSubItem(m_nCurRow, m_nCurCol);
        }
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
        SetFocus();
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

void CEditableListCtrl::OnEndLabelEdit(NMHDR *hdr, LRESULT *result) {
    auto *info = reinterpret_cast<NMLVDISPINFO *>(hdr);
    if (info->item.pszText)
        SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
    *result = 0;
}

LRESULT CEditableListCtrl::OnScroll(WPARAM, LPARAM) {
    if (GetFocus() != this)
        SetFocus();
    return 0;
}
