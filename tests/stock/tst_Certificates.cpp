/*
 * Qt Test cases for the certificate checks of stock notes: the text and path rules behind them,
 * PdfMerger working on real files, and the frmChk4Certs window driven as a user would drive it.
 * The window tests build a test::WindowSession, construct the form on its context and press
 * buttons found by object name; most of them start with listNote so that a note and its items are
 * loaded. Dialogs take their answers from a queue filled beforehand with setNextAnswer and are
 * recorded for checking, and opened files and folders are recorded by the session's fakes.
 * Background work is awaited with QTRY_VERIFY_WITH_TIMEOUT on busy().
 */
#include "CertificatesStore.h"
#include "DemoPictures.h"
#include "frmChk4Certs.h"
#include "PdfMerger.h"
#include "PdfPages.h"
#include "PdfReader.h"
#include "ReportList.h"
#include "StockWindows.h"
#include "TempFolder.h"
#include "WindowSession.h"

#include <Messages.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>

using namespace qnr;
using namespace qnr::stock;
using test::child;

namespace {

// Builds count items numbered from 1, with part number PN-i, certificate C-i and a quantity of i %
// 7 + 1, so item 7 has quantity 1 and item 13 has quantity 7.
std::vector<NoteItem> numberedItems(int count)
{
    std::vector<NoteItem> items;
    for (int i = 1; i <= count; ++i)
        items.push_back({QString::number(i), QString("PN-%1").arg(i), "NUT", QString::number(i % 7 + 1), "L1",
                         QString("C-%1").arg(i), "B1", "SO-1"});
    return items;
}

// A one-page PDF with its name on it.
void writeNamedPdf(const QString& path, const QString& text)
{
    // A resolution of 72 makes the painter's units PDF points, so the text sits 50 pt in from the
    // left and 100 pt down.
    QPdfWriter writer(path);
    writer.setResolution(72);
    // The painter is destroyed before the writer, which ends painting and completes the file
    // before the function returns.
    QPainter painter(&writer);
    painter.drawText(QPointF(50, 100), text);
}

// Finds the note in the combo as a user picks it, and lists its items.
void listNote(frmChk4Certs& window, const QString& gin)
{
    // The note is chosen by its text; findText gives -1 for a text that is not listed, which
    // leaves the combo with no selection.
    auto* combo = child<QComboBox>(&window, "cmbGINSearch");
    combo->setCurrentIndex(combo->findText(gin));
    // cmdFillGrid loads the chosen note and cmdFillGIN then lists its items. Pressed without a
    // note, cmdFillGIN only shows findNoteFirst, so this order is needed.
    child<QPushButton>(&window, "cmdFillGrid")->click();
    child<QPushButton>(&window, "cmdFillGIN")->click();
    // Listing runs in the background; the wait allows up to 60 s for busy() to turn false.
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
}

} // namespace

class tst_Certificates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ginFolderRule_data();
    void ginFolderRule();
    void statementsAndTexts();
    void contentsBlocksOf45_data();
    void contentsBlocksOf45();
    void mergeKeepsOrderAndLeavesOutWhatCannotGoIn();
    void watermarkOnEveryPageAndNoHalfWrittenFile();
    void stoppedWorkKeepsWhatWasThere();
    void aHugeFileNamedPdfIsNotRead();
    void findByComboAndByNumber();
    void itemsWithTheirFileStatus();
    void singleCertificateCheckAndCommand2();
    void contentsPagesWrittenAndReadBack_data();
    void contentsPagesWrittenAndReadBack();
    void packWithWatermarkAfterAskingAboutTheLeftOut();
    void packStoppedKeepsTheOldPack();
    void packCancelledByTheUser();
    void copyToFolderAndOpenIt();
    void createMergesIntoTheTmpFolder();
    void withoutTheWarehouseDatabase();
    void failedLookupIsLoggedUnderItsProcedure();
};

