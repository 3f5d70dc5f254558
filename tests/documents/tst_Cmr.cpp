/*
 * Exercises the CMR consignment note: the three SVG form pages with their box and field tables,
 * the frmCMR1 window that pages through frmCMR2 and fmrCMR3, filling it from a demo sales invoice,
 * and saving the note as a one-page PDF. Each slot builds its own WindowSession and a frmCMR1 over
 * documentStores of that session's context, then drives widgets found by object name. PDF saves go
 * through the fake dialogs, so the next save file name or answer must be set before cmdPdf_Click,
 * and the written file is read back to check its text. Saving a note filled from a document sets
 * that move's qnrCMR to 1 and emits cmrPrinted. The browser test reaches the same save from the
 * documents menu.
 */
#include "CmrForm.h"
#include "DocumentWindows.h"
#include "frmCMR1.h"
#include "frmMoves.h"
#include "PdfReader.h"
#include "ReportList.h"
#include "WindowSession.h"

#include <DocumentRows.h>
#include <Messages.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QtTest>

using namespace qnr;
using namespace qnr::documents;
using test::child;

namespace {

// A sales invoice of the demo with item lines, shipping details and an address.
QString invoiceWithEverything(test::DemoFixture& fixture)
{
    // The joins keep only moves that have an item line, a details row and an address. GROUP BY
    // folds the one-row-per-item join back to one row per move, and ORDER BY makes the pick the
    // same on every run.
    const data::RowSet rows = fixture.rows(
        "SELECT m.MvId FROM Moves m JOIN stkMoves i ON i.MvId = m.MvId JOIN qnrDocumentDetails d ON d.MvId = m.MvId "
        "JOIN LgAddr a ON a.LogId = m.LogId WHERE m.ParastCod = 'CINV' GROUP BY m.MvId ORDER BY m.MvId");
    // An empty string means the demo holds no such invoice. filledFromADocument checks for it
    // before use; the other callers pass the id on directly.
    return rows.size() > 0 ? rows.row(0).id(0) : QString();
}

} // namespace

// QtTest runs each private slot as its own test case in declaration order. No slot keeps state in
// members, because each one starts its own session.
class tst_Cmr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formPagesAndTheirBoxes();
    void everyFieldOfTheFirstPage();
    void pagesKeepTheirValues();
    void filledFromADocument();
    void savedAsPdfMarksTheDocument();
    void cancelledOrFailedChangesNothing();
    void browserOpensTheNoteAndShowsYes();
    void longTextIsSetSmallerNotCut();
    void textBeyondAnyTypeIsSaidFirst();
    void successiveCarriersDateOnlyWithACarrier();
};

// Needs no window. Each page SVG must parse, and the numbers of the boxes placed on every page are
// gathered so coverage can be checked across all three pages.
void tst_Cmr::formPagesAndTheirBoxes()
{
    QStringList numbers;
    for (int page = 1; page <= 3; ++page) {
        QSvgRenderer form(cmrPageSvg(page));
        QVERIFY(form.isValid());
        // Box and field rectangles are checked against this same 1122 by 587 rectangle, so they
        // are given in the page's SVG units.
        QCOMPARE(form.defaultSize(), QSize(1122, 587));
        for (const CmrBox& box : cmrBoxes())
            if (box.page == page) {
                QVERIFY(QRectF(0, 0, 1122, 587).contains(box.rect));
                numbers << box.number;
            }
    }
    // Boxes 1 to 24 must each appear on some page, except 10 to 13. Those share the single
    // combined box "10-13" checked next.
    for (int n = 1; n <= 24; ++n)
        if (n < 10 || n > 13)
            QVERIFY2(numbers.contains(QString::number(n)), qPrintable(QString::number(n)));
    QVERIFY(numbers.contains("10-13"));
    // Every field lies inside the page and no two fields of a page overlap.
    for (const CmrField& a : cmrFields()) {
        QVERIFY(QRectF(0, 0, 1122, 587).contains(a.rect));
        for (const CmrField& b : cmrFields())
            if (&a != &b && a.page == b.page)
                QVERIFY2(!a.rect.intersects(b.rect), qPrintable(a.name + " " + b.name));
    }
    // The page 1 titles are sought in the raw UTF-8 SVG text, not in rendered output.
    QVERIFY(QString::fromUtf8(cmrPageSvg(1)).contains("МЕЖДУНАРОДНА ТОВАРИТЕЛНИЦА"));
    QVERIFY(QString::fromUtf8(cmrPageSvg(1)).contains("INTERNATIONAL CONSIGNMENT NOTE"));
}

