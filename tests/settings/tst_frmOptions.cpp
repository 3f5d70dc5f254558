/*
 * Drives frmOptions through its slots and buttons without a display, each test making a fresh
 * WindowSession and an options store from its context. Widgets are found by object name through
 * child<>, messages are read from the session's fake dialogs, and stored values are checked with
 * fixture queries or by opening a second window. Tree clicks are made by calling
 * tvwExplorer_NodeClick with an item's index. Trees are read through the models returned by
 * locations() and samples(), and nodes are found by their text with childNamed.
 */
#include "frmOptions.h"
#include "SettingsWindows.h"
#include "WindowSession.h"

#include <Messages.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace qnr;
using namespace qnr::settings;
using test::child;

namespace {

// Looks only at the direct children of node and returns the first whose text matches exactly. The
// loop checks node before rowCount, so a null node gives nullptr, as does no match.
QStandardItem* childNamed(QStandardItem* node, const QString& text)
{
    for (int r = 0; node && r < node->rowCount(); ++r)
        if (node->child(r)->text() == text)
            return node->child(r);
    return nullptr;
}

// Only sets the combo's text. No focus event is sent, so the tests call the matching LostFocus
// slot themselves.
void choose(QComboBox* combo, const QString& text)
{
    combo->setCurrentText(text);
}

} // namespace

class tst_frmOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheWarehousesInBothCombos();
    void buildingAndClickingTheTree();
    void warehouseLookupAndShortCode();
    void mainLocationsSavedAndListed();
    void sampleTreeAndItsSearches();
    void locationAddedUnderTheClickedNode();
    void treeFailureSaysItsNumber();
};

void tst_frmOptions::opensWithTheWarehousesInBothCombos()
{
    test::WindowSession s(10, 20);
    frmOptions window(*s.context, settings::optionsStore(*s.context));
    // The window opens on the CompanySettings page and has six pages.
    QCOMPARE(window.pages()->currentIndex(), int(frmOptions::CompanySettings));
    QCOMPARE(window.pages()->count(), 6);
    QCOMPARE(window.pages()->tabText(1), QString("&Warehouse Locations"));
    auto* warehouses = child<QComboBox>(&window, "cmbWHLocations");
    QCOMPARE(warehouses->count(), 3);
    QCOMPARE(warehouses->itemText(0), QString("Athens Hangar 3"));
    QCOMPARE(child<QComboBox>(&window, "cmbMainLocations")->count(), 3);
    // Turning to the WarehouseLocations page brings the inner pages back to Locations, even though
    // Position was chosen first.
    window.innerPages()->setCurrentIndex(frmOptions::Position);
    window.pages()->setCurrentIndex(frmOptions::WarehouseLocations);
    QCOMPARE(window.innerPages()->currentIndex(), int(frmOptions::Locations));
}

