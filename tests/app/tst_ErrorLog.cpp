/*
 * Tests the error log and the procedure trap built on it, each against a fake dialog service, a
 * fixed clock and a log file in a temporary folder. LogError builds a multi-line message, shows it
 * only when its first argument is true, and appends one CRLF-ended record of eight fields. A
 * trap's retry runs a step up to three times, saying and recording each failure. A failure that
 * retrying cannot cure stops at once. The trap's check says and records a failed result but lets a
 * good one pass silently.
 */
#include "AppInfo.h"
#include "FakeServices.h"
#include "modLogError.h"
#include "ProcedureTrap.h"
#include "TempFolder.h"

#include <QtTest>

using namespace qnr;
using qnr::test::FakeDialogs;
using qnr::test::FixedClock;
using qnr::test::TempFolder;

class tst_ErrorLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageAndRecord();
    void emptyTextsStillGiveEightFields();
    void midnightWritesOnlyTheDate();
    void recordsAreAppended();
    void unwritableFolderStillShowsTheMessage();
    void retry_data();
    void retry();
    void rowsThatWereNotThereAreSaidOnce();
    void untrappedFailureIsShownAndRecorded();
};

void tst_ErrorLog::messageAndRecord()
{
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31)));
    // The user and computer names given here come back as the last two fields of each record,
    // after the program's version.
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "maria", "WS-07");
    log.LogError(true, "-2147217900", "Invalid column name 'x'.", "frmQuotes", "FillQuotes");

    // The true first argument is what makes the message appear; with false the record is still
    // written but nothing is shown.
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].text, QString("Error occured: -2147217900\r\nDescription: Invalid column name 'x'.\r\n"
                                               "Module: frmQuotes\r\nFunction: FillQuotes"));
    QCOMPARE(dialogs.messages[0].caption, QString("QuinorAIS - ERROR"));
    QCOMPARE(dialogs.messages[0].icon, MessageIcon::Critical);
    // The record holds the moment between # signs, then seven quoted fields (number, description,
    // module, procedure, program version, user, computer), all comma-separated.
    QCOMPARE(folder.read("ErrorLog.txt"),
             QString("#2019-03-05 14:07:31#,\"-2147217900\",\"Invalid column name 'x'.\",\"frmQuotes\","
                     "\"FillQuotes\",\"QuinorAIS v%1\",\"maria\",\"WS-07\"\r\n")
                 .arg(versionText())
                 .toUtf8());
}

void tst_ErrorLog::emptyTextsStillGiveEightFields()
{
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31)));
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "", "");
    log.LogError(true, "", "", "", "");
    // With every text empty, the Description, Module and Function lines are left out of the
    // message, yet the record keeps all eight fields.
    QCOMPARE(dialogs.messages[0].text, QString("Error occured: \r\n"));
    QCOMPARE(folder.read("ErrorLog.txt"),
             QString("#2019-03-05 14:07:31#,\"\",\"\",\"\",\"\",\"QuinorAIS v%1\",\"\",\"\"\r\n")
                 .arg(versionText())
                 .toUtf8());
}

void tst_ErrorLog::midnightWritesOnlyTheDate()
{
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock(QDateTime(QDate(2019, 3, 5), QTime(0, 0, 0)));
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "u", "c");
    log.LogError(false, "5", "d", "m", "p");
    // At exactly midnight the time part is dropped between the # signs, so readers of the log must
    // accept both shapes.
    QVERIFY(folder.read("ErrorLog.txt").startsWith("#2019-03-05#,\"5\""));
}

void tst_ErrorLog::recordsAreAppended()
{
    TempFolder folder;
    folder.write("ErrorLog.txt", "earlier line\r\n");
    FakeDialogs dialogs;
    FixedClock clock;
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "u", "c");
    log.LogError(false, "1", "a", "m", "p");
    log.LogError(false, "2", "b", "m", "p");
    const QList<QByteArray> lines = folder.read("ErrorLog.txt").split('\n');
    // Splitting on LF leaves the CR on each line, so the earlier line is kept byte for byte and
    // the second record is the third line.
    QCOMPARE(lines.size(), 4); // three lines and the empty rest after the last CR LF
    QCOMPARE(lines[0], QByteArray("earlier line\r"));
    QVERIFY(lines[2].contains("\"2\",\"b\""));
}

