/*
 * Feeds a report list's tree view with rows, cell texts and icons. The view calls data(), which
 * gets its answers from the virtual Text and Image: the base class sends the list's parent a
 * notification for each, while HeldRowsModel reads its own rows, so both kinds share the rest of
 * data(). Changes to rows and columns run between Qt's begin and end calls, which keep the view's
 * selection and indices in step. In a HeldRowsModel m_rows has to equal the size of m_held, so its
 * rows enter through InsertHeldRows and not InsertRows.
 */
#include "platform/ui/QtListModel.h"

#include "platform/ui/ListViewItems.h"
#include "platform/ui/QtWindow.h"

#include <algorithm>

namespace platform::detail {

namespace {

// The longest cell text an owner-data list asks its parent for: more than any line of the survey files holds,
// so a name or code shows whole as it does in a list that keeps its texts.
constexpr int kTextLimit = 4096;

// The parent answers even while the list changes quietly: it is asked, not told.
void Ask(QTreeView *view, NMLVDISPINFO &info) {
    // The parent writes its answer into info before SendMessage returns. Without a parent info
    // stays as the caller prepared it, which reads as an empty text or no image.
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
    // Ends the text even if the parent filled the buffer to its last character, since
    // fromWCharArray reads up to the terminating 0.
    buffer[kTextLimit - 1] = L'\0';
    return QString::fromWCharArray(info.item.pszText);
}

int OwnerDataModel::Image(int row) const {
    if (row < 0 || row >= m_rows)
        return -1;
    NMLVDISPINFO info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = row;
    // Set beforehand so that a parent that leaves the field alone means no image.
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
        // Without icons the parent is not asked for an image at all, and an image number outside
        // the icon list gives no icon.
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
    // A position below 0 becomes the front and one past the end appends.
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
    // Cuts the range at the last row: 5 rows from row 8 of 10 removes 2.
    count = std::min(count, m_rows - at);
    beginRemoveRows({}, at, at + count - 1);
    m_rows -= count;
    endRemoveRows();
}

// Only the difference is added or removed at the end, so the remaining rows keep their state in
// the view: going from 10 to 7 removes rows 7 to 9. RemoveRows is virtual, so a model that holds
// rows drops them too.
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
    // Without rows or columns there is no valid index to report.
    if (first > last || m_columns.empty())
        return;
    dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1));
}

void OwnerDataModel::SetIcons(std::vector<QIcon> icons) {
    m_icons = std::move(icons);
    Refresh(0, m_rows - 1);
}

// ---- Held rows ----

namespace {

// Where cell column starts in texts and how long it is; an empty cell past the last one stored.
std::pair<std::size_t, std::size_t> CellOf(const std::string &texts, int column) {
    // Walks the 0 bytes that end the cells. In "ab", "", "cd", stored in 7 bytes, column 0 is {0,
    // 2}, column 1 is {3, 0}, column 2 is {4, 2} and column 3 or later is {7, 0}. A start equal to
    // the string's size therefore means that the cell is not stored, which tells it from a stored
    // empty one; the callers that change texts rely on this.
    std::size_t start = 0;
    for (int c = 0; c < column; ++c) {
        const std::size_t end = texts.find('\0', start);
        if (end == std::string::npos)
            return {texts.size(), 0};
        start = end + 1;
    }
    const std::size_t end = texts.find('\0', start);
    return {start, end == std::string::npos ? 0 : end - start};
}

} // namespace

// Each cell costs its bytes plus one for the ending 0. A 0 byte inside a cell would split it and
// shift the cells after it.
std::string HeldRowTexts(const std::vector<std::string> &cells) {
    std::size_t length = 0;
    for (const std::string &cell : cells)
        length += cell.size() + 1;
    std::string texts;
    texts.reserve(length);
    for (const std::string &cell : cells) {
        texts += cell;
        texts += '\0';
    }
    return texts;
}

QString HeldRowsModel::Text(int row, int column) const {
    if (!Valid(row) || column < 0)
        return {};
    const std::string &texts = m_held[std::size_t(row)].texts;
    const auto [start, length] = CellOf(texts, column);
    return QString::fromUtf8(texts.data() + start, qsizetype(length));
}

int HeldRowsModel::Image(int row) const {
    return Valid(row) ? m_held[std::size_t(row)].image : -1;
}

QVariant HeldRowsModel::data(const QModelIndex &index, int role) const {
    if (role == Qt::CheckStateRole) {
        if (!m_checkBoxes || !index.isValid() || index.column() != 0 || !Valid(index.row()))
            return {};
        return m_held[std::size_t(index.row())].checked ? Qt::Checked : Qt::Unchecked;
    }
    // For the other roles the base class calls back into this class's Text and Image.
    return OwnerDataModel::data(index, role);
}

