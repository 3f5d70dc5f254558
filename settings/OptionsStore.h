#pragma once

#include <ChangeSave.h>
#include <Connection.h>

#include <optional>
#include <QString>
#include <vector>

namespace qnr::settings {

// The reserved counterparty whose addresses are the company's own warehouses.
inline constexpr qint64 kWarehousesLogId = 99999999999999;

QString warehousesStatement();
QString warehouseCountStatement();
std::optional<QString> topLocationsStatement(qint64 warehouse);
std::optional<QString> topLocationCountStatement(qint64 warehouse);
std::optional<QString> childLocationsStatement(qint64 warehouse, qint64 location);
std::optional<QString> childLocationCountStatement(qint64 warehouse, qint64 location);
QString warehouseByNameStatement(const QString& name);
QString lastLocationIdStatement();
QString mainLocationsStatement();
QString mainLocationsByDescriptionStatement();

// One node's worth of children as the database has them: how many, and the rows
// as read; ids and names are taken from them when asked.
struct Children {
    int count = 0;
    data::RowSet rows;
    int idColumn = -1;
    int nameColumn = -1;

    int size() const { return rows.size(); }
    qint64 id(int row) const { return rows.row(row).idNumber(idColumn); }
    QString name(int row) const { return rows.row(row).text(nameColumn); }
};

// A warehouse's address as the "Locations" page shows it.
struct WarehouseDetails {
    QString id;
    QString address;
    QString zip;
    QString city;
    QString country;
    QString shortCode;
};

struct MainLocation {
    QString nodeKey;
    QString description;
};

// A location added under a node of the tree.
struct NewLocation {
    qint64 warehouse = 0;
    qint64 parent = 0; // 0: directly in the warehouse
    QString name;
    QString shortName;
    QString barcode;
    QString description;
};

// What the options window reads and writes in the Escape database.
// Of the outcome of OptionsStore::setShortCode: the short code the warehouse holds,
// and what another workstation stored, for the user.
QString storedShortCode(const data::Snapshot& stored);
QStringList shortCodeClashLines(const data::ChangedElsewhere& elsewhere);

class OptionsStore {
public:
    explicit OptionsStore(const data::Connection& escape)
        : m_escape(escape)
    {
    }

    data::Result<QStringList> warehouseNames() const;
    // A node's children for a node that shows `shown` of them: the count is read
    // only where it decides something (a node showing none reads the rows at once;
    // one showing as many as the count reads no rows).
    data::Result<Children> warehouses(int shown) const;
    data::Result<Children> topLocations(qint64 warehouse, int shown) const;
    data::Result<Children> childLocations(qint64 warehouse, qint64 location, int shown) const;
    // None when no warehouse has that exact name.
    data::Result<std::optional<WarehouseDetails>> warehouse(const QString& name) const;
    // The warehouse's short code; a name that is not there is reported, nothing written.
    // The short code changed from `loaded` (what the window showed), unless another
    // workstation changed it meanwhile: then the stored one comes back, unwritten.
    data::Result<data::ChangeOutcome> setShortCode(const QString& name, const QString& loaded,
                                                   const QString& shortCode) const;
    data::Result<int> addMainLocation(const QString& locationId, const QString& description, const QString& shortCode,
                                      const QString& barcode) const;
    data::Result<std::vector<MainLocation>> mainLocations() const;
    // The new location's id.
    data::Result<qint64> addLocation(const NewLocation& location) const;

private:
    data::Result<Children> children(const QString& statement, const QString& countStatement, int shown,
                                    const char* idColumn, const char* nameColumn) const;

    const data::Connection& m_escape;
};

} // namespace qnr::settings
