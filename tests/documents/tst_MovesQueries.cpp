/*
 * Checks the pure builders behind the document moves list: SQL statements for document kinds,
 * warehouse kinds, document items and attached files, and the turning of a database row into a
 * ReportRow of display texts. No window or database is involved, so QTEST_GUILESS_MAIN runs it.
 * Each builder gets fixed inputs and its output is compared as exact text. The data-driven
 * statement case covers every combination of the three kind flags, and the row case covers totals,
 * rates and flags that are present, absent or zero.
 */
#include "AttachedFiles.h"
#include "DocumentRows.h"
#include "MovesQueries.h"

#include <QtTest>

using namespace qnr;
using namespace qnr::documents;

class tst_MovesQueries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statements_data();
    void statements();
    void otherStatements();
    void movesRow_data();
    void movesRow();
    void itemRowShowsNetUnitPrice();
};

// One row per set of flags: a single code gives an '=' test, more codes give an IN list.
void tst_MovesQueries::statements_data()
{
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("delivery");
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("expected");
    // The Part's statements with their codes as Unicode texts ('ΔΑΠΡΟ' would be
    // "?????" on a database of another code page) and the period half-open in dates
    // every server language reads alike.
    const QString range = "MvDate >='2026-12-01T00:00:00' %1 MvDate <'2027-01-01T00:00:00' ORDER BY MvDate";
    const QString single = "SELECT * FROM Moves WHERE ParastCod =N'%1' and " + range.arg("and");
    const QString list = "SELECT * FROM Moves WHERE ParastCod IN (N'%1%2" + range.arg("AND");
    QTest::newRow("sales") << true << false << false << single.arg("CINV");
    // Delivery alone gives two codes, so even one flag can build an IN list; its closing text is
    // "') AND " while sets with more flags close with "' ) AND ".
    QTest::newRow("delivery") << false << true << false << list.arg("CDN',N'ΔΑΠΡΟ", "') AND ");
    QTest::newRow("purchase") << false << false << true << single.arg("SINV");
    QTest::newRow("sales delivery") << true << true << false << list.arg("CDN',N'ΔΑΠΡΟ',N'CINV", "' ) AND ");
    QTest::newRow("sales purchase") << true << false << true << list.arg("CINV',N'SINV", "' ) AND ");
    QTest::newRow("delivery purchase") << false << true << true << list.arg("CDN',N'ΔΑΠΡΟ',N'SINV", "' ) AND ");
    QTest::newRow("all three") << true << true << true << list.arg("CDN',N'ΔΑΠΡΟ',N'CINV',N'SINV", "' ) AND ");
}

void tst_MovesQueries::statements()
{
    QFETCH(bool, sales);
    QFETCH(bool, delivery);
    QFETCH(bool, purchase);
    QFETCH(QString, expected);
    QCOMPARE(movesStatement(documentCodes(sales, delivery, purchase), QDate(2026, 12, 1), QDate(2026, 12, 31)),
             expected);
}

void tst_MovesQueries::otherStatements()
{
    // No flag set gives no codes.
    QVERIFY(documentCodes(false, false, false).isEmpty());
    // The end bound rolls over the month end, here past a leap day.
    QCOMPARE(warehouseStatement("WTR", QDate(2024, 2, 1), QDate(2024, 2, 29)),
             QString("SELECT * FROM Moves WHERE ParastCod =N'WTR' and MvDate >='2024-02-01T00:00:00' and MvDate "
                     "<'2024-03-01T00:00:00' ORDER BY MvDate"));
    // A single quote inside the kind is doubled within the N'' literal.
    QVERIFY(warehouseStatement("O'X", QDate(2024, 2, 1), QDate(2024, 2, 1)).contains("ParastCod =N'O''X' and"));
    QCOMPARE(documentItemsStatement("19031863733006").value_or(""),
             QString("SELECT stkMoves.*,Stock.StkFactoryCod FROM stkMoves LEFT OUTER JOIN Stock ON Stock.StkId = "
                     "stkMoves.StkId WHERE MvId = 19031863733006 ORDER BY MvId, IoLine"));
    // The items statement is optional: an id with spaces and words, or an empty id, yields none.
    QVERIFY(!documentItemsStatement("1 OR 1=1"));
    QVERIFY(!documentItemsStatement(""));
    // The move id is quoted here and only file type 3 is selected.
    QCOMPARE(qnr::accountDocumentStatement("19031863733006"),
             QString("SELECT * FROM qnrfiles WHERE MoveId ='19031863733006' AND FileTypeID = '3'"));
}

