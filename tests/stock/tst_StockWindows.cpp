/*
 * Qt Test cases that drive the stock-items window `frmStkItems` and the `frmItemsCompare` window
 * it opens, each against a fresh `test::WindowSession`. A session supplies a context, fake dialogs
 * that record each message and file-dialog request, a database fixture and a log. Each case clicks
 * named children or calls the window's handlers directly. Where a fill may run away from the
 * caller, it polls `busy()` until it clears, then checks list models, panel texts, recorded
 * messages and tables read back through the fixture. The helpers below read whole columns or find
 * rows in a `ReportListModel` so these checks stay short.
 */
#include "frmItemsCompare.h"
#include "frmStkItems.h"
#include "ReportList.h"
#include "StockWindows.h"
#include "UiDriver.h"
#include "WindowSession.h"

#include <Forms.h>
#include <Messages.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

using namespace qnr;
using namespace qnr::stock;
using test::child;

namespace {

// Collects the text of column `c` for every row, top to bottom, so a whole column can be compared
// in one `QCOMPARE`; an empty model gives an empty list.
QStringList column(const ReportListModel* model, int c)
{
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->text(r, c);
    return values;
}

// Returns the first row whose text in `partColumn` equals `part`, or -1 when none does; with
// duplicate part numbers only the topmost row is found.
int rowOfPart(const ReportListModel* model, int partColumn, const QString& part)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->text(r, partColumn) == part)
            return r;
    return -1;
}

// Finds a row by its tag rather than its visible text; the tags compared here are stock ids as
// strings, such as "5". Returns -1 when absent, and that value then goes straight to the click
// handlers.
int rowOfTag(const ReportListModel* model, const QString& tag)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->tag(r).toString() == tag)
            return r;
    return -1;
}

// Reads the caption of the item in column 0 of each row, in the order the pictures were added to
// the model.
QStringList pictureCaptions(const QStandardItemModel* model)
{
    QStringList captions;
    for (int r = 0; r < model->rowCount(); ++r)
        captions << model->item(r)->text();
    return captions;
}

} // namespace

// `QTEST_MAIN` runs each private slot as one test case in declaration order, and each case builds
// its own session and window, so no state passes between cases.
class tst_StockWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheListPage();
    void emptySearchSaysWhatToTypeAndSendsNothing();
    void allItemsLocksTheBoxesAndListsInactiveItems();
    void searchByKeysAndNoMatch();
    void allAndRandomFillWithProgressTexts();
    void allIsReadAwayFromTheWindow();
    void doubleClickChecksDetails();
    void commandsWithoutACurrentItemSaySo();
    void picturesLoadMissingOnesNamedDuplicatesSelected();
    void picturesThatCannotBeShownAreNamedTheOthersShown();
    void pictureDialogKeepsItsFilters();
    void certificatesOfAChosenNote();
    void certificatesWithoutTheWarehouseDatabase();
    void addFilesFillsTheColumnsByTheirHeaders();
    void lomagItemsAndTheirEscapeMatches();
    void comparisonSideBySideAndStepping();
    void comparisonUsesTheLomagItemsOwnCode();
    void failedFillIsLoggedUnderItsProcedure();
};

void tst_StockWindows::opensOnTheListPage()
{
    // The second session argument matches the number of stock rows the cases later expect, here
    // 60.
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    QCOMPARE(window.pages()->currentIndex(), int(frmStkItems::ListPage));
    QCOMPARE(window.pages()->count(), 4);
    QCOMPARE(window.pages()->tabText(3), QString("Tab 3"));
    QVERIFY(window.findChild<QLabel*>()->parent());
    // The designed size is kept as a property in twips, not pixels.
    QCOMPARE(window.property("qnrDesignedTwips").toSize(), QSize(14440, 8460));
    QCOMPARE(window.itemsList()->listModel()->headerData(4, Qt::Horizontal).toString(), QString("Stock"));
    QCOMPARE(window.itemsList()->toolTip(), QString("Double Click for Item Details - Right Click for other options"));
    auto* kinds = child<QComboBox>(&window, "cmbCertKind");
    QVERIFY(kinds);
    QCOMPARE(kinds->count(), 7);
    QCOMPARE(kinds->itemText(6), QString("9. None!"));
    // The certificate date picker shows both date and time down to seconds; the file-list cells
    // checked later use the same layout.
    QCOMPARE(child<DatePicker>(&window, "DateApo")->displayFormat(), QString("dd/MM/yyyy - HH:mm:ss"));
    // The goods-in notes for the certificate search are there.
    QCOMPARE(child<QComboBox>(&window, "cmbGIN")->count(), 29);
}

