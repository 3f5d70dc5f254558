/*
 * Runs the options window inside a shown ProgramFrame and drives it with real mouse clicks and key
 * presses, so tab order, page switching and tree scrolling are used as a user would meet them.
 * Windows are opened from the ribbon and turned to the Warehouse Locations page by clicking its
 * tab. Tree rows are clicked at their visual rectangles. QTRY_ checks wait for results that come
 * through the event loop. Results are read back from the fixture database and the fake dialogs.
 */
#include "frmOptions.h"
#include "LocationTree.h"
#include "ProgramFrame.h"
#include "SettingsWindows.h"
#include "UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace qnr;
using namespace qnr::settings;
using test::child;

namespace {

// Clicks the tree row showing that text under the parent row.
QModelIndex clickNode(QTreeView* tree, const QModelIndex& parent, const QString& text)
{
    // It walks the view's own model, so the index it returns can be the parent for the next level.
    QAbstractItemModel* model = tree->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data().toString() == text) {
            // Scrolls first, because a row out of view has a rectangle outside the viewport and
            // the click would miss.
            tree->scrollTo(index);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
            return index;
        }
    }
    // No row matches: nothing is clicked and the index is invalid.
    return {};
}

// Opens the options window from the ribbon and clicks its "Warehouse Locations" page.
frmOptions* openOnLocations(test::ProgramFrame& f)
{
    // qobject_cast gives null when the opened window is not a frmOptions, and the caller checks
    // for that.
    auto* window = qobject_cast<frmOptions*>(f.openFromRibbon("12", "frmOptions"));
    if (!window)
        return nullptr;
    QTabBar* tabs = window->pages()->tabBar();
    // Clicks the tab's centre rather than setting the index, so the page change goes through the
    // tab bar.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frmOptions::WarehouseLocations).center());
    return window;
}

} // namespace

// The options window on a real display: the tree clicked down to a bin, a shelf
// added under a rack, a short code set and found again, a main location added.
class tst_gui_options : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeShortCodeAndMainLocation();
    void longNodeFillsAsItScrolls();
};

