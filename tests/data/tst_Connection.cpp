/*
 * Exercises Connection on the shared fixture: reading columns by name or index, typed conversions,
 * date parsing, row-by-row reads that can be stopped, lock timeouts, bound inserts and updates,
 * affected-row counts, transactions, and the statement trace file. Most slots work on the
 * fixture's escape connection and remove or drop what they add, because the same connection and
 * data carry over from one slot to the next. Some slots open a second connection with openSecond,
 * either to hold a lock or to run a separate transaction. Slots that depend on the embedded
 * engine's locking skip that part when the fixture runs on SQL Server.
 */
#include "Connection.h"
#include "DemoFixture.h"
#include "SqlLiteral.h"
#include "StatementTrace.h"
#include "TempFolder.h"

#include <QtTest>

#include <atomic>

using namespace qnr::data;

class tst_Connection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void columnsByNameIgnoringCase();
    void typedReads();
    void datesFromText_data();
    void datesFromText();
    void rowsReadOneAtATime();
    void stopEndsAReadBeforeItsFirstRow();
    void heldDatabaseSaysAnotherWorkstationHasIt();
    void appendAndUpdateBindValues();
    void updatesAndDeletesSayWhatTheyTouched();
    void transactionRollsBackUnlessCommitted();
    void secondConnectionHasItsOwnTransaction();
    void statementsWithoutRows();
    void unicodeLiteralsCompareGreek();
    void closedConnectionFails();
    void statementTrace();

private:
    int count(const QString& sql) { return m_fixture.count(sql); }

    // Declared before m_escape so it is built first. m_escape is a reference into it, and members
    // initialise in declaration order, so swapping the two would bind the reference to an unbuilt
    // object.
    qnr::test::DemoFixture m_fixture{60, 30};
    Connection& m_escape = m_fixture.escape();
};

void tst_Connection::initTestCase()
{
    QVERIFY2(m_fixture.ok(), qPrintable(m_fixture.error()));
}

void tst_Connection::columnsByNameIgnoringCase()
{
    const auto result = m_escape.select("SELECT * FROM Users WHERE UserName='Maria'");
    QVERIFY(result);
    QCOMPARE(result->size(), 1);
    const Row row = result->row(0);
    // Names match regardless of case. An unknown name gives an empty string, not a failure, so a
    // misspelled column reads as empty text.
    QCOMPARE(row.text("username"), QString("Maria"));
    QCOMPARE(row.text("USERPASSWORD"), QString("aegean"));
    QCOMPARE(row.text("NoSuchColumn"), QString());
    QCOMPARE(row.text(result->columnIndex("UserPassword")), QString("aegean"));
}

