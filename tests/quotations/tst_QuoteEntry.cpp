/*
 * Checks the quote-entry window and the free functions beside it: SQL statement builders, status
 * and mail texts, and CSV output. Each window test builds its own test::WindowSession, seeds or
 * alters that session's fixture database where needed, and constructs frmQuoteEntry over
 * quotationStores. It then drives the window through named child widgets, slot calls, menu actions
 * and button clicks. Results are read back from the window's list models, grids and text boxes,
 * and from the session's shared state. The fake dialogs, shell and folder record messages, opened
 * mail addresses and written files so the tests can inspect them.
 */
#include "frmQuoteEntry.h"
#include "QuotationWindows.h"
#include "QuoteEntry.h"
#include "QuotesStore.h"
#include "ReportList.h"
#include "WindowSession.h"

#include <Messages.h>
#include <Twips.h>

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <QUrlQuery>

using namespace qnr;
using namespace qnr::quotations;
using test::child;

namespace {

// Collects the text of column c over every row, in row order, so a whole column can be compared
// with a list in one QCOMPARE; an empty model gives an empty list.
QStringList column(const ReportListModel* model, int c)
{
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->text(r, c);
    return values;
}

// Returns the cell's text, or an empty string when the cell has no item, so an unfilled cell can
// be compared without dereferencing null.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Same for a horizontal header item: a header that was never set reads as empty, which the
// supplier-array test relies on before cmdLoadSynal names the columns.
QString header(const QTableWidget* grid, int column)
{
    const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

} // namespace

// Each window test builds its own session, so database changes in one test do not carry into the
// next.
class tst_QuoteEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvCellsAreNeverFormulas_data();
    void csvCellsAreNeverFormulas();
    void statementsAndTexts();
    void opensOnThisMonthsSupplierQuotations();
    void optionsRefillOnlyTheNumbers();
    void openingADocumentAndACounterparty();
    void quoteItemsNeedAnOpenDocument();
    void supplierArrayFromTheSelectedCounterparties();
    void replyByMailAndRequestsAsCsv();
    void menusAndEnterSayTheNamePrompt();
};

void tst_QuoteEntry::statementsAndTexts()
{
    // The move id is spliced into the statement unquoted, exactly as given; each builder returns
    // an optional that is empty when the id is refused.
    QCOMPARE(itemCountStatement("19031863733006").value(),
             QString("select count(*)AS NumOfRows FROM stkMoves where MvId=19031863733006"));
    QCOMPARE(quoteItemsStatement("19031863733006").value(),
             QString("SELECT * From dbo.stkMoves INNER JOIN dbo.Stock ON dbo.stkMoves.StkId = dbo.Stock.StkId Where "
                     "(dbo.stkMoves.MvId =19031863733006)"));
    // An empty id, or one holding anything but digits, gives no statement at all.
    QVERIFY(!itemCountStatement("").has_value());
    QVERIFY(!quoteItemsStatement("1 OR 1=1").has_value());
    // With a non-zero count the text reports the count and ignores the statement; with zero it is
    // the no-records text with the statement appended directly, with no separator.
    QCOMPARE(counterpartyStatusText(12, "x"), QString("Βρέθηκαν 12 Εγγραφές στη Βάση"));
    QCOMPARE(counterpartyStatusText(0, "Select * from Logs"),
             QString("Δεν υπάρχουν εγγραφές στο ΑρχείοSelect * from Logs"));
    // Names are split on "~" and trimmed, and the empty piece after the last "~" is dropped, so
    // "ALPHA ~ BETA ~" gives two names.
    QCOMPARE(recipientNames("ALPHA ~ BETA ~"), QStringList({"ALPHA", "BETA"}));
    QCOMPARE(replyText(), QString(" Thank you for your enquiry, please find our quotation attached. If you have any "
                                  "questions or require further information, please don't hesitate to ask.\r\n"));
    // The subject is the reference; the body greets the names joined with ", ", then a blank line,
    // and the reply text's leading blank does not appear after it.
    const QUrl mail(replyMailAddress("SQT42/19", "ALPHA ~ BETA ~", replyText()));
    QCOMPARE(mail.scheme(), QString("mailto"));
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QString("SQT42/19"));
    const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
    QVERIFY2(body.startsWith("Dear Mr ALPHA, BETA,\r\n\r\nThank you for your enquiry"), qPrintable(body));
    // A field holding a comma or a quote is wrapped in quotes and its inner quotes are doubled;
    // every row ends with CR LF.
    QCOMPARE(csvText({{"a", "b,c", "say \"hi\""}}), QString("a,\"b,c\",\"say \"\"hi\"\"\"\r\n"));

    // A "+" in the message arrives as a "+": mail programs read a bare one as a blank.
    const QString sum = replyMailAddress("SQT+1", "ALPHA ~", "+SUM(1+1)");
    // mid(7) skips "mailto:", so every "+" in the subject and body must have been percent-encoded.
    QVERIFY2(!sum.mid(7).contains('+'), qPrintable(sum));
    // Decoding the body as a form would, turning plus into blank and then percent-decoding, still
    // gives back "+SUM(1+1)" only because no raw plus was left.
    QString formDecoded = sum.mid(sum.indexOf("body=") + 5);
    formDecoded.replace('+', ' ');
    QVERIFY(QUrl::fromPercentEncoding(formDecoded.toUtf8()).endsWith("+SUM(1+1)"));
}

