/*
 * Drives the stock items window through a ProgramFrame on a real display, the way a user does:
 * clicks, typed keys, Enter, F5 and Escape. Each test builds its own frame, registers the stock
 * windows, shows the frame and opens the window from the ribbon before it touches any child
 * widget. Messages and answers go through the frame's fake dialogs. Labels go to a print file that
 * is read back as PDF text and barcodes. A second connection holds a table lock to test stopping a
 * list. Two helpers pick a tab by a real click and find a list row by its tag.
 */
#include "frmItemsCompare.h"
#include "frmStkItems.h"
#include "PdfReader.h"
#include "ProgramFrame.h"
#include "StockWindows.h"
#include "UiDriver.h"

#include <CandyButton.h>
#include <Messages.h>
#include <ReportList.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace qnr;
using namespace qnr::stock;
using test::child;

namespace {

// Clicks the centre of the tab's rectangle on the tab bar instead of calling setCurrentIndex, so
// the window reacts to a real mouse click.
void clickTab(QTabWidget* tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Scans rows in order and returns the first whose tag text matches; returns -1 when none matches
// or the model is empty, so callers check for >= 0 before using the row.
int rowOfTag(const ReportListModel* model, const QString& tag)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->tag(r).toString() == tag)
            return r;
    return -1;
}

} // namespace

// The stock items window as the warehouse uses it, on a real display, its labels
// printed on the test printer.
class tst_gui_stock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findDetailsPicturesAndLabels();
    void allItemsAndTheLomagComparison();
    void listStoppedByEscapeWhileTheTableIsHeld();
};

void tst_gui_stock::findDetailsPicturesAndLabels()
{
    test::ProgramFrame f(true);
    stock::registerStockWindows(f.registry);
    QVERIFY(f.show());
    QWidget* window = f.openFromRibbon("8", "frmStkItems");
    QVERIFY(window);
    auto* items = qobject_cast<frmStkItems*>(window);
    QVERIFY(items);
    // The stock window must fit within the width of the main window.
    QVERIFY(window->width() <= f.main->width());

    // A part found by the beginning of its number, Enter in the box.
    auto* part = child<QLineEdit>(window, "txtItemPartNumber");
    test::click(part);
    // The keys go to whichever widget has the focus, so they reach the part box only if the click
    // moved the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "aa4811");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ReportListView* list = items->itemsList();
    QTRY_VERIFY(list->listModel()->rowCount() > 0);
    // The list is read away from the window; the box has the keys again after it.
    QTRY_VERIFY(!items->busy());
    QCOMPARE(QApplication::focusWidget(), part);
    // The row is looked up by its tag instead of being taken as row 0, so its place in the list
    // does not matter.
    const int first = rowOfTag(list->listModel(), "1");
    QVERIFY(first >= 0);
    QCOMPARE(list->listModel()->text(first, 2), QString("AA48110-2"));

    // Its details: one message, then the details page.
    test::doubleClickRow(list, first);
    QTRY_COMPARE(items->pages()->currentIndex(), int(frmStkItems::DetailsPage));
    // Opening the details must show exactly one message, with exactly this text.
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList{" Εχει Εγγραφες "});
    QCOMPARE(child<QLineEdit>(window, "txtPartNumber")->text(), QString("AA48110-2"));
    QVERIFY(child<QLineEdit>(window, "txtPartNumber")->isVisible());
    QVERIFY(!child<QLabel>(window, "lblStock")->text().isEmpty());

    // Its pictures.
    auto* inner = child<QTabWidget>(window, "SSTab2");
    clickTab(inner, 3);
    test::click(child<QPushButton>(window, "Command10"));
    QTRY_VERIFY(!items->busy());
    QCOMPARE(items->pictures()->rowCount(), 8);
    QVERIFY(child<QListView>(window, "lrIduzaImages")->isVisible());
    // Emptied here so that the last check of the test covers only the two label prints.
    f.fakes.dialogs.clear();

    // Its label, then another item's: each page decodes to its own part number.
    const QString printFile = qEnvironmentVariable("QUINOR_TEST_PRINT_FILE");
    // Removed first so that a file left by an earlier print cannot pass for this one.
    QFile::remove(printFile);
    test::click(child<CandyButton>(window, "CandyButton5"));
    QString printed = test::waitForPrintedFile();
    QVERIFY2(!printed.isEmpty(), "nothing reached the test printer");
    test::PdfPages paper = test::readPdf(printed);
    QCOMPARE(paper.count(), 1);
    // PDF sizes are in points of 1/72 inch, and times 25.4/72 gives millimetres. For example,
    // 283.46 pt * 25.4 / 72 = 100, so the label is 100 by 50 mm.
    QCOMPARE(qRound(paper.sizes[0].width() * 25.4 / 72), 100);
    QCOMPARE(qRound(paper.sizes[0].height() * 25.4 / 72), 50);
    QVERIFY2(paper.texts[0].contains("AA48110-2"), qPrintable(paper.texts[0]));
    QCOMPARE(test::readBarcodes(printed), QStringList{"AA48110-2"});

    clickTab(items->pages(), frmStkItems::ListPage);
    test::click(part);
    // Selecting all makes the new part number replace "aa4811" instead of being added to it.
    part->selectAll();
    QTest::keyClicks(part, "NAS1611-012");
    QTest::keyClick(part, Qt::Key_Return);
    QTRY_COMPARE(list->listModel()->rowCount(), 2);
    test::clickRow(list, 1);
    const QString second = items->panelText(3);
    // The search gives two rows. After a click on the second, panel 3 may hold "2" or "3", so
    // either order of the two rows passes.
    QVERIFY(second == "2" || second == "3");
    clickTab(items->pages(), frmStkItems::DetailsPage);
    QFile::remove(printFile);
    test::click(child<CandyButton>(window, "CandyButton5"));
    printed = test::waitForPrintedFile();
    QVERIFY2(!printed.isEmpty(), "the second label did not reach the test printer");
    paper = test::readPdf(printed);
    QCOMPARE(paper.count(), 1);
    QVERIFY2(paper.texts[0].contains("NAS1611-012"), qPrintable(paper.texts[0]));
    QCOMPARE(test::readBarcodes(printed), QStringList{"NAS1611-012"});
    // No message at all across both prints; if there is one, the failure output lists every text.
    QVERIFY2(f.fakes.dialogs.messages.isEmpty(), qPrintable(f.fakes.dialogs.messageTexts().join('\n')));
}

