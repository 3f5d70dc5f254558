// A quotation from its registration to its completion, on the X display, as a
// user goes through it: ribbon, keys, Tab and clicks.
#include "DocumentWindows.h"
#include "frmQuoteEntry.h"
#include "frmQuotes.h"
#include "frmQuotesViews.h"
#include "ProgramFrame.h"
#include "QuotationWindows.h"
#include "ReportList.h"
#include "UiDriver.h"

#include <FilePanel.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>
#include <QUrlQuery>

using namespace qnr;
using namespace qnr::quotations;
using test::child;

namespace {

// Types into whichever widget has focus, so each step works only if focus has moved where a user's
// would.
void typeKeys(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Presses Tab on the focused widget, moving focus on in the window's tab order.
void tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Returns the first row whose column 0 equals the id, or -1 when the list does not hold it.
int rowOf(const ReportListModel* list, const QString& id)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->text(r, 0) == id)
            return r;
    return -1;
}

} // namespace

class tst_gui_quotations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromRegisterToCompleted();
    void quoteEntryToTheMailProgram();
};

void tst_gui_quotations::fromRegisterToCompleted()
{
    test::ProgramFrame f;
    documents::registerDocumentWindows(f.registry);
    registerQuotationWindows(f.registry);
    QVERIFY(f.show());
    // Saving the quotation must raise this supplier counter by exactly one, checked at the end.
    const double counterBefore = f.fixture.rows("SELECT * FROM qnrQuotationNumbers").row(0).number("SupplierQNum");

    // The register: a supplier quotation with two files.
    auto* reg = qobject_cast<frmQuotes*>(f.openFromRibbon("0", "frmQuotes"));
    QVERIFY(reg);
    // The id is read before saving because the register window closes on save, and the id is
    // needed to find the quotation in the browser.
    const QString id = reg->quoteId();
    test::click(child<QRadioButton>(reg, "optSupplier"));
    test::click(child<QComboBox>(reg, "cmbSynalName2"));
    // Part of a name followed by Tab completes to the full upper-case entry and moves focus to the
    // description box.
    typeKeys("skyhawk");
    tab();
    const QString supplierEntry = child<QComboBox>(reg, "cmbSynalName2")->currentText();
    QVERIFY2(supplierEntry.startsWith("SKYHAWK SPARES "), qPrintable(supplierEntry));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(reg, "txtQuoteDescr"));
    typeKeys("2 x AA48110-2, EASA Form 1");
    child<QTabWidget>(reg, "SSTab1")->setCurrentIndex(1);
    // Each click on Command1 consumes one queued file name and one queued input from the fake
    // dialogs.
    for (const char* file : {"W:\\Quotations\\rfq.pdf", "W:\\Quotations\\drawing.pdf"}) {
        f.fakes.dialogs.setNextFileName(QString(file));
        f.fakes.dialogs.setNextInput(QString("Request"));
        test::click(child<QPushButton>(reg, "Command1"));
    }
    QCOMPARE(reg->files()->list()->listModel()->rowCount(), 2);
    // Saving shows three messages and closes the register; QTRY waits for the window to go.
    test::click(child<QPushButton>(reg, "Command2"));
    QCOMPARE(f.fakes.dialogs.messages.size(), 3);
    QTRY_VERIFY(!f.subWindow("frmQuotes"));

    // The browser: under "Incomplete".
    auto* views = qobject_cast<frmQuotesViews*>(f.openFromRibbon("1", "frmQuotesViews"));
    QVERIFY(views);
    const ReportListModel* list = views->quotationsList()->listModel();
    int row = rowOf(list, id);
    QVERIFY(row >= 0);
    // A new quotation appears under the default Incomplete filter with status "0.New Quotation".
    QCOMPARE(list->text(row, 5), QString("0.New Quotation"));
    test::doubleClickRow(views->quotationsList(), row);
    QCOMPARE(views->quotationOnView(), id);
    QCOMPARE(views->files()->list()->listModel()->rowCount(), 2);

    // Three suppliers, chosen by typing, saved.
    for (const char* name : {"aeroparts", "global", "precision"}) {
        auto* box = child<QComboBox>(views, "cmbSynalName2");
        test::click(box);
        // Ctrl+A then Backspace clears the previous name before the next one is typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        typeKeys(name);
        tab();
        test::click(child<QPushButton>(views, "cmdAddSupplier"));
    }
    QCOMPARE(views->suppliersList()->listModel()->rowCount(), 3);
    QVERIFY(views->suppliersList()->listModel()->text(0, 3).startsWith("AEROPARTS SUPPLY INC"));
    // Their 18-digit ids show whole.
    ReportListView* suppliers = views->suppliersList();
    // QTRY waits until column 0 is at least as wide as the first id's text.
    QTRY_VERIFY(suppliers->header()->sectionSize(0) >=
                suppliers->fontMetrics().horizontalAdvance(suppliers->listModel()->text(0, 0)));
    test::click(child<QPushButton>(views, "cmdSaveSuppliers"));
    // A file on one supplier, saved.
    test::clickRow(views->suppliersList(), 1);
    f.fakes.dialogs.setNextFileName(QString("W:\\Quotations\\offer-global.pdf"));
    f.fakes.dialogs.setNextInput(QString("Offer"));
    test::click(child<QPushButton>(views, "cmdAddSupplierFile"));
    test::click(child<QPushButton>(views, "cmdSaveSupplierFiles"));

    // Through the stages to completion.
    for (int status : {1, 9}) {
        auto* box = child<QComboBox>(views, "cmbStatus");
        box->setCurrentIndex(status - 1);
        test::click(child<QPushButton>(views, "cmdUpdate"));
        QCOMPARE(f.fakes.dialogs.messages.last().text, QString("Η Μεταβολή Καταχωρίθηκε Στην Βάση!"));
    }
    views->tabs()->setCurrentIndex(frmQuotesViews::ListTab);
    test::click(child<QRadioButton>(views, "optIncomlpete"));
    // At status 9 the quotation leaves the Incomplete filter and shows under Completed instead.
    QCOMPARE(rowOf(list, id), -1);
    test::click(child<QRadioButton>(views, "optCompleted"));
    row = rowOf(list, id);
    QVERIFY(row >= 0);
    QCOMPARE(list->text(row, 5), QString("9.Order Completed"));

    // What the database holds: the quotation once, three suppliers, each file once.
    QCOMPARE(f.fixture.count("SELECT * FROM qnrQuotation WHERE QuoteId = " + id), 1);
    QCOMPARE(f.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id).row(0).number("QuoteStatusId"), 9.0);
    QCOMPARE(f.fixture.count("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId = '" + id + "'"), 3);
    // Three files: the two from registration plus the supplier's, each with its own path.
    QCOMPARE(f.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'"), 3);
    QCOMPARE(f.fixture.count("SELECT DISTINCT FilePath FROM qnrFiles WHERE QuoteId = '" + id + "'"), 3);
    // Adding suppliers, files and status changes does not move the counter again after the first
    // save.
    QCOMPARE(f.fixture.rows("SELECT * FROM qnrQuotationNumbers").row(0).number("SupplierQNum"), counterBefore + 1);
}

