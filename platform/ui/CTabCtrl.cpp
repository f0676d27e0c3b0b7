/*
 * Wraps a QTabBar, which holds the tabs and the selection; the class keeps no copy of either.
 * Changes made by code run inside Quietly, because QTabBar also signals a new current tab when
 * tabs are inserted, removed or selected by code. Without the widget, the calls fail or report an
 * empty control.
 */
#include "platform/ui/CTabCtrl.h"

#include "platform/ui/QtWindow.h"

#include <QTabBar>

#include <algorithm>
#include <string>

using namespace platform::detail;

BOOL CTabCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_TABCONTROL, L"", style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, LPCTSTR text) {
    auto *t = WidgetAs<QTabBar>(this);
    if (!t || index < 0)
        return -1;
    int at = -1;
    Quietly(this, [&] {
        // An index past the end appends: 99 with three tabs becomes 3.
        at = t->insertTab(std::min(index, t->count()), QString::fromWCharArray(text ? text : L""));
    });
    return at;
}

int CTabCtrl::InsertItem(int index, TCITEM *item) {
    // Only the text of the item is used; its image and lParam are ignored.
    return InsertItem(index, item && (item->mask & TCIF_TEXT) ? item->pszText : L"");
}

BOOL CTabCtrl::DeleteItem(int index) {
    auto *t = WidgetAs<QTabBar>(this);
    if (!t || index < 0 || index >= t->count())
        return FALSE;
    Quietly(this, [&] { t->removeTab(index); });
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    auto *t = WidgetAs<QTabBar>(this);
    if (!t)
        return FALSE;
    Quietly(this, [&] {
        while (t->count())
            t->removeTab(0);
    });
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    auto *t = WidgetAs<QTabBar>(this);
    return t ? t->count() : 0;
}

BOOL CTabCtrl::GetItem(int index, TCITEM *item) const {
    auto *t = WidgetAs<QTabBar>(this);
    if (!t || !item || index < 0 || index >= t->count())
        return FALSE;
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        const std::wstring text = t->tabText(index).toStdWString();
        // One place is kept for the terminator: with cchTextMax 5, "Settings" is copied as "Sett".
        const std::size_t n = std::min(text.size(), std::size_t(item->cchTextMax - 1));
        std::copy_n(text.begin(), n, item->pszText);
        item->pszText[n] = L'\0';
    }
    return TRUE;
}

int CTabCtrl::GetCurSel() const {
    auto *t = WidgetAs<QTabBar>(this);
    return t ? t->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index) {
    auto *t = WidgetAs<QTabBar>(this);
    if (!t || index < 0 || index >= t->count())
        return -1;
    const int old = t->currentIndex();
    Quietly(this, [&] { t->setCurrentIndex(index); });
    return old;
}

int CTabCtrl::GetCurFocus() const {
    // Focus and selection are one and the same here, so SetCurFocus also selects the tab.
    return GetCurSel();
}

void CTabCtrl::SetCurFocus(int index) {
    SetCurSel(index);
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
    auto *t = WidgetAs<QTabBar>(this);
    if (!t || !rect || index < 0 || index >= t->count())
        return FALSE;
    // QRect's right and bottom are inclusive, RECT's are exclusive: a tab 50 wide at 0 has right()
    // 49 and becomes 0..50.
    const QRect r = t->tabRect(index);
    *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}
