/*
 * Builds a demo database fixture, an OptionsStore over its connection and a LocationTree feeding a
 * LocationModel, then drives the tree through populate, find, fetchMore and addLocation. populate
 * returns an optional count of children added. It reads rows at once for an empty node, only a
 * count for a filled one, and rereads rows when the count differs. A statement trace file shows
 * which statements went out. Children beyond kBatch wait outside the model until fetched or until
 * find needs them. Rows written straight into the tables stand in for changes made by another
 * program.
 */
#include "DemoFixture.h"
#include "LocationTree.h"
#include "OptionsStore.h"

#include <StatementTrace.h>

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QtTest>

using namespace qnr;
using namespace qnr::settings;

namespace {

// Searches direct children by their displayed text and returns the first match, or null when none
// matches.
QStandardItem* childNamed(QStandardItem* node, const QString& text)
{
    for (int r = 0; r < node->rowCount(); ++r)
        if (node->child(r)->text() == text)
            return node->child(r);
    return nullptr;
}

QStringList childTexts(const QStandardItem* node)
{
    QStringList texts;
    for (int r = 0; r < node->rowCount(); ++r)
        texts << node->child(r)->text();
    return texts;
}

// The demo's databases and a locations tree over them, its root made.
struct DemoTree {
    // Members are built in declaration order. The store needs the fixture's connection and the
    // tree needs the model, so reordering them breaks construction.
    test::DemoFixture fixture{10, 20};
    OptionsStore store{fixture.escape()};
    LocationModel model;
    LocationTree tree{model};
    QStandardItem* root = tree.createRoot();
    // The model is given the tree only after both exist, because the model is built first.
    DemoTree() { model.setTree(&tree); }
};

// A location written straight into the database, as another program would.
bool addLocation(test::DemoFixture& fixture, qint64 id, qint64 warehouse, qint64 parent, const QString& name)
{
    // The row goes past the store and the tree, so only a later populate can see it.
    return bool(fixture.escape().append(
        "qnrStockLocations",
        {{"stkLocationID", id}, {"stkWHCodeID", warehouse}, {"stkSubLocationID", parent}, {"stkLocationName", name}}));
}

} // namespace

// The locations tree without a window: its nodes, keys, tags and images, the
// counts that decide a reread, and locations that would appear twice.
class tst_LocationTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statements();
    void nodeNumbers_data();
    void nodeNumbers();
    void keys_data();
    void keys();
    void warehouseAndLocationKeysApart();
    void countReadOnlyWhereItDecides();
    void warehousesLocationsAndKeys();
    void secondClickAddsOnlyWhatIsNew();
    void selfContainedAndCyclicLocationsShownOnce();
    void deepTreeWithoutRecursion();
    void longNodeComesInBatches();
    void storeWritesAndRefusals();
};

void tst_LocationTree::statements()
{
    // Warehouses come from LgAddr, filtered by a fixed LogId and ordered by name.
    QCOMPARE(warehousesStatement(), QString("SELECT * FROM LgAddr WHERE LogId = 99999999999999 Order By LgAddrName"));
    QCOMPARE(warehouseCountStatement(), QString("SELECT count(*) as RecNum FROM LgAddr WHERE LogId = 99999999999999"));
    QCOMPARE(topLocationsStatement(3).value(),
             QString("SELECT * FROM qnrStockLocations Where stkWHCodeID = 3 And stkSubLocationID = 0"));
    QCOMPARE(
        topLocationCountStatement(3).value(),
        QString("SELECT count(*) as RecNum FROM qnrStockLocations Where stkWHCodeID = 3 And stkSubLocationID = 0"));
    QCOMPARE(childLocationsStatement(3, 57).value(),
             QString("SELECT * FROM qnrStockLocations Where stkWHCodeID = 3 And stkSubLocationID = 57"));
    QCOMPARE(
        childLocationCountStatement(3, 57).value(),
        QString("SELECT count(*) as RecNum FROM qnrStockLocations Where stkWHCodeID = 3 And stkSubLocationID = 57"));
    // The name is quoted with an N prefix, and each apostrophe is doubled.
    QCOMPARE(warehouseByNameStatement("O'Brien's"),
             QString("Select * FROM LgAddr WHERE LogId = 99999999999999 AND LgAddrName =N'O''Brien''s'"));
    QCOMPARE(mainLocationsStatement(), QString("SELECT * FROM qnrStockLocationsMain"));
    QCOMPARE(mainLocationsByDescriptionStatement(),
             QString("SELECT * FROM qnrStockLocationsMain ORDER BY StkMainLocationDescription"));
    // A negative warehouse gives no statement at all.
    QVERIFY(!childLocationsStatement(-1, 5).has_value());
}