void tst_StockWindows::emptySearchSaysWhatToTypeAndSendsNothing()
{
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    // Both search boxes are empty when the search is clicked.
    child<QPushButton>(&window, "cmdSearch")->click();
    // `QTRY_VERIFY` polls while events are processed, which any search that may run asynchronously
    // needs before its results are read.
    QTRY_VERIFY(!window.busy());
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::typeSomethingToSearch().text});
    // An empty `lastStatement` shows that no SQL was sent for the empty search.
    QCOMPARE(window.lastStatement(), QString());
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 0);
}

void tst_StockWindows::allItemsLocksTheBoxesAndListsInactiveItems()
{
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    auto* part = child<QLineEdit>(&window, "txtItemPartNumber");
    auto* description = child<QLineEdit>(&window, "txtItemDescription");
    auto* all = child<QCheckBox>(&window, "chkAllItems");
    part->setText("AA");
    // Checking "all items" overwrites the typed "AA" with "Locked" in both boxes and disables
    // them.
    all->click();
    QCOMPARE(part->text(), QString("Locked"));
    QCOMPARE(description->text(), QString("Locked"));
    QVERIFY(!part->isEnabled() && !description->isEnabled());
    // F5 on the check box searches.
    QTest::keyClick(all, Qt::Key_F5);
    QTRY_VERIFY(!window.busy());
    // The statement reads the whole table by code and ignores the locked boxes.
    QCOMPARE(window.lastStatement(), QString("SELECT * FROM Stock ORDER BY StkCod"));
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 60);
    QCOMPARE(window.panelText(1), QString("Records : 60"));
    // A row tagged 19, an inactive item, shows that the full list does not filter on activity.
    QVERIFY(rowOfTag(window.itemsList()->listModel(), "19") >= 0); // inactive
    // Unchecking clears both boxes instead of restoring "AA", and enables them again.
    all->click();
    QCOMPARE(part->text(), QString());
    QCOMPARE(description->text(), QString());
    QVERIFY(part->isEnabled() && description->isEnabled());
}

void tst_StockWindows::searchByKeysAndNoMatch()
{
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    auto* part = child<QLineEdit>(&window, "txtItemPartNumber");
    auto* description = child<QLineEdit>(&window, "txtItemDescription");
    QTest::keyClicks(part, "NAS1611-012");
    // Return in the part-number box starts the search, as F5 does in the description box below.
    QTest::keyClick(part, Qt::Key_Return);
    QTRY_VERIFY(!window.busy());
    // Two stock rows share this part number, so the search gives both.
    QCOMPARE(column(window.itemsList()->listModel(), 2), QStringList({"NAS1611-012", "NAS1611-012"}));
    QCOMPARE(window.panelText(1), QString("Records : 2"));
    QVERIFY(window.itemsList()->alternatingRowColors());
    QCOMPARE(window.itemsList()->palette().color(QPalette::AlternateBase), QColor(238, 233, 191));
    // The quantity column: black above zero, red otherwise.
    const ReportListModel* model = window.itemsList()->listModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QColor colour = model->data(model->index(r, 4), Qt::ForegroundRole).value<QColor>();
        // A quantity counts as not positive when its text starts with '0' or '-', so "0.00" and
        // negatives are expected in red (255, 0, 0).
        const bool positive = !model->text(r, 4).startsWith('0') && !model->text(r, 4).startsWith('-');
        QCOMPARE(colour, positive ? QColor(Qt::black) : QColor(255, 0, 0));
    }
    part->clear();
    QTest::keyClicks(description, "NO SUCH THING");
    // The part box was cleared first, so only the description decides the search.
    QTest::keyClick(description, Qt::Key_F5);
    QTRY_VERIFY(!window.busy());
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Not Matching Records"});
    // `model` still points at the list's model after the new search, which now holds no rows.
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(window.panelText(1), QString("Records : 0"));
}