void tst_Connection::typedReads()
{
    QVERIFY(m_escape.execute("CREATE TABLE t (Id INTEGER, Amount NUMERIC, Flag INTEGER, Name TEXT, At DATETIME)"));
    // First row: a 14-digit id, a fractional amount, a null flag and name, and a full date and
    // time.
    QVERIFY(m_escape.append("t", {{"Id", 19031863733006LL},
                                  {"Amount", 1234.5},
                                  {"Flag", QVariant()},
                                  {"Name", QVariant()},
                                  {"At", QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31))}}));
    // The dbo. prefix is accepted in the table name. This row stores a plain date in the DATETIME
    // column and a null amount.
    QVERIFY(m_escape.append(
        "dbo.t", {{"Id", 2}, {"Amount", QVariant()}, {"Flag", 1}, {"Name", "x"}, {"At", QDate(2019, 3, 5)}}));
    // An 18-digit key in a numeric column stays exact.
    QVERIFY(m_escape.append("t", {{"Id", 201903051407313112LL},
                                  {"Name", "Ωμέγα"},
                                  {"At", QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31, 250))}}));
    // Sorted by Id descending, so row 0 is the 18-digit key, row 1 the 14-digit id and row 2 the
    // row with Id 2.
    const auto result = m_escape.select("SELECT * FROM t ORDER BY Id DESC");
    QVERIFY(result);
    const Row key = result->row(0);
    // Read as text, the key keeps all 18 digits. A double holds only about 15 to 17 significant
    // digits, so going through floating point would alter the last ones.
    QCOMPARE(key.id("Id"), QString("201903051407313112"));
    QCOMPARE(key.text("Id"), QString("201903051407313112"));
    QCOMPARE(key.text("Name"), QString("Ωμέγα"));
    QCOMPARE(key.dateTime("At"), QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31, 250)));
    const Row first = result->row(1);
    QCOMPARE(first.id("Id"), QString("19031863733006"));
    QCOMPARE(first.number("amount"), 1234.5);
    // A numeric column read as text gives its short form, 1234.5, with no padding zeros.
    QCOMPARE(first.text("amount"), QString("1234.5"));
    // A null flag is reported as null and reads as false. The null name below reads as an empty
    // string.
    QVERIFY(first.isNull("Flag"));
    QVERIFY(!first.flag("Flag"));
    QCOMPARE(first.text("Name"), QString());
    QCOMPARE(first.dateTime("At"), QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31)));
    QCOMPARE(first.date("At"), QDate(2019, 3, 5));
    const Row second = result->row(2);
    QVERIFY(second.flag("Flag"));
    // A null amount reads as 0.0 rather than failing.
    QCOMPARE(second.number("Amount"), 0.0);
    // A date alone, stored in a DATETIME column, comes back as midnight of that day.
    QCOMPARE(second.dateTime("At"), QDateTime(QDate(2019, 3, 5), QTime(0, 0)));
    QVERIFY(m_escape.execute("DROP TABLE t"));
}

void tst_Connection::datesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // Each row gives a text and the date both parse functions must produce. An empty QDate means
    // no date is expected.
    QTest::newRow("date") << "2026-03-05" << QDate(2026, 3, 5);
    QTest::newRow("date and time") << "2026-03-05 23:59:59" << QDate(2026, 3, 5);
    QTest::newRow("fractions, T") << "2026-03-05T23:59:59.997" << QDate(2026, 3, 5);
    QTest::newRow("minutes") << "2026-03-05 10:00" << QDate(2026, 3, 5);
    QTest::newRow("blanks") << "  2026-03-05 10:00:00 " << QDate(2026, 3, 5);
    QTest::newRow("time not a time") << "2026-03-05 25:61:00" << QDate(2026, 3, 5);
    // A time that can fall in a skipped local hour must still give its date.
    QTest::newRow("clocks forward in Europe") << "2026-03-29 03:30:00" << QDate(2026, 3, 29);
    QTest::newRow("no such day") << "2026-02-30" << QDate();
    QTest::newRow("not a date") << "05/03/2026" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

// A date alone reads as the date part of the date and time, whatever the text.
void tst_Connection::datesFromText()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(parseDate(text), date);
    // parseDateTime must keep the date when only the time part is impossible; otherwise the 25:61
    // row would give an invalid date here.
    QCOMPARE(parseDateTime(text).date(), date);
}

void tst_Connection::rowsReadOneAtATime()
{
    QStringList seen;
    const auto read = m_escape.forEachRow("SELECT * FROM Users ORDER BY UserLevel, UserName", [&](const Row& row) {
        QCOMPARE(row.set().size(), 1); // one row held at a time
        seen << row.text("UserName").trimmed();
    });
    QVERIFY(read);
    // The successful result carries the number of rows delivered, which must equal what the
    // callback collected.
    QCOMPARE(*read, seen.size());
    QCOMPARE(seen.first(), QString("Quinor"));
    // An invalid statement gives a failed result, and the callback is not run.
    QVERIFY(!m_escape.forEachRow("SELECT * FROM NoSuchTable", [](const Row&) {}));

    // Stopped once the first row has come: a failure that says so, no row after
    // it, and the connection free for the next statement. (The stop may be asked
    // from another thread.)
    QVERIFY(seen.size() > 1);
    std::atomic<int> rows = 0;
    // The third argument is polled as a stop request. It turns true once one row has arrived, so
    // the read must end with exactly one row.
    const auto stopped = m_escape.forEachRow(
        "SELECT * FROM Users ORDER BY UserLevel, UserName", [&](const Row&) { ++rows; }, [&] { return rows > 0; });
    QVERIFY(!stopped);
    QCOMPARE(stopped.error().description, QString(kReadStopped));
    QCOMPARE(rows, 1);
    // A new select on the same connection must work, showing that the stopped read released it.
    const auto again = m_escape.select("SELECT COUNT(*) FROM Users");
    QVERIFY(again);
    QCOMPARE(int(again->row(0).number(0)), seen.size());
}