void tst_QuoteEntry::csvCellsAreNeverFormulas_data()
{
    // Each row pairs a cell's text with the exact CSV field csvText must write for it.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "AA48110-2"
                           << "AA48110-2";
    // A leading "=" gets an apostrophe in front; because the text holds quotes, the field is then
    // wrapped in quotes and its inner quotes are doubled.
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                            << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    // A leading "+", "-", "@" or tab is handled the same way: apostrophe first, then the whole
    // field quoted, even with no comma or quote inside.
    QTest::newRow("plus") << "+SUM(1+1)"
                          << "\"'+SUM(1+1)\"";
    QTest::newRow("minus") << "-10+20"
                           << "\"'-10+20\"";
    QTest::newRow("at") << "@SUM(A1)"
                        << "\"'@SUM(A1)\"";
    QTest::newRow("tab") << "\t=1"
                         << "\"'\t=1\"";
    // Only the first character counts: an "=" further in, or Greek text, is written unchanged and
    // unquoted.
    QTest::newRow("inside only") << "a=b"
                                 << "a=b";
    QTest::newRow("greek") << "Ελατήρια"
                           << "Ελατήρια";
}

void tst_QuoteEntry::csvCellsAreNeverFormulas()
{
    QFETCH(QString, cell);
    QFETCH(QString, written);
    // A single row with a single cell, so the output is the field followed by the row's CR LF.
    QCOMPARE(csvText({{cell}}), written + "\r\n");
}

void tst_QuoteEntry::opensOnThisMonthsSupplierQuotations()
{
    test::WindowSession s(400, 60);
    // Clearing qnrQuote on every SQT move is what makes each listed document expected to show "No"
    // in the Quotation Proceed column below.
    QVERIFY(s.fixture.run("UPDATE Moves SET qnrQuote = NULL WHERE ParastCod = 'SQT'"));
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    QCOMPARE(window.pages()->currentIndex(), int(frmQuoteEntry::Details1));
    // From and To span the first to the last day of one month, the same month whose SQT moves are
    // counted below.
    QCOMPARE(child<QDateTimeEdit>(&window, "DTFrom")->date(), QDate(2026, 12, 1));
    QCOMPARE(child<QDateTimeEdit>(&window, "DTTo")->date(), QDate(2026, 12, 31));
    QVERIFY(child<QRadioButton>(&window, "optSupplier")->isChecked());
    const Counters counters = QuotesStore(s.fixture.escape(), s.fakes.clock).counters().value();
    // Text8 proposes the supplier counter plus one, read through a separate QuotesStore on the
    // same database and clock; Text9 holds the two-digit year.
    QCOMPARE(child<QLineEdit>(&window, "Text8")->text(), QString::number(counters.supplierNumber + 1));
    QCOMPARE(child<QLineEdit>(&window, "Text9")->text(), QString("26"));
    // The reference joins the trimmed supplier symbol, the proposed number, "/" and the year;
    // symbol " QS" with counter 41 would read "QS42/26".
    QCOMPARE(window.reference(),
             counters.supplierSymbol.trimmed() + QString::number(counters.supplierNumber + 1) + "/26");

    const ReportListModel* documents = window.documentsList()->listModel();
    // The upper bound is the first instant of the next month and is excluded, so the whole of the
    // month's last day is included.
    const int sqt =
        s.fixture.count("SELECT * FROM Moves WHERE ParastCod = 'SQT' AND MvDate >= '2026-12-01T00:00:00' AND "
                        "MvDate < '2027-01-01T00:00:00'");
    QVERIFY(sqt > 0);
    QCOMPARE(documents->rowCount(), sqt);
    QCOMPARE(column(documents, 3), QStringList(QList<QString>(sqt, "SQT")));
    QCOMPARE(column(documents, 7), QStringList(QList<QString>(sqt, "No")));
    QCOMPARE(documents->headerData(7, Qt::Horizontal).toString(), QString("Quotation Proceed"));

    const ReportListModel* logs = window.counterpartiesList()->listModel();
    // With the supplier option set, the counterparties list holds the active Logs of type 1, and
    // the first status pane reports their count.
    const int clients = s.fixture.count("SELECT * FROM Logs WHERE logtype = 1 AND logactive = 1");
    QCOMPARE(logs->rowCount(), clients);
    QCOMPARE(logs->text(0, 0), QString("1"));
    // Each row's tag equals its column 4 text, so the row's key can be read without that column.
    QCOMPARE(logs->tag(0).toString(), logs->text(0, 4));
    QCOMPARE(window.statusText(1), QString("Βρέθηκαν %1 Εγγραφές στη Βάση").arg(clients));
    QCOMPARE(window.statusText(2), QString("5"));
    QVERIFY(window.counterpartiesList()->alternatingRowColors());
}