void tst_Certificates::ginFolderRule_data()
{
    QTest::addColumn<QString>("gin");
    QTest::addColumn<QString>("name");
    // The folder name is the text before ' - ', trimmed, with '/' turned into '-'. Only ' - ' with
    // its blanks splits the text, so the dash in 'VUZA-2' does not.
    QTest::newRow("the usual text") << "GIN123/21 - VUZA"
                                    << "GIN123-21";
    QTest::newRow("short number") << "GIN7/22 - VUZA"
                                  << "GIN7-22";
    QTest::newRow("blanks around") << "  GIN8/23 - VUZA  "
                                   << "GIN8-23";
    QTest::newRow("dash in the client part") << "GIN9/23 - VUZA-2"
                                             << "GIN9-23";
    // Without the ' - ' separator, as with an empty text, there is no folder name.
    QTest::newRow("no ' - '") << "GIN10/23 VUZA"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_Certificates::ginFolderRule()
{
    QFETCH(QString, gin);
    QFETCH(QString, name);
    QCOMPARE(ginFolderName(gin), name);
}

void tst_Certificates::statementsAndTexts()
{
    QCOMPARE(notesStatement(), QString("SELECT * FROM qnrListGINwithCustomers"));
    // A quote inside a note's text is doubled, so O'X becomes O''X, and an item number that is not
    // plain digits gives no statement at all.
    QCOMPARE(noteStatement("GIN1/26 - VUZA"),
             QString("SELECT * FROM qnrListGINwithCustomers WHERE GIN=N'GIN1/26 - VUZA'"));
    QCOMPARE(noteStatement("O'X"), QString("SELECT * FROM qnrListGINwithCustomers WHERE GIN=N'O''X'"));
    QCOMPARE(noteItemsStatement("15555").value(), QString("SELECT * FROM dbo.SearchCert(15555)"));
    QVERIFY(!noteItemsStatement("1)--").has_value());
    QCOMPARE(noteTextFor("123", "21"), QString("GIN123/21 - VUZA"));
    // The folder path takes its year from the note's date, here 2022, and ends with a backslash.
    QCOMPARE(ginFolderPath({"1", QDate(2022, 3, 5), "GIN7/22 - VUZA", "X"}),
             QString("W:\\Warehouse GIN Clients\\2022\\GIN7-22\\"));
    QCOMPARE(certificatePath("CERT-1"), QString("W:\\Parts Cerificates\\Current\\CERT-1.pdf"));
    QCOMPARE(contentsLine(7, {"7", "AA48110-2", "NUT", "3", "", "C-77", "", ""}),
             QString("  7. Part Number : AA48110-2 x 3, Qty Certificate No. C-77\r\n"));
    // A single contents page is labelled 'Page - 1'; with more pages the label is 'Page n/total'.
    QCOMPARE(contentsPageLabel(1, 1), QString("Page - 1"));
    QCOMPARE(contentsPageLabel(2, 5), QString("Page 2/5"));
    QCOMPARE(watermarkText("GIN123/21 - VUZA", "05/03/2021"),
             QString("Quinor Aviation Ltd - ***GIN123/21 - VUZA*** Certificate of Approval on 05/03/2021 *** TRUE "
                     "COPY ***"));
}

void tst_Certificates::contentsBlocksOf45_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("linesPerPage");
    // Each block is one contents page of up to 45 lines. No items still give one empty block, and
    // 200 items give 4 × 45 = 180 lines plus 20 on a fifth page.
    QTest::newRow("none") << 0 << QList<int>{0};
    QTest::newRow("44") << 44 << QList<int>{44};
    QTest::newRow("45: one full page") << 45 << QList<int>{45};
    QTest::newRow("46") << 46 << QList<int>{45, 1};
    QTest::newRow("135") << 135 << QList<int>{45, 45, 45};
    QTest::newRow("200: five pages") << 200 << QList<int>{45, 45, 45, 45, 20};
}

void tst_Certificates::contentsBlocksOf45()
{
    QFETCH(int, items);
    QFETCH(QList<int>, linesPerPage);
    const QStringList blocks = contentsBlocks(numberedItems(items));
    QList<int> counts;
    for (const QString& block : blocks)
        counts << int(block.count("\r\n"));
    QCOMPARE(counts, linesPerPage);
    // Numbering runs on across pages: the second block starts at item 46, not at 1.
    if (items > 45)
        QVERIFY(blocks[1].startsWith("  46. Part Number : PN-46 x "));
}

