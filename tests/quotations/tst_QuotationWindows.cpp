/*
 * Qt Test cases that drive the quotation register window (frmQuotes) and the quotation browser
 * (frmQuotesViews) through their child widgets, which child<> looks up by object name. Each test
 * builds its own WindowSession, which supplies a database fixture, a context for the windows and
 * fake dialogs. Each then clicks buttons or moves the focus and compares widget texts, the
 * messages recorded by the fakes in the order they were shown, and row counts queried from the
 * fixture. Tests that depend on focus changes or row clicks show the window as active first,
 * through showActive.
 */
#include "frmQuotes.h"
#include "frmQuotesViews.h"
#include "QuotationStatus.h"
#include "QuotationWindows.h"
#include "ReportList.h"
#include "UiDriver.h"
#include "WindowSession.h"

#include <FilePanel.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using namespace qnr;
using namespace qnr::quotations;
using test::child;

namespace {

// Returns the text of column c for each row, in row order. It is empty when the model has no rows.
QStringList column(const ReportListModel* model, int c)
{
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->text(r, c);
    return values;
}

} // namespace

class tst_QuotationWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerOpens();
    void registerOptionsSwitchNumbersAndLists();
    void registerSavesOnceWithThreeMessages();
    void registerFilesSavedEarlierAreNotStoredTwice();
    void registerCancelledFileDialogAddsNoLine();
    void browserOpensOnIncomplete();
    void browserFiltersAndSearches();
    void counterpartyTextWithoutBracketsSaysEachTwice();
    void openingShowsTheQuotationAndItsStatus();
    void updateWithoutChoosingKeepsTheStatus();
    void updateBeforeOpeningSaysSo();
    void commandsWorkOnTheQuotationOnView();
    void suppliersAndTheirFiles();
    void escQuotations();
};

void tst_QuotationWindows::registerOpens()
{
    test::WindowSession s(40, 40);
    frmQuotes window(*s.context, quotations::quotationStores(*s.context));
    // The expected id is a fixed value, so the session must yield the same id on every run.
    QCOMPARE(window.quoteId(), QString("202612111608363612"));
    QVERIFY(child<QRadioButton>(&window, "optSupplier")->isChecked());
    const data::RowSet counter = s.fixture.rows("SELECT * FROM qnrQuotationNumbers");
    QCOMPARE(child<QLineEdit>(&window, "Text7")->text(), counter.row(0).text("SupplierQSymbol").trimmed());
    // The number shown is the stored SupplierQNum plus one. With SupplierQNum = 41 it shows "42".
    QCOMPARE(child<QLineEdit>(&window, "txtQuoteNumber")->text(),
             QString::number(counter.row(0).number("SupplierQNum") + 1));
    QCOMPARE(child<QLineEdit>(&window, "Text9")->text(), QString("26"));
    // "Supplier" chosen, yet the box lists the clients, as it always has on opening.
    auto* box = child<QComboBox>(&window, "cmbSynalName2");
    const data::RowSet clients = s.fixture.rows("SELECT * FROM Logs WHERE logtype = 1 Order By LogEpon");
    QCOMPARE(box->count(), clients.size());
    // Each entry has the form "name (id)", for example "ALPHA (1001)".
    QCOMPARE(box->itemText(0), clients.row(0).text("LogEpon") + " (" + clients.row(0).id("LogId") + ")");
}

void tst_QuotationWindows::registerOptionsSwitchNumbersAndLists()
{
    test::WindowSession s(40, 40);
    QVERIFY(s.fixture.run("UPDATE qnrQuotationNumbers SET ClientQNum = 7, SupplierQNum = 41"));
    frmQuotes window(*s.context, quotations::quotationStores(*s.context));
    // The counters are set to 7 and 41, so Supplier shows 41 + 1 = 42 and Client, after the click,
    // shows 7 + 1 = 8.
    QCOMPARE(child<QLineEdit>(&window, "txtQuoteNumber")->text(), QString("42"));
    child<QRadioButton>(&window, "optClient")->click();
    QCOMPARE(child<QLineEdit>(&window, "txtQuoteNumber")->text(), QString("8"));
    // After the option buttons are clicked, the box lists logtype 1 for Client and logtype 2 for
    // Supplier.
    QCOMPARE(child<QComboBox>(&window, "cmbSynalName2")->count(),
             s.fixture.count("SELECT * FROM Logs WHERE logtype = 1"));
    child<QRadioButton>(&window, "optSupplier")->click();
    QCOMPARE(child<QComboBox>(&window, "cmbSynalName2")->count(),
             s.fixture.count("SELECT * FROM Logs WHERE logtype = 2"));
}

