// The program on SQL Server's wire: FreeTDS talking to the test stand-in, with
// Latin1 databases and a login that reads dates day-month-year.

#include "DemoFixture.h"
#include "FakeServices.h"
#include "SqlServerStandin.h"
#include "TempFolder.h"

#include <AccountBalance.h>
#include <Connection.h>
#include <MovesQueries.h>
#include <OptionsStore.h>
#include <QuotesStore.h>
#include <SqlLiteral.h>
#include <StatementTrace.h>

#include <atomic>
#include <memory>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QtTest>
#include <thread>

using namespace qnr;
using qnr::test::DemoFixture;
using qnr::test::SqlServerStandin;

class tst_SqlServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void greekQuotationReadsBackOnLatin1();
    void numbersStayExact();
    void datesReadAlikeInEveryLanguage();
    void statementEndsBeforeTheNextMidnightInItsOrder();
    void statementWaitingOnALockGivesUp();
    void droppedConnectionIsOpenedAgain();
    void saveCutByADroppedConnectionStoresNothing();
    void refusedConnectionSaysWhy();
    void silentServerGivesUpAtTheOpenTimeout();
    void namedInstanceThroughTheBrowser();
    void newLocationIdsDoNotCollide();
    void traceReplaysOnTheServer();

private:
    static QList<QJsonObject> requests(const DemoFixture& f, const QString& containing)
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : SqlServerStandin::shared().record(f.escapeName())) {
            if (entry.value("text").toString().contains(containing))
                found << entry;
        }
        return found;
    }
};

void tst_SqlServer::initTestCase()
{
    QVERIFY2(SqlServerStandin::shared().ok(), qPrintable(SqlServerStandin::shared().error()));
}

// Done when: a quotation with a Greek customer, saved on a Latin1 database, reads
// back in Greek; and it went as Unicode parameters of sp_executesql, no cursor.
void tst_SqlServer::greekQuotationReadsBackOnLatin1()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    // The database does lose Greek that is not sent as Unicode.
    QVERIFY(f.run("UPDATE Logs SET LogTel1 = 'Αθήνα' WHERE LogId = (SELECT MIN(LogId) FROM Logs)"));
    QCOMPARE(f.rows("SELECT LogTel1 FROM Logs WHERE LogId = (SELECT MIN(LogId) FROM Logs)").row(0).text(0),
             QString("?????"));

    test::FixedClock clock;
    quotations::QuotesStore store(f.escape(), clock);
    const auto counters = store.counters();
    QVERIFY(counters);
    quotations::NewQuotation q;
    q.quoteId = "202612111608363612";
    q.date = QDate(2026, 12, 11);
    q.kind = quotations::QuoteKind::Client;
    const auto proposal = quotations::proposeNumber(*counters, q.kind, q.date);
    q.number = proposal.number;
    q.counterparty = "ΑΙΓΑΙΟ ΤΕΧΝΙΚΗ Α.Ε. (15072885938001)";
    q.description = "Ελατήρια προσγείωσης";
    q.details = "Δύο τεμάχια, EASA Form 1";
    const auto saved = store.saveQuotation(q, proposal.number, {}, {});
    QVERIFY2(saved, saved ? "" : qPrintable(saved.error().description));
    const auto view = store.quotation(q.quoteId);
    QVERIFY(view && *view);
    QCOMPARE((*view)->requestFrom, q.counterparty);
    QCOMPARE((*view)->description, q.description);
    QCOMPARE((*view)->details, q.details);
    QCOMPARE((*view)->date, QString("11/12/2026"));
    const auto listed = store.quotationsByCounterparty(q.counterparty);
    QVERIFY(listed);
    QCOMPARE(listed->rows.size(), 1);

    const QList<QJsonObject> inserts = requests(f, "INSERT INTO qnrQuotation");
    QCOMPARE(inserts.size(), 1);
    QCOMPARE(inserts[0].value("rpc").toString(), QString("sp_executesql"));
    QStringList types;
    for (const QJsonValue& p : inserts[0].value("params").toArray())
        types << p.toObject().value("type").toString();
    QVERIFY2(types.contains("datetime2(7)"), qPrintable(types.join(", ")));
    QVERIFY2(types.count("nvarchar(4000)") >= 4, qPrintable(types.join(", ")));
    QVERIFY(SqlServerStandin::faults(SqlServerStandin::shared().record(f.escapeName())).isEmpty());
}

