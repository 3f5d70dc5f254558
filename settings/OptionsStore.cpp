/*
 * Builds the SQL text for warehouses and stock locations and runs it on the Escape connection for
 * the options window. Warehouses are LgAddr rows of the reserved kWarehousesLogId counterparty,
 * and locations are qnrStockLocations rows that hang off a warehouse and a parent location. Each
 * tree read goes through children(), which returns the rows and their count as a Children value.
 * The short-code change goes through data::saveChanges, and a new location is numbered and written
 * inside one transaction.
 */
#include "OptionsStore.h"

#include <SqlLiteral.h>

namespace qnr::settings {

namespace {

// Formatted once as decimal text, because every warehouse statement filters LgAddr on this
// reserved LogId.
const QString kWarehouses = QString::number(kWarehousesLogId);

} // namespace

QString warehousesStatement()
{
    // Sorted by name, so warehouseNames() and warehouses() both list the warehouses
    // alphabetically.
    return QStringLiteral("SELECT * FROM LgAddr WHERE LogId = ") + kWarehouses + QStringLiteral(" Order By LgAddrName");
}

QString warehouseCountStatement()
{
    return QStringLiteral("SELECT count(*) as RecNum FROM LgAddr WHERE LogId = ") + kWarehouses;
}

std::optional<QString> topLocationsStatement(qint64 warehouse)
{
    // A negative warehouse gives no statement, and topLocations turns that into an invalid-input
    // failure. Top locations are the rows whose stkSubLocationID is 0.
    if (warehouse < 0)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrStockLocations Where stkWHCodeID = ") + QString::number(warehouse) +
           QStringLiteral(" And stkSubLocationID = 0");
}

std::optional<QString> topLocationCountStatement(qint64 warehouse)
{
    if (warehouse < 0)
        return std::nullopt;
    return QStringLiteral("SELECT count(*) as RecNum FROM qnrStockLocations Where stkWHCodeID = ") +
           QString::number(warehouse) + QStringLiteral(" And stkSubLocationID = 0");
}

std::optional<QString> childLocationsStatement(qint64 warehouse, qint64 location)
{
    // A location's children are the rows of the same warehouse whose stkSubLocationID is that
    // location's id. A negative id of either kind gives no statement.
    if (warehouse < 0 || location < 0)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrStockLocations Where stkWHCodeID = ") + QString::number(warehouse) +
           QStringLiteral(" And stkSubLocationID = ") + QString::number(location);
}

std::optional<QString> childLocationCountStatement(qint64 warehouse, qint64 location)
{
    if (warehouse < 0 || location < 0)
        return std::nullopt;
    return QStringLiteral("SELECT count(*) as RecNum FROM qnrStockLocations Where stkWHCodeID = ") +
           QString::number(warehouse) + QStringLiteral(" And stkSubLocationID = ") + QString::number(location);
}

QString warehouseByNameStatement(const QString& name)
{
    // The name goes in through data::quotedUnicode and must match exactly. There is no ordering,
    // so warehouse() takes whichever matching row comes first.
    return QStringLiteral("Select * FROM LgAddr WHERE LogId = ") + kWarehouses + QStringLiteral(" AND LgAddrName =") +
           data::quotedUnicode(name);
}

QString mainLocationsStatement()
{
    return QStringLiteral("SELECT * FROM qnrStockLocationsMain");
}

QString mainLocationsByDescriptionStatement()
{
    return QStringLiteral("SELECT * FROM qnrStockLocationsMain ORDER BY StkMainLocationDescription");
}

data::Result<QStringList> OptionsStore::warehouseNames() const
{
    auto rows = m_escape.select(warehousesStatement());
    if (!rows)
        return data::failure(rows.error());
    QStringList names;
    for (const data::Row row : *rows)
        names << row.text(QStringLiteral("LgAddrName")).trimmed();
    return names;
}

data::Result<Children> OptionsStore::children(const QString& statement, const QString& countStatement, int shown,
                                              const char* idColumn, const char* nameColumn) const
{
    Children result;
    // When shown is above 0, the count is read first. If it equals what the node shows, the rows
    // are skipped: shown 5 with RecNum 5 gives count 5, no rows and both columns -1. Otherwise the
    // rows are read and count keeps RecNum, so shown 5 with RecNum 7 gives count 7. A node that
    // shows none skips the count query and takes the row total as its count.
    if (shown > 0) {
        auto count = m_escape.select(countStatement);
        if (!count)
            return data::failure(count.error());
        // An empty count result counts as 0.
        result.count = count->isEmpty() ? 0 : int(count->row(0).number(QStringLiteral("RecNum")));
        if (result.count == shown)
            return result;
    }
    auto rows = m_escape.select(statement);
    if (!rows)
        return data::failure(rows.error());
    if (shown == 0)
        result.count = rows->size();
    // The column positions are looked up once here, so Children::id and Children::name can index
    // each row directly.
    result.idColumn = rows->columnIndex(QLatin1String(idColumn));
    result.nameColumn = rows->columnIndex(QLatin1String(nameColumn));
    result.rows = std::move(*rows);
    return result;
}

data::Result<Children> OptionsStore::warehouses(int shown) const
{
    return children(warehousesStatement(), warehouseCountStatement(), shown, "LgAddrId", "LgAddrName");
}

data::Result<Children> OptionsStore::topLocations(qint64 warehouse, int shown) const
{
    const auto rows = topLocationsStatement(warehouse);
    const auto count = topLocationCountStatement(warehouse);
    if (!rows || !count)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a warehouse: ") + QString::number(warehouse)));
    return children(*rows, *count, shown, "stkLocationID", "stkLocationName");
}

data::Result<Children> OptionsStore::childLocations(qint64 warehouse, qint64 location, int shown) const
{
    const auto rows = childLocationsStatement(warehouse, location);
    const auto count = childLocationCountStatement(warehouse, location);
    if (!rows || !count)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a location: ") + QString::number(location)));
    return children(*rows, *count, shown, "stkLocationID", "stkLocationName");
}

data::Result<std::optional<WarehouseDetails>> OptionsStore::warehouse(const QString& name) const
{
    auto rows = m_escape.select(warehouseByNameStatement(name));
    if (!rows)
        return data::failure(rows.error());
    // No matching row gives an empty optional rather than a failure.
    if (rows->isEmpty())
        return std::optional<WarehouseDetails>();
    const data::Row r = rows->row(0);
    // The address joins LgAddrNumber, LgAddrStreet and LgAddrArea with single spaces.
    return std::optional<WarehouseDetails>(WarehouseDetails{
        r.id(QStringLiteral("LgAddrId")),
        r.text(QStringLiteral("LgAddrNumber")) + QLatin1Char(' ') + r.text(QStringLiteral("LgAddrStreet")) +
            QLatin1Char(' ') + r.text(QStringLiteral("LgAddrArea")),
        r.text(QStringLiteral("LgAddrZip")), r.text(QStringLiteral("CityId")), r.text(QStringLiteral("CountryId")),
        r.text(QStringLiteral("qnrLgAdrrShortCode"))});
}

QString storedShortCode(const data::Snapshot& stored)
{
    return stored.value(QStringLiteral("qnrLgAdrrShortCode"));
}

QStringList shortCodeClashLines(const data::ChangedElsewhere& elsewhere)
{
    return data::clashLines(elsewhere, {{QStringLiteral("qnrLgAdrrShortCode"), QStringLiteral("Short Code")}});
}

data::Result<data::ChangeOutcome> OptionsStore::setShortCode(const QString& name, const QString& loaded,
                                                             const QString& shortCode) const
{
    // The warehouse is found by name first to get its LgAddrId. A lookup error passes through
    // unchanged, and a missing name becomes a NothingChanged failure that names the warehouse.
    auto found = warehouse(name);
    if (!found)
        return data::failure(found.error());
    if (!*found)
        return data::failure(data::DbError::nothingChanged(QStringLiteral("The warehouse ") + name));
    const data::ColumnValues values = {{QStringLiteral("qnrLgAdrrShortCode"), shortCode}};
    const data::ColumnValues keys = {{QStringLiteral("LgAddrId"), (*found)->id},
                                     {QStringLiteral("LogId"), kWarehousesLogId}};
    // saveChanges gets `loaded` as the expected old value of qnrLgAdrrShortCode and matches the
    // row on both LgAddrId and the reserved LogId. Its NothingChanged error is replaced by one
    // that names the warehouse; every other outcome is returned as it is.
    auto outcome = data::saveChanges(m_escape, QStringLiteral("LgAddr"), keys,
                                     {{QStringLiteral("qnrLgAdrrShortCode"), loaded}}, values);
    if (!outcome && outcome.error().kind == data::DbError::Kind::NothingChanged)
        return data::failure(data::DbError::nothingChanged(QStringLiteral("The warehouse ") + name));
    return outcome;
}

data::Result<int> OptionsStore::addMainLocation(const QString& locationId, const QString& description,
                                                const QString& shortCode, const QString& barcode) const
{
    // The id must parse as a whole number after trimming. Anything else, including empty text,
    // fails before any write.
    bool number = false;
    const qint64 id = locationId.trimmed().toLongLong(&number);
    if (!number)
        return data::failure(data::DbError::invalid(QStringLiteral("No main location is chosen.")));
    // The stored node key is the parsed id plus one, so locationId "41" gives 42, while
    // StkLocationId keeps the text as it was given.
    const data::ColumnValues row = {{QStringLiteral("StkMainLocationNodeKey"), id + 1},
                                    {QStringLiteral("StkLocationId"), locationId},
                                    {QStringLiteral("StkMainLocationDescription"), description},
                                    {QStringLiteral("StkMainLocationSortCode"), shortCode},
                                    {QStringLiteral("StkMainLocationBarcode"), barcode}};
    if (auto added = m_escape.append(QStringLiteral("qnrStockLocationsMain"), row); !added)
        return data::failure(added.error());
    // On success the count returned is always one row added.
    return 1;
}

data::Result<std::vector<MainLocation>> OptionsStore::mainLocations() const
{
    auto rows = m_escape.select(mainLocationsByDescriptionStatement());
    if (!rows)
        return data::failure(rows.error());
    std::vector<MainLocation> list;
    for (const data::Row r : *rows)
        list.push_back(
            {r.text(QStringLiteral("StkMainLocationNodeKey")), r.text(QStringLiteral("StkMainLocationDescription"))});
    return list;
}

QString lastLocationIdStatement()
{
    // Read under an update lock held to the end of the saving transaction: a second
    // workstation adding a location at the same moment waits, then reads the new
    // maximum, instead of taking the same id.
    return QStringLiteral("SELECT MAX(stkLocationID) AS LastId FROM qnrStockLocations WITH (UPDLOCK, HOLDLOCK)");
}

data::Result<qint64> OptionsStore::addLocation(const NewLocation& l) const
{
    // A name that is blank after trimming fails before the transaction opens, and it is the
    // trimmed name that gets stored.
    if (l.name.trimmed().isEmpty())
        return data::failure(data::DbError::invalid(QStringLiteral("The location has no name.")));
    return data::inTransaction(m_escape, [&](const data::Connection& c) -> data::Result<qint64> {
        // Both the read and the append go through c, the transaction's connection, not through
        // m_escape.
        auto last = c.select(lastLocationIdStatement());
        if (!last)
            return data::failure(last.error());
        // The new id is the largest existing one plus one: a maximum of 57 gives 58, and an empty
        // result gives 1.
        const qint64 id = (last->isEmpty() ? 0 : qint64(last->row(0).number(0))) + 1;
        // A parent of 0 puts the location at the warehouse's top level, which is where
        // topLocationsStatement looks for it.
        const data::ColumnValues row = {{QStringLiteral("stkLocationID"), id},
                                        {QStringLiteral("stkWHCodeID"), l.warehouse},
                                        {QStringLiteral("stkSubLocationID"), l.parent},
                                        {QStringLiteral("stkLocationName"), l.name.trimmed()},
                                        {QStringLiteral("stkLocationShortName"), l.shortName},
                                        {QStringLiteral("stkLocationBarcode"), l.barcode},
                                        {QStringLiteral("stkLocationDescription"), l.description}};
        if (auto added = c.append(QStringLiteral("qnrStockLocations"), row); !added)
            return data::failure(added.error());
        return id;
    });
}

} // namespace qnr::settings
