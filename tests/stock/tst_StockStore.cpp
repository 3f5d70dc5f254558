/*
 * Tests the stock store: its SQL statement builders, its reads from a demo database, the
 * formatting of quantities and details, the comparison of item fields, and the making of
 * thumbnails from picture files. The statement tests call free functions and need no database.
 * Each database test builds a DemoFixture, checks ok(), and constructs a StockStore from the
 * fixture's escape() and lomag() connections, sometimes after changing rows with run(). Each
 * picture test writes a file into a TempFolder, calls makeThumbnail, and checks ok(), supported,
 * the image and the problem text. The statement trace file is global state, so the test that sets
 * it clears it again before it ends.
 */
#include "DemoFixture.h"
#include "DemoPictures.h"
#include "ItemComparison.h"
#include "Pictures.h"
#include "StockStore.h"
#include "TempFolder.h"

#include <StatementTrace.h>

#include <QtTest>

using namespace qnr;
using namespace qnr::stock;

// The stock items window's statements, rows and pictures, against the demo data.
class tst_StockStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchStatements_data();
    void searchStatements();
    void fixedStatements();
    void idsThatAreNotDigitsSendNothing();
    void searchFindsByPrefixAndKeepsLikeMeaning_data();
    void searchFindsByPrefixAndKeepsLikeMeaning();
    void apostropheInASearchIsData();
    void quantityColourAndFormat();
    void nullDetailsGiveEmptyBoxes();
    void itemsReportProgressAFewTimes();
    void lomagItemsByPrefixAndEscapeMatches();
    void labelViewDescribesTheLastItem();
    void comparisonMarksOnlyComparableDifferences();
    void thumbnailsOfEveryKind_data();
    void thumbnailsOfEveryKind();
    void missingAndUnsupportedPictures();
    void damagedPicturesAreNamed_data();
    void damagedPicturesAreNamed();
    void picturesBeyondTheLimitsAreNamed_data();
    void picturesBeyondTheLimitsAreNamed();
};

void tst_StockStore::searchStatements_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("description");
    // When true and a box holds text, the texts and the active filter are dropped; when true with
    // both boxes empty, nothing is sent.
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("expected"); // empty: nothing is sent

    // A part number becomes a LIKE on StkfactoryCod with a trailing %, and only active items are
    // searched.
    QTest::newRow("part number") << "AA481"
                                 << "" << false
                                 << "SELECT * FROM Stock WHERE StkfactoryCod LIKE N'AA481%' AND StkActive = 1 ORDER BY "
                                    "StkCod";
    QTest::newRow("description") << ""
                                 << "NUT" << false
                                 << "SELECT * FROM Stock WHERE StkKind LIKE N'NUT%' AND StkActive = 1 ORDER BY StkCod";
    // The description condition comes before the part condition; the whole text is compared, so
    // this order matters.
    QTest::newRow("both")
        << "MS"
        << "NUT" << false
        << "SELECT * FROM Stock WHERE StkKind LIKE N'NUT%' AND StkfactoryCod LIKE N'MS%' AND StkActive "
           "= 1 ORDER BY StkCod";
    // The tick removes both LIKE conditions and StkActive, even though the boxes still hold text.
    QTest::newRow("all items, boxes locked") << "Locked"
                                             << "Locked" << true << "SELECT * FROM Stock ORDER BY StkCod";
    // Without the tick the same texts are searched as written, with no special meaning for the
    // word.
    QTest::newRow("locked texts without the tick") << "Locked"
                                                   << "Locked" << false
                                                   << "SELECT * FROM Stock WHERE StkKind LIKE N'Locked%' AND "
                                                      "StkfactoryCod LIKE N'Locked%' AND StkActive = 1 ORDER BY StkCod";
    // The apostrophe is doubled inside the N'' literal, so it stays part of the searched text.
    QTest::newRow("apostrophe doubled") << "O'R"
                                        << "" << false
                                        << "SELECT * FROM Stock WHERE StkfactoryCod LIKE N'O''R%' AND StkActive = 1 "
                                           "ORDER BY StkCod";
    // % and _ are not escaped, so they keep their LIKE meaning; the next search test shows what
    // they match.
    QTest::newRow("percent and underscore kept") << "AA4811_%2"
                                                 << "" << false
                                                 << "SELECT * FROM Stock WHERE StkfactoryCod LIKE N'AA4811_%2%' AND "
                                                    "StkActive = 1 ORDER BY StkCod";
    // With both boxes empty no statement is built.
    QTest::newRow("nothing to search") << ""
                                       << "" << false << "";
    // The tick on its own does not send the all-items query when the boxes are empty.
    QTest::newRow("ticked but boxes emptied") << ""
                                              << "" << true << "";
}

