/*
 * Presents a QTreeWidget through item handles. A handle is the QTreeWidgetItem pointer itself, so
 * it holds until that item or one of its ancestors is deleted. The image indices and the caller's
 * data live in data roles of the item, and the image list's handle in a property of the widget,
 * from which ApplyImage sets the icon. Expand asks the parent before it changes an item.
 */
#include "platform/ui/CTreeCtrl.h"

#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"

#include <QPixmap>
#include <QTreeWidget>

using namespace platform::detail;

namespace {

constexpr int ImageRole = Qt::UserRole + 1;
constexpr int SelectedImageRole = Qt::UserRole + 2;
constexpr int DataRole = Qt::UserRole;
constexpr const char *ImageListProperty = "imageList";

// The TVI_ values are markers and must not be dereferenced. They become null, which callers take
// as the top level, as the end of the list or as no item, depending on the argument.
QTreeWidgetItem *ItemOf(HTREEITEM h) {
    return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST ? nullptr
                                                            : reinterpret_cast<QTreeWidgetItem *>(h);
}
HTREEITEM HandleOf(QTreeWidgetItem *item) {
    return reinterpret_cast<HTREEITEM>(item);
}

HIMAGELIST ImageListOf(const QTreeWidget *t) {
    return static_cast<HIMAGELIST>(t->property(ImageListProperty).value<void *>());
}

// An index of -1 or past the end clears the icon, as does a missing list; a list of four images
// accepts 0 to 3.
void ApplyImage(const QTreeWidget *t, QTreeWidgetItem *item) {
    HIMAGELIST list = ImageListOf(t);
    const int image = item->data(0, ImageRole).toInt();
    if (list && image >= 0 && image < int(list->images.size()))
        item->setIcon(0, QIcon(QPixmap::fromImage(list->images[std::size_t(image)])));
    else
        item->setIcon(0, QIcon());
}

// Notifications of an Expand by code: expanding first, the Qt signal then sends expanded.
class ExpandingByCode {
public:
    // Marks the widget for the lifetime of this object; the destructor clears the mark on
    // whichever path the scope is left.
    explicit ExpandingByCode(QTreeWidget *t) : m_tree(t) { t->setProperty("expanding", true); }
    ~ExpandingByCode() { m_tree->setProperty("expanding", false); }

private:
    QTreeWidget *m_tree;
};

} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id) {
    return CWnd::Create(WC_TREEVIEW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return nullptr;
    // Created without a parent, so the data and icon are set before the tree knows the item and no
    // change signals go out for them.
    auto *item = new QTreeWidgetItem(QStringList(QString::fromWCharArray(text ? text : L"")));
    item->setData(0, ImageRole, image);
    item->setData(0, SelectedImageRole, selectedImage);
    ApplyImage(t, item);
    QTreeWidgetItem *p = ItemOf(parent);
    const int count = p ? p->childCount() : t->topLevelItemCount();
    // Appending is the default and covers TVI_LAST and null.
    int at = count;
    // Tested before ItemOf, which would turn TVI_FIRST into null and so append. After the child at
    // index 1 the new item gets index 2; an `after` that is not a child of parent has index -1 and
    // so puts the item first.
    if (after == TVI_FIRST)
        at = 0;
    else if (QTreeWidgetItem *a = ItemOf(after))
        at = (p ? p->indexOfChild(a) : t->indexOfTopLevelItem(a)) + 1;
    Quietly(this, [&] {
        if (p)
            p->insertChild(at, item);
        else
            t->insertTopLevelItem(at, item);
    });
    return HandleOf(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
    // Both images are index 0, so with an image list set the item shows the first image.
    return InsertItem(text, 0, 0, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    if (item == TVI_ROOT)
        return DeleteAllItems();
    QTreeWidgetItem *i = ItemOf(item);
    if (!i || !WidgetAs<QTreeWidget>(this))
        return FALSE;
    // The destructor detaches the item from the tree and deletes its whole subtree, so the handles
    // of all its descendants become invalid too.
    delete i;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return FALSE;
    t->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return 0;
    UINT n = 0;
    // The iterator visits items at all depths, also those under collapsed parents.
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        ++n;
    return n;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    auto *t = WidgetAs<QTreeWidget>(this);
    return t && t->topLevelItemCount() ? HandleOf(t->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    if (item == TVI_ROOT)
        return GetRootItem();
    QTreeWidgetItem *i = ItemOf(item);
    return i && i->childCount() ? HandleOf(i->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    QTreeWidgetItem *i = ItemOf(item);
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!i || !t)
        return nullptr;
    QTreeWidgetItem *p = i->parent();
    const int at = p ? p->indexOfChild(i) : t->indexOfTopLevelItem(i);
    // Past the last sibling Qt returns null, which becomes a null handle and ends a caller's loop.
    QTreeWidgetItem *next = p ? p->child(at + 1) : t->topLevelItem(at + 1);
    return HandleOf(next);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    QTreeWidgetItem *i = ItemOf(item);
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!i || !t)
        return nullptr;
    QTreeWidgetItem *p = i->parent();
    const int at = p ? p->indexOfChild(i) : t->indexOfTopLevelItem(i);
    if (at <= 0)
        return nullptr;
    return HandleOf(p ? p->child(at - 1) : t->topLevelItem(at - 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    QTreeWidgetItem *i = ItemOf(item);
    // A top-level item has no parent in Qt, so the result is null and not TVI_ROOT.
    return i ? HandleOf(i->parent()) : nullptr;
}

// The root and caret codes ignore item; an unknown code gives null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    switch (code) {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(item);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(item);
    case TVGN_PARENT:
        return GetParentItem(item);
    case TVGN_CHILD:
        return GetChildItem(item);
    case TVGN_CARET:
        return GetSelectedItem();
    default:
        return nullptr;
    }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    if (item == TVI_ROOT)
        return GetRootItem() != nullptr;
    QTreeWidgetItem *i = ItemOf(item);
    return i && i->childCount() > 0;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    auto *t = WidgetAs<QTreeWidget>(this);
    // Reports the current item, which SelectItem sets, and not Qt's list of selected items.
    return t ? HandleOf(t->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!t)
        return FALSE;
    QTreeWidgetItem *i = ItemOf(item);
    // Null or a TVI_ marker clears the current item, and the call still returns TRUE. This is not
    // wrapped in Quietly, unlike insertion.
    t->setCurrentItem(i);
    if (i)
        i->setSelected(true);
    return TRUE;
}

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
    if (code == TVGN_CARET)
        return SelectItem(item);
    // Codes other than TVGN_CARET only scroll the item into view and leave the selection as it is.
    return EnsureVisible(item);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    QTreeWidgetItem *i = ItemOf(item);
    return i ? FromQString(i->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    QTreeWidgetItem *i = ItemOf(item);
    if (!i)
        return FALSE;
    i->setText(0, QString::fromWCharArray(text ? text : L""));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int &image, int &selectedImage) const {
    QTreeWidgetItem *i = ItemOf(item);
    if (!i)
        return FALSE;
    image = i->data(0, ImageRole).toInt();
    selectedImage = i->data(0, SelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    QTreeWidgetItem *i = ItemOf(item);
    auto *t = WidgetAs<QTreeWidget>(this);
    if (!i || !t)
        return FALSE;
    i->setData(0, ImageRole, image);
    i->setData(0, SelectedImageRole, selectedImage);
    // The icon does not follow the roles by itself, so it is set again after they change.
    ApplyImage(t, i);
    return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    QTreeWidgetItem *i = ItemOf(item);
    if (!i)
        return FALSE;
    // Stored as a 64-bit number, so a pointer fits. The tree does not own what it points to, and
    // deleting the item does not free it.
    i->setData(0, DataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    QTreeWidgetItem *i = ItemOf(item);
    // An item whose data was never set gives 0, the same as a missing item.
    return i ? DWORD_PTR(i->data(0, DataRole).toULongLong()) : 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    QTreeWidgetItem *i = ItemOf(item);
    if (!i)
        return 0;
    UINT state = 0;
    if (i->isExpanded())
        state |= TVIS_EXPANDED;
    if (i->isSelected())
        state |= TVIS_SELECTED;
    return state & mask;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    auto *t = WidgetAs<QTreeWidget>(this);
    QTreeWidgetItem *i = ItemOf(item);
    if (!t || !i)
        return FALSE;
    // Keeps only the action bits, so TVE_COLLAPSERESET can be combined with a collapse. A toggle
    // expands a collapsed item and collapses an expanded one.
    const UINT action = code & TVE_TOGGLE;
    const bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !i->isExpanded());
    // An item already in the wanted state sends no notification and counts as success.
    if (expand != i->isExpanded()) {
        NMTREEVIEW nm{};
        nm.hdr.code = TVN_ITEMEXPANDING;
        nm.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew.hItem = item;
        nm.itemNew.state = i->isExpanded() ? TVIS_EXPANDED : 0;
        // A non-zero answer refuses the change; the children are then kept as well, even with
        // TVE_COLLAPSERESET.
        if (Impl()->NotifyParent(nm.hdr))
            return FALSE;
        // Must live across setExpanded, which emits Qt's signal before it returns.
        ExpandingByCode byCode(t);
        i->setExpanded(expand);
    }
    // Runs also when the item was already collapsed. The children are detached before they are
    // deleted, and their handles become invalid.
    if (!expand && (code & TVE_COLLAPSERESET)) {
        const auto children = i->takeChildren();
        qDeleteAll(children);
    }
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
    auto *t = WidgetAs<QTreeWidget>(this);
    QTreeWidgetItem *i = ItemOf(item);
    if (!t || !i)
        return FALSE;
    t->scrollToItem(i);
    return TRUE;
}

// The second parameter is ignored, so there is one list for the whole tree. The tree keeps only a
// pointer to it and does not take ownership. Existing items get their icons anew; a null list
// clears them.
CImageList *CTreeCtrl::SetImageList(CImageList *list, int) {
    CImageList *old = m_images;
    m_images = list;
    if (auto *t = WidgetAs<QTreeWidget>(this)) {
        t->setProperty(ImageListProperty,
                       QVariant::fromValue<void *>(list ? list->GetSafeHandle() : nullptr));
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            ApplyImage(t, *it);
    }
    return old;
}

CImageList *CTreeCtrl::GetImageList(int) const {
    return m_images;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL) const {
    auto *t = WidgetAs<QTreeWidget>(this);
    QTreeWidgetItem *i = ItemOf(item);
    if (!t || !i || !rect)
        return FALSE;
    QRect r = t->visualItemRect(i);
    // visualItemRect is relative to the viewport; moving it by the viewport's position gives
    // coordinates of the control, which HitTest takes too.
    r.translate(t->viewport()->pos());
    *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    // An item that is not laid out, such as one under a collapsed parent, has an invalid rectangle
    // and gives FALSE.
    return r.isValid();
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT *flags) const {
    auto *t = WidgetAs<QTreeWidget>(this);
    // Qt looks items up in viewport coordinates, so the point is mapped from the control first.
    QTreeWidgetItem *i = t ? t->itemAt(t->viewport()->mapFrom(t, QPoint(point.x, point.y))) : nullptr;
    // The flags tell only whether an item was hit, not which part of it.
    if (flags)
        *flags = i ? TVHT_ONITEM : TVHT_NOWHERE;
    return HandleOf(i);
}