void tst_LocationTree::nodeNumbers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("number");
    // nodeNumber takes the leading digits of either key form, and text without leading digits
    // gives 0.
    QTest::newRow("warehouse") << "12_LocationID" << qint64(12);
    QTest::newRow("location") << "57IDLocation" << qint64(57);
    QTest::newRow("none") << "" << qint64(0);
    QTest::newRow("no digits") << "abc" << qint64(0);
}

void tst_LocationTree::nodeNumbers()
{
    QFETCH(QString, key);
    QFETCH(qint64, number);
    QCOMPARE(nodeNumber(key), number);
}

void tst_LocationTree::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("warehouse");
    QTest::addColumn<qint64>("number");
    QTest::newRow("warehouse") << "12_LocationID" << true << true << qint64(12);
    QTest::newRow("location") << "57IDLocation" << true << false << qint64(57);
    // Eighteen digits still fit in qint64.
    QTest::newRow("18 digits") << "201903051407313112IDLocation" << true << false << qint64(201903051407313112);
    QTest::newRow("zero") << "0IDLocation" << true << false << qint64(0);
    // Keys the tree never makes name no node.
    QTest::newRow("leading zero") << "012IDLocation" << false << false << qint64(0);
    QTest::newRow("no number") << "IDLocation" << false << false << qint64(0);
    QTest::newRow("blank inside") << "1 2IDLocation" << false << false << qint64(0);
    QTest::newRow("other suffix") << "12_Location" << false << false << qint64(0);
    QTest::newRow("main location key of another program") << "R-12" << false << false << qint64(0);
    QTest::newRow("empty") << "" << false << false << qint64(0);
}

void tst_LocationTree::keys()
{
    QFETCH(QString, key);
    QFETCH(bool, valid);
    QFETCH(bool, warehouse);
    QFETCH(qint64, number);
    const auto parsed = LocationTree::parseKey(key);
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(parsed->kind == LocationTree::KeyKind::Warehouse, warehouse);
    QCOMPARE(parsed->number, number);
    // A valid key prints back to the same text.
    QCOMPARE(LocationTree::keyText(*parsed), key);
}

// Warehouse 1 and location 1 are different nodes; a key spelt another way finds
// nothing.
void tst_LocationTree::warehouseAndLocationKeysApart()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    // Renumbers one top location of warehouse 1 to id 1, so the warehouse and a location share the
    // number 1.
    QVERIFY(fixture.run("UPDATE qnrStockLocations SET stkLocationID = 1 WHERE stkLocationID = "
                        "(SELECT MIN(stkLocationID) FROM qnrStockLocations WHERE stkWHCodeID = 1 AND "
                        "stkSubLocationID = 0)"));
    tree.populate(store, root);
    QStandardItem* sofia = tree.find("1_LocationID");
    QVERIFY(sofia);
    QCOMPARE(sofia->text(), QString("Sofia Airport Warehouse"));
    // The location key finds nothing until Sofia's children have been read.
    QVERIFY(!tree.find("1IDLocation"));
    QVERIFY(tree.populate(store, sofia).value() > 0);
    QStandardItem* first = tree.find("1IDLocation");
    QVERIFY(first);
    QCOMPARE(first->parent(), sofia);
    QCOMPARE(first->data(KeyRole).toString(), QString("1IDLocation"));
    QCOMPARE(tree.find("1_LocationID"), sofia);
    // A leading-zero spelling of the same number matches no node.
    QVERIFY(!tree.find("01IDLocation"));
    QVERIFY(!tree.find(""));
}

