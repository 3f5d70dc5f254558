/*
 * Column sizing, row colouring and selection helpers for a QTableWidget or a ReportListView, all
 * working through the list's model. Positions given to ColorListRow are 1-based, while the model's
 * rows are 0-based.
 */
#include "ListUtilities.h"

#include "ReportList.h"

#include <cmath>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace qnr {

void AutoSizeGridColumns(QTableWidget* grid, const QWidget* window)
{
    const QFontMetrics fm(window ? window->font() : grid->font());
    // There are 1440 twips to the inch. At 96 dpi a twip is 96/1440 pixels, so the 100-twip margin
    // is lround(6.67) = 7 pixels.
    const double pixelsPerTwip = (window ? window->logicalDpiX() : grid->logicalDpiX()) / 1440.0;
    const int extra = int(std::lround(100 * pixelsPerTwip));
    auto widen = [&](int column, const QString& text) {
        const int wanted = fm.horizontalAdvance(text) + extra;
        if (wanted > grid->columnWidth(column))
            grid->setColumnWidth(column, wanted);
    };
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (const QTableWidgetItem* header = grid->horizontalHeaderItem(c))
            widen(c, header->text());
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (const QTableWidgetItem* item = grid->item(r, c))
                widen(c, item->text());
        }
    }
}

void LV_AutoSizeColumn(ReportListView* list, int column)
{
    const int columns = list->listModel()->columnCount();
    const QFontMetrics fm(list->font());
    auto fit = [&](int c) {
        int widest = 0;
        const int rows = list->listModel()->rowCount();
        for (int r = 0; r < rows; ++r)
            widest = std::max(widest, fm.horizontalAdvance(list->listModel()->text(r, c)));
        // Padding is 12 pixels, so an empty list fits each column to 12.
        list->header()->resizeSection(c, widest + 12);
    };
    // Any column index out of range, not only a negative one, fits every column.
    if (column >= 0 && column < columns)
        fit(column);
    else
        for (int c = 0; c < columns; ++c)
            fit(c);
    list->viewport()->update();
}

void ColorListRow(ReportListView* list, int position, const QColor& color)
{
    // Position 1 is model row 0. An out-of-range position does nothing: no colour and no
    // selection.
    const int row = position - 1;
    if (row < 0 || row >= list->listModel()->rowCount())
        return;
    list->listModel()->setRowColor(row, color);
    list->selectRow(row);
}

bool SelectLastRowOfColor(ReportListView* list, const QColor& color)
{
    const ReportListModel* model = list->listModel();
    for (int i = model->rowCount() - 1; i >= 0; --i) {
        if (model->rowColor(i) == color) {
            // Converts back to a 1-based position for ColorListRow, which sets the same colour
            // again and selects the row.
            ColorListRow(list, i + 1, color);
            return true;
        }
    }
    return false;
}

void AlternateBackground(ReportListView* list, const QColor& first, const QColor& second)
{
    // An empty list keeps its palette and plain rows.
    if (list->listModel()->rowCount() == 0)
        return;
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, first);
    pal.setColor(QPalette::AlternateBase, second);
    list->setPalette(pal);
    list->setAlternatingRowColors(true);
}

} // namespace qnr
