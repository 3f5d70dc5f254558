/*
 * Turns rows of Moves results into report-list rows for the documents list, the quotation
 * documents and the item lines. MovesColumns finds the column positions once per result, so the
 * row writers can index by number. writeMovesRow writes a documents row straight into the list's
 * text buffer, and movesRow wraps it to give a single row object. Each column list pairs captions
 * with width shares and alignment, in the same order the matching writer produces cells.
 */
#include "DocumentRows.h"

#include "MovesQueries.h"

#include <Formatting.h>

namespace qnr::documents {

// Each field holds the position of its named column in this result set, so one object serves every
// row of the same set.
MovesColumns::MovesColumns(const data::RowSet& rows)
    : mvId(rows.columnIndex(QStringLiteral("MvId")))
    , logId(rows.columnIndex(QStringLiteral("LogId")))
    , date(rows.columnIndex(QStringLiteral("MvDate")))
    , code(rows.columnIndex(QStringLiteral("ParastCod")))
    , series(rows.columnIndex(QStringLiteral("MvSeira")))
    , number(rows.columnIndex(QStringLiteral("MvArpar")))
    , title(rows.columnIndex(QStringLiteral("MvParastTitle")))
    , reason(rows.columnIndex(QStringLiteral("MvAitiol")))
    , company(rows.columnIndex(QStringLiteral("MvEpon")))
    , total(rows.columnIndex(QStringLiteral("MvTotal")))
    , rate(rows.columnIndex(QStringLiteral("CurrExcRate")))
    , cmr(rows.columnIndex(QStringLiteral("qnrCMR")))
    , details(rows.columnIndex(QStringLiteral("qnrDocDetails")))
    , quote(rows.columnIndex(QStringLiteral("qnrQuote")))
{
}

std::vector<ReportColumn> movesColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The two ids come first with a near-zero width share, so they travel with the row while
    // taking almost no room.
    return {{QStringLiteral("-"), 0.001},
            {QStringLiteral("-"), 0.001},
            {QStringLiteral("Date/Time"), 0.09},
            {QStringLiteral("Doc"), 0.05},
            {QStringLiteral("Number"), 0.05},
            {QStringLiteral("Document Description"), 0.2},
            {QStringLiteral("Company Name"), 0.3},
            {QStringLiteral("Amount"), 0.08, right},
            {QStringLiteral("Am.Euro"), 0.08, right},
            {QStringLiteral("Am.Leva"), 0.08, right},
            {QStringLiteral("CMR Printed"), 0.05}};
}

std::vector<ReportColumn> itemColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("Id"), 0.08},         {QStringLiteral("MvId"), 0.12},
            {QStringLiteral("Part Number"), 0.2}, {QStringLiteral("Descriprion"), 0.3},
            {QStringLiteral("Qty"), 0.08, right}, {QStringLiteral("Price"), 0.1, right},
            {QStringLiteral("Total"), 0.1, right}};
}

std::vector<ReportColumn> quotationDocumentColumns()
{
    return {{QStringLiteral("-"), 0.001},           {QStringLiteral("-"), 0.001},
            {QStringLiteral("Date/Time"), 0.12},    {QStringLiteral("Doc"), 0.05},
            {QStringLiteral("Number"), 0.1},        {QStringLiteral("Document Description"), 0.2},
            {QStringLiteral("Company Name"), 0.37}, {QStringLiteral("Quotation Proceed"), 0.07}};
}

namespace {

// "No" when empty, "Yes" when true, nothing when false.
QString yesNoMark(const data::Row& row, int column)
{
    if (row.isNull(column))
        return QStringLiteral("No");
    return row.flag(column) ? QStringLiteral("Yes") : QString();
}

} // namespace