void tst_gui_options::treeShortCodeAndMainLocation()
{
    test::ProgramFrame f;
    // The settings windows are registered before the ribbon can open one.
    registerSettingsWindows(f.registry);
    QVERIFY(f.show());
    auto* window = openOnLocations(f);
    QVERIFY(window);
    // Opening on this page puts focus in the short code box.
    QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "txtWHLSortCode"));

    test::click(child<QPushButton>(window, "Command9"));
    QTreeView* tree = window->explorer();
    const QModelIndex root = tree->model()->index(0, 0);
    const QModelIndex sofia = clickNode(tree, root, "Sofia Airport Warehouse");
    // The expansion follows the click, so the check waits.
    QTRY_VERIFY(tree->isExpanded(sofia));
    const QModelIndex aisle = clickNode(tree, sofia, "Aisle 1");
    const QModelIndex rack = clickNode(tree, aisle, "Rack 1-2");
    const QModelIndex shelf = clickNode(tree, rack, "Shelf 1-2-3");
    QVERIFY(clickNode(tree, shelf, "Bin 1-2-3-2").isValid());

    // A shelf added under the rack shows at once.
    clickNode(tree, aisle, "Rack 1-2");
    QTabWidget* inner = window->innerPages();
    QTest::mouseClick(inner->tabBar(), Qt::LeftButton, {}, inner->tabBar()->tabRect(frmOptions::Sub).center());
    // The boxes filled one after the other with Tab, as they are shown.
    test::click(child<QLineEdit>(window, "txtSubName"));
    // Name, short name, barcode and description, in the order the query below checks them. The
    // fourth Tab lands on cmdSubAdd.
    for (const char* text : {"Shelf 1-2-4", "S124", "QNR-S124", "Top shelf"}) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(window, "cmdSubAdd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The new shelf becomes the current node, under the rack clicked last.
    QTRY_COMPARE(tree->currentIndex().data().toString(), QString("Shelf 1-2-4"));
    QCOMPARE(tree->currentIndex().parent().data().toString(), QString("Rack 1-2"));
    QCOMPARE(f.fixture.count("SELECT * FROM qnrStockLocations WHERE stkLocationName = 'Shelf 1-2-4' AND "
                             "stkLocationShortName = 'S124' AND stkLocationBarcode = 'QNR-S124' AND "
                             "stkLocationDescription = 'Top shelf'"),
             1);

    // A short code set, found again after reopening.
    QTest::mouseClick(inner->tabBar(), Qt::LeftButton, {}, inner->tabBar()->tabRect(frmOptions::Locations).center());
    test::click(child<QComboBox>(window, "cmbWHLocations"));
    QTest::keyClicks(QApplication::focusWidget(), "Athens Hangar 3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab out of the combo runs the lookup, and the zip code shows it has run.
    QTRY_COMPARE(child<QLineEdit>(window, "txtZipCode")->text(), QString("1540"));
    auto* code = child<QLineEdit>(window, "txtWHLSortCode");
    // The click puts the cursor in the box and drops the selection, so all is selected again and
    // the typing replaces the old code.
    code->selectAll();
    test::click(code);
    code->selectAll();
    QTest::keyClicks(code, "ATH-3");
    test::click(child<QPushButton>(window, "cmdWHLocUpdate"));
    f.subWindow("frmOptions")->close();
    // The window must be gone before reopening, or the ribbon could bring back the same one.
    QTRY_VERIFY(!f.subWindow("frmOptions"));
    window = openOnLocations(f);
    QVERIFY(window);
    test::click(child<QComboBox>(window, "cmbWHLocations"));
    QTest::keyClicks(QApplication::focusWidget(), "Athens Hangar 3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(child<QLineEdit>(window, "txtWHLSortCode")->text(), QString("ATH-3"));

    // A main location.
    inner = window->innerPages();
    QTest::mouseClick(inner->tabBar(), Qt::LeftButton, {}, inner->tabBar()->tabRect(frmOptions::Main).center());
    test::click(child<QComboBox>(window, "cmbMainLocations"));
    QTest::keyClicks(QApplication::focusWidget(), "Sofia Airport Warehouse");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(child<QLabel>(window, "Label10")->text(), QString("1"));
    test::click(child<QLineEdit>(window, "txtMainLocationDescription"));
    // Description, barcode and sort code, which is this page's Tab order and not the sub page's.
    for (const char* text : {"Cold store racks", "QNR-CS", "CS"}) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(window, "Command8"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList{"New Main Location Added!"});
    QCOMPARE(f.fixture.count("SELECT * FROM qnrStockLocationsMain WHERE StkMainLocationDescription = 'Cold store "
                             "racks' AND StkMainLocationBarcode = 'QNR-CS' AND StkMainLocationSortCode = 'CS'"),
             1);
}

// A location of many bins: clicked, it shows its first bins at once; scrolled to its
// end with the keyboard, the next bins come in.
void tst_gui_options::longNodeFillsAsItScrolls()
{
    test::ProgramFrame f;
    // Six batches of bins, so one click cannot show them all.
    const int bins = LocationTree::kBatch * 6;
    // All rows go in within one transaction before the window opens. The bay has parent 0 and each
    // bin has the bay as its parent.
    QVERIFY(f.fixture.escape().beginTransaction());
    QVERIFY(f.fixture.escape().append(
        "qnrStockLocations",
        {{"stkLocationID", 40000}, {"stkWHCodeID", 1}, {"stkSubLocationID", 0}, {"stkLocationName", "Long bay"}}));
    for (int i = 1; i <= bins; ++i)
        QVERIFY(f.fixture.escape().append("qnrStockLocations", {{"stkLocationID", 40000 + i},
                                                                {"stkWHCodeID", 1},
                                                                {"stkSubLocationID", 40000},
                                                                {"stkLocationName", QString("Bin L-%1").arg(i)}}));
    QVERIFY(f.fixture.escape().commit());
    registerSettingsWindows(f.registry);
    QVERIFY(f.show());
    auto* window = openOnLocations(f);
    QVERIFY(window);
    test::click(child<QPushButton>(window, "Command9"));
    QTreeView* tree = window->explorer();
    const QModelIndex root = tree->model()->index(0, 0);
    QModelIndex warehouse;
    // The warehouse is found by the number in its key, 1, to match stkWHCodeID, not by its name.
    for (int r = 0; r < tree->model()->rowCount(root) && !warehouse.isValid(); ++r) {
        const QModelIndex w = tree->model()->index(r, 0, root);
        if (nodeNumber(w.data(KeyRole).toString()) == 1)
            warehouse = w;
    }
    QVERIFY(warehouse.isValid());
    clickNode(tree, root, warehouse.data().toString());
    const QModelIndex bay = clickNode(tree, warehouse, "Long bay");
    QVERIFY(bay.isValid());
    QTRY_VERIFY(tree->isExpanded(bay));
    const int shown = tree->model()->rowCount(bay);
    // At first only part of the bins is shown.
    QVERIFY(shown > 0 && shown < bins);
    // Label16 still reports the full child count.
    QVERIFY(child<QLabel>(window, "Label16")->text().contains(QString(" Children = %1 ").arg(bins)));
    // End goes to the last row shown; the rows after it come in.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_End);
    QTRY_VERIFY(tree->model()->rowCount(bay) > shown);
    // At most twenty more presses, each bringing in the rows after the last one shown, until all
    // are in.
    for (int i = 0; i < 20 && tree->model()->rowCount(bay) < bins; ++i)
        QTest::keyClick(tree, Qt::Key_End);
    QTRY_COMPARE(tree->model()->rowCount(bay), bins);
    // The last row is the last bin appended, so the batches keep their order.
    QCOMPARE(tree->model()->index(bins - 1, 0, bay).data().toString(), QString("Bin L-%1").arg(bins));
}

QTEST_MAIN(tst_gui_options)
#include "tst_gui_options.moc"