void tst_StockWindows::allAndRandomFillWithProgressTexts()
{
    // Builds a table of 300 stock rows so the random fill can take half of them.
    test::WindowSession s(20, 300);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 300);
    QCOMPARE(window.panelText(1), QString("Records : 300"));
    // `Label12` and the progress bar both report the full count once "All" finishes.
    QCOMPARE(child<QLabel>(&window, "Label12")->text(), QString("300 From Records : 300"));
    QCOMPARE(child<QProgressBar>(&window, "ProgressBar1")->value(), 300);
    // Ordered by item code.
    const QStringList ids = column(window.itemsList()->listModel(), 1);
    // The first and last item ids, "1" and "300", show the rows came ordered by code.
    QCOMPARE(ids.first(), QString("1"));
    QCOMPARE(ids.last(), QString("300"));
    // Each line with its quantity in stock, as the search gives it.
    auto quantitiesShown = [&] {
        const ReportListModel* list = window.itemsList()->listModel();
        for (int r = 0; r < list->rowCount(); ++r) {
            const QString stkId = list->text(r, 1);
            const double stored = s.fixture.rows("SELECT StkStock FROM Stock WHERE StkId = " + stkId).row(0).number(0);
            if (list->text(r, 4) != QLocale().toString(stored, 'f', 2))
                return QString("item %1: \"%2\"").arg(stkId, list->text(r, 4));
        }
        return QString();
    };
    QCOMPARE(quantitiesShown(), QString());

    // `Command2` fills a random half: 150 of the 300 rows, with `Label12` reading "150/150".
    child<QPushButton>(&window, "Command2")->click();
    QTRY_VERIFY(!window.busy());
    const QStringList first = column(window.itemsList()->listModel(), 1);
    QCOMPARE(first.size(), 150);
    QCOMPARE(quantitiesShown(), QString());
    QCOMPARE(child<QLabel>(&window, "Label12")->text(), QString("150/150"));
    child<QPushButton>(&window, "Command2")->click();
    QTRY_VERIFY(!window.busy());
    // A second random draw is expected to give different ids or a different order.
    QVERIFY(column(window.itemsList()->listModel(), 1) != first);
    QVERIFY(s.fakes.dialogs.messages.isEmpty());

    // "All" on an empty table: an empty list and a count of 0, no message.
    QVERIFY(s.fixture.run("DELETE FROM Stock"));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 0);
    QCOMPARE(window.panelText(1), QString("Records : 0"));
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

// Another workstation holds the table: "All" returns at once, the window answers
// and says what it is doing, and the list comes whole when the table is free; a
// read cancelled meanwhile keeps the list shown before.
void tst_StockWindows::allIsReadAwayFromTheWindow()
{
    test::WindowSession s(20, 60);
    // The case depends on an exclusive transaction that makes readers wait, so it is skipped on
    // SQL Server.
    if (s.fixture.onSqlServer())
        QSKIP("the stand-in keeps no table lock that a reader waits for");
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    // A second connection under another workstation name takes an exclusive lock that the window's
    // read must wait on.
    auto other = s.fixture.escape().openSecond("another-workstation");
    QVERIFY(other);
    QVERIFY((*other)->execute("BEGIN EXCLUSIVE"));
    QElapsedTimer clock;
    clock.start();
    child<QPushButton>(&window, "Command3")->click();
    // The click must come back within two seconds while the lock is held, so the read does not
    // block the caller.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(window.busy());
    // While the read waits, the button is disabled and `taskText` names the work.
    QVERIFY(!child<QPushButton>(&window, "Command3")->isEnabled());
    QCOMPARE(child<QLabel>(&window, "taskText")->text(), QString("Reading the stock items"));
    bool answered = false;
    // A timer that fires while the read is still waiting shows that the event loop keeps running.
    QTimer::singleShot(20, &window, [&] { answered = true; });
    QTRY_VERIFY(answered);
    QVERIFY(window.busy());
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 0);
    QVERIFY((*other)->execute("ROLLBACK"));
    // Once the lock is rolled back the read finishes; the long timeout leaves room for the wait on
    // the lock.
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 30000);
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 60);
    QVERIFY(child<QPushButton>(&window, "Command3")->isEnabled());
    QVERIFY(s.fakes.dialogs.messages.isEmpty());

    // Cancelled while it waits: it stops then, not when the lock goes or the wait
    // times out, says so, and the list shown before stays as it was.
    QVERIFY((*other)->execute("BEGIN EXCLUSIVE"));
    child<QPushButton>(&window, "Command2")->click();
    QVERIFY(window.busy());
    auto* cancel = child<QPushButton>(&window, "taskCancel");
    QVERIFY(!cancel->isHidden() && cancel->isEnabled());
    // Waiting 200 ms lets the read reach the lock before Cancel is pressed.
    QTest::qWait(200);
    cancel->click();
    // The short timeout, while the lock is still held, shows that Cancel ends the wait itself.
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 3000);
    // The lock is released only after the window is free, so the read could not have ended because
    // the lock went.
    QVERIFY((*other)->execute("ROLLBACK"));
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::workStopped("The list").text});
    // The 60 rows from the earlier "All" stay, and so does their count in the panel.
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 60);
    QCOMPARE(window.panelText(1), QString("Records : 60"));
}

