/*
 * Checks the quotation store and the free functions around it. The covered parts are the exact SQL
 * each builder returns, the digits-only rule for ids spliced unquoted, and mapping status names to
 * numbers. Number proposals, references and the saving paths for quotations, counters, suppliers
 * and files are covered too. All slots share one DemoFixture database and a FixedClock, so
 * time-made ids are predictable, and tests that write use their own quote ids. Failures are forced
 * with triggers that raise ABORT on a chosen insert, after which the tests check what the database
 * still holds.
 */
#include "DemoFixture.h"
#include "FakeServices.h"
#include "QuotationStatus.h"
#include "QuotesStore.h"

#include <QtTest>

using namespace qnr;
using namespace qnr::quotations;

class tst_QuotesStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statements_data();
    void statements();
    void idsSplicedWithoutQuotesMustBeDigits();
    void nameToNumber_data();
    void nameToNumber();
    void proposals();
    void saveWritesRowFilesAndCounterTogether();
    void aFailedSaveLeavesNothing();
    void typedNumberBecomesTheCounter();
    void twoWindowsDoNotShareANumber();
    void suppliersAreSavedAsAChange();
    void supplierFilesSkipLinesWithoutAFile();
    void updateOfAQuotationGoneIsSaid();

private:
    // Builds a fresh store on each call, so it re-reads the counters table after a save.
    int count(const QString& sql) { return m_fixture.count(sql); }
    Counters counters() { return QuotesStore(m_fixture.escape(), m_clock).counters().value(); }
    // Builds a new quotation with a fixed date, counterparty, description and details; only the
    // id, kind and typed number vary between tests.
    NewQuotation quotation(const QString& id, QuoteKind kind, const QString& number)
    {
        NewQuotation q;
        q.quoteId = id;
        q.date = QDate(2026, 12, 11);
        q.kind = kind;
        q.number = number;
        q.counterparty = "SKYHAWK SPARES (15072885944001)";
        q.description = "2 x AA48110-2";
        q.details = "EASA Form 1";
        return q;
    }

    // The database is shared by every slot of this object, so tests read the counters before
    // acting and compare with after rather than expecting fixed values.
    test::DemoFixture m_fixture{40, 40};
    // Every store in these tests takes this clock, so ids made from the time, such as supplier
    // file ids, come out the same on each run.
    test::FixedClock m_clock{QDateTime(QDate(2026, 12, 11), QTime(16, 8, 36))};
};

void tst_QuotesStore::initTestCase()
{
    // Stops with the fixture's own error text if the database could not be built.
    QVERIFY2(m_fixture.ok(), qPrintable(m_fixture.error()));
}

