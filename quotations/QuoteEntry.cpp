/*
 * Builds the SQL text and grid data for the quote entry window: statements that count and read an
 * Escape document's item lines by MvId, the counterparty list's columns and rows, the status line,
 * a reply mail as a mailto address, and a CSV export of grid rows. QuoteEntryStore runs the two
 * item statements on the Escape connection and turns each failure into a data::failure result.
 */
#include "QuoteEntry.h"

#include <TextCleaning.h>

#include <SqlLiteral.h>

#include <QUrl>
#include <QUrlQuery>

namespace qnr::quotations {

// Only what data::digitsOnly gives back goes into the SQL; when it gives nothing, no statement is
// built and itemCount reports that no document is open.
std::optional<QString> itemCountStatement(const QString& mvId)
{
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("select count(*)AS NumOfRows FROM stkMoves where MvId=") + *id;
}

std::optional<QString> quoteItemsStatement(const QString& mvId)
{
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    // Joins each move line to its stock row by StkId, so items can read the line's quantity and
    // amounts beside the stock's factory code.
    return QStringLiteral("SELECT * From dbo.stkMoves INNER JOIN dbo.Stock ON dbo.stkMoves.StkId = dbo.Stock.StkId "
                          "Where (dbo.stkMoves.MvId =") +
           *id + QStringLiteral(")");
}

std::vector<ReportColumn> counterpartyColumns()
{
    return {{QStringLiteral("*"), 0.03},
            {QStringLiteral("Company or Name"), 0.4},
            {QStringLiteral("VAT Num"), 0.15},
            {QStringLiteral("Telephone"), 0.15, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("*"), 0.03}};
}

std::vector<ReportRow> counterpartyRows(const std::vector<Counterparty>& list)
{
    std::vector<ReportRow> rows;
    rows.reserve(list.size());
    int position = 0;
    for (const Counterparty& c : list) {
        ReportRow row;
        // Positions count from 1 in list order, and the LogId is both the last cell and the row's
        // tag.
        row.cells = {QString::number(++position), c.name, c.vat, c.telephone, c.id};
        row.tag = c.id;
        rows.push_back(row);
    }
    return rows;
}

QString counterpartyStatusText(int rows, const QString& statement)
{
    if (rows == 0)
        return QStringLiteral("Δεν υπάρχουν εγγραφές στο Αρχείο") + statement;
    return QStringLiteral("Βρέθηκαν ") + QString::number(rows) + QStringLiteral(" Εγγραφές στη Βάση");
}

QStringList recipientNames(const QString& recipients)
{
    QStringList names;
    // Splits on blank-tilde only, trims each part and drops empty ones: "ALPHA ~ BETA ~" gives
    // ALPHA and BETA, while "A~B" stays one name.
    for (const QString& part : recipients.split(QStringLiteral(" ~")))
        if (!part.trimmed().isEmpty())
            names << part.trimmed();
    return names;
}

QString replyText()
{
    return QStringLiteral(" Thank you for your enquiry, please find our quotation attached. If you have any questions "
                          "or require further information, please don't hesitate to ask.\r\n");
}

QString replyMailAddress(const QString& reference, const QString& recipients, const QString& message)
{
    // With no names the greeting is just "Dear Mr " before the comma; the message is trimmed, so
    // replyText's leading blank and closing CR LF do not reach the body.
    const QString greeting = QStringLiteral("Dear Mr ") + recipientNames(recipients).join(QStringLiteral(", "));
    const QString body = greeting + QStringLiteral(",\r\n\r\n") + message.trimmed();
    // Every character but the unreserved ones encoded, "+" among them: mail programs
    // read a bare "+" of a mailto address as a blank.
    return QStringLiteral("mailto:?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(reference)) +
           QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

QString csvText(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (QString cell : row) {
            // A cell a spreadsheet would take for a formula is written as text, as
            // OWASP advises: a leading apostrophe, and the cell between quotes.
            static const QString formulaStarts = QStringLiteral("=+-@\t\r");
            // Only the first character decides: "=SUM(A1)" becomes "'=SUM(A1)" and is then quoted,
            // while "5-3" stays bare.
            const bool formula = !cell.isEmpty() && formulaStarts.contains(cell.front());
            if (formula)
                cell.prepend(QLatin1Char('\''));
            // Embedded quotes are doubled before the cell is wrapped, so a"b becomes "a""b"; a
            // carriage return inside a cell does not by itself force quoting.
            if (formula || cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                cell.contains(QLatin1Char('\n')))
                cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            cells << cell;
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text;
}

data::Result<int> QuoteEntryStore::itemCount(const QString& mvId) const
{
    const auto statement = itemCountStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("No document is open.")));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // A failed query passes its error on; an empty result counts as zero items.
    return rows->isEmpty() ? 0 : int(rows->row(0).number(QStringLiteral("NumOfRows")));
}

namespace {

QString cleaned(QString text)
{
    return CleanUpperText(text);
}

} // namespace

data::Result<std::vector<QuoteItem>> QuoteEntryStore::items(const QString& mvId) const
{
    const auto statement = quoteItemsStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("No document is open.")));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::vector<QuoteItem> items;
    int position = 0;
    for (const data::Row r : *rows)
        items.push_back({QString::number(++position), cleaned(r.text(QStringLiteral("IoStk1"))),
                         r.text(QStringLiteral("IoQuant1")), r.text(QStringLiteral("IoNetUnitPrice")),
                         r.text(QStringLiteral("IoNetAmount")), cleaned(r.text(QStringLiteral("StkFactoryCod")))});
    return items;
}

} // namespace qnr::quotations
