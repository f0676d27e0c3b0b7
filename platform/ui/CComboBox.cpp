/*
 * Carries out combo box calls on a QComboBox, which each method looks up afresh; without one, a
 * call returns its failure or empty value or does nothing. Indexes are checked before they reach
 * Qt. Changes to the items or the selection run inside Quietly, since the parent is to hear of the
 * user's picks and not of those made by code.
 */
#include "platform/ui/CComboBox.h"

#include "platform/ui/QtWindow.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

using namespace platform::detail;

namespace {

// Searches in a circle from the item after start, so start itself is tried last: with 4 items and
// start 2 the order is 3, 0, 1, 2. A start of -1 begins at item 0, and adding n keeps the
// remainder from going negative there. An empty box gives CB_ERR because the loop never runs.
int Find(const QComboBox *c, int start, LPCTSTR text, bool exact) {
    if (!c || !text)
        return CB_ERR;
    const QString t = QString::fromWCharArray(text);
    const int n = c->count();
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step + n) % n;
        const QString item = c->itemText(i);
        if (exact ? item.compare(t, Qt::CaseInsensitive) == 0 : item.startsWith(t, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}

} // namespace

BOOL CComboBox::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, L"", style, rect, parent, id);
}

int CComboBox::AddString(LPCTSTR text) {
    auto *c = WidgetAs<QComboBox>(this);
    if (!c)
        return CB_ERR;
    const QString t = QString::fromWCharArray(text ? text : L"");
    int at = c->count();
    // The scan passes items that compare equal, so equal texts keep the order in which they were
    // added: "b" added to "a", "B", "c" goes in at 2. It relies on the items being in order
    // already.
    if (GetStyle() & CBS_SORT)
        for (at = 0; at < c->count() && c->itemText(at).compare(t, Qt::CaseInsensitive) <= 0; ++at) {
        }
    return InsertString(at, text);
}

int CComboBox::InsertString(int index, LPCTSTR text) {
    auto *c = WidgetAs<QComboBox>(this);
    if (!c)
        return CB_ERR;
    const int at = index < 0 || index > c->count() ? c->count() : index;
    // Typed text and selection are read before the insertion, because Qt may change both while
    // inserting, for example by selecting the first item put into an empty box.
    const QString editText = c->isEditable() ? c->currentText() : QString();
    const int current = c->currentIndex();
    Quietly(this, [&] {
        // With item 2 selected, an insertion at 1 moves the selection to 3, while one at 3 leaves
        // it at 2.
        c->insertItem(at, QString::fromWCharArray(text ? text : L""));
        // A new item does not change the selection, as on the handheld.
        c->setCurrentIndex(current < 0 ? -1 : (current >= at ? current + 1 : current));
        // Comes after setCurrentIndex, which overwrites the edit line with the item's text.
        if (c->isEditable())
            c->setEditText(editText);
    });
    return at;
}

int CComboBox::DeleteString(int index) {
    auto *c = WidgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    Quietly(this, [&] { c->removeItem(index); });
    // The result is the number of items left, so 0 means the last one was removed, not a failure.
    return c->count();
}

void CComboBox::ResetContent() {
    if (auto *c = WidgetAs<QComboBox>(this))
        Quietly(this, [&] {
            c->clear();
            // Typed text need not belong to an item, so it is emptied separately.
            if (c->isEditable())
                c->setEditText(QString());
        });
}

int CComboBox::GetCount() const {
    auto *c = WidgetAs<QComboBox>(this);
    return c ? c->count() : 0;
}

int CComboBox::GetCurSel() const {
    auto *c = WidgetAs<QComboBox>(this);
    return c ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto *c = WidgetAs<QComboBox>(this);
    if (!c)
        return CB_ERR;
    const bool valid = index >= 0 && index < c->count();
    // Any index out of range, -1 included, clears the selection, and the call then returns CB_ERR
    // even if clearing was the aim.
    Quietly(this, [&] { c->setCurrentIndex(valid ? index : -1); });
    return valid ? index : CB_ERR;
}

void CComboBox::GetLBText(int index, CString &text) const {
    auto *c = WidgetAs<QComboBox>(this);
    // text is overwritten in every case; a bad index leaves it empty, which is why GetLBTextLen
    // gives 0 and not CB_ERR for one.
    text = c && index >= 0 && index < c->count() ? FromQString(c->itemText(index)) : CString();
}

int CComboBox::GetLBTextLen(int index) const {
    CString text;
    GetLBText(index, text);
    return text.GetLength();
}

int CComboBox::FindString(int start, LPCTSTR text) const {
    return Find(WidgetAs<QComboBox>(this), start, text, false);
}

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
    return Find(WidgetAs<QComboBox>(this), start, text, true);
}

int CComboBox::SelectString(int start, LPCTSTR text) {
    const int i = FindString(start, text);
    // When nothing matches, the present selection is left as it is.
    return i == CB_ERR ? CB_ERR : SetCurSel(i);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    auto *c = WidgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    auto *c = WidgetAs<QComboBox>(this);
    // An item whose data was never set gives 0; a bad index gives CB_ERR cast to DWORD_PTR, so
    // callers should not store that value as data.
    return c && index >= 0 && index < c->count() ? DWORD_PTR(c->itemData(index).toULongLong())
                                                 : DWORD_PTR(CB_ERR);
}

BOOL CComboBox::LimitText(int max) {
    auto *c = WidgetAs<QComboBox>(this);
    if (!c || !c->lineEdit())
        return FALSE;
    // Zero or less asks for the widest limit, 32767, which is also QLineEdit's default.
    c->lineEdit()->setMaxLength(max <= 0 ? 32767 : max);
    return TRUE;
}

void CComboBox::ShowDropDown(BOOL show) {
    if (auto *c = WidgetAs<QComboBox>(this)) {
        if (show)
            c->showPopup();
        else
            c->hidePopup();
    }
}

int CComboBox::SetDroppedWidth(UINT width) {
    auto *c = WidgetAs<QComboBox>(this);
    // The width is compared while still unsigned, so a huge value cannot turn negative in the cast
    // to int below.
    if (!c || width > UINT(QWIDGETSIZE_MAX))
        return CB_ERR;
    c->view()->setMinimumWidth(int(width));
    return int(width);
}

int CComboBox::GetDroppedWidth() const {
    auto *c = WidgetAs<QComboBox>(this);
    // A least width of 80 on a box 120 wide gives 120, as the list is never narrower than its box.
    return c ? std::max(c->view()->minimumWidth(), c->width()) : CB_ERR;
}