void tst_Certificates::mergeKeepsOrderAndLeavesOutWhatCannotGoIn()
{
    test::TempFolder folder;
    // Three good one-page PDFs, then files that should each be refused for a different reason:
    // missing, damaged, encrypted, and plain text under a .pdf name.
    for (const char* name : {"one", "two", "three"})
        writeNamedPdf(folder.file(QString(name) + ".pdf"), QString("certificate %1").arg(name));
    QVERIFY(demo::writeDamagedPdf(folder.file("damaged.pdf")));
    writeNamedPdf(folder.file("locked.pdf"), "locked");
    QVERIFY(demo::encryptPdf(folder.file("locked.pdf"), "secret"));
    folder.write("notes.pdf", "these are notes, not a PDF");

    PdfMerger merger;
    // Files are added in this order, with the good ones among the bad; the checks below expect
    // both the problems and the pages to follow it.
    for (const char* name : {"three", "missing", "one", "damaged", "locked", "notes", "two"})
        merger.add(folder.file(QString(name) + ".pdf"));
    QList<QPair<int, int>> steps;
    // Progress counts every file, the failed ones included, so the last step is (7, 7).
    const auto problems = merger.open([&](int done, int total) { steps << qMakePair(done, total); });
    QStringList left;
    for (const PdfProblem& p : problems)
        left << QFileInfo(p.path).fileName() + ": " + p.reason;
    // The problems come in the order the files were added, each with its path and a reason.
    QCOMPARE(left.size(), 4);
    QVERIFY(left[0].startsWith("missing.pdf: not there"));
    QVERIFY(left[1].startsWith("damaged.pdf: not a readable PDF"));
    QCOMPARE(left[2], QString("locked.pdf: encrypted"));
    QVERIFY(left[3].startsWith("notes.pdf: not a readable PDF"));
    QCOMPARE(steps.last(), qMakePair(7, 7));

    // merge returns the page count or an error text; only the three readable files give pages, in
    // the order they were added: three, one, two.
    const auto pages = merger.merge(folder.file("out.pdf"));
    QVERIFY2(pages, qPrintable(pages ? QString() : pages.error()));
    QCOMPARE(*pages, 3);
    const test::PdfPages pdf = test::readPdf(folder.file("out.pdf"));
    QCOMPARE(pdf.count(), 3);
    QVERIFY(pdf.texts[0].contains("certificate three"));
    QVERIFY(pdf.texts[1].contains("certificate one"));
    QVERIFY(pdf.texts[2].contains("certificate two"));
    // The merger reports the qpdf library it runs on, and this expects major version 11.
    QVERIFY(PdfMerger::libraryVersion().startsWith("qpdf 11"));
}

// Stopped while opening, nothing is opened; stopped while writing, the earlier
// output is as it was and no ".part" is left.
void tst_Certificates::stoppedWorkKeepsWhatWasThere()
{
    test::TempFolder folder;
    for (int i = 0; i < 6; ++i)
        writeNamedPdf(folder.file(QString("c%1.pdf").arg(i)), QString("certificate %1").arg(i));
    PdfMerger merger;
    for (int i = 0; i < 6; ++i)
        merger.add(folder.file(QString("c%1.pdf").arg(i)));
    int opened = 0;
    // The stop function is consulted as opening goes on. Once two files are opened it answers
    // true, and open ends with no problems, yet merge then finds no readable file.
    QVERIFY(merger.open([&](int done, int) { opened = done; }, [&] { return opened >= 2; }).empty());
    QCOMPARE(opened, 2);
    QCOMPARE(merger.merge(folder.file("out.pdf")).error(), QString("There is no readable PDF file to merge."));

    // Opening again without a stop function takes in all six files.
    QVERIFY(merger.open().empty());
    folder.write("out.pdf", "the earlier pack");
    int steps = 0;
    // Stopped after the first progress step, merge fails with stoppedText; the checks then show
    // the target untouched and no '.part' beside it.
    const auto stopped = merger.merge(
        folder.file("out.pdf"), PdfWatermark{"TRUE COPY"}, [&](int) { ++steps; }, [&] { return steps >= 1; });
    QVERIFY(!stopped);
    QCOMPARE(stopped.error(), PdfMerger::stoppedText());
    QCOMPARE(folder.read("out.pdf"), QByteArray("the earlier pack"));
    QVERIFY(!QFile::exists(folder.file("out.pdf.part")));
    // Not stopped, the same merger still writes the whole pack.
    const auto written = merger.merge(folder.file("out.pdf"), PdfWatermark{"TRUE COPY"}, {}, [] { return false; });
    QVERIFY(written);
    QCOMPARE(test::readPdf(folder.file("out.pdf")).count(), 6);
}

