/*
 * Reads and writes a document's shipping details row in qnrDocumentDetails and builds the SQL for
 * it. load reads the row. add and update run in a transaction, and both end in changeRow when a
 * row exists; changeRow writes only the fields changed from a baseline and reports those another
 * workstation changed too. The kFields table ties each updatable column to its DetailsValues
 * member and label, so snapshots, written values, clash lines and the returned row all come from
 * one list. trackingAddress turns a carrier entry and a waybill into a web address.
 */
#include "DocumentDetails.h"

#include <ChangeSave.h>
#include <ClockKey.h>
#include <CounterpartyEntry.h>
#include <Messages.h>
#include <SqlLiteral.h>

namespace qnr::documents {

QString sendTypesStatement()
{
    return QStringLiteral("SELECT * FROM SendTypes Order By SendTypeDescr");
}

std::optional<QString> detailsStatement(const QString& mvId)
{
    // The id is appended unquoted, so only a value digitsOnly accepts makes a statement; anything
    // else gives no statement, and load reports it as not a document id.
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrDocumentDetails WHERE MvId =") + *id;
}

QString trackingAddressStatement(const QString& carrierName)
{
    // Newest first: trackingAddress reads only row 0, the highest fwTrackID.
    return QStringLiteral("SELECT * FROM qnrCarrierTrackingURL WHERE fwCarrierName = ") +
           data::quotedUnicode(carrierName) + QStringLiteral(" ORDER BY fwTrackID DESC");
}

QString carrierEntry(const QString& description, const QString& id)
{
    return counterpartyEntry(description, id);
}

// The four shares add up to 1 (0.012 + 0.012 + 0.366 + 0.61).
std::vector<ReportColumn> carrierColumns()
{
    // 100, 100, 3000 and 5000 twips of a list about 8200 twips wide.
    return {{QStringLiteral("Id"), 0.012},
            {QStringLiteral("CarrierId"), 0.012},
            {QStringLiteral("Carrier Name"), 0.366},
            {QStringLiteral("Waybill Number"), 0.61}};
}

data::Result<QStringList> DocumentDetails::carriers() const
{
    auto types = m_escape.select(sendTypesStatement());
    if (!types)
        return data::failure(types.error());
    // Column positions are looked up once and used for every row; the lines keep the statement's
    // SendTypeDescr order.
    const int descr = types->columnIndex(QStringLiteral("SendTypeDescr"));
    const int id = types->columnIndex(QStringLiteral("SendTypeId"));
    QStringList lines;
    for (const data::Row row : *types)
        lines << carrierEntry(row.text(descr), row.id(id));
    return lines;
}

namespace {

// The updatable fields by column, and their labels for the user.
struct DetailsField {
    const char* column;
    const char* label;
    // A pointer to the DetailsValues member, so one entry serves both reading and writing the
    // field.
    QString DetailsValues::*member;
};
// SuppSO, detailsId, MvId and detailsDate are not listed, so changeRow never writes them; only add
// stores SuppSO.
const DetailsField kFields[] = {{"SuppQT", "Supplier QT", &DetailsValues::suppQT},
                                {"QuinorQT", "Quinor QT", &DetailsValues::quinorQT},
                                {"InvoiceNumber", "Invoice Number", &DetailsValues::invoiceNumber},
                                {"MainCarrier", "Main Carrier", &DetailsValues::mainCarrier},
                                {"MainCarrierAWB", "Waybill", &DetailsValues::mainCarrierAWB},
                                {"QuoteDescrNotes", "Notes", &DetailsValues::notes}};

data::Snapshot snapshotOf(const DetailsValues& values)
{
    data::Snapshot s;
    for (const DetailsField& f : kFields)
        s.insert(QLatin1String(f.column), values.*f.member);
    return s;
}

DetailsValues valuesOf(const data::Row& row)
{
    // A missing or invalid date becomes an empty string; a valid one is dd/MM/yyyy, the same text
    // add returns.
    const QDate date = row.date(QStringLiteral("detailsDate"));
    return DetailsValues{row.text(QStringLiteral("detailsId")),
                         row.id(QStringLiteral("MvId")),
                         date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                         row.text(QStringLiteral("SuppSO")),
                         row.text(QStringLiteral("SuppQT")),
                         row.text(QStringLiteral("QuinorQT")),
                         row.text(QStringLiteral("InvoiceNumber")),
                         row.text(QStringLiteral("MainCarrier")),
                         row.text(QStringLiteral("MainCarrierAWB")),
                         row.text(QStringLiteral("QuoteDescrNotes"))};
}

} // namespace

data::Result<std::optional<DetailsValues>> DocumentDetails::load(const QString& mvId) const
{
    const auto statement = detailsStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document id: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::optional<DetailsValues> values;
    // With several rows the last one read wins; with none the result stays empty.
    for (const data::Row row : *rows)
        values = valuesOf(row);
    return values;
}

QString detailsOfDocumentLockedStatement(const QString& mvId)
{
    // UPDLOCK with HOLDLOCK keeps the row read, or the empty range, locked until the transaction
    // ends. A second add for the same document therefore waits here and then sees the first one's
    // row. mvId goes in unquoted; add checks it is digits only first.
    return QStringLiteral("SELECT * FROM qnrDocumentDetails WITH (UPDLOCK, HOLDLOCK) WHERE MvId =") + mvId;
}

data::Result<DetailsOutcome> DocumentDetails::add(const QString& mvId, const DetailsValues& values) const
{
    if (!data::isDigitsOnly(mvId))
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document id: ") + mvId));
    // One clock reading serves the key, the stored date and the returned date, so they agree.
    const QDateTime now = m_clock.now();
    DetailsValues stored = values;
    stored.mvId = mvId;
    stored.detailsDate = now.toString(QStringLiteral("dd/MM/yyyy"));
    return data::inTransaction(m_escape, [&](const data::Connection& escape) -> data::Result<DetailsOutcome> {
        // One row per document: another workstation's row, added since this page
        // loaded none, is not hidden behind a second one.
        auto existing = escape.select(detailsOfDocumentLockedStatement(mvId));
        if (!existing)
            return data::failure(existing.error());
        if (!existing->isEmpty()) {
            // Saved as a change of that row from nothing: fields only this page
            // filled are written, fields both filled differently are said.
            const DetailsValues theirs = valuesOf(existing->row(existing->size() - 1));
            // Returns without adding, so added stays false and the caller gets that row as stored,
            // to be updated next time.
            return changeRow(escape, theirs, DetailsValues{}, values);
        }
        // unusedKey is asked for a detailsId of the table from clockKey(now); its failure becomes
        // the body's result.
        auto id = unusedKey(escape, QStringLiteral("qnrDocumentDetails"), QStringLiteral("detailsId"), clockKey(now));
        if (!id)
            return data::failure(id.error());
        stored.detailsId = *id;
        // The column gets the date itself, while stored.detailsDate keeps its dd/MM/yyyy text for
        // the page.
        if (auto added = escape.append(QStringLiteral("qnrDocumentDetails"),
                                       {{QStringLiteral("detailsId"), stored.detailsId},
                                        {QStringLiteral("MvId"), mvId},
                                        {QStringLiteral("detailsDate"), now.date()},
                                        {QStringLiteral("SuppSO"), values.suppSO},
                                        {QStringLiteral("SuppQT"), values.suppQT},
                                        {QStringLiteral("QuinorQT"), values.quinorQT},
                                        {QStringLiteral("InvoiceNumber"), values.invoiceNumber},
                                        {QStringLiteral("MainCarrier"), values.mainCarrier},
                                        {QStringLiteral("MainCarrierAWB"), values.mainCarrierAWB},
                                        {QStringLiteral("QuoteDescrNotes"), values.notes}});
            !added)
            return data::failure(added.error());
        // The documents list and the details load go by this flag.
        auto marked = data::requireRows(escape.update(QStringLiteral("Moves"), {{QStringLiteral("qnrDocDetails"), 1}},
                                                      QStringLiteral("MvId"), mvId),
                                        msg::documentRowGone().text);
        // If requireRows rejects the Moves update, the body returns that failure, carrying
        // documentRowGone's text, instead of an added row.
        if (!marked)
            return data::failure(marked.error());
        DetailsOutcome result;
        result.stored = stored;
        result.added = true;
        return result;
    });
}

data::Result<DetailsOutcome> DocumentDetails::update(const DetailsValues& loaded, const DetailsValues& values) const
{
    // loaded serves both as the row's identity and as the baseline for the changed fields.
    return data::inTransaction(
        m_escape, [&](const data::Connection& escape) { return changeRow(escape, loaded, loaded, values); });
}

data::Result<DetailsOutcome> DocumentDetails::changeRow(const data::Connection& escape, const DetailsValues& row,
                                                        const DetailsValues& loaded, const DetailsValues& values) const
{
    data::ColumnValues written;
    for (const DetailsField& f : kFields)
        written.append({QLatin1String(f.column), values.*f.member});
    // All six columns are passed with the page's values. The row is found by detailsId and MvId
    // together, with MvId as a number, and loaded's snapshot tells which columns changed.
    auto outcome = data::applyChanges(
        escape, QStringLiteral("qnrDocumentDetails"),
        {{QStringLiteral("detailsId"), row.detailsId}, {QStringLiteral("MvId"), row.mvId.toLongLong()}},
        snapshotOf(loaded), written);
    if (!outcome) {
        // Nothing changed is reported as the row being gone, with detailsRowGone's text.
        if (outcome.error().kind == data::DbError::Kind::NothingChanged)
            return data::failure(data::DbError::nothingChanged(msg::detailsRowGone().text));
        return data::failure(outcome.error());
    }
    DetailsOutcome result;
    // Starts from row, so the id, document, date and SuppSO come back as given; the six fields are
    // then overwritten from storedAfter.
    result.stored = row;
    result.fields = data::clashingColumns(*outcome);
    // A clash means nothing was written from here. Say Notes was loaded as "A", typed as "B" and
    // stored meanwhile as "C": fields names QuoteDescrNotes and theirs holds "Notes: C".
    if (const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*outcome)) {
        result.savedHere = false;
        std::vector<data::ColumnLabel> labels;
        for (const DetailsField& f : kFields)
            labels.push_back({QLatin1String(f.column), QLatin1String(f.label)});
        result.theirs = data::clashLines(*elsewhere, labels);
    }
    const data::Snapshot& stored = data::storedAfter(*outcome);
    for (const DetailsField& f : kFields)
        result.stored.*f.member = stored.value(QLatin1String(f.column));
    return result;
}

data::Result<QString> DocumentDetails::trackingAddress(const QString& carrier, const QString& waybill) const
{
    const qsizetype bracket = carrier.indexOf(QLatin1Char('('));
    // Only the text before the first bracket names the carrier: "Courier (3)" becomes "Courier".
    const QString name = (bracket < 0 ? carrier : carrier.left(bracket)).trimmed();
    QString address = QString::fromLatin1(kDefaultTrackingAddress) + waybill.trimmed();
    // With no name, nothing is queried and the default page is used.
    if (name.isEmpty())
        return address;
    auto rows = m_escape.select(trackingAddressStatement(name));
    if (!rows)
        return data::failure(rows.error());
    if (!rows->isEmpty()) {
        const QString recorded = rows->row(0).text(QStringLiteral("fwCarrierTrackURL")).trimmed();
        // A blank recorded address also falls back to the default page.
        if (!recorded.isEmpty())
            address = recorded + waybill.trimmed();
    }
    return address;
}

} // namespace qnr::documents