void tst_StockStore::searchStatements()
{
    QFETCH(QString, part);
    QFETCH(QString, description);
    QFETCH(bool, all);
    QFETCH(QString, expected);
    const auto statement = searchStatement({part, description, all});
    // value_or(QString()) turns "no statement" into the empty string, which is what the "nothing
    // is sent" rows expect.
    QCOMPARE(statement.value_or(QString()), expected);
}

void tst_StockStore::fixedStatements()
{
    QCOMPARE(allItemsStatement(), QString("Select * from stock order by StkCod"));
    QCOMPARE(randomItemsStatement(), QString("Select top (150) * from stock order by NEWID()"));
    // The details check compares StkId with a quoted value and the item query uses it bare; both
    // return optionals because the id is checked first.
    QCOMPARE(detailsCheckStatement("42").value(), QString("SELECT * FROM Stock WHERE StkId ='42'"));
    QCOMPARE(itemStatement("42").value(), QString("SELECT * FROM Stock WHERE stkId =42"));
    QCOMPARE(picturesStatement("42").value(), QString("SELECT * FROM stkImages WHERE stkId =42"));
    QCOMPARE(certificatesStatement("15555").value(), QString("SELECT * FROM dbo.SearchCert(15555)"));
    // Escape matches use equality on the factory code rather than LIKE, so a prefix finds nothing.
    QCOMPARE(escapeMatchesStatement("AA48110-2"), QString("SELECT * FROM Stock WHERE stkFactoryCod=N'AA48110-2'"));
    // The apostrophe is doubled here as in the search statements.
    QCOMPARE(escapeMatchesStatement("O'RING"), QString("SELECT * FROM Stock WHERE stkFactoryCod=N'O''RING'"));
    QCOMPARE(lomagItemsStatement("AA48"),
             QString("SELECT * FROM qnrLgItems WHERE LgPartNum LIKE N'AA48%' ORDER BY LgPartNum"));
}

void tst_StockStore::idsThatAreNotDigitsSendNothing()
{
    // The second count is the number of Stock rows; the final check relies on it being 30.
    test::DemoFixture fixture(10, 30);
    QVERIFY2(fixture.ok(), qPrintable(fixture.error()));
    StockStore store(fixture.escape(), fixture.lomag());
    test::TempFolder trace;
    // While a trace file is set, any statement the store sends is written to it. Clearing it at
    // the end keeps later tests untraced.
    data::setStatementTraceFile(trace.file("trace.log"));
    // An empty id, a boolean injection and a stacked statement must each be refused as Invalid by
    // every id-taking method.
    for (const QString& id : {QString(), QString("1 OR 1=1"), QString("1;DROP TABLE Stock")}) {
        QCOMPARE(store.details(id).error().kind, data::DbError::Kind::Invalid);
        QCOMPARE(store.hasDetails(id).error().kind, data::DbError::Kind::Invalid);
        QCOMPARE(store.picturePaths(id).error().kind, data::DbError::Kind::Invalid);
        QCOMPARE(store.labelRows(id).error().kind, data::DbError::Kind::Invalid);
    }
    data::setStatementTraceFile(QString());
    // An empty trace shows the ids were refused before any statement was sent, not sent and then
    // failed.
    QCOMPARE(trace.read("trace.log"), QByteArray());
    // All 30 rows are still there, so the DROP text never ran.
    QCOMPARE(fixture.count("SELECT * FROM Stock"), 30);
}