// A disk image of 2 GB named .pdf among the certificates is left out at once,
// not read to its end looking for pieces of a PDF.
void tst_Certificates::aHugeFileNamedPdfIsNotRead()
{
    test::TempFolder folder;
    writeNamedPdf(folder.file("good.pdf"), "certificate");
    QFile huge(folder.file("image.pdf"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // qint64(2) << 30 is 2 147 483 648 bytes.
    QVERIFY(huge.resize(qint64(2) << 30)); // sparse: no disk space taken
    huge.close();
    PdfMerger merger;
    merger.add(folder.file("image.pdf"));
    merger.add(folder.file("good.pdf"));
    // Only the oversized file is refused, as not a readable PDF, and the good one still merges to
    // a single page.
    const auto problems = merger.open();
    QCOMPARE(problems.size(), size_t(1));
    QCOMPARE(QFileInfo(problems[0].path).fileName(), QString("image.pdf"));
    QVERIFY(problems[0].reason.startsWith("not a readable PDF"));
    QCOMPARE(*merger.merge(folder.file("out.pdf")), 1);
}

void tst_Certificates::watermarkOnEveryPageAndNoHalfWrittenFile()
{
    test::TempFolder folder;
    PdfPages drawn;
    // After newPages(2) the drawing has pages 1 to 3, as the loop selects them; with cert.pdf
    // added, the pack comes to four pages.
    drawn.newPages(2);
    for (int p = 1; p <= 3; ++p) {
        drawn.selectPage(p);
        drawn.drawText(10, 770, QString("drawn page %1").arg(p));
    }
    QVERIFY(drawn.saveToFile(folder.file("drawn.pdf")));
    writeNamedPdf(folder.file("cert.pdf"), "certificate");
    PdfMerger merger;
    merger.add(folder.file("drawn.pdf"));
    merger.add(folder.file("cert.pdf"));
    QVERIFY(merger.open().empty());
    const QString text = watermarkText("GIN5/26 - VUZA", "01/12/2026");
    const auto pages = merger.merge(folder.file("pack.pdf"), PdfWatermark{text});
    QVERIFY(pages);
    QCOMPARE(*pages, 4);
    const test::PdfPages pdf = test::readPdf(folder.file("pack.pdf"));
    QCOMPARE(pdf.count(), 4);
    for (int p = 0; p < 4; ++p) {
        // Extracted text may break the stamp across lines, so the page text is simplified before
        // it is searched; exactly one 'TRUE COPY' per page shows that each page is stamped once.
        QVERIFY2(pdf.texts[p].simplified().contains(text), qPrintable(pdf.texts[p]));
        QCOMPARE(pdf.texts[p].count("TRUE COPY"), 1);
    }
    QVERIFY(pdf.texts[0].contains("drawn page 1") && pdf.texts[3].contains("certificate"));
    // The stamp uses Times (or its metric twin), embedded.
    QProcess fonts;
    fonts.start("pdffonts", {folder.file("pack.pdf")});
    QVERIFY(fonts.waitForFinished(20000));
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    bool serifEmbedded = false;
    for (const QString& line : fontList.split('\n')) {
        const QStringList cells = line.simplified().split(' ');
        // name type... encoding emb sub uni object generation
        if ((line.contains("LiberationSerif") || line.contains("Times")) && cells.size() >= 6)
            serifEmbedded = cells[cells.size() - 5] == "yes";
    }
    QVERIFY2(serifEmbedded, qPrintable(fontList));

    // A place that cannot be written (its folder is a file): an error, and neither
    // the file nor a part of it.
    folder.write("plain-file", "x");
    // A path under a plain file cannot be created, so merge has to fail with a non-empty error.
    const auto failed = merger.merge(folder.file("plain-file/pack.pdf"));
    QVERIFY(!failed);
    QVERIFY(!failed.error().isEmpty());
    QVERIFY(!QFile::exists(folder.file("plain-file/pack.pdf.part")));
    // An earlier pack is not touched by a failed one.
    QVERIFY(QFile::exists(folder.file("pack.pdf")));
}

void tst_Certificates::findByComboAndByNumber()
{
    test::WindowSession s(10, 40);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    auto* combo = child<QComboBox>(&window, "cmbGINSearch");
    // With this session the combo lists 29 notes, and GIN25/26 is at index 24.
    QCOMPARE(combo->count(), 29);
    QCOMPARE(combo->itemText(24), QString("GIN25/26 - VUZA"));
    combo->setCurrentIndex(24);
    // cmdFillGrid puts the note's number, date and text into Label7, Label8 and Label9.
    child<QPushButton>(&window, "cmdFillGrid")->click();
    QCOMPARE(child<QLabel>(&window, "Label7")->text(), QString("15555"));
    QCOMPARE(child<QLabel>(&window, "Label8")->text(), QString("06/12/2026"));
    QCOMPARE(child<QLabel>(&window, "Label9")->text(), QString("GIN25/26 - VUZA"));
    QVERIFY(!child<QLabel>(&window, "Label10")->text().isEmpty());

    auto* number = child<QLineEdit>(&window, "txtGIN");
    auto* year = child<QLineEdit>(&window, "txtGINYear");
    // The boxes start with their hint as their actual text.
    QCOMPARE(number->text(), QString("GIN Number"));
    QCOMPARE(year->text(), QString("YY"));
    QCOMPARE(child<QLineEdit>(&window, "txtCertNumber")->text(), QString("Certificate Number"));
    number->setText("29");
    year->setText("26");
    // Command4 finds a note by number and year, here 29 and 26 for GIN29/26.
    child<QPushButton>(&window, "Command4")->click();
    QCOMPARE(child<QLabel>(&window, "Label7")->text(), QString("15559"));
    // A number and year of no note: the previous note stays.
    number->setText("99");
    // The miss shows no dialog either, as the empty message list below confirms.
    child<QPushButton>(&window, "Command4")->click();
    QCOMPARE(child<QLabel>(&window, "Label9")->text(), QString("GIN29/26 - VUZA"));
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

void tst_Certificates::itemsWithTheirFileStatus()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    // Listing before any note is chosen only shows findNoteFirst, which is cleared before the real
    // run.
    child<QPushButton>(&window, "cmdFillGIN")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::findNoteFirst().text});
    s.fakes.dialogs.clear();
    listNote(window, "GIN28/26 - VUZA");
    const ReportListModel* items = window.itemsList()->listModel();
    const ReportListModel* files = window.fileList()->listModel();
    // GIN28/26 has 46 items, one more than a full contents page, and the file list has a row for
    // each of them.
    QCOMPARE(items->rowCount(), 46);
    QCOMPARE(files->rowCount(), 46);
    QCOMPARE(items->columnCount(), 9);
    QCOMPARE(items->headerData(6, Qt::Horizontal).toString(), QString("File Status"));
    QCOMPARE(window.panelText(), QString("Records : 46"));
    int missing = 0;
    for (int r = 0; r < 46; ++r) {
        const QString certificate = items->text(r, 5);
        // The expected status comes from the file itself under the fixture's W drive folder: 'Ok'
        // when it is there and 'No Found' when it is not, spelled as the window spells it.
        const bool there = QFile::exists(s.fixture.file("drives/W/Parts Cerificates/Current/" + certificate + ".pdf"));
        QCOMPARE(items->text(r, 6), there ? QString("Ok") : QString("No Found"));
        QCOMPARE(files->text(r, 0), QString());
        QCOMPARE(files->text(r, 1), certificate);
        // The file list repeats the certificate and its status in columns 1 and 2 and leaves
        // column 0 empty.
        QCOMPARE(files->text(r, 2), items->text(r, 6));
        missing += there ? 0 : 1;
    }
    // At least four certificates are missing in this fixture, so both statuses are exercised.
    QVERIFY(missing >= 4);
    QCOMPARE(items->text(0, 0), QString("1"));
    // The columns fit their values and headers.
    QHeaderView* header = window.itemsList()->horizontalHeader();
    const QFontMetrics metrics(window.itemsList()->font());
    // Columns are sized to fit: the certificate column is at least as wide as its first value, and
    // the batch column at least as wide as its header.
    QVERIFY(header->sectionSize(5) >= metrics.horizontalAdvance(items->text(0, 5)));
    QVERIFY(header->sectionSize(7) >= metrics.horizontalAdvance("Batch Number"));
}