void tst_Connection::stopEndsAReadBeforeItsFirstRow()
{
    // A statement that works for a minute before its one row, and one that waits
    // for another workstation's lock: a stop ends either at once, and the
    // connection serves the next statement.
    struct Case {
        const char* name;
        QString sql;
        bool locked;
    };
    // The recursive count gives its single row only after the whole recursion, so the stop has to
    // cut into the work.
    const Case cases[] = {
        {"works long",
         "WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000000) "
         "SELECT COUNT(*) AS N FROM n",
         false},
        // The stand-in's readers never wait for a writer, as under SQL Server's row versioning.
        {"waits for a lock", "SELECT * FROM Users", true},
    };
    for (const Case& c : cases) {
        if (c.locked && m_fixture.onSqlServer())
            continue;
        std::unique_ptr<Connection> other;
        if (c.locked) {
            auto opened = m_escape.openSecond("another-workstation");
            QVERIFY(opened);
            other = std::move(*opened);
            // The second connection holds the database with BEGIN EXCLUSIVE, so the read on
            // m_escape waits behind that lock.
            QVERIFY(other->execute("BEGIN EXCLUSIVE"));
        }
        QElapsedTimer clock;
        clock.start();
        int rows = 0;
        const auto read = m_escape.forEachRow(
            c.sql, [&](const Row&) { ++rows; }, [&] { return clock.elapsed() > 300; });
        const qint64 took = clock.elapsed();
        // The lock is released before any check, so a failing check cannot leave the database held
        // for later slots.
        if (other)
            QVERIFY(other->execute("ROLLBACK"));
        QVERIFY2(!read, c.name);
        QCOMPARE(read.error().description, QString(kReadStopped));
        QCOMPARE(rows, 0);
        QVERIFY2(took < 3000, qPrintable(QString("%1: %2 ms").arg(c.name).arg(took)));
        const auto again = m_escape.select("SELECT COUNT(*) AS N FROM Users");
        QVERIFY2(again, c.name);
        QVERIFY(again->row(0).number(0) > 0);
    }
}

void tst_Connection::heldDatabaseSaysAnotherWorkstationHasIt()
{
    // Another workstation's save holds the database longer than this connection
    // waits: a read and a write each fail as the server's timeout does, saying
    // why, not with the engine's bare "database is locked".
    if (m_fixture.onSqlServer())
        QSKIP("tst_SqlServer checks the server's own timeout");
    // Copies the fixture's options and only shortens the wait, so the new connection opens the
    // same database. The 1 then appears in the expected message as "within 1 seconds".
    ConnectionOptions shortWait = m_escape.options();
    shortWait.timeoutSeconds = 1;
    Connection waiting("short-wait");
    QVERIFY(waiting.open(shortWait));
    auto other = m_escape.openSecond("another-workstation");
    QVERIFY(other);
    QVERIFY((*other)->execute("BEGIN EXCLUSIVE"));
    // Both statements run while the other connection holds the lock, so each waits about one
    // second and then fails.
    const auto read = waiting.select("SELECT * FROM Users");
    const auto written = waiting.execute("UPDATE Users SET UserLevel = UserLevel");
    // Rolled back before the checks, so a failed check cannot leave the database locked.
    QVERIFY((*other)->execute("ROLLBACK"));
    for (const auto& error : {read.error(), written.error()}) {
        QCOMPARE(int(error.kind), int(DbError::Kind::Timeout));
        QVERIFY2(error.description.startsWith("The database did not answer within 1 seconds: another workstation is "
                                              "saving to it. This step was given up and changed nothing; try it "
                                              "again in a moment.\n"),
                 qPrintable(error.description));
        QVERIFY(error.retryable());
    }
    // After the rollback the same connection reads normally: a timeout does not leave it unusable.
    QVERIFY(waiting.select("SELECT * FROM Users"));
}