void tst_MovesQueries::movesRow_data()
{
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<QVariant>("cmr");
    QTest::addColumn<QVariant>("details");
    QTest::addColumn<QStringList>("amounts"); // amount, euro, leva, CMR
    QTest::addColumn<bool>("red");
    // Expected amounts follow leva = total × rate and euro = leva / 1.95583, e.g. 1234.5 × 1.0 /
    // 1.95583 = 631.19, with en_US grouping. CMR null shows No, 1 Yes, 0 an empty cell; only a
    // null details value marks the row red.
    QTest::newRow("euro document") << QVariant(100.0) << QVariant(1.95583) << QVariant() << QVariant(1)
                                   << QStringList{"100.00", "100.00", "195.58", "No"} << false;
    QTest::newRow("grouping and leading zero") << QVariant(1234.5) << QVariant(1.0) << QVariant(1) << QVariant()
                                               << QStringList{"1,234.50", "631.19", "1,234.50", "Yes"} << true;
    QTest::newRow("negative") << QVariant(-0.5) << QVariant(1.0) << QVariant(0) << QVariant(0)
                              << QStringList{"-0.50", "-0.26", "-0.50", ""} << false;
    // Without a total all four cells are empty; without a rate only the plain amount is shown.
    QTest::newRow("no total") << QVariant() << QVariant(1.0) << QVariant(0) << QVariant(1)
                              << QStringList{"", "", "", ""} << false;
    QTest::newRow("no rate") << QVariant(10.0) << QVariant() << QVariant(0) << QVariant(1)
                             << QStringList{"10.00", "", "", ""} << false;
}

void tst_MovesQueries::movesRow()
{
    QFETCH(QVariant, total);
    QFETCH(QVariant, rate);
    QFETCH(QVariant, cmr);
    QFETCH(QVariant, details);
    QFETCH(QStringList, amounts);
    QFETCH(bool, red);
    data::RowSet rows({"MvId", "LogId", "MvDate", "ParastCod", "MvSeira", "MvArpar", "MvParastTitle", "MvAitiol",
                       "MvEpon", "MvTotal", "CurrExcRate", "qnrCMR", "qnrDocDetails"});
    rows.append({19031863733006LL, 15072885938001LL, "2026-12-11 16:08:36", "CINV", "A", "17", "Sales Invoice",
                 "Sale of parts", "SKYLINE MRO", total, rate, cmr, details});
    // en_US gives comma grouping and a dot decimal. The date shows as day/month/year without the
    // time, series and number are joined by a space, and so are title and reason.
    const ReportRow row = documents::movesRow(rows.row(0), QLocale("en_US"));
    QCOMPARE(row.cells.mid(0, 7), (QStringList{"19031863733006", "15072885938001", "11/12/2026", "CINV", "A 17",
                                               "Sales Invoice Sale of parts", "SKYLINE MRO"}));
    QCOMPARE(row.cells.mid(7), amounts);
    // The tag carries the MvId as text.
    QCOMPARE(row.tag.toString(), QString("19031863733006"));
    QCOMPARE(row.color == kNoDetailsColor, red);
}

void tst_MovesQueries::itemRowShowsNetUnitPrice()
{
    data::RowSet rows({"Id", "MvId", "StkFactoryCod", "IoStk1", "IoQuant1", "IoNetUnitPrice", "IoDTotal"});
    rows.append({7, 19031863733006LL, "AN960C10L", "WASHER, FLAT", 4, 2.5, 12.0});
    // The price cell is IoNetUnitPrice with two decimals and the total is IoDTotal as stored: 4 ×
    // 2.5 would be 10.00, yet the total cell is 12.00.
    const ReportRow row = documents::itemRow(rows.row(0), QLocale("en_US"));
    QCOMPARE(row.cells, (QStringList{"7", "19031863733006", "AN960C10L", "WASHER, FLAT", "4", "2.50", "12.00"}));
}

QTEST_GUILESS_MAIN(tst_MovesQueries)
#include "tst_MovesQueries.moc"