void tst_StockStore::searchFindsByPrefixAndKeepsLikeMeaning_data()
{
    QTest::addColumn<QString>("part");
    // The factory codes found, in the order the listing returns them.
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("prefix, any case") << "qx-1" << QStringList{"QX-100", "QX-1000"};
    // _ stands for exactly one character: QX_1 matches QX-100 and QXA100 but not qx-200, whose
    // fourth character is 2.
    QTest::newRow("underscore is one character") << "QX_1" << QStringList{"QX-100", "QX-1000", "QXA100"};
    // % matches any run: QX%00 matches qx-200 as "QX", "-2", "00", and the search's own trailing %
    // allows more after it.
    QTest::newRow("percent is any text") << "QX%00" << QStringList{"QX-100", "QX-1000", "QXA100", "qx-200"};
    // The search appends %, so an exact number also finds the longer QX-1000.
    QTest::newRow("whole number is still a prefix") << "QX-100" << QStringList{"QX-100", "QX-1000"};
    // Three items share it; the third is inactive and not found.
    QTest::newRow("inactive left out") << "NAS1611-012" << QStringList{"NAS1611-012", "NAS1611-012"};
    // No match is an empty success, not an error.
    QTest::newRow("no match") << "ZZZ" << QStringList{};
}

void tst_StockStore::searchFindsByPrefixAndKeepsLikeMeaning()
{
    QFETCH(QString, part);
    QFETCH(QStringList, parts);
    test::DemoFixture fixture(10, 40);
    QVERIFY2(fixture.ok(), qPrintable(fixture.error()));
    // Items coded in the order of the expected lists; one more inactive.
    const QStringList known = {"QX-100", "QX-1000", "QXA100", "qx-200", "QX-1001"};
    // Item i gets StkId i+4 and code Ai, so ORDER BY StkCod returns these items in list order;
    // only i == 4 is made inactive.
    for (int i = 0; i < known.size(); ++i)
        QVERIFY(fixture.run(QStringLiteral("UPDATE Stock SET StkFactoryCod = '%1', StkCod = 'A%2', StkActive = %3 "
                                           "WHERE StkId = %4")
                                .arg(known[i])
                                .arg(i)
                                .arg(i == 4 ? 0 : 1)
                                .arg(i + 4)));
    StockStore store(fixture.escape(), fixture.lomag());
    // A non-empty part guarantees a statement, so dereferencing is sound. true asks for the
    // quantity column; cell 2 holds the factory code.
    const auto listing = store.items(*searchStatement({part, QString(), false}), true);
    QVERIFY(listing);
    QStringList found;
    for (const ReportRow& row : listing->rows)
        found << row.cells[2];
    QCOMPARE(found, parts);
}

void tst_StockStore::apostropheInASearchIsData()
{
    test::DemoFixture fixture(10, 30);
    QVERIFY(fixture.ok());
    // In SQL '' stores one apostrophe, so item 5's kind reads CAP, PILOT'S SEAT.
    QVERIFY(fixture.run("UPDATE Stock SET StkKind = 'CAP, PILOT''S SEAT' WHERE StkId = 5"));
    StockStore store(fixture.escape(), fixture.lomag());
    // The search text holds a raw apostrophe; it must be doubled to match item 5 alone, whose
    // StkId is in the row's tag.
    const auto listing = store.items(*searchStatement({QString(), "CAP, PILOT'S", false}), true);
    QVERIFY2(listing, qPrintable(listing ? QString() : listing.error().description));
    QCOMPARE(int(listing->rows.size()), 1);
    QCOMPARE(listing->rows[0].tag.toString(), QString("5"));
    // An apostrophe in an escape-match part number gives an empty success rather than an error.
    const auto lines = store.escapeMatches("PN'X");
    QVERIFY(lines);
    QVERIFY(lines->empty());
}