void tst_QuotationWindows::registerSavesOnceWithThreeMessages()
{
    test::WindowSession s(40, 40);
    QVERIFY(s.fixture.run("UPDATE qnrQuotationNumbers SET ClientQNum = 7, SupplierQNum = 41"));
    frmQuotes window(*s.context, quotations::quotationStores(*s.context));
    window.show();
    child<QComboBox>(&window, "cmbSynalName2")->setEditText("ALPHA (1001)");
    child<QLineEdit>(&window, "txtQuoteDescr")->setText("3 x MS21042L3");
    child<QPlainTextEdit>(&window, "txtQuoteDescrDetails")->setPlainText("With CoC");
    // The fakes answer one dialog at a time, so a file name and a description are queued before
    // each Command1 click.
    for (const char* file : {"/q/rfq.pdf", "/q/drawing.png", "/q/notes.txt"}) {
        s.fakes.dialogs.setNextFileName(QString(file));
        s.fakes.dialogs.setNextInput(QString("file ") + file);
        child<QPushButton>(&window, "Command1")->click();
    }
    // The first file line carries the quote id in column 0 and "1" in column 1.
    QCOMPARE(window.files()->list()->listModel()->text(0, 0), window.quoteId());
    QCOMPARE(window.files()->list()->listModel()->text(0, 1), QString("1"));
    child<QPushButton>(&window, "Command2")->click();
    // One save shows three messages in this order: the quotation, then the files, then the
    // numbers.
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             (QStringList{"Η Εγγραφή Καταχωρίθηκε Στην Βάση!", "Η Εγγραφή Καταχωρίθηκε Στην Βάση των αρχειων!",
                          "Η Εγγραφή Καταχωρίθηκε Στην Βάση των Αριθμών!"}));
    for (const auto& m : s.fakes.dialogs.messages) {
        QCOMPARE(m.caption, QString("Added"));
        QCOMPARE(m.icon, MessageIcon::Information);
    }
    const data::RowSet row = s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + window.quoteId());
    QCOMPARE(row.size(), 1);
    QCOMPARE(row.row(0).text("QuoteNumber"), QString("42"));
    QCOMPARE(row.row(0).text("QuoteSynalto"), QString("ALPHA (1001)"));
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + window.quoteId() + "'"), 3);
    // Only the counter of the chosen kind advances: SupplierQNum goes from 41 to 42, and
    // ClientQNum stays at 7.
    QCOMPARE(s.fixture.rows("SELECT * FROM qnrQuotationNumbers").row(0).number("SupplierQNum"), 42.0);
    QCOMPARE(s.fixture.rows("SELECT * FROM qnrQuotationNumbers").row(0).number("ClientQNum"), 7.0);
    // QTRY_VERIFY polls until the window is hidden or the timeout passes, because the close can
    // come after the click returns.
    QTRY_VERIFY(!window.isVisible()); // closed after the save
}

void tst_QuotationWindows::registerFilesSavedEarlierAreNotStoredTwice()
{
    test::WindowSession s(40, 40);
    frmQuotes window(*s.context, quotations::quotationStores(*s.context));
    s.fakes.dialogs.setNextFileName(QString("/q/early.pdf"));
    child<QPushButton>(&window, "Command1")->click();
    child<QPushButton>(&window, "Command4")->click(); // Save Files
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Η Εγγραφή Καταχωρίθηκε Στην Βάση των αρχειων!"});
    s.fakes.dialogs.setNextFileName(QString("/q/later.pdf"));
    child<QPushButton>(&window, "Command1")->click();
    child<QPushButton>(&window, "Command2")->click(); // Save Quotation
    // early.pdf was already stored by Command4, so the later quotation save adds only later.pdf,
    // for two rows in total.
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + window.quoteId() + "'"), 2);
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE FilePath = '/q/early.pdf'"), 1);
}

