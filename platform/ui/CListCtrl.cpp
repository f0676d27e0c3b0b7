#include "platform/ui/CListCtrl.h"

#include "platform/ui/ListDispInfo.h"

#include "platform/ui/QtGdi.h"
#include "platform/ui/QtListModel.h"
#include "platform/ui/QtWindow.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

using namespace platform::detail;

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int DefaultColumnWidth = 60;

Qt::Alignment AlignmentOf(int format) {
    return Qt::AlignVCenter | (format == LVCFMT_RIGHT    ? Qt::AlignRight
                               : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
}

// The view and model of an owner-data list (LVS_OWNERDATA); both null for a list that holds its rows.
struct OwnerData {
    QTreeView *view = nullptr;
    OwnerDataModel *model = nullptr;
    explicit operator bool() const { return model != nullptr; }
    QModelIndex Row(int row) const { return model->index(row, 0); }
    bool Valid(int row) const { return row >= 0 && row < model->rowCount(); }
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex &at : view->selectionModel()->selectedRows())
            rows.push_back(at.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

OwnerData OwnerDataOfList(const CListCtrl *list) {
    auto *view = WidgetAs<QTreeView>(list);
    OwnerDataModel *model = view ? OwnerDataOf(view) : nullptr;
    return model ? OwnerData{view, model} : OwnerData{};
}

// Draws the hot row of a track-select list: the row under the pointer, lit in a lighter shade of the
// selection colour (a selected row keeps its own colours).
class HotRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        if ((option.state & QStyle::State_MouseOver) && !(option.state & QStyle::State_Selected)) {
            QColor hot = option.palette.color(QPalette::Highlight);
            hot.setAlpha(HotAlpha);
            painter->fillRect(option.rect, hot);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    static constexpr int HotAlpha = 64;
};

// Header drag-and-drop and track-select of a report list's view (rows held or owner data alike). Moving
// a header changes only the order shown: columns keep their numbers. Track-select lights the row under
// the pointer; the selected row is still the one tapped (a button below the list acts on the row the
// surveyor tapped, not on the last one the pointer crossed on its way to the button).
void ApplyViewStyles(QTreeView *view, DWORD exStyle) {
    view->header()->setSectionsMovable(exStyle & LVS_EX_HEADERDRAGDROP);
    view->header()->setFirstSectionMovable(exStyle & LVS_EX_HEADERDRAGDROP); // a tree view's is fixed
    const bool track = exStyle & LVS_EX_TRACKSELECT;
    if (track && !dynamic_cast<HotRowDelegate *>(view->itemDelegate()))
        view->setItemDelegate(new HotRowDelegate(view));
    view->viewport()->setAttribute(Qt::WA_Hover, track);
    view->setMouseTracking(track);
}

} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_LISTVIEW, L"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (column < 0)
            return -1;
        const int at = std::min(column, o.model->columnCount());
        o.model->InsertColumn(at, QString::fromWCharArray(heading ? heading : L""), AlignmentOf(format));
        o.view->setColumnWidth(at, width < 0 ? DefaultColumnWidth : width);
        return at;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || column < 0)
        return -1;
    const int count = t->columnCount();
    const int at = std::min(column, count);
    QTreeWidgetItem *header = t->headerItem();
    t->setColumnCount(count + 1);
    // Shift the headings, alignments and widths right of the new column.
    for (int c = count; c > at; --c) {
        header->setText(c, header->text(c - 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
        t->setColumnWidth(c, t->columnWidth(c - 1));
        for (int r = 0; r < t->topLevelItemCount(); ++r) {
            QTreeWidgetItem *item = t->topLevelItem(r);
            item->setText(c, item->text(c - 1));
        }
    }
    header->setText(at, QString::fromWCharArray(heading ? heading : L""));
    header->setTextAlignment(at, AlignmentOf(format));
    for (int r = 0; r < t->topLevelItemCount(); ++r)
        t->topLevelItem(r)->setText(at, QString());
    t->setColumnWidth(at, width < 0 ? DefaultColumnWidth : width);
    return at;
}

BOOL CListCtrl::DeleteColumn(int column) {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (column < 0 || column >= o.model->columnCount())
            return FALSE;
        o.model->RemoveColumn(column);
        return TRUE;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || column < 0 || column >= t->columnCount())
        return FALSE;
    QTreeWidgetItem *header = t->headerItem();
    const int count = t->columnCount();
    for (int c = column; c + 1 < count; ++c) {
        header->setText(c, header->text(c + 1));
        t->setColumnWidth(c, t->columnWidth(c + 1));
        for (int r = 0; r < t->topLevelItemCount(); ++r)
            t->topLevelItem(r)->setText(c, t->topLevelItem(r)->text(c + 1));
    }
    t->setColumnCount(count - 1);
    return TRUE;
}

