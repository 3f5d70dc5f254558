/*
 * Drives the invoice-details window, frmINVDetails, through its widgets and handlers against a
 * WindowSession fixture database, and checks the SQL text builders it relies on. Each test builds
 * its own session, constructs the window on the session context with the document stores, then
 * clicks buttons or calls handlers directly and compares labels, list models, fake dialog messages
 * and fixture rows. The ledger search needs a counterparty chosen in the combo first. Saving
 * invoice data and loading items both need a document opened by a double click on the documents
 * list first. Collected dialog messages are cleared between steps so each comparison sees only the
 * messages of its own step.
 */
#include "DocumentWindows.h"
#include "frmINVDetails.h"
#include "InvoiceDetails.h"
#include "ReportList.h"
#include "WindowSession.h"

#include <Messages.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>

using namespace qnr;
using namespace qnr::documents;
using test::child;

namespace {

// A counterparty chosen in the combo as a user leaves it.
void chooseCounterparty(frmINVDetails& window, const QString& entry)
{
    // findText gives -1 for text not in the list, and setCurrentIndex(-1) leaves no item chosen,
    // so callers must pass the entry exactly as the combo shows it: name, a space, then the id in
    // parentheses.
    auto* combo = child<QComboBox>(&window, "cmbLogs");
    combo->setCurrentIndex(combo->findText(entry));
    // The lost-focus handler is called directly instead of moving focus, since it is the step that
    // turns the chosen entry into the window's counterparty, which lblLogId then shows.
    window.cmbLogs_LostFocus();
}

// Returns an empty string for a cell that has no item, so a comparison fails with a message
// instead of dereferencing null.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// Each private slot runs as one Qt Test case, in declaration order; QTEST_MAIN below creates the
// application object the windows need.
class tst_InvoiceDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statements();
    void searchListsTheChosenCounterpartysLedgerForWholeDays();
    void quotationDocumentsOfTheChosenKind();
    void invoiceDataStoredPerDocumentAndFoundAgain();
    void itemsOfTheOpenedDocumentAndTheCellClick();
};

// Compares built statements as exact text. A period ending on the 31st ends with '<' midnight of
// the next month's first day, so lines late on the last day are kept. Ids go into the text
// unquoted, except in invoiceDataStatement, which quotes both.
void tst_InvoiceDetails::statements()
{
    QCOMPARE(ledgerStatement("15072885938001", {QDate(2019, 1, 1), QDate(2019, 12, 31)}).value(),
             QString("select * from lgmoves where logid = 15072885938001 and lgmvupdtfrom = 1 and lgmvdate >= "
                     "'2019-01-01T00:00:00' AND lgmvdate < '2020-01-01T00:00:00'"));
    QCOMPARE(invoiceItemCountStatement("19031863733006").value(),
             QString("select count(*)AS NumOfRows FROM stkMoves where MvId=19031863733006 "));
    QCOMPARE(invoiceItemsStatement("15072885938001", "19031863733006").value(),
             QString("select * from dbo.stkMoves INNER JOIN dbo.Stock ON dbo.stkMoves.StkId = dbo.Stock.StkId where "
                     "dbo.stkmoves.logid = 15072885938001 and dbo.stkmoves.mvid=19031863733006 "));
    QCOMPARE(invoiceDataStatement("15", "19").value(),
             QString("SELECT * FROM qnrINVDetails WHERE LogId ='15' and MvId ='19'"));
    // An empty counterparty id, or an id carrying extra SQL such as '2 OR 1=1', yields no
    // statement at all rather than text to run.
    QVERIFY(!ledgerStatement("", {}).has_value());
    QVERIFY(!invoiceItemsStatement("1", "2 OR 1=1").has_value());
}