void tst_QuoteEntry::optionsRefillOnlyTheNumbers()
{
    test::WindowSession s(400, 60);
    // A client quotation move (CQT) inside the month guarantees the client reload has at least one
    // row.
    QVERIFY(s.fixture.escape().append("Moves", {{"MvId", 91000000000001LL},
                                                {"LogId", 1},
                                                {"MvDate", QDateTime(QDate(2026, 12, 5), QTime(10, 0))},
                                                {"ParastCod", "CQT"},
                                                {"MvEpon", "CLIENT ASKING"}}));
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    const int before = window.documentsList()->listModel()->rowCount();
    // Switching to the client option refreshes only the proposed number, now from the client
    // counter; the documents list keeps its rows until it is reloaded.
    child<QRadioButton>(&window, "optClient")->click();
    const Counters counters = QuotesStore(s.fixture.escape(), s.fakes.clock).counters().value();
    QCOMPARE(child<QLineEdit>(&window, "Text8")->text(), QString::number(counters.clientNumber + 1));
    QCOMPARE(window.documentsList()->listModel()->rowCount(), before);
    // cmdLoadDetails1 reloads the documents for the chosen option, now only CQT moves;
    // cmdLoadDetails2 then reloads the counterparties as active Logs of type 2.
    child<QPushButton>(&window, "cmdLoadDetails1")->click();
    const QStringList codes = column(window.documentsList()->listModel(), 3);
    QVERIFY(!codes.isEmpty());
    QCOMPARE(codes, QStringList(QList<QString>(codes.size(), "CQT")));
    child<QPushButton>(&window, "cmdLoadDetails2")->click();
    QCOMPARE(window.counterpartiesList()->listModel()->rowCount(),
             s.fixture.count("SELECT * FROM Logs WHERE logtype = 2 AND logactive = 1"));
}

void tst_QuoteEntry::openingADocumentAndACounterparty()
{
    test::WindowSession s(400, 60);
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    const ReportListModel* documents = window.documentsList()->listModel();
    QVERIFY(documents->rowCount() > 0);
    // Opening the first document fills the heading and fields from that row's columns 4 and 6 plus
    // the window reference.
    window.lvEscMoves_DblClick(0);
    QCOMPARE(window.pages()->currentIndex(), int(frmQuoteEntry::Details2));
    const QString expected = documents->text(0, 4) + " / " + window.reference() + " - " + documents->text(0, 6);
    QCOMPARE(child<QLabel>(&window, "lblHeading")->text(), expected);
    QCOMPARE(child<QLineEdit>(&window, "Text5")->text(), documents->text(0, 4));
    QCOMPARE(child<QLineEdit>(&window, "Text3")->text(), window.reference());
    QCOMPARE(child<QLineEdit>(&window, "Text6")->text(), QString("11/12/2026"));
    // The opened document's id, from column 0, lands in the shared session state, which the
    // quote-items load reads.
    QCOMPARE(s.state.currentEscapeDocument, documents->text(0, 0));

    // Opening a counterparty row moves to QuotationDetails and names that row's column 1 as the
    // recipient.
    window.lvLogs_DblClick(1);
    QCOMPARE(window.pages()->currentIndex(), int(frmQuoteEntry::QuotationDetails));
    const QString name = window.counterpartiesList()->listModel()->text(1, 1);
    auto* rich1 = child<QTextEdit>(&window, "RichTextBox1");
    // "Client Quotation -> " is 20 characters long, so the heading text begins at character 20.
    QCOMPARE(rich1->toPlainText(), "Client Quotation -> " + expected);
    QCOMPARE(child<QTextEdit>(&window, "RichTextBox2")->toPlainText(), "To Supplier -> " + name);
    QCOMPARE(child<QLabel>(&window, "Label6")->text(), "To Supplier -> " + name);
    // Characters 20-29 bold blue, 32-44 bold red, the others plain.
    auto formatAt = [&](int position) {
        QTextCursor cursor(rich1->document());
        cursor.setPosition(position); // the format of the character before
        return cursor.charFormat();
    };
    QCOMPARE(formatAt(20).foreground().color(), QColor(0, 0, 255));
    QCOMPARE(formatAt(20).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(29).foreground().color(), QColor(0, 0, 255));
    QVERIFY(formatAt(19).fontWeight() != int(QFont::Bold));
    QVERIFY(formatAt(31).fontWeight() != int(QFont::Bold));
    QCOMPARE(formatAt(32).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatAt(44).foreground().color(), QColor(255, 0, 0));
}