void tst_frmOptions::buildingAndClickingTheTree()
{
    test::WindowSession s(10, 20);
    frmOptions window(*s.context, settings::optionsStore(*s.context));
    // Command9 builds the location tree: one root holding three warehouses, with the root
    // expanded.
    child<QPushButton>(&window, "Command9")->click();
    QStandardItemModel* model = window.locations();
    QCOMPARE(model->rowCount(), 1);
    QStandardItem* root = model->item(0);
    QCOMPARE(root->rowCount(), 3);
    QVERIFY(window.explorer()->isExpanded(window.explorer()->model()->index(0, 0)));
    QStandardItem* sofia = childNamed(root, "Sofia Airport Warehouse");
    // The warehouse's children come in on this click. Label16's text uses the child count read
    // after it.
    window.tvwExplorer_NodeClick(sofia->index());
    QVERIFY(childNamed(sofia, "Aisle 1"));
    QCOMPARE(child<QLabel>(&window, "Label16")->text(),
             QString("Item = Sofia Airport Warehouse Index = 3 Key = 1 Children = %1 Child = Aisle 1 Tag= WHLocation")
                 .arg(sofia->rowCount()));
    // The tree's labels are not edited.
    QCOMPARE(window.explorer()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A second build: a second root, the first one refilled only.
    child<QPushButton>(&window, "Command9")->click();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(1)->rowCount(), 0);
    // Building the tree twice and clicking a node raise no message.
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

void tst_frmOptions::warehouseLookupAndShortCode()
{
    test::WindowSession s(10, 20);
    {
        frmOptions window(*s.context, settings::optionsStore(*s.context));
        auto* combo = child<QComboBox>(&window, "cmbWHLocations");
        choose(combo, "Plovdiv Bonded Store");
        window.cmbWHLocations_LostFocus();
        // Leaving the combo fills address, zip code, city and short code from the chosen
        // warehouse's row.
        QCOMPARE(child<QLineEdit>(&window, "txtLocationAddress")->text(), QString("11 Airport Road Cargo Area"));
        QCOMPARE(child<QLineEdit>(&window, "txtZipCode")->text(), QString("1540"));
        QCOMPARE(child<QLineEdit>(&window, "txtCity")->text(), QString("7"));
        QCOMPARE(child<QLineEdit>(&window, "txtWHLSortCode")->text(), QString("WH2"));
        // The new short code is saved by cmdWHLocUpdate with no message.
        child<QLineEdit>(&window, "txtWHLSortCode")->setText("PLV");
        child<QPushButton>(&window, "cmdWHLocUpdate")->click();
        QVERIFY(s.fakes.dialogs.messages.isEmpty());

        // A name that is not there: said, the boxes and the database as they were.
        choose(combo, "O'Brien's Store");
        window.cmbWHLocations_LostFocus();
        // The apostrophes in the name reach the message unchanged.
        QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::warehouseNotFound("O'Brien's Store").text});
        QCOMPARE(child<QLineEdit>(&window, "txtWHLSortCode")->text(), QString("PLV"));
        s.fakes.dialogs.clear();
        child<QPushButton>(&window, "cmdWHLocUpdate")->click();
        QCOMPARE(s.fakes.dialogs.messages.size(), 1); // said once, not tried three times
        // The failed lookup does not overwrite the stored code: one row still holds PLV.
        QCOMPARE(s.fixture.count("SELECT * FROM LgAddr WHERE qnrLgAdrrShortCode = 'PLV'"), 1);
    }
    // The first window is destroyed with its block, so PLV can only come from the database.
    frmOptions again(*s.context, settings::optionsStore(*s.context));
    choose(child<QComboBox>(&again, "cmbWHLocations"), "Plovdiv Bonded Store");
    again.cmbWHLocations_LostFocus();
    QCOMPARE(child<QLineEdit>(&again, "txtWHLSortCode")->text(), QString("PLV"));
}

void tst_frmOptions::mainLocationsSavedAndListed()
{
    test::WindowSession s(10, 20);
    frmOptions window(*s.context, settings::optionsStore(*s.context));
    // Saving before a main location is chosen only gives the chooseMainLocationFirst message.
    child<QPushButton>(&window, "Command8")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::chooseMainLocationFirst().text});
    s.fakes.dialogs.clear();
    choose(child<QComboBox>(&window, "cmbMainLocations"), "Athens Hangar 3");
    window.cmbMainLocations_LostFocus();
    QCOMPARE(child<QLabel>(&window, "Label10")->text(), QString("3"));
    child<QLineEdit>(&window, "txtMainLocationDescription")->setText("Hangar racks");
    child<QLineEdit>(&window, "txtMainLocationSortName")->setText("HR");
    child<QLineEdit>(&window, "txtMainLocationBarcode")->setText("QNR-HR");
    child<QPushButton>(&window, "Command8")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"New Main Location Added!"});
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Added"));
    const data::RowSet row =
        s.fixture.rows("SELECT * FROM qnrStockLocationsMain WHERE StkMainLocationDescription = 'Hangar racks'");
    // number() gives a double, hence 4.0.
    QCOMPARE(row.row(0).number("StkMainLocationNodeKey"), 4.0);
    QCOMPARE(row.row(0).text("StkMainLocationSortCode"), QString("HR"));
}

void tst_frmOptions::sampleTreeAndItsSearches()
{
    test::WindowSession s(10, 20);
    frmOptions window(*s.context, settings::optionsStore(*s.context));
    child<QPushButton>(&window, "Command5")->click();
    // A second click leaves one top item, not two.
    child<QPushButton>(&window, "Command5")->click(); // again: no second chain
    QStandardItemModel* tv1 = window.samples();
    QCOMPARE(tv1->rowCount(), 1);
    // Box100010 is the first leaf, four levels below the top item.
    QCOMPARE(tv1->item(0)->child(0)->child(0)->child(0)->text(), QString("Box100010"));
    // Command4 adds "Location Β" as the second top item and "Other" as the third.
    child<QPushButton>(&window, "Command4")->click();
    QCOMPARE(tv1->item(1)->text(), QString("Location Β"));
    // The demo's main locations have numeric node keys: they go under "Other".
    QStandardItem* other = tv1->item(2);
    QCOMPARE(other->text(), QString("Other"));
    QCOMPARE(other->rowCount(), s.fixture.count("SELECT * FROM qnrStockLocationsMain"));
    QCOMPARE(other->child(0)->text(), QString("Main rack 1"));

    auto* search = child<QLineEdit>(&window, "txtSearch");
    // Command6 with a partial text puts the full found text in the box and selects that node, but
    // does not expand it.
    search->setText("1.1");
    child<QPushButton>(&window, "Command6")->click();
    QCOMPARE(search->text(), QString("1.1.1"));
    QCOMPARE(window.sampleTree()->currentIndex().data().toString(), QString("1.1.1"));
    QVERIFY(!window.sampleTree()->isExpanded(window.sampleTree()->currentIndex()));
    search->setText("Rafi");
    // Command7 finds the node and expands it.
    child<QPushButton>(&window, "Command7")->click();
    QVERIFY(window.sampleTree()->isExpanded(window.sampleTree()->currentIndex()));
    search->setText("rafi"); // case counts
    child<QPushButton>(&window, "Command6")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"String not found"});
}

