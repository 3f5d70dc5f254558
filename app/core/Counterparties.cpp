/*
 * Builds the Logs statements and reads their rows into Counterparty values over the Escape
 * connection. Every public query goes through read, which looks up the four columns by name once
 * and maps each row in order. byId gives a query error as a failure, but gives an empty value
 * without querying when the id is not digits only.
 */
#include "Counterparties.h"

#include "CounterpartyEntry.h"

#include <SqlLiteral.h>

namespace qnr {

QString counterpartiesOfKindStatement(CounterpartyKind kind)
{
    // The kind goes in as its number, so Supplier gives "logtype = 2".
    return QStringLiteral("SELECT * FROM Logs WHERE logtype = %1 Order By LogEpon").arg(int(kind));
}

QString activeCounterpartiesStatement(CounterpartyKind kind)
{
    return QStringLiteral("Select * from Logs where logtype = %1 and logactive = 1 order by logepon").arg(int(kind));
}

QString allCounterpartiesStatement()
{
    return QStringLiteral("SELECT * FROM Logs Order By LogEpon");
}

std::optional<QString> counterpartyStatement(const QString& logId)
{
    // No value here means the id is not digits only, so no statement is built.
    const auto id = data::digitsOnly(logId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM Logs WHERE LogId=") + *id;
}

QStringList counterpartyEntries(const std::vector<Counterparty>& list)
{
    QStringList entries;
    entries.reserve(qsizetype(list.size()));
    for (const Counterparty& c : list)
        entries << counterpartyEntry(c.name, c.id);
    return entries;
}

data::Result<std::vector<Counterparty>> Counterparties::read(const QString& statement) const
{
    auto rows = m_escape.select(statement);
    if (!rows)
        return data::failure(rows.error());
    const int id = rows->columnIndex(QStringLiteral("LogId"));
    const int name = rows->columnIndex(QStringLiteral("LogEpon"));
    const int vat = rows->columnIndex(QStringLiteral("LogAFM"));
    const int tel = rows->columnIndex(QStringLiteral("LogTel1"));
    std::vector<Counterparty> list;
    list.reserve(size_t(rows->size()));
    // Columns missing from the result are not checked here; the indices found above are used for
    // every row.
    for (const data::Row row : *rows)
        list.push_back({row.id(id), row.text(name), row.text(vat), row.text(tel)});
    return list;
}

data::Result<std::vector<Counterparty>> Counterparties::ofKind(CounterpartyKind kind) const
{
    return read(counterpartiesOfKindStatement(kind));
}

data::Result<std::vector<Counterparty>> Counterparties::activeOfKind(CounterpartyKind kind) const
{
    return read(activeCounterpartiesStatement(kind));
}

data::Result<std::vector<Counterparty>> Counterparties::all() const
{
    return read(allCounterpartiesStatement());
}

data::Result<std::optional<Counterparty>> Counterparties::byId(const QString& logId) const
{
    const auto statement = counterpartyStatement(logId);
    // An id that is not digits only gives an empty value, not a failure, and sends no query.
    if (!statement)
        return std::optional<Counterparty>();
    auto list = read(*statement);
    if (!list)
        return data::failure(list.error());
    if (list->empty())
        return std::optional<Counterparty>();
    // When several rows share the id, the last one read is returned.
    return std::optional<Counterparty>(list->back());
}

} // namespace qnr