int CListCtrl::GetColumnCount() const {
    auto *t = WidgetAs<QTreeView>(this);
    return t && t->model() ? t->model()->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int column) const {
    auto *t = WidgetAs<QTreeView>(this);
    return t && column >= 0 && column < GetColumnCount() ? t->columnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t || column < 0 || column >= GetColumnCount())
        return FALSE;
    t->setColumnWidth(column, width);
    return TRUE;
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
    if (OwnerData o = OwnerDataOfList(this))
        return InsertItems(item, std::vector<ItemRow>(1));
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0)
        return -1;
    if (t->columnCount() == 0)
        t->setColumnCount(1);
    const int at = std::min(item, t->topLevelItemCount());
    auto *row = new QTreeWidgetItem;
    row->setText(0, QString::fromWCharArray(text ? text : L""));
    for (int c = 0; c < t->columnCount(); ++c)
        row->setTextAlignment(c, Qt::Alignment(t->headerItem()->textAlignment(c)));
    row->setData(0, ImageRole, image);
    if (m_exStyle & LVS_EX_CHECKBOXES)
        row->setCheckState(0, Qt::Unchecked);
    Quietly(this, [&] { t->insertTopLevelItem(at, row); });
    SetItemImage(at, image);
    return at;
}

int CListCtrl::InsertItems(int item, const std::vector<ItemRow> &rows) {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (item < 0)
            return -1;
        const int at = std::min(item, o.model->rowCount());
        Quietly(this, [&] { o.model->InsertRows(at, int(rows.size())); });
        return at;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0)
        return -1;
    if (t->columnCount() == 0)
        t->setColumnCount(1);
    const int at = std::min(item, t->topLevelItemCount());
    const int columns = t->columnCount();
    std::vector<Qt::Alignment> alignment;
    for (int c = 0; c < columns; ++c)
        alignment.push_back(Qt::Alignment(t->headerItem()->textAlignment(c)));
    // One icon per image, shared by the rows.
    HIMAGELIST list = m_images ? m_images->GetSafeHandle() : nullptr;
    std::vector<QIcon> icons;
    if (list)
        for (const QImage &image : list->images)
            icons.emplace_back(QPixmap::fromImage(image));
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const ItemRow &r : rows) {
        auto *row = new QTreeWidgetItem;
        for (int c = 0; c < columns; ++c) {
            if (std::size_t(c) < r.texts.size())
                row->setText(c, QString::fromWCharArray(r.texts[std::size_t(c)].GetString(),
                                                        r.texts[std::size_t(c)].GetLength()));
            row->setTextAlignment(c, alignment[std::size_t(c)]);
        }
        row->setData(0, ImageRole, r.image);
        if (r.image >= 0 && std::size_t(r.image) < icons.size())
            row->setIcon(0, icons[std::size_t(r.image)]);
        if (m_exStyle & LVS_EX_CHECKBOXES)
            row->setCheckState(0, Qt::Unchecked);
        items.append(row);
    }
    Quietly(this, [&] { t->insertTopLevelItems(at, items); });
    return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    if (OwnerData o = OwnerDataOfList(this))
        return FALSE;
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount() || subItem < 0 ||
        subItem >= std::max(1, t->columnCount()))
        return FALSE;
    t->topLevelItem(item)->setText(subItem, QString::fromWCharArray(text ? text : L""));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    if (OwnerData o = OwnerDataOfList(this))
        return FromQString(o.model->Text(item, subItem));
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return CString();
    return FromQString(t->topLevelItem(item)->text(subItem));
}