// Page 1 must expose each listed name through page(1)->field. The plain text boxes must not be
// date editors, while the two date fields must be.
void tst_Cmr::everyFieldOfTheFirstPage()
{
    test::WindowSession s(30, 20);
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    // Page 1's title differs from the later pages, which read "CMR Form 2" and "CMR Form 3" as
    // pagesKeepTheirValues shows.
    QCOMPARE(window.windowTitle(), QString("CMR Form 1 - 8"));
    for (const char* name :
         {"txtCountry", "txtSenderDetails", "txtConsigeeDetails", "txtTakingGoodsPlace", "txtTakingGoodsCountry",
          "txtTakingGoodsTimeArrival", "txtTakingGoodsTimeofDep", "txtDeliveryPlace", "txtDeliveryCountry",
          "txtDeliveryOpenHours", "txtCarrierDetails", "txtSuccCarrName", "txtSuccCarrAddress", "txtSuccCarrCountry",
          "txtSuccCarrRandA", "txtCarrierReservations"})
        QVERIFY2(window.page(1)->field(name) && !qobject_cast<QDateTimeEdit*>(window.page(1)->field(name)), name);
    QVERIFY(qobject_cast<QDateTimeEdit*>(window.page(1)->field("DateTakingGoods")));
    QVERIFY(qobject_cast<QDateTimeEdit*>(window.page(1)->field("DateSuccessCarrier")));
    // The expected default date is a fixed day, so the editor must not start from the machine's
    // current date.
    QCOMPARE(qobject_cast<QDateTimeEdit*>(window.page(1)->field("DateTakingGoods"))->date(), QDate(2026, 12, 11));
    auto* goods = child<QTableWidget>(&window, "flexGoods");
    // The caption is compared verbatim, spelling included, so renaming the column breaks this
    // check.
    QCOMPARE(goods->horizontalHeaderItem(1)->text(), QString("Number of pacages"));
    // Pages 2 and 3 are child widgets of the first window, found by their object names as the
    // classes spell them.
    QVERIFY(child<frmCMR2>(&window, "frmCMR2"));
    QVERIFY(child<fmrCMR3>(&window, "fmrCMR3"));
}

// A value typed on one page must survive paging away and back, and note() must gather fields from
// every page, not just the visible one.
void tst_Cmr::pagesKeepTheirValues()
{
    test::WindowSession s(30, 20);
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    child<QLineEdit>(&window, "txtCountry")->setText("BG");
    // cmdNext and cmdBack are found on the window again after each move, so all pages share the
    // same two buttons.
    child<QPushButton>(&window, "cmdNext")->click();
    QCOMPARE(window.currentPage(), 2);
    QCOMPARE(window.windowTitle(), QString("CMR Form 2"));
    child<QPlainTextEdit>(&window, "txtDocumentsHandled")->setPlainText("Invoice 42");
    child<QPushButton>(&window, "cmdNext")->click();
    QCOMPARE(window.windowTitle(), QString("CMR Form 3"));
    // Page 3 is the last page, so Next is disabled there instead of wrapping around.
    QVERIFY(!child<QPushButton>(&window, "cmdNext")->isEnabled());
    child<QPushButton>(&window, "cmdBack")->click();
    child<QPushButton>(&window, "cmdBack")->click();
    QCOMPARE(window.currentPage(), 1);
    QCOMPARE(child<QLineEdit>(&window, "txtCountry")->text(), QString("BG"));
    // note() is read while page 1 shows, yet it still holds the page 2 text.
    const CmrNote note = window.note();
    QCOMPARE(note.texts.value("txtDocumentsHandled"), QString("Invoice 42"));
    QCOMPARE(note.texts.value("txtCountry"), QString("BG"));
}