void tst_SqlServer::numbersStayExact()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    // An id of 14 digits in a numeric column, a clock key of 18 digits in a text
    // column, amounts with their decimals.
    QVERIFY(f.escape().append("qnrQuotation", {{"QuoteId", "201903051407313112"}, {"QuoteDescr", "exact"}}));
    QVERIFY(
        f.escape().append("Moves", {{"MvId", 88031863733006LL}, {"MvTotal", 1234567.8912}, {"CurrExcRate", 1.95583}}));
    const data::RowSet key = f.rows("SELECT QuoteId FROM qnrQuotation WHERE QuoteDescr = N'exact'");
    QCOMPARE(key.row(0).id(0), QString("201903051407313112"));
    const data::RowSet move = f.rows("SELECT MvId, MvTotal, CurrExcRate FROM Moves WHERE MvId = 88031863733006");
    QCOMPARE(move.row(0).id("MvId"), QString("88031863733006"));
    QCOMPARE(move.row(0).idNumber(0), Q_INT64_C(88031863733006));
    QCOMPARE(move.row(0).number("MvTotal"), 1234567.8912);
    QCOMPARE(move.row(0).number("CurrExcRate"), 1.9558);
}

// The documents of a month are the same whether the login reads dates
// month-day-year or day-month-year.
void tst_SqlServer::datesReadAlikeInEveryLanguage()
{
    DemoFixture f(300, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    data::Connection english(QStringLiteral("english"));
    QVERIFY(english.open(SqlServerStandin::shared().options(f.escapeName(), "quinor_us")));
    const QString statement = documents::movesStatement({"CINV"}, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const auto british = f.escape().select(statement);
    const auto american = english.select(statement);
    QVERIFY(british && american);
    QVERIFY(british->size() > 0);
    QCOMPARE(british->size(), american->size());
    // The same day written 'yyyy-MM-dd' is read as year-day-month by the british login.
    const QString dependent = "SELECT * FROM Moves WHERE MvDate >= '2026-03-01' AND MvDate < '2026-04-01'";
    const auto read = f.escape().select(dependent);
    QVERIFY(read && english.select(dependent));
    QVERIFY(read->size() != english.select(dependent)->size());
    SqlServerStandin::shared().clearRecord(f.escapeName()); // that statement was the test's own
}

struct Ledger {
    DemoFixture& f;
    qint64 nextMvId = 90000000000001;
    void line(const QString& logId, const QDateTime& when, double debit, double credit)
    {
        const qint64 mvId = nextMvId++;
        QVERIFY(f.escape().append("Moves", {{"MvId", mvId}, {"LogId", logId}, {"MvDate", when}, {"CurrId", 1}}));
        QVERIFY(f.escape().append("LgMoves", {{"MvId", mvId},
                                              {"LogId", logId},
                                              {"LgMvDate", when},
                                              {"ParastCod", "CINV"},
                                              {"LgMvDebit", debit},
                                              {"LgMvCredit", credit},
                                              {"LgMvUpdtFrom", 1}}));
    }
};

// The statement's period ends with its last second: a line at the next midnight is
// not in it ('...23:59:59.999' is that midnight for a datetime). Its lines come in
// date order although the server ignores the view's own ORDER BY.
void tst_SqlServer::statementEndsBeforeTheNextMidnightInItsOrder()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    Ledger ledger{f};
    const QString client = "88000000000007";
    for (int i = 0; i < 12; ++i)
        ledger.line(client, QDateTime(QDate(2026, 1, 5).addDays(i * 30), QTime(9, 0)), 100 + i, 0);
    ledger.line(client, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), 5000, 0);
    const auto rows = documents::AccountBalance(f.escape())
                          .statement(client, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                     QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), std::nullopt);
    QVERIFY2(rows, rows ? "" : qPrintable(rows.error().description));
    QCOMPARE(rows->size(), 12);
    const int date = rows->columnIndex("LgMvDate");
    for (int i = 1; i < rows->size(); ++i)
        QVERIFY(rows->row(i - 1).dateTime(date) <= rows->row(i).dateTime(date));
    QCOMPARE(rows->row(0).number("LgMvDebit"), 100.0);
}

