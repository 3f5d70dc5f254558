// Two workstations on one database: each has its own connection and its own
// stores or windows, as two program instances would. Nothing either saves is lost
// or mixed up without the other being told.

#include "DemoFixture.h"
#include "FakeServices.h"
#include "QuotationWindows.h"
#include "UiDriver.h"
#include "WindowSession.h"
#include <ReportList.h>

#include <AttachedFiles.h>
#include <ClockKey.h>
#include <DocumentDetails.h>
#include <frmQuotesViews.h>
#include <Messages.h>
#include <QuotesStore.h>
#include <StatementTrace.h>

#include <functional>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace qnr;
using namespace qnr::quotations;
using namespace qnr::documents;
using qnr::test::child;

namespace {

// Two workstations: the fixture's connection and a second one to the same database.
struct Workstations {
    test::DemoFixture fixture{120, 20};
    std::unique_ptr<data::Connection> second;
    test::FixedClock clock{QDateTime(QDate(2026, 12, 11), QTime(16, 8, 36))};

    Workstations()
    {
        auto opened = fixture.escape().openSecond(QStringLiteral("second workstation"));
        if (opened)
            second = std::move(*opened);
    }
    const data::Connection& a() { return fixture.escape(); }
    const data::Connection& b() { return *second; }

    QString someQuotation()
    {
        return fixture.rows("SELECT * FROM qnrQuotation ORDER BY QuoteId").row(0).text("QuoteId");
    }
    // A quotation of its own, with no suppliers or files yet.
    QString newQuotation()
    {
        const QString id = QStringLiteral("202612111700000012");
        QuotesStore(a(), clock)
            .saveQuotation({id, QDate(2026, 12, 11), QuoteKind::Client, {}, "ALPHA (1)", "x", {}}, {}, {}, {});
        return id;
    }
    QString documentWithoutDetails()
    {
        return fixture.rows("SELECT * FROM Moves WHERE qnrDocDetails IS NULL ORDER BY MvId").row(0).id("MvId");
    }
};

NewQuotation quotation(const QString& id, const QString& counterparty)
{
    return {id, QDate(2026, 12, 11), QuoteKind::Client, QString(), counterparty, QStringLiteral("2 x AA48110-2"), {}};
}

using Case = std::function<void(Workstations&)>;

// Both open the New Quotation window in the same second: the same id is proposed to
// both; the second save takes the next free one.
void sameSecondQuotation(Workstations& w)
{
    QuotesStore first(w.a(), w.clock);
    QuotesStore second(w.b(), w.clock);
    const QString id = clockKey(w.clock);
    const auto one = first.saveQuotation(quotation(id, "AEGEAN TECHNICS (1)"), "", {}, {});
    const auto two = second.saveQuotation(quotation(id, "SKYLINE MRO (2)"), "", {}, {});
    QVERIFY(one && two);
    QCOMPARE(one->quoteId, id);
    QVERIFY(two->quoteId != id);
    QCOMPARE(two->quoteId.size(), 18);
    QCOMPARE(w.fixture.count("SELECT * FROM qnrQuotation WHERE QuoteId = " + id), 1);
    QCOMPARE(w.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + two->quoteId).row(0).text("QuoteSynalto"),
             QString("SKYLINE MRO (2)"));
    // A status update of the first changes the first alone.
    const auto view = first.quotation(id);
    QVERIFY(view && *view);
    QVERIFY(first.update(id, (*view)->stored, {}, {}, "2.Send offer to Client"));
    QCOMPARE(w.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + two->quoteId).row(0).text("quotestatus"),
             QString("0.New Quotation"));
}

// Both opened the quotation; one sets the status. The other's change of its
// comments keeps that status; its own status change from the stale view is refused
// and says what is stored.
void staleStatusUpdate(Workstations& w)
{
    QuotesStore first(w.a(), w.clock);
    QuotesStore second(w.b(), w.clock);
    const QString id = w.someQuotation();
    const auto seenByFirst = first.quotation(id);
    const auto seenBySecond = second.quotation(id);
    QVERIFY(seenByFirst && *seenByFirst && seenBySecond && *seenBySecond);
    const QuotationView& old = **seenBySecond;
    QVERIFY(first.update(id, (*seenByFirst)->stored, old.details, old.comments, "6.Under Processing"));

    const auto comments = second.update(id, old.stored, old.details, "called the supplier", old.status);
    QVERIFY(comments && std::holds_alternative<data::ChangesSaved>(*comments));
    const data::RowSet rows = w.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id);
    QCOMPARE(rows.row(0).text("quotestatus"), QString("6.Under Processing"));
    QCOMPARE(rows.row(0).text("QuoteComments"), QString("called the supplier"));

    const auto status = second.update(id, old.stored, old.details, "called the supplier", "9.Order Completed");
    QVERIFY(status);
    const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*status);
    QVERIFY(elsewhere);
    QCOMPARE(elsewhere->stored.value("quotestatus"), QString("6.Under Processing"));
    // Told as the user knows it: the status once, though its name and number both clashed.
    QCOMPARE(clashLines(*elsewhere), QStringList{"Status: 6.Under Processing"});
    QCOMPARE(w.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id).row(0).text("quotestatus"),
             QString("6.Under Processing"));
}