void tst_StockStore::quantityColourAndFormat()
{
    test::DemoFixture fixture(10, 30);
    QVERIFY(fixture.ok());
    // Zero, a tiny positive, a large value and a negative cover each colour and the digit
    // grouping.
    QVERIFY(fixture.run("UPDATE Stock SET StkStock = 0 WHERE StkId = 2"));
    QVERIFY(fixture.run("UPDATE Stock SET StkStock = 0.01 WHERE StkId = 3"));
    QVERIFY(fixture.run("UPDATE Stock SET StkStock = 1234567.5 WHERE StkId = 4"));
    QVERIFY(fixture.run("UPDATE Stock SET StkStock = -3 WHERE StkId = 5"));
    StockStore store(fixture.escape(), fixture.lomag());
    const auto listing = store.items("SELECT * FROM Stock WHERE StkId IN (2, 3, 4, 5) ORDER BY StkId", true);
    QVERIFY(listing);
    QCOMPARE(int(listing->rows.size()), 4);
    // Two decimals with comma grouping: 1234567.5 reads as 1,234,567.50.
    const QStringList texts = {"0.00", "0.01", "1,234,567.50", "-3.00"};
    // Red marks zero and below; any positive quantity, even 0.01, is black.
    const QList<QColor> colours = {QColor(255, 0, 0), QColor(Qt::black), QColor(Qt::black), QColor(255, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(listing->rows[size_t(i)].cells[4], texts[i]);
        QCOMPARE(listing->rows[size_t(i)].cellColors[4], colours[i]);
    }
    // The list's quick quantity format reads as the pattern in any locale, also
    // where the locale leaves out digit groups.
    QLocale ungrouped("de_DE");
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    // Three locales, including one with grouping turned off, must all give what formatNumber gives
    // for kStockQuantityPattern, across rounding and negative values.
    for (const QLocale& l : {QLocale("en_US"), QLocale("el_GR"), ungrouped})
        for (const double v : {0.01, -3.0, 1234567.5, 1234.125, -0.004, 98765432.1})
            QCOMPARE(stockQuantityFormat(l).text(v), formatNumber(v, QString::fromLatin1(kStockQuantityPattern), l));

    // The list of "All" has no quantity column.
    const auto all = store.items(allItemsStatement(), false);
    QVERIFY(all);
    // Four cells here; search listings carry a fifth, the quantity at index 4.
    QCOMPARE(all->rows[0].cells.size(), 4);

    // The details label: green above zero, red at zero.
    auto some = store.details("3");
    QVERIFY(some && *some);
    QCOMPARE((*some)->stock, QString("0.01"));
    // inStock follows the quantity being above zero, so 0.01 is in stock and 0.00 is not.
    QVERIFY((*some)->inStock);
    auto none = store.details("2");
    QVERIFY(none && *none);
    QCOMPARE((*none)->stock, QString("0.00"));
    QVERIFY(!(*none)->inStock);
}

void tst_StockStore::nullDetailsGiveEmptyBoxes()
{
    test::DemoFixture fixture(10, 30);
    QVERIFY(fixture.ok());
    // Every detail column of item 7 is set to NULL, including the quantity.
    QVERIFY(fixture.run("UPDATE Stock SET stkPLU = NULL, stkComposition = NULL, stkOrigin = NULL, stkPlace01 = NULL, "
                        "StkLine1 = NULL, stkWeight = NULL, stkNetWeight = NULL, stkWidth = NULL, stkDepth = NULL, "
                        "stkHeight = NULL, StkStock = NULL WHERE StkId = 7"));
    // Item 8 gets values that show the two-decimal, grouped format.
    QVERIFY(fixture.run("UPDATE Stock SET stkWeight = 1.5, stkWidth = 1234.25, stkNetWeight = 0.75 WHERE StkId = 8"));
    StockStore store(fixture.escape(), fixture.lomag());
    auto empty = store.details("7");
    QVERIFY(empty && *empty);
    const ItemDetails& d = **empty;
    // Each NULL becomes an empty box, not "0.00" or a placeholder.
    for (const QString& box : {d.tariff, d.eccn, d.origin, d.location, d.lines[0], d.weight, d.netWeight, d.width,
                               d.depth, d.height, d.stock})
        QCOMPARE(box, QString());
    QVERIFY(!d.partNumber.isEmpty());
    auto measured = store.details("8");
    QVERIFY(measured && *measured);
    QCOMPARE((*measured)->weight, QString("1.50"));
    // Widths use the same grouping as quantities: 1234.25 becomes 1,234.25.
    QCOMPARE((*measured)->width, QString("1,234.25"));
    QCOMPARE((*measured)->netWeight, QString("0.75"));
    // An id with no item gives no details, not a failure.
    auto missing = store.details("99999");
    QVERIFY(missing);
    QVERIFY(!*missing);
    // qnrHasDetails: 1, 0 and NULL (none).
    QCOMPARE(store.hasDetails("1").value(), true);
    QCOMPARE(store.hasDetails("2").value(), false);
    // The NULL case for item 3 reads as false, the same as 0.
    QCOMPARE(store.hasDetails("3").value(), false);
}

void tst_StockStore::itemsReportProgressAFewTimes()
{
    // 3000 Stock rows, so reporting once per row would call back 3000 times.
    test::DemoFixture fixture(10, 3000);
    QVERIFY(fixture.ok());
    StockStore store(fixture.escape(), fixture.lomag());
    QList<QPair<int, int>> calls;
    const auto listing =
        store.items(allItemsStatement(), false, [&](int done, int total) { calls << qMakePair(done, total); });
    QVERIFY(listing);
    QCOMPARE(int(listing->rows.size()), 3000);
    QVERIFY(!calls.isEmpty());
    QVERIFY2(calls.size() < 100, "progress is reported a few times a second, not per row");
    // The final call always reports all rows done, so a progress bar ends full.
    QCOMPARE(calls.last(), qMakePair(3000, 3000));
    // Ordered by item code, each row tagged with its StkId.
    QCOMPARE(listing->rows[0].cells[1], listing->rows[0].tag.toString());
}

void tst_StockStore::lomagItemsByPrefixAndEscapeMatches()
{
    test::DemoFixture fixture(10, 40);
    QVERIFY(fixture.ok());
    StockStore store(fixture.escape(), fixture.lomag());
    // An empty prefix lists every Lomag item.
    const auto all = store.lomagItems(QString());
    QVERIFY(all);
    QCOMPARE(int(all->size()), 43); // one per stock item and three the business package lacks
    // A lowercase prefix finds the three NAS1611-012 items, so matching ignores case.
    const auto some = store.lomagItems("nas1611-0");
    QVERIFY(some);
    QCOMPARE(int(some->size()), 3);
    for (const LomagItem& item : *some)
        QCOMPARE(item.partNumber, QString("NAS1611-012"));
    // The first AA48110 item carries the first demo stock code.
    QCOMPARE(store.lomagItems("AA48110").value().front().escCode, QString("ST000001"));

    // Exact match over active and inactive items, numbered from 1.
    const auto matches = store.escapeMatches("NAS1611-012");
    QVERIFY(matches);
    QCOMPARE(int(matches->size()), 3);
    QStringList numbers;
    for (const ReportRow& row : *matches)
        numbers << row.cells[0];
    QCOMPARE(numbers, QStringList({"1", "2", "3"}));
    // A part that exists only on the Lomag side matches no stock item.
    QCOMPARE(store.escapeMatches("LG-90210-1").value().size(), size_t(0));
    // A shorter number finds nothing because matching is exact.
    QCOMPARE(store.escapeMatches("NAS1611-01").value().size(), size_t(0));
}

void tst_StockStore::labelViewDescribesTheLastItem()
{
    test::DemoFixture fixture(10, 30);
    QVERIFY(fixture.ok());
    StockStore store(fixture.escape(), fixture.lomag());
    // The view has never existed: dropping it fails quietly and the view is made.
    auto first = store.labelRows("1");
    QVERIFY2(first, qPrintable(first ? QString() : first.error().description));
    // The view describes exactly one item.
    QCOMPARE(first->size(), 1);
    QCOMPARE(first->row(0).text(QStringLiteral("StkFactoryCod")), QString("AA48110-2"));
    // A second call rebuilds the view for item 4.
    auto second = store.labelRows("4");
    QVERIFY(second);
    const QString part = fixture.rows("SELECT StkFactoryCod FROM Stock WHERE StkId = 4").row(0).text(0);
    QCOMPARE(second->row(0).text(QStringLiteral("StkFactoryCod")), part);
    // The view stays in the database after the call, and it now holds item 4's part number, not
    // item 1's.
    QCOMPARE(fixture.rows("SELECT StkFactoryCod FROM dbo.zzTmpLabel").row(0).text(0), part);
}

void tst_StockStore::comparisonMarksOnlyComparableDifferences()
{
    // Entries not set here stay empty.
    ItemFields escape;
    escape[0] = "AA48110-2";
    escape[1] = "NUT, SELF-LOCKING";
    escape[3] = "ST000001";
    escape[5] = "US";
    escape[6] = "8803300000";
    escape[7] = "9A991";
    // The thirteen strings fill a LomagItem in declaration order; the part number differs from the
    // stock one only in case and a trailing blank.
    LomagItem item{"1",  "aa48110-2 ", "10", "NUT, SELF-LOCKING", "ST000002", "ALT-1", "Гайка",
                   "EA", "20",         "FR", "8803300000",        "NE",       "9A991"};
    // lomagFields places the values at ItemFields positions: the local-language name at 2, the
    // unit at 10 and the quantity at 11.
    const ItemFields lomag = lomagFields(item);
    QCOMPARE(lomag[2], QString("Гайка"));
    QCOMPARE(lomag[10], QString("EA"));
    QCOMPARE(lomag[11], QString("20"));
    const auto differ = differences(escape, lomag);
    // Case and blanks aside the part numbers agree; code and origin differ; the
    // boxes the stock row cannot fill are never marked.
    std::array<bool, kCompareFields> expected{};
    // Only the codes ST000001 and ST000002 at 3 and the origins US and FR at 5 are marked.
    expected[3] = true;
    expected[5] = true;
    QCOMPARE(differ, expected);
}

void tst_StockStore::thumbnailsOfEveryKind_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("supported");
    // Two .dib files hold BMP and PNG data, so they must be drawn even though the content does not
    // match the name.
    for (const char* file : {"side.bmp", "plate.dib", "bitmap-named.dib", "png-named.dib", "box.gif", "part.jpg",
                             "part.ico", "part.cur", "drawing.wmf"})
        QTest::newRow(file) << QString::fromLatin1(file) << true;
    // An enhanced metafile still gets a thumbnail, but it is marked unsupported.
    QTest::newRow("enhanced metafile") << "drawing.emf" << false;
    // Text under a .jpg name is unsupported rather than a failure.
    QTest::newRow("not a picture") << "notes.jpg" << false;
}