BOOL CListCtrl::DeleteItem(int item) {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (!o.Valid(item))
            return FALSE;
        Quietly(this, [&] { o.model->RemoveRows(item, 1); });
        return TRUE;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return FALSE;
    delete t->takeTopLevelItem(item);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    if (OwnerData o = OwnerDataOfList(this)) {
        Quietly(this, [&] { o.model->SetRowCount(0); });
        return TRUE;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return FALSE;
    Quietly(this, [&] { t->clear(); });
    return TRUE;
}

BOOL CListCtrl::SetItemCount(int count) {
    OwnerData o = OwnerDataOfList(this);
    if (!o || count < 0)
        return FALSE;
    Quietly(this, [&] { o.model->SetRowCount(count); });
    return TRUE;
}

BOOL CListCtrl::RedrawItems(int first, int last) {
    if (OwnerData o = OwnerDataOfList(this)) {
        o.model->Refresh(first, last);
        return TRUE;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return FALSE;
    t->viewport()->update();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    if (OwnerData o = OwnerDataOfList(this))
        return o.model->rowCount();
    auto *t = WidgetAs<QTreeWidget>(this);
    return t ? t->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return FALSE;
    t->topLevelItem(item)->setData(0, DataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return 0;
    return DWORD_PTR(t->topLevelItem(item)->data(0, DataRole).toULongLong());
}

BOOL CListCtrl::SetItemImage(int item, int image) {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return FALSE;
    QTreeWidgetItem *row = t->topLevelItem(item);
    row->setData(0, ImageRole, image);
    HIMAGELIST list = m_images ? m_images->GetSafeHandle() : nullptr;
    if (list && image >= 0 && image < int(list->images.size()))
        row->setIcon(0, QIcon(QPixmap::fromImage(list->images[std::size_t(image)])));
    else
        row->setIcon(0, QIcon());
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    const DWORD old = m_exStyle;
    m_exStyle = exStyle;
    if (auto *t = WidgetAs<QTreeWidget>(this)) {
        for (int r = 0; r < t->topLevelItemCount(); ++r) {
            QTreeWidgetItem *row = t->topLevelItem(r);
            if (exStyle & LVS_EX_CHECKBOXES) {
                if (!row->data(0, Qt::CheckStateRole).isValid())
                    row->setCheckState(0, Qt::Unchecked);
            } else {
                row->setData(0, Qt::CheckStateRole, QVariant());
            }
        }
        t->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
        ApplyViewStyles(t, exStyle);
    } else if (OwnerData o = OwnerDataOfList(this)) {
        o.view->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
        ApplyViewStyles(o.view, exStyle);
    }
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
    return m_exStyle;
}

CImageList *CListCtrl::SetImageList(CImageList *list, int) {
    CImageList *old = m_images;
    m_images = list;
    if (OwnerData o = OwnerDataOfList(this)) {
        std::vector<QIcon> icons;
        if (HIMAGELIST images = list ? list->GetSafeHandle() : nullptr)
            for (const QImage &image : images->images)
                icons.emplace_back(QPixmap::fromImage(image));
        o.model->SetIcons(std::move(icons));
        return old;
    }
    for (int r = 0; r < GetItemCount(); ++r)
        if (auto *t = WidgetAs<QTreeWidget>(this))
            SetItemImage(r, t->topLevelItem(r)->data(0, ImageRole).toInt());
    return old;
}

BOOL CListCtrl::GetCheck(int item) const {
    auto *t = WidgetAs<QTreeWidget>(this);
    return t && item >= 0 && item < t->topLevelItemCount() &&
           t->topLevelItem(item)->checkState(0) == Qt::Checked;
}

BOOL CListCtrl::SetCheck(int item, BOOL check) {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return FALSE;
    t->topLevelItem(item)->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
    if (OwnerData o = OwnerDataOfList(this)) {
        const int current = o.view->currentIndex().isValid() ? o.view->currentIndex().row() : -1;
        if (flags & LVNI_SELECTED) {
            for (int row : o.SelectedRows())
                if (row > start && (!(flags & LVNI_FOCUSED) || row == current))
                    return row;
            return -1;
        }
        if (flags & LVNI_FOCUSED)
            return current > start ? current : -1;
        return start + 1 < o.model->rowCount() ? start + 1 : -1;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return -1;
    for (int r = start + 1; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = t->topLevelItem(r);
        const bool selected = row->isSelected();
        const bool focused = t->currentItem() == row;
        if (((flags & LVNI_SELECTED) && !selected) || ((flags & LVNI_FOCUSED) && !focused))
            continue;
        return r;
    }
    return -1;
}

int CListCtrl::GetSelectionMark() const {
    if (OwnerData o = OwnerDataOfList(this))
        return o.view->currentIndex().isValid() ? o.view->currentIndex().row() : -1;
    auto *t = WidgetAs<QTreeWidget>(this);
    return t && t->currentItem() ? t->indexOfTopLevelItem(t->currentItem()) : -1;
}

UINT CListCtrl::GetSelectedCount() const {
    if (OwnerData o = OwnerDataOfList(this))
        return UINT(o.view->selectionModel()->selectedRows().size());
    auto *t = WidgetAs<QTreeWidget>(this);
    return t ? UINT(t->selectedItems().size()) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (item < -1 || item >= o.model->rowCount() || o.model->rowCount() == 0)
            return item == -1;
        QItemSelectionModel *selection = o.view->selectionModel();
        const int first = item == -1 ? 0 : item;
        const int last = item == -1 ? o.model->rowCount() - 1 : item;
        if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED)
            selection->setCurrentIndex(o.Row(last), QItemSelectionModel::NoUpdate);
        if (mask & LVIS_SELECTED)
            selection->select(
                QItemSelection(o.Row(first), o.Row(last)),
                ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                    QItemSelectionModel::Rows);
        return TRUE;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < -1 || item >= t->topLevelItemCount())
        return FALSE;
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        if (item != -1 && r != item)
            continue;
        QTreeWidgetItem *row = t->topLevelItem(r);
        if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED)
            t->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        if (mask & LVIS_SELECTED)
            row->setSelected(state & LVIS_SELECTED);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (!o.Valid(item))
            return 0;
        const UINT state =
            (o.view->selectionModel()->isRowSelected(item, {}) ? LVIS_SELECTED : 0) |
            (o.view->currentIndex().isValid() && o.view->currentIndex().row() == item ? LVIS_FOCUSED : 0);
        return state & mask;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return 0;
    QTreeWidgetItem *row = t->topLevelItem(item);
    UINT state = (row->isSelected() ? LVIS_SELECTED : 0) | (t->currentItem() == row ? LVIS_FOCUSED : 0);
    if (row->data(0, Qt::CheckStateRole).isValid())
        state |= row->checkState(0) == Qt::Checked ? 0x2000u : 0x1000u;
    return state & mask;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    if (OwnerData o = OwnerDataOfList(this)) {
        if (!o.Valid(item))
            return FALSE;
        o.view->scrollTo(o.Row(item));
        return TRUE;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t || item < 0 || item >= t->topLevelItemCount())
        return FALSE;
    t->scrollToItem(t->topLevelItem(item));
    return TRUE;
}

BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) const {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t || !order)
        return FALSE;
    const int columns = t->header()->count();
    if (count < 0 || count > columns)
        count = columns;
    for (int visual = 0; visual < count; ++visual)
        order[visual] = t->header()->logicalIndex(visual);
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t)
        return FALSE;
    QScrollBar *across = t->horizontalScrollBar();
    across->setValue(across->value() + size.cx);
    QScrollBar *down = t->verticalScrollBar();
    down->setValue(down->value() + size.cy);
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT) const {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t || !rect || item < 0 || item >= GetItemCount())
        return FALSE;
    // The first column's place in the viewport already counts the sideways scroll.
    QRect r = t->visualRect(t->model()->index(item, 0));
    r.setWidth(t->header()->length());
    r.translate(t->viewport()->pos());
    *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

