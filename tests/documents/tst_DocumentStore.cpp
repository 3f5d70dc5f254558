/*
 * Tests the database stores behind a move's attached files and its details row against a demo
 * database: AttachedFiles, DocumentDetails and MovesStore. One DemoFixture and one FixedClock are
 * members shared by every slot, so rows written by one test remain for the next. Most tests
 * therefore use their own move id or take the first move still without details. Concurrent use is
 * simulated with a second connection from openSecond, or with SQL triggers that abort a write, and
 * the outcome is checked by reading the rows back. File and details ids follow the fixed clock,
 * which some tests move.
 */
#include "AttachedFiles.h"
#include "DemoFixture.h"
#include "DocumentDetails.h"
#include "FakeServices.h"
#include "MovesStore.h"

#include <QtTest>

using namespace qnr;
using namespace qnr::documents;

// Slots run in declaration order against the same members. addingDetailsMarksTheDocument resets
// m_clock because accountDocumentIsReplaced moved it earlier.
class tst_DocumentStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void saveAndReloadFilesList();
    void saveChangesOnlyWhatTheUserChanged();
    void aListNeverLoadedDeletesNothing();
    void failedSaveKeepsTheOldRows();
    void deleteFileRemovesOnlyThatRow();
    void deletingARowAlreadyGoneIsSaid();
    void accountDocumentIsReplaced();
    void addingDetailsMarksTheDocument();
    void updateKeepsSupplierOrder();
    void updateOfARowGoneMeanwhileIsSaid();
    void trackingAddress_data();
    void trackingAddress();

private:
    int count(const QString& sql) { return m_fixture.count(sql); }
    // Returns the first move by MvId whose qnrDocDetails is NULL, or an empty string when none is
    // left. A successful add updates the move, so the next call returns another one.
    QString documentWithoutDetails();
    // A failed load becomes an empty list, so comparisons fail cleanly instead of the test
    // dereferencing an error.
    std::vector<FileLine> stored(const AttachedFiles& files, const QString& owner)
    {
        auto lines = files.load(owner);
        return lines ? *lines : std::vector<FileLine>();
    }

    test::DemoFixture m_fixture;
    // Ids and the Date column written by the stores follow this moment. accountDocumentIsReplaced
    // moves it five seconds forward, which changes the id it expects.
    test::FixedClock m_clock{QDateTime(QDate(2026, 12, 11), QTime(16, 8, 36))};
};

void tst_DocumentStore::initTestCase()
{
    // Stops the run before any test when the demo database could not be built, and reports the
    // fixture's error.
    QVERIFY2(m_fixture.ok(), qPrintable(m_fixture.error()));
}

QString tst_DocumentStore::documentWithoutDetails()
{
    const data::RowSet r = m_fixture.rows("SELECT * FROM Moves WHERE qnrDocDetails IS NULL ORDER BY MvId");
    return r.isEmpty() ? QString() : r.row(0).id("MvId");
}