void tst_gui_quotations::quoteEntryToTheMailProgram()
{
    test::ProgramFrame f;
    documents::registerDocumentWindows(f.registry);
    registerQuotationWindows(f.registry);
    QVERIFY(f.show());
    auto* entry = qobject_cast<frmQuoteEntry*>(f.openFromRibbon("2", "frmQuoteEntry"));
    QVERIFY(entry);
    // This month's supplier quotations; one opened by a double click.
    ReportListView* documents = entry->documentsList();
    QVERIFY(documents->listModel()->rowCount() > 0);
    test::doubleClickRow(documents, 0);
    // The double click goes through events, so QTRY waits for the page to change.
    QTRY_COMPARE(entry->pages()->currentIndex(), int(frmQuoteEntry::Details2));
    QCOMPARE(f.state.currentEscapeDocument, documents->listModel()->text(0, 0));

    // Two clients picked with the mouse, Ctrl held for the second.
    ReportListView* logs = entry->counterpartiesList();
    // A plain click selects row 0, and a Ctrl click on row 1 adds it, leaving two rows selected.
    QTest::mouseClick(logs->viewport(), Qt::LeftButton, {}, logs->visualRect(logs->listModel()->index(0, 1)).center());
    QTest::mouseClick(logs->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      logs->visualRect(logs->listModel()->index(1, 1)).center());
    test::click(child<QPushButton>(entry, "cmdLoadQuoteItems"));
    QVERIFY(entry->itemGrid()->rowCount() > 0);
    test::click(child<QPushButton>(entry, "cmdLoadSupplierArray"));
    QCOMPARE(entry->supplierGrid()->rowCount(), 2);
    const QString first = logs->listModel()->text(0, 1);
    QCOMPARE(child<QLineEdit>(entry, "txtSelectUsers")->text(), first + " ~ " + logs->listModel()->text(1, 1) + " ~");

    // The reply, sent to the mail program.
    entry->pages()->setCurrentIndex(frmQuoteEntry::Tab4);
    test::click(child<QPushButton>(entry, "cmdOverview"));
    entry->pages()->setCurrentIndex(frmQuoteEntry::Tab5);
    test::click(child<QPushButton>(entry, "cmdSend"));
    QCOMPARE(f.fakes.shell.opened.size(), 1);
    const QUrlQuery mail{QUrl(f.fakes.shell.opened[0])};
    QVERIFY(mail.queryItemValue("body", QUrl::FullyDecoded).startsWith("Dear Mr " + first));
    QVERIFY(mail.queryItemValue("body", QUrl::FullyDecoded).contains("Thank you for your enquiry"));
    // Neither loading nor sending raises a message anywhere in the run.
    QVERIFY(f.fakes.dialogs.messages.isEmpty());
}

QTEST_MAIN(tst_gui_quotations)
#include "tst_gui_quotations.moc"