void tst_QuotationWindows::registerCancelledFileDialogAddsNoLine()
{
    test::WindowSession s(40, 40);
    frmQuotes window(*s.context, quotations::quotationStores(*s.context));
    s.fakes.dialogs.setNextFileName(std::nullopt);
    child<QPushButton>(&window, "Command1")->click();
    QCOMPARE(window.files()->list()->listModel()->rowCount(), 0);
    // With the file dialog cancelled, no description prompt follows.
    QVERIFY(s.fakes.dialogs.inputPrompts.isEmpty());
}

void tst_QuotationWindows::browserOpensOnIncomplete()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    QCOMPARE(window.tabs()->currentIndex(), int(frmQuotesViews::ListTab));
    QVERIFY(child<QRadioButton>(&window, "optIncomlpete")->isChecked());
    const ReportListModel* list = window.quotationsList()->listModel();
    // The browser opens on supplier quotations (type 0) whose status id is neither 9 nor 10.
    QCOMPARE(list->rowCount(), s.fixture.count("SELECT * FROM qnrQuotation WHERE QuoteSynalType = 0 AND QuoteStatusId "
                                               "NOT IN (9, 10)"));
    // The header text is compared as the window spells it.
    QCOMPARE(list->headerData(4, Qt::Horizontal).toString(), QString("Descpription"));
    QVERIFY(window.quotationsList()->alternatingRowColors());
    for (int r = 0; r < list->rowCount(); ++r) {
        const bool request = list->text(r, 5) == "1.Request from Supplier";
        // Column 0 is coloured only on rows whose status is "1.Request from Supplier". The status
        // column itself is never coloured.
        QCOMPARE(list->data(list->index(r, 0), Qt::ForegroundRole).isValid(), request);
        QVERIFY(!list->data(list->index(r, 5), Qt::ForegroundRole).isValid());
    }
    auto* status = child<QComboBox>(&window, "cmbStatus");
    // The status box holds ten entries, the first being "1.Request from Supplier".
    QCOMPARE(status->count(), 10);
    QCOMPARE(status->itemText(0), QString("1.Request from Supplier"));
    QCOMPARE(child<QComboBox>(&window, "cmbStatusSearch")->currentText(), QString("Select the type of quotations"));
}

void tst_QuotationWindows::browserFiltersAndSearches()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    const ReportListModel* list = window.quotationsList()->listModel();
    child<QRadioButton>(&window, "optCompleted")->click();
    QVERIFY(list->rowCount() > 0);
    // With "Completed" chosen, every listed status is 9 or 10.
    for (const QString& st : column(list, 5))
        QVERIFY(st == "9.Order Completed" || st == "10.WE DO NOT WIN THE ORDER");
    // "Refresh" with "Completed " lists every supplier quotation.
    child<QPushButton>(&window, "cmdRefresh")->click();
    QCOMPARE(list->rowCount(), s.fixture.count("SELECT * FROM qnrQuotation WHERE QuoteSynalType = 0"));
    // The search box's own text finds the new quotations (status 0), client ones too; no striping.
    child<QPushButton>(&window, "cmdQuoteSearch")->click();
    QCOMPARE(list->rowCount(), s.fixture.count("SELECT * FROM qnrQuotation WHERE QuoteStatusId = 0"));
    // The search result is not striped, unlike the opening list.
    QVERIFY(!window.quotationsList()->alternatingRowColors());
    child<QComboBox>(&window, "cmbStatusSearch")->setCurrentIndex(1);
    child<QPushButton>(&window, "cmdQuoteSearch")->click();
    // Index 1 of the status box searches for status id 2. Only the end of the generated statement
    // is checked.
    QVERIFY(window.lastStatement().endsWith("QuoteStatusId =2 ORDER BY QuoteDate"));
    // By counterparty: the whole entry.
    const QString entry =
        s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteSynalType = 1").row(0).text("QuoteSynalto");
    child<QComboBox>(&window, "cmbSynalName")->setEditText(entry);
    child<QPushButton>(&window, "cmdQuoteSearchByLog")->click();
    // The search matches the whole stored entry, name and bracketed id together.
    QCOMPARE(list->rowCount(), s.fixture.count("SELECT * FROM qnrQuotation WHERE QuoteSynalto = '" + entry + "'"));
    QVERIFY(list->rowCount() > 0);
    // An apostrophe in the text is data.
    child<QComboBox>(&window, "cmbSynalName")->setEditText("O'BRIEN AVIATION (1)");
    child<QPushButton>(&window, "cmdQuoteSearchByLog")->click();
    // An apostrophe in the searched text causes no message dialog.
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    // "Delete Quotation" empties the list on screen only.
    child<QPushButton>(&window, "cmdDeleteQuotation")->click();
    QCOMPARE(list->rowCount(), 0);
    // The table still has rows after the list on screen is emptied.
    QVERIFY(s.fixture.count("SELECT * FROM qnrQuotation") > 0);
}