void tst_StockWindows::doubleClickChecksDetails()
{
    test::WindowSession s(20, 60);
    // Item 5 is given zero stock, no origin and weight 2.5, to check how the details page formats
    // and colours them.
    QVERIFY(s.fixture.run("UPDATE Stock SET StkStock = 0, stkOrigin = NULL, stkWeight = 2.5 WHERE StkId = 5"));
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    // StkId 5 has details (qnrHasDetails 1), StkId 6 has none.
    const int with = rowOfTag(window.itemsList()->listModel(), "5");
    const int without = rowOfTag(window.itemsList()->listModel(), "6");
    // A single click shows column 0 of the row in panel 2 and the stock id, "5", in panel 3.
    window.lvListItems_Click(with);
    QCOMPARE(window.panelText(2), window.itemsList()->listModel()->text(with, 0));
    QCOMPARE(window.panelText(3), QString("5"));
    // Double-clicking an item that has details shows a message captioned "Added" and moves to the
    // details page.
    window.lvListItems_DblClick(with);
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{" Εχει Εγγραφες "});
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Added"));
    QCOMPARE(window.pages()->currentIndex(), int(frmStkItems::DetailsPage));
    const QString part = s.fixture.rows("SELECT StkFactoryCod FROM Stock WHERE StkId = 5").row(0).text(0);
    QCOMPARE(child<QLineEdit>(&window, "txtPartNumber")->text(), part);
    QCOMPARE(child<QLineEdit>(&window, "txtOrigin")->text(), QString());
    // The weight 2.5 is shown with two decimals, as "2.50".
    QCOMPARE(child<QLineEdit>(&window, "txtWeight")->text(), QString("2.50"));
    QCOMPARE(child<QLineEdit>(&window, "txtTarrif")->text(), QString("8803300000"));
    QCOMPARE(child<QLineEdit>(&window, "txtBarcode")->text(), QString());
    auto* stock = child<QLabel>(&window, "lblStock");
    QCOMPARE(stock->text(), QString("0.00"));
    // Zero stock is shown as "0.00" in red through the label's style sheet.
    QVERIFY(stock->styleSheet().contains("rgb(255, 0, 0)"));

    // Clearing the recorded messages lets the next check see only what the second double-click
    // says.
    s.fakes.dialogs.clear();
    window.pages()->setCurrentIndex(frmStkItems::ListPage);
    // An item without details gives its own message and stays on the list page. The detail fields
    // keep the previous item's values, shown by the unchanged part number.
    window.lvListItems_DblClick(without);
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{" Δεν εχει Εγγραφες "});
    QCOMPARE(window.pages()->currentIndex(), int(frmStkItems::ListPage));
    QCOMPARE(child<QLineEdit>(&window, "txtPartNumber")->text(), part);
}

void tst_StockWindows::commandsWithoutACurrentItemSaySo()
{
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    // Three item commands run with no current item, and each shows `chooseItemFirst` once.
    window.Check4ItemRecords();
    child<QPushButton>(&window, "Command10")->click();
    window.RptStockItemLabel_2();
    const QString said = msg::chooseItemFirst().text;
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList({said, said, said}));
    QCOMPARE(window.pages()->currentIndex(), int(frmStkItems::ListPage));
    // No `zzTmpLabel` table is left behind by the label report.
    QCOMPARE(s.fixture.count("SELECT name FROM sqlite_master WHERE name = 'zzTmpLabel'"), 0);
}