void tst_Certificates::singleCertificateCheckAndCommand2()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    auto* box = child<QLineEdit>(&window, "txtCertNumber");
    // Command5 checks a single certificate number on its own, with no note listed.
    box->setText("CERT-15555-1");
    child<QPushButton>(&window, "Command5")->click();
    box->setText("CERT-NOWHERE");
    child<QPushButton>(&window, "Command5")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList({"Exist in the folder", "NOT FOUND"}));
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Certification"));
    // The two captions differ, 'Certification' and 'Certication', and are checked exactly as the
    // window shows them.
    QCOMPARE(s.fakes.dialogs.messages[1].caption, QString("Certication"));
    QCOMPARE(s.fakes.dialogs.messages[1].icon, MessageIcon::Critical);

    listNote(window, "GIN25/26 - VUZA");
    // On GIN25/26, Command2 shows 3 in Label2 and the first two certificate numbers in Label3 and
    // Label4.
    child<QPushButton>(&window, "Command2")->click();
    QCOMPARE(child<QLabel>(&window, "Label2")->text(), QString("3"));
    QCOMPARE(child<QLabel>(&window, "Label3")->text(), QString("CERT-15555-1"));
    QCOMPARE(child<QLabel>(&window, "Label4")->text(), QString("CERT-15555-2"));
}

void tst_Certificates::contentsPagesWrittenAndReadBack_data()
{
    QTest::addColumn<QString>("gin");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<int>("firstLineOfLastPage");
    // The rows follow contentsBlocks: 44 and 45 items fit on one page labelled 'Page - 1', 46
    // items start a second page at item 46, and 200 items give five pages, the last starting at 4
    // × 45 + 1 = 181.
    QTest::newRow("44 items") << "GIN26/26 - VUZA" << 1 << "Page - 1" << 1;
    QTest::newRow("45 items") << "GIN27/26 - VUZA" << 1 << "Page - 1" << 1;
    QTest::newRow("46 items") << "GIN28/26 - VUZA" << 2 << "Page 2/2" << 46;
    QTest::newRow("200 items") << "GIN29/26 - VUZA" << 5 << "Page 5/5" << 181;
}