int CListCtrl::GetTopIndex() const {
    if (OwnerData o = OwnerDataOfList(this)) {
        const QModelIndex top = o.view->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    QTreeWidgetItem *top = t ? t->itemAt(1, 1) : nullptr;
    return top ? t->indexOfTopLevelItem(top) : 0;
}

int CListCtrl::GetCountPerPage() const {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t || GetItemCount() == 0)
        return t ? std::max(1, t->viewport()->height() / 16) : 0;
    const int rowHeight = std::max(1, t->visualRect(t->model()->index(0, 0)).height());
    return std::max(1, t->viewport()->height() / rowHeight);
}

int CListCtrl::HitTest(CPoint point, UINT *flags) const {
    if (OwnerData o = OwnerDataOfList(this)) {
        const QModelIndex at = o.view->indexAt(o.view->viewport()->mapFrom(o.view, QPoint(point.x, point.y)));
        if (flags)
            *flags = at.isValid() ? LVHT_ONITEM : LVHT_NOWHERE;
        return at.isValid() ? at.row() : -1;
    }
    auto *t = WidgetAs<QTreeWidget>(this);
    QTreeWidgetItem *row = t ? t->itemAt(t->viewport()->mapFrom(t, QPoint(point.x, point.y))) : nullptr;
    if (flags)
        *flags = row ? LVHT_ONITEM : LVHT_NOWHERE;
    return row ? t->indexOfTopLevelItem(row) : -1;
}

void AnswerDispInfo(NMHDR *hdr, const std::function<CString(int, int)> &cellText,
                    const std::function<int(int)> &image) {
    LVITEM &item = reinterpret_cast<NMLVDISPINFO *>(hdr)->item;
    if (item.mask & LVIF_IMAGE)
        item.iImage = image ? image(item.iItem) : -1;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const CString text = cellText(item.iItem, item.iSubItem);
        const int length = std::min(text.GetLength(), item.cchTextMax - 1);
        std::copy_n(text.GetString(), length, item.pszText);
        item.pszText[length] = L'\0';
    }
}