void tst_DocumentStore::saveAndReloadFilesList()
{
    // Files of FileFamily::Moves are stored with FileType "Moves Documents" and ids beginning with
    // 2_.
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733006";
    std::vector<FileLine> lines = {files.newLine("W:\\Orders\\PO-17.pdf", "Purchase order"),
                                   files.newLine("/home/maria/awb 42.png", "Waybill")};
    // The id begins with the family prefix and continues with digits that follow the fixed clock.
    // The file name is the last part of the path, split at a backslash or at a slash as the two
    // paths show.
    QCOMPARE(lines[0].id, QString("2_202612111608363612"));
    QCOMPARE(lines[0].fileName, QString("PO-17.pdf"));
    QCOMPARE(lines[1].fileName, QString("awb 42.png"));
    // saveChanges takes what was loaded and what is wanted now. With nothing loaded, every wanted
    // line is added, so added is 2.
    const auto saved = files.saveChanges(mvId, {}, lines);
    QVERIFY(saved);
    QCOMPARE(saved->added, 2);
    // The reloaded lines must equal the built ones field by field and in the same order.
    QCOMPARE(stored(files, mvId), lines);
    const data::RowSet rows = m_fixture.rows("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "'");
    QCOMPARE(rows.row(0).text("FileType"), QString("Moves Documents"));
    // The Date column holds the clock's moment as year-month-day hours:minutes:seconds text.
    QCOMPARE(rows.row(0).text("Date"), QString("2026-12-11 16:08:36"));
    // Saving an empty list against what was loaded removes the document's files.
    QVERIFY(files.saveChanges(mvId, lines, {}));
    QVERIFY(stored(files, mvId).empty());
}

void tst_DocumentStore::saveChangesOnlyWhatTheUserChanged()
{
    // Two workstations on one document: the first loads the list, the second adds
    // a file, then the first removes one line and adds another. The second's file
    // stays.
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733410";
    const std::vector<FileLine> first = {files.newLine("/a/keep.pdf", "keep"), files.newLine("/a/drop.pdf", "drop")};
    QVERIFY(files.saveChanges(mvId, {}, first));
    const std::vector<FileLine> loaded = stored(files, mvId);

    // The second connection stands for the other workstation. Its store loads the current rows
    // before adding its own line.
    auto other = m_fixture.escape().openSecond("other-workstation");
    QVERIFY(other);
    AttachedFiles otherFiles(**other, m_clock, FileFamily::Moves);
    QVERIFY(otherFiles.saveChanges(mvId, otherFiles.load(mvId).value(),
                                   {first[0], first[1], otherFiles.newLine("/b/theirs.pdf", "theirs")}));

    // Built from the first store's loaded list. The other file is in neither list, so saveChanges
    // neither removes it nor adds it again.
    std::vector<FileLine> edited = {loaded[0], files.newLine("/a/new.pdf", "new")};
    const auto saved = files.saveChanges(mvId, loaded, edited);
    QVERIFY(saved);
    // Only drop.pdf left the loaded list and only new.pdf joined it, so removed and added are each
    // 1.
    QCOMPARE(saved->removed, 1);
    QCOMPARE(saved->added, 1);
    QStringList paths;
    for (const FileLine& line : stored(files, mvId))
        paths << line.path;
    // The rows are sorted because the order they load in is not what is checked.
    paths.sort();
    QCOMPARE(paths, (QStringList{"/a/keep.pdf", "/a/new.pdf", "/b/theirs.pdf"}));
}

// With an empty loaded list no row counts as removed, so saving an empty wanted list keeps both
// stored lines.
void tst_DocumentStore::aListNeverLoadedDeletesNothing()
{
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733511";
    QVERIFY(files.saveChanges(mvId, {}, {files.newLine("/a/one.pdf", "one"), files.newLine("/a/two.pdf", "two")}));
    // Nothing loaded: only the listed lines are added.
    QVERIFY(files.saveChanges(mvId, {}, {}));
    QCOMPARE(stored(files, mvId).size(), size_t(2));
}

void tst_DocumentStore::failedSaveKeepsTheOldRows()
{
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733107";
    QVERIFY(files.saveChanges(mvId, {}, {files.newLine("/a/old.pdf", "old")}));
    const std::vector<FileLine> loaded = stored(files, mvId);
    // Refuses only the bad path, so the new.pdf insert listed before it would succeed on its own.
    QVERIFY(m_fixture.run("CREATE TRIGGER refuse BEFORE INSERT ON qnrFiles WHEN NEW.FilePath = '/a/bad.pdf' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const auto failed =
        files.saveChanges(mvId, loaded, {files.newLine("/a/new.pdf", "new"), files.newLine("/a/bad.pdf", "bad")});
    QVERIFY(!failed);
    // The trigger is dropped at once so later tests on the shared fixture are not refused.
    QVERIFY(m_fixture.run("DROP TRIGGER refuse"));
    const std::vector<FileLine> after = stored(files, mvId);
    // old.pdf, which this save would have removed, is still there and new.pdf is not, so the
    // removal and the first insert were undone with the refused one.
    QCOMPARE(after.size(), size_t(1));
    QCOMPARE(after[0].path, QString("/a/old.pdf"));
}

void tst_DocumentStore::deleteFileRemovesOnlyThatRow()
{
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733208";
    // Two files added in the same second share their Id.
    const std::vector<FileLine> lines = {files.newLine("/a/one.pdf", "one"), files.newLine("/a/two.pdf", "two")};
    QCOMPARE(lines[0].id, lines[1].id);
    QVERIFY(files.saveChanges(mvId, {}, lines));
    // deleteLine removes only one of the two rows sharing that id and returns the number of rows
    // it deleted.
    QCOMPARE(files.deleteLine(mvId, lines[1]), data::Result<int>(1));
    const std::vector<FileLine> after = stored(files, mvId);
    QCOMPARE(after.size(), size_t(1));
    QCOMPARE(after[0].path, QString("/a/one.pdf"));
    // deleteOld removes the move's remaining rows and returns how many it deleted, here 1.
    QCOMPARE(files.deleteOld(mvId), data::Result<int>(1));
    QCOMPARE(count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "'"), 0);
}

void tst_DocumentStore::deletingARowAlreadyGoneIsSaid()
{
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733612";
    const FileLine line = files.newLine("/a/gone.pdf", "gone");
    QVERIFY(files.saveChanges(mvId, {}, {line}));
    QVERIFY(m_fixture.run("DELETE FROM qnrFiles WHERE MoveId = '" + mvId + "'")); // another workstation
    const auto removed = files.deleteLine(mvId, line);
    QVERIFY(!removed);
    // Deleting a row that matches nothing is an error of kind NothingChanged, not a success with
    // zero rows.
    QCOMPARE(removed.error().kind, data::DbError::Kind::NothingChanged);
}

// An account document is a move's file row with FileTypeID 3. It sits beside the family-2 rows
// without touching them.
void tst_DocumentStore::accountDocumentIsReplaced()
{
    AttachedFiles files(m_fixture.escape(), m_clock, FileFamily::Moves);
    const QString mvId = "19031863733309";
    QVERIFY(files.saveChanges(mvId, {}, {files.newLine("/a/moves.pdf", "moves")}));
    // The outer result reports whether the query worked, and the inner optional whether such a row
    // exists.
    auto document = files.loadAccountDocument(mvId);
    QVERIFY(document);
    QVERIFY(!*document); // a family-2 file is no account document
    // The id field is left empty, and the store supplies one, as the later id check shows.
    QVERIFY(files.saveAccountDocument(mvId, {"", "3", "Invoice copy", "inv.pdf", "/srv/inv.pdf"}));
    // Moving the clock five seconds gives the replacement an id that differs from the first.
    m_clock.moment = m_clock.moment.addSecs(5);
    QVERIFY(files.saveAccountDocument(mvId, {"", "3", "Corrected", "inv2.pdf", "/srv/inv2.pdf"}));
    // Saving again replaces rather than adds: one type-3 row remains, holding the second path and
    // an id from the moved clock.
    QCOMPARE(count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "' AND FileTypeID = '3'"), 1);
    document = files.loadAccountDocument(mvId);
    QCOMPARE((*document)->path, QString("/srv/inv2.pdf"));
    QCOMPARE((*document)->id, QString("3_202612111608414112"));
    // The moves file saved first is untouched by either account save.
    QCOMPARE(count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "' AND FileTypeID = '2'"), 1);
}