void tst_StockWindows::picturesLoadMissingOnesNamedDuplicatesSelected()
{
    test::WindowSession s(20, 60, true);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    // Selects stock id 1, the item whose pictures the session's folder holds.
    window.lvListItems_Click(rowOfTag(window.itemsList()->listModel(), "1"));
    // `Command10` loads the item's pictures, one entry per file that can be read.
    child<QPushButton>(&window, "Command10")->click();
    QTRY_VERIFY(!window.busy());
    // One picture of each supported format, in the order they are registered.
    const QStringList expected = {"AA48110-2.jpg",         "AA48110-2 side.bmp",   "AA48110-2 plate.dib",
                                  "AA48110-2 box.gif",     "AA48110-2.ico",        "AA48110-2.cur",
                                  "AA48110-2 drawing.wmf", "AA48110-2 drawing.emf"};
    QCOMPARE(pictureCaptions(window.pictures()), expected);
    for (int r = 0; r < window.pictures()->rowCount(); ++r)
        QCOMPARE(window.pictures()->item(r)->icon().availableSizes().value(0), QSize(100, 100));
    // The gone file is named once; the others loaded.
    QCOMPARE(s.fakes.dialogs.messages.size(), 1);
    // The one registered file that is absent on disk is named by its full path in a single
    // message.
    QVERIFY(s.fakes.dialogs.messages[0].text.contains("Z:\\Warehouse\\Product Images\\AA48110-2 back.jpg"));

    // Loading again adds nothing and fails on nothing; "Images" selects the one shown.
    s.fakes.dialogs.clear();
    // Loading again must not add the same pictures twice.
    child<QPushButton>(&window, "Command10")->click();
    QTRY_VERIFY(!window.busy());
    QCOMPARE(window.pictures()->rowCount(), expected.size());
    // `Command8` ("Images") leaves the count alone and selects the first picture in
    // `lrIduzaImages`.
    child<QPushButton>(&window, "Command8")->click();
    QTRY_VERIFY(!window.busy());
    QCOMPARE(window.pictures()->rowCount(), expected.size());
    auto* view = child<QListView>(&window, "lrIduzaImages");
    QCOMPARE(view->currentIndex().row(), 0);
    QCOMPARE(s.fakes.dialogs.messages.size(), 1); // only the gone file again

    // "Add Images": a chosen file is added, a cancelled dialog does nothing.
    s.fakes.dialogs.clear();
    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // A name with two extensions, saved as JPEG, checks that the caption keeps the whole file
    // name.
    const QString extra = s.folder.file("extra.gif.jpg");
    QVERIFY(picture.save(extra, "JPG"));
    // The fake file dialog returns this path once; `std::nullopt` then stands for a cancelled
    // dialog, which must add nothing.
    s.fakes.dialogs.setNextFileName(extra);
    child<QPushButton>(&window, "Command9")->click();
    QTRY_VERIFY(!window.busy());
    s.fakes.dialogs.setNextFileName(std::nullopt);
    child<QPushButton>(&window, "Command9")->click();
    QTRY_VERIFY(!window.busy());
    QCOMPARE(window.pictures()->rowCount(), expected.size() + 1);
    QCOMPARE(window.pictures()->item(window.pictures()->rowCount() - 1)->text(), QString("extra.gif.jpg"));
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

// An item's pictures folder also holds a disk image of 2 GB named .jpg and a
// metafile libwmf cannot read: the others are shown, those two are named with
// their reasons in one message, and the window is free again.
void tst_StockWindows::picturesThatCannotBeShownAreNamedTheOthersShown()
{
    test::WindowSession s(20, 60, true);
    const QString folder = s.fixture.file("drives/Z/Warehouse/Product Images");
    QFile huge(folder + "/AA48110-2 image.jpg");
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write("\xFF\xD8\xFF\xE0");
    // Resizing to 2 << 30 bytes, 2147483648 (2 GiB), after a few header bytes gives a file that
    // claims to be a picture but is too large to show.
    QVERIFY(huge.resize(qint64(2) << 30));
    huge.close();
    QFile broken(folder + "/AA48110-2 broken.wmf");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The metafile is written from the bytes shown followed by 4000 'x' bytes.
    broken.write(QByteArray::fromHex("d7cdc69a00000000e8031027e80310270000e87f0000") +
                 QByteArray::fromHex("0100090000030f0000f00000f4010000") + QByteArray(4000, 'x'));
    broken.close();
    // Both files are registered in `stkImages` for stock id 1 under the same folder as the other
    // pictures.
    for (const char* name : {"AA48110-2 image.jpg", "AA48110-2 broken.wmf"})
        QVERIFY(s.fixture.escape().append(
            "stkImages", {{"stkId", 1}, {"StkImgFilename", QString("Z:\\Warehouse\\Product Images\\") + name}}));

    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    window.lvListItems_Click(rowOfTag(window.itemsList()->listModel(), "1"));
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "Command10")->click();
    // The long timeout allows for the time spent on the 2 GiB file before the window is free.
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    QCOMPARE(window.pictures()->rowCount(), 8);
    const QStringList said = s.fakes.dialogs.messageTexts();
    // Two messages: the first names both unshowable files with their reasons, the second the
    // missing file as before.
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].startsWith("These pictures cannot be shown:"), qPrintable(said[0]));
    QVERIFY2(said[0].contains("AA48110-2 image.jpg (the file is too large"), qPrintable(said[0]));
    QVERIFY2(said[0].contains("AA48110-2 broken.wmf (the metafile cannot be read"), qPrintable(said[0]));
    QVERIFY(said[1].contains("AA48110-2 back.jpg"));
    // `Command10` is enabled again once loading ends, even though some files failed.
    QVERIFY(child<QPushButton>(&window, "Command10")->isEnabled());
}

void tst_StockWindows::pictureDialogKeepsItsFilters()
{
    test::WindowSession s(20, 30);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    // The file dialog is cancelled, so only its title and filters are recorded.
    s.fakes.dialogs.setNextFileName(std::nullopt);
    child<QPushButton>(&window, "Command9")->click();
    QTRY_VERIFY(!window.busy());
    QCOMPARE(s.fakes.dialogs.fileDialogTitles, QStringList{"Select Images"});
    // The filters are joined by ";;", Qt's separator between file-dialog filters, giving six
    // entries.
    const QStringList filters = s.fakes.dialogs.fileDialogFilters.value(0).split(";;");
    QCOMPARE(filters.size(), 6);
    QCOMPARE(filters[0], QString("Supported Files (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur)"));
    QCOMPARE(filters[5], QString("Icons (*.ico *.cur)"));
}