// A statement waiting for another workstation's lock gives up after its time and
// says so; when the lock is gone it goes through.
void tst_SqlServer::statementWaitingOnALockGivesUp()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    data::Connection other(QStringLiteral("other workstation"));
    QVERIFY(other.open(SqlServerStandin::shared().options(f.escapeName())));
    QVERIFY(other.beginTransaction());
    QVERIFY(other.execute("UPDATE qnrQuotationNumbers SET ClientQNum = ClientQNum + 1 WHERE Id = 1"));

    data::ConnectionOptions options = SqlServerStandin::shared().options(f.escapeName());
    options.statementTimeoutSeconds = 2;
    data::Connection waiting(QStringLiteral("waiting"));
    QVERIFY(waiting.open(options));
    QElapsedTimer clock;
    clock.start();
    const auto blocked = waiting.update("qnrQuotationNumbers", {{"SupplierQNum", 7}}, "Id", 1);
    QVERIFY(!blocked);
    QCOMPARE(int(blocked.error().kind), int(data::DbError::Kind::Timeout));
    QVERIFY2(blocked.error().description.startsWith("The database server did not answer within 2 seconds"),
             qPrintable(blocked.error().description));
    QVERIFY(blocked.error().retryable());
    QVERIFY2(clock.elapsed() >= 1500 && clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(other.rollback());
    const auto through = waiting.update("qnrQuotationNumbers", {{"SupplierQNum", 7}}, "Id", 1);
    QVERIFY2(through, through ? "" : qPrintable(through.error().description));
    QCOMPARE(*through, 1);
}

// After a server restart the next statement connects again: a read just works, a
// write says once that it may not have gone through, the one after goes through.
void tst_SqlServer::droppedConnectionIsOpenedAgain()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    const int users = f.count("SELECT * FROM Users");
    QVERIFY(users > 0);
    QVERIFY(SqlServerStandin::shared().dropConnections(f.escapeName()));
    QCOMPARE(f.count("SELECT * FROM Users"), users);

    QVERIFY(SqlServerStandin::shared().dropConnections(f.escapeName()));
    const auto lost = f.escape().append("SendTypes", {{"SendTypeId", 901}, {"SendTypeDescr", "after restart"}});
    QVERIFY(!lost);
    QCOMPARE(int(lost.error().kind), int(data::DbError::Kind::ConnectionLost));
    QVERIFY(lost.error().description.contains("lost"));
    QVERIFY(f.escape().append("SendTypes", {{"SendTypeId", 902}, {"SendTypeDescr", "next step"}}));
    QCOMPARE(f.count("SELECT * FROM SendTypes WHERE SendTypeId = 902"), 1);
}

void tst_SqlServer::saveCutByADroppedConnectionStoresNothing()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    const auto result = data::inTransaction(f.escape(), [&](const data::Connection& c) -> data::Result<> {
        if (auto first = c.append("SendTypes", {{"SendTypeId", 911}, {"SendTypeDescr", "first"}}); !first)
            return first;
        SqlServerStandin::shared().dropConnections(f.escapeName());
        return c.append("SendTypes", {{"SendTypeId", 912}, {"SendTypeDescr", "second"}});
    });
    QVERIFY(!result);
    QCOMPARE(int(result.error().kind), int(data::DbError::Kind::ConnectionLost));
    QVERIFY2(result.error().description.contains("nothing of it was stored"), qPrintable(result.error().description));
    QCOMPARE(f.count("SELECT * FROM SendTypes WHERE SendTypeId IN (911, 912)"), 0);
    // The next save goes through on a new connection.
    QVERIFY(data::inTransaction(f.escape(), [](const data::Connection& c) {
        return c.append("SendTypes", {{"SendTypeId", 913}, {"SendTypeDescr", "again"}});
    }));
    QCOMPARE(f.count("SELECT * FROM SendTypes WHERE SendTypeId = 913"), 1);
}