void tst_DocumentStore::addingDetailsMarksTheDocument()
{
    // The clock is reset because an earlier test on the same members moved it, and the expected
    // detailsId depends on it.
    m_clock.moment = QDateTime(QDate(2026, 12, 11), QTime(16, 8, 36));
    DocumentDetails details(m_fixture.escape(), m_clock);
    MovesStore moves(m_fixture.escape());
    const QString mvId = documentWithoutDetails();
    QVERIFY(!mvId.isEmpty());
    QCOMPARE(moves.hasDetails(mvId), data::Result<bool>(false));
    DetailsValues values;
    values.suppSO = "SO-1";
    values.mainCarrier = "DHL Express (1)";
    values.mainCarrierAWB = "4132686924";
    values.notes = "Fragile;\nkeep dry";
    // add reports added and savedHere, and returns the stored row whose detailsId follows the
    // clock without a type prefix.
    const auto stored = details.add(mvId, values);
    QVERIFY(stored);
    QVERIFY(stored->added && stored->savedHere);
    QCOMPARE(stored->stored.detailsId, QString("202612111608363612"));
    QCOMPARE(moves.hasDetails(mvId), data::Result<bool>(true));
    const auto loaded = details.load(mvId);
    QVERIFY(loaded && *loaded);
    QCOMPARE((*loaded)->notes, values.notes);
    // detailsDate reads back as day/month/year text.
    QCOMPARE((*loaded)->detailsDate, QString("11/12/2026"));
    QCOMPARE((*loaded)->mvId, mvId);
    // A refused details row leaves the document unmarked.
    const QString other = documentWithoutDetails();
    // The trigger refuses every update of Moves, so marking the move fails and add returns an
    // error.
    QVERIFY(m_fixture.run("CREATE TRIGGER refuse BEFORE UPDATE ON Moves BEGIN SELECT RAISE(ABORT, 'no'); END"));
    QVERIFY(!details.add(other, values));
    QVERIFY(m_fixture.run("DROP TRIGGER refuse"));
    // No details row remains for that move, so add undoes its insert when marking the move fails.
    QCOMPARE(count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + other), 0);
}