// Fills the window from the demo invoice and checks each box against values read straight from the
// database.
void tst_Cmr::filledFromADocument()
{
    test::WindowSession s(300, 60);
    const QString mvId = invoiceWithEverything(s.fixture);
    QVERIFY(!mvId.isEmpty());
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    QVERIFY(window.fillFromDocument(mvId));
    const CmrNote note = window.note();
    // The sender box holds the company name alone, compared as a whole.
    QCOMPARE(note.texts.value("txtSenderDetails"), kCompanyName);
    const data::RowSet doc =
        s.fixture.rows("SELECT l.LogEpon, d.MainCarrier, d.MainCarrierAWB FROM Moves m JOIN Logs l ON "
                       "l.LogId = m.LogId JOIN qnrDocumentDetails d ON d.MvId = m.MvId WHERE m.MvId = " +
                       mvId);
    // The consignee box starts with the Logs row's LogEpon followed by a line break, so any
    // address lines come after it.
    QVERIFY(note.texts.value("txtConsigeeDetails").startsWith(doc.row(0).text(0) + "\n"));
    // The carrier box starts with MainCarrier. The AWB tail is checked only when the details row
    // has an AWB.
    QVERIFY(note.texts.value("txtCarrierDetails").startsWith(doc.row(0).text(1)));
    if (!doc.row(0).text(2).isEmpty())
        QVERIFY(note.texts.value("txtCarrierDetails").endsWith("AWB: " + doc.row(0).text(2)));
    QVERIFY(!note.texts.value("txtDeliveryPlace").isEmpty());
    // There is one goods row per stkMoves line of the move, so the grid's row count must equal the
    // item count.
    const int items = s.fixture.count("SELECT * FROM stkMoves WHERE MvId = " + mvId);
    QCOMPARE(note.grids.value("flexGoods").size(), items);
    // Cell 3 of the first row must agree between the table widget and note().grids.
    QCOMPARE(child<QTableWidget>(&window, "flexGoods")->item(0, 3)->text(), note.grids.value("flexGoods")[0][3]);
}

// qnrCMR is cleared first so the save can be seen to set it. The test then checks the PDF's page
// size, its text and red drawing, the database mark and the signal.
void tst_Cmr::savedAsPdfMarksTheDocument()
{
    test::WindowSession s(300, 60);
    const QString mvId = invoiceWithEverything(s.fixture);
    QVERIFY(s.fixture.run("UPDATE Moves SET qnrCMR = NULL WHERE MvId = " + mvId));
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    QVERIFY(window.fillFromDocument(mvId));
    QSignalSpy marked(&window, &frmCMR1::cmrPrinted);
    // The quote and angle brackets must come out in the PDF text exactly as typed.
    child<QLineEdit>(&window, "txtSuccCarrName")->setText("O'HARE TRUCKING <EU>");
    const QString pdf = s.folder.file("cmr.pdf");
    // The fake dialog hands back this path for the next save prompt, so it must be set before
    // cmdPdf_Click asks for a file.
    s.fakes.dialogs.setNextSaveFileName(pdf);
    QVERIFY(window.cmdPdf_Click());
    const test::PdfPages pages = test::readPdf(pdf);
    QCOMPARE(pages.count(), 1);
    // The page is A4 portrait in points, although the form pages themselves are wider than tall.
    QCOMPARE(pages.sizes[0].toSize(), QSize(595, 842));
    const QString text = pages.texts[0];
    // The form itself is drawn in red lines.
    QPdfDocument document;
    QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
    // The page is rendered at one pixel per point. Sampling every second pixel both ways covers
    // 298 by 421, which is 125,458 samples.
    const QImage page = document.render(0, QSize(595, 842));
    int red = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QColor c = page.pixelColor(x, y);
            // A sample counts as red when its red channel is above 150, green is below 90 and blue
            // is below 110.
            red += (c.red() > 150 && c.green() < 90 && c.blue() < 110) ? 1 : 0;
        }
    // More than 2000 red samples, about 1.6% of those taken, shows that the form's lines were
    // drawn and not only its text.
    QVERIFY2(red > 2000, qPrintable(QString::number(red)));
    QVERIFY(text.contains(kCompanyName));
    QVERIFY(text.contains("O'HARE TRUCKING <EU>"));
    // Only the first 12 characters of the first goods description must appear, so the check holds
    // even if the rest of the cell is broken up in the PDF text.
    QVERIFY(text.contains(window.note().grids.value("flexGoods")[0][3].left(12)));
    // number() returns a double, so the mark of 1 is compared as 1.0.
    QCOMPARE(s.fixture.rows("SELECT qnrCMR FROM Moves WHERE MvId = " + mvId).row(0).number(0), 1.0);
    QCOMPARE(marked.count(), 1);
    // The signal's first argument is the move id of the marked document.
    QCOMPARE(marked[0][0].toString(), mvId);
}

