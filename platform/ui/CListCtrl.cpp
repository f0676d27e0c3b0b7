/*
 * Maps report list calls onto a QTreeView and its model. Most methods start with ListOf, which
 * finds both and tells a list that holds its rows (held is set) from an owner-data list, whose
 * model is only told how many rows there are and where they come or go. Selection and focus live
 * in the view's selection model, texts and check marks in the held rows. The control itself stores
 * just the image list pointer and the extended style. AnswerDispInfo stands apart: it fills in a
 * request for an item's text or image from the functions it is given.
 */
#include "platform/ui/CListCtrl.h"

#include "platform/Utf8.h"
#include "platform/ui/ListDispInfo.h"

#include "platform/ui/QtGdi.h"
#include "platform/ui/QtListModel.h"
#include "platform/ui/QtWindow.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

using namespace platform::detail;

namespace {

constexpr int DefaultColumnWidth = 60;

// Any format other than right or centre counts as left. GetColumn does the reverse mapping, so a
// format added here needs its counterpart there.
Qt::Alignment AlignmentOf(int format) {
    return Qt::AlignVCenter | (format == LVCFMT_RIGHT    ? Qt::AlignRight
                               : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
}

// The view and model of a report list: its rows held by the model (HeldRowsModel) or asked of the
// parent (LVS_OWNERDATA); both null for a window that is no report list.
struct ListView {
    QTreeView *view = nullptr;
    OwnerDataModel *model = nullptr;
    HeldRowsModel *held = nullptr; // the model, when it holds the rows
    explicit operator bool() const { return model != nullptr; }
    QModelIndex Row(int row) const { return model->index(row, 0); }
    bool Valid(int row) const { return row >= 0 && row < model->rowCount(); }
    // Qt gives the selected rows in no promised order; they are sorted so that GetNextItem can
    // take the first one past its start. Only rows selected across all their columns are counted.
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex &at : view->selectionModel()->selectedRows())
            rows.push_back(at.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// The result is empty unless both view and model are found, so testing it covers both pointers.
// The cast is unchecked: a model may answer true to Holds() only if it derives from HeldRowsModel.
ListView ListOf(const CListCtrl *list) {
    auto *view = WidgetAs<QTreeView>(list);
    OwnerDataModel *model = view ? OwnerDataOf(view) : nullptr;
    if (!model)
        return {};
    return ListView{view, model, model->Holds() ? static_cast<HeldRowsModel *>(model) : nullptr};
}

// The list's images as icons, one per image, shared by the rows.
std::vector<QIcon> IconsOf(CImageList *list) {
    // Icon numbers equal image numbers, as one icon is added per image in order. These are copies
    // made now: an image added to the list later has no icon until SetImageList is called again. A
    // null list gives no icons.
    std::vector<QIcon> icons;
    if (HIMAGELIST images = list ? list->GetSafeHandle() : nullptr)
        for (const QImage &image : images->images)
            icons.emplace_back(QPixmap::fromImage(image));
    return icons;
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
        // Painted after the tint, so that text and picture lie on top of it.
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
    // The type check keeps repeated calls from creating one delegate after another, since
    // setItemDelegate does not delete the former one. The view is the delegate's parent and frees
    // it. When track-select goes off the delegate stays, and only the hover and mouse tracking
    // settings change.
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
    ListView o = ListOf(this);
    if (!o || column < 0)
        return -1;
    // A number past the end appends: with 2 columns, column 7 becomes 2, and 2 is what the caller
    // gets back and must use from then on.
    const int at = std::min(column, o.model->columnCount());
    o.model->InsertColumn(at, QString::fromWCharArray(heading ? heading : L""), AlignmentOf(format));
    // Set after the model has the column, because the header has no section to size before that.
    // Only a negative width takes the default; 0 is kept as given.
    o.view->setColumnWidth(at, width < 0 ? DefaultColumnWidth : width);
    return at;
}

BOOL CListCtrl::DeleteColumn(int column) {
    ListView o = ListOf(this);
    if (!o || column < 0 || column >= o.model->columnCount())
        return FALSE;
    o.model->RemoveColumn(column);
    return TRUE;
}

int CListCtrl::GetColumnCount() const {
    auto *t = WidgetAs<QTreeView>(this);
    return t && t->model() ? t->model()->columnCount() : 0;
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN *description) const {
    ListView o = ListOf(this);
    if (!o || !description || column < 0 || column >= o.model->columnCount())
        return FALSE;
    // Only the fields named in the mask are written, the others keep what the caller had in them.
    // A mask naming neither still returns TRUE, which makes the call usable as a test that the
    // column exists.
    if (description->mask & LVCF_FMT) {
        const auto alignment =
            o.model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        description->fmt = alignment & Qt::AlignRight     ? LVCFMT_RIGHT
                           : alignment & Qt::AlignHCenter ? LVCFMT_CENTER
                                                          : LVCFMT_LEFT;
    }
    if (description->mask & LVCF_WIDTH)
        description->cx = o.view->columnWidth(column);
    return TRUE;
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
    ListView o = ListOf(this);
    // For owner data the row is announced as a single blank ItemRow, and text and image are
    // dropped because the parent keeps them. InsertItems also turns away a negative index for this
    // path.
    if (!o.held)
        return o ? InsertItems(item, std::vector<ItemRow>(1)) : -1;
    if (item < 0)
        return -1;
    // A list without columns shows its items' texts in one column.
    if (o.model->columnCount() == 0)
        o.model->InsertColumn(0, QString(), AlignmentOf(LVCFMT_LEFT));
    const int at = std::min(item, o.model->rowCount());
    std::vector<HeldRowsModel::Row> rows(1);
    rows[0].texts = HeldRowTexts({platform::ToUtf8(text ? text : L"")});
    rows[0].image = image;
    Quietly(this, [&] { o.held->InsertHeldRows(at, std::move(rows)); });
    return at;
}

int CListCtrl::InsertItems(int item, const std::vector<ItemRow> &rows) {
    ListView o = ListOf(this);
    if (!o || item < 0)
        return -1;
    const int at = std::min(item, o.model->rowCount());
    // Only the number of rows and their place matter to an owner-data model; their contents are
    // not read.
    if (!o.held) {
        Quietly(this, [&] { o.model->InsertRows(at, int(rows.size())); });
        return at;
    }
    if (o.model->columnCount() == 0)
        o.model->InsertColumn(0, QString(), AlignmentOf(LVCFMT_LEFT));
    std::vector<HeldRowsModel::Row> held(rows.size());
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The buffer is reused from row to row, so without clearing it each row would begin with
        // the texts of the rows before it.
        cells.clear();
        for (const CString &text : rows[i].texts)
            cells.push_back(platform::ToUtf8(text.str()));
        held[i].texts = HeldRowTexts(cells);
        held[i].image = rows[i].image;
    }
    // All rows are converted first and then handed over in one insertion, so the model changes
    // once however many rows there are.
    Quietly(this, [&] { o.held->InsertHeldRows(at, std::move(held)); });
    return at;
}

// A text is no state of the item: the parent is not told (as the handheld tells it of no sub-item's text).
BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    ListView o = ListOf(this);
    // Taking at least 1 as the column count lets sub-item 0 be set even while the list has no
    // columns.
    if (!o.held || !o.held->Valid(item) || subItem < 0 || subItem >= std::max(1, o.model->columnCount()))
        return FALSE;
    o.held->SetText(item, subItem, platform::ToUtf8(text ? text : L""));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    ListView o = ListOf(this);
    return o ? FromQString(o.model->Text(item, subItem)) : CString();
}

BOOL CListCtrl::DeleteItem(int item) {
    ListView o = ListOf(this);
    if (!o || !o.Valid(item))
        return FALSE;
    // A list that holds its rows tells the parent of the focus that moves with the row deleted.
    if (o.held)
        o.model->RemoveRows(item, 1);
    else
        Quietly(this, [&] { o.model->RemoveRows(item, 1); });
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    ListView o = ListOf(this);
    if (!o)
        return FALSE;
    Quietly(this, [&] { o.model->RemoveRows(0, o.model->rowCount()); });
    return TRUE;
}

BOOL CListCtrl::SetItemCount(int count) {
    ListView o = ListOf(this);
    // Refused for a list that holds its rows, whose count follows from the rows inserted and
    // removed.
    if (!o || o.held || count < 0)
        return FALSE;
    Quietly(this, [&] { o.model->SetRowCount(count); });
    return TRUE;
}

BOOL CListCtrl::RedrawItems(int first, int last) {
    ListView o = ListOf(this);
    if (!o)
        return FALSE;
    o.model->Refresh(first, last);
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    ListView o = ListOf(this);
    return o ? o.model->rowCount() : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    ListView o = ListOf(this);
    if (!o.held || !o.held->Valid(item))
        return FALSE;
    o.held->SetData(item, qulonglong(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    ListView o = ListOf(this);
    // 0 is also the answer for a bad row and for an owner-data list, so a caller that must tell
    // them apart should not store 0.
    return o.held && o.held->Valid(item) ? DWORD_PTR(o.held->Data(item)) : 0;
}

BOOL CListCtrl::SetItemImage(int item, int image) {
    ListView o = ListOf(this);
    if (!o.held || !o.held->Valid(item))
        return FALSE;
    o.held->SetImage(item, image);
    return TRUE;
}

// Replaces the whole set of styles instead of adding to it. To switch one on and keep the rest,
// pass the value of GetExtendedStyle with that bit added.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    const DWORD old = m_exStyle;
    m_exStyle = exStyle;
    if (ListView o = ListOf(this)) {
        if (o.held)
            o.held->SetCheckBoxes(exStyle & LVS_EX_CHECKBOXES);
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
    // Only the pointer is kept and the control never deletes it. Since GetImageList hands it out
    // again, the list has to live as long as the control or until another one is set.
    m_images = list;
    if (ListView o = ListOf(this))
        o.model->SetIcons(IconsOf(list));
    return old;
}

BOOL CListCtrl::GetCheck(int item) const {
    ListView o = ListOf(this);
    // FALSE covers an unticked row, a row that does not exist and a list without check boxes
    // alike. SetCheck does not ask for check boxes, so it can return TRUE while this still says
    // FALSE.
    return o.held && o.held->CheckBoxes() && o.held->Valid(item) && o.held->Checked(item);
}

BOOL CListCtrl::SetCheck(int item, BOOL check) {
    ListView o = ListOf(this);
    if (!o.held || !o.held->Valid(item))
        return FALSE;
    o.held->SetChecked(item, check != FALSE);
    return TRUE;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
    ListView o = ListOf(this);
    if (!o)
        return -1;
    const int current = o.view->currentIndex().isValid() ? o.view->currentIndex().row() : -1;
    // With both flags a row must be selected and focused. If rows 2, 5 and 7 are selected and 5
    // has the focus, start 2 gives 5 with either flag or both; start 5 gives 7 for selected alone
    // and -1 for both.
    if (flags & LVNI_SELECTED) {
        for (int row : o.SelectedRows())
            if (row > start && (!(flags & LVNI_FOCUSED) || row == current))
                return row;
        return -1;
    }
    if (flags & LVNI_FOCUSED)
        return current > start ? current : -1;
    // Without a flag this simply counts on: in a list of 3 rows, start -1 gives 0 and start 2
    // gives -1, which ends a caller's loop.
    return start + 1 < o.model->rowCount() ? start + 1 : -1;
}

int CListCtrl::GetSelectionMark() const {
    ListView o = ListOf(this);
    return o && o.view->currentIndex().isValid() ? o.view->currentIndex().row() : -1;
}

UINT CListCtrl::GetSelectedCount() const {
    ListView o = ListOf(this);
    return o ? UINT(o.view->selectionModel()->selectedRows().size()) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    ListView o = ListOf(this);
    if (!o)
        return FALSE;
    // An item of -1 means every row. On an empty list that is a success with nothing to do, while
    // any other index without a row fails.
    if (item < -1 || item >= o.model->rowCount() || o.model->rowCount() == 0)
        return item == -1;
    QItemSelectionModel *selection = o.view->selectionModel();
    const int first = item == -1 ? 0 : item;
    const int last = item == -1 ? o.model->rowCount() - 1 : item;
    // Only one row can have the focus, so for all rows it goes to the last. NoUpdate leaves the
    // selection alone; a caller that passes only the focus bit would otherwise change it too.
    if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED)
        selection->setCurrentIndex(o.Row(last), QItemSelectionModel::NoUpdate);
    // The range is built from column 0 alone, and the Rows flag widens it to whole rows.
    // SelectedRows and GetSelectedCount need that, as they skip rows selected in part.
    if (mask & LVIS_SELECTED)
        selection->select(
            QItemSelection(o.Row(first), o.Row(last)),
            ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                QItemSelectionModel::Rows);
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    ListView o = ListOf(this);
    if (!o || !o.Valid(item))
        return 0;
    UINT state =
        (o.view->selectionModel()->isRowSelected(item, {}) ? LVIS_SELECTED : 0) |
        (o.view->currentIndex().isValid() && o.view->currentIndex().row() == item ? LVIS_FOCUSED : 0);
    // One of the two bits is always set for a list with check boxes, and both lie within
    // LVIS_STATEIMAGEMASK. Zero under that mask therefore means no check boxes or no such row.
    if (o.held && o.held->CheckBoxes())
        state |= o.held->Checked(item) ? 0x2000u : 0x1000u;
    return state & mask;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    ListView o = ListOf(this);
    if (!o || !o.Valid(item))
        return FALSE;
    o.view->scrollTo(o.Row(item));
    return TRUE;
}

BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) const {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t || !order)
        return FALSE;
    const int columns = t->header()->count();
    // A negative count, the default, or one that is too large becomes the number of columns, so
    // the array needs room for that many. With column 2 of three dragged to the front, the result
    // is 2, 0, 1.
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
    // A scroll bar holds its value within its range, so scrolling past an end stops there and the
    // call still returns TRUE.
    across->setValue(across->value() + size.cx);
    QScrollBar *down = t->verticalScrollBar();
    down->setValue(down->value() + size.cy);
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT) const {
    auto *t = WidgetAs<QTreeView>(this);
    if (!t || !rect || item < 0 || item >= GetItemCount())
        return FALSE;
    // The row starts where the column shown first starts (whatever its number, after a header drag);
    // its place in the viewport already counts the sideways scroll.
    QRect r = t->visualRect(t->model()->index(item, std::max(0, t->header()->logicalIndex(0))));
    r.setWidth(t->header()->length());
    // Turns viewport coordinates into those of the list, where the header takes up room above the
    // rows; HitTest maps the other way. QRect's right() and bottom() are the last pixels inside
    // while a RECT ends one past them, hence the + 1 below: left 0 and width 100 give right 100.
    r.translate(t->viewport()->pos());
    *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

int CListCtrl::GetTopIndex() const {
    ListView o = ListOf(this);
    if (!o)
        return 0;
    const QModelIndex top = o.view->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListCtrl::GetCountPerPage() const {
    auto *t = WidgetAs<QTreeView>(this);
    // An empty list has no row to measure, so 16 pixels are taken per row: a viewport 100 high
    // gives 6.
    if (!t || GetItemCount() == 0)
        return t ? std::max(1, t->viewport()->height() / 16) : 0;
    // The first row stands for all of them. Its rectangle can be empty, for instance when its
    // column is hidden, and the minimum of 1 then prevents a division by zero. Rows shown in part
    // are not counted: 100 pixels at 18 a row give 5.
    const int rowHeight = std::max(1, t->visualRect(t->model()->index(0, 0)).height());
    return std::max(1, t->viewport()->height() / rowHeight);
}

int CListCtrl::HitTest(CPoint point, UINT *flags) const {
    ListView o = ListOf(this);
    // The point is relative to the list including its header, while indexAt expects viewport
    // coordinates.
    const QModelIndex at =
        o ? o.view->indexAt(o.view->viewport()->mapFrom(o.view, QPoint(point.x, point.y))) : QModelIndex();
    if (flags)
        *flags = at.isValid() ? LVHT_ONITEM : LVHT_NOWHERE;
    return at.isValid() ? at.row() : -1;
}

// The cast is unchecked, so hdr must belong to an NMLVDISPINFO. An empty image function is allowed
// and yields -1, but cellText has to be callable whenever a text is asked for.
void AnswerDispInfo(NMHDR *hdr, const std::function<CString(int, int)> &cellText,
                    const std::function<int(int)> &image) {
    LVITEM &item = reinterpret_cast<NMLVDISPINFO *>(hdr)->item;
    if (item.mask & LVIF_IMAGE)
        item.iImage = image ? image(item.iItem) : -1;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const CString text = cellText(item.iItem, item.iSubItem);
        // cchTextMax includes the terminating null, so one place is held back: with room for 5,
        // "Station" is cut to "Stat".
        const int length = std::min(text.GetLength(), item.cchTextMax - 1);
        std::copy_n(text.GetString(), length, item.pszText);
        item.pszText[length] = L'\0';
    }
}