void writeMovesRow(ReportRows& rows, const data::Row& row, const MovesColumns& c, const AmountFormat& amounts)
{
    // Cells are written straight into the list's text: no string per cell.
    rows.beginRow();
    // cell is the buffer of the cell being written. endCell closes it and starts the next, so
    // everything appended before an endCell forms one cell, as series, a space and number do here.
    std::u16string& cell = rows.cellText();
    row.appendId(c.mvId, cell);
    rows.endCell();
    row.appendId(c.logId, cell);
    rows.endCell();
    rows.addCell(formatDate(row.date(c.date)));
    row.appendText(c.code, cell);
    rows.endCell();
    row.appendText(c.series, cell);
    cell.push_back(u' ');
    row.appendText(c.number, cell);
    rows.endCell();
    row.appendText(c.title, cell);
    cell.push_back(u' ');
    row.appendText(c.reason, cell);
    rows.endCell();
    row.appendText(c.company, cell);
    rows.endCell();
    // Every branch closes exactly three cells, which keeps the CMR mark in the eleventh column
    // when the total or the rate is missing.
    if (!row.isNull(c.total)) {
        const double total = row.number(c.total);
        amounts.appendTo(total, cell);
        rows.endCell();
        if (!row.isNull(c.rate)) {
            // The total times the rate is taken as leva, and the euro figure is derived from that:
            // a total of 100 at rate 2 gives 200 leva and 200 / kLevaPerEuro euro.
            const double inLeva = total * row.number(c.rate);
            amounts.appendTo(inLeva / kLevaPerEuro, cell);
            rows.endCell();
            amounts.appendTo(inLeva, cell);
            rows.endCell();
        } else {
            rows.endCell();
            rows.endCell();
        }
    } else {
        rows.endCell();
        rows.endCell();
        rows.endCell();
    }
    // The row's color tests the details column for null rather than reading its flag, so any
    // details value, even false, leaves the row uncolored.
    rows.addCell(yesNoMark(row, c.cmr));
    // Tagged by the document id, the text of the first cell.
    rows.endRowTaggedBy(0, row.isNull(c.details) ? kNoDetailsColor : QColor());
}

ReportRow movesRow(const data::Row& row, const MovesColumns& c, const QLocale& locale)
{
    ReportRows one;
    writeMovesRow(one, row, c, AmountFormat(locale));
    // Writing into a throwaway one-row list reuses writeMovesRow's cell order, so both forms of
    // the row agree.
    return one.row(0);
}

ReportRow movesRow(const data::Row& row, const QLocale& locale)
{
    // This overload looks up the column positions again on every call. For many rows of one set,
    // build MovesColumns once and use the other overload.
    return movesRow(row, MovesColumns(row.set()), locale);
}

ReportRow quotationDocumentRow(const data::Row& row, const MovesColumns& c)
{
    ReportRow line;
    const QString mvId = row.id(c.mvId);
    // The eight cells follow QuotationDocumentColumn, and the last one is the quote mark from
    // yesNoMark.
    line.cells = {mvId,
                  row.id(c.logId),
                  formatDate(row.date(c.date)),
                  row.text(c.code),
                  row.text(c.series) + QLatin1Char(' ') + row.text(c.number),
                  row.text(c.title) + QLatin1Char(' ') + row.text(c.reason),
                  row.text(c.company),
                  yesNoMark(row, c.quote)};
    line.tag = mvId;
    return line;
}

ReportRow itemRow(const data::Row& row, const QLocale& locale)
{
    // A null price or total gives an empty cell rather than a formatted zero. The quantity goes
    // through as plain text, unformatted.
    auto number = [&](const char* column) {
        return row.isNull(QLatin1String(column)) ? QString() : formatAmount(row.number(QLatin1String(column)), locale);
    };
    ReportRow line;
    line.cells = {row.id(QStringLiteral("Id")),
                  row.id(QStringLiteral("MvId")),
                  row.text(QStringLiteral("StkFactoryCod")),
                  row.text(QStringLiteral("IoStk1")),
                  row.text(QStringLiteral("IoQuant1")),
                  number("IoNetUnitPrice"),
                  number("IoDTotal")};
    line.tag = row.id(QStringLiteral("Id"));
    return line;
}

} // namespace qnr::documents
