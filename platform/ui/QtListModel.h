// The model behind a list view of style LVS_OWNERDATA: it holds the row count and the columns and asks
// the list's parent for the texts and images of the rows the view draws (LVN_GETDISPINFO), so a list of
// any length costs only the rows on screen.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QTreeView>

#include <vector>

namespace platform::detail {

class OwnerDataModel : public QAbstractTableModel {
public:
    explicit OwnerDataModel(QTreeView *view);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void InsertColumn(int at, const QString &heading, Qt::Alignment alignment);
    void RemoveColumn(int column);
    // Rows appear or go at a place (the view keeps the selection of the others) or at the end.
    void InsertRows(int at, int count);
    void RemoveRows(int at, int count);
    void SetRowCount(int count);
    // The rows from first to last are asked for again at the next paint.
    void Refresh(int first, int last);
    void SetIcons(std::vector<QIcon> icons);

    // The parent's answer for one cell: its text (LVIF_TEXT) and, for column 0, its image (LVIF_IMAGE).
    QString Text(int row, int column) const;
    int Image(int row) const;

private:
    struct Column {
        QString heading;
        Qt::Alignment alignment;
    };
    QTreeView *m_view;
    int m_rows = 0;
    std::vector<Column> m_columns;
    std::vector<QIcon> m_icons;
};

// The owner-data model of a list view widget; nullptr for a list that holds its own rows.
OwnerDataModel *OwnerDataOf(QWidget *widget);

} // namespace platform::detail
