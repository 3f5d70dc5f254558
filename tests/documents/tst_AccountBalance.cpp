/*
 * Tests the account balance statement from its SQL text to its printed PDF and the window that
 * runs it. It covers the T-SQL that accountBalanceQuery builds and the rows it and
 * accountBalanceQueryPinned return. It also covers the opening sums and currency filter of
 * AccountBalance::statement, the LgKrtSy1.rpt report rendered to PDF, and the Form1 window that
 * reads the statement in the background. theStatement rebuilds the expected query text, and Ledger
 * writes linked Moves and LgMoves rows, so each test has a ledger it can re-sum with its own SQL.
 * Each slot makes its own test::WindowSession. The report slots set the default QLocale to en_US
 * and reset it to C at their end.
 */
#include "AccountBalance.h"
#include "DocumentWindows.h"
#include "FakeServices.h"
#include "Form1.h"
#include "PdfReader.h"
#include "ReportRenderer.h"
#include "Reports.h"
#include "UiDriver.h"
#include "WindowSession.h"
#include <Messages.h>

#include <RowSet.h>

#include <cmath>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>
#include <ReportPageView.h>

using namespace qnr;
using namespace qnr::documents;
using test::child;

namespace {

// The statement as the company's program has always sent it, piece by piece, for
// counterparty 17051737434006 and the period 2017-10-01 to 2018-12-31.
QString theStatement()
{
    // The pieces are joined with nothing between them, so every blank in the result comes from the
    // pieces themselves.
    const QStringList pieces = {
        "SELECT ISNULL ",
        "((SELECT SUM(ISNULL(LgMvDebit, 0)) AS Expr1 ",
        "FROM dbo.LgMoves AS LgMoves_1 ",
        "WHERE(LogId = dbo.vwLogMoves.LogId) AND (ISNULL(LgMvCanceled, 0) = 0) AND (LgMvDate < '2017-10-01')), 0) - "
        "CASE WHEN ",
        "(ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0) - ISNULL(LgMoves.LgMvCredit, 0))",
        "From LgMoves ",
        "WHERE LgMoves.LogId = vwLogMoves.LogId AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '2017-10-01'), 0)) > 0 "
        "THEN ",
        "ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvCredit, 0)) ",
        "FROM LgMoves ",
        "WHERE LgMoves.LogId = vwLogMoves.LogId AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '2017-10-01'), 0) ELSE ",
        "ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0)) ",
        "FROM LgMoves ",
        "WHERE LgMoves.LogId = vwLogMoves.LogId AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '2017-10-01'), 0) END "
        "AS PrevDebits, ",
        "ISNULL((SELECT SUM(ISNULL(LgMvCredit, 0)) AS Expr1 ",
        "FROM dbo.LgMoves AS LgMoves ",
        "WHERE (LogId = dbo.vwLogMoves.LogId) AND (ISNULL(LgMvCanceled, 0) = 0) AND (LgMvDate < '2017-10-01')), 0) - "
        "CASE WHEN ",
        "(ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0) - ISNULL(LgMoves.LgMvCredit, 0)) ",
        "FROM LgMoves ",
        // 19: the text of item 7
        "WHERE LgMoves.LogId = vwLogMoves.LogId AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '2017-10-01'), 0)) > 0 "
        "THEN ",
        // 20: the text of item 8
        "ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvCredit, 0)) ",
        "FROM LgMoves ",
        // 22: the text of item 10
        "WHERE LgMoves.LogId = vwLogMoves.LogId AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '2017-10-01'), 0) ELSE ",
        // 23: the text of item 11
        "ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0)) ",
        "FROM LgMoves ",
        "WHERE LgMoves.LogId = vwLogMoves.LogId AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '2017-10-01'), 0) END "
        "AS PrevCredits,",
        "dbo.vwLogMoves.LgMvDate,dbo.vwLogMoves.ParastCod,dbo.vwLogMoves.LgMvParast,dbo.vwLogMoves.LgMvAitiol,dbo."
        "vwLogMoves.LgMvDebit,",
        "dbo.vwLogMoves.LgMvCredit,dbo.vwLogMoves.MvId,dbo.vwLogMoves.LgMvCanceled,dbo.vwLogMoves.LogId,dbo.vwLogMoves."
        "ParastNum,",
        "dbo.vwLogMoves.LgMvUpdtFrom,dbo.vwLogMoves.MvCreditCardAmount,dbo.vwLogMoves.CreditCardDescr,dbo.vwLogMoves."
        "MvCashAmount,",
        "dbo.vwLogMoves.MvChecksAmount,dbo.vwLogMoves.LogBalance,dbo.Moves.MvId AS Expr1,dbo.Moves.CurrId,dbo.Moves."
        "CurrExcId,",
        "dbo.Moves.CurrExcRate,dbo.Moves.CurrExcDate ",
        "FROM dbo.vwLogMoves INNER JOIN ",
        "dbo.Moves ON dbo.vwLogMoves.MvId = dbo.Moves.MvId ",
        "WHERE (ISNULL(dbo.vwLogMoves.LgMvCanceled, 0) = 0) AND (dbo.vwLogMoves.LgMvDate >= '2017-10-01') AND "
        "(dbo.vwLogMoves.LgMvDate <= '2018-12-31 23:59:59.999') AND ",
        "(dbo.vwLogMoves.LogId = '17051737434006') ",
        "ORDER BY LogId,LgMvDate",
    };
    QString query = pieces.join(QString());
    // The period as SQL Server reads it under every login language, and half-open:
    // '...23:59:59.999' is the next midnight for a datetime.
    query.replace("'2017-10-01'", "'2017-10-01T00:00:00'");
    // The inclusive .999 end becomes a strict < next midnight: 2018-12-31 plus one day is
    // 2019-01-01.
    query.replace("(dbo.vwLogMoves.LgMvDate <= '2018-12-31 23:59:59.999')",
                  "(dbo.vwLogMoves.LgMvDate < '2019-01-01T00:00:00')");
    // Each "SELECT " followed by a blank, the outer one and every sub-query, gets TOP 100 PERCENT,
    // so the text compares with the query passed through reports::topHundredPercent.
    query.replace("SELECT ", "SELECT TOP 100 PERCENT ");
    return query;
}

// Writes a counterparty's ledger into the fixture's escape() database. Each line is a Moves row
// and an LgMoves row sharing the MvId the statement joins on.
struct Ledger {
    test::WindowSession& s;
    // MvIds count up by one per line, so they follow the order of the calls. The tests' own
    // running balances use that order to break ties on equal dates.
    qint64 nextMvId = 90000000000001;
    // One ledger line with its document (the statement joins the two).
    void line(const QString& logId, const QString& date, double debit, double credit, int currency = 1,
              QVariant canceled = QVariant())
    {
        const qint64 mvId = nextMvId++;
        // A date goes to the server as a date, never as a text it reads by its language.
        const QDateTime moment = data::parseDateTime(date);
        // A ten-character text like 2025-03-01 is stored as a QDate, and a longer one like
        // 2025-12-31 10:00:00 as a QDateTime.
        const QVariant when = date.size() == 10 ? QVariant(moment.date()) : QVariant(moment);
        // The currency is stored on Moves, where the statement's filter reads dbo.Moves.CurrId.
        QVERIFY(s.fixture.escape().append(
            "Moves",
            {{"MvId", mvId}, {"LogId", logId}, {"MvDate", when}, {"ParastCod", "CINV"}, {"CurrId", currency}}));
        // LgMvNumber is the MvId modulo 1000 as text. A canceled value left as an empty QVariant
        // is null, which ISNULL(LgMvCanceled, 0) treats as not cancelled.
        QVERIFY(s.fixture.escape().append("LgMoves", {{"MvId", mvId},
                                                      {"LogId", logId},
                                                      {"LgMvDate", when},
                                                      {"ParastCod", "CINV"},
                                                      {"LgMvAitiol", "Sales invoice"},
                                                      {"LgMvNumber", QString::number(mvId % 1000)},
                                                      {"LgMvDebit", debit},
                                                      {"LgMvCredit", credit},
                                                      {"LgMvUpdtFrom", 1},
                                                      {"LgMvCanceled", canceled}}));
    }
};

} // namespace

