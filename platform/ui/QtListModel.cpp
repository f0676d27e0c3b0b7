#include "platform/ui/QtListModel.h"

#include "platform/ui/ListViewItems.h"
#include "platform/ui/QtWindow.h"

#include <algorithm>

namespace platform::detail {

namespace {

constexpr int kTextLimit = 260;

// The parent answers even while the list changes quietly: it is asked, not told.
void Ask(QTreeView *view, NMLVDISPINFO &info) {
    WindowImpl *impl = ImplOf(view);
    CWnd *parent = impl ? impl->Parent() : nullptr;
    if (!parent)
        return;
    info.hdr.hwndFrom = impl->hwnd;
    info.hdr.idFrom = impl->id;
    info.hdr.code = LVN_GETDISPINFO;
    parent->SendMessage(WM_NOTIFY, WPARAM(impl->id), LPARAM(&info.hdr));
}

} // namespace

OwnerDataModel::OwnerDataModel(QTreeView *view) : QAbstractTableModel(view), m_view(view) {}

int OwnerDataModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int OwnerDataModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString OwnerDataModel::Text(int row, int column) const {
    if (row < 0 || row >= m_rows)
        return {};
    wchar_t buffer[kTextLimit] = {};
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = kTextLimit;
    Ask(m_view, info);
    // The parent either fills the buffer or points at a text of its own.
    if (!info.item.pszText)
        return {};
    buffer[kTextLimit - 1] = L'\0';
    return QString::fromWCharArray(info.item.pszText);
}

int OwnerDataModel::Image(int row) const {
    if (row < 0 || row >= m_rows)
        return -1;
    NMLVDISPINFO info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = row;
    info.item.iImage = -1;
    Ask(m_view, info);
    return info.item.iImage;
}

QVariant OwnerDataModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= int(m_columns.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == 0 && !m_icons.empty()) {
            const int image = Image(index.row());
            if (image >= 0 && std::size_t(image) < m_icons.size())
                return m_icons[std::size_t(image)];
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[std::size_t(index.column())].alignment);
    default:
        return {};
    }
}

QVariant OwnerDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[std::size_t(section)].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[std::size_t(section)].alignment);
    return {};
}

void OwnerDataModel::InsertColumn(int at, const QString &heading, Qt::Alignment alignment) {
    at = std::clamp(at, 0, int(m_columns.size()));
    beginInsertColumns({}, at, at);
    m_columns.insert(m_columns.begin() + at, Column{heading, alignment});
    endInsertColumns();
}

void OwnerDataModel::RemoveColumn(int column) {
    if (column < 0 || column >= int(m_columns.size()))
        return;
    beginRemoveColumns({}, column, column);
    m_columns.erase(m_columns.begin() + column);
    endRemoveColumns();
}

void OwnerDataModel::InsertRows(int at, int count) {
    if (count <= 0)
        return;
    at = std::clamp(at, 0, m_rows);
    beginInsertRows({}, at, at + count - 1);
    m_rows += count;
    endInsertRows();
}

void OwnerDataModel::RemoveRows(int at, int count) {
    if (at < 0 || count <= 0 || at >= m_rows)
        return;
    count = std::min(count, m_rows - at);
    beginRemoveRows({}, at, at + count - 1);
    m_rows -= count;
    endRemoveRows();
}

void OwnerDataModel::SetRowCount(int count) {
    count = std::max(0, count);
    if (count > m_rows)
        InsertRows(m_rows, count - m_rows);
    else if (count < m_rows)
        RemoveRows(count, m_rows - count);
}

void OwnerDataModel::Refresh(int first, int last) {
    first = std::max(0, first);
    last = std::min(last, m_rows - 1);
    if (first > last || m_columns.empty())
        return;
    dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1));
}

void OwnerDataModel::SetIcons(std::vector<QIcon> icons) {
    m_icons = std::move(icons);
    Refresh(0, m_rows - 1);
}

OwnerDataModel *OwnerDataOf(QWidget *widget) {
    auto *view = qobject_cast<QTreeView *>(widget);
    return view ? dynamic_cast<OwnerDataModel *>(view->model()) : nullptr;
}

} // namespace platform::detail