void tst_StockStore::thumbnailsOfEveryKind()
{
    QFETCH(QString, file);
    QFETCH(bool, supported);
    test::TempFolder folder;
    // A solid red picture, so any drawn thumbnail has red pixels.
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    const QString path = folder.file(file);
    if (file == "side.bmp" || file == "bitmap-named.dib")
        QVERIFY(picture.save(path, "BMP"));
    else if (file == "png-named.dib")
        QVERIFY(picture.save(path, "PNG"));
    else if (file == "plate.dib")
        QVERIFY(demo::writePackedDib(path, picture));
    else if (file == "box.gif")
        QVERIFY(demo::writeGif(path, picture));
    else if (file == "part.jpg")
        QVERIFY(picture.save(path, "JPG"));
    else if (file.endsWith(".ico") || file.endsWith(".cur"))
        QVERIFY(demo::writeIcon(path, picture, file.endsWith(".cur")));
    else if (file == "drawing.wmf")
        QVERIFY(demo::writeWindowsMetafile(path, qRgb(200, 40, 40)));
    else if (file == "drawing.emf")
        QVERIFY(demo::writeEnhancedMetafile(path));
    else
        folder.write(file, "just some notes, not a picture");

    // No limits are passed here.
    const Thumbnail thumbnail = makeThumbnail(path);
    // ok() holds for unsupported files too; they get a full-size placeholder image.
    QVERIFY(thumbnail.ok());
    QCOMPARE(thumbnail.supported, supported);
    QCOMPARE(thumbnail.image.size(), QSize(kThumbnailSize, kThumbnailSize));
    // The picture itself is drawn: red where the placeholder is grey.
    const QColor middle = thumbnail.image.pixelColor(50, 50).toRgb();
    const QColor nearEdge = thumbnail.image.pixelColor(15, 22).toRgb();
    const bool red = [&] {
        for (QColor c : {middle, nearEdge})
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                return true;
        return false;
    }();
    // Red must appear exactly when the file is supported, so a placeholder shown for a readable
    // file fails, and so does red shown for an unsupported one.
    QCOMPARE(red, supported);
}