DetailsValues typed(const QString& suppQT, const QString& notes)
{
    DetailsValues v;
    v.suppQT = suppQT;
    v.notes = notes;
    return v;
}

// Both show a document's details; one saves a new supplier QT. The other's save of
// its notes keeps it; its own QT from the stale page is refused.
void staleDetailsSave(Workstations& w)
{
    DocumentDetails first(w.a(), w.clock);
    DocumentDetails second(w.b(), w.clock);
    const QString mvId = w.documentWithoutDetails();
    const auto added = first.add(mvId, typed("Q-1", "first notes"));
    QVERIFY(added && added->savedHere);
    const DetailsValues loaded = *first.load(mvId).value();

    DetailsValues mine = loaded;
    mine.suppQT = "Q-2";
    QVERIFY(first.update(loaded, mine).value().savedHere);

    DetailsValues theirs = loaded;
    theirs.notes = "second notes";
    const auto notes = second.update(loaded, theirs);
    QVERIFY(notes && notes->savedHere);
    DetailsValues stored = *first.load(mvId).value();
    QCOMPARE(stored.suppQT, QString("Q-2"));
    QCOMPARE(stored.notes, QString("second notes"));

    theirs.suppQT = "Q-3";
    const auto clash = second.update(loaded, theirs);
    QVERIFY(clash && !clash->savedHere);
    QCOMPARE(clash->fields, QStringList{"SuppQT"});
    QCOMPARE(clash->theirs, QStringList{"Supplier QT: Q-2"});
    QCOMPARE(clash->stored.suppQT, QString("Q-2"));
    QCOMPARE(first.load(mvId).value()->suppQT, QString("Q-2"));
}

// Both saw no details for a document and each adds them: one row, holding both.
void twoDetailsAdds(Workstations& w)
{
    DocumentDetails first(w.a(), w.clock);
    DocumentDetails second(w.b(), w.clock);
    const QString mvId = w.documentWithoutDetails();
    QVERIFY(first.add(mvId, typed("Q-1", "")).value().added);
    const auto late = second.add(mvId, typed("", "fragile"));
    QVERIFY(late && late->savedHere && !late->added);
    QCOMPARE(w.fixture.count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId), 1);
    const DetailsValues stored = *first.load(mvId).value();
    QCOMPARE(stored.suppQT, QString("Q-1"));
    QCOMPARE(stored.notes, QString("fragile"));
    // Both gave the same field different values: said, and the first one's stays.
    const auto clash = second.add(mvId, typed("Q-9", ""));
    QVERIFY(clash && !clash->savedHere);
    QCOMPARE(clash->stored.suppQT, QString("Q-1"));
    QCOMPARE(w.fixture.count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId), 1);
}

QStringList names(const QuotesStore& store, const QString& id)
{
    QStringList list;
    const auto lines = store.suppliers(id);
    for (const SupplierLine& line : lines.value())
        list << line.name;
    list.sort();
    return list;
}

// The quotation's two suppliers ALPHA and BETA, saved.
bool saveAlphaAndBeta(const QuotesStore& store, const QString& id)
{
    return bool(store.saveSuppliers(
        id, {},
        {{"1", id, "15", "ALPHA", "1-1/26", {}, {}, {}, {}}, {"2", id, "16", "BETA", "1-2/26", {}, {}, {}, {}}}));
}

