/*
 * Runs one in-place edit of a list cell, from showing the initial text to reporting the result.
 * Every way of ending goes through the loss of focus: the keys only move the focus to the list,
 * and OnKillFocus then notifies the list's parent and disposes of the editor. The object deletes
 * itself, so it must come from new, and its creator must not keep the pointer past the edit.
 */
#include "common/ui/CCellEdit.h"

#include "platform/ui/CDC.h"
#include "platform/ui/ListViewItems.h"
#include "platform/ui/RunLater.h"

#include <algorithm>
#include <vector>

namespace {
int g_live = 0;
constexpr int WidthMargin = 5;
} // namespace

BEGIN_MESSAGE_MAP(CCellEdit, CEdit)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
END_MESSAGE_MAP()

CCellEdit::CCellEdit(int row, int column, const CString &initialText)
    : m_nRow(row), m_nColumn(column), m_strInitText(initialText) {
    ++g_live;
}

CCellEdit::~CCellEdit() {
    --g_live;
}

int CCellEdit::LiveCount() {
    return g_live;
}

int CCellEdit::OnCreate(LPCREATESTRUCT create) {
    if (CEdit::OnCreate(create) == -1)
        return -1;
    // FitWidthTo measures with the list's font, so the editor has to show its text in the same
    // one.
    if (CWnd *list = GetParent())
        SetFont(list->GetFont());
    SetWindowText(m_strInitText);
    // Wide enough for the cell's text, so that it opens showing the whole of it, not scrolled to its end.
    FitWidthTo(m_strInitText);
    SetFocus();
    // Selects the whole text, so that the first character typed replaces it.
    SetSel(0, -1);
    return 0;
}

void CCellEdit::FitWidthTo(const CString &text) {
    CWnd *list = GetParent();
    CDC *dc = list ? GetDC() : nullptr;
    if (!dc)
        return;
    dc->SelectObject(list->GetFont());
    const int needed = dc->GetTextExtent(text).cx + WidthMargin;
    ReleaseDC(dc);
    CRect mine, listRect;
    GetWindowRect(&mine);
    list->GetClientRect(&listRect);
    list->ClientToScreen(&listRect);
    if (mine.Width() < needed) {
        // Both edges are in screen coordinates here. An editor 40 wide that needs 65, with its
        // left at 100 and the list's right at 150, becomes 50 wide.
        const int width = std::min(needed, int(listRect.right - mine.left));
        // MoveWindow places a child in its parent's client coordinates.
        list->ScreenToClient(&mine);
        MoveWindow(mine.left, mine.top, width, mine.Height());
    }
}

BOOL CCellEdit::PreTranslateMessage(MSG *msg) {
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) {
        if (msg->wParam == VK_ESCAPE)
            m_bEscape = TRUE;
        // The focus change calls OnKillFocus before SetFocus returns, so m_bEscape has to be set
        // by now.
        if (CWnd *list = GetParent())
            list->SetFocus();
        return TRUE;
    }
    return FALSE;
}

void CCellEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    CString text;
    GetWindowText(text);
    // Measures the text with the new character appended, so the room is there before the base
    // class inserts it.
    FitWidthTo(text + wchar_t(ch));
    CEdit::OnChar(ch, repeat, flags);
}

void CCellEdit::OnKillFocus(CWnd *next) {
    CEdit::OnKillFocus(next);
    // The notification or DestroyWindow can take the focus away again; the flag keeps one edit to
    // one notification and one deletion.
    if (m_ending)
        return;
    m_ending = true;
    CString text;
    GetWindowText(text);
    CWnd *list = GetParent();
    if (list && list->GetParent()) {
        const wchar_t *chars = text;
        // pszText takes a writable pointer, so the text is copied with its terminating null: "abc"
        // fills 4 elements, while cchTextMax says 3.
        std::vector<wchar_t> buffer(chars, chars + text.GetLength() + 1);
        NMLVDISPINFO info{};
        info.hdr.hwndFrom = list->GetSafeHwnd();
        info.hdr.idFrom = UINT_PTR(list->GetDlgCtrlID());
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.mask = LVIF_TEXT;
        info.item.iItem = m_nRow;
        info.item.iSubItem = m_nColumn;
        info.item.pszText = m_bEscape ? nullptr : buffer.data();
        info.item.cchTextMax = m_bEscape ? 0 : text.GetLength();
        list->GetParent()->SendMessage(WM_NOTIFY, WPARAM(list->GetDlgCtrlID()), LPARAM(&info));
    }
    DestroyWindow();
    // This handler is still running on the object, so the deletion waits until later.
    platform::RunLater([this] { delete this; });
}
