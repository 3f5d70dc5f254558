#pragma once

#include <Formatting.h>

#include <Listing.h>

#include <Connection.h>

#include <functional>
#include <optional>
#include <QString>
#include <vector>

namespace qnr::stock {

// What the search boxes and the "All Items" box hold.
struct StockSearch {
    QString partNumber;
    QString description;
    bool allItems = false;
};

// The statement of a search, or none when there is nothing to search for (both
// boxes empty and "All Items" not ticked). Typed texts are prefixes: their "%" and
// "_" keep their LIKE meaning, their apostrophes are data.
std::optional<QString> searchStatement(const StockSearch& search);
QString allItemsStatement();
QString randomItemsStatement();
std::optional<QString> detailsCheckStatement(const QString& stkId);
std::optional<QString> itemStatement(const QString& stkId);
std::optional<QString> picturesStatement(const QString& stkId);
std::optional<QString> certificatesStatement(const QString& ginId);
QString goodsInNotesStatement();
// The Lomag items whose part number begins with the text (every item for none).
QString lomagItemsStatement(const QString& partNumberPrefix);
QString escapeItemByCodeStatement(const QString& code);
QString escapeMatchesStatement(const QString& partNumber);

// "Id", "StockId", "Part Number", "Description", "Stock".
std::vector<ReportColumn> stockColumns();
namespace StockColumn {
enum { Id, StockId, PartNumber, Description, Stock };
}
// The quantity drawn black above 0, red otherwise (searches only).
ReportRow stockRow(const data::Row& row, bool withStock);
// Column positions of a stock list result, found once per result.
struct StockColumns {
    explicit StockColumns(const data::RowSet& rows);
    int id, stkId, partNumber, description, stock;
};
// The same row written straight into a list's rows; `quantities` formats the stock
// as "###,###,##0.00" does.
void writeStockRow(ReportRows& rows, const data::Row& row, const StockColumns& columns, bool withStock,
                   const AmountFormat& quantities);
// The format of the stock column in a locale.
AmountFormat stockQuantityFormat(const QLocale& locale = QLocale());
inline const QColor kNoStockColor{255, 0, 0};

// The details page of an item, its texts as the boxes show them.
struct ItemDetails {
    QString partNumber, description, tariff, eccn, origin, location;
    QString lines[4];
    QString weight, netWeight, width, depth, height;
    QString stock;
    bool inStock = false;
};
ItemDetails itemDetails(const data::Row& row);

std::vector<ReportColumn> certificateColumns();
std::vector<ReportColumn> lomagColumns();
std::vector<ReportColumn> escapeColumns();

// One Lomag item (qnrLgItems) with its twelve values.
struct LomagItem {
    QString id, partNumber, warehouse, description, escCode, altPartNumber, localDescription, unit, vat, origin, tariff,
        condition, eccn;
};
ReportRow lomagRow(const LomagItem& item, int number);

// One goods-in note of the combo.
struct GoodsInNote {
    QString id;
    QString text;
};

// Reports the rows read so far and the rows in all, a few times a second.
// Rows done so far, and how many there are (0 while that is not known yet).
using Progress = std::function<void(int done, int total)>;

// What the stock items window reads: the Escape stock and pictures, the Lomag items
// and certificates. The label's view is the only thing it writes.
class StockStore {
public:
    StockStore(const data::Connection& escape, const data::Connection& lomag)
        : m_escape(escape)
        , m_lomag(lomag)
    {
    }

    data::Result<Listing> items(const QString& statement, bool withStock, const Progress& progress = {}) const;
    // The same on a connection of its own, opened and closed here: for a thread
    // other than the one the program's connection belongs to. `stop` ends the read
    // early as a failure, also while it waits for a lock.
    data::Result<Listing> itemsApart(const QString& statement, bool withStock, const Progress& progress = {},
                                     const std::function<bool()>& stop = {}) const;
    // Whether the item has its details (qnrHasDetails).
    data::Result<bool> hasDetails(const QString& stkId) const;
    data::Result<std::optional<ItemDetails>> details(const QString& stkId) const;
    data::Result<QStringList> picturePaths(const QString& stkId) const;
    data::Result<std::vector<GoodsInNote>> goodsInNotes() const;
    data::Result<std::vector<ReportRow>> certificates(const QString& ginId) const;
    data::Result<std::vector<LomagItem>> lomagItems(const QString& partNumberPrefix) const;
    data::Result<std::vector<ReportRow>> escapeMatches(const QString& partNumber) const;
    // The Escape stock item whose code a Lomag item names (LgEscCode); none for an
    // empty code or a code no item has.
    data::Result<std::optional<data::RowSet>> escapeItem(const QString& code) const;
    // The label's view (dbo.zzTmpLabel) replaced with the item, and its row read.
    data::Result<data::RowSet> labelRows(const QString& stkId) const;

    bool lomagConnected() const { return m_lomag.isOpen(); }

private:
    const data::Connection& m_escape;
    const data::Connection& m_lomag;
};

} // namespace qnr::stock