void tst_InvoiceDetails::searchListsTheChosenCounterpartysLedgerForWholeDays()
{
    test::WindowSession s(300, 40);
    frmINVDetails window(*s.context, documents::documentStores(*s.context));
    auto* combo = child<QComboBox>(&window, "cmbLogs");
    // The combo holds one entry per Logs row.
    QCOMPARE(combo->count(), s.fixture.count("SELECT * FROM Logs"));
    child<QPushButton>(&window, "cmdSearch")->click();
    // Searching before any counterparty is chosen only shows the chooseCounterpartyFirst message.
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::chooseCounterpartyFirst().text});

    // Picks the counterparty with the most ledger lines from the month's start, so the search is
    // sure to list rows, then builds its combo entry as name, space, id in parentheses.
    const data::RowSet busiest = s.fixture.rows(
        "SELECT LogId FROM LgMoves WHERE LgMvDate >= '2026-12-01T00:00:00' GROUP BY LogId ORDER BY COUNT(*) DESC");
    QVERIFY(busiest.size() > 0);
    const QString logId = busiest.row(0).id(0);
    const QString entry =
        s.fixture.rows("SELECT LogEpon FROM Logs WHERE LogId = " + logId).row(0).text(0) + " (" + logId + ")";
    // A line late on the last day of the month counts.
    QVERIFY(s.fixture.escape().append("LgMoves", {{"MvId", 92000000000001LL},
                                                  {"LogId", logId},
                                                  {"LgMvDate", QDateTime(QDate(2026, 12, 31), QTime(18, 30))},
                                                  {"ParastCod", "PAY"},
                                                  {"LgMvCredit", 10.0},
                                                  {"LgMvUpdtFrom", 1}}));
    // The appended line, dated 18:30 on the month's last day with LgMvUpdtFrom 1 as the statement
    // requires, would be dropped by a range ending at that day's midnight; it must appear below.
    chooseCounterparty(window, entry);
    QCOMPARE(child<QLabel>(&window, "lblLogId")->text(), logId);
    // Cleared so the check below sees only what the second search shows.
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "cmdSearch")->click();
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    const ReportListModel* list = window.documentsList()->listModel();
    // The expected count repeats the ledger statement's filter: this counterparty, LgMvUpdtFrom =
    // 1 and the half-open month.
    const int expected = s.fixture.count(
        "SELECT * FROM LgMoves WHERE LogId = " + logId +
        " AND LgMvUpdtFrom = 1 AND LgMvDate >= '2026-12-01T00:00:00' AND LgMvDate < '2027-01-01T00:00:00'");
    QCOMPARE(list->rowCount(), expected);
    // Column 8 shows the trader as the full combo entry, not the bare id; column 1 holds the id.
    QCOMPARE(list->headerData(8, Qt::Horizontal).toString(), QString("Trader"));
    bool lastDay = false;
    for (int r = 0; r < list->rowCount(); ++r) {
        QCOMPARE(list->text(r, 1), logId);
        QCOMPARE(list->text(r, 8), entry);
        // Dates show as day/month/year, so the appended line is recognised by its text in column
        // 2.
        lastDay |= list->text(r, 2) == "31/12/2026";
    }
    QVERIFY(lastDay);
}

// With qnrQuote cleared on every supplier quotation, each listed SQT row shows No in column 7. The
// supplier option lists SQT documents and the client option CQT documents.
void tst_InvoiceDetails::quotationDocumentsOfTheChosenKind()
{
    test::WindowSession s(300, 40);
    QVERIFY(s.fixture.run("UPDATE Moves SET qnrQuote = NULL WHERE ParastCod = 'SQT'"));
    frmINVDetails window(*s.context, documents::documentStores(*s.context));
    child<QRadioButton>(&window, "optSupplier")->click();
    child<QPushButton>(&window, "cmdLoadDetails1")->click();
    const ReportListModel* list = window.documentsList()->listModel();
    QVERIFY(list->rowCount() > 0);
    for (int r = 0; r < list->rowCount(); ++r) {
        QCOMPARE(list->text(r, 3), QString("SQT"));
        QCOMPARE(list->text(r, 7), QString("No"));
    }
    child<QRadioButton>(&window, "optClient")->click();
    child<QPushButton>(&window, "cmdLoadDetails1")->click();
    // This loop checks nothing when no client quotation exists; only the supplier part asserts a
    // non-empty list.
    for (int r = 0; r < list->rowCount(); ++r)
        QCOMPARE(list->text(r, 3), QString("CQT"));
    // Choosing an option writes nothing.
    QCOMPARE(s.fixture.count("SELECT * FROM qnrINVDetails"), 0);
}