class tst_AccountBalance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queryIsTheStatement();
    void queryFollowsTheWindow();
    void pinnedFormReadsTheSameRows_data();
    void pinnedFormReadsTheSameRows();
    void statementReadsThePeriodAlone();
    void openingBalances_data();
    void openingBalances();
    void currencyLimitsTheLines();
    void statementFiguresMatchTheLedger();
    void everyFigureIsTheLedgers_data();
    void everyFigureIsTheLedgers();
    void windowWithoutAClientSaysSo();
    void statementReadApartFromTheWindow();
    void statementCancelledWhileItWaits();
};

void tst_AccountBalance::queryIsTheStatement()
{
    // The end of 23:59:59 is inclusive to the second, and the query turns it into <
    // 2019-01-01T00:00:00, as theStatement expects.
    const auto query = accountBalanceQuery("17051737434006", QDateTime(QDate(2017, 10, 1), QTime(0, 0)),
                                           QDateTime(QDate(2018, 12, 31), QTime(23, 59, 59)));
    QVERIFY(query);
    QCOMPARE(reports::topHundredPercent(*query), theStatement());
}

void tst_AccountBalance::queryFollowsTheWindow()
{
    const auto query = accountBalanceQuery("15072885938001", QDateTime(QDate(2026, 1, 1), QTime(8, 30, 0)),
                                           QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)), QString("2"));
    // The start keeps its time of day, 08:30, in the opening sums and the period alike. The end of
    // 2026-06-30 23:59:59 becomes < 2026-07-01T00:00:00.
    QVERIFY(query->contains("LgMvDate < '2026-01-01T08:30:00'"));
    QVERIFY(query->contains("(dbo.vwLogMoves.LgMvDate >= '2026-01-01T08:30:00') AND (dbo.vwLogMoves.LgMvDate < "
                            "'2026-07-01T00:00:00')"));
    // The currency, given as the text "2", is added as a bare number after the client test and
    // before ORDER BY.
    QVERIFY(query->contains("(dbo.vwLogMoves.LogId = '15072885938001') AND (dbo.Moves.CurrId = 2) ORDER BY"));
    QVERIFY(!query->contains("17051737434006"));
    // Nothing is sent for an id or a currency that is not digits.
    QVERIFY(!accountBalanceQuery("1' OR '1'='1", QDateTime(), QDateTime()));
    // A currency containing anything but digits also yields no query.
    QVERIFY(!accountBalanceQuery("5", QDateTime(), QDateTime(), QString("2 OR 1=1")));
}