void tst_StockWindows::certificatesOfAChosenNote()
{
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    auto* notes = child<QComboBox>(&window, "cmbGIN");
    // Searching before a goods-in note is chosen only asks for one.
    child<QPushButton>(&window, "Search4Certs")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::chooseGoodsInNoteFirst().text});
    notes->setCurrentIndex(3);
    // Each note's item data is its `GINID`, which is used to count its lines in the lomag
    // database.
    const QString ginId = notes->itemData(3).toString();
    const int lines = s.fixture.count("SELECT * FROM qnrGoodsInLines WHERE GINID = " + ginId, &s.fixture.lomag());
    QVERIFY(lines > 0);
    auto* search = child<QPushButton>(&window, "Search4Certs");
    search->click();
    auto* list = child<ReportListView>(&window, "lvLogItems");
    QCOMPARE(list->listModel()->rowCount(), lines);
    QCOMPARE(window.panelText(1), QString("Records : %1").arg(lines));
    // The certificate rows are numbered from 1, and column 3 holds a number beginning "SN".
    QCOMPARE(list->listModel()->text(0, 0), QString("1"));
    QVERIFY(list->listModel()->text(0, 3).startsWith("SN"));
    // A second search replaces the rows.
    search->click();
    QCOMPARE(list->listModel()->rowCount(), lines);
}

void tst_StockWindows::certificatesWithoutTheWarehouseDatabase()
{
    test::WindowSession s(20, 30);
    // The lomag database is closed before the window is built, so the notes box stays empty.
    s.fixture.lomag().close();
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    QCOMPARE(child<QComboBox>(&window, "cmbGIN")->count(), 0);
    child<QPushButton>(&window, "Search4Certs")->click();
    // Both the certificate search and `Command5` report that the warehouse database is not
    // connected.
    child<QPushButton>(&window, "Command5")->click();
    const QString said = msg::warehouseNotConnected().text;
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList({said, said}));
}

void tst_StockWindows::addFilesFillsTheColumnsByTheirHeaders()
{
    test::WindowSession s(20, 30);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    // A click on row -1 in an empty list must be harmless.
    window.lvListItems_Click(-1);
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    window.lvListItems_Click(rowOfTag(window.itemsList()->listModel(), "4"));
    auto* add = child<QPushButton>(&window, "Command4");
    // Adding a file before a description and number are given shows "Please check what is missing"
    // and adds no row.
    s.fakes.dialogs.setNextFileName("/data/certs/8130-3 form.pdf");
    add->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Please check what is missing"});
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Added"));
    child<QLineEdit>(&window, "txtFileDescription")->setText("Release certificate");
    child<QLineEdit>(&window, "txtIntCertNumber")->setText("C-77");
    child<QComboBox>(&window, "cmbCertKind")->setCurrentIndex(0);
    child<DatePicker>(&window, "DateApo")->setDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5)));
    s.fakes.dialogs.setNextFileName("/data/certs/8130-3 form.pdf");
    add->click();
    auto* list = child<ReportListView>(&window, "lvFilePath");
    QCOMPARE(list->listModel()->rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < 7; ++c)
        cells << list->listModel()->text(0, c);
    // Expected cells: an empty first column, stock id "4", certificate number, description, the
    // picker's date and time, file name, then full path.
    QCOMPARE(cells, QStringList({"", "4", "C-77", "Release certificate", "01/12/2026 09:30:05", "8130-3 form.pdf",
                                 "/data/certs/8130-3 form.pdf"}));
}