void tst_QuotesStore::statements_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    // Comparisons are exact text, so the double blank after "QuoteSynalType = 0" in the filtered
    // forms is part of the expected output.
    QTest::newRow("incomplete") << quotationsStatement(QuoteFilter::Incomplete)
                                << "Select * from qnrQuotation WHERE QuoteSynalType = 0  AND QuoteStatusId <> 9 AND "
                                   "QuoteStatusId <> 10 ORDER BY QuoteDate";
    QTest::newRow("all") << quotationsStatement(QuoteFilter::All)
                         << "Select * from qnrQuotation WHERE QuoteSynalType = 0 ORDER BY QuoteDate";
    QTest::newRow("completed") << quotationsStatement(QuoteFilter::Completed)
                               << "Select * from qnrQuotation WHERE QuoteSynalType = 0  AND (QuoteStatusId = 9 OR "
                                  "QuoteStatusId = 10) ORDER BY QuoteDate";
    // The status number and the counterparty name are spliced in; the name goes into an N''
    // literal.
    QTest::newRow("by status") << quotationsByStatusStatement(5)
                               << "Select * from qnrQuotation WHERE QuoteStatusId =5 ORDER BY QuoteDate";
    QTest::newRow("by counterparty")
        << quotationsByCounterpartyStatement("ALPHA (1001)")
        << "Select * from qnrQuotation WHERE QuoteSynalTo =N'ALPHA (1001)' ORDER BY QuoteDate";
    // An apostrophe in the name is doubled, so "O'BRIEN" becomes "O''BRIEN" and stays inside the
    // literal.
    QTest::newRow("by counterparty, apostrophe as data")
        << quotationsByCounterpartyStatement("O'BRIEN AVIATION (1)")
        << "Select * from qnrQuotation WHERE QuoteSynalTo =N'O''BRIEN AVIATION (1)' ORDER BY QuoteDate";
    // value_or("") turns a refused id into an empty string, which would fail the comparison.
    QTest::newRow("open one") << quotationStatement("201903051407313112").value_or("")
                              << "SELECT * FROM qnrQuotation WHERE QuoteId=201903051407313112";
    QTest::newRow("suppliers") << suppliersStatement("201903051407313112").value_or("")
                               << "SELECT * FROM qnrQuotationSuppliers WHERE QuoteId =201903051407313112";
    QTest::newRow("delete suppliers") << deleteSuppliersStatement("201903051407313112").value_or("")
                                      << "DELETE FROM qnrQuotationSuppliers WHERE QuoteId =201903051407313112";
    QTest::newRow("files") << quotationFilesStatement("201903051407313112").value_or("")
                           << "SELECT * FROM qnrFiles WHERE QuoteId =201903051407313112";
    QTest::newRow("delete files") << deleteOldQuotationFilesStatement("201903051407313112").value_or("")
                                  << "DELETE FROM qnrFiles WHERE QuoteId =201903051407313112";
    QTest::newRow("counters") << countersStatement() << "SELECT * FROM qnrQuotationNumbers";
    // Client maps to logtype 1 and Supplier to logtype 2, both ordered by LogEpon.
    QTest::newRow("clients") << counterpartiesOfKindStatement(CounterpartyKind::Client)
                             << "SELECT * FROM Logs WHERE logtype = 1 Order By LogEpon";
    QTest::newRow("suppliers of Logs") << counterpartiesOfKindStatement(CounterpartyKind::Supplier)
                                       << "SELECT * FROM Logs WHERE logtype = 2 Order By LogEpon";
}

void tst_QuotesStore::statements()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
    // Every one of them runs on the embedded engine.
    if (!built.startsWith("DELETE"))
        QVERIFY2(m_fixture.escape().select(built), qPrintable(built));
}

void tst_QuotesStore::idsSplicedWithoutQuotesMustBeDigits()
{
    // Each of these ids, from empty to a digit followed by a letter, is refused by every builder
    // that splices an id without quotes.
    for (const char* hostile : {"", "1 OR 1=1", "5; DROP TABLE qnrQuotation", "12a"}) {
        QVERIFY(!quotationStatement(hostile));
        QVERIFY(!suppliersStatement(hostile));
        QVERIFY(!deleteSuppliersStatement(hostile));
        QVERIFY(!quotationFilesStatement(hostile));
        QVERIFY(!deleteOldQuotationFilesStatement(hostile));
    }
    QuotesStore store(m_fixture.escape(), m_clock);
    // The store checks ids itself: update with an empty id and deleteSuppliers with a non-digit id
    // fail with Kind::Invalid.
    QCOMPARE(store.update("", {}, "d", "c", "s").error().kind, data::DbError::Kind::Invalid);
    QCOMPARE(store.deleteSuppliers("1 OR 1=1").error().kind, data::DbError::Kind::Invalid);
}

