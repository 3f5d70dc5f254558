/*
 * Builds the statements and performs the reads and the save behind the invoice details window, on
 * the escape connection. Each statement builder uses the ids only when digitsOnly yields a value
 * and otherwise returns no statement, which the store turns into an invalid-input failure before
 * any select. The reads map rows into ledger lines, an item count, an item list or the single
 * qnrINVDetails row. save writes that row in a transaction, either updating it with clash
 * detection against the loaded values or adding it under a new key.
 */
#include "InvoiceDetails.h"

#include "MovesQueries.h"

#include <ClockKey.h>
#include <Formatting.h>

#include <ChangeSave.h>
#include <SqlLiteral.h>

namespace qnr::documents {

std::optional<QString> ledgerStatement(const QString& logId, const DatePeriod& period)
{
    const auto id = data::digitsOnly(logId);
    if (!id)
        return std::nullopt;
    // The lower bound is inclusive and the upper bound strict, set against the day after
    // period.to, so rows dated on period.to itself fall inside the range.
    return QStringLiteral("select * from lgmoves where logid = ") + *id +
           QStringLiteral(" and lgmvupdtfrom = 1 and lgmvdate >= ") + fromDateText(period.from) +
           QStringLiteral(" AND lgmvdate < ") + dayAfterText(period.to);
}

std::vector<ReportColumn> ledgerColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // Credit and debit are right-aligned, and the two leading ids get a near-zero width share.
    return {{QStringLiteral("-"), 0.001},
            {QStringLiteral("-"), 0.001},
            {QStringLiteral("Date/Time"), 0.12},
            {QStringLiteral("Doc"), 0.05},
            {QStringLiteral("Document Description"), 0.2},
            {QStringLiteral("Number"), 0.1},
            {QStringLiteral("Credit"), 0.1, right},
            {QStringLiteral("Debit"), 0.1, right},
            {QStringLiteral("Trader"), 0.1}};
}

ReportRow ledgerRow(const data::Row& row, const QString& trader)
{
    ReportRow line;
    const QString mvId = row.id(QStringLiteral("MvId"));
    // Number joins series and number with a hyphen. Credit and debit are the database text,
    // unformatted, and every row carries the same trader passed in.
    line.cells = {mvId,
                  row.id(QStringLiteral("LogId")),
                  formatDate(row.date(QStringLiteral("LgMvDate"))),
                  row.text(QStringLiteral("ParastCod")),
                  row.text(QStringLiteral("LgMvAitiol")),
                  row.text(QStringLiteral("LgMvSeira")) + QLatin1Char('-') + row.text(QStringLiteral("LgMvNumber")),
                  row.text(QStringLiteral("lgMvCredit")),
                  row.text(QStringLiteral("lgMvDebit")),
                  trader};
    line.tag = mvId;
    return line;
}

std::optional<QString> invoiceItemCountStatement(const QString& mvId)
{
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("select count(*)AS NumOfRows FROM stkMoves where MvId=") + *id + QLatin1Char(' ');
}

std::optional<QString> invoiceItemsStatement(const QString& logId, const QString& mvId)
{
    const auto log = data::digitsOnly(logId);
    const auto mv = data::digitsOnly(mvId);
    if (!log || !mv)
        return std::nullopt;
    return QStringLiteral("select * from dbo.stkMoves INNER JOIN dbo.Stock ON dbo.stkMoves.StkId = dbo.Stock.StkId "
                          "where dbo.stkmoves.logid = ") +
           *log + QStringLiteral(" and dbo.stkmoves.mvid=") + *mv + QLatin1Char(' ');
}

std::optional<QString> invoiceDataStatement(const QString& logId, const QString& mvId)
{
    const auto log = data::digitsOnly(logId);
    const auto mv = data::digitsOnly(mvId);
    if (!log || !mv)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrINVDetails WHERE LogId ='") + *log + QStringLiteral("' and MvId ='") + *mv +
           QStringLiteral("'");
}

data::Result<Listing> InvoiceDetailsStore::ledger(const QString& logId, const DatePeriod& period,
                                                  const QString& trader) const
{
    const auto statement = ledgerStatement(logId, period);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a counterparty: ") + logId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // The listing keeps the statement it was read with beside its rows.
    Listing listing{*statement, {}};
    for (const data::Row row : *rows)
        listing.rows.append(ledgerRow(row, trader));
    return listing;
}

data::Result<int> InvoiceDetailsStore::itemCount(const QString& mvId) const
{
    const auto statement = invoiceItemCountStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // A result with no rows counts as zero items. The count is read as a number and converted to
    // int.
    return rows->isEmpty() ? 0 : int(rows->row(0).number(QStringLiteral("NumOfRows")));
}