void tst_InvoiceDetails::invoiceDataStoredPerDocumentAndFoundAgain()
{
    test::WindowSession s(300, 40);
    // Chooses the supplier option, loads the list and double-clicks the given row; the double
    // click is what switches to the Details page and fills the labels from that row.
    auto open = [&](frmINVDetails& window, int row) {
        child<QRadioButton>(&window, "optSupplier")->click();
        child<QPushButton>(&window, "cmdLoadDetails1")->click();
        window.lvEscMoves_DblClick(row);
    };
    {
        frmINVDetails window(*s.context, documents::documentStores(*s.context));
        // Update before any document is open only warns.
        child<QPushButton>(&window, "cmdUpdate")->click();
        QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::openDocumentFirst().text});
        s.fakes.dialogs.clear();
        open(window, 0);
        const ReportListModel* list = window.documentsList()->listModel();
        QCOMPARE(window.pages()->currentIndex(), int(frmINVDetails::Details));
        QCOMPARE(child<QLabel>(&window, "lblMovesID")->text(), list->text(0, 0));
        QCOMPARE(child<QLabel>(&window, "lblLogsId")->text(), list->text(0, 1));
        // The caption is a dash, column 4, ' - ', then column 5 of the opened row.
        QCOMPARE(child<QLabel>(&window, "lblDocumentCaption")->text(),
                 "-" + list->text(0, 4) + " - " + list->text(0, 5));
        // Opening also records the document's MvId in the session state as the current escape
        // document.
        QCOMPARE(s.state.currentEscapeDocument, list->text(0, 0));
        child<QLineEdit>(&window, "txtSuppSO")->setText("SO-77");
        child<QLineEdit>(&window, "txtCarrier1")->setText("DHL");
        child<QLineEdit>(&window, "txtAWB1")->setText("1234567890");
        child<QPushButton>(&window, "cmdUpdate")->click();
        child<QLineEdit>(&window, "txtAWB2")->setText("O'NEIL-2");
        // The second Update on the same document, now with an apostrophe in a value, still leaves
        // one stored row below, so it updates rather than inserts and keeps the quote as typed.
        child<QPushButton>(&window, "cmdUpdate")->click();
        QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList(2, "Η Εγγραφή Καταχωρίθηκε Στην Βάση!"));
        const QString mvId = list->text(0, 0);
        QCOMPARE(s.fixture.count("SELECT * FROM qnrINVDetails"), 1);
        const data::RowSet row = s.fixture.rows("SELECT * FROM qnrINVDetails WHERE MvId = '" + mvId + "'");
        QCOMPARE(row.row(0).text("SalesOrderId"), QString("SO-77"));
        QCOMPARE(row.row(0).text("Carrier2AWB"), QString("O'NEIL-2"));
        QCOMPARE(row.row(0).text("LogId"), list->text(0, 1));
        // The generated invDetailsId is 18 characters long.
        QCOMPARE(row.row(0).text("invDetailsId").size(), 18);
        // Another document has its own, empty boxes.
        if (list->rowCount() > 1) {
            // Opening another document leaves its boxes empty, so the values are kept per document
            // and not carried over from the previous one.
            window.lvEscMoves_DblClick(1);
            QCOMPARE(child<QLineEdit>(&window, "txtSuppSO")->text(), QString());
        }
    }
    // A new window on the same session reads the stored row back when the same document is opened.
    frmINVDetails again(*s.context, documents::documentStores(*s.context));
    open(again, 0);
    QCOMPARE(child<QLineEdit>(&again, "txtSuppSO")->text(), QString("SO-77"));
    QCOMPARE(child<QLineEdit>(&again, "txtCarrier1")->text(), QString("DHL"));
    QCOMPARE(child<QLineEdit>(&again, "txtAWB2")->text(), QString("O'NEIL-2"));
}

void tst_InvoiceDetails::itemsOfTheOpenedDocumentAndTheCellClick()
{
    test::WindowSession s(300, 40);
    test::RecordingHost host;
    // The recording host notes the windows the form asks to open, checked at the end.
    s.context->host = &host;
    frmINVDetails window(*s.context, documents::documentStores(*s.context));
    // Before any document is opened, loading items only warns.
    child<QPushButton>(&window, "cmdLoadItems")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::openDocumentFirst().text});

    // A document with items, opened from the ledger.
    const data::RowSet doc = s.fixture.rows(
        "SELECT m.MvId, m.LogId FROM Moves m JOIN stkMoves i ON i.MvId = m.MvId GROUP BY m.MvId, m.LogId "
        "HAVING COUNT(*) >= 2");
    const QString mvId = doc.row(0).id(0);
    const QString logId = doc.row(0).id(1);
    // The items statement filters stkMoves on both logid and mvid, so the items' logid is set to
    // the document's counterparty for them to be found.
    QVERIFY(s.fixture.run("UPDATE stkMoves SET logid = " + logId + " WHERE MvId = " + mvId));
    // The row is appended to the list model directly, giving row 0 known ids: the cells start with
    // mvId and logId, and mvId is also the tag.
    window.documentsList()->listModel()->appendRow({{mvId, logId, "", "", "", "", "", ""}, mvId, {}, {}});
    window.lvEscMoves_DblClick(0);
    child<QPushButton>(&window, "cmdLoadItems")->click();
    QTableWidget* grid = window.itemGrid();
    const int items = s.fixture.count("SELECT * FROM stkMoves WHERE MvId = " + mvId);
    QCOMPARE(grid->rowCount(), items);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Part No / Code"));
    // Column 0 numbers the lines from 1; the code and description cells are blue, and the code has
    // no trailing spaces.
    QCOMPARE(cell(grid, 0, 0), QString("1"));
    QCOMPARE(grid->item(0, 1)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(grid->item(0, 2)->foreground().color(), QColor(0, 0, 255));
    QVERIFY(!cell(grid, 0, 1).endsWith(' '));

    // Clicking row 1, column 1 switches to Tab3; lblCell1 then reads '1 2', the other two labels
    // copy columns 1 and 3 of the clicked row, and the host is asked to open frmStkItems once.
    window.flexClDay_Click(1, 1);
    QCOMPARE(window.pages()->currentIndex(), int(frmINVDetails::Tab3));
    QCOMPARE(child<QLabel>(&window, "lblCell1")->text(), QString("1 2"));
    QCOMPARE(child<QLabel>(&window, "lblCell2")->text(), cell(grid, 1, 1));
    QCOMPARE(child<QLabel>(&window, "lblCell3")->text(), cell(grid, 1, 3));
    QCOMPARE(host.opened, QStringList{"frmStkItems"});
}

QTEST_MAIN(tst_InvoiceDetails)
#include "tst_InvoiceDetails.moc"