void tst_Certificates::contentsPagesWrittenAndReadBack()
{
    QFETCH(QString, gin);
    QFETCH(int, pages);
    QFETCH(QString, lastLabel);
    QFETCH(int, firstLineOfLastPage);
    test::WindowSession s(10, 40);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    listNote(window, gin);
    // Command6_Click writes the contents to ToC_Certs.pdf in the window's work folder, and reports
    // through its return value and two messages.
    QVERIFY(window.Command6_Click());
    const QString path = window.workFile("ToC_Certs.pdf");
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             QStringList({"Library version: " + PdfMerger::libraryVersion(),
                          "File " + QDir::toNativeSeparators(path) + " written successfully."}));
    const test::PdfPages pdf = test::readPdf(path);
    QCOMPARE(pdf.count(), pages);
    // The first page is A4 in points, 595 by 842.
    QCOMPARE(pdf.sizes[0].toSize(), QSize(595, 842));
    const int items = window.itemsList()->listModel()->rowCount();
    int linesSeen = 0;
    for (int p = 0; p < pages; ++p) {
        const QString& text = pdf.texts[p];
        QVERIFY(text.contains("Quinor Aviation Ltd. - Warehouse"));
        QVERIFY(text.contains("Date:11/12/2026"));
        linesSeen += int(text.count(". Part Number : "));
        // Every page carries the header and the date and no more than 45 item lines, and the item
        // lines of all pages together must equal the listed items.
        QVERIFY(text.count(". Part Number : ") <= 45);
    }
    QCOMPARE(linesSeen, items);
    QVERIFY(pdf.texts[0].contains("List of items from the " + gin + " on the date on "));
    QVERIFY(pdf.texts.last().contains(lastLabel));
    QVERIFY2(pdf.texts.last().contains(QString("%1. Part Number : ").arg(firstLineOfLastPage)),
             qPrintable(pdf.texts.last()));
    QVERIFY(pdf.texts.last().contains(QString("%1. Part Number : ").arg(items)));
}

void tst_Certificates::packWithWatermarkAfterAskingAboutTheLeftOut()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    listNote(window, "GIN25/26 - VUZA");
    s.fakes.dialogs.clear();
    // Four answers are queued in the order the dialogs come: three messages answered Ok, then the
    // question about the left-out certificates answered Yes.
    s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    const QStringList said = s.fakes.dialogs.messageTexts();
    QCOMPARE(said.size(), 4);
    // The pack first writes the contents (version and success messages), then merges (version
    // again), then asks about the files it could not take in, naming only those.
    QVERIFY(said[0].startsWith("Library version: "));
    QVERIFY(said[1].endsWith(" written successfully."));
    QVERIFY(said[2].startsWith("Library version: "));
    QVERIFY(said[3].contains("CERT-15555-2.pdf: not a readable PDF"));
    QVERIFY(said[3].contains("CERT-15555-3.pdf: encrypted"));
    QVERIFY(!said[3].contains("CERT-15555-1"));

    const QString pack = window.workFile("Paperwork.pdf");
    // The finished pack is opened once through the shell, and neither the temporary merge file nor
    // a '.part' remains.
    QCOMPARE(s.fakes.shell.opened, QStringList{pack});
    QVERIFY(!QFile::exists(window.workFile("tmpPaperwork.pdf")));
    QVERIFY(!QFile::exists(pack + ".part"));
    const test::PdfPages pdf = test::readPdf(pack);
    QCOMPARE(pdf.count(), 2); // the contents and the one good certificate
    // The stamp carries the note's date, the same date Label8 shows for GIN25/26.
    const QString stamp = "Quinor Aviation Ltd - ***GIN25/26 - VUZA*** Certificate of Approval on 06/12/2026 *** "
                          "TRUE COPY ***";
    for (const QString& page : pdf.texts)
        QVERIFY2(page.simplified().contains(stamp), qPrintable(page));
    QVERIFY(pdf.texts[0].contains("List of items from the GIN25/26 - VUZA"));
    QVERIFY(pdf.texts[1].contains("CERT-15555-1"));

    // The 200 items of a note: the certificates in the note's order after the contents.
    test::WindowSession big(10, 40, true);
    frmChk4Certs second(*big.context, stock::stockStores(*big.context));
    listNote(second, "GIN29/26 - VUZA");
    // Three Ok answers and then a Yes take this pack past its messages and its question.
    for (int i = 0; i < 3; ++i)
        big.fakes.dialogs.setNextAnswer(Answer::Ok);
    big.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(&second, "Command3")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!second.busy(), 60000);
    const test::PdfPages all = test::readPdf(second.workFile("Paperwork.pdf"));
    QStringList present;
    for (int r = 0; r < 200; ++r)
        if (second.fileList()->listModel()->text(r, 2) == "Ok")
            present << second.fileList()->listModel()->text(r, 1);
    // The contents of 200 items take five pages, so the certificate pages start at index 5, one
    // for each present certificate in list order.
    QCOMPARE(all.count(), 5 + present.size());
    for (int i = 0; i < present.size(); ++i)
        QVERIFY2(all.texts[5 + i].contains(present[i] + "\n") || all.texts[5 + i].trimmed().contains(present[i]),
                 qPrintable(present[i]));
    QVERIFY(all.texts.last().simplified().contains("TRUE COPY"));
}