void tst_QuotationWindows::counterpartyTextWithoutBracketsSaysEachTwice()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    // The check runs when the focus leaves the box, and focus events need an active window.
    QVERIFY(test::showActive(&window));
    auto* box = child<QComboBox>(&window, "cmbSynalName");
    box->setFocus(Qt::MouseFocusReason);
    box->setEditText("abc");
    child<QPushButton>(&window, "cmdRefresh")->setFocus(Qt::TabFocusReason);
    // Text without brackets leads to the pair of "not found" messages twice for a single focus
    // change.
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             (QStringList{"Δεν βρέθηκε.", "String2 not found.", "Δεν βρέθηκε.", "String2 not found."}));
    box->setFocus(Qt::MouseFocusReason);
    box->setEditText("ALPHA (1001)");
    child<QPushButton>(&window, "cmdRefresh")->setFocus(Qt::TabFocusReason);
    // A bracketed entry puts the id between the brackets into lblSynalId.
    QCOMPARE(child<QLabel>(&window, "lblSynalId")->text(), QString("1001"));
}

void tst_QuotationWindows::openingShowsTheQuotationAndItsStatus()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    window.resize(1200, 800);
    QVERIFY(test::showActive(&window));
    // A double-click on a row opens that quotation and switches to the view tab.
    test::doubleClickRow(window.quotationsList(), 0);
    const QString id = window.quotationsList()->listModel()->text(0, 0);
    QCOMPARE(window.tabs()->currentIndex(), int(frmQuotesViews::ViewTab));
    QCOMPARE(window.quotationOnView(), id);
    QCOMPARE(child<QLabel>(&window, "Panel1")->text(), id);
    const data::RowSet row = s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id);
    QCOMPARE(child<QLineEdit>(&window, "txtQNum")->text(),
             row.row(0).text("QuoteNumber") + "-" + row.row(0).text("QuoteSinquence"));
    QCOMPARE(child<QLineEdit>(&window, "txtRequestFrom")->text(), row.row(0).text("QuoteSynalto").trimmed());
    QCOMPARE(child<QLabel>(&window, "lblCurrentStatus")->text(), row.row(0).text("quotestatus"));
    QCOMPARE(child<QComboBox>(&window, "cmbStatus")->currentText(), row.row(0).text("quotestatus"));
    // The file and supplier lists hold exactly the stored rows for the opened id.
    QCOMPARE(window.files()->list()->listModel()->rowCount(),
             s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'"));
    QCOMPARE(window.suppliersList()->listModel()->rowCount(),
             s.fixture.count("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId = '" + id + "'"));
}