Qt::ItemFlags HeldRowsModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = OwnerDataModel::flags(index);
    if (m_checkBoxes && index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool HeldRowsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !m_checkBoxes || !index.isValid() || index.column() != 0 ||
        !Valid(index.row()))
        return false;
    // A tap takes the same path as a call from the program, so the view and onCheck are told in
    // both cases. A partial check counts as unchecked.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void HeldRowsModel::InsertColumn(int at, const QString &heading, Qt::Alignment alignment) {
    // Clamped as in the base class, so that the texts shift at the same place as the column list.
    at = std::clamp(at, 0, int(m_columns.size()));
    // The cells right of the new column move right; rows with fewer cells have nothing to move.
    for (Row &row : m_held) {
        // One 0 byte at the cell's start makes the new empty cell: "ab", "cd" with a column put in
        // at 1 becomes "ab", "", "cd".
        const auto [start, length] = CellOf(row.texts, at);
        if (start < row.texts.size())
            row.texts.insert(start, 1, '\0');
    }
    OwnerDataModel::InsertColumn(at, heading, alignment);
}

void HeldRowsModel::RemoveColumn(int column) {
    if (column < 0 || column >= int(m_columns.size()))
        return;
    for (Row &row : m_held) {
        // The cell goes together with its ending 0 byte; were that left, an empty cell would
        // remain and the cells to the right would not move left.
        const auto [start, length] = CellOf(row.texts, column);
        if (start < row.texts.size())
            row.texts.erase(start, length + 1);
    }
    OwnerDataModel::RemoveColumn(column);
}

void HeldRowsModel::InsertHeldRows(int at, std::vector<Row> rows) {
    if (rows.empty())
        return;
    at = std::clamp(at, 0, m_rows);
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_held.insert(m_held.begin() + at, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    // Taken from the vector itself, inside the begin and end calls, so that the count the view
    // reads matches the rows held.
    m_rows = int(m_held.size());
    endInsertRows();
}

void HeldRowsModel::RemoveRows(int at, int count) {
    if (at < 0 || count <= 0 || at >= m_rows)
        return;
    count = std::min(count, m_rows - at);
    beginRemoveRows({}, at, at + count - 1);
    m_held.erase(m_held.begin() + at, m_held.begin() + at + count);
    m_rows = int(m_held.size());
    endRemoveRows();
}

void HeldRowsModel::SetText(int row, int column, std::string_view utf8) {
    if (!Valid(row) || column < 0)
        return;
    std::string &texts = m_held[std::size_t(row)].texts;
    // A stored cell is replaced in place, and the cells after it keep their columns because the
    // ending 0 byte is not touched. The new text must not contain a 0 byte.
    const auto [start, length] = CellOf(texts, column);
    if (start < texts.size()) {
        texts.replace(start, length, utf8);
    } else {
        // Empty cells up to the column, then its text.
        const auto stored = std::count(texts.begin(), texts.end(), '\0');
        // The number of 0 bytes is the number of cells stored. With one cell stored and column 3
        // asked for, 3 - 1 = 2 empty cells are added for columns 1 and 2. The difference is never
        // negative, since this branch is reached only when the column is not stored.
        texts.append(std::size_t(column - stored), '\0');
        texts += utf8;
        texts += '\0';
    }
    // A text beyond the columns is kept, but there is no index to report for it.
    if (column < int(m_columns.size()))
        dataChanged(index(row, column), index(row, column));
}

void HeldRowsModel::SetImage(int row, int image) {
    if (!Valid(row))
        return;
    m_held[std::size_t(row)].image = image;
    if (!m_columns.empty())
        dataChanged(index(row, 0), index(row, 0));
}

void HeldRowsModel::SetCheckBoxes(bool shown) {
    if (shown == m_checkBoxes)
        return;
    m_checkBoxes = shown;
    // The checks are cleared directly, without calling onCheck for the rows.
    if (!shown)
        for (Row &row : m_held)
            row.checked = false;
    if (m_rows > 0 && !m_columns.empty())
        dataChanged(index(0, 0), index(m_rows - 1, 0));
}

void HeldRowsModel::SetChecked(int row, bool checked) {
    if (!Valid(row))
        return;
    m_held[std::size_t(row)].checked = checked;
    if (!m_columns.empty())
        dataChanged(index(row, 0), index(row, 0));
    // Called last, so the callback already reads the new check from Checked(). It also runs when
    // the row had this check before.
    if (onCheck)
        onCheck(row, checked);
}

OwnerDataModel *OwnerDataOf(QWidget *widget) {
    auto *view = qobject_cast<QTreeView *>(widget);
    // The models do not declare Q_OBJECT, so qobject_cast cannot tell them apart and dynamic_cast
    // is used. A null widget gives nullptr as well.
    return view ? dynamic_cast<OwnerDataModel *>(view->model()) : nullptr;
}

} // namespace platform::detail
