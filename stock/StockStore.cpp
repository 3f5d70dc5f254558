/*
 * Builds the SQL statements of the stock items window and runs them on two connections: m_escape
 * for the Escape stock and pictures, m_lomag for the Lomag items, goods-in notes and certificates.
 * The free functions turn typed texts and ids into statements, giving none when an id fails its
 * digit check, and StockStore runs them and maps the rows to listing rows, details, paths and
 * items. Stock lists are written row by row through writeStockRow, with column positions found
 * once per result by StockColumns. A failed select passes its error on as data::failure, and an id
 * that fails its check fails as invalid before any database is asked.
 */
#include "StockStore.h"

#include <Formatting.h>
#include <ReportViews.h>

#include <SqlLiteral.h>

#include <QElapsedTimer>

namespace qnr::stock {

std::optional<QString> searchStatement(const StockSearch& s)
{
    // All three must hold. With "All Items" ticked but a box holding other text, the typed texts
    // are searched as below.
    const QString locked = QStringLiteral("Locked");
    // "All Items" ticked writes "Locked" into both boxes; that test is made last and wins.
    if (s.allItems && s.partNumber == locked && s.description == locked)
        return QStringLiteral("SELECT * FROM Stock ORDER BY StkCod");
    // Typed texts as Unicode literals: Greek descriptions match on any collation.
    const QString p = data::escapedText(s.partNumber);
    const QString d = data::escapedText(s.description);
    // Part number only matches the start of StkfactoryCod, description only the start of StkKind,
    // and both AND the two tests. Every search keeps to StkActive = 1, while "All Items" lists
    // inactive items too. Example: part "AB", description empty gives "... StkfactoryCod LIKE
    // N'AB%' AND StkActive = 1 ORDER BY StkCod".
    if (s.description.isEmpty() && !s.partNumber.isEmpty())
        return QStringLiteral("SELECT * FROM Stock WHERE StkfactoryCod LIKE N'") + p +
               QStringLiteral("%' AND StkActive = 1 ORDER BY StkCod");
    if (!s.description.isEmpty() && s.partNumber.isEmpty())
        return QStringLiteral("SELECT * FROM Stock WHERE StkKind LIKE N'") + d +
               QStringLiteral("%' AND StkActive = 1 ORDER BY StkCod");
    if (!s.description.isEmpty() && !s.partNumber.isEmpty())
        return QStringLiteral("SELECT * FROM Stock WHERE StkKind LIKE N'") + d +
               QStringLiteral("%' AND StkfactoryCod LIKE N'") + p +
               QStringLiteral("%' AND StkActive = 1 ORDER BY StkCod");
    // Reached only when both boxes are empty, so the caller runs nothing.
    return std::nullopt;
}

QString allItemsStatement()
{
    // No StkActive test: inactive items are listed as well.
    return QStringLiteral("Select * from stock order by StkCod");
}

QString randomItemsStatement()
{
    // NEWID() gives each row a new random key, so every run returns a different 150 items.
    return QStringLiteral("Select top (150) * from stock order by NEWID()");
}

std::optional<QString> detailsCheckStatement(const QString& stkId)
{
    // The id is compared as a quoted text here, unlike the bare number itemStatement builds.
    if (!data::isDigitsOnly(stkId))
        return std::nullopt;
    return QStringLiteral("SELECT * FROM Stock WHERE StkId ='") + stkId + QStringLiteral("'");
}

std::optional<QString> itemStatement(const QString& stkId)
{
    // The statement gets the value digitsOnly returns, not the raw text; none means the id is
    // refused.
    const auto id = data::digitsOnly(stkId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM Stock WHERE stkId =") + *id;
}

std::optional<QString> picturesStatement(const QString& stkId)
{
    const auto id = data::digitsOnly(stkId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM stkImages WHERE stkId =") + *id;
}

std::optional<QString> certificatesStatement(const QString& ginId)
{
    const auto id = data::digitsOnly(ginId);
    if (!id)
        return std::nullopt;
    // SearchCert is called as a table-valued function with the note id as its argument.
    return QStringLiteral("SELECT * FROM dbo.SearchCert(") + *id + QStringLiteral(")");
}

QString goodsInNotesStatement()
{
    return QStringLiteral("SELECT * FROM qnrListGINwithCustomers");
}

QString lomagItemsStatement(const QString& prefix)
{
    // The prefix and its "%" are quoted as one literal, so an empty prefix matches every item.
    return QStringLiteral("SELECT * FROM qnrLgItems WHERE LgPartNum LIKE ") +
           data::quotedUnicode(prefix + QLatin1Char('%')) + QStringLiteral(" ORDER BY LgPartNum");
}

QString escapeMatchesStatement(const QString& partNumber)
{
    // An exact match on the factory code, with no wildcard added.
    return QStringLiteral("SELECT * FROM Stock WHERE stkFactoryCod=") + data::quotedUnicode(partNumber);
}

std::vector<ReportColumn> stockColumns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The order must match the StockColumn enum in the header and the five cells writeStockRow
    // writes. Only Stock is right-aligned.
    return {{QStringLiteral("Id"), 0.08},
            {QStringLiteral("StockId"), 0.08},
            {QStringLiteral("Part Number"), 0.24},
            {QStringLiteral("Description"), 0.45},
            {QStringLiteral("Stock"), 0.12, right}};
}

// Each position is looked up by column name once per result. "Part Number" is StkFactoryCod and
// "Description" is StkKind.
StockColumns::StockColumns(const data::RowSet& rows)
    : id(rows.columnIndex(QStringLiteral("Id")))
    , stkId(rows.columnIndex(QStringLiteral("StkId")))
    , partNumber(rows.columnIndex(QStringLiteral("StkFactoryCod")))
    , description(rows.columnIndex(QStringLiteral("StkKind")))
    , stock(rows.columnIndex(QStringLiteral("StkStock")))
{
}

AmountFormat stockQuantityFormat(const QLocale& locale)
{
    // The pattern groups its digits whatever the locale's own options say.
    QLocale grouped = locale;
    // DefaultNumberOptions clears OmitGroupSeparator, so in an English locale 1234567.5 shows as
    // "1,234,567.50".
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return AmountFormat(grouped);
}

void writeStockRow(ReportRows& rows, const data::Row& row, const StockColumns& c, bool withStock,
                   const AmountFormat& quantities)
{
    // Each append writes into the cell buffer and endCell closes it, so the order of calls is the
    // column order: Id, StockId, Part Number, Description, then Stock.
    rows.beginRow();
    std::u16string& cell = rows.cellText();
    row.appendId(c.id, cell);
    rows.endCell();
    row.appendId(c.stkId, cell);
    rows.endCell();
    row.appendText(c.partNumber, cell);
    rows.endCell();
    row.appendText(c.description, cell);
    rows.endCell();
    // This stays 0 without withStock; it is read only when withStock is set.
    double stock = 0;
    // Without withStock the row has four cells and no colour.
    if (withStock) {
        stock = row.number(c.stock);
        if (stock == 0) // "0.00", never "-0.00"
            rows.addCell(formatNumber(stock, QString::fromLatin1(kStockQuantityPattern)));
        else {
            quantities.appendTo(stock, cell);
            rows.endCell();
        }
    }
    rows.endRowTaggedBy(1);
    if (withStock)
        rows.setLastCellColor(4, stock > 0 ? QColor(Qt::black) : kNoStockColor);
}

ReportRow stockRow(const data::Row& row, bool withStock)
{
    // A one-row ReportRows lets a single row go through the same writer as a whole listing. The
    // columns are found from the row's own set, and the stock is formatted in the default locale.
    ReportRows one;
    writeStockRow(one, row, StockColumns(row.set()), withStock, stockQuantityFormat());
    return one.row(0);
}

ItemDetails itemDetails(const data::Row& row)
{
    ItemDetails d;
    // NULL reads as an empty box, whatever the column.
    d.partNumber = row.text(QStringLiteral("StkFactoryCod"));
    d.description = row.text(QStringLiteral("StkKind"));
    d.tariff = row.text(QStringLiteral("stkPLU"));
    d.eccn = row.text(QStringLiteral("stkComposition"));
    d.origin = row.text(QStringLiteral("stkOrigin"));
    d.location = row.text(QStringLiteral("stkPlace01"));
    // StkLine1 to StkLine4 fill lines[0] to lines[3].
    for (int i = 0; i < 4; ++i)
        d.lines[i] = row.text(QStringLiteral("StkLine%1").arg(i + 1));
    // A NULL measure gives an empty box rather than a formatted zero. Weight and width are
    // formatted with kMeasurePattern, while net weight, depth and height are shown as stored text.
    auto measure = [&](const char* column) {
        return row.isNull(QLatin1String(column))
                   ? QString()
                   : formatNumber(row.number(QLatin1String(column)), QString::fromLatin1(kMeasurePattern));
    };
    d.weight = measure("stkWeight");
    d.netWeight = row.text(QStringLiteral("stkNetWeight"));
    d.width = measure("stkWidth");
    d.depth = row.text(QStringLiteral("stkDepth"));
    d.height = row.text(QStringLiteral("stkHeight"));
    // The box is empty for NULL. inStock is true only when the value read is above 0.
    const double stock = row.number(QStringLiteral("StkStock"));
    d.stock = row.isNull(QStringLiteral("StkStock")) ? QString()
                                                     : formatNumber(stock, QString::fromLatin1(kStockQuantityPattern));
    d.inStock = stock > 0;
    return d;
}

std::vector<ReportColumn> certificateColumns()
{
    return {{QStringLiteral("Id"), 0.08},
            {QStringLiteral("StockId"), 0.3},
            {QStringLiteral("Part Number"), 0.25},
            {QStringLiteral("Description"), 0.25},
            {QStringLiteral("Stock"), 0.1}};
}

std::vector<ReportColumn> lomagColumns()
{
    // Twelve columns for lomagRow's twelve cells: the running number, then the item's values. The
    // warehouse is not shown.
    return {{QStringLiteral("aa"), 0.04},
            {QStringLiteral("Lomag Part Number"), 0.12},
            {QStringLiteral("Lomag Desc"), 0.16},
            {QStringLiteral("Lomag Esc Code"), 0.08},
            {QStringLiteral("Lomag Al tPart Number"), 0.08},
            {QStringLiteral("nLomagBGLang"), 0.1},
            {QStringLiteral("nLomagEM"), 0.05},
            {QStringLiteral("nLomagVAT"), 0.05},
            {QStringLiteral("nLomaOrigin"), 0.08},
            {QStringLiteral("nLomagTarrif"), 0.08},
            {QStringLiteral("nLomagCondition"), 0.07},
            {QStringLiteral("nLomagECCN"), 0.07}};
}

std::vector<ReportColumn> escapeColumns()
{
    // The four cells escapeMatches writes: running number, StkFactoryCod, StkKind, StkCod.
    return {{QStringLiteral("aa"), 0.06},
            {QStringLiteral("Esc_PN"), 0.3},
            {QStringLiteral("Esc_Descr"), 0.44},
            {QStringLiteral("Esc_Code"), 0.18}};
}

ReportRow lomagRow(const LomagItem& i, int number)
{
    ReportRow line;
    // The first cell is the number the caller passes. The id is not a cell; it becomes the row's
    // tag.
    line.cells = {QString::number(number),
                  i.partNumber,
                  i.description,
                  i.escCode,
                  i.altPartNumber,
                  i.localDescription,
                  i.unit,
                  i.vat,
                  i.origin,
                  i.tariff,
                  i.condition,
                  i.eccn};
    line.tag = i.id;
    return line;
}

data::Result<Listing> StockStore::items(const QString& statement, bool withStock, const Progress& progress) const
{
    // Rows go into the list's store as they are read: a million items are not
    // held twice, as read and as listed.
    Listing listing{statement, {}};
    QElapsedTimer shown;
    shown.start();
    int done = 0;
    // Found from the first row's set. An empty result never builds it and lists no rows.
    std::optional<StockColumns> columns;
    const AmountFormat quantities = stockQuantityFormat();
    // forEachRow calls the lambda once per row as it is read; its overall result is checked after.
    auto read = m_escape.forEachRow(statement, [&](const data::Row& row) {
        if (!columns)
            columns.emplace(row.set());
        writeStockRow(listing.rows, row, *columns, withStock, quantities);
        ++done;
        // A few times a second, not for every row; how many there are is known
        // at the end.
        if (progress && shown.elapsed() >= 150) {
            progress(done, 0);
            shown.restart();
        }
    });
    // On a failed read, the rows already written are dropped with the listing.
    if (!read)
        return data::failure(read.error());
    if (progress)
        progress(done, done);
    return listing;
}

data::Result<Listing> StockStore::itemsApart(const QString& statement, bool withStock, const Progress& progress,
                                             const std::function<bool()>& stop) const
{
    // The connection is opened under the name "stock-list", with `stop` able to end its work.
    auto apart = m_escape.openApart(QStringLiteral("stock-list"), stop);
    if (!apart)
        return data::failure(apart.error());
    // A temporary StockStore on the separate connection runs the same items read; the Lomag
    // connection is shared.
    return StockStore(**apart, m_lomag).items(statement, withStock, progress);
}

data::Result<bool> StockStore::hasDetails(const QString& stkId) const
{
    const auto statement = detailsCheckStatement(stkId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a stock item id: ") + stkId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    bool has = false;
    // With several rows the last row's flag wins. With none, the answer is false.
    for (const data::Row row : *rows)
        has = row.flag(QStringLiteral("qnrHasDetails"));
    return has;
}

data::Result<std::optional<ItemDetails>> StockStore::details(const QString& stkId) const
{
    const auto statement = itemStatement(stkId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a stock item id: ") + stkId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // No row is not a failure: it gives no details. With several rows, the last is used.
    if (rows->isEmpty())
        return std::optional<ItemDetails>();
    return std::optional<ItemDetails>(itemDetails(rows->row(rows->size() - 1)));
}

data::Result<QStringList> StockStore::picturePaths(const QString& stkId) const
{
    const auto statement = picturesStatement(stkId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a stock item id: ") + stkId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    QStringList paths;
    for (const data::Row row : *rows)
        paths << row.text(QStringLiteral("StkImgFilename")).trimmed();
    return paths;
}

data::Result<std::vector<GoodsInNote>> StockStore::goodsInNotes() const
{
    auto rows = m_lomag.select(goodsInNotesStatement());
    if (!rows)
        return data::failure(rows.error());
    std::vector<GoodsInNote> notes;
    for (const data::Row row : *rows) {
        QString text = row.text(QStringLiteral("GIN"));
        // Only trailing spaces go; leading spaces stay, unlike trimmed().
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        notes.push_back({row.id(QStringLiteral("GINID")), text});
    }
    return notes;
}

data::Result<std::vector<ReportRow>> StockStore::certificates(const QString& ginId) const
{
    const auto statement = certificatesStatement(ginId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a goods-in note: ") + ginId));
    auto rows = m_lomag.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::vector<ReportRow> lines;
    for (const data::Row row : *rows) {
        ReportRow line;
        // Four cells from the certificate function's columns, with no tag.
        line.cells = {row.text(QStringLiteral("Nr")), row.text(QStringLiteral("Nazwa")),
                      row.text(QStringLiteral("Part_Number")), row.text(QStringLiteral("Numer_Serii"))};
        lines.push_back(line);
    }
    return lines;
}

data::Result<std::vector<LomagItem>> StockStore::lomagItems(const QString& prefix) const
{
    auto rows = m_lomag.select(lomagItemsStatement(prefix));
    if (!rows)
        return data::failure(rows.error());
    std::vector<LomagItem> items;
    // The brace order must follow LomagItem's fields, from id and partNumber through warehouse to
    // eccn, or values land in the wrong field.
    items.reserve(size_t(rows->size()));
    for (const data::Row r : *rows)
        items.push_back({r.id(QStringLiteral("LgItemId")), r.text(QStringLiteral("LgPartNum")),
                         r.text(QStringLiteral("LgWarehouse")), r.text(QStringLiteral("LgDescr")),
                         r.text(QStringLiteral("LgEscCode")), r.text(QStringLiteral("LgAltPartNum")),
                         r.text(QStringLiteral("LgBGLang")), r.text(QStringLiteral("LgUM")),
                         r.text(QStringLiteral("LgVatID")), r.text(QStringLiteral("LgOrigin")),
                         r.text(QStringLiteral("LgTarrif")), r.text(QStringLiteral("LgCondition")),
                         r.text(QStringLiteral("LgECCN"))});
    return items;
}

data::Result<std::vector<ReportRow>> StockStore::escapeMatches(const QString& partNumber) const
{
    auto rows = m_escape.select(escapeMatchesStatement(partNumber));
    if (!rows)
        return data::failure(rows.error());
    std::vector<ReportRow> lines;
    int number = 0;
    for (const data::Row r : *rows) {
        ReportRow line;
        // Rows are numbered from 1, and the tag is the item's StkId.
        line.cells = {QString::number(++number), r.text(QStringLiteral("StkFactoryCod")),
                      r.text(QStringLiteral("StkKind")), r.text(QStringLiteral("StkCod"))};
        line.tag = r.id(QStringLiteral("StkId"));
        lines.push_back(line);
    }
    return lines;
}

QString escapeItemByCodeStatement(const QString& code)
{
    // The code is trimmed, then matched exactly against StkCod.
    return QStringLiteral("SELECT * FROM Stock WHERE StkCod=") + data::quotedUnicode(code.trimmed());
}

data::Result<std::optional<data::RowSet>> StockStore::escapeItem(const QString& code) const
{
    // The Lomag item names its Escape item by code: not any item of the same part number.
    if (code.trimmed().isEmpty())
        return std::optional<data::RowSet>();
    auto rows = m_escape.select(escapeItemByCodeStatement(code));
    if (!rows)
        return data::failure(rows.error());
    // Zero rows give none. Otherwise the whole row set is moved out, with every row it holds.
    if (rows->isEmpty())
        return std::optional<data::RowSet>();
    return std::optional<data::RowSet>(std::move(*rows));
}

data::Result<data::RowSet> StockStore::labelRows(const QString& stkId) const
{
    // The same digit check as details: a bad id fails before the label's view is touched.
    const auto statement = itemStatement(stkId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a stock item id: ") + stkId));
    return reports::replaceReportView(m_escape, QStringLiteral("dbo.zzTmpLabel"), *statement);
}

} // namespace qnr::stock