// update keeps suppSO as first stored while suppQT takes the new value, and it changes the
// existing row without adding another.
void tst_DocumentStore::updateKeepsSupplierOrder()
{
    DocumentDetails details(m_fixture.escape(), m_clock);
    const QString mvId = documentWithoutDetails();
    DetailsValues values;
    values.suppSO = "SO-KEEP";
    values.suppQT = "Q1";
    const auto stored = details.add(mvId, values);
    QVERIFY(stored);
    values.suppSO = "SO-CHANGED";
    values.suppQT = "Q2";
    // update is given the stored row that add returned, not the move id.
    const auto updated = details.update(stored->stored, values);
    QVERIFY(updated && updated->savedHere);
    const auto loaded = details.load(mvId);
    QCOMPARE((*loaded)->suppSO, QString("SO-KEEP"));
    QCOMPARE((*loaded)->suppQT, QString("Q2"));
    QCOMPARE(count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId), 1);
}

void tst_DocumentStore::updateOfARowGoneMeanwhileIsSaid()
{
    DocumentDetails details(m_fixture.escape(), m_clock);
    const QString mvId = documentWithoutDetails();
    const auto stored = details.add(mvId, DetailsValues());
    QVERIFY(stored);
    auto other = m_fixture.escape().openSecond("other-workstation");
    // The row is deleted through the second connection, after add and before update.
    QVERIFY((*other)->execute("DELETE FROM qnrDocumentDetails WHERE MvId = " + mvId));
    DetailsValues changed;
    changed.suppQT = "Q9";
    // Updating a row that is gone fails with NothingChanged and does not recreate it, as the zero
    // count below shows.
    const auto updated = details.update(stored->stored, changed);
    QVERIFY(!updated);
    QCOMPARE(updated.error().kind, data::DbError::Kind::NothingChanged);
    QCOMPARE(count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId), 0);
}

// Each row pairs a carrier name as typed on a document with the expected address. A number in
// parentheses and letter case do not stop a match with the recorded name. A carrier with nothing
// recorded, or no carrier at all, falls back to a fixed general tracking address.
void tst_DocumentStore::trackingAddress_data()
{
    QTest::addColumn<QString>("carrier");
    QTest::addColumn<QString>("address");
    QTest::newRow("newest recorded address") << "UPS (3)"
                                             << "https://ups.example/new?nr=4132686924";
    QTest::newRow("name ignoring case") << "ups (3)"
                                        << "https://ups.example/new?nr=4132686924";
    QTest::newRow("none recorded") << "Speedy (6)"
                                   << "https://parcelsapp.com/en/tracking/4132686924";
    QTest::newRow("no carrier") << ""
                                << "https://parcelsapp.com/en/tracking/4132686924";
}

void tst_DocumentStore::trackingAddress()
{
    QFETCH(QString, carrier);
    QFETCH(QString, address);
    // The static flag appends the recorded carrier only once across all four data rows, since the
    // fixture lives for the whole run.
    static bool recorded = false;
    if (!recorded) {
        QVERIFY(
            m_fixture.escape().append("qnrCarrierTrackingURL", {{"fwTrackID", "202701010000000012"},
                                                                {"fwCarrierName", "UPS"},
                                                                {"fwCarrierTrackURL", "https://ups.example/new?nr="}}));
        recorded = true;
    }
    DocumentDetails details(m_fixture.escape(), m_clock);
    // The number is passed with spaces around it and must come out trimmed, appended to the
    // recorded prefix or to the general address.
    QCOMPARE(details.trackingAddress(carrier, " 4132686924 "), data::Result<QString>(address));
}

// QTEST_GUILESS_MAIN starts only a QCoreApplication, since these stores use no widgets.
QTEST_GUILESS_MAIN(tst_DocumentStore)
#include "tst_DocumentStore.moc"