// "Make the pack without them?" answered No: the earlier pack is still there, whole;
// answered Yes, the new one takes its place. A ".part" a killed run left is gone.
void tst_Certificates::packStoppedKeepsTheOldPack()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    listNote(window, "GIN25/26 - VUZA");
    // An earlier pack and a stale '.part' are put in place before the run.
    QFile old(window.workFile("Paperwork.pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile stale(window.workFile("Paperwork.pdf.part"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("half a pack");
    stale.close();
    for (int i = 0; i < 3; ++i)
        s.fakes.dialogs.setNextAnswer(Answer::Ok);
    // Answering No to the question about the left-out certificates stops the pack: the earlier
    // file stays as it was and nothing is opened.
    s.fakes.dialogs.setNextAnswer(Answer::No);
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    QCOMPARE(s.folder.read("Paperwork.pdf"), QByteArray("old"));
    QVERIFY(s.fakes.shell.opened.isEmpty());

    s.fakes.dialogs.clear();
    for (int i = 0; i < 3; ++i)
        s.fakes.dialogs.setNextAnswer(Answer::Ok);
    // Answered Yes this time, a real PDF replaces the old one, the stale '.part' is gone, and the
    // pack is opened once.
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    QVERIFY(s.folder.read("Paperwork.pdf").startsWith("%PDF"));
    QVERIFY(!QFile::exists(window.workFile("Paperwork.pdf.part")));
    QCOMPARE(s.fakes.shell.opened.size(), 1);
}

// Cancel while the pack is made: the window says the pack was stopped, the
// earlier pack is as it was, nothing opens, and the commands work again.
void tst_Certificates::packCancelledByTheUser()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    listNote(window, "GIN29/26 - VUZA");
    s.folder.write("Paperwork.pdf", "the earlier pack");
    s.fakes.dialogs.clear();
    for (int i = 0; i < 3; ++i)
        s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(&window, "Command3")->click();
    // The pack of 200 items runs in the background, so right after the click the window is busy,
    // its commands are disabled and only taskCancel is enabled.
    QVERIFY(window.busy());
    QVERIFY(!child<QPushButton>(&window, "Command3")->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "Command1")->isEnabled());
    auto* cancel = child<QPushButton>(&window, "taskCancel");
    QVERIFY(cancel->isEnabled());
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    // Cancelling ends with workStopped for the pack, the earlier file unchanged, no '.part',
    // nothing opened, Command3 enabled again and the task bar hidden.
    QCOMPARE(s.fakes.dialogs.messageTexts().last(), msg::workStopped("The paperwork pack").text);
    QCOMPARE(s.folder.read("Paperwork.pdf"), QByteArray("the earlier pack"));
    QVERIFY(!QFile::exists(window.workFile("Paperwork.pdf.part")));
    QVERIFY(s.fakes.shell.opened.isEmpty());
    QVERIFY(child<QPushButton>(&window, "Command3")->isEnabled());
    QVERIFY(!child<QWidget>(&window, "taskBar")->isVisibleTo(&window));

    // A window closed while its pack is made drops the result: nothing opens.
    auto* closing = new frmChk4Certs(*s.context, stock::stockStores(*s.context));
    listNote(*closing, "GIN29/26 - VUZA");
    for (int i = 0; i < 3; ++i)
        s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(closing, "Command3")->click();
    QVERIFY(closing->busy());
    delete closing;
    // Waiting for the global pool lets the background work end, and processEvents delivers
    // anything it posted; even so, the shell must have opened nothing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(s.fakes.shell.opened.isEmpty());
}

