/*
 * Describes, for each DatabaseKind, the tables, views and indexes of a database as plain data, and
 * turns that description into creation scripts for SQL Server and for the embedded SQLite engine.
 * schemaOf builds each schema once and hands out references, and both DDL writers read from it.
 * Each writer emits tables first, then indexes, then views, and maps every ColumnType through its
 * own engine's type function. The goods-in search is one SELECT built by searchCertSelect, which
 * is shared by the SQL Server function and by the statement translator. VisualOffice has an empty
 * schema, so both writers return an empty script for it.
 */
#include "Schema.h"

namespace qnr::data {

namespace {

using T = ColumnType;

// The Escape tables, one TableDef per table with its columns in creation order. Column names recur
// across tables, but not always with one type: LogId is an Id in Moves and Text in qnrINVDetails,
// and QuoteId is a ClockKey in qnrQuotation and Text in qnrFiles.
std::vector<TableDef> escapeTables()
{
    // Each entry is {table name, {{column name, type}, ...}}, aggregate-initialised into TableDef
    // and ColumnDef.
    return {
        {"Users", {{"Username", T::Text}, {"UserPassword", T::Text}, {"UserLevel", T::Integer}}},
        {"Logs",
         {{"LogId", T::Id},
          {"LogEpon", T::Text},
          {"LogAFM", T::Text},
          {"LogTel1", T::Text},
          {"logtype", T::Integer},
          {"logactive", T::Integer}}},
        {"Moves",
         {{"MvId", T::Id},
          {"LogId", T::Id},
          {"MvDate", T::DateTime},
          {"ParastCod", T::Text},
          {"MvSeira", T::Text},
          {"MvArpar", T::Text},
          {"MvParastTitle", T::Text},
          {"MvAitiol", T::Text},
          {"MvEpon", T::Text},
          {"MvTotal", T::Decimal},
          {"CurrExcRate", T::Decimal},
          {"CurrId", T::Integer},
          {"CurrExcId", T::Integer},
          {"CurrExcDate", T::DateTime},
          {"qnrCMR", T::Bit},
          {"qnrDocDetails", T::Bit},
          {"qnrQuote", T::Bit}}},
        {"parast",
         {{"ParastType", T::Integer}, {"ParastLevel", T::Integer}, {"ParastTitle", T::Text}, {"ParastCod", T::Text}}},
        {"stkMoves",
         {{"Id", T::Id},
          {"MvId", T::Id},
          {"StkId", T::Id},
          {"IoLine", T::Integer},
          {"IoStk1", T::Text},
          {"IoQuant1", T::Decimal},
          {"IoNetUnitPrice", T::Decimal},
          {"IoNetAmount", T::Decimal},
          {"IoDTotal", T::Decimal},
          {"logid", T::Id}}},
        {"Stock",
         {{"Id", T::Id},
          {"StkId", T::Id},
          {"StkCod", T::Text},
          {"StkFactoryCod", T::Text},
          {"StkKind", T::Text},
          {"StkStock", T::Decimal},
          {"StkActive", T::Integer},
          {"stkPLU", T::Text},
          {"stkComposition", T::Text},
          {"stkOrigin", T::Text},
          {"stkPlace01", T::Text},
          {"StkLine1", T::Text},
          {"StkLine2", T::Text},
          {"StkLine3", T::Text},
          {"StkLine4", T::Text},
          {"stkWeight", T::Decimal},
          {"stkNetWeight", T::Decimal},
          {"stkWidth", T::Decimal},
          {"stkDepth", T::Decimal},
          {"stkHeight", T::Decimal},
          {"qnrHasDetails", T::Bit}}},
        {"stkImages", {{"stkId", T::Id}, {"StkImgFilename", T::Text}}},
        {"SendTypes", {{"SendTypeId", T::Integer}, {"SendTypeDescr", T::Text}}},
        {"LgAddr",
         {{"LgAddrId", T::Integer},
          {"LogId", T::Id},
          {"LgAddrName", T::Text},
          {"LgAddrNumber", T::Text},
          {"LgAddrStreet", T::Text},
          {"LgAddrArea", T::Text},
          {"LgAddrZip", T::Text},
          {"LgAddrTel1", T::Text},
          {"CityId", T::Integer},
          {"CountryId", T::Integer},
          {"qnrLgAdrrShortCode", T::Text}}},
        {"Cities", {{"CityId", T::Integer}, {"CityDescr", T::Text}}},
        {"Countries", {{"CountryId", T::Integer}, {"CountryDescr", T::Text}}},
        {"Currencies", {{"CurrId", T::Integer}, {"CurrCode", T::Text}}},
        {"LgMoves",
         {{"MvId", T::Id},
          {"LogId", T::Id},
          {"LgMvDate", T::DateTime},
          {"ParastCod", T::Text},
          {"LgMvAitiol", T::Text},
          {"LgMvSeira", T::Text},
          {"LgMvNumber", T::Text},
          {"LgMvCredit", T::Decimal},
          {"LgMvDebit", T::Decimal},
          {"LgMvUpdtFrom", T::Integer},
          {"LgMvCanceled", T::Bit}}},
        {"qnrQuotation",
         {{"QuoteId", T::ClockKey},
          {"QuoteDate", T::DateTime},
          {"QuoteSynalType", T::SmallInt},
          {"QuoteNumber", T::Text},
          {"QuoteSinquence", T::Text},
          {"QuoteSynalto", T::Text},
          {"QuoteSynalFrom", T::Text},
          {"QuoteDescr", T::Text},
          {"QuoteDetails", T::LongText},
          {"QuoteComments", T::Text},
          {"quotestatus", T::Text},
          {"QuoteStatusId", T::SmallInt}}},
        {"qnrQuotationNumbers",
         {{"Id", T::Integer},
          {"ClientQNum", T::Integer},
          {"ClientQSymbol", T::Text},
          {"SupplierQNum", T::Integer},
          {"SupplierQSymbol", T::Text}}},
        {"qnrQuotationSuppliers",
         {{"SupplierId", T::ClockKey},
          {"QuoteId", T::ClockKey},
          {"LogId", T::Text},
          {"SupplierName", T::Text},
          {"QuotationNumber", T::Text}}},
        {"qnrFiles",
         {{"Id", T::Text},
          {"FileTypeID", T::Text},
          {"FileType", T::Text},
          {"Date", T::DateTime},
          {"QuoteId", T::Text},
          {"MoveId", T::Text},
          {"FileDescr", T::Text},
          {"FileName", T::Text},
          {"FilePath", T::Text}}},
        {"qnrDocumentDetails",
         {{"detailsId", T::ClockKey},
          {"MvId", T::Id},
          {"detailsDate", T::DateTime},
          {"SuppSO", T::Text},
          {"SuppQT", T::Text},
          {"QuinorQT", T::Text},
          {"InvoiceNumber", T::Text},
          {"MainCarrier", T::Text},
          {"MainCarrierAWB", T::Text},
          {"QuoteDescrNotes", T::LongText}}},
        {"qnrINVDetails",
         {{"invDetailsId", T::ClockKey},
          {"LogId", T::Text},
          {"MvId", T::Text},
          {"SalesOrderId", T::Text},
          {"QuotationId", T::Text},
          {"qnrQTId", T::Text},
          {"Carrier1", T::Text},
          {"Carrier1AWB", T::Text},
          {"Carrier2", T::Text},
          {"Carrier2AWB", T::Text}}},
        {"qnrCarrierTrackingURL",
         {{"fwTrackID", T::ClockKey}, {"fwCarrierName", T::Text}, {"fwCarrierTrackURL", T::Text}}},
        {"qnrStockLocationsMain",
         {{"StkMainLocationNodeKey", T::Integer},
          {"StkLocationId", T::Text},
          {"StkMainLocationDescription", T::Text},
          {"StkMainLocationSortCode", T::Text},
          {"StkMainLocationBarcode", T::Text}}},
        {"qnrStockLocations",
         {{"stkLocationID", T::Integer},
          {"stkWHCodeID", T::Integer},
          {"stkSubLocationID", T::Integer},
          {"stkLocationName", T::Text},
          // Ours, kept with the location added from the options window.
          {"stkLocationShortName", T::Text},
          {"stkLocationBarcode", T::Text},
          {"stkLocationDescription", T::Text}}},
    };
}

// vwLogMoves is two SELECTs joined by UNION ALL, and both share the column text in `line`. Lines
// with a LogId get their counterparty's balance through an INNER JOIN on a grouped subquery. Lines
// with a NULL LogId would never pass that join, because NULL = NULL is not true, so the second
// half gives them one scalar sum over all NULL-LogId lines. The ViewDef column list must follow
// the order of `line`, followed by LogBalance.
std::vector<ViewDef> escapeViews()
{
    // Ledger lines with the amounts of their document. The cash, cheque and card
    // amounts are not kept by this installation's documents and read as zero.
    const QString line = "SELECT L.LgMvDate, L.ParastCod, "
                         "COALESCE((SELECT MIN(P.ParastTitle) FROM parast P WHERE P.ParastCod = L.ParastCod), "
                         "L.ParastCod) AS LgMvParast, "
                         "L.LgMvAitiol, L.LgMvDebit, L.LgMvCredit, L.MvId, L.LgMvCanceled, L.LogId, "
                         "L.LgMvNumber AS ParastNum, L.LgMvUpdtFrom, 0 AS MvCreditCardAmount, '' AS CreditCardDescr, "
                         "0 AS MvCashAmount, 0 AS MvChecksAmount, ";
    // %1 is the table prefix: empty inside the grouped subquery and "N." in the NULL-LogId
    // subquery. A NULL cancel flag counts as not cancelled. A cancelled line falls through the
    // CASE without an ELSE to NULL, which SUM skips. For example, debit 100 and credit 30 add 70
    // to the balance, while the same line with LgMvCanceled = 1 adds nothing.
    const QString amount = "CASE WHEN COALESCE(%1LgMvCanceled, 0) = 0 "
                           "THEN COALESCE(%1LgMvDebit, 0) - COALESCE(%1LgMvCredit, 0) END";
    // The counterparty's balance summed once per counterparty and joined to its
    // lines, so that a reader's conditions on LogId and on the date reach the
    // index: a statement of a period reads that period's lines alone. Lines
    // without a counterparty share the balance of all such lines.
    return {{"vwLogMoves",
             {"LgMvDate", "ParastCod", "LgMvParast", "LgMvAitiol", "LgMvDebit", "LgMvCredit", "MvId", "LgMvCanceled",
              "LogId", "ParastNum", "LgMvUpdtFrom", "MvCreditCardAmount", "CreditCardDescr", "MvCashAmount",
              "MvChecksAmount", "LogBalance"},
             line + "B.LogBalance AS LogBalance FROM LgMoves L INNER JOIN (SELECT LogId AS BalanceLogId, SUM(" +
                 amount.arg(QString()) +
                 ") AS LogBalance FROM LgMoves GROUP BY LogId) B ON B.BalanceLogId = L.LogId "
                 "UNION ALL " +
                 line + "(SELECT SUM(" + amount.arg("N.") +
                 ") FROM LgMoves N WHERE N.LogId IS NULL) AS LogBalance FROM LgMoves L WHERE L.LogId IS NULL"}};
}

// The Lomag tables: one item table and a goods-in note/line pair. Lines belong to their note
// through GINID, the column that searchCertSelect filters on.
std::vector<TableDef> lomagTables()
{
    return {
        {"qnrLgItems",
         {{"LgItemId", T::Integer},
          {"LgPartNum", T::Text},
          {"LgWarehouse", T::Integer},
          {"LgDescr", T::Text},
          {"LgEscCode", T::Text},
          {"LgAltPartNum", T::Text},
          {"LgBGLang", T::Text},
          {"LgUM", T::Text},
          {"LgVatID", T::Text},
          {"LgOrigin", T::Text},
          {"LgTarrif", T::Text},
          {"LgCondition", T::Text},
          {"LgECCN", T::Text}}},
        // Backing tables of the goods-in view and function: a test installation
        // defines the package's objects over these.
        {"qnrGoodsInNotes",
         {{"GINID", T::Integer}, {"GINDate", T::DateTime}, {"GINNumber", T::Text}, {"ClientName", T::Text}}},
        {"qnrGoodsInLines",
         {{"GINID", T::Integer},
          {"Nr", T::Integer},
          {"Part_Number", T::Text},
          {"Nazwa", T::Text},
          {"Ilosc", T::Decimal},
          {"Numer_Serii", T::Text},
          {"Certificate_Number", T::Text},
          {"Batch_Number", T::Text},
          {"Sales_Order_Num", T::Text}}},
    };
}

// The view renames GINDate, GINNumber and ClientName to Date, GIN and Client. Its ViewDef columns
// list the names after the renaming.
std::vector<ViewDef> lomagViews()
{
    return {{"qnrListGINwithCustomers",
             {"GINID", "Date", "GIN", "Client"},
             "SELECT GINID, GINDate AS Date, GINNumber AS GIN, ClientName AS Client FROM qnrGoodsInNotes"}};
}

// SQL Server column type for each ColumnType. Id is NUMERIC(14, 0) to hold ids of up to 14 digits,
// ClockKey is VARCHAR(20), which leaves room for 18-digit keys, and Decimal keeps four fractional
// digits. The empty return after the switch is reached only for a value outside the listed
// enumerators.
QString sqlServerType(ColumnType type)
{
    switch (type) {
    case T::Id:
        return "NUMERIC(14, 0)";
    case T::Integer:
        return "INT";
    case T::SmallInt:
        return "SMALLINT";
    case T::Bit:
        return "BIT";
    case T::Decimal:
        return "DECIMAL(19, 4)";
    case T::Text:
        return "NVARCHAR(255)";
    case T::LongText:
        return "NVARCHAR(MAX)";
    case T::ClockKey:
        return "VARCHAR(20)";
    case T::Date:
        return "DATE";
    case T::DateTime:
        return "DATETIME";
    }
    return {};
}

// The embedded engine compares text like the server's case-insensitive collation,
// and dates held as text like the server's date values.
QString sqliteType(ColumnType type)
{
    // Collapses the types into SQLite storage classes: every integer-like kind, Bit included,
    // becomes INTEGER. Text kinds carry QNR_CI and date kinds carry QNR_DATE. SQLite has no
    // built-in collations by these names, so the connection must register them before this script
    // runs, or CREATE TABLE fails.
    switch (type) {
    case T::Id:
    case T::Integer:
    case T::SmallInt:
    case T::Bit:
        return "INTEGER";
    case T::Decimal:
        return "NUMERIC";
    case T::Text:
    case T::LongText:
    case T::ClockKey:
        return "TEXT COLLATE QNR_CI";
    case T::Date:
    case T::DateTime:
        return "DATETIME COLLATE QNR_DATE";
    }
    return {};
}

} // namespace

// The function-local statics are built on the first call and live for the rest of the program, so
// the returned references never dangle. Only Escape has indexes. The LgMoves index holds every
// column the view's balance sum reads (LogId, LgMvCanceled, LgMvDebit, LgMvCredit), plus LgMvDate
// for reads of one counterparty over a period.
const DatabaseSchema& schemaOf(DatabaseKind kind)
{
    static const DatabaseSchema escape{
        DatabaseKind::Escape,
        escapeTables(),
        escapeViews(),
        {{"IX_LgMoves_LogId_LgMvDate", "LgMoves", {"LogId", "LgMvDate", "LgMvCanceled", "LgMvDebit", "LgMvCredit"}},
         {"IX_Moves_MvId", "Moves", {"MvId"}},
         {"IX_parast_ParastCod", "parast", {"ParastCod", "ParastTitle"}}}};
    static const DatabaseSchema lomag{DatabaseKind::Lomag, lomagTables(), lomagViews(), {}};
    static const DatabaseSchema visualOffice{DatabaseKind::VisualOffice, {}, {}, {}};
    switch (kind) {
    case DatabaseKind::Escape:
        return escape;
    case DatabaseKind::Lomag:
        return lomag;
    case DatabaseKind::VisualOffice:
        // VisualOffice breaks out of the switch and gets the empty schema built above.
        break;
    }
    return visualOffice;
}

// The order of this list is the column order of the rows that searchCertSelect returns.
QStringList searchCertColumns()
{
    return {"Nr",          "Part_Number",        "Nazwa",        "Ilosc",
            "Numer_Serii", "Certificate_Number", "Batch_Number", "Sales_Order_Num"};
}

// ginId is spliced as given, without quotes. "@GINID" yields the body of the SQL Server function,
// and a number yields an inline query. For example, "42" gives "SELECT Nr, Part_Number, Nazwa,
// Ilosc, Numer_Serii, Certificate_Number, Batch_Number, Sales_Order_Num FROM qnrGoodsInLines WHERE
// GINID = 42".
QString searchCertSelect(const QString& ginId)
{
    return "SELECT " + searchCertColumns().join(", ") + " FROM qnrGoodsInLines WHERE GINID = " + ginId;
}

// Short lowercase names for each kind. An empty string is returned only for a value outside the
// listed enumerators.
QString databaseKindName(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Escape:
        return "escape";
    case DatabaseKind::Lomag:
        return "lomag";
    case DatabaseKind::VisualOffice:
        return "voffice";
    }
    return {};
}

