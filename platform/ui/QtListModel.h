// The models behind a report list view. Of style LVS_OWNERDATA: the model holds the row count and the
// columns and asks the list's parent for the texts and images of the rows the view draws
// (LVN_GETDISPINFO), so a list of any length costs only the rows on screen. Every other list holds its
// rows in a HeldRowsModel: each row's texts in one UTF-8 string with its image number, item data and
// check, about 150 bytes a row of eight short cells, and a row added or changed costs the same at the
// 100 000th row as at the first.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QTreeView>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

class OwnerDataModel : public QAbstractTableModel {
public:
    explicit OwnerDataModel(QTreeView *view);
    // False for an owner-data list; a HeldRowsModel holds its rows.
    virtual bool Holds() const { return false; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    virtual void InsertColumn(int at, const QString &heading, Qt::Alignment alignment);
    virtual void RemoveColumn(int column);
    // Rows appear or go at a place (the view keeps the selection of the others) or at the end.
    void InsertRows(int at, int count);
    virtual void RemoveRows(int at, int count);
    void SetRowCount(int count);
    // The rows from first to last are asked for again at the next paint.
    void Refresh(int first, int last);
    void SetIcons(std::vector<QIcon> icons);

    // The parent's answer for one cell: its text (LVIF_TEXT) and, for column 0, its image (LVIF_IMAGE).
    virtual QString Text(int row, int column) const;
    virtual int Image(int row) const;

protected:
    struct Column {
        QString heading;
        Qt::Alignment alignment;
    };
    QTreeView *m_view;
    int m_rows = 0;
    std::vector<Column> m_columns;
    std::vector<QIcon> m_icons;
};

// The rows of a list that holds them (any list view but LVS_OWNERDATA).
class HeldRowsModel : public OwnerDataModel {
public:
    struct Row {
        std::string texts;   // the cells' texts in UTF-8, each ended by a 0 byte (no text holds one)
        qulonglong data = 0; // SetItemData
        int image = -1;
        bool checked = false;
    };

    using OwnerDataModel::OwnerDataModel;
    bool Holds() const override { return true; }

    QString Text(int row, int column) const override;
    int Image(int row) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A check box tapped by the surveyor.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // A new column's cells are empty; the cells of a removed column go with it.
    void InsertColumn(int at, const QString &heading, Qt::Alignment alignment) override;
    void RemoveColumn(int column) override;
    void InsertHeldRows(int at, std::vector<Row> rows);
    void RemoveRows(int at, int count) override;
    bool Valid(int row) const { return row >= 0 && row < m_rows; }
    // The row's text of a column from 0 on (one beyond the columns too: a list without columns shows
    // column 0 in the one column the view makes for it).
    void SetText(int row, int column, std::string_view utf8);
    void SetData(int row, qulonglong data) { m_held[std::size_t(row)].data = data; }
    qulonglong Data(int row) const { return m_held[std::size_t(row)].data; }
    void SetImage(int row, int image);
    // Check boxes shown (LVS_EX_CHECKBOXES); hidden, every row is unchecked again.
    void SetCheckBoxes(bool shown);
    bool CheckBoxes() const { return m_checkBoxes; }
    void SetChecked(int row, bool checked);
    bool Checked(int row) const { return m_held[std::size_t(row)].checked; }
    // Told of each change of a row's check (by the surveyor or SetChecked): the row and its check.
    std::function<void(int row, bool checked)> onCheck;

private:
    std::vector<Row> m_held;
    bool m_checkBoxes = false;
};

// The model of a report list view widget (owner data or held rows); nullptr for any other widget.
OwnerDataModel *OwnerDataOf(QWidget *widget);

// The texts of a held row's cells (UTF-8), column 0 first, in its storage form.
std::string HeldRowTexts(const std::vector<std::string> &cells);

} // namespace platform::detail
