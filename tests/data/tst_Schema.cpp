/*
 * Checks the schema descriptions against the databases built from them. Each expected table or
 * view must be described. The SQL Server DDL text and the embedded SQLite demo files must list the
 * same columns in the same order. Each described view must be selectable with its listed columns,
 * and the ledger view's balances must match sums computed in the test. Demo databases are created
 * in a temporary folder for a set day, with small counts and no files. parseSqlServerDdl reads
 * column lists from the DDL text and sqliteColumns reads them from a demo file, giving two
 * table-to-columns maps that are compared table by table.
 */
#include "Connection.h"
#include "DemoData.h"
#include "Schema.h"
#include "TempFolder.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace qnr::data;

namespace {

using Columns = QMap<QString, QStringList>; // table -> columns

// Finds each block that starts with CREATE TABLE dbo.[name] ( and continues with one column per
// line indented four spaces, up to ); on its own line. It maps the table name to the first
// bracketed name on each line; for example, the line "    [Id] INTEGER NOT NULL" gives Id. A table
// written in any other layout is not found, which the size check in bothEnginesAgree catches.
Columns parseSqlServerDdl(const QString& ddl)
{
    Columns tables;
    const QRegularExpression tableStart(R"(CREATE TABLE dbo\.\[(\w+)\] \(\n((?:    \[\w+\] [^\n]+\n)+)\);)");
    const QRegularExpression column(R"(\[(\w+)\])");
    for (auto match = tableStart.globalMatch(ddl); match.hasNext();) {
        const auto m = match.next();
        QStringList columns;
        // Only the first bracketed name on a line is taken, so brackets later in the same line are
        // ignored.
        for (const QString& line : m.captured(2).split('\n', Qt::SkipEmptyParts))
            columns << column.match(line).captured(1);
        tables.insert(m.captured(1), columns);
    }
    return tables;
}

Columns sqliteColumns(const QString& file, const QStringList& tables)
{
    Columns result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema");
        db.setDatabaseName(file);
        db.open();
        for (const QString& table : tables) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("PRAGMA table_info([%1])").arg(table));
            QStringList columns;
            while (query.next())
                columns << query.value(1).toString();
            result.insert(table, columns);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("schema");
    return result;
}

// A small demo without files in `folder`.
bool smallDemo(const qnr::test::TempFolder& folder)
{
    qnr::demo::DemoOptions options;
    options.today = QDate(2026, 12, 11);
    options.stockItems = 20;
    options.documents = 40;
    options.files = false;
    // The result is negated: createDemoDatabases gives a value that tests false when it succeeded.
    return !qnr::demo::createDemoDatabases(folder.path(), folder.file("drives"), options);
}

// The embedded database `file` of the folder.
bool openDemo(Connection& connection, const qnr::test::TempFolder& folder, const QString& file)
{
    ConnectionOptions o;
    o.engine = Engine::Sqlite;
    o.database = folder.file(file);
    // True only if open succeeded.
    return bool(connection.open(o));
}

} // namespace

class tst_Schema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTableIsDescribed_data();
    void everyTableIsDescribed();
    void bothEnginesAgree_data();
    void bothEnginesAgree();
    void viewsGiveTheirColumns();
    void ledgerViewBalancesEachCounterparty();
};

void tst_Schema::everyTableIsDescribed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("objects");
    // The kind is stored as an int so the data column is a plain int. Each listed name must be a
    // table or a view of that schema; extra described objects are allowed.
    QTest::newRow("escape") << int(DatabaseKind::Escape)
                            << QStringList{"Users",
                                           "Logs",
                                           "Moves",
                                           "parast",
                                           "stkMoves",
                                           "Stock",
                                           "stkImages",
                                           "SendTypes",
                                           "LgAddr",
                                           "Cities",
                                           "Countries",
                                           "Currencies",
                                           "LgMoves",
                                           "vwLogMoves",
                                           "qnrQuotation",
                                           "qnrQuotationNumbers",
                                           "qnrQuotationSuppliers",
                                           "qnrFiles",
                                           "qnrDocumentDetails",
                                           "qnrINVDetails",
                                           "qnrCarrierTrackingURL",
                                           "qnrStockLocationsMain",
                                           "qnrStockLocations"};
    QTest::newRow("lomag") << int(DatabaseKind::Lomag) << QStringList{"qnrLgItems", "qnrListGINwithCustomers"};
}

void tst_Schema::everyTableIsDescribed()
{
    QFETCH(int, kind);
    QFETCH(QStringList, objects);
    const DatabaseSchema& schema = schemaOf(DatabaseKind(kind));
    QStringList names;
    for (const TableDef& t : schema.tables)
        names << t.name;
    for (const ViewDef& v : schema.views)
        names << v.name;
    for (const QString& object : objects)
        QVERIFY2(names.contains(object), qPrintable(object));
    if (DatabaseKind(kind) == DatabaseKind::Lomag)
        QVERIFY(sqlServerDdl(DatabaseKind::Lomag).contains("CREATE FUNCTION dbo.SearchCert(@GINID INT)"));
}

void tst_Schema::bothEnginesAgree_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("escape") << int(DatabaseKind::Escape) << QString(qnr::demo::kEscapeFile);
    QTest::newRow("lomag") << int(DatabaseKind::Lomag) << QString(qnr::demo::kLomagFile);
}