void tst_AccountBalance::pinnedFormReadsTheSameRows_data()
{
    // The clients refer to the two ledgers that pinnedFormReadsTheSameRows writes itself.
    QTest::addColumn<QString>("client");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("currency"); // empty: all
    const QDateTime year(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime yearEnd(QDate(2026, 12, 31), QTime(23, 59, 59));
    QTest::newRow("debit opening") << "88000000000021" << year << yearEnd << QString();
    QTest::newRow("credit opening, one currency") << "88000000000022" << year << yearEnd << QString("2");
    // The start is 10:00, the hour every line of that ledger is written at, so the start falls
    // mid-day rather than at midnight.
    QTest::newRow("from a line's own moment")
        << "88000000000021" << QDateTime(QDate(2026, 3, 1), QTime(10, 0)) << yearEnd << QString();
    // 2020 is before every line (the first is 2025-09-01), so the opening sums come from nothing.
    QTest::newRow("nothing before") << "88000000000022" << QDateTime(QDate(2020, 1, 1), QTime(0, 0)) << yearEnd
                                    << QString();
    // 2030 is after every line (the last falls 23 × 23 = 529 days after 2025-09-01, in early
    // 2027), so the period has no rows and only the empty results compare.
    QTest::newRow("nothing in the period") << "88000000000021" << QDateTime(QDate(2030, 1, 1), QTime(0, 0))
                                           << QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59)) << QString("3");
}