void tst_Certificates::copyToFolderAndOpenIt()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    listNote(window, "GIN26/26 - VUZA");
    const QString folder = s.fixture.file("drives/W/Warehouse GIN Clients/2026/GIN26-26");
    // The clients tree is removed so that the copy has to create both the year folder and the note
    // folder.
    QDir(s.fixture.file("drives/W/Warehouse GIN Clients")).removeRecursively();

    // Nothing to copy yet: said, nothing made.
    s.fakes.dialogs.clear();
    // Before any pack exists, Command7 only says there is nothing to copy and creates no folder;
    // Command8 then says the folder does not exist yet and opens nothing.
    child<QPushButton>(&window, "Command7")->click();
    QCOMPARE(s.fakes.dialogs.messages.size(), 1);
    QVERIFY(s.fakes.dialogs.messages[0].text.startsWith("There is no paperwork to copy"));
    QVERIFY(!QDir(folder).exists());
    child<QPushButton>(&window, "Command8")->click();
    QVERIFY(s.fakes.dialogs.messages[1].text.startsWith("The folder does not exist yet"));
    QVERIFY(s.fakes.shell.folders.isEmpty());

    for (int i = 0; i < 3; ++i)
        s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(&window, "Command3")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    QVERIFY(QFile::exists(window.workFile("Paperwork.pdf")));

    // The folder and its year folder are made.
    s.fakes.dialogs.clear();
    // The first copy reports the missing folder, its creation and the copy, in that order, and the
    // copy must match the pack's size; a second copy reports only the copy.
    child<QPushButton>(&window, "Command7")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             QStringList({"Folder does not exit", "Folder Created", "Certificated Copied to the folder"}));
    QVERIFY(QFile::exists(folder + "/Paperwork.pdf"));
    QCOMPARE(QFileInfo(folder + "/Paperwork.pdf").size(), QFileInfo(window.workFile("Paperwork.pdf")).size());
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "Command7")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Certificated Copied to the folder"});

    child<QPushButton>(&window, "Command8")->click();
    QCOMPARE(s.fakes.shell.folders.size(), 1);
    // The paths are compared in canonical form, so two spellings of the same folder still match.
    QCOMPARE(QFileInfo(s.fakes.shell.folders[0]).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
}

void tst_Certificates::createMergesIntoTheTmpFolder()
{
    test::WindowSession s(10, 40, true);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    listNote(window, "GIN26/26 - VUZA");
    s.fakes.dialogs.clear();
    // Command1 brings one message answered Ok and then a question answered Yes.
    s.fakes.dialogs.setNextAnswer(Answer::Ok);
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    child<QPushButton>(&window, "Command1")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60000);
    // The merge lands in the tmp folder of the fixture's C drive and is not opened.
    const QString merged = s.fixture.file("drives/C/tmp/tmpPaperwork.pdf");
    const test::PdfPages pdf = test::readPdf(merged);
    int present = 0;
    // GIN26/26 has 44 items, and the merged file must have as many pages as there are items with
    // status 'Ok'.
    for (int r = 0; r < 44; ++r)
        present += window.fileList()->listModel()->text(r, 2) == "Ok" ? 1 : 0;
    QCOMPARE(pdf.count(), present);
    QVERIFY(s.fakes.shell.opened.isEmpty());
}

void tst_Certificates::withoutTheWarehouseDatabase()
{
    test::WindowSession s(10, 30);
    // The warehouse database is closed before the window is built, so the constructor itself
    // reports warehouseNotConnected.
    s.fixture.lomag().close();
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::warehouseNotConnected().text});
    QCOMPARE(child<QComboBox>(&window, "cmbGINSearch")->count(), 0);
    QVERIFY(!child<QComboBox>(&window, "cmbGINSearch")->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "Command3")->isEnabled());
    QCOMPARE(child<QLabel>(&window, "lblNotConnected")->text(), msg::warehouseNotConnected().text);
}

void tst_Certificates::failedLookupIsLoggedUnderItsProcedure()
{
    test::WindowSession s(10, 30);
    frmChk4Certs window(*s.context, stock::stockStores(*s.context));
    // The view is dropped after the window has filled its combo, so only the note lookup behind
    // cmdFillGrid fails.
    QVERIFY(s.fixture.run("DROP VIEW qnrListGINwithCustomers", &s.fixture.lomag()));
    auto* combo = child<QComboBox>(&window, "cmbGINSearch");
    combo->setCurrentIndex(0);
    child<QPushButton>(&window, "cmdFillGrid")->click();
    QCOMPARE(s.fakes.dialogs.messages.size(), 3); // three attempts
    const QByteArray log = s.logText();
    // The log must name both the form and the handler where the lookup failed, and afterwards no
    // note is current.
    QVERIFY2(log.contains("frmChk4Certs") && log.contains("cmdFillGrid_Click"), log.constData());
    QVERIFY(!window.currentNote());
}

QTEST_MAIN(tst_Certificates)
#include "tst_Certificates.moc"