// A node showing nothing reads its rows at once; one showing as many as the count
// reads the count alone; rows are read again only when the count differs.
void tst_LocationTree::countReadOnlyWhereItDecides()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    const QString traceFile = fixture.file("trace.sql");
    // Every statement sent is appended to this file. sent() reads the file, deletes it and keeps
    // the SELECT lines, so each call returns what went out since the previous call.
    data::setStatementTraceFile(traceFile);
    auto sent = [&] {
        QFile file(traceFile);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        QFile::remove(traceFile);
        QStringList statements;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith("SELECT"))
                statements << line.trimmed();
        return statements;
    };
    // Discards whatever was sent before this point.
    sent();
    // The root shows nothing yet, so its rows are read at once with no count first.
    QCOMPARE(tree.populate(store, root).value(), 3);
    QCOMPARE(sent(), QStringList{warehousesStatement()});
    // The root already shows as many rows as the count, so only the count is sent and nothing is
    // added.
    QCOMPARE(tree.populate(store, root).value(), 0);
    QCOMPARE(sent(), QStringList{warehouseCountStatement()});
    QStandardItem* plovdiv = childNamed(root, "Plovdiv Bonded Store");
    const qint64 w = nodeNumber(plovdiv->data(KeyRole).toString());
    const int first = tree.populate(store, plovdiv).value();
    QVERIFY(first > 0);
    QCOMPARE(sent(), QStringList{*topLocationsStatement(w)});
    QVERIFY(fixture.run(QString("INSERT INTO qnrStockLocations (stkLocationID, stkWHCodeID, stkSubLocationID, "
                                "stkLocationName) VALUES (5001, %1, 0, 'Aisle 10')")
                            .arg(w)));
    sent();
    QCOMPARE(tree.populate(store, plovdiv).value(), 1);
    // The count now differs by one, so a full read follows it, and only the new row is added.
    QCOMPARE(sent(), QStringList({*topLocationCountStatement(w), *topLocationsStatement(w)}));
    // An empty name turns tracing off so later tests send nothing to the file.
    data::setStatementTraceFile(QString());
}

void tst_LocationTree::warehousesLocationsAndKeys()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    QVERIFY(fixture.ok());
    QCOMPARE(root->text(), kRootTag);
    QCOMPARE(root->data(TagRole).toString(), kRootTag);
    QCOMPARE(root->data(ImageRole).toString(), QString("main"));
    QVERIFY(!root->isEditable());

    QCOMPARE(tree.populate(store, root).value(), 3);
    // Warehouses are in name order, following the ORDER BY in the warehouse statement.
    QCOMPARE(childTexts(root), QStringList({"Athens Hangar 3", "Plovdiv Bonded Store", "Sofia Airport Warehouse"}));
    QStandardItem* sofia = root->child(2);
    QCOMPARE(sofia->data(KeyRole).toString(), QString("1_LocationID"));
    QCOMPARE(sofia->data(TagRole).toString(), kWarehouseTag);
    QCOMPARE(sofia->data(ImageRole).toString(), QString("category"));

    QVERIFY(tree.populate(store, sofia).value() >= 3);
    QStandardItem* aisle = childNamed(sofia, "Aisle 1");
    QVERIFY(aisle);
    QCOMPARE(aisle->data(TagRole).toString(), kSubLocationTag);
    QCOMPARE(aisle->data(ImageRole).toString(), QString("equipment"));
    QVERIFY(aisle->data(KeyRole).toString().endsWith("IDLocation"));
    QCOMPARE(tree.populate(store, aisle).value(), 2);
    QStandardItem* rack = childNamed(aisle, "Rack 1-1");
    QCOMPARE(rack->data(TagRole).toString(), kComponentTag);
    // warehouseId climbs from any depth up to the warehouse node; the root has none and gives -1.
    QCOMPARE(LocationTree::warehouseId(rack), qint64(1));
    tree.populate(store, rack);
    QStandardItem* shelf = childNamed(rack, "Shelf 1-1-1");
    tree.populate(store, shelf);
    QCOMPARE(childTexts(shelf), QStringList({"Bin 1-1-1-1", "Bin 1-1-1-2"}));
    QCOMPARE(LocationTree::warehouseId(shelf->child(0)), qint64(1));
    QCOMPARE(LocationTree::warehouseId(root), qint64(-1));
    // The format has no blank before the "=" of Tag, and Key shows the node's number, not its key
    // text.
    QCOMPARE(tree.nodeInformation(shelf),
             QString("Item = Shelf 1-1-1 Index = 1 Key = %1 Children = 2 Child = Bin 1-1-1-1 Tag= component")
                 .arg(nodeNumber(shelf->data(KeyRole).toString())));
    // A second root on a second build; it fills like the first.
    QStandardItem* again = tree.createRoot();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(again->data(KeyRole).toString(), QString());
}

void tst_LocationTree::secondClickAddsOnlyWhatIsNew()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    tree.populate(store, root);
    QStandardItem* athens = childNamed(root, "Athens Hangar 3");
    const int first = tree.populate(store, athens).value();
    // With the count unchanged, a second populate adds nothing and keeps the nodes already there.
    QCOMPARE(tree.populate(store, athens).value(), 0);
    QCOMPARE(athens->rowCount(), first);
    QVERIFY(fixture.run("INSERT INTO qnrStockLocations (stkLocationID, stkWHCodeID, stkSubLocationID, stkLocationName) "
                        "VALUES (5000, 3, 0, 'Aisle 9')"));
    // The new location is appended at the end rather than sorted in among the others.
    QCOMPARE(tree.populate(store, athens).value(), 1);
    QCOMPARE(athens->child(athens->rowCount() - 1)->text(), QString("Aisle 9"));
    QCOMPARE(athens->rowCount(), first + 1);
}