void tst_StockStore::missingAndUnsupportedPictures()
{
    // A file that is not there gives a failed thumbnail with no image at all.
    const Thumbnail missing = makeThumbnail("/nonexistent/folder/part.jpg");
    QVERIFY(!missing.ok());
    QVERIFY(missing.image.isNull());
    // pictureKind decides from the leading bytes, not from a file name.
    QCOMPARE(pictureKind(QByteArray("BM\x10\0", 4)), PictureKind::Raster);
    QCOMPARE(pictureKind(QByteArray("\x28\0\0\0", 4)), PictureKind::PackedBitmap);
    QCOMPARE(pictureKind(QByteArray("\xD7\xCD\xC6\x9A", 4)), PictureKind::WindowsMetafile);
    // Empty data is Unknown.
    QCOMPARE(pictureKind(QByteArray()), PictureKind::Unknown);
}

void tst_StockStore::damagedPicturesAreNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("kept"); // the share of the file left
    // Each format appears twice, whole and cut to 60% of its length.
    for (const char* file : {"side.bmp", "plate.dib", "part.jpg", "box.png", "box.gif"}) {
        QTest::newRow(qPrintable(QString(file) + " whole")) << QString(file) << 1.0;
        QTest::newRow(qPrintable(QString(file) + " cut short")) << QString(file) << 0.6;
    }
}