void tst_QuotesStore::nameToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("first") << "1.Request from Supplier" << 1;
    QTest::newRow("win") << "3.Win offer from Client" << 3;
    QTest::newRow("last") << "10.WE DO NOT WIN THE ORDER" << 10;
    // Only an exact match with a status name counts. Another case, a trailing blank, the search
    // box's prompt, the "0." status or empty text each give 0, while names from "1." to "10." give
    // their leading number.
    QTest::newRow("case matters") << "1.request from supplier" << 0;
    QTest::newRow("blanks matter") << "1.Request from Supplier " << 0;
    QTest::newRow("the search box's own text") << "Select the type of quotations" << 0;
    QTest::newRow("new is never chosen") << "0.New Quotation" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_QuotesStore::nameToNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(statusNumber(text), number);
}

void tst_QuotesStore::proposals()
{
    // Symbols are trimmed, so " QS" becomes "QS". The proposal is the counter plus one: 41 gives
    // "42" and 7 gives "8". The year is the last two digits of the date's year.
    const Counters c{"QC ", 7, " QS", 41};
    const NumberProposal supplier = proposeNumber(c, QuoteKind::Supplier, QDate(2019, 3, 5));
    QCOMPARE(supplier.symbol, QString("QS"));
    QCOMPARE(supplier.number, QString("42"));
    QCOMPARE(supplier.year, QString("19"));
    QCOMPARE(proposeNumber(c, QuoteKind::Client, QDate(2024, 1, 2)).number, QString("8"));
    QCOMPARE(proposeNumber(c, QuoteKind::Client, QDate(2024, 1, 2)).year, QString("24"));
    QCOMPARE(quotationReference({"SQT", "42", "19"}), QString("SQT42/19"));
    // The item number, "/" and the two-digit year are appended to the given prefix: "42-" with
    // item 3 gives "42-3/19".
    QCOMPARE(supplierReference("42-", 3, QDate(2019, 5, 1)), QString("42-3/19"));
    // The digits at the start of a text are read as its number, and a text with none gives 0.
    QCOMPARE(leadingNumber("123abc"), 123);
    QCOMPARE(leadingNumber("abc"), 0);
}

void tst_QuotesStore::saveWritesRowFilesAndCounterTogether()
{
    QuotesStore store(m_fixture.escape(), m_clock);
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Quotation);
    const Counters before = counters();
    const QString number = QString::number(before.supplierNumber + 1);
    const QString id = "202612111608363612";
    // Each file line is built with the quotation id, which the check below expects in both Id and
    // QuoteId, with FileTypeID '1'.
    const std::vector<FileLine> lines = {files.newLine("/q/a.pdf", "a", id), files.newLine("/q/b.pdf", "b", id),
                                         files.newLine("/q/c.pdf", "c", id)};
    // The typed number equals the proposal and nothing else saves in between, so the save keeps it
    // and does not renumber.
    const auto saved = store.saveQuotation(quotation(id, QuoteKind::Supplier, number), number, {}, lines);
    QVERIFY2(saved, qPrintable(saved ? QString() : saved.error().description));
    QCOMPARE(saved->number, number);
    QVERIFY(!saved->renumbered);
    const data::RowSet row = m_fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id);
    QCOMPARE(row.size(), 1);
    // A new quotation starts at "0.New Quotation", with status id 0 and type 0.
    QCOMPARE(row.row(0).text("quotestatus"), QString("0.New Quotation"));
    QCOMPARE(row.row(0).number("QuoteStatusId"), 0.0);
    QCOMPARE(row.row(0).number("QuoteSynalType"), 0.0);
    QCOMPARE(row.row(0).text("QuoteDate").left(10), QString("2026-12-11"));
    QCOMPARE(count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "' AND Id = '" + id + "' AND FileTypeID = '1'"),
             3);
    // The supplier counter rises by one in the same save; the client counter is untouched.
    QCOMPARE(counters().supplierNumber, before.supplierNumber + 1);
    QCOMPARE(counters().clientNumber, before.clientNumber);
}