void tst_StockWindows::lomagItemsAndTheirEscapeMatches()
{
    test::WindowSession s(20, 60);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    // Clicking a stock row makes it current, which panel 3 shows.
    window.lvListItems_Click(0);
    QVERIFY(!window.panelText(3).isEmpty());

    // A partial part number matches three Lomag items.
    child<QLineEdit>(&window, "txtItemPartNumber")->setText("NAS1611-01");
    child<QPushButton>(&window, "Command5")->click();
    const ReportListModel* lomag = window.lomagList()->listModel();
    // Column 0 numbers the Lomag rows from 1.
    QCOMPARE(column(lomag, 0), QStringList({"1", "2", "3"}));
    QCOMPARE(column(lomag, 1), QStringList({"NAS1611-012", "NAS1611-012", "NAS1611-012"}));
    QCOMPARE(lomag->columnCount(), 12);
    // The Lomag list has 12 columns, and column 5's header is the field name itself.
    QCOMPARE(lomag->headerData(5, Qt::Horizontal).toString(), QString("nLomagBGLang"));
    QCOMPARE(lomag->text(0, 6), QString("EA"));
    QCOMPARE(window.panelText(1), QString("Records : 3"));

    // Clicking a Lomag row stores its index in the session state, shows its part in panels 2 and
    // 4, and clears panel 3, so no stock item is current any more.
    window.lvLomag_Click(1);
    QCOMPARE(s.context->state.selectedLomagRow, 1);
    QCOMPARE(window.panelText(2), QString("NAS1611-012"));
    QCOMPARE(window.panelText(3), QString());
    QCOMPARE(window.panelText(4), QString("NAS1611-012"));
    const ReportListModel* escape = window.escapeList()->listModel();
    // The search follows once a double-click can no longer come.
    QTRY_COMPARE(column(escape, 0), QStringList({"1", "2", "3"})); // the inactive one too
    QCOMPARE(column(escape, 1), QStringList({"NAS1611-012", "NAS1611-012", "NAS1611-012"}));
    QVERIFY(window.lomagList()->alternatingRowColors());
    // Only the Lomag list alternates its row colours.
    QVERIFY(!window.escapeList()->alternatingRowColors());
    QVERIFY(s.fakes.dialogs.messages.isEmpty());

    // Every Lomag item when the box is empty; one the package lacks has no match.
    child<QLineEdit>(&window, "txtItemPartNumber")->clear();
    child<QPushButton>(&window, "Command5")->click();
    QCOMPARE(lomag->rowCount(), 63);
    // `LG-90210-2` has no Escape item with its part number, so the deferred search shows "Not
    // Matching Records" and empties the Escape list.
    window.lvLomag_Click(rowOfPart(lomag, 1, "LG-90210-2"));
    QTRY_COMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Not Matching Records"});
    QCOMPARE(escape->rowCount(), 0);
    // No current stock item now: the item commands say so.
    s.fakes.dialogs.clear();
    // The earlier Lomag click left no current stock item, so the item commands ask for one again.
    window.Check4ItemRecords();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::chooseItemFirst().text});
}