// Both show a quotation's two suppliers. One adds a third; the other removes the
// first from its stale list: the third stays.
void staleSupplierList(Workstations& w)
{
    QuotesStore first(w.a(), w.clock);
    QuotesStore second(w.b(), w.clock);
    const QString id = w.newQuotation();
    QVERIFY(saveAlphaAndBeta(first, id));
    const std::vector<SupplierLine> loaded = first.suppliers(id).value();
    std::vector<SupplierLine> added = loaded;
    added.push_back({"3", id, "17", "GAMMA", "1-3/26", {}, {}, {}, {}});
    QVERIFY(first.saveSuppliers(id, loaded, added));
    QVERIFY(second.saveSuppliers(id, loaded, {loaded[1]}));
    QCOMPARE(names(first, id), (QStringList{"BETA", "GAMMA"}));
}

// A supplier list that never loaded (its read failed) shows no lines; one line
// added and saved is added, and the stored lines stay.
void failedLoadSupplierSave(Workstations& w)
{
    QuotesStore first(w.a(), w.clock);
    QuotesStore second(w.b(), w.clock);
    const QString id = w.newQuotation();
    QVERIFY(saveAlphaAndBeta(first, id));
    QVERIFY(second.saveSuppliers(id, {}, {{"4", id, "18", "DELTA", "1-3/26", {}, {}, {}, {}}}));
    QCOMPARE(names(first, id), (QStringList{"ALPHA", "BETA", "DELTA"}));
}

} // namespace

class tst_Workstations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoWorkstations_data();
    void twoWorkstations();
    void identicalFileLinesOneRemoved();
    void fileLineWithANewPathStoresIt();
    void deleteOldFilesKeepsTheAccountDocument();
    void supplierFilesStoredOnce();
    void counterRowHeldBeforeItIsRead();
    void staleStatusUpdateInTheWindow();
};

void tst_Workstations::twoWorkstations_data()
{
    QTest::addColumn<Case>("steps");
    QTest::newRow("same-second quotation") << Case(sameSecondQuotation);
    QTest::newRow("stale status update") << Case(staleStatusUpdate);
    QTest::newRow("stale details save") << Case(staleDetailsSave);
    QTest::newRow("two details adds") << Case(twoDetailsAdds);
    QTest::newRow("stale supplier list") << Case(staleSupplierList);
    QTest::newRow("failed-load supplier save") << Case(failedLoadSupplierSave);
}

void tst_Workstations::twoWorkstations()
{
    QFETCH(Case, steps);
    Workstations w;
    QVERIFY2(w.fixture.ok(), qPrintable(w.fixture.error()));
    QVERIFY(w.second);
    steps(w);
}

// Two file rows alike in everything (rows of a quotation share its id): removing one
// line from the list leaves the other row.
void tst_Workstations::identicalFileLinesOneRemoved()
{
    Workstations w;
    AttachedFiles files(w.a(), w.clock, FileFamily::Quotation);
    const QString id = w.newQuotation();
    const FileLine line{id, "1", "offer", "offer.pdf", "/q/offer.pdf"};
    QVERIFY(files.saveChanges(id, {}, {line, line}));
    const auto loaded = files.load(id);
    QVERIFY(loaded && loaded->size() == 2);
    QVERIFY(files.saveChanges(id, *loaded, {line}));
    QCOMPARE(w.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "' AND FilePath = '/q/offer.pdf'"), 1);
}

void tst_Workstations::fileLineWithANewPathStoresIt()
{
    Workstations w;
    AttachedFiles files(w.a(), w.clock, FileFamily::Quotation);
    const QString id = w.newQuotation();
    const FileLine line{id, "1", "offer", "offer.pdf", "/q/old/offer.pdf"};
    QVERIFY(files.saveChanges(id, {}, {line}));
    FileLine moved = line;
    moved.path = "/q/new/offer.pdf";
    QVERIFY(files.saveChanges(id, {line}, {moved}));
    QCOMPARE(w.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "' AND FilePath = '/q/new/offer.pdf'"),
             1);
    QCOMPARE(w.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "' AND FilePath = '/q/old/offer.pdf'"),
             0);
}

void tst_Workstations::deleteOldFilesKeepsTheAccountDocument()
{
    Workstations w;
    const QString mvId = w.documentWithoutDetails();
    AttachedFiles moves(w.a(), w.clock, FileFamily::Moves);
    QVERIFY(moves.saveChanges(mvId, {}, {moves.newLine("/d/po.pdf", "order"), moves.newLine("/d/awb.pdf", "awb")}));
    QVERIFY(moves.saveAccountDocument(mvId, {{}, "3", "account", "inv.pdf", "/d/inv.pdf"}));
    QCOMPARE(moves.deleteOld(mvId), data::Result<int>(2));
    QCOMPARE(w.fixture.count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "' AND FileTypeID = '3'"), 1);
    QCOMPARE(w.fixture.count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "' AND FileTypeID = '2'"), 0);
}