void tst_gui_stock::allItemsAndTheLomagComparison()
{
    test::ProgramFrame f;
    stock::registerStockWindows(f.registry);
    QVERIFY(f.show());
    QWidget* window = f.openFromRibbon("8", "frmStkItems");
    QVERIFY(window);
    auto* items = qobject_cast<frmStkItems*>(window);

    // "All Items": the boxes locked, F5 lists everything, inactive items too.
    auto* all = child<QCheckBox>(window, "chkAllItems");
    test::click(all);
    QVERIFY(all->isChecked());
    // With All Items checked, the part box reads "Locked" and is disabled while the checkbox keeps
    // the focus, which is why F5 is sent to the checkbox.
    QCOMPARE(child<QLineEdit>(window, "txtItemPartNumber")->text(), QString("Locked"));
    QVERIFY(!child<QLineEdit>(window, "txtItemPartNumber")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), all);
    QTest::keyClick(all, Qt::Key_F5);
    // The expected count comes from the fixture's own query over Stock, so the list must hold
    // every row.
    const int stock = f.fixture.count("SELECT * FROM Stock");
    QTRY_COMPARE(items->itemsList()->listModel()->rowCount(), stock);
    QCOMPARE(items->panelText(1), QString("Records : %1").arg(stock));
    test::click(all);
    QVERIFY(child<QLineEdit>(window, "txtItemPartNumber")->isEnabled());

    // Lomag items by part number, a click shows their Escape matches.
    auto* part = child<QLineEdit>(window, "txtItemPartNumber");
    test::click(part);
    // No Enter here: the typed prefix is used only by Command5 on Tab3, which must list three
    // Lomag items.
    QTest::keyClicks(part, "NAS1611-01");
    clickTab(items->pages(), frmStkItems::Tab3);
    test::click(child<QPushButton>(window, "Command5"));
    ReportListView* lomag = items->lomagList();
    QTRY_COMPARE(lomag->listModel()->rowCount(), 3);
    // A click on the first Lomag row fills the Escape list with its three matches. Panel 4 then
    // shows the part number and panel 3 stays empty.
    test::clickRow(lomag, 0);
    QTRY_COMPARE(items->escapeList()->listModel()->rowCount(), 3);
    QCOMPARE(items->panelText(4), QString("NAS1611-012"));
    QCOMPARE(items->panelText(3), QString());

    // Side by side.
    test::doubleClickRow(lomag, 2);
    // Waited on until it is visible and exposed, before its fields are read.
    QTRY_VERIFY(items->comparison() && items->comparison()->isVisible());
    frmItemsCompare* compare = items->comparison();
    QVERIFY(QTest::qWaitForWindowExposed(compare));
    QCOMPARE(child<QLineEdit>(compare, "txtLgPartNumber")->text(), QString("NAS1611-012"));
    QCOMPARE(child<QLineEdit>(compare, "txtEscPartNumber")->text(), QString("NAS1611-012"));
    QVERIFY(!child<QLineEdit>(compare, "txtEscStkCode")->text().isEmpty());
    test::click(child<QPushButton>(compare, "cmdPrevious"));
    QCOMPARE(compare->row(), 1);
    QVERIFY(f.fakes.dialogs.messages.isEmpty());
    compare->close();
}

void tst_gui_stock::listStoppedByEscapeWhileTheTableIsHeld()
{
    test::ProgramFrame f;
    // Runs only on the embedded engine.
    if (f.fixture.onSqlServer())
        QSKIP("the stand-in keeps no table lock that a reader waits for");
    stock::registerStockWindows(f.registry);
    QVERIFY(f.show());
    auto* items = qobject_cast<frmStkItems*>(f.openFromRibbon("8", "frmStkItems"));
    QVERIFY(items);
    // A second connection on the Escape database. Its SQLite BEGIN EXCLUSIVE blocks the window's
    // read of the table.
    auto other = f.fixture.escape().openSecond("another-workstation");
    QVERIFY(other);
    QVERIFY((*other)->execute("BEGIN EXCLUSIVE"));
    test::click(child<QPushButton>(items, "Command3")); // All
    QVERIFY(items->busy());
    QTRY_VERIFY(child<QWidget>(items, "taskBar")->isVisible());
    // Still busy after 300 ms: the read is held by the lock and has not finished.
    QTest::qWait(300);
    QVERIFY(items->busy());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!items->busy(), 3000); // the table still held
    // The ROLLBACK comes only after the wait above, so the stop cannot come from the read ending.
    QVERIFY((*other)->execute("ROLLBACK"));
    // Exactly one message, the stopped-work text. The list stays empty, and Command3 is enabled
    // again for another try.
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList{msg::workStopped("The list").text});
    QCOMPARE(items->itemsList()->listModel()->rowCount(), 0);
    QVERIFY(child<QPushButton>(items, "Command3")->isEnabled());
}

QTEST_MAIN(tst_gui_stock)
#include "tst_gui_stock.moc"