void tst_StockWindows::comparisonSideBySideAndStepping()
{
    test::WindowSession s(20, 60);
    // Item 1 is given origin GR in the Escape database and US in the Lomag one, making origin the
    // only field that differs.
    QVERIFY(s.fixture.run("UPDATE Stock SET stkOrigin = 'GR' WHERE StkId = 1", &s.fixture.escape()));
    QVERIFY(s.fixture.run("UPDATE qnrLgItems SET LgOrigin = 'US' WHERE LgItemId = 1", &s.fixture.lomag()));
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QLineEdit>(&window, "txtItemPartNumber")->setText("AA48110-2");
    child<QPushButton>(&window, "Command5")->click();
    QCOMPARE(window.lomagList()->listModel()->rowCount(), 1);
    // Double-clicking a Lomag row opens a separate top-level comparison window titled "Items
    // Database Update".
    window.lvLomag_DblClick(0);
    frmItemsCompare* compare = window.comparison();
    QVERIFY(compare);
    QCOMPARE(compare->windowTitle(), QString("Items Database Update"));
    QVERIFY(compare->isWindow());
    QCOMPARE(child<QLineEdit>(compare, "txtLgPartNumber")->text(), QString("AA48110-2"));
    QCOMPARE(child<QLineEdit>(compare, "txtEscPartNumber")->text(), QString("AA48110-2"));
    QCOMPARE(child<QLineEdit>(compare, "txtLgDescrBG")->text(), QString("Резервна част"));
    QCOMPARE(child<QLineEdit>(compare, "txtEscStkCode")->text(), QString("ST000001"));
    QCOMPARE(child<QLineEdit>(compare, "txtLgEscStkCode")->text(), QString("ST000001"));
    QCOMPARE(child<QLineEdit>(compare, "txtLogVat")->text(), QString("20"));
    QCOMPARE(child<QLineEdit>(compare, "txtEscOrigin")->text(), QString("GR"));
    QCOMPARE(child<QLineEdit>(compare, "txtLgOrigin")->text(), QString("US"));
    // Only index 5 is marked, for the differing origin; the differing Lomag field gets a style
    // sheet while matching fields keep none.
    QVERIFY(compare->marked(5));
    QVERIFY(!compare->marked(0) && !compare->marked(3));
    QVERIFY(!child<QLineEdit>(compare, "txtLgOrigin")->styleSheet().isEmpty());
    QVERIFY(child<QLineEdit>(compare, "txtLgPartNumber")->styleSheet().isEmpty());
    // For this Lomag item, which has an Escape match, adding a new Escape item is disabled.
    QVERIFY(!child<QPushButton>(compare, "cmdEscAddNew")->isEnabled());

    // Stepping through a longer list.
    child<QLineEdit>(&window, "txtItemPartNumber")->setText("LG-90210");
    child<QPushButton>(&window, "Command5")->click();
    // Of the three `LG-90210` items, row 1 opens first. Next moves to row 3 and then disables
    // itself; Previous twice reaches row 1 and disables itself at the start.
    window.lvLomag_DblClick(1);
    compare = window.comparison();
    QCOMPARE(child<QLineEdit>(compare, "txtLgPartNumber")->text(), QString("LG-90210-2"));
    QCOMPARE(child<QLineEdit>(compare, "txtEscPartNumber")->text(), QString());
    child<QPushButton>(compare, "cmdNext")->click();
    QCOMPARE(child<QLineEdit>(compare, "txtLgPartNumber")->text(), QString("LG-90210-3"));
    QVERIFY(!child<QPushButton>(compare, "cmdNext")->isEnabled());
    child<QPushButton>(compare, "cmdPrevious")->click();
    child<QPushButton>(compare, "cmdPrevious")->click();
    QCOMPARE(child<QLineEdit>(compare, "txtLgPartNumber")->text(), QString("LG-90210-1"));
    QVERIFY(!child<QPushButton>(compare, "cmdPrevious")->isEnabled());
    QVERIFY(s.fakes.dialogs.messages.isEmpty());

    // Double-clicked, a Lomag item without an Escape match opens its comparison: no
    // "Not Matching Records" box comes in between to take the second click.
    test::doubleClickRow(window.lomagList(), 1);
    QTRY_VERIFY(window.comparison() && window.comparison()->isVisible());
    QCOMPARE(child<QLineEdit>(window.comparison(), "txtLgPartNumber")->text(), QString("LG-90210-2"));
    // Waiting past the double-click interval shows that no deferred "Not Matching Records" message
    // follows the comparison.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

void tst_StockWindows::failedFillIsLoggedUnderItsProcedure()
{
    test::WindowSession s(20, 30);
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    // Renaming the table after the window is built makes the next fill fail.
    QVERIFY(s.fixture.run("ALTER TABLE Stock RENAME TO StockGone"));
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY(!window.busy());
    QVERIFY(!s.fakes.dialogs.messages.isEmpty());
    const QByteArray log = s.logText();
    // The logged failure names both the window class and the procedure that filled the list; the
    // list stays empty.
    QVERIFY2(log.contains("frmStkItems") && log.contains("FillAllStockItems"), log.constData());
    QCOMPARE(window.itemsList()->listModel()->rowCount(), 0);
}

// Two Escape items share a part number (a bolt and a washer): the comparison shows
// the one the Lomag item names by its code.
void tst_StockWindows::comparisonUsesTheLomagItemsOwnCode()
{
    test::WindowSession s(20, 60);
    // Two Escape items share `PN-SHARED`, a bolt first and a washer second.
    QVERIFY(s.fixture.run("INSERT INTO Stock (Id, StkId, StkCod, StkFactoryCod, StkKind, StkActive) VALUES "
                          "(9001, 9001, 'ST-BOLT', 'PN-SHARED', 'BOLT, HEX', 1)"));
    QVERIFY(s.fixture.run("INSERT INTO Stock (Id, StkId, StkCod, StkFactoryCod, StkKind, StkActive) VALUES "
                          "(9002, 9002, 'ST-WASHER', 'PN-SHARED', 'WASHER, FLAT', 1)"));
    // The single Lomag item names the washer by its Escape code in `LgEscCode`.
    QVERIFY(s.fixture.run("INSERT INTO qnrLgItems (LgItemId, LgPartNum, LgWarehouse, LgDescr, LgEscCode) VALUES "
                          "(9001, 'PN-SHARED', 10, 'WASHER, FLAT', 'ST-WASHER')",
                          &s.fixture.lomag()));
    frmStkItems window(*s.context, stock::stockStores(*s.context));
    child<QLineEdit>(&window, "txtItemPartNumber")->setText("PN-SHARED");
    child<QPushButton>(&window, "Command5")->click();
    QCOMPARE(window.lomagList()->listModel()->rowCount(), 1);
    window.lvLomag_DblClick(0);
    frmItemsCompare* compare = window.comparison();
    QVERIFY(compare);
    // The comparison shows the washer chosen by code, not the first stock row with the shared part
    // number.
    QCOMPARE(child<QLineEdit>(compare, "txtEscStkCode")->text(), QString("ST-WASHER"));
    QCOMPARE(child<QLineEdit>(compare, "txtEscDescr")->text(), QString("WASHER, FLAT"));
    // Neither index 1 nor index 3 is marked, since the washer's fields agree with the Lomag item
    // there.
    QVERIFY(!compare->marked(1) && !compare->marked(3));
}

// `QTEST_MAIN` creates the application and runs every slot. The moc include is needed because the
// `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(tst_StockWindows)
#include "tst_StockWindows.moc"