// The embedded engine runs the statement with its opening sums tied to the
// counterparty's id; every column of every row must be what the statement as the
// server gets it gives, the ledger's balance included.
void tst_AccountBalance::pinnedFormReadsTheSameRows()
{
    QFETCH(QString, client);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, currency);
    test::WindowSession s(20, 20);
    Ledger ledger{s};
    // Two counterparties' ledgers side by side, cancelled lines among them.
    for (int i = 0; i < 24; ++i) {
        // The lines fall 23 days apart from 2025-09-01, so the 24 lines run from 2025 into 2027
        // and land both before and inside the 2026 periods.
        const QString day = QDate(2025, 9, 1).addDays(i * 23).toString("yyyy-MM-dd") + " 10:00:00";
        ledger.line("88000000000021", day, i % 3 ? 100.25 * i : 0, i % 3 ? 0 : 40.5 * i, 1 + i % 3,
                    i == 5 ? QVariant(1) : QVariant(0));
        ledger.line("88000000000022", day, i % 4 ? 0 : 10.0 * i, i % 4 ? 70.75 * i : 0, 1 + i % 2,
                    i == 9 ? QVariant(1) : QVariant());
    }
    const std::optional<QString> inCurrency = currency.isEmpty() ? std::nullopt : std::optional(currency);
    // The ids and currencies here are digits, so both builders return a query to dereference, and
    // both queries run on the same database.
    const auto server = s.fixture.escape().select(*accountBalanceQuery(client, from, to, inCurrency));
    const auto pinned = s.fixture.escape().select(*accountBalanceQueryPinned(client, from, to, inCurrency));
    QVERIFY2(server, qPrintable(server ? QString() : server.error().description));
    QVERIFY2(pinned, qPrintable(pinned ? QString() : pinned.error().description));
    // The columns, the row count and then every cell must be equal in order, so the pinned form
    // must keep the same row order too.
    QCOMPARE(pinned->columns(), server->columns());
    QCOMPARE(pinned->size(), server->size());
    for (int r = 0; r < server->size(); ++r)
        for (int c = 0; c < server->columnCount(); ++c)
            QCOMPARE(pinned->row(r).value(c), server->row(r).value(c));
    // The ledger's balance, by the test's own sum.
    const auto balance = s.fixture.escape().select(
        "SELECT SUM(LgMvDebit - LgMvCredit) FROM LgMoves WHERE LogId = " + client + " AND ISNULL(LgMvCanceled, 0) = 0");
    // LogBalance on every row is the whole ledger's balance: every date and every currency, with
    // cancelled lines left out, whatever period or currency was asked for.
    for (int r = 0; r < pinned->size(); ++r)
        QCOMPARE(pinned->row(r).number("LogBalance"), balance->row(0).number(0));
    // For the 2026 periods with no currency filter, the ledger puts at least 14 lines in the
    // period. This keeps the comparison above from passing on two empty results.
    if (!inCurrency && from.date().year() == 2026)
        QVERIFY(pinned->size() > 5);
}

// A counterparty's statement of one period reads that period's lines through
// the ledger index, however long the counterparty's ledger is: its balance must
// not make the engine gather the whole ledger first.
void tst_AccountBalance::statementReadsThePeriodAlone()
{
    test::WindowSession s(20, 20);
    const QDateTime from(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2026, 12, 31), QTime(23, 59, 59));
    // The engine answers EXPLAIN QUERY PLAN with one row per plan step, and the step's text is in
    // the detail column.
    const auto plan =
        s.fixture.escape().select("EXPLAIN QUERY PLAN " + *accountBalanceQueryPinned("88000000000021", from, to));
    QVERIFY2(plan, qPrintable(plan ? QString() : plan.error().description));
    QStringList steps;
    for (const data::Row row : *plan)
        steps << row.text("detail");
    const QString text = steps.join('\n');
    // The period's lines must be found by a SEARCH on IX_LgMoves_LogId_LgMvDate, bound by the id
    // and both ends of the period, under the alias L.
    QVERIFY2(text.contains(QRegularExpression("SEARCH L USING INDEX IX_LgMoves_LogId_LgMvDate \\(LogId=\\? AND "
                                              "LgMvDate>\\? AND LgMvDate<\\?\\)")),
             qPrintable(text));
    // Nor the ledger read whole anywhere else (the balances' one row and the
    // period's lines may be scanned).
    QVERIFY2(!text.contains(QRegularExpression("SCAN (L|N|LgMoves\\w*)(\\s|$)")), qPrintable(text));
}

void tst_AccountBalance::openingBalances_data()
{
    // The opening sums net off: only the larger side before the period shows the difference. For
    // example, 150 debit against 100 credit gives PrevDebits 50 and PrevCredits 0.
    QTest::addColumn<double>("debitBefore");
    QTest::addColumn<double>("creditBefore");
    QTest::addColumn<double>("prevDebits");
    QTest::addColumn<double>("prevCredits");
    QTest::newRow("debit") << 150.0 << 100.0 << 50.0 << 0.0;
    QTest::newRow("credit") << 100.0 << 150.0 << 0.0 << 50.0;
    QTest::newRow("balanced") << 100.0 << 100.0 << 0.0 << 0.0;
}