void tst_QuotesStore::aFailedSaveLeavesNothing()
{
    QuotesStore store(m_fixture.escape(), m_clock);
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Quotation);
    const Counters before = counters();
    const QString id = "202612111608373712";
    // Only the insert of /q/bad.pdf is aborted; the checks then expect no quotation row, no file
    // and an unchanged counter, so the save takes effect as a whole or not at all.
    QVERIFY(m_fixture.run("CREATE TRIGGER refuse BEFORE INSERT ON qnrFiles WHEN NEW.FilePath = '/q/bad.pdf' BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END"));
    const auto saved = store.saveQuotation(quotation(id, QuoteKind::Client, "999"), "999", {},
                                           {files.newLine("/q/ok.pdf", "ok", id), files.newLine("/q/bad.pdf", "", id)});
    // The trigger is dropped before the checks, so a failing check cannot leave it in the shared
    // database for later tests.
    QVERIFY(m_fixture.run("DROP TRIGGER refuse"));
    QVERIFY(!saved);
    QCOMPARE(count("SELECT * FROM qnrQuotation WHERE QuoteId = " + id), 0);
    QCOMPARE(count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'"), 0);
    QCOMPARE(counters().clientNumber, before.clientNumber);
}

void tst_QuotesStore::typedNumberBecomesTheCounter()
{
    QuotesStore store(m_fixture.escape(), m_clock);
    const Counters before = counters();
    const QString proposed = QString::number(before.clientNumber + 1);
    // The typed "500" differs from the proposal, and the counter takes the typed value.
    QVERIFY(store.saveQuotation(quotation("202612111608383812", QuoteKind::Client, "500"), proposed, {}, {}));
    QCOMPARE(counters().clientNumber, 500);
    // A lower number moves the counter back, as staff use it to correct it.
    QVERIFY(store.saveQuotation(quotation("202612111608393912", QuoteKind::Client, "7A"), "501", {}, {}));
    QCOMPARE(counters().clientNumber, 7);
    QCOMPARE(m_fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = 202612111608393912").row(0).text("QuoteNumber"),
             QString("7A"));
}

void tst_QuotesStore::twoWindowsDoNotShareANumber()
{
    // Two registers proposed the same number; the second to save gets the next one.
    QuotesStore store(m_fixture.escape(), m_clock);
    const QString proposed = QString::number(counters().supplierNumber + 1);
    const auto first =
        store.saveQuotation(quotation("202612111609000012", QuoteKind::Supplier, proposed), proposed, {}, {});
    // A second connection on the same database saves the same proposal after the first connection
    // has taken it.
    auto other = m_fixture.escape().openSecond("second-workstation");
    QuotesStore otherStore(**other, m_clock);
    const auto second =
        otherStore.saveQuotation(quotation("202612111609010112", QuoteKind::Supplier, proposed), proposed, {}, {});
    QVERIFY(first && second);
    QVERIFY(!first->renumbered);
    // Only the second save is renumbered, to the proposal plus one, and the counter ends there;
    // the proposal itself is used by a single supplier quotation.
    QVERIFY(second->renumbered);
    QCOMPARE(second->number, QString::number(proposed.toLongLong() + 1));
    QCOMPARE(counters().supplierNumber, proposed.toLongLong() + 1);
    QCOMPARE(count("SELECT * FROM qnrQuotation WHERE QuoteNumber = '" + proposed + "' AND QuoteSynalType = 0"), 1);
}