// A picture file cut short (a copy that stopped) is named as damaged, never drawn
// grey or with another picture's pixels.
void tst_StockStore::damagedPicturesAreNamed()
{
    QFETCH(QString, file);
    QFETCH(double, kept);
    test::TempFolder folder;
    QImage picture(240, 160, QImage::Format_RGB32);
    // Each pixel takes a colour from its position, so the file holds varied data rather than one
    // repeated colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    const QString path = folder.file(file);
    if (file == "plate.dib")
        QVERIFY(demo::writePackedDib(path, picture));
    else if (file == "box.gif")
        QVERIFY(demo::writeGif(path, picture));
    else
        QVERIFY(picture.save(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // A kept share of 1.0 leaves the size unchanged.
    QVERIFY(f.resize(qint64(f.size() * kept)));
    f.close();
    const Thumbnail thumbnail = makeThumbnail(path);
    // kept comes straight from the data rows, so the exact comparison with 1.0 is sound.
    if (kept == 1.0) {
        QVERIFY2(thumbnail.ok(), qPrintable(thumbnail.problem));
        QVERIFY(!thumbnail.image.isNull());
    } else {
        QVERIFY(!thumbnail.ok());
        // A cut file must fail, name itself damaged and give no image, so no partial picture is
        // shown.
        QVERIFY2(thumbnail.problem.contains("damaged"), qPrintable(thumbnail.problem));
        QVERIFY(thumbnail.image.isNull());
    }
}

void tst_StockStore::picturesBeyondTheLimitsAreNamed_data()
{
    QTest::addColumn<QString>("file");
    // Seconds the metafile converter may run before it is stopped.
    QTest::addColumn<int>("converterSeconds");
    QTest::addColumn<QString>("problem"); // empty: shown
    // 2 << 30 bytes is 2,147,483,648, a file too large to read before any decoding starts.
    QTest::newRow("a 2 GB disk image named .jpg") << "image.jpg" << 5 << "the file is too large";
    QTest::newRow("a bitmap of 9000 x 8000 pixels")
        << "scan.bmp" << 5 << "the picture is too large to show (9000 x 8000";
    QTest::newRow("a packed bitmap of 9000 x 8000")
        << "scan.dib" << 5 << "the picture is too large to show (9000 x 8000";
    QTest::newRow("a photo of 4000 x 3000 pixels") << "photo.jpg" << 5 << "";
    QTest::newRow("a metafile libwmf cannot read")
        << "broken.wmf" << 5 << "the metafile cannot be read (wmf with bizarre";
    QTest::newRow("a conversion that takes too long") << "drawing.wmf" << 0 << "did not finish in 0 seconds";
}

// Pictures that would take the program's memory or time for a 100-pixel square
// are named with the reason, never half-read, and never hold up the others.
void tst_StockStore::picturesBeyondTheLimitsAreNamed()
{
    QFETCH(QString, file);
    QFETCH(int, converterSeconds);
    QFETCH(QString, problem);
    test::TempFolder folder;
    const QString path = folder.file(file);
    // Writes a header and then extends the file, so huge test files cost almost no disk space.
    auto sparse = [&](const QByteArray& head, qint64 size) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(head);
        QVERIFY(f.resize(size)); // the rest reads as zeros and takes no space
    };
    // Little-endian bytes of v: le(9000, 4) gives 0x28 0x23 0x00 0x00.
    auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    // A 40-byte bitmap info header: size 40, width 9000, height 8000, one plane, 24 bits per
    // pixel, and six zero fields.
    const QByteArray info = le(40, 4) + le(9000, 4) + le(8000, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(0, 4) +
                            le(0, 4) + le(0, 4) + le(0, 4) + le(0, 4);
    // 9000 × 3 bytes per row × 8000 rows is 216,000,000 bytes; the qint64 cast comes before the
    // multiplication by 8000.
    const qint64 pixels = qint64(9000 * 3) * 8000;
    if (file == "image.jpg") {
        sparse("\xFF\xD8\xFF\xE0", qint64(2) << 30);
    } else if (file == "scan.bmp") {
        // The 14-byte file header plus the 40-byte info header put the pixels at offset 54, and
        // the file is 54 + pixels long.
        sparse("BM" + le(quint32(54 + pixels), 4) + le(0, 4) + le(54, 4) + info, 54 + pixels);
    } else if (file == "scan.dib") {
        // A packed bitmap has no file header, so its pixels follow the 40-byte info header
        // directly.
        sparse(info, 40 + pixels);
    } else if (file == "photo.jpg") {
        // 4000 × 3000 must be within the limits, since this row expects the photo to be shown.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        QVERIFY(photo.save(path, "JPG"));
    } else if (file == "broken.wmf") {
        QVERIFY(demo::writeWindowsMetafile(path, qRgb(200, 40, 40)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(22 + 18); // the first record's size, after the two headers
        // A record size far larger than the file makes the metafile unreadable.
        f.write(le(0x7FFFFFF0u, 4));
    } else {
        // A valid metafile; with a 0-second limit its conversion must still be stopped and named.
        QVERIFY(demo::writeWindowsMetafile(path, qRgb(200, 40, 40)));
    }
    PictureLimits limits;
    // Only the converter time is changed; the other limits keep their defaults.
    limits.converterSeconds = converterSeconds;
    const Thumbnail thumbnail = makeThumbnail(path, limits);
    if (problem.isEmpty()) {
        QVERIFY2(thumbnail.ok(), qPrintable(thumbnail.problem));
        const QColor middle = thumbnail.image.pixelColor(50, 50).toRgb();
        // The photo's red middle shows it was drawn and not replaced by the placeholder.
        QVERIFY(middle.red() > 150 && middle.green() < 90);
    } else {
        QVERIFY2(thumbnail.problem.contains(problem), qPrintable(thumbnail.problem));
        // On any limit the image is null, so nothing is half-read or shown.
        QVERIFY(thumbnail.image.isNull());
    }
}

// QTEST_MAIN supplies main(); the .moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(tst_StockStore)
#include "tst_StockStore.moc"