void tst_AccountBalance::openingBalances()
{
    QFETCH(double, debitBefore);
    QFETCH(double, creditBefore);
    QFETCH(double, prevDebits);
    QFETCH(double, prevCredits);
    test::WindowSession s(20, 20);
    Ledger ledger{s};
    const QString client = "88000000000001";
    ledger.line(client, "2025-03-01", debitBefore, 0);
    ledger.line(client, "2025-06-01", 0, creditBefore);
    ledger.line(client, "2025-07-01", 999, 0, 1, 1); // cancelled: counts nowhere
    // The single 2026 line is the only row of the statement, and the three earlier lines feed only
    // its opening columns.
    ledger.line(client, "2026-02-01", 10, 0);
    const auto rows = AccountBalance(s.fixture.escape())
                          .statement(client, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                     QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), std::nullopt);
    QVERIFY2(rows, qPrintable(rows ? QString() : rows.error().description));
    QCOMPARE(rows->size(), 1);
    // The opening sums are columns of each row, so row 0 carries them.
    QCOMPARE(rows->row(0).number("PrevDebits"), prevDebits);
    QCOMPARE(rows->row(0).number("PrevCredits"), prevCredits);
}

void tst_AccountBalance::currencyLimitsTheLines()
{
    test::WindowSession s(20, 20);
    Ledger ledger{s};
    const QString client = "88000000000002";
    ledger.line(client, "2026-02-01", 10, 0, 1);
    ledger.line(client, "2026-03-01", 20, 0, 2);
    ledger.line(client, "2026-04-01", 30, 0, 2);
    AccountBalance store(s.fixture.escape());
    const QDateTime from(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2026, 12, 31), QTime(23, 59, 59));
    // With no currency all three lines come back, and with currency 2 only its two lines do.
    QCOMPARE(store.statement(client, from, to, std::nullopt)->size(), 3);
    QCOMPARE(store.statement(client, from, to, QString("2"))->size(), 2);
    // Every workstation's run reads its own rows: a second counterparty's run
    // replaces the view, the first one's rows are already in hand.
    const auto other = store.statement("88000000000099", from, to, std::nullopt);
    QCOMPARE(other->size(), 0);
}

void tst_AccountBalance::statementFiguresMatchTheLedger()
{
    test::WindowSession s(20, 20);
    Ledger ledger{s};
    const QString client = "88000000000003";
    ledger.line(client, "2025-12-31 10:00:00", 200, 0); // before: opening debit 200
    // 80 lines in the year: pages of their own.
    double debit = 0, credit = 0;
    // Even i gives a debit of 100 + i and odd i a credit of 50 + i. Lines are four days apart, so
    // all 80 fall in 2026, the last on day 316.
    for (int i = 0; i < 80; ++i) {
        const double d = i % 2 == 0 ? 100 + i : 0;
        const double c = i % 2 == 1 ? 50 + i : 0;
        debit += d;
        credit += c;
        ledger.line(client, QDate(2026, 1, 1).addDays(i * 4).toString("yyyy-MM-dd"), d, c);
    }
    ledger.line(client, "2027-01-01 00:00:00", 5000, 0); // after the period
    // The expected figures are built with the default locale, and en_US fixes the grouping commas
    // and the MM/dd/yyyy dates. The locale is reset to C at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    documents::addAccountBalanceReport(s.reports);
    const auto rows = AccountBalance(s.fixture.escape())
                          .statement(client, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                     QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), std::nullopt);
    QCOMPARE(rows->size(), 80);
    QString report = s.folder.path() + "/Reports/LgKrtSy1.rpt";
    // prepare takes the report path, the view name, a title, the client label and the rows. The
    // label carries an apostrophe and angle brackets so the PDF check can see it printed as typed.
    auto renderer =
        reports::ReportRunner(*s.context)
            .prepare(report, "dbo.zzQNRTemp", "Account Balance ", "O'BRIEN <TEST> (88000000000003)", *rows, {});
    QVERIFY(renderer);
    const reports::ReportData& data = renderer->data();
    // By hand: opening 200 debit, then the lines.
    QCOMPARE(data.fields.value("openingDebit"), QString("200.00"));
    QCOMPARE(data.fields.value("openingCredit"), QString("0.00"));
    QCOMPARE(data.fields.value("totalDebit"), QLocale().toString(debit, 'f', 2));
    QCOMPARE(data.fields.value("totalCredit"), QLocale().toString(credit, 'f', 2));
    QCOMPARE(data.fields.value("closingBalance"), QLocale().toString(200 + debit - credit, 'f', 2));
    // The first row's balance is the opening 200 plus the i = 0 debit of 100, which gives 300.00.
    // Its date is 01/01/2026 in en_US form.
    QCOMPARE(data.rows[0][data.column("balance")], QString("300.00"));
    QCOMPARE(data.rows[0][data.column("lineDate")], QString("01/01/2026"));
    // In the PDF: every page with its number, the client as typed, the totals at the end.
    QPdfWriter writer(s.folder.file("statement.pdf"));
    QVERIFY(renderer->print(writer, 1, 100));
    const test::PdfPages pdf = test::readPdf(s.folder.file("statement.pdf"));
    // 80 lines take more than one page.
    QVERIFY(pdf.count() >= 2);
    QVERIFY(pdf.texts[0].contains("O'BRIEN <TEST> (88000000000003)"));
    QVERIFY(pdf.texts.last().contains("Closing balance"));
    QVERIFY(pdf.texts.last().contains(QLocale().toString(200 + debit - credit, 'f', 2)));
    // Each page must carry "Page p / n", where n is the real page count of the file.
    for (int p = 0; p < pdf.count(); ++p)
        QVERIFY(pdf.texts[p].contains(QString("Page %1 / %2").arg(p + 1).arg(pdf.count())));
    QLocale::setDefault(QLocale::c());
}