void tst_SqlServer::refusedConnectionSaysWhy()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    data::Connection c(QStringLiteral("refused"));
    data::ConnectionOptions options = SqlServerStandin::shared().options(f.escapeName());
    options.password = "wrong";
    auto opened = c.open(options);
    QVERIFY(!opened && opened.error().connectionRefused());
    QVERIFY2(opened.error().description.contains("Login failed for user 'quinor'"),
             qPrintable(opened.error().description));
    options = SqlServerStandin::shared().options("NO_SUCH_DATABASE");
    opened = c.open(options);
    QVERIFY(!opened && opened.error().connectionRefused());
    QVERIFY2(opened.error().description.contains("Cannot open database \"NO_SUCH_DATABASE\""),
             qPrintable(opened.error().description));
    options.server = "127.0.0.1,1";
    opened = c.open(options);
    QVERIFY(!opened && opened.error().connectionRefused());
    QVERIFY(!opened.error().description.isEmpty());
}

// A server that takes the connection and never answers (hung, or not SQL
// Server at all): opening gives up at its time-out with a reason, instead of
// leaving the window, or the start-up, waiting for good.
void tst_SqlServer::silentServerGivesUpAtTheOpenTimeout()
{
    QTcpServer silent; // listens; the system takes the connections, nothing answers them
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    data::ConnectionOptions options = SqlServerStandin::shared().options("escape");
    options.server = QStringLiteral("127.0.0.1,%1").arg(silent.serverPort());
    options.timeoutSeconds = 1; // the settings window's test

    struct Outcome {
        std::atomic<bool> done{false};
        bool opened = false;
        QString reason;
    };
    // The open runs aside so that a hang fails the test instead of ending the run;
    // the outcome is shared, should the open outlive the test.
    auto outcome = std::make_shared<Outcome>();
    QElapsedTimer timer;
    timer.start();
    std::thread([outcome, options] {
        data::Connection c(QStringLiteral("silent"));
        const auto opened = c.open(options);
        outcome->opened = opened.has_value();
        outcome->reason = opened ? QString() : opened.error().description;
        outcome->done = true;
    }).detach();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 20000);
    QVERIFY(!outcome->opened);
    QVERIFY2(outcome->reason.contains("Timeout expired"), qPrintable(outcome->reason));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

// "HOST\INSTANCE": FreeTDS asks the SQL Server Browser (UDP 1434) for the port.
void tst_SqlServer::namedInstanceThroughTheBrowser()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    test::TempFolder folder;
    QVERIFY(QFile::link(f.file("escape.db"), folder.file("NAMED.db")));
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(QUINOR_STANDIN_PATH, {"--root", folder.path(), "--port", "0", "--port-file", folder.file("port"),
                                        "--browser", "--instance", "QUINORTEST", "--login", "quinor:Quinor-2026"});
    QVERIFY(browser.waitForStarted());
    QTRY_VERIFY(QFileInfo(folder.file("port")).size() > 0);
    QTest::qWait(100);
    if (browser.readAll().contains("1434 is taken")) {
        browser.kill();
        browser.waitForFinished();
        QSKIP("UDP port 1434 is taken on this machine");
    }
    data::ConnectionOptions options = SqlServerStandin::shared().options("NAMED");
    options.server = "127.0.0.1\\QUINORTEST";
    data::Connection named(QStringLiteral("named"));
    const auto opened = named.open(options);
    QVERIFY2(opened, opened ? "" : qPrintable(opened.error().description));
    QVERIFY(named.select("SELECT * FROM Users").value().size() > 0);
    named.close();
    browser.kill();
    browser.waitForFinished();
}