// "Save Files" pressed twice stores a supplier line's file once.
void tst_Workstations::supplierFilesStoredOnce()
{
    Workstations w;
    QuotesStore store(w.a(), w.clock);
    const QString id = w.newQuotation();
    const std::vector<SupplierLine> lines = {{"1", id, "15", "ALPHA", "r1", "1", "offer", "offer.pdf", "/s/offer.pdf"}};
    QCOMPARE(store.saveSupplierFiles(id, lines), data::Result<int>(1));
    QCOMPARE(store.saveSupplierFiles(id, lines), data::Result<int>(0));
    QCOMPARE(w.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "' AND FilePath = '/s/offer.pdf'"), 1);
}

// The saving transaction writes the counter row (which holds every other
// workstation's save) before it reads the last number.
void tst_Workstations::counterRowHeldBeforeItIsRead()
{
    Workstations w;
    test::TempFolder folder;
    data::setStatementTraceFile(folder.file("trace.sql"));
    QVERIFY(QuotesStore(w.a(), w.clock).saveQuotation(quotation(clockKey(w.clock), "ALPHA (1)"), "", {}, {}));
    data::setStatementTraceFile(QString());
    const QString trace = QString::fromUtf8(folder.read("trace.sql"));
    const qsizetype begin = trace.indexOf("BEGIN TRANSACTION");
    const qsizetype held = trace.indexOf("UPDATE qnrQuotationNumbers SET ClientQNum = ClientQNum WHERE Id = 1", begin);
    const qsizetype read = trace.indexOf("SELECT * FROM qnrQuotationNumbers WHERE Id=1", begin);
    QVERIFY(begin >= 0 && held > begin);
    QVERIFY2(read > held, qPrintable(trace));
}

// Two browsers on one quotation: the second one's stale Update says what the first
// stored, keeps its own choice on screen, and stores it when pressed again.
void tst_Workstations::staleStatusUpdateInTheWindow()
{
    test::WindowSession s(120, 20);
    AppConnections secondConnections;
    for (auto [from, to] : {std::pair{&s.fixture.escape(), &secondConnections.escape},
                            std::pair{&s.fixture.lomag(), &secondConnections.lomag}})
        QVERIFY(to->open(from->options()));
    test::FakeServices secondFakes;
    secondFakes.clock.moment = s.fakes.clock.moment;
    ErrorLog secondLog(secondFakes.dialogs, secondFakes.clock, s.folder.file("ErrorLog2.txt"), "u2", "c2");
    AppContext secondContext{secondFakes.services(), secondConnections, secondLog, s.state, s.settings,
                             s.folder.path()};

    frmQuotesViews first(*s.context, quotations::quotationStores(*s.context));
    frmQuotesViews second(secondContext, quotations::quotationStores(secondContext));
    const QString id = [&] {
        test::doubleClickRow(first.quotationsList(), 0);
        return first.quotationsList()->listModel()->text(0, 0);
    }();
    test::doubleClickRow(second.quotationsList(), 0);
    QCOMPARE(second.quotationOnView(), id);

    child<QComboBox>(&first, "cmbStatus")->setCurrentText("6.Under Processing");
    child<QPushButton>(&first, "cmdUpdate")->click();
    QCOMPARE(s.fakes.dialogs.messages.last().text, msg::changeSaved().text);

    child<QComboBox>(&second, "cmbStatus")->setCurrentText("9.Order Completed");
    secondFakes.dialogs.clear();
    child<QPushButton>(&second, "cmdUpdate")->click();
    // (The files list is saved first, as Update always did, and says so.)
    const QString said = secondFakes.dialogs.messages.last().text;
    QVERIFY2(said.startsWith("Another workstation changed this meanwhile") &&
                 said.contains("Status: 6.Under Processing"),
             qPrintable(said));
    QCOMPARE(s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id).row(0).text("quotestatus"),
             QString("6.Under Processing"));
    QCOMPARE(child<QComboBox>(&second, "cmbStatus")->currentText(), QString("9.Order Completed"));

    child<QPushButton>(&second, "cmdUpdate")->click();
    QCOMPARE(secondFakes.dialogs.messages.last().text, msg::changeSaved().text);
    QCOMPARE(s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id).row(0).text("quotestatus"),
             QString("9.Order Completed"));
}

QTEST_MAIN(tst_Workstations)
#include "tst_Workstations.moc"