void tst_AccountBalance::everyFigureIsTheLedgers_data()
{
    QTest::addColumn<QString>("currency"); // empty: all
    QTest::newRow("all currencies") << QString();
    QTest::newRow("USD alone") << QString("2");
    QTest::newRow("EUR alone") << QString("3");
}

// Every figure of the printed statement, against the ledger summed by SQL of the
// test's own: a ledger in two currencies, with cancelled lines before and in the
// period, several lines a day, and amounts of eight digits. Each is printed whole.
void tst_AccountBalance::everyFigureIsTheLedgers()
{
    QFETCH(QString, currency);
    test::WindowSession s(20, 20);
    Ledger ledger{s};
    const QString client = "88000000000011";
    // Before the period come 1,256,335.44 and 86,558.90 of debit in currency 2, 44,000,000.00 of
    // credit in currency 3, and a cancelled line. Across all currencies the opening is a credit,
    // for currency 2 a debit of 1,342,894.34, and for currency 3 a credit of 44,000,000.00.
    ledger.line(client, "2025-06-30 10:00:00", 1256335.44, 0, 2);
    ledger.line(client, "2025-07-01 10:00:00", 86558.90, 0, 2);
    ledger.line(client, "2025-08-01 09:00:00", 0, 44000000.00, 3);
    ledger.line(client, "2025-09-01 09:00:00", 999999.99, 0, 2, 1); // cancelled: counts nowhere
    for (int i = 0; i < 60; ++i) {
        // Every third line (i % 3 == 0) is in currency 3 and the rest are in currency 2.
        const int cur = i % 3 == 0 ? 3 : 2;
        // Amounts in cents, as ledgers hold them.
        const double debit = i % 2 == 0 ? std::round((61353664.18 / (i + 1) + i) * 100) / 100 : 0;
        // Even i gives a debit of 61353664.18 / (i + 1) + i rounded to cents, so i = 0 gives
        // 61,353,664.18. Odd i gives a credit of 10066056.27 + 1000.01 × i, so i = 1 gives
        // 10,067,056.28.
        const double credit = i % 2 == 1 ? 10066056.27 + 1000.01 * i : 0;
        ledger.line(client, QDate(2026, 1, 2).addDays(i * 5 / 2).toString("yyyy-MM-dd"), debit, credit, cur,
                    i == 7 ? QVariant(1) : QVariant());
    }
    ledger.line(client, "2027-01-01 00:00:00", 5000, 0, 2); // the next midnight: not in it
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    documents::addAccountBalanceReport(s.reports);
    const QDateTime from(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2026, 12, 31), QTime(23, 59, 59));
    const auto rows = AccountBalance(s.fixture.escape())
                          .statement(client, from, to, currency.isEmpty() ? std::nullopt : std::optional(currency));
    QVERIFY(rows);

    // The test's own sums.
    const QString inCurrency = currency.isEmpty() ? QString() : " AND M.CurrId = " + currency;
    const QString lines = "FROM LgMoves L JOIN Moves M ON M.MvId = L.MvId WHERE L.LogId = " + client +
                          " AND ISNULL(L.LgMvCanceled, 0) = 0" + inCurrency;
    // The opening is the sum of debit minus credit over every non-cancelled line before 2026 in
    // the chosen currency.
    const double opening = s.fixture
                               .rows("SELECT SUM(ISNULL(L.LgMvDebit, 0) - ISNULL(L.LgMvCredit, 0)) " + lines +
                                     " AND L.LgMvDate < '2026-01-01T00:00:00'")
                               .row(0)
                               .number(0);
    // Each line's running balance sums every earlier line plus the lines on the same moment with
    // an MvId up to its own, so ties follow the ORDER BY on MvId. The filter is renamed to MB. for
    // the inner join.
    const data::RowSet period = s.fixture.rows(
        "SELECT L.LgMvDebit, L.LgMvCredit, (SELECT SUM(ISNULL(B.LgMvDebit, 0) - ISNULL(B.LgMvCredit, 0)) "
        "FROM LgMoves B JOIN Moves MB ON MB.MvId = B.MvId WHERE B.LogId = L.LogId AND "
        "ISNULL(B.LgMvCanceled, 0) = 0" +
        QString(inCurrency).replace("M.", "MB.") +
        " AND (B.LgMvDate < L.LgMvDate OR (B.LgMvDate = L.LgMvDate AND B.MvId <= L.MvId))) AS Running " + lines +
        " AND L.LgMvDate >= '2026-01-01T00:00:00' AND L.LgMvDate < '2027-01-01T00:00:00' ORDER BY "
        "L.LgMvDate, L.MvId");
    QCOMPARE(rows->size(), period.size());
    // Even the currency 3 row keeps 20 lines and currency 2 keeps 39, so every row checks a real
    // table.
    QVERIFY(period.size() > 15);
    double debits = 0, credits = 0;
    QStringList running;
    for (const data::Row row : period) {
        debits += row.number(0);
        credits += row.number(1);
        running << QLocale().toString(row.number(2), 'f', 2);
    }
    const double closing = opening + debits - credits;

    QString report = s.folder.path() + "/Reports/LgKrtSy1.rpt";
    auto renderer =
        reports::ReportRunner(*s.context)
            .prepare(report, "dbo.zzQNRTemp", "Account Balance ", "HARBOUR FREIGHT (88000000000011)", *rows, {});
    QVERIFY(renderer);
    QPdfWriter writer(s.folder.file("statement.pdf"));
    QVERIFY(renderer->print(writer, 1, 100));
    const test::PdfPages pdf = test::readPdf(s.folder.file("statement.pdf"), true);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const QString all = pdf.texts.join("\n");
    // No ellipsis (U+2026) may appear anywhere, so no figure was cut short to fit its column.
    QVERIFY2(!all.contains(QChar(0x2026)), qPrintable(all.left(3000)));
    auto amount = [](double value) { return QLocale().toString(value, 'f', 2); };
    // A positive opening prints as the debit with a credit of 0.00. Otherwise the debit is 0.00
    // and the credit is the negated opening.
    QVERIFY(pdf.texts[0].contains("Opening debit " + amount(opening > 0 ? opening : 0)) ||
            pdf.texts[0].contains(amount(opening > 0 ? opening : 0)));
    QVERIFY(pdf.texts[0].contains(amount(opening > 0 ? 0 : -opening)));
    // Every line of the table, in order, ends with its running balance, whole.
    QStringList printed;
    // A table line starts with a dd/dd/dddd date followed by more text. Lines holding "Page " (the
    // footer) or an en dash (the period) are left out, and the last word of each table line is its
    // running balance.
    for (const QString& line : all.split('\n')) {
        // A table line: its date, then its kind (the footer's date and the period are not).
        if (QRegularExpression("^\\s*\\d\\d/\\d\\d/\\d{4}\\s+\\S").match(line).hasMatch() && !line.contains("Page ") &&
            !line.contains(QChar(0x2013)))
            printed << line.simplified().section(' ', -1);
    }
    // The running balances must appear in the same order and as the same text as the test's own.
    QCOMPARE(printed, running);
    const QString last = pdf.texts.last();
    QVERIFY2(last.contains(amount(debits)) && last.contains(amount(credits)), qPrintable(last));
    QVERIFY2(last.contains(amount(closing)), qPrintable(last));
    // The totals line counts the period's lines.
    QVERIFY(last.contains(QString("Totals (%1 lines)").arg(period.size())));
    QLocale::setDefault(QLocale::c());
}

