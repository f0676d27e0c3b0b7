/*
 * Carries out list box calls on the QListWidget behind the window, which each method fetches for
 * itself. Rows, texts, selection and item data live in that widget, so nothing here has to be kept
 * in step with it. AddString picks a place and leaves the insertion to InsertString, while
 * SelectString feeds the row found by Find into SetCurSel. Changes to rows and selection are
 * wrapped in Quietly.
 */
#include "platform/ui/CListBox.h"

#include "platform/ui/QtWindow.h"

#include <QListWidget>

using namespace platform::detail;

namespace {

// Searches in a circle from the row after start, trying start itself last. With 5 rows and start 3
// the order is 4, 0, 1, 2, 3; start -1 gives 0 to 4. An empty list never enters the loop, so the
// division by n is not reached.
int Find(const QListWidget *l, int start, LPCTSTR text, bool exact) {
    if (!l || !text)
        return LB_ERR;
    const QString t = QString::fromWCharArray(text);
    const int n = l->count();
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step + n) % n;
        const QString item = l->item(i)->text();
        if (exact ? item.compare(t, Qt::CaseInsensitive) == 0 : item.startsWith(t, Qt::CaseInsensitive))
            return i;
    }
    return LB_ERR;
}

} // namespace

BOOL CListBox::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_LISTBOX, L"", style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l)
        return LB_ERR;
    const QString t = QString::fromWCharArray(text ? text : L"");
    int at = l->count();
    // A sorted list passes over every item that compares less or equal, so an equal text lands
    // behind those already there: "b" added to a, B, c goes to index 2. This relies on the rows
    // being in order already.
    if (GetStyle() & LBS_SORT)
        for (at = 0; at < l->count() && l->item(at)->text().compare(t, Qt::CaseInsensitive) <= 0; ++at) {
        }
    return InsertString(at, text);
}

int CListBox::InsertString(int index, LPCTSTR text) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l)
        return LB_ERR;
    // With 3 rows, both -1 and 9 become 3, which appends.
    const int at = index < 0 || index > l->count() ? l->count() : index;
    Quietly(this, [&] { l->insertItem(at, QString::fromWCharArray(text ? text : L"")); });
    return at;
}

int CListBox::DeleteString(int index) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    // takeItem hands the item over to the caller, so without the delete it would leak.
    Quietly(this, [&] { delete l->takeItem(index); });
    return l->count();
}

void CListBox::ResetContent() {
    if (auto *l = WidgetAs<QListWidget>(this))
        Quietly(this, [&] { l->clear(); });
}

int CListBox::GetCount() const {
    auto *l = WidgetAs<QListWidget>(this);
    return l ? l->count() : 0;
}

int CListBox::GetCurSel() const {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l)
        return LB_ERR;
    // A single-selection list can have a current row while nothing is selected, so the selection
    // is asked there. The other modes report the current row, selected or not.
    if (l->selectionMode() == QAbstractItemView::SingleSelection) {
        const auto selected = l->selectedItems();
        return selected.isEmpty() ? LB_ERR : l->row(selected.first());
    }
    return l->currentRow();
}

int CListBox::SetCurSel(int index) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l)
        return LB_ERR;
    const bool valid = index >= 0 && index < l->count();
    Quietly(this, [&] {
        // Cleared before the index is looked at, so -1 removes the selection even though the call
        // then returns LB_ERR.
        l->clearSelection();
        if (valid) {
            l->setCurrentRow(index);
            l->item(index)->setSelected(true);
        }
    });
    return valid ? index : LB_ERR;
}

void CListBox::GetText(int index, CString &text) const {
    auto *l = WidgetAs<QListWidget>(this);
    text = l && index >= 0 && index < l->count() ? FromQString(l->item(index)->text()) : CString();
}

int CListBox::GetTextLen(int index) const {
    CString text;
    GetText(index, text);
    return text.GetLength();
}

int CListBox::SetSel(int index, BOOL select) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l)
        return LB_ERR;
    Quietly(this, [&] {
        // An index of -1 applies to all rows. Any other index without a row changes nothing, and
        // the result is still 0.
        for (int i = 0; i < l->count(); ++i)
            if (index == -1 || i == index)
                l->item(i)->setSelected(select != 0);
    });
    return 0;
}

int CListBox::GetSel(int index) const {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    return l->item(index)->isSelected() ? 1 : 0;
}

int CListBox::GetSelCount() const {
    auto *l = WidgetAs<QListWidget>(this);
    return l ? int(l->selectedItems().size()) : LB_ERR;
}

int CListBox::GetSelItems(int maxItems, int *items) const {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l || !items)
        return LB_ERR;
    int n = 0;
    // Rows are written in ascending order and n never passes maxItems: with 4 rows selected and
    // room for 2, the first two are stored and 2 is returned.
    for (int i = 0; i < l->count() && n < maxItems; ++i)
        if (l->item(i)->isSelected())
            items[n++] = i;
    return n;
}

int CListBox::FindString(int start, LPCTSTR text) const {
    return Find(WidgetAs<QListWidget>(this), start, text, false);
}

int CListBox::FindStringExact(int start, LPCTSTR text) const {
    return Find(WidgetAs<QListWidget>(this), start, text, true);
}

int CListBox::SelectString(int start, LPCTSTR text) {
    const int i = FindString(start, text);
    return i == LB_ERR ? LB_ERR : SetCurSel(i);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    auto *l = WidgetAs<QListWidget>(this);
    // A row whose data was never set gives 0. LB_ERR becomes a value with all bits set, which
    // looks the same as that value stored on purpose.
    return l && index >= 0 && index < l->count() ? DWORD_PTR(l->item(index)->data(Qt::UserRole).toULongLong())
                                                 : DWORD_PTR(LB_ERR);
}

int CListBox::GetTopIndex() const {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l)
        return 0;
    // Probes just inside the viewport's corner; an empty list has no item there and reports 0.
    const QModelIndex top = l->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int index) {
    auto *l = WidgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}