void tst_LocationTree::selfContainedAndCyclicLocationsShownOnce()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    tree.populate(store, root);
    QStandardItem* sofia = childNamed(root, "Sofia Airport Warehouse");
    tree.populate(store, sofia);
    QStandardItem* cage = childNamed(sofia, "Quarantine cage");
    QVERIFY(cage);
    // The cage lists itself and the bay; only the bay is added.
    QVERIFY(tree.populate(store, cage));
    QCOMPARE(childTexts(cage), QStringList{"Returns bay"});
    QStandardItem* bay = cage->child(0);
    QVERIFY(tree.populate(store, bay));
    QStandardItem* shelf = childNamed(bay, "Returns shelf");
    QVERIFY(shelf);
    // The shelf lists the bay again: shown once, and the expansion goes on.
    QVERIFY(tree.populate(store, shelf));
    // The bay already stands above the shelf, so the shelf gets no child.
    QCOMPARE(shelf->rowCount(), 0);
    // Populating the cage again keeps its single child.
    QVERIFY(tree.populate(store, cage));
    QCOMPARE(cage->rowCount(), 1);
}

void tst_LocationTree::deepTreeWithoutRecursion()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    // Warehouse 2 is emptied so the chain built below is its only content.
    QVERIFY(fixture.run("DELETE FROM qnrStockLocations WHERE stkWHCodeID = 2"));
    // Forty levels, one location each.
    for (int level = 0; level < 40; ++level)
        QVERIFY(
            addLocation(fixture, 10000 + level, 2, level == 0 ? 0 : 10000 + level - 1, QString("Level %1").arg(level)));
    tree.populate(store, root);
    QStandardItem* node = childNamed(root, "Plovdiv Bonded Store");
    for (int level = 0; level < 40; ++level) {
        QCOMPARE(tree.populate(store, node).value(), 1);
        node = node->child(0);
        QCOMPARE(node->text(), QString("Level %1").arg(level));
    }
    // warehouseId walks forty parents up from the deepest node.
    QCOMPARE(LocationTree::warehouseId(node), qint64(2));
}

// A node of many children: all read and counted at once, in the model a batch at a
// time; finding one of them, or adding a location, brings the rest in first.
void tst_LocationTree::longNodeComesInBatches()
{
    DemoTree demo;
    auto& [fixture, store, model, tree, root] = demo;
    QVERIFY(fixture.run("DELETE FROM qnrStockLocations WHERE stkWHCodeID = 2"));
    // That is two full batches plus fifty. After the first populate, kBatch children are in the
    // model and kBatch plus fifty wait.
    const int children = LocationTree::kBatch * 2 + 50;
    QVERIFY(addLocation(fixture, 20000, 2, 0, "Long bay"));
    for (int i = 1; i <= children; ++i)
        QVERIFY(addLocation(fixture, 20000 + i, 2, 20000, QString("Bin %1").arg(i)));
    tree.populate(store, root);
    QStandardItem* warehouse = childNamed(root, "Plovdiv Bonded Store");
    tree.populate(store, warehouse);
    QStandardItem* bay = childNamed(warehouse, "Long bay");
    QVERIFY(bay);
    // populate reports every child read, though only the first batch enters the model.
    QCOMPARE(tree.populate(store, bay).value(), children);
    QCOMPARE(bay->rowCount(), LocationTree::kBatch);
    QCOMPARE(tree.pendingChildren(bay), children - LocationTree::kBatch);
    QVERIFY(model.canFetchMore(bay->index()));
    QVERIFY(tree.nodeInformation(bay).contains(QString(" Children = %1 ").arg(children)));
    // A second click reads again, finds the count unchanged and adds nothing.
    QCOMPARE(tree.populate(store, bay).value(), 0);
    QCOMPARE(tree.pendingChildren(bay), children - LocationTree::kBatch);
    // One fetchMore adds one batch in read order, so row kBatch holds Bin kBatch+1.
    model.fetchMore(bay->index());
    QCOMPARE(bay->rowCount(), LocationTree::kBatch * 2);
    QCOMPARE(bay->child(LocationTree::kBatch)->text(), QString("Bin %1").arg(LocationTree::kBatch + 1));
    // The last one, not in the model yet, is found: the rest comes in, in order.
    QStandardItem* last = tree.find(QString("%1IDLocation").arg(20000 + children));
    QVERIFY(last);
    QCOMPARE(last->text(), QString("Bin %1").arg(children));
    QCOMPARE(bay->rowCount(), children);
    QVERIFY(!model.canFetchMore(bay->index()));
    // A location added goes after all of them.
    QStandardItem* added = tree.addLocation(bay, 30000, "New bin");
    // With nothing left waiting, the new location lands after all the existing children.
    QCOMPARE(added->row(), children);

    // A child written by someone else while the rest still waits: the waiting ones
    // come in first, in order, the new one after them.
    QStandardItem* other = childNamed(warehouse, "Long bay");
    QVERIFY(addLocation(fixture, 40000, 2, 0, "Second bay"));
    for (int i = 1; i <= LocationTree::kBatch + 10; ++i)
        QVERIFY(addLocation(fixture, 40000 + i, 2, 40000, QString("Slot %1").arg(i)));
    QVERIFY(other);
    // The warehouse count went up by one, so only Second bay is added.
    QCOMPARE(tree.populate(store, warehouse).value(), 1);
    QStandardItem* second = childNamed(warehouse, "Second bay");
    QCOMPARE(tree.populate(store, second).value(), LocationTree::kBatch + 10);
    // The ten beyond the first batch are still waiting.
    QCOMPARE(tree.pendingChildren(second), 10);
    QVERIFY(addLocation(fixture, 49999, 2, 40000, "Late slot"));
    // The late slot counts as one more child and joins the waiting ones, not the rows already
    // shown.
    QCOMPARE(tree.populate(store, second).value(), 1);
    QCOMPARE(second->rowCount() + tree.pendingChildren(second), LocationTree::kBatch + 11);
    // Passing true here brings in every waiting child at once. The waiting slots keep their order
    // and the late one comes last.
    tree.fetchMore(second, true);
    QCOMPARE(second->child(LocationTree::kBatch + 9)->text(), QString("Slot %1").arg(LocationTree::kBatch + 10));
    QCOMPARE(second->child(LocationTree::kBatch + 10)->text(), QString("Late slot"));
}