void tst_QuoteEntry::quoteItemsNeedAnOpenDocument()
{
    test::WindowSession s(400, 60);
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    // With no document opened, loading quote items shows openDocumentFirst and leaves the grid
    // with no rows.
    child<QPushButton>(&window, "cmdLoadQuoteItems")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::openDocumentFirst().text});
    QCOMPARE(window.itemGrid()->rowCount(), 0);

    // A document with items, one description with a run of blanks.
    const QString mvId = s.fixture.rows("SELECT MvId FROM stkMoves GROUP BY MvId HAVING COUNT(*) >= 2").row(0).id(0);
    QVERIFY(s.fixture.run("UPDATE stkMoves SET IoStk1 = 'ab   cd  ef' WHERE MvId = " + mvId + " AND IoLine = 1"));
    // Setting the shared state directly is enough for cmdLoadQuoteItems to find the document;
    // clearing the dialogs first means the next check sees only this click's messages.
    s.state.currentEscapeDocument = mvId;
    s.fakes.dialogs.clear();
    child<QPushButton>(&window, "cmdLoadQuoteItems")->click();
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    QTableWidget* grid = window.itemGrid();
    // One grid row per stock line of the move, numbered from 1 in column 0.
    QCOMPARE(grid->rowCount(), s.fixture.count("SELECT * FROM stkMoves WHERE MvId = " + mvId));
    QCOMPARE(header(grid, 1), QString("Description"));
    QCOMPARE(header(grid, 5), QString("Part No / Code"));
    QCOMPARE(cell(grid, 0, 0), QString("1"));
    QStringList descriptions;
    for (int r = 0; r < grid->rowCount(); ++r)
        descriptions << cell(grid, r, 1);
    // Descriptions are upper-cased and each run of blanks shrinks to one: "ab   cd  ef" shows as
    // "AB CD EF".
    QVERIFY2(descriptions.contains("AB CD EF"), qPrintable(descriptions.join('|')));
    // Widths are given in twips and converted for this window, so the description column is at
    // least 5500 twips wide in pixels.
    QVERIFY(grid->columnWidth(1) >= twipsToPixelsX(5500, &window));
    QCOMPARE(grid->item(0, 2)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));
}

