/*
 * Reads documents, their item lines, warehouse kinds, counterparties and addresses through the
 * connection, and turns the rows into list rows or plain values. The two document lists the page
 * uses go through list(), which writes each row as it arrives; the other reads load the whole
 * result first. Reads that run a statement here return the connection's error as their failure.
 * Methods that take an MvId fail without querying when the id is not digits only.
 */
#include "MovesStore.h"

#include "DocumentRows.h"
#include "MovesQueries.h"

#include <CounterpartyEntry.h>
#include <SqlLiteral.h>

#include <optional>

namespace qnr::documents {

std::vector<ReportColumn> addressColumns()
{
    // Six columns, in the order in which addresses() fills each row's cells.
    return {{QStringLiteral("Address Id"), 0.08},  {QStringLiteral("Name"), 0.15},
            {QStringLiteral("Full Address"), 0.3}, {QStringLiteral("City"), 0.12},
            {QStringLiteral("Country"), 0.12},     {QStringLiteral("Telephone"), 0.15}};
}

QString addressesStatement(const QString& logId)
{
    // The counterparty id is escaped and put inside quotes; the inner joins drop any address that
    // has no matching city or country row.
    return QStringLiteral("SELECT dbo.LgAddr.*, dbo.Cities.CityDescr, dbo.Countries.CountryDescr FROM dbo.LgAddr INNER "
                          "JOIN dbo.Countries ON dbo.LgAddr.CountryId = dbo.Countries.CountryId INNER JOIN dbo.Cities "
                          "ON dbo.LgAddr.CityId = dbo.Cities.CityId WHERE dbo.LgAddr.LogId ='") +
           data::escapedText(logId) + QStringLiteral("'");
}

QStringList warehouseKindEntries(const data::RowSet& kinds)
{
    const int title = kinds.columnIndex(QStringLiteral("ParastTitle"));
    const int code = kinds.columnIndex(QStringLiteral("ParastCod"));
    QStringList entries;
    for (const data::Row row : kinds) {
        QString kindCode = row.text(code);
        // Only leading spaces are taken off the code, so "  CDN " becomes "CDN "; the title is
        // used as read.
        while (kindCode.startsWith(QLatin1Char(' ')))
            kindCode.remove(0, 1);
        entries << counterpartyEntryWithDash(row.text(title), kindCode);
    }
    return entries;
}

data::Result<Listing> MovesStore::list(const QString& statement, const QLocale& locale) const
{
    // Rows go into the list's store as they are read; the read result is never held whole.
    Listing listing{statement, {}};
    // Column positions are looked up once, from the first row's set; with no rows they are never
    // built and the listing holds only its statement.
    std::optional<MovesColumns> columns;
    const AmountFormat amounts(locale);
    auto read = m_escape.forEachRow(statement, [&](const data::Row& row) {
        if (!columns)
            columns.emplace(row.set());
        writeMovesRow(listing.rows, row, *columns, amounts);
    });
    // A failure after some rows were written throws away the whole listing.
    if (!read)
        return data::failure(read.error());
    return listing;
}

data::Result<Listing> MovesStore::documents(const QStringList& codes, const DatePeriod& period,
                                            const QLocale& locale) const
{
    return list(movesStatement(codes, period.from, period.to), locale);
}

data::Result<Listing> MovesStore::warehouseDocuments(const QString& code, const DatePeriod& period,
                                                     const QLocale& locale) const
{
    return list(warehouseStatement(code, period.from, period.to), locale);
}

data::Result<Listing> MovesStore::quotationDocuments(const QString& code, const DatePeriod& period) const
{
    const QString statement = warehouseStatement(code, period.from, period.to);
    // Unlike list(), this reads the whole result before it makes any row, and it takes no locale.
    auto rows = m_escape.select(statement);
    if (!rows)
        return data::failure(rows.error());
    Listing listing{statement, {}};
    const MovesColumns columns(*rows);
    for (const data::Row row : *rows)
        listing.rows.append(quotationDocumentRow(row, columns));
    return listing;
}

data::Result<QStringList> MovesStore::warehouseKinds() const
{
    auto kinds = m_escape.select(warehouseKindsStatement());
    if (!kinds)
        return data::failure(kinds.error());
    return warehouseKindEntries(*kinds);
}

data::Result<std::vector<ReportRow>> MovesStore::items(const QString& mvId, const QLocale& locale) const
{
    const auto statement = documentItemsStatement(mvId);
    // A non-digit id fails here before any query runs.
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document id: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::vector<ReportRow> lines;
    for (const data::Row row : *rows)
        lines.push_back(itemRow(row, locale));
    return lines;
}

data::Result<QStringList> MovesStore::counterpartiesWithVat() const
{
    auto all = Counterparties(m_escape).all();
    if (!all)
        return data::failure(all.error());
    QStringList lines;
    for (const Counterparty& c : *all)
        lines << (c.name + QLatin1Char(' ') + c.vat).trimmed();
    return lines;
}

data::Result<std::optional<Counterparty>> MovesStore::counterparty(const QString& logId) const
{
    return Counterparties(m_escape).byId(logId);
}

data::Result<Addresses> MovesStore::addresses(const QString& logId) const
{
    auto rows = m_escape.select(addressesStatement(logId));
    if (!rows)
        return data::failure(rows.error());
    const int id = rows->columnIndex(QStringLiteral("LgAddrId"));
    const int name = rows->columnIndex(QStringLiteral("LgAddrName"));
    const int number = rows->columnIndex(QStringLiteral("LgAddrNumber"));
    const int street = rows->columnIndex(QStringLiteral("LgAddrStreet"));
    const int area = rows->columnIndex(QStringLiteral("LgAddrArea"));
    const int zip = rows->columnIndex(QStringLiteral("LgAddrZip"));
    const int city = rows->columnIndex(QStringLiteral("CityDescr"));
    const int country = rows->columnIndex(QStringLiteral("CountryDescr"));
    const int tel = rows->columnIndex(QStringLiteral("LgAddrTel1"));
    Addresses result;
    // Number, street, area and zip are joined with commas, empty parts included, so an empty area
    // gives two commas in a row.
    for (const data::Row row : *rows) {
        const QString full = row.text(number) + QLatin1Char(',') + row.text(street) + QLatin1Char(',') +
                             row.text(area) + QLatin1Char(',') + row.text(zip);
        ReportRow line;
        line.cells = {row.id(id), row.text(name), full, row.text(city), row.text(country), row.text(tel)};
        line.tag = row.id(id);
        result.rows.push_back(line);
        // Each row overwrites lastAddress, so it ends up with the last row's dash-joined text;
        // with no rows it stays as Addresses starts it.
        result.lastAddress = row.id(id) + QLatin1Char('-') + full + QLatin1Char('-') + row.text(city) +
                             QLatin1Char('-') + row.text(country) + QLatin1Char('-') + row.text(tel);
    }
    return result;
}

data::Result<bool> MovesStore::hasDetails(const QString& mvId) const
{
    const auto statement = documentStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document id: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    bool has = false;
    const int flag = rows->columnIndex(QStringLiteral("qnrDocDetails"));
    // Each row overwrites the flag, so the last row decides; no rows gives false.
    for (const data::Row row : *rows)
        has = row.flag(flag);
    return has;
}

} // namespace qnr::documents