void tst_LocationTree::storeWritesAndRefusals()
{
    test::DemoFixture fixture(10, 20);
    OptionsStore store(fixture.escape());
    // The current short code is passed along with the new one, and the write reports ChangesSaved.
    const QString was = store.warehouse("Plovdiv Bonded Store").value()->shortCode;
    const auto set = store.setShortCode("Plovdiv Bonded Store", was, "PBS");
    QVERIFY(set && std::holds_alternative<data::ChangesSaved>(*set));
    QCOMPARE(store.warehouse("Plovdiv Bonded Store").value()->shortCode, QString("PBS"));
    // A name that is not there: reported, nothing written anywhere.
    const auto missing = store.setShortCode("O'Brien's Store", "", "X");
    // An unknown name is reported as NothingChanged rather than succeeding silently.
    QCOMPARE(missing.error().kind, data::DbError::Kind::NothingChanged);
    QCOMPARE(fixture.count("SELECT * FROM LgAddr WHERE qnrLgAdrrShortCode = 'X'"), 0);
    QVERIFY(!store.warehouse("O'Brien's Store").value().has_value());

    // An empty first argument is refused as Invalid.
    QCOMPARE(store.addMainLocation("", "d", "s", "b").error().kind, data::DbError::Kind::Invalid);
    QCOMPARE(store.addMainLocation("2", "Main rack 9", "R9", "QNR-R0009").value(), 1);
    const data::RowSet main =
        fixture.rows("SELECT * FROM qnrStockLocationsMain WHERE StkMainLocationDescription = 'Main rack 9'");
    QCOMPARE(main.row(0).number("StkMainLocationNodeKey"), 3.0);
    QCOMPARE(main.row(0).text("StkLocationId"), QString("2"));

    // addLocation returns the id given to the new row, which the query below reads back.
    const qint64 id = store.addLocation({2, 0, "Aisle 7", "A7", "QNR-A7", "cold store"}).value();
    QVERIFY(id > 902);
    const data::RowSet added =
        fixture.rows("SELECT * FROM qnrStockLocations WHERE stkLocationID = " + QString::number(id));
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.row(0).text("stkLocationName"), QString("Aisle 7"));
    QCOMPARE(added.row(0).text("stkLocationBarcode"), QString("QNR-A7"));
    // A name of blanks only is refused as Invalid.
    QCOMPARE(store.addLocation({2, 0, "  ", "", "", ""}).error().kind, data::DbError::Kind::Invalid);
}

QTEST_GUILESS_MAIN(tst_LocationTree)
#include "tst_LocationTree.moc"