void tst_frmOptions::locationAddedUnderTheClickedNode()
{
    test::WindowSession s(10, 20);
    frmOptions window(*s.context, settings::optionsStore(*s.context));
    // Adding with no tree node chosen gives the chooseTreeNodeFirst message.
    child<QPushButton>(&window, "cmdSubAdd")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::chooseTreeNodeFirst().text});
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "Command9")->click();
    QStandardItem* sofia = childNamed(window.locations()->item(0), "Sofia Airport Warehouse");
    window.tvwExplorer_NodeClick(sofia->index());
    QStandardItem* aisle = childNamed(sofia, "Aisle 2");
    window.tvwExplorer_NodeClick(aisle->index());
    QStandardItem* rack = childNamed(aisle, "Rack 2-1");
    // The current index must belong to the view's own model, so it is built row by row from the
    // top rather than taken from rack->index().
    auto* proxy = window.explorer()->model();
    window.explorer()->setCurrentIndex(
        proxy->index(rack->row(), 0, proxy->index(aisle->row(), 0, proxy->index(sofia->row(), 0, proxy->index(0, 0)))));
    child<QPushButton>(&window, "cmdSubAdd")->click();
    // A chosen node but an empty name gives the typeLocationName message.
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::typeLocationName().text});
    s.fakes.dialogs.clear();
    child<QLineEdit>(&window, "txtSubName")->setText("Shelf 2-1-4");
    child<QLineEdit>(&window, "txtSubBarcode")->setText("QNR-S214");
    child<QPushButton>(&window, "cmdSubAdd")->click();
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    // At once in the tree, under the rack, and in the database with its parent.
    QStandardItem* shelf = childNamed(rack, "Shelf 2-1-4");
    QVERIFY(shelf);
    QCOMPARE(shelf->data(TagRole).toString(), kComponentTag);
    // The rack had three children before the add.
    QCOMPARE(rack->rowCount(), 4);
    const data::RowSet row = s.fixture.rows("SELECT * FROM qnrStockLocations WHERE stkLocationName = 'Shelf 2-1-4'");
    QCOMPARE(row.size(), 1);
    // Sofia Airport Warehouse has key 1, as Label16 showed in the tree test. The parent id is the
    // rack's number taken from its KeyRole text.
    QCOMPARE(row.row(0).number("stkWHCodeID"), 1.0);
    QCOMPARE(row.row(0).number("stkSubLocationID"), double(nodeNumber(rack->data(KeyRole).toString())));
    QCOMPARE(row.row(0).text("stkLocationBarcode"), QString("QNR-S214"));
    // The name box is cleared after a successful add.
    QCOMPARE(child<QLineEdit>(&window, "txtSubName")->text(), QString());
    // Clicking the rack again reads nothing twice.
    window.tvwExplorer_NodeClick(rack->index());
    QCOMPARE(rack->rowCount(), 4);
}

void tst_frmOptions::treeFailureSaysItsNumber()
{
    test::WindowSession s(10, 20);
    frmOptions window(*s.context, settings::optionsStore(*s.context));
    child<QPushButton>(&window, "Command9")->click();
    // Renaming the table makes reading a warehouse's children fail.
    QVERIFY(s.fixture.run("ALTER TABLE qnrStockLocations RENAME TO qnrStockLocationsGone"));
    QStandardItem* sofia = childNamed(window.locations()->item(0), "Sofia Airport Warehouse");
    window.tvwExplorer_NodeClick(sofia->index());
    // The failure gives one message, with an error-number caption and a non-empty text.
    QCOMPARE(s.fakes.dialogs.messages.size(), 1);
    QVERIFY(s.fakes.dialogs.messages[0].caption.startsWith(" Error No "));
    QVERIFY(!s.fakes.dialogs.messages[0].text.isEmpty());
}

QTEST_MAIN(tst_frmOptions)
#include "tst_frmOptions.moc"