void tst_ErrorLog::unwritableFolderStillShowsTheMessage()
{
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock;
    // A log path whose folder does not exist can never be written, whoever runs the test.
    ErrorLog log(dialogs, clock, folder.file("no-such-folder/ErrorLog.txt"), "u", "c");
    // The message comes before the write, so a log that cannot be written still reaches the user.
    log.LogError(true, "1", "a", "m", "p");
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(!QFileInfo::exists(folder.file("no-such-folder/ErrorLog.txt")));
    log.LogError(false, "1", "a", "m", "p");
    // The second call, with no message asked for, also fails quietly: no dialog and no exception.
    QCOMPARE(dialogs.messages.size(), 1);
}

void tst_ErrorLog::retry_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("attempts");
    QTest::newRow("first attempt") << 0 << true << 1;
    QTest::newRow("passing failure") << 1 << true << 2;
    QTest::newRow("third attempt") << 2 << true << 3;
    // A hundred failures are never all tried: after the third failed attempt the retry gives up
    // and returns the failure.
    QTest::newRow("lasting failure gives up after three") << 100 << false << 3;
}

void tst_ErrorLog::retry()
{
    QFETCH(int, failures);
    QFETCH(bool, succeeds);
    QFETCH(int, attempts);
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock;
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "u", "c");
    int calls = 0;
    ProcedureTrap trap("frmMoves", log, dialogs);
    const data::Result<int> result = trap.retry("FillMoves", [&]() -> data::Result<int> {
        ++calls;
        if (calls <= failures)
            return data::failure(data::DbError::statement("deadlock", "1205"));
        return 7;
    });
    QCOMPARE(result.has_value(), succeeds);
    if (succeeds)
        QCOMPARE(*result, 7);
    QCOMPARE(calls, attempts);
    // Each failed attempt shows one message and writes one record, so with two failures and then
    // success there are two of each, never more than three.
    QCOMPARE(dialogs.messages.size(), std::min(failures, 3));
    QCOMPARE(folder.read("ErrorLog.txt").count("\r\n"), qsizetype(std::min(failures, 3)));
    if (failures > 0) {
        QCOMPARE(dialogs.messages.first().caption, QString("QuinorAIS - ERROR"));
        // The trap's name becomes the module field and the name passed to retry the procedure
        // field.
        QVERIFY(folder.read("ErrorLog.txt").contains("\"frmMoves\",\"FillMoves\""));
    }
}

void tst_ErrorLog::rowsThatWereNotThereAreSaidOnce()
{
    // A row gone or changed on another workstation is no passing failure: trying
    // again cannot help, so it is said once, recorded once, and the step left.
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock;
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "u", "c");
    ProcedureTrap trap("frmMoves", log, dialogs);
    int calls = 0;
    const data::Result<int> result = trap.retry("cmdSave_Click", [&]() -> data::Result<int> {
        ++calls;
        // No affected rows turns into a failure that retry does not repeat, so calls stays at one.
        return data::requireRows(0, "The row is gone.");
    });
    QVERIFY(!result);
    QCOMPARE(calls, 1);
    QCOMPARE(dialogs.messageTexts(), QStringList{"The row is gone."});
    // This failure is shown with the warning icon, not the critical one used for database errors.
    QCOMPARE(dialogs.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(folder.read("ErrorLog.txt").count("\r\n"), 1);
}

void tst_ErrorLog::untrappedFailureIsShownAndRecorded()
{
    TempFolder folder;
    FakeDialogs dialogs;
    FixedClock clock;
    ErrorLog log(dialogs, clock, folder.file("ErrorLog.txt"), "u", "c");
    ProcedureTrap trap("frmMoves", log, dialogs);
    const data::Result<int> failed = data::failure(data::DbError::statement("no such table: Moves", "1"));
    // A failure makes check return false and a value makes it return true, with only the failure
    // said and recorded.
    QVERIFY(!trap.check("FillMoves", failed));
    QVERIFY(trap.check("FillMoves", data::Result<int>(3)));
    QCOMPARE(dialogs.messageTexts(), QStringList{"no such table: Moves"});
    QCOMPARE(dialogs.messages.first().icon, MessageIcon::Critical);
    // Unlike LogError, the trap shows only the database's own text, under the bare program name
    // with no ERROR suffix.
    QCOMPARE(dialogs.messages.first().caption, QString("QuinorAIS"));
    const QByteArray record = folder.read("ErrorLog.txt");
    QCOMPARE(record.count("\r\n"), 1);
    // The database error's code fills the number field, ahead of its text, the trap's module and
    // the procedure.
    QVERIFY(record.contains("\"1\",\"no such table: Moves\",\"frmMoves\",\"FillMoves\""));
}

QTEST_GUILESS_MAIN(tst_ErrorLog)
#include "tst_ErrorLog.moc"
