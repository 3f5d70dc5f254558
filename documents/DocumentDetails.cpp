#include "DocumentDetails.h"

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
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrDocumentDetails WHERE MvId =") + *id;
}

QString trackingAddressStatement(const QString& carrierName)
{
    return QStringLiteral("SELECT * FROM qnrCarrierTrackingURL WHERE fwCarrierName = ") +
           data::quotedUnicode(carrierName) + QStringLiteral(" ORDER BY fwTrackID DESC");
}

QString carrierEntry(const QString& description, const QString& id)
{
    return counterpartyEntry(description, id);
}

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
    const int descr = types->columnIndex(QStringLiteral("SendTypeDescr"));
    const int id = types->columnIndex(QStringLiteral("SendTypeId"));
    QStringList lines;
    for (const data::Row row : *types)
        lines << carrierEntry(row.text(descr), row.id(id));
    return lines;
}

data::Result<std::optional<DetailsValues>> DocumentDetails::load(const QString& mvId) const
{
    const auto statement = detailsStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document id: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::optional<DetailsValues> values;
    for (const data::Row row : *rows) {
        const QDate date = row.date(QStringLiteral("detailsDate"));
        values = DetailsValues{row.text(QStringLiteral("detailsId")),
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
    return values;
}

data::Result<DetailsValues> DocumentDetails::add(const QString& mvId, const DetailsValues& values) const
{
    if (!data::isDigitsOnly(mvId))
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document id: ") + mvId));
    const QDateTime now = m_clock.now();
    DetailsValues stored = values;
    stored.detailsId = clockKey(now);
    stored.mvId = mvId;
    stored.detailsDate = now.toString(QStringLiteral("dd/MM/yyyy"));
    return data::inTransaction(m_escape, [&](const data::Connection& escape) -> data::Result<DetailsValues> {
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
        auto marked = escape.update(QStringLiteral("Moves"), {{QStringLiteral("qnrDocDetails"), 1}},
                                    QStringLiteral("MvId"), mvId);
        if (!marked)
            return data::failure(marked.error());
        return stored;
    });
}

data::Result<int> DocumentDetails::update(const DetailsValues& loaded, const DetailsValues& values) const
{
    return data::requireRows(
        m_escape.update(QStringLiteral("qnrDocumentDetails"),
                        {{QStringLiteral("SuppQT"), values.suppQT},
                         {QStringLiteral("QuinorQT"), values.quinorQT},
                         {QStringLiteral("InvoiceNumber"), values.invoiceNumber},
                         {QStringLiteral("MainCarrier"), values.mainCarrier},
                         {QStringLiteral("MainCarrierAWB"), values.mainCarrierAWB},
                         {QStringLiteral("QuoteDescrNotes"), values.notes}},
                        {{QStringLiteral("detailsId"), loaded.detailsId}, {QStringLiteral("MvId"), loaded.mvId}}),
        msg::detailsRowGone().text);
}

data::Result<QString> DocumentDetails::trackingAddress(const QString& carrier, const QString& waybill) const
{
    const qsizetype bracket = carrier.indexOf(QLatin1Char('('));
    const QString name = (bracket < 0 ? carrier : carrier.left(bracket)).trimmed();
    QString address = QString::fromLatin1(kDefaultTrackingAddress) + waybill.trimmed();
    if (name.isEmpty())
        return address;
    auto rows = m_escape.select(trackingAddressStatement(name));
    if (!rows)
        return data::failure(rows.error());
    if (!rows->isEmpty()) {
        const QString recorded = rows->row(0).text(QStringLiteral("fwCarrierTrackURL")).trimmed();
        if (!recorded.isEmpty())
            address = recorded + waybill.trimmed();
    }
    return address;
}

} // namespace qnr::documents