data::Result<std::vector<InvoiceItem>> InvoiceDetailsStore::items(const QString& logId, const QString& mvId) const
{
    const auto statement = invoiceItemsStatement(logId, mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::vector<InvoiceItem> items;
    int position = 0;
    // Items are numbered from 1 in the order the rows arrive. The factory code is trimmed, and the
    // quantity and price are kept as text.
    for (const data::Row r : *rows)
        items.push_back({QString::number(++position), r.text(QStringLiteral("StkFactoryCod")).trimmed(),
                         r.text(QStringLiteral("StkKind")), r.text(QStringLiteral("IoQuant1")),
                         r.id(QStringLiteral("StkId")), r.text(QStringLiteral("IoNetUnitPrice"))});
    return items;
}

data::Result<std::optional<InvoiceData>> InvoiceDetailsStore::load(const QString& logId, const QString& mvId) const
{
    const auto statement = invoiceDataStatement(logId, mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // A missing row is a successful empty result, distinct from a failed read.
    if (rows->isEmpty())
        return std::optional<InvoiceData>();
    const data::Row r = rows->row(0);
    return std::optional<InvoiceData>(InvoiceData{
        r.text(QStringLiteral("SalesOrderId")), r.text(QStringLiteral("QuotationId")),
        r.text(QStringLiteral("qnrQTId")), r.text(QStringLiteral("Carrier1")), r.text(QStringLiteral("Carrier1AWB")),
        r.text(QStringLiteral("Carrier2")), r.text(QStringLiteral("Carrier2AWB"))});
}

namespace {

// Binds each qnrINVDetails column to its label and to its InvoiceData member, so save loops over
// one table instead of naming each field.
struct InvoiceField {
    const char* column;
    const char* label;
    QString InvoiceData::*member;
};
const InvoiceField kInvoiceFields[] = {
    {"SalesOrderId", "Sales Order", &InvoiceData::salesOrder}, {"QuotationId", "Quotation", &InvoiceData::quotation},
    {"qnrQTId", "Quinor QT", &InvoiceData::ourQuotation},      {"Carrier1", "Carrier 1", &InvoiceData::carrier1},
    {"Carrier1AWB", "Waybill 1", &InvoiceData::waybill1},      {"Carrier2", "Carrier 2", &InvoiceData::carrier2},
    {"Carrier2AWB", "Waybill 2", &InvoiceData::waybill2}};

} // namespace

data::Result<InvoiceSaved> InvoiceDetailsStore::save(const QString& logId, const QString& mvId,
                                                     const std::optional<InvoiceData>& loaded,
                                                     const InvoiceData& d) const
{
    const auto log = data::digitsOnly(logId);
    const auto mv = data::digitsOnly(mvId);
    if (!log || !mv)
        return data::failure(data::DbError::invalid(QStringLiteral("No document is chosen.")));
    data::ColumnValues values;
    data::Snapshot before;
    // With nothing loaded, the before snapshot takes its values from a default InvoiceData.
    const InvoiceData was = loaded.value_or(InvoiceData{});
    for (const InvoiceField& f : kInvoiceFields) {
        // values hold the edited fields and before holds the fields as last loaded. Both go to
        // applyChanges, whose outcome can be ChangedElsewhere.
        values.append({QLatin1String(f.column), d.*f.member});
        before.insert(QLatin1String(f.column), was.*f.member);
    }
    // Rows are keyed by LogId together with MvId.
    const data::ColumnValues keys = {{QStringLiteral("LogId"), *log}, {QStringLiteral("MvId"), *mv}};
    // Every select, update and append below runs on c, the connection that inTransaction passes
    // in.
    return data::inTransaction(m_escape, [&](const data::Connection& c) -> data::Result<InvoiceSaved> {
        // The document's row as it is now, held until this save is done: two
        // workstations never each add one.
        auto existing =
            c.select(data::lockedRowStatement(QStringLiteral("qnrINVDetails"), {QStringLiteral("MvId")}, keys));
        if (!existing)
            return data::failure(existing.error());
        // When a row already exists it is updated, and this path never adds a second one.
        if (!existing->isEmpty()) {
            auto outcome = data::applyChanges(c, QStringLiteral("qnrINVDetails"), keys, before, values);
            if (!outcome)
                return data::failure(outcome.error());
            InvoiceSaved result;
            result.fields = data::clashingColumns(*outcome);
            // On ChangedElsewhere, savedHere is false and theirs is built by clashLines using the
            // labels from kInvoiceFields.
            if (const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*outcome)) {
                result.savedHere = false;
                std::vector<data::ColumnLabel> labels;
                for (const InvoiceField& f : kInvoiceFields)
                    labels.push_back({QLatin1String(f.column), QLatin1String(f.label)});
                result.theirs = data::clashLines(*elsewhere, labels);
            }
            // stored is filled from storedAfter for either outcome, so the window can show what
            // the row holds after the save.
            const data::Snapshot& stored = data::storedAfter(*outcome);
            for (const InvoiceField& f : kInvoiceFields)
                result.stored.*f.member = stored.value(QLatin1String(f.column));
            return result;
        }
        // A new row takes its invDetailsId from unusedKey, starting from clockKey of the store's
        // clock, inside the same transaction.
        auto id = unusedKey(c, QStringLiteral("qnrINVDetails"), QStringLiteral("invDetailsId"), clockKey(m_clock));
        if (!id)
            return data::failure(id.error());
        data::ColumnValues row = {
            {QStringLiteral("invDetailsId"), *id}, {QStringLiteral("LogId"), *log}, {QStringLiteral("MvId"), *mv}};
        // The row lists the key columns first, then the seven data fields in kInvoiceFields order.
        row += values;
        if (auto added = c.append(QStringLiteral("qnrINVDetails"), row); !added)
            return data::failure(added.error());
        InvoiceSaved result;
        // A newly added row is reported with the entered values as stored.
        result.stored = d;
        return result;
    });
}

} // namespace qnr::documents