void tst_AccountBalance::windowWithoutAClientSaysSo()
{
    test::WindowSession s(20, 20);
    Form1 window(*s.context, documents::documentStores(*s.context));
    // The window opens on the whole of 2026, from its first second to its last.
    QCOMPARE(child<QDateTimeEdit>(&window, "DTFrom")->dateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)));
    QCOMPARE(child<QDateTimeEdit>(&window, "DTTo")->dateTime(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    QCOMPARE(child<QComboBox>(&window, "cmbCurr")->itemText(2), QString("EUR"));
    // The client entries end with a closing bracket.
    QVERIFY(child<QComboBox>(&window, "cmbEscClients")->itemText(0).endsWith(")"));
    // With no client chosen, the button only shows a message.
    child<QPushButton>(&window, "Command1")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Choose a client first."});
    QVERIFY(!window.lastPreview());
    // The report view zzQNRTemp was never created, so selecting from it fails.
    QVERIFY(!s.fixture.escape().select("SELECT * FROM dbo.zzQNRTemp")); // nothing was sent
}

// The statement is read on a connection of its own while the window waits with
// its commands off; the preview comes when it is read. A window closed meanwhile
// shows nothing.
void tst_AccountBalance::statementReadApartFromTheWindow()
{
    test::WindowSession s(60, 20);
    documents::addAccountBalanceReport(s.reports);
    test::RecordingHost host;
    // The host collects each preview the window shows in host.shown, which the checks read.
    s.context->host = &host;
    // The window is made with new so that the second run can delete it while it is still busy.
    auto* window = new Form1(*s.context, documents::documentStores(*s.context));
    auto* clients = child<QComboBox>(window, "cmbEscClients");
    clients->setCurrentIndex(0);
    child<QPushButton>(window, "Command1")->click();
    // Right after the click the window is busy and its button is off.
    QVERIFY(window->busy());
    QVERIFY(!child<QPushButton>(window, "Command1")->isEnabled());
    QTRY_VERIFY(!window->busy());
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY2(s.fakes.dialogs.messages.isEmpty(), qPrintable(s.fakes.dialogs.messageTexts().join('\n')));
    QCOMPARE(host.shown.size(), 1);
    QCOMPARE(window->lastPreview(), host.shown.first());
    QVERIFY(s.fixture.escape().select("SELECT * FROM dbo.zzQNRTemp")); // the view the report reads
    // The shown preview is taken from the host and deleted here.
    delete host.shown.takeFirst();

    child<QPushButton>(window, "Command1")->click();
    QVERIFY(window->busy());
    // Deleting the window while it is busy tests that a read finishing afterwards shows nothing.
    delete window;
    // The global thread pool is waited on and pending events are run, so any late result is
    // delivered before the checks below.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(host.shown.isEmpty());
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

void tst_AccountBalance::statementCancelledWhileItWaits()
{
    // Another workstation's save holds the database: Cancel ends the wait at once,
    // says so, shows no preview, and leaves the report view as it was.
    test::WindowSession s(60, 20);
    documents::addAccountBalanceReport(s.reports);
    test::RecordingHost host;
    s.context->host = &host;
    Form1 window(*s.context, documents::documentStores(*s.context));
    child<QComboBox>(&window, "cmbEscClients")->setCurrentIndex(0);
    // A second connection under another workstation name opens a transaction and creates a view,
    // holding the database so the statement's work must wait.
    auto other = s.fixture.escape().openSecond("another-workstation");
    QVERIFY(other);
    QVERIFY((*other)->beginTransaction());
    QVERIFY((*other)->execute("CREATE VIEW dbo.zzOtherWork AS SELECT 1 AS X"));
    child<QPushButton>(&window, "Command1")->click();
    QVERIFY(window.busy());
    // After 300 ms the window is still waiting on the held database.
    QTest::qWait(300);
    QVERIFY(window.busy());
    auto* cancel = child<QPushButton>(&window, "taskCancel");
    // The Cancel button must be shown and enabled while the work waits.
    QVERIFY(!cancel->isHidden() && cancel->isEnabled());
    cancel->click();
    // Cancel must end the wait within 3 seconds, before the other transaction is released.
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 3000);
    // Rolling back frees the database for the second run below.
    QVERIFY((*other)->rollback());
    // The single message is msg::workStopped for "The statement".
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::workStopped("The statement").text});
    QVERIFY(host.shown.isEmpty());
    QVERIFY(!s.fixture.escape().select("SELECT * FROM dbo.zzQNRTemp")); // never made

    // Freed, the statement runs as before.
    s.fakes.dialogs.messages.clear();
    // The same window, once freed, runs the statement to a preview with no message.
    child<QPushButton>(&window, "Command1")->click();
    QTRY_VERIFY(!window.busy());
    QVERIFY2(s.fakes.dialogs.messages.isEmpty(), qPrintable(s.fakes.dialogs.messageTexts().join('\n')));
    QCOMPARE(host.shown.size(), 1);
    delete host.shown.takeFirst();
}

// QTEST_MAIN creates the application object the Form1 windows need and runs the slots in order.
QTEST_MAIN(tst_AccountBalance)
#include "tst_AccountBalance.moc"
