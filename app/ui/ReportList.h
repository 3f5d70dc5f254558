#pragma once

#include <Listing.h>

#include <functional>
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <vector>

namespace qnr {

// The rows of a report list, held as plain data.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int TagRole = Qt::UserRole + 1;

    void setColumns(std::vector<ReportColumn> columns);
    const std::vector<ReportColumn>& columns() const { return m_columns; }

    void clear();
    // Appends in one step: views repaint once, not per row.
    void appendRows(std::vector<ReportRow> rows);
    void appendRows(ReportRows rows);
    void appendRow(ReportRow row);
    void removeRow(int row);

    // A copy of the row; for many rows, read the cells and colours below.
    ReportRow rowAt(int row) const { return m_rows.row(row); }
    void setRow(int row, const ReportRow& line);
    QString text(int row, int column) const { return m_rows.text(row, column).toString(); }
    QStringView textView(int row, int column) const { return m_rows.text(row, column); }
    QVariant tag(int row) const { return m_rows.tag(row); }
    QColor rowColor(int row) const { return m_rows.color(row); }
    void setRowColor(int row, const QColor& color);
    void setCellColor(int row, int column, const QColor& color);
    void setText(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    std::vector<ReportColumn> m_columns;
    ReportRows m_rows;
};

// The list view the working windows use for their reports: columns made in code
// with widths as fractions of the list's width, one model holding the rows,
// sorting off unless asked for, optional alternate shading.
class ReportListView : public QTableView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    ReportListModel* listModel() const { return m_model; }
    QHeaderView* header() const { return horizontalHeader(); }

    // Headers "-" make the hidden key columns (0.001 of the width).
    void setColumns(const std::vector<ReportColumn>& columns);
    void setSortingAllowed(bool allowed);

    // Fills the list from rows made by `makeRow` for i in [0, count), reporting
    // progress every `step` rows (value, maximum).
    void fill(int count, const std::function<ReportRow(int)>& makeRow,
              const std::function<void(int, int)>& progress = {}, int step = 500);

    // After the rows change (once the changes of one turn of the event loop are in,
    // or when called): a narrow column (codes, numbers, amounts, dates) whose values
    // are wider than its share of the width gets the width of its widest value,
    // taken from the wide text columns (a share of 0.15 or more). Room left at the
    // right then goes to wide columns whose values are cut. Hidden key columns and
    // widths the user set by hand stay as they are.
    void fitColumnsToContents();

    int selectedRow() const;
    void selectRow(int row);

Q_SIGNALS:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyWidths();
    void makeRoomForNarrowColumns(const std::vector<int>& need, const std::vector<int>& width,
                                  const std::vector<int>& floor, const std::vector<bool>& fixed, int wanted, int spare,
                                  int used);

    ReportListModel* m_model;
    // Columns follow the list's width until the user sizes one by hand.
    bool m_applyingWidths = false;
    bool m_userSized = false;
    bool m_fitted = false;     // fitted to its contents after the last fill
    bool m_fitPending = false; // rows changed since the last fit
    // Widths set by hand, kept from one start to the next under "window/list".
    QString memoryKey() const;
    void restoreWidths();
    bool m_headerPressed = false;
    bool m_resizedByHand = false;
    bool m_widthsRestored = false;
};

} // namespace qnr