// Writes a script of batches, each ended by a "GO" line, the batch separator of SQL Server's
// client tools. Tables come first because the indexes and views after them refer to tables that
// must already exist. Every column is created NULL. A column line reads, for example, "
// [MvTotal] DECIMAL(19, 4) NULL".
QString sqlServerDdl(DatabaseKind kind)
{
    const DatabaseSchema& schema = schemaOf(kind);
    QString ddl;
    for (const TableDef& table : schema.tables) {
        QStringList columns;
        for (const ColumnDef& column : table.columns)
            columns << "    [" + column.name + "] " + sqlServerType(column.type) + " NULL";
        // Names are bracketed and placed in the dbo schema, for example "CREATE TABLE dbo.[Users]
        // (...);" followed by GO.
        ddl += "CREATE TABLE dbo.[" + table.name + "] (\n" + columns.join(",\n") + "\n);\nGO\n\n";
    }
    for (const IndexDef& index : schema.indexes)
        ddl += "CREATE INDEX [" + index.name + "] ON dbo.[" + index.table + "] ([" + index.columns.join("], [") +
               "]);\nGO\n\n";
    for (const ViewDef& view : schema.views)
        ddl += "CREATE VIEW dbo.[" + view.name + "] AS\n" + view.select + ";\nGO\n\n";
    // Only Lomag gets SearchCert, as an inline table-valued function written after its table. The
    // SQLite script has no such function, and translateToSqlite expands calls to it into a
    // subquery instead.
    if (kind == DatabaseKind::Lomag) {
        ddl += "CREATE FUNCTION dbo.SearchCert(@GINID INT)\nRETURNS TABLE\nAS\nRETURN (" + searchCertSelect("@GINID") +
               ");\nGO\n\n";
    }
    return ddl;
}

// Same order as sqlServerDdl, but with no dbo schema and no GO lines, so statements are ended by
// semicolons alone. Columns get no NULL clause because SQLite columns accept NULL unless told
// otherwise. A column line reads, for example, "    [MvTotal] NUMERIC".
QString sqliteDdl(DatabaseKind kind)
{
    const DatabaseSchema& schema = schemaOf(kind);
    QString ddl;
    for (const TableDef& table : schema.tables) {
        QStringList columns;
        for (const ColumnDef& column : table.columns)
            columns << "    [" + column.name + "] " + sqliteType(column.type);
        ddl += "CREATE TABLE [" + table.name + "] (\n" + columns.join(",\n") + "\n);\n";
    }
    for (const IndexDef& index : schema.indexes)
        ddl += "CREATE INDEX [" + index.name + "] ON [" + index.table + "] ([" + index.columns.join("], [") + "]);\n";
    for (const ViewDef& view : schema.views)
        ddl += "CREATE VIEW [" + view.name + "] AS " + view.select + ";\n";
    return ddl;
}

} // namespace qnr::data