void tst_Connection::appendAndUpdateBindValues()
{
    // Quotes and a statement separator inside the values. If append pasted values into its SQL,
    // this text would break the statement or run the DROP.
    const QString hostile = "O'Brien'); DROP TABLE Users; --";
    QVERIFY(m_escape.append("Users", {{"Username", hostile}, {"UserPassword", "x'y"}, {"UserLevel", 1}}));
    // The lookup builds its literal with quoted(), which must double the quotes for the row to be
    // found.
    auto found = m_escape.select("SELECT * FROM Users WHERE UserName=" + quoted(hostile));
    QVERIFY(found);
    QCOMPARE(found->size(), 1);
    QCOMPARE(found->row(0).text("UserPassword"), QString("x'y"));

    // The update is keyed on the same value and must report exactly one row changed.
    QCOMPARE(m_escape.update("Users", {{"UserPassword", "new'one"}}, "Username", hostile), Result<int>(1));
    found = m_escape.select("SELECT * FROM Users WHERE UserName=" + quoted(hostile));
    QCOMPARE(found->row(0).text("UserPassword"), QString("new'one"));
    // Users still has its rows, showing that nothing in the values ran as a statement.
    QVERIFY(count("SELECT * FROM Users") >= 5);
    QCOMPARE(m_escape.execute("DELETE FROM Users WHERE UserName=" + quoted(hostile)), Result<int>(1));
}

void tst_Connection::updatesAndDeletesSayWhatTheyTouched()
{
    QVERIFY(m_escape.append("SendTypes", {{"SendTypeId", 90}, {"SendTypeDescr", "Ninety"}}));
    QVERIFY(m_escape.append("SendTypes", {{"SendTypeId", 91}, {"SendTypeDescr", "Ninety"}}));
    // Both new rows share the description, so one update touches 2 rows.
    QCOMPARE(m_escape.update("SendTypes", {{"SendTypeDescr", "90"}}, "SendTypeDescr", "Ninety"), Result<int>(2));
    // Nothing there: zero rows, which a caller turns into what it is.
    const Result<int> none = m_escape.update("SendTypes", {{"SendTypeDescr", "x"}}, "SendTypeId", 12345);
    QCOMPARE(none, Result<int>(0));
    // requireRows turns a count of 0 into a NothingChanged error, which is not retryable. A count
    // above 0 passes through.
    const Result<int> required = requireRows(none, "gone");
    QVERIFY(!required);
    QCOMPARE(required.error().kind, DbError::Kind::NothingChanged);
    QVERIFY(!required.error().retryable());
    QCOMPARE(m_escape.execute("DELETE FROM SendTypes WHERE SendTypeId >= 90"), Result<int>(2));
    // The second delete finds nothing and reports 0 rather than failing.
    QCOMPARE(m_escape.execute("DELETE FROM SendTypes WHERE SendTypeId >= 90"), Result<int>(0));
}