void tst_QuotesStore::suppliersAreSavedAsAChange()
{
    QuotesStore store(m_fixture.escape(), m_clock);
    const QString id = "202612111609020212";
    // The four trailing fields hold file details and are left empty here.
    const std::vector<SupplierLine> three = {{"1", id, "15", "A", "42-1/26", {}, {}, {}, {}},
                                             {"2", id, "16", "B", "42-2/26", {}, {}, {}, {}},
                                             {"3", id, "17", "C", "42-3/26", {}, {}, {}, {}}};
    // saveSuppliers takes the stored lines and the wanted ones. Going from none to three returns
    // 3, and dropping the middle line returns 0, leaving lines A and C stored.
    QCOMPARE(store.saveSuppliers(id, {}, three), data::Result<int>(3));
    QCOMPARE(store.saveSuppliers(id, three, {three[0], three[2]}), data::Result<int>(0));
    const auto stored = store.suppliers(id);
    QCOMPARE(stored->size(), size_t(2));
    QCOMPARE((*stored)[1].name, QString("C"));
    QCOMPARE((*stored)[1].reference, QString("42-3/26"));
    // A failing save keeps the stored suppliers.
    QVERIFY(m_fixture.run("CREATE TRIGGER refuse BEFORE INSERT ON qnrQuotationSuppliers WHEN NEW.SupplierName = 'X' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    std::vector<SupplierLine> withX = *stored;
    withX.push_back({"9", id, "1", "X", "r", {}, {}, {}, {}});
    // The refused insert of X makes the whole change fail, and the two stored lines stay as they
    // were.
    QVERIFY(!store.saveSuppliers(id, *stored, {withX[1], withX[2]}));
    QVERIFY(m_fixture.run("DROP TRIGGER refuse"));
    QCOMPARE(store.suppliers(id)->size(), size_t(2));
    // deleteSuppliers returns the number of lines it removed.
    QCOMPARE(store.deleteSuppliers(id), data::Result<int>(2));
}

void tst_QuotesStore::supplierFilesSkipLinesWithoutAFile()
{
    QuotesStore store(m_fixture.escape(), m_clock);
    const QString id = "202612111609030312";
    const std::vector<SupplierLine> lines = {{"1", id, "15", "A", "r1", "1", "offer", "offer.pdf", "/s/offer.pdf"},
                                             {"2", id, "16", "B", "r2", {}, {}, {}, {}},
                                             {"3", id, "17", "C", "r3", "1", "cert", "cert.pdf", "/s/cert.pdf"}};
    // Line B has no file fields and is skipped, so only two files are written.
    QCOMPARE(store.saveSupplierFiles(id, lines), data::Result<int>(2));
    const data::RowSet rows = m_fixture.rows("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "' ORDER BY Id");
    QCOMPARE(rows.size(), 2);
    // Made of the same 14 digits and the line's position.
    QCOMPARE(rows.row(0).text("Id"), QString("202612111608361"));
    QCOMPARE(rows.row(1).text("Id"), QString("202612111608363"));
    // Supplier files are stored under the "Quotation Documents" file type.
    QCOMPARE(rows.row(1).text("FileType"), QString("Quotation Documents"));
}

void tst_QuotesStore::updateOfAQuotationGoneIsSaid()
{
    QuotesStore store(m_fixture.escape(), m_clock);
    // Updating an id that has no row fails with NothingChanged rather than succeeding with no
    // effect.
    const auto updated = store.update("111111111111111112", {}, "d", "c", "1.Request from Supplier");
    QVERIFY(!updated);
    QCOMPARE(updated.error().kind, data::DbError::Kind::NothingChanged);
    const QString id = m_fixture.rows("SELECT * FROM qnrQuotation ORDER BY QuoteId").row(0).text("QuoteId");
    // quotation() gives a result holding an optional view; both must be present, and the view's
    // stored snapshot is passed to update as the version being changed.
    const auto view = store.quotation(id);
    QVERIFY(view && *view);
    const auto saved = store.update(id, (*view)->stored, "d", "c", "3.Win offer from Client");
    QVERIFY(saved && std::holds_alternative<data::ChangesSaved>(*saved));
    const data::RowSet row = m_fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id);
    // The status text and its number are saved together: "3.Win offer from Client" gives
    // QuoteStatusId 3.
    QCOMPARE(row.row(0).text("quotestatus"), QString("3.Win offer from Client"));
    QCOMPARE(row.row(0).number("QuoteStatusId"), 3.0);
}

// QTEST_GUILESS_MAIN runs without a GUI application, since nothing here builds widgets.
QTEST_GUILESS_MAIN(tst_QuotesStore)
#include "tst_QuotesStore.moc"