// Three saves must all leave qnrCMR NULL: a cancelled save dialog, a note not filled from any
// document, and marking a move that does not exist.
void tst_Cmr::cancelledOrFailedChangesNothing()
{
    test::WindowSession s(300, 60);
    const QString mvId = invoiceWithEverything(s.fixture);
    QVERIFY(s.fixture.run("UPDATE Moves SET qnrCMR = NULL WHERE MvId = " + mvId));
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    QVERIFY(window.fillFromDocument(mvId));
    // std::nullopt makes the fake save dialog act as cancelled, so cmdPdf_Click returns false.
    s.fakes.dialogs.setNextSaveFileName(std::nullopt);
    QVERIFY(!window.cmdPdf_Click());
    QVERIFY(s.fixture.rows("SELECT qnrCMR FROM Moves WHERE MvId = " + mvId).row(0).isNull(0));
    // A note made by hand marks no document.
    frmCMR1 blank(*s.context, documents::documentStores(*s.context));
    s.fakes.dialogs.setNextSaveFileName(s.folder.file("blank.pdf"));
    // The blank note has no move id, so its save succeeds but leaves the invoice's mark NULL.
    QVERIFY(blank.cmdPdf_Click());
    QVERIFY(s.fixture.rows("SELECT qnrCMR FROM Moves WHERE MvId = " + mvId).row(0).isNull(0));
    // A document gone meanwhile is said, not marked.
    QCOMPARE(CmrStore(s.fixture.escape(), s.fakes.clock).markPrinted("99999999").error().kind,
             data::DbError::Kind::NothingChanged);
}

// Starts from the moves browser. The documents menu's default action opens a frmCMR1 for the
// clicked move through the host, and saving it turns that row's Cmr column from No to Yes.
void tst_Cmr::browserOpensTheNoteAndShowsYes()
{
    test::WindowSession s(300, 60);
    // Set on the context so any window the browser shows is kept in host.shown for the test to
    // reach.
    test::RecordingHost host;
    s.context->host = &host;
    const QString mvId = invoiceWithEverything(s.fixture);
    QVERIFY(s.fixture.run("UPDATE Moves SET qnrCMR = NULL WHERE MvId = " + mvId));
    frmMoves browser(*s.context, documents::documentStores(*s.context));
    ReportListModel* list = browser.documentsList()->listModel();
    // The move is appended by hand so that its row index is known to be the last one.
    list->appendRow(movesRow(s.fixture.rows("SELECT * FROM Moves WHERE MvId = " + mvId).row(0)));
    const int row = list->rowCount() - 1;
    QCOMPARE(list->text(row, MovesColumn::Cmr), QString("No"));
    // Clicking the row must leave mnuDocuments with mnuPrintCMR as its default action.
    browser.lvEscMoves_Click(row);
    QMenu* menu = browser.findChild<QMenu*>("mnuDocuments");
    QVERIFY(menu);
    QCOMPARE(menu->defaultAction()->objectName(), QString("mnuPrintCMR"));
    menu->defaultAction()->trigger();
    QCOMPARE(host.shown.size(), 1);
    auto* cmr = qobject_cast<frmCMR1*>(host.shown[0]);
    QVERIFY(cmr);
    QCOMPARE(cmr->note().mvId, mvId);
    s.fakes.dialogs.setNextSaveFileName(s.folder.file("from-browser.pdf"));
    QVERIFY(cmr->cmdPdf_Click());
    // The same row index reads Yes afterwards, so the list shows the mark without the test
    // reloading it.
    QCOMPARE(list->text(row, MovesColumn::Cmr), QString("Yes"));
    // The window is deleted while the session and host it was built with still exist.
    delete cmr;
}

namespace {

// Saves the window's note to the named file in the session folder and returns the text of its
// single page. It returns an empty string when cmdPdf_Click refuses or is cancelled, or when the
// PDF does not have exactly one page.
QString cmrPdfText(test::WindowSession& s, frmCMR1& window, const QString& name)
{
    const QString pdf = s.folder.file(name);
    s.fakes.dialogs.setNextSaveFileName(pdf);
    if (!window.cmdPdf_Click())
        return {};
    const test::PdfPages pages = test::readPdf(pdf);
    return pages.count() == 1 ? pages.texts[0] : QString();
}

} // namespace