// Two workstations adding a location at the same moment: the second waits for the
// first one's id and takes the next.
void tst_SqlServer::newLocationIdsDoNotCollide()
{
    DemoFixture f(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    data::Connection first(QStringLiteral("first workstation"));
    QVERIFY(first.open(SqlServerStandin::shared().options(f.escapeName())));
    QVERIFY(first.beginTransaction());
    const auto last = first.select(settings::lastLocationIdStatement());
    QVERIFY(last);
    const qint64 firstId = last->row(0).idNumber(0) + 1;

    data::Result<qint64> secondId = data::failure(data::DbError::statement("not run"));
    std::thread second([&] {
        data::Connection c(QStringLiteral("second workstation"));
        if (c.open(SqlServerStandin::shared().options(f.escapeName())))
            secondId = settings::OptionsStore(c).addLocation({1, 0, "Second bay", {}, {}, {}});
    });
    QTest::qWait(300); // the second is waiting for the first one's lock now
    QVERIFY(first.append(
        "qnrStockLocations",
        {{"stkLocationID", firstId}, {"stkWHCodeID", 1}, {"stkSubLocationID", 0}, {"stkLocationName", "First bay"}}));
    QVERIFY(first.commit());
    second.join();
    QVERIFY2(secondId, secondId ? "" : qPrintable(secondId.error().description));
    QCOMPARE(*secondId, firstId + 1);
    QCOMPARE(f.count(QString("SELECT * FROM qnrStockLocations WHERE stkLocationID = %1").arg(firstId)), 1);
}

// The statement trace replays with SQL Server's tools: the writes of one database,
// replayed on a copy of it as it was, leave the same rows.
void tst_SqlServer::traceReplaysOnTheServer()
{
    test::TempFolder folder;
    DemoFixture written(20, 20, false, DemoFixture::Engine::SqlServer);
    DemoFixture replayed(20, 20, false, DemoFixture::Engine::SqlServer);
    QVERIFY(written.ok() && replayed.ok());
    data::setStatementTraceFile(folder.file("trace.sql"));
    test::FixedClock clock;
    quotations::QuotesStore store(written.escape(), clock);
    quotations::NewQuotation q{
        "202612111608363612", QDate(2026, 12, 11), quotations::QuoteKind::Supplier, "77", "O'BRIEN ΑΕΡΟΠΟΡΙΚΗ (1)",
        "Δοκιμή's",           "two\nlines"};
    QVERIFY(store.saveQuotation(q, "77", {}, {}));
    const auto view = store.quotation(q.quoteId);
    QVERIFY(view && *view);
    QVERIFY(store.update(q.quoteId, (*view)->stored, "more details", "a comment", "1.Request from Supplier"));
    data::setStatementTraceFile(QString());

    const QStringList blocks = QString::fromUtf8(folder.read("trace.sql")).split("\nGO\n", Qt::SkipEmptyParts);
    QVERIFY(blocks.size() > 3);
    for (const QString& block : blocks) {
        const QString statement = block.mid(block.indexOf('\n') + 1);
        QVERIFY2(replayed.run(statement), qPrintable(statement));
    }
    const QString check =
        "SELECT QuoteId, QuoteDate, QuoteNumber, QuoteSynalto, QuoteDescr, QuoteDetails, "
        "QuoteComments, quotestatus, QuoteStatusId FROM qnrQuotation WHERE QuoteId = '202612111608363612'";
    const data::RowSet a = written.rows(check);
    const data::RowSet b = replayed.rows(check);
    QCOMPARE(a.size(), 1);
    QCOMPARE(b.size(), 1);
    for (int c = 0; c < a.columnCount(); ++c)
        QCOMPARE(b.row(0).text(c), a.row(0).text(c));
    QCOMPARE(b.row(0).text("QuoteSynalto"), QString("O'BRIEN ΑΕΡΟΠΟΡΙΚΗ (1)"));
}

QTEST_MAIN(tst_SqlServer)
#include "tst_SqlServer.moc"