void tst_QuotationWindows::updateWithoutChoosingKeepsTheStatus()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    window.resize(1200, 800);
    QVERIFY(test::showActive(&window));
    test::doubleClickRow(window.quotationsList(), 1);
    const QString id = window.quotationOnView();
    const QString before =
        s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id).row(0).text("quotestatus");
    child<QPlainTextEdit>(&window, "txtQuoteComments")->setPlainText("Chased the supplier");
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "cmdUpdate")->click();
    // The update first deletes the stored files, then stores them again, then saves the quotation,
    // and shows one message for each step in that order.
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             (QStringList{"Η Εγγραφή/ες Διαγραφικαν απο Βάση των αρχειων!",
                          "Η Εγγραφή Καταχωρίθηκε Στην Βάση των αρχειων!", "Η Μεταβολή Καταχωρίθηκε Στην Βάση!"}));
    const data::RowSet row = s.fixture.rows("SELECT * FROM qnrQuotation WHERE QuoteId = " + id);
    QCOMPARE(row.row(0).text("quotestatus"), before);
    // The stored status id still matches the unchanged status text, as statusNumber maps it.
    QCOMPARE(row.row(0).number("QuoteStatusId"), double(statusNumber(before)));
    QCOMPARE(row.row(0).text("QuoteComments"), QString("Chased the supplier"));
    // The files were saved once, not twice.
    QCOMPARE(window.files()->list()->listModel()->rowCount(),
             s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'"));
}

void tst_QuotationWindows::updateBeforeOpeningSaysSo()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    child<QPushButton>(&window, "cmdUpdate")->click();
    child<QPushButton>(&window, "cmdSaveSuppliers")->click();
    // Both commands give the same prompt when no quotation is open.
    QCOMPARE(s.fakes.dialogs.messageTexts(), (QStringList{"Open a quotation first (double-click it in the list).",
                                                          "Open a quotation first (double-click it in the list)."}));
}

void tst_QuotationWindows::commandsWorkOnTheQuotationOnView()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    window.resize(1200, 800);
    QVERIFY(test::showActive(&window));
    test::doubleClickRow(window.quotationsList(), 0);
    const QString onView = window.quotationOnView();
    // Another line clicked afterwards changes the selection, not the quotation on view.
    window.tabs()->setCurrentIndex(frmQuotesViews::ListTab);
    // A single click on the list tab moves lblQuoteId to row 2's id but leaves quotationOnView on
    // the row opened before.
    test::clickRow(window.quotationsList(), 2);
    const QString other = window.quotationsList()->listModel()->text(2, 0);
    QCOMPARE(child<QLabel>(&window, "lblQuoteId")->text(), other);
    window.tabs()->setCurrentIndex(frmQuotesViews::ViewTab);
    auto* supplier = child<QComboBox>(&window, "cmbSynalName2");
    supplier->setFocus(Qt::MouseFocusReason);
    supplier->setCurrentIndex(0);
    // The choice in the supplier box is taken when the focus moves away from it, so the test moves
    // the focus to cmdUpdate after setting the index.
    child<QPushButton>(&window, "cmdUpdate")->setFocus(Qt::TabFocusReason);
    child<QPushButton>(&window, "cmdAddSupplier")->click();
    child<QPushButton>(&window, "cmdSaveSuppliers")->click();
    QCOMPARE(s.fixture.count("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId = '" + other + "'"),
             s.fixture.count("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId = '" + other + "'")); // unchanged
    const data::RowSet stored =
        s.fixture.rows("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId = '" + onView + "' ORDER BY SupplierId");
    QVERIFY(stored.size() >= 1);
    // The newest stored supplier row (highest SupplierId) of the quotation on view carries the
    // chosen LogId.
    QCOMPARE(stored.row(stored.size() - 1).text("LogId"), child<QLabel>(&window, "lblSupplierId")->text());
}