void tst_Connection::transactionRollsBackUnlessCommitted()
{
    const int before = count("SELECT * FROM SendTypes");
    {
        // A Transaction that goes out of scope without commit rolls back, so deleting every row is
        // undone at the closing brace.
        Transaction transaction(m_escape);
        QVERIFY(transaction.started());
        QVERIFY(m_escape.execute("DELETE FROM SendTypes"));
        // Inside the transaction the same connection already sees the table empty.
        QCOMPARE(count("SELECT * FROM SendTypes"), 0);
    }
    QCOMPARE(count("SELECT * FROM SendTypes"), before);
    {
        Transaction transaction(m_escape);
        QVERIFY(m_escape.append("SendTypes", {{"SendTypeId", 99}, {"SendTypeDescr", "Courier X"}}));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(count("SELECT * FROM SendTypes"), before + 1);
    // inTransaction: a failing step leaves nothing of the earlier ones.
    const Result<int> failed = inTransaction(m_escape, [](const Connection& c) -> Result<int> {
        // A failed first delete is returned unchanged. Otherwise the missing table makes the
        // second statement fail, and inTransaction rolls back the first delete.
        if (auto removed = c.execute("DELETE FROM SendTypes WHERE SendTypeId = 99"); !removed)
            return removed;
        return c.execute("DELETE FROM NoSuchTable");
    });
    QVERIFY(!failed);
    QCOMPARE(count("SELECT * FROM SendTypes"), before + 1);
    // Removes row 99 so that SendTypes is left as the slot found it.
    QVERIFY(m_escape.execute("DELETE FROM SendTypes WHERE SendTypeId = 99"));
}

void tst_Connection::secondConnectionHasItsOwnTransaction()
{
    QVERIFY(m_escape.append("qnrFiles", {{"Id", "2_1"}, {"FileTypeID", "2"}, {"MoveId", "5"}}));
    auto second = m_escape.openSecond("file-delete");
    QVERIFY(second);
    {
        // The transaction runs on the second connection, not on m_escape, so this tests that its
        // commit is visible to the fixture afterwards.
        Transaction transaction(**second);
        QCOMPARE((*second)->execute("DELETE FROM qnrFiles WHERE Id = '2_1'"), Result<int>(1));
        QVERIFY(transaction.commit());
    }
    // Destroys the second connection before the fixture counts, so the count sees only what the
    // commit made lasting.
    second->reset();
    QCOMPARE(count("SELECT * FROM qnrFiles WHERE Id = '2_1'"), 0);
}

void tst_Connection::statementsWithoutRows()
{
    QVERIFY(!m_escape.execute("DROP VIEW dbo.zzNoSuchView")); // fails, as on the server
    // The dbo. name, TOP 100 PERCENT and GRANT must all be accepted. A count of 1 shows the view's
    // filter was applied.
    QVERIFY(m_escape.execute("CREATE VIEW dbo.zzTmpLabel AS SELECT TOP 100 PERCENT * FROM Stock WHERE stkId =3"));
    QVERIFY(m_escape.execute("GRANT SELECT, UPDATE, INSERT, DELETE ON dbo.zzTmpLabel TO PUBLIC"));
    QCOMPARE(count("SELECT * FROM dbo.zzTmpLabel"), 1);
    QVERIFY(m_escape.execute("DROP VIEW dbo.zzTmpLabel"));
}

void tst_Connection::unicodeLiteralsCompareGreek()
{
    // The program's own statements write typed text as N'...' literals.
    QCOMPARE(quotedUnicode("Γιώργος's"), QString("N'Γιώργος''s'"));
    // Exactly one user must match the upper-case literal passed through the N'...' form.
    QCOMPARE(count("SELECT * FROM Users WHERE UserName = " + quotedUnicode("ΓΙΏΡΓΟΣ")), 1);
}

void tst_Connection::closedConnectionFails()
{
    // Each call on a connection that was never opened must return a failed result.
    Connection closed("closed");
    QVERIFY(!closed.select("SELECT 1"));
    QVERIFY(!closed.execute("DELETE FROM x"));
    QVERIFY(!closed.append("x", {{"a", 1}}));
    ConnectionOptions o;
    o.engine = Engine::Sqlite;
    // Opening a missing database file must fail as a refused connection and must not create the
    // file, which the next check confirms.
    o.database = m_fixture.file("absent.db");
    const Result<> opened = closed.open(o);
    QVERIFY(!opened && opened.error().connectionRefused());
    QVERIFY(!QFileInfo::exists(m_fixture.file("absent.db")));
}

void tst_Connection::statementTrace()
{
    qnr::test::TempFolder folder;
    setStatementTraceFile(folder.file("trace.sql"));
    QVERIFY(m_escape.select("SELECT * FROM dbo.SendTypes WHERE SendTypeDescr = N'Ωμέγα'"));
    QVERIFY(m_escape.append("SendTypes", {{"SendTypeId", 77}, {"SendTypeDescr", "O'Neil\r\nline"}}));
    QVERIFY(m_escape.update("SendTypes", {{"SendTypeDescr", "x"}}, "SendTypeId", 77));
    QVERIFY(m_escape.append(
        "qnrFiles",
        {{"Id", "2_1"}, {"Date", QDateTime(QDate(2026, 12, 3), QTime(9, 5, 7))}, {"FileDescr", QVariant()}}));
    QVERIFY(m_escape.execute("DELETE FROM SendTypes WHERE SendTypeId = 77"));
    // An empty path turns the trace off, so the select after it must not appear in the file.
    setStatementTraceFile(QString());
    QVERIFY(m_escape.select("SELECT 1")); // off again: not written
    const QString text = QString::fromUtf8(folder.read("trace.sql"));
    // Each statement ends with a GO line, so five statements split into five blocks plus an empty
    // sixth after the last separator.
    QStringList blocks = text.split("\nGO\n");
    QCOMPARE(blocks.size(), 6);
    QVERIFY(blocks.last().isEmpty());
    QStringList statements;
    for (int i = 0; i < 5; ++i) {
        const qsizetype newline = blocks[i].indexOf('\n');
        // The header line is "-- ", a timestamp down to milliseconds, and then qnr-escape.
        QVERIFY(QRegularExpression("^-- \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} qnr-escape$")
                    .match(blocks[i].left(newline))
                    .hasMatch());
        // Everything after the header line is the statement text, kept as written.
        statements << blocks[i].mid(newline + 1);
    }
    // As the program wrote it, before the translation for the embedded engine; a
    // bound write as the driver sends it, so that SQL Server's tools replay it.
    QCOMPARE(statements[0], QString("SELECT * FROM dbo.SendTypes WHERE SendTypeDescr = N'Ωμέγα'"));
    // Bound values are written as sp_executesql with typed parameters: integers as bigint, and
    // text as nvarchar(4000) with quotes doubled. The line break stays inside the literal
    // unchanged.
    QCOMPARE(statements[1], QString("EXEC sp_executesql N'INSERT INTO SendTypes ([SendTypeId], [SendTypeDescr]) "
                                    "VALUES (@P1, @P2)', N'@P1 bigint, @P2 nvarchar(4000)', @P1 = 77, "
                                    "@P2 = N'O''Neil\r\nline'"));
    QCOMPARE(statements[2], QString("EXEC sp_executesql N'UPDATE SendTypes SET [SendTypeDescr] = @P1 WHERE "
                                    "[SendTypeId] = @P2', N'@P1 nvarchar(4000), @P2 bigint', @P1 = N'x', @P2 = 77"));
    // A date and time is written as datetime2(7) in ISO form with milliseconds. A null QVariant is
    // written as NULL and typed nvarchar(4000).
    QCOMPARE(statements[3], QString("EXEC sp_executesql N'INSERT INTO qnrFiles ([Id], [Date], [FileDescr]) VALUES "
                                    "(@P1, @P2, @P3)', N'@P1 nvarchar(4000), @P2 datetime2(7), @P3 nvarchar(4000)', "
                                    "@P1 = N'2_1', @P2 = '2026-12-03T09:05:07.000', @P3 = NULL"));
    // A plain execute is traced exactly as it was passed, with no parameters.
    QCOMPARE(statements[4], QString("DELETE FROM SendTypes WHERE SendTypeId = 77"));
    // Names and amounts: the trace the program made is its owner's alone.
    QCOMPARE(QFileInfo(folder.file("trace.sql")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
}

QTEST_MAIN(tst_Connection)
#include "tst_Connection.moc"