void tst_Schema::bothEnginesAgree()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    qnr::test::TempFolder folder;
    qnr::demo::DemoOptions options;
    options.today = QDate(2026, 12, 11);
    options.stockItems = 50;
    options.documents = 50;
    options.files = false;
    QVERIFY(!qnr::demo::createDemoDatabases(folder.path(), folder.file("drives"), options));

    const Columns server = parseSqlServerDdl(sqlServerDdl(DatabaseKind(kind)));
    // Every described table must be found by the DDL parser; a table written in another layout
    // would make the sizes differ.
    QCOMPARE(server.size(), int(schemaOf(DatabaseKind(kind)).tables.size()));
    // The file is asked only for the tables the DDL names, so a table absent from the file comes
    // back as an empty list and fails below.
    const Columns embedded = sqliteColumns(folder.file(file), server.keys());
    for (auto it = server.cbegin(); it != server.cend(); ++it) {
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
        // Names and order must both match; for example, Id, Name in the DDL against Name, Id in
        // the file fails.
        QCOMPARE(embedded.value(it.key()), it.value());
    }
}

void tst_Schema::viewsGiveTheirColumns()
{
    qnr::test::TempFolder folder;
    QVERIFY(smallDemo(folder));
    for (auto [kind, file] : {std::pair{DatabaseKind::Escape, qnr::demo::kEscapeFile},
                              std::pair{DatabaseKind::Lomag, qnr::demo::kLomagFile}}) {
        Connection connection("views");
        QVERIFY(openDemo(connection, folder, file));
        for (const ViewDef& view : schemaOf(kind).views) {
            const auto result = connection.select("SELECT * FROM dbo." + view.name);
            QVERIFY2(result, qPrintable(result ? QString() : result.error().description));
            // The view's result columns must equal the described list, in order.
            QCOMPARE(result->columns(), view.columns);
            QVERIFY(sqlServerDdl(kind).contains("CREATE VIEW dbo.[" + view.name + "]"));
        }
    }
}

// Every ledger line is in the view once, with the balance of its counterparty's
// uncancelled lines (empty amounts count as 0); lines without a counterparty
// share the balance of all such lines, as a sum over each counterparty's lines
// gives it.
void tst_Schema::ledgerViewBalancesEachCounterparty()
{
    qnr::test::TempFolder folder;
    QVERIFY(smallDemo(folder));
    Connection escape("ledger");
    QVERIFY(openDemo(escape, folder, qnr::demo::kEscapeFile));
    struct Line {
        QVariant logId, debit, credit, canceled;
    };
    const QVariant none;
    // Without a counterparty: 10.5 debit minus 4.25 credit gives 6.25, and the cancelled 99 is
    // left out. For 77000000000001: 7 minus 2 gives 5, the cancelled 100 is left out, and the
    // all-null line adds 0.
    for (const Line& line : {Line{none, 10.5, none, 0}, Line{none, none, 4.25, none}, Line{none, 99, 0, 1},
                             Line{qint64(77000000000001), 7, 2, 0}, Line{qint64(77000000000001), 100, 0, 1},
                             Line{qint64(77000000000001), none, none, none}})
        QVERIFY(escape.append("LgMoves", {{"MvId", 1},
                                          {"LogId", line.logId},
                                          {"LgMvDate", QDate(2026, 5, 1)},
                                          {"LgMvDebit", line.debit},
                                          {"LgMvCredit", line.credit},
                                          {"LgMvCanceled", line.canceled}}));
    const auto lines = escape.select("SELECT COUNT(*) FROM LgMoves");
    const auto view = escape.select("SELECT LogId, LogBalance FROM vwLogMoves");
    QVERIFY2(view, qPrintable(view ? QString() : view.error().description));
    // The view must have one row per ledger line, including lines the demo already holds, not only
    // the six added here.
    QCOMPARE(view->size(), lines->row(0).text(0).toInt());
    // The test's own sums, counterparty by counterparty.
    QHash<QString, double> balances;
    QHash<QString, bool> counted;
    const auto all = escape.select("SELECT LogId, LgMvDebit, LgMvCredit, LgMvCanceled FROM LgMoves");
    for (const Row row : *all) {
        const QString key = row.isNull(0) ? QStringLiteral("none") : row.id(0);
        // number() reads a null as 0, so a null cancel flag counts as uncancelled and null amounts
        // add nothing.
        if (row.number(3) == 0) {
            balances[key] += row.number(1) - row.number(2);
            counted[key] = true;
        }
    }
    QCOMPARE(balances.value("none"), 6.25);
    QCOMPARE(balances.value("77000000000001"), 5.0);
    for (const Row row : *view) {
        const QString key = row.isNull(0) ? QStringLiteral("none") : row.id(0);
        // A counterparty with no uncancelled line has no sum here, and its balance in the view
        // must be null rather than 0.
        if (counted.value(key))
            QCOMPARE(row.number(1), balances.value(key));
        else
            QVERIFY2(row.isNull(1), qPrintable(key));
    }
}

QTEST_MAIN(tst_Schema)
#include "tst_Schema.moc"