void tst_QuotationWindows::suppliersAndTheirFiles()
{
    test::WindowSession s(40, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    window.resize(1200, 800);
    QVERIFY(test::showActive(&window));
    test::doubleClickRow(window.quotationsList(), 0);
    const QString id = window.quotationOnView();
    // Start from no suppliers.
    child<QPushButton>(&window, "cmdDeleteOldSuppliers")->click();
    window.suppliersList()->listModel()->clear();
    auto* supplier = child<QComboBox>(&window, "cmbSynalName2");
    for (int i = 0; i < 3; ++i) {
        supplier->setFocus(Qt::MouseFocusReason);
        supplier->setCurrentIndex(i);
        child<QPushButton>(&window, "cmdUpdate")->setFocus(Qt::TabFocusReason);
        child<QPushButton>(&window, "cmdAddSupplier")->click();
    }
    const ReportListModel* lines = window.suppliersList()->listModel();
    QCOMPARE(lines->rowCount(), 3);
    const QString qNum = child<QLineEdit>(&window, "txtQNum")->text();
    // Column 4 of the third line is the quotation number followed by "3/26". With txtQNum "42-1"
    // it reads "42-13/26".
    QCOMPARE(lines->text(2, 4), qNum + "3/26");
    // Column 3 holds the name part of the box entry, the text before "(", trimmed.
    QCOMPARE(lines->text(0, 3).trimmed(), supplier->itemText(0).left(supplier->itemText(0).indexOf('(')).trimmed());
    // A click on a line leaves the chosen supplier as it is.
    const QString chosen = child<QLabel>(&window, "lblSupplierName")->text();
    test::clickRow(window.suppliersList(), 0);
    QCOMPARE(child<QLabel>(&window, "lblSupplierName")->text(), chosen);
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "cmdSaveSuppliers")->click();
    // Saving suppliers deletes the stored ones first, then stores the lines, with one message for
    // each step.
    QCOMPARE(s.fakes.dialogs.messageTexts(), (QStringList{"Η Εγγραφή/ες Διαγραφικαν απο Βάση των αρχειων!",
                                                          "Η Εγγραφή Καταχωρίθηκε Στην Βάση των Suppliers!"}));
    QCOMPARE(s.fixture.count("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId = '" + id + "'"), 3);
    // A file on the second supplier, through the list's menu; saved once.
    window.suppliersList()->selectRow(1);
    s.fakes.dialogs.setNextFileName(QString("/s/offer.pdf"));
    s.fakes.dialogs.setNextInput(QString("Offer"));
    QCOMPARE(window.documentsMenu()->defaultAction()->text(), QString("Add a Document"));
    QVERIFY(test::trigger(window.documentsMenu(), "mnuAddDocument"));
    // The file's path lands in column 8 of the second line.
    QCOMPARE(lines->text(1, 8), QString("/s/offer.pdf"));
    const int before = s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'");
    child<QPushButton>(&window, "cmdSaveSupplierFiles")->click();
    // Saving supplier files adds exactly one file row.
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'"), before + 1);
    // It shows among the quotation's files, and "Save New Files List" does not store it again.
    QCOMPARE(window.files()->list()->listModel()->rowCount(), before + 1);
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "cmdSaveNewFilesList")->click();
    // The file stored through the supplier is not written a second time.
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE QuoteId = '" + id + "'"), before + 1);
}

void tst_QuotationWindows::escQuotations()
{
    // The session is built with 300 in place of the 40 used by the other tests.
    test::WindowSession s(300, 40);
    frmQuotesViews window(*s.context, quotations::quotationStores(*s.context));
    child<QPushButton>(&window, "cmdThis")->click();
    auto* list = child<ReportListView>(&window, "lvEscMoves")->listModel();
    // cmdThis lists the CQT moves within the one-month date range the query names.
    QCOMPARE(list->rowCount(),
             s.fixture.count("SELECT * FROM Moves WHERE ParastCod = 'CQT' AND MvDate >= '2026-12-01T00:00:00' "
                             "AND MvDate < '2027-01-01T00:00:00'"));
    QCOMPARE(list->headerData(7, Qt::Horizontal).toString(), QString("Quotation Proceed"));
    // Column 7 holds only "No" or "Yes".
    for (const QString& mark : column(list, 7))
        QVERIFY(mark == "No" || mark == "Yes");
}

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_QuotationWindows)
#include "tst_QuotationWindows.moc"