// A consignee of seven address lines: set smaller, every line of it printed whole.
void tst_Cmr::longTextIsSetSmallerNotCut()
{
    test::WindowSession s(60, 20);
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    const QStringList address = {"AEROTECHNICAL SPARES & SERVICES INTERNATIONAL LTD",
                                 "Hangar 7, Building C, Second Floor, Unit 12-14",
                                 "Athens International Airport Eleftherios Venizelos",
                                 "Cargo Terminal Building, Gate 4 (Receiving Dock B)",
                                 "190 19 Spata-Artemida, Attica",
                                 "GREECE",
                                 "Attn: Mr K. Papadopoulos, +30 210 353 0000"};
    child<QPlainTextEdit>(&window, "txtConsigeeDetails")->setPlainText(address.join('\n'));
    // An empty list means no box overflows even at its smallest type. Then cmdPdf_Click raises no
    // warning, which the last check confirms.
    QVERIFY(cmrTextsThatDoNotFit(window.note()).isEmpty());
    // simplified() on both sides collapses line breaks and repeated spaces, so only the words and
    // their order are compared.
    const QString text = cmrPdfText(s, window, "long.pdf").simplified();
    for (const QString& line : address)
        QVERIFY2(text.contains(line.simplified()), qPrintable(line));
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
}

// More than fits even in the smallest type: said before anything is printed, and
// nothing is printed or marked when the user stops.
void tst_Cmr::textBeyondAnyTypeIsSaidFirst()
{
    test::WindowSession s(60, 20);
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    QStringList lines;
    // Forty lines of 51 or 52 characters each overflow the reservations box at any type size.
    for (int i = 1; i <= 40; ++i)
        lines << QString("Reservation number %1 about the state of the packing").arg(i);
    child<QPlainTextEdit>(&window, "txtCarrierReservations")->setPlainText(lines.join('\n'));
    // The overflowing box is reported by its printed title, not by its field name.
    QCOMPARE(cmrTextsThatDoNotFit(window.note()), QStringList{"Reservations and observations"});
    // Answering No to the warning stops the save before the file dialog. The warning is the only
    // message, and no file dialog title is recorded.
    s.fakes.dialogs.setNextAnswer(Answer::No);
    QVERIFY(!window.cmdPdf_Click());
    QCOMPARE(s.fakes.dialogs.messages.size(), 1);
    QVERIFY(s.fakes.dialogs.messages[0].text.contains("Reservations and observations"));
    QVERIFY(s.fakes.dialogs.fileDialogTitles.isEmpty()); // no file was asked for
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    // With Yes the save goes on and produces a one-page PDF that has text.
    QVERIFY(!cmrPdfText(s, window, "anyway.pdf").isEmpty());
}

// Box 7 prints its receipt date only when a successive carrier is named in it.
void tst_Cmr::successiveCarriersDateOnlyWithACarrier()
{
    test::WindowSession s(60, 20);
    frmCMR1 window(*s.context, documents::documentStores(*s.context));
    child<QDateTimeEdit>(&window, "DateTakingGoods")->setDate(QDate(2026, 12, 1));
    child<QDateTimeEdit>(&window, "DateSuccessCarrier")->setDate(QDate(2026, 12, 9));
    // With no successive carrier named, box 7's date is left out, while the taking-goods date
    // still prints in day/month/year form.
    QString text = cmrPdfText(s, window, "no carrier.pdf");
    QVERIFY(text.contains("01/12/2026"));
    QVERIFY2(!text.contains("09/12/2026"), qPrintable(text));
    // Naming a carrier alone is enough to make the date print; no other box 7 field is filled.
    child<QLineEdit>(&window, "txtSuccCarrName")->setText("NORTHERN HAULAGE");
    text = cmrPdfText(s, window, "carrier.pdf");
    QVERIFY(text.contains("NORTHERN HAULAGE"));
    QVERIFY(text.contains("09/12/2026"));
}

// QTEST_MAIN builds a QApplication here, which the widgets need.
QTEST_MAIN(tst_Cmr)
#include "tst_Cmr.moc"