void tst_QuoteEntry::supplierArrayFromTheSelectedCounterparties()
{
    test::WindowSession s(400, 60);
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    ReportListView* logs = window.counterpartiesList();
    // With no counterparty selected, loading the supplier array shows a message and leaves the
    // grid empty.
    child<QPushButton>(&window, "cmdLoadSupplierArray")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Πρέπει να επιλέξετε έστω ένα παραλήπτη"});
    QCOMPARE(window.supplierGrid()->rowCount(), 0);

    const QString alpha = logs->listModel()->text(0, 1);
    const QString beta = logs->listModel()->text(2, 1);
    // Row 2 is selected before row 0, yet the names come out in list order, alpha first.
    logs->selectionModel()->select(logs->listModel()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    logs->selectionModel()->select(logs->listModel()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    child<QPushButton>(&window, "cmdLoadSupplierArray")->click();
    QCOMPARE(child<QLineEdit>(&window, "txtSelectUsers")->text(), alpha + " ~ " + beta + " ~");
    QTableWidget* grid = window.supplierGrid();
    QCOMPARE(grid->rowCount(), 2);
    // Each grid row carries the window reference, a running item number from 1, and a name; the
    // last name keeps a trailing blank while the first has none.
    QCOMPARE(cell(grid, 0, 0), window.reference());
    QCOMPARE(cell(grid, 0, 1), QString("1"));
    QCOMPARE(cell(grid, 0, 2), alpha);
    QCOMPARE(cell(grid, 1, 1), QString("2"));
    QCOMPARE(cell(grid, 1, 2), beta + " ");
    // Headers stay unset until cmdLoadSynal names the columns and sets the supplier column to 3500
    // twips.
    QCOMPARE(header(grid, 0), QString());
    child<QPushButton>(&window, "cmdLoadSynal")->click();
    QCOMPARE(header(grid, 0), QString("Quote No"));
    QCOMPARE(header(grid, 4), QString("Status"));
    QCOMPARE(grid->columnWidth(2), twipsToPixelsX(3500, &window));
}

void tst_QuoteEntry::replyByMailAndRequestsAsCsv()
{
    test::WindowSession s(400, 60);
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    child<QPushButton>(&window, "cmdOverview")->click();
    // cmdOverview puts the reply text into the body box, where its CR LF line ends read back as
    // single line feeds.
    QCOMPARE(child<QPlainTextEdit>(&window, "txtMessageBody")->toPlainText(), replyText().replace("\r\n", "\n"));
    child<QPushButton>(&window, "cmdSave")->click();
    // Saving before any supplier array is loaded reports nothingToSave.
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{msg::nothingToSave().text});

    ReportListView* logs = window.counterpartiesList();
    // One counterparty is selected, loaded and sent, so the fake shell records exactly one mailto
    // address.
    logs->selectRow(0);
    child<QPushButton>(&window, "cmdLoadSupplierArray")->click();
    child<QPushButton>(&window, "cmdLoadSynal")->click();
    child<QPushButton>(&window, "cmdSend")->click();
    QCOMPARE(s.fakes.shell.opened.size(), 1);
    const QUrlQuery query{QUrl(s.fakes.shell.opened[0])};
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), window.reference());
    QVERIFY(query.queryItemValue("body", QUrl::FullyDecoded).startsWith("Dear Mr " + logs->listModel()->text(0, 1)));

    const QString csv = s.folder.file("requests.csv");
    // The fake dialog answers the next save prompt with this path, so cmdSave writes there without
    // asking.
    s.fakes.dialogs.setNextSaveFileName(csv);
    child<QPushButton>(&window, "cmdSave")->click();
    // A header row from the grid headers, then one row: the reference, item 1, the name, and empty
    // Send and Status fields.
    QCOMPARE(s.folder.read("requests.csv"),
             // UTF-8 with its mark, for spreadsheets to read Greek; the last name keeps
             // the blank before its " ~", as the grid always had it.
             "\xEF\xBB\xBF" + ("Quote No,Item,Supplier,Send,Status\r\n" + window.reference() + ",1," +
                               logs->listModel()->text(0, 1) + " ,,\r\n")
                                  .toUtf8());
    QVERIFY(!QFileInfo::exists(csv + ".part"));
}

void tst_QuoteEntry::menusAndEnterSayTheNamePrompt()
{
    test::WindowSession s(400, 60);
    frmQuoteEntry window(*s.context, quotations::quotationStores(*s.context));
    // Actions are found by object name in each context menu and triggered directly, then Return is
    // pressed on the counterparties list.
    for (QAction* a : window.documentsMenu()->actions())
        if (a->objectName() == "mnuAdd")
            a->trigger();
    for (QAction* a : window.counterpartiesMenu()->actions())
        if (a->objectName() == "mnuAddName")
            a->trigger();
    QTest::keyClick(window.counterpartiesList(), Qt::Key_Return);
    // All three actions raise the same name prompt; only the captions differ, recorded in the
    // order the actions ran, and the exact comparison keeps the trailing blank two of them end in.
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList(3, "Ονοματεπωνυμο: "));
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Λεπτομέριες 3 "));
    QCOMPARE(s.fakes.dialogs.messages[1].caption, QString("Λεπτομέριες 1 "));
    QCOMPARE(s.fakes.dialogs.messages[2].caption, QString("Λεπτομέριες"));
}

// QTEST_MAIN creates a QApplication, which these tests need because they build widgets.
QTEST_MAIN(tst_QuoteEntry)
#include "tst_QuoteEntry.moc"
