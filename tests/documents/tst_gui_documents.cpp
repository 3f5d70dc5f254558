// The documents windows driven on the X display as a user drives them: clicks on
// the controls, keys into the focused control, Tab to move on.
#include "AccountBalance.h"
#include "DocumentRows.h"
#include "DocumentWindows.h"
#include "Form1.h"
#include "frmCMR1.h"
#include "frmDocPath.h"
#include "frmINVDetails.h"
#include "frmMoves.h"
#include "PdfReader.h"
#include "ProgramFrame.h"
#include "ReportList.h"
#include "ReportRenderer.h"
#include "Reports.h"
#include "UiDriver.h"
#include <Messages.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <ReportPageView.h>

using namespace qnr;
using namespace qnr::documents;
using test::child;

namespace {

// Drives the document windows the way a user does: each test builds a test::ProgramFrame or
// test::WindowSession, opens a window from a ribbon button by key and window name, then clicks
// controls and types into whatever holds the focus. Results are read back from labels, list
// models, fixture database rows, the messages and dialogs recorded by the frame's fakes, and PDFs
// written by the test printer. The key helpers act on QApplication::focusWidget(), so a click or a
// Tab must first put the focus where the next keys belong. s_expectedClosing holds the closing
// balance computed by hand in accountBalancePreviewedExportedAndPrinted and is read only there.
QString s_expectedClosing;

void typeKeys(const QString& text)
{
    // Sends every character to the widget holding the focus at the time of the call, so the caller
    // must click or tab to the target first.
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void tab()
{
    // Tab goes to the focused widget, so leaving a field runs the same focus handling a user's Tab
    // would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// The account balance opened from the ribbon, `client` typed into its client box
// (the focus still there); null when the window did not open.
Form1* balanceWithClientTyped(test::ProgramFrame& f, const QString& client)
{
    // The document windows are registered in the frame's registry before the frame is shown, the
    // same order every test here keeps.
    registerDocumentWindows(f.registry);
    if (!f.show())
        return nullptr;
    // The cast yields null when the ribbon gives back no Form1, which the caller reports as a
    // failure.
    auto* window = qobject_cast<Form1*>(f.openFromRibbon("5", "Form1"));
    if (!window)
        return nullptr;
    // The click gives the client combo the focus so the typed text lands in it.
    test::click(child<QComboBox>(window, "cmbEscClients"));
    typeKeys(client);
    return window;
}

// The same with a client with years of ledger lines chosen by typing.
Form1* balanceOfAegeanTechnics(test::ProgramFrame& f)
{
    // The text stops at the opening bracket; the Tab below leaves the box so it settles on a full
    // client entry, which the test later expects to begin with this prefix in upper case.
    Form1* window = balanceWithClientTyped(f, "aegean technics (");
    // Tab only when the window opened, so a null result is passed straight back.
    if (window)
        tab();
    return window;
}

// A frame with the documents browser opened from ribbon button "3". The constructor does not check
// show(); window stays null when no frmMoves comes back, and only the first test checks it.
struct Browser : test::ProgramFrame {
    frmMoves* window = nullptr;
    Browser()
    {
        registerDocumentWindows(registry);
        show();
        window = qobject_cast<frmMoves*>(openFromRibbon("3", "frmMoves"));
    }
    template <typename T> T* find(const char* name) const { return child<T>(window, name); }
    // The model behind the browser's documents list, filled by cmdGo or cmdThisYear and read by
    // row and column index.
    ReportListModel* list() const { return window->documentsList()->listModel(); }
};

} // namespace

// Each private slot is one test case; every case builds its own frame, so no window or fixture
// state carries from one case to the next.
class tst_gui_documents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromTheRibbonInsideTheMainWindow();
    void warehouseKindByTyping();
    void textWithoutBracketsSaysBoth();
    void carrierChosenByKeyboard();
    void amountsAndNumbersFitTheirColumns();
    void datePickerTakesATypedDate();
    void detailsSavedByKeyboard();
    void documentPathWindow();
    void carrierTrackingByKeyboard();
    void accountBalancePreviewedExportedAndPrinted();
    void accountBalanceStoppedByEscapeWhileTheDatabaseIsHeld();
    void accountBalanceClosedWhileItsMessageIsUp();
    void accountBalanceClosedFromTheClientBoxSaysNothing();
    void printReportPrintsPageOneOnly();
    void cmrFilledPrintedAndMarked();
    void invoiceDetailsStoredAndFoundAgain();
};

void tst_gui_documents::opensFromTheRibbonInsideTheMainWindow()
{
    Browser b;
    QVERIFY(b.window);
    QMdiSubWindow* sub = b.subWindow("frmMoves");
    const QRect area = b.main->mdiArea()->viewport()->rect();
    // The sub-window's geometry must lie wholly inside the MDI viewport rectangle when it first
    // opens.
    QVERIFY2(area.contains(sub->geometry()), "the browser opens inside the main window's working area");
    // Maximized, it fills the area; back to normal, it keeps the user's size.
    sub->showMaximized();
    // QTRY_COMPARE waits until the maximized window has taken the viewport's size.
    QTRY_COMPARE(sub->size(), area.size());
    sub->showNormal();
    sub->resize(700, 500);
    // The short wait lets the resize be processed before the ribbon is clicked again.
    QTest::qWait(50);
    // Clicking the same ribbon button again must raise the existing window: the size stays at 700
    // by 500 and there is still a single sub-window.
    b.main->RBXRibbon1_ButtonClick("3", QString()); // the same window comes forward
    QCOMPARE(sub->size(), QSize(700, 500));
    QCOMPARE(b.main->mdiArea()->subWindowList().size(), 1);
}

void tst_gui_documents::warehouseKindByTyping()
{
    Browser b;
    test::click(b.find<QComboBox>("cmbDocuments"));
    // The click has to leave the focus on the combo, or the typed keys would go elsewhere.
    QCOMPARE(QApplication::focusWidget(), b.find<QComboBox>("cmbDocuments"));
    typeKeys("st");
    // The completion shows the whole kind, the typed part first.
    QCOMPARE(b.find<QComboBox>("cmbDocuments")->currentText(), QString("Stock Transfer - (WTR)"));
    // On leaving the box the kind is split into the code in brackets and the title before it:
    // "Stock Transfer - (WTR)" gives "WTR" and "Stock Transfer - ", the trailing space kept.
    tab();
    QCOMPARE(b.find<QLabel>("lblDocCode")->text(), QString("WTR"));
    QCOMPARE(b.find<QLabel>("lblDocTitle")->text(), QString("Stock Transfer - "));
    test::click(b.find<QPushButton>("cmdGo"));
    // cmdGo filters the list by the chosen kind; column 3 of every row holds its kind code.
    QVERIFY(b.list()->rowCount() > 0);
    for (int i = 0; i < b.list()->rowCount(); ++i)
        QCOMPARE(b.list()->text(i, 3), QString("WTR"));
}

void tst_gui_documents::textWithoutBracketsSaysBoth()
{
    Browser b;
    test::click(b.find<QComboBox>("cmbDocuments"));
    typeKeys("abc");
    // No kind matches "abc", so the box keeps the typed text as it is.
    QCOMPARE(b.find<QComboBox>("cmbDocuments")->currentText(), QString("abc"));
    tab();
    // On Tab two messages are recorded in this order, the Greek text first and the English one
    // second.
    QCOMPARE(b.fakes.dialogs.messageTexts(), (QStringList{"Δεν βρέθηκε.", "String2 not found."}));
}

void tst_gui_documents::carrierChosenByKeyboard()
{
    Browser b;
    // optAll and cmdGo list documents so that row 0 exists to be selected.
    test::click(b.find<QRadioButton>("optAll"));
    test::click(b.find<QPushButton>("cmdGo"));
    QVERIFY(b.list()->rowCount() > 0);
    // A row is selected first so the details action has a document to act on.
    test::clickRow(b.window->documentsList(), 0);
    QVERIFY(test::trigger(b.window->documentsMenu(), "mnuDocumentDetails"));
    test::click(b.find<QComboBox>("cmbMainCarrier"));
    typeKeys("fed");
    tab();
    // The completed entry ends with the carrier id in brackets; the labels split it into the id
    // and the name before the bracket, trailing space kept.
    QCOMPARE(b.find<QComboBox>("cmbMainCarrier")->currentText(), QString("FedEx (2)"));
    QCOMPARE(b.find<QLabel>("lblCarrierId")->text(), QString("2"));
    QCOMPARE(b.find<QLabel>("lblCarrierName")->text(), QString("FedEx "));
    test::click(b.find<QLineEdit>("txtMainCarrierAWB"));
    typeKeys("4132686924");
    // cmdAddCarrier appends one row to lvCarriers with id, name and air waybill in columns 1 to 3.
    test::click(b.find<QPushButton>("cmdAddCarrier"));
    auto* carriers = b.find<ReportListView>("lvCarriers")->listModel();
    QCOMPARE(carriers->rowCount(), 1);
    QCOMPARE(carriers->text(0, 1), QString("2"));
    QCOMPARE(carriers->text(0, 2), QString("FedEx "));
    QCOMPARE(carriers->text(0, 3), QString("4132686924"));
}

void tst_gui_documents::amountsAndNumbersFitTheirColumns()
{
    Browser b;
    test::click(b.find<QRadioButton>("optAll"));
    // Clicking toggles a check box, so each of the three kinds is clicked only when it is
    // unticked.
    for (const char* box : {"chkSales", "chkDelivery", "chkPurchase"})
        if (!b.find<QCheckBox>(box)->isChecked())
            test::click(b.find<QCheckBox>(box));
    // cmdThisYear fills the list with the year's documents; more than 50 rows are needed for the
    // width checks to mean much.
    test::click(b.find<QPushButton>("cmdThisYear"));
    ReportListView* view = b.window->documentsList();
    QVERIFY(b.list()->rowCount() > 50);
    const QFontMetrics metrics(view->font());
    // Kind, number, the three amounts and the CMR mark: every value of the year shown whole.
    for (int column : {3, 4, 7, 8, 9, 10}) {
        const int width = view->header()->sectionSize(column);
        for (int row = 0; row < b.list()->rowCount(); ++row) {
            const QString text = b.list()->text(row, column);
            // Every text must fit in its column's header section with at least 6 pixels to spare,
            // measured with the list's own font.
            QVERIFY2(metrics.horizontalAdvance(text) + 6 <= width,
                     qPrintable(QString("%1 in a column %2 wide").arg(text).arg(width)));
        }
    }
    // The list still fits its window.
    int total = 0;
    for (int c = 0; c < b.list()->columnCount(); ++c)
        total += view->header()->sectionSize(c);
    // The column widths summed may exceed the viewport's width by 2 pixels at most.
    QVERIFY(total <= view->viewport()->width() + 2);
}

void tst_gui_documents::datePickerTakesATypedDate()
{
    Browser b;
    auto* from = b.find<QDateTimeEdit>("DTFrom");
    // A click on the day, then digits: they replace it.
    QTest::mouseClick(from, Qt::LeftButton, {},
                      QPoint(from->fontMetrics().horizontalAdvance("0") + 4, from->height() / 2));
    typeKeys("15");
    // Only the day changes; month and year keep the values the picker already showed.
    QCOMPARE(from->date(), QDate(2026, 12, 15));
    tab();
    auto* to = b.find<QDateTimeEdit>("DTTo");
    QCOMPARE(QApplication::focusWidget(), to);
    // The focus starts on the first section, so the eight digits fill day, month and year in turn,
    // two, two and four digits.
    typeKeys("20112026");
    QCOMPARE(to->date(), QDate(2026, 11, 20));
}

void tst_gui_documents::detailsSavedByKeyboard()
{
    Browser b;
    test::click(b.find<QRadioButton>("optAll"));
    test::click(b.find<QPushButton>("cmdGo"));
    int row = -1;
    for (int i = 0; i < b.list()->rowCount() && row < 0; ++i)
        if (b.list()->rowAt(i).color.isValid())
            row = i;
    QVERIFY(row >= 0);
    test::clickRow(b.window->documentsList(), row);
    // Clicking the row sets the frame's selectedDocument, the MvId used in the query below.
    const QString mvId = b.state.selectedDocument;
    QVERIFY(test::trigger(b.window->documentsMenu(), "mnuDocumentDetails"));
    test::click(b.find<QLineEdit>("txtQNRQT"));
    typeKeys("QC-7");
    // Tab moves from txtQNRQT to the field stored as SuppQT, as the checked columns show.
    tab();
    typeKeys("SQ-9");
    test::click(b.find<QPushButton>("cmdSave"));
    const data::RowSet stored = b.fixture.rows("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.row(0).text("QuinorQT"), QString("QC-7"));
    QCOMPARE(stored.row(0).text("SuppQT"), QString("SQ-9"));
    // Once its details are saved, the row loses its colour.
    QVERIFY(!b.list()->rowAt(row).color.isValid()); // no longer red
}

void tst_gui_documents::documentPathWindow()
{
    Browser b;
    // The file the document path will point to, written into the test folder.
    b.folder.write("inv.pdf", "%PDF");
    test::click(b.find<QRadioButton>("optAll"));
    test::click(b.find<QPushButton>("cmdGo"));
    test::clickRow(b.window->documentsList(), 0);
    QVERIFY(test::trigger(b.window->documentsMenu(), "mnuSetDocumentPath"));
    frmDocPath* path = b.window->documentPathWindow();
    QVERIFY(path && QTest::qWaitForWindowExposed(path));
    // The queued answers are consumed by cmdBrowse: first the file name, then the description
    // asked for.
    b.fakes.dialogs.setNextFileName(QString("W:\\inv.pdf"));
    b.fakes.dialogs.setNextInput(QString("Invoice copy"));
    test::click(child<QPushButton>(path, "cmdBrowse"));
    test::click(child<QPushButton>(path, "cmdSave"));
    // Saving closes the path window; QTRY waits until the browser's pointer to it clears.
    QTRY_VERIFY(!b.window->documentPathWindow());
    // Exactly one qnrFiles row of type '3' is stored for the selected move.
    QCOMPARE(b.fixture.count("SELECT * FROM qnrFiles WHERE FileTypeID = '3' AND MoveId = '" + b.state.selectedDocument +
                             "'"),
             1);
    QVERIFY(test::trigger(b.window->documentsMenu(), "mnuShowDocument"));
    // The shell is asked to open the test folder's inv.pdf, the file behind the Windows-style name
    // the dialog gave.
    QCOMPARE(b.fakes.shell.opened, QStringList{b.folder.file("inv.pdf")});
}

void tst_gui_documents::carrierTrackingByKeyboard()
{
    test::ProgramFrame f;
    registerDocumentWindows(f.registry);
    QVERIFY(f.show());
    QWidget* window = f.openFromRibbon("11", "frmForwarderTrack");
    QVERIFY(window);
    auto* carrier = child<QComboBox>(window, "cmbCarrierName");
    test::click(carrier);
    typeKeys("fed");
    tab();
    // After the carrier is completed, Tab goes to the URL box.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "txtCarrierURL"));
    typeKeys("https://track.example/?n=");
    test::click(child<QPushButton>(window, "cmdSave"));
    // Stored with the carrier's name as the list spells it, not as typed.
    QCOMPARE(f.fixture.count("SELECT * FROM qnrCarrierTrackingURL WHERE fwCarrierName = 'FedEx' AND "
                             "fwCarrierTrackURL = 'https://track.example/?n='"),
             1);
    // The save records exactly this one message and no other.
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList{"Η Εγγραφή Καταχωρίθηκε Στην Βάση!"});
}

void tst_gui_documents::accountBalancePreviewedExportedAndPrinted()
{
    test::ProgramFrame f;
    // A client with years of ledger lines, chosen by typing, the whole year.
    Form1* window = balanceOfAegeanTechnics(f);
    QVERIFY(window);
    // After Tab the box shows the settled client entry in upper case.
    const QString client = child<QComboBox>(window, "cmbEscClients")->currentText();
    QVERIFY2(client.startsWith("AEGEAN TECHNICS ("), qPrintable(client));
    // lblClientId holds the LogId that the hand calculation below queries by.
    const QString logId = child<QLabel>(window, "lblClientId")->text();
    QVERIFY(!logId.isEmpty());
    // Command1 starts the statement; it runs while the window reports busy, so the test waits for
    // that to end before reading the preview.
    test::click(child<QPushButton>(window, "Command1"));
    QTRY_VERIFY(!window->busy());
    reports::frmPrintings* preview = window->lastPreview();
    QVERIFY(preview);
    // The preview opens as a second MDI sub-window beside the balance window.
    QVERIFY(f.main->mdiArea()->subWindowList().size() == 2); // among the working windows
    QTRY_VERIFY(preview->pageCount() >= 1);
    const int pages = preview->pageCount();

    // The figures by hand from the ledger rows of the client.
    double debit = 0, credit = 0, openingNet = 0;
    // Cancelled lines are skipped; lines before the year add debit minus credit to the opening
    // net; lines in the year with an MvId add to debit and credit; others are ignored. Example:
    // opening 100, debit 50, credit 30 gives 120.00.
    for (const data::Row row : f.fixture.rows("SELECT * FROM LgMoves WHERE LogId = " + logId)) {
        if (row.flag("LgMvCanceled"))
            continue;
        const QDate date = row.date("LgMvDate");
        if (date < QDate(2026, 1, 1))
            openingNet += row.number("LgMvDebit") - row.number("LgMvCredit");
        else if (date <= QDate(2026, 12, 31) && !row.isNull("MvId")) {
            debit += row.number("LgMvDebit");
            credit += row.number("LgMvCredit");
        }
    }
    // Formatted with the default locale and two decimals, the way the statement's last page must
    // show it.
    s_expectedClosing = QLocale().toString(openingNet + debit - credit, 'f', 2);

    // Paged through with the keyboard, saved as PDF, printed on the test printer.
    test::click(preview->viewer());
    // PageDown moves one page, so the current page is 2, or 1 when the statement has a single
    // page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), std::min(2, pages));
    // The fake save dialog answers exportPdf with this path.
    f.fakes.dialogs.setNextSaveFileName(f.folder.file("statement.pdf"));
    preview->exportPdf();
    const test::PdfPages pdf = test::readPdf(f.folder.file("statement.pdf"));
    QCOMPARE(pdf.count(), pages);
    QVERIFY(pdf.texts[0].contains(client));
    QVERIFY2(pdf.texts.last().contains(s_expectedClosing), qPrintable(s_expectedClosing + "\n" + pdf.texts.last()));
    // The test printer's file is removed first so that a file left by an earlier print is not
    // taken for this one.
    QFile::remove(qEnvironmentVariable("QUINOR_TEST_PRINT_FILE"));
    preview->printReport();
    // Printing from the preview shows the printer dialog exactly once.
    QCOMPARE(f.fakes.dialogs.printerDialogs, 1);
    const QString printed = test::waitForPrintedFile();
    QVERIFY2(!printed.isEmpty(), "nothing reached the test printer");
    const test::PdfPages paper = test::readPdf(printed);
    QCOMPARE(paper.count(), pages);
    QVERIFY(paper.texts[0].contains(client));
}

void tst_gui_documents::accountBalanceStoppedByEscapeWhileTheDatabaseIsHeld()
{
    test::ProgramFrame f;
    Form1* window = balanceOfAegeanTechnics(f);
    QVERIFY(window);
    // Another workstation's save holds the database while the statement is asked for.
    auto other = f.fixture.escape().openSecond("another-workstation");
    QVERIFY(other);
    QVERIFY((*other)->beginTransaction());
    QVERIFY((*other)->execute("CREATE VIEW dbo.zzOtherWork AS SELECT 1 AS X"));
    test::click(child<QPushButton>(window, "Command1"));
    // The window is busy right after the click and, after the taskBar shows and 300 ms pass, still
    // busy.
    QVERIFY(window->busy());
    QTRY_VERIFY(child<QWidget>(window, "taskBar")->isVisible());
    QTest::qWait(300);
    QVERIFY(window->busy());
    // Escape goes to the focused widget of the busy window and must stop the work.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The stop comes within 3 seconds while the other transaction is still open, so it does not
    // wait for the database.
    QTRY_VERIFY_WITH_TIMEOUT(!window->busy(), 3000); // the save still holds it
    // Rolling back drops the view and frees the database once the check is done.
    QVERIFY((*other)->rollback());
    // The stop is reported by one message built from msg::workStopped, and no preview is left
    // behind.
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList{msg::workStopped("The statement").text});
    QVERIFY(!window->lastPreview());
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(f.subWindow("Form1")); // still open among the working windows
}

// Leaving the client box with a text it cannot read says so; the user may close
// the window while that message is up (its event loop runs the window's keys).
// The window goes once the box has had its focus event, and nothing else breaks.
void tst_gui_documents::accountBalanceClosedWhileItsMessageIsUp()
{
    test::ProgramFrame f;
    // QPointer clears itself when the object is deleted, so the final check can see that both are
    // gone.
    QPointer<Form1> window = balanceWithClientTyped(f, "zz nobody (");
    QVERIFY(window);
    QPointer<QMdiSubWindow> sub = f.subWindow("Form1");
    QVERIFY(sub);
    // The hook runs while the message is shown: the sub-window is closed and objects queued by
    // deleteLater are deleted at once, so the window is destroyed while its message is still up.
    f.fakes.dialogs.whileShown = [&] {
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    tab();
    // The hook is cleared after the Tab so later dialogs run it no more; it holds a reference to
    // the local sub.
    f.fakes.dialogs.whileShown = nullptr;
    QVERIFY(!f.fakes.dialogs.messages.isEmpty());
    // A message was shown and, afterwards, both the window and its sub-window are gone.
    QTRY_VERIFY(!window && !sub);
}

// Escape closes the window from the client box: the box is not being left for
// another field, so its text is not read, and no message comes after the window.
void tst_gui_documents::accountBalanceClosedFromTheClientBoxSaysNothing()
{
    test::ProgramFrame f;
    QPointer<Form1> window = balanceWithClientTyped(f, "zz nobody (");
    QVERIFY(window);
    // The first Escape closes the box's list of clients, the second the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window);
    // No message at all is recorded, before or after the window closes.
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList());
}

void tst_gui_documents::printReportPrintsPageOneOnly()
{
    test::WindowSession s;
    // A statement of several pages, printed directly: page 1 only.
    const QString client =
        s.fixture.rows("SELECT LogId FROM LgMoves GROUP BY LogId ORDER BY COUNT(*) DESC").row(0).id(0);
    // 80 payments 9 days apart are added, each a move with its ledger line; credits run from 10.0
    // for i = 0 to 89.0 for i = 79.
    for (int i = 0; i < 80; ++i) {
        const qint64 mvId = 91000000000000 + i;
        const QDate date = QDate(2020, 1, 1).addDays(i * 9);
        QVERIFY(
            s.fixture.escape().append("Moves", {{"MvId", mvId}, {"LogId", client}, {"MvDate", date}, {"CurrId", 1}}));
        QVERIFY(s.fixture.escape().append(
            "LgMoves",
            {{"MvId", mvId}, {"LogId", client}, {"LgMvDate", date}, {"ParastCod", "PAY"}, {"LgMvCredit", 10.0 + i}}));
    }
    const auto rows = AccountBalance(s.fixture.escape())
                          .statement(client, QDateTime(QDate(2018, 1, 1), QTime(0, 0)),
                                     QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), std::nullopt);
    // More than 20 statement rows are needed for the report to run past one page.
    QVERIFY(rows && rows->size() > 20);
    QString path = s.folder.path() + "/Reports/LgKrtSy1.rpt";
    // The account balance report is added to the session's reports before it is prepared.
    documents::addAccountBalanceReport(s.reports);
    auto layout = reports::ReportRunner(*s.context).prepare(path, "dbo.zzQNRTemp", "Account Balance ", client, *rows);
    QVERIFY(layout);
    QPdfWriter probe(s.folder.file("probe.pdf"));
    // The prepared layout is printed to a probe PDF for pages 1 to 100, and then it must report
    // more than one page.
    QVERIFY(layout->print(probe, 1, 100));
    QVERIFY(layout->pageCount() > 1);
    QFile::remove(qEnvironmentVariable("QUINOR_TEST_PRINT_FILE"));
    // The same report path, written with backslashes, is given to PrintReport.
    QString report = s.folder.path() + "\\Reports\\LgKrtSy1.rpt";
    QVERIFY(reports::ReportRunner(*s.context).PrintReport(report, "dbo.zzQNRTemp", "Account Balance ", *rows));
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    // A direct print shows no message and no printer dialog.
    QCOMPARE(s.fakes.dialogs.printerDialogs, 0); // no dialog
    const QString printed = test::waitForPrintedFile();
    QVERIFY2(!printed.isEmpty(), "nothing reached the test printer");
    const test::PdfPages paper = test::readPdf(printed);
    QCOMPARE(paper.count(), 1);
    // One page of 595 by 842 points, A4 size, whose footer begins "Page 1 / ".
    QCOMPARE(paper.sizes[0].toSize(), QSize(595, 842));
    QVERIFY(paper.texts[0].contains("Page 1 / "));
}

void tst_gui_documents::cmrFilledPrintedAndMarked()
{
    Browser b;
    // Only sales stay ticked: delivery and purchase are clicked off when set, sales clicked on
    // when not.
    for (const char* box : {"chkDelivery", "chkPurchase"})
        if (b.find<QCheckBox>(box)->isChecked())
            test::click(b.find<QCheckBox>(box));
    if (!b.find<QCheckBox>("chkSales")->isChecked())
        test::click(b.find<QCheckBox>("chkSales"));
    test::click(b.find<QRadioButton>("optAll"));
    test::click(b.find<QPushButton>("cmdGo"));
    // A sales invoice with its shipping details and items.
    const data::RowSet wanted = b.fixture.rows(
        "SELECT m.MvId FROM Moves m JOIN stkMoves i ON i.MvId = m.MvId JOIN qnrDocumentDetails d ON d.MvId = m.MvId "
        "WHERE m.ParastCod = 'CINV' GROUP BY m.MvId");
    int row = -1;
    // The first list row whose MvId column matches any wanted invoice is used.
    for (int r = 0; r < b.list()->rowCount() && row < 0; ++r)
        for (int w = 0; w < wanted.size(); ++w)
            if (b.list()->text(r, MovesColumn::MvId) == wanted.row(w).id(0))
                row = r;
    QVERIFY(row >= 0);
    const QString mvId = b.list()->text(row, MovesColumn::MvId);
    // The CMR mark is cleared first, so a mark found afterwards comes from this print.
    QVERIFY(b.fixture.run("UPDATE Moves SET qnrCMR = NULL WHERE MvId = " + mvId));
    test::clickRow(b.window->documentsList(), row);
    QVERIFY(test::trigger(b.window->findChild<QMenu*>("mnuDocuments"), "mnuPrintCMR"));
    QMdiSubWindow* sub = nullptr;
    // The CMR form is found among the MDI sub-windows by its widget's object name.
    for (QMdiSubWindow* w : b.main->mdiArea()->subWindowList())
        if (w->widget()->objectName() == "frmCMR1")
            sub = w;
    QVERIFY(sub);
    auto* cmr = qobject_cast<frmCMR1*>(sub->widget());
    QVERIFY(QTest::qWaitForWindowExposed(sub));
    QVERIFY(child<QPlainTextEdit>(cmr, "txtConsigeeDetails")->isVisible());
    // The consignee box is visible and already filled from the document.
    QVERIFY(!child<QPlainTextEdit>(cmr, "txtConsigeeDetails")->toPlainText().isEmpty());

    // One box at a time is pale yellow, the one with the focus.
    test::click(child<QLineEdit>(cmr, "txtCountry"));
    // Four Tabs from txtCountry; after each, the text boxes with base colour 255,255,192 are
    // counted. With a text box focused exactly one is yellow; with focus elsewhere only at most
    // one is allowed.
    for (int i = 0; i < 4; ++i) {
        tab();
        int yellow = 0;
        for (QWidget* w : cmr->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
                yellow += w->palette().color(QPalette::Base) == QColor(255, 255, 192) ? 1 : 0;
        QWidget* focused = QApplication::focusWidget();
        const bool box = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
        QCOMPARE(yellow, box ? 1 : yellow);
        QVERIFY(yellow <= 1);
    }
    // Through the pages and back, the values stay.
    test::click(child<QPushButton>(cmr, "cmdNext"));
    // cmdNext shows the form's second page, which the title reflects.
    QTRY_COMPARE(cmr->windowTitle(), QString("CMR Form 2"));
    test::click(child<QPlainTextEdit>(cmr, "txtSenderInstructions"));
    typeKeys("Keep dry");
    test::click(child<QPushButton>(cmr, "cmdBack"));
    // cmdBack returns to page 1; the text typed on page 2 must still reach the print.
    QCOMPARE(cmr->currentPage(), 1);

    // Printed on the test printer: one A4 page, and the document is marked.
    QFile::remove(qEnvironmentVariable("QUINOR_TEST_PRINT_FILE"));
    // Printing gives one A4 page holding the typed instructions and the sender line.
    test::click(child<QPushButton>(cmr, "cmdPrint"));
    const QString printed = test::waitForPrintedFile();
    QVERIFY2(!printed.isEmpty(), "nothing reached the test printer");
    const test::PdfPages paper = test::readPdf(printed);
    QCOMPARE(paper.count(), 1);
    QCOMPARE(paper.sizes[0].toSize(), QSize(595, 842));
    QVERIFY(paper.texts[0].contains("Keep dry"));
    QVERIFY(paper.texts[0].contains("Quinor Aviation Ltd"));
    // The printed document's list row shows "Yes" in the CMR column, and qnrCMR is 1 in the
    // database.
    QCOMPARE(b.list()->text(row, MovesColumn::Cmr), QString("Yes"));
    QCOMPARE(b.fixture.rows("SELECT qnrCMR FROM Moves WHERE MvId = " + mvId).row(0).number(0), 1.0);
}

void tst_gui_documents::invoiceDetailsStoredAndFoundAgain()
{
    test::ProgramFrame f;
    registerDocumentWindows(f.registry);
    QVERIFY(f.show());
    auto* window = qobject_cast<frmINVDetails*>(f.openFromRibbon("9", "frmINVDetails"));
    QVERIFY(window);
    // A counterparty with ledger lines this month, typed into the combo.
    const data::RowSet busiest = f.fixture.rows(
        "SELECT LogId FROM LgMoves WHERE LgMvDate >= '2026-12-01T00:00:00' GROUP BY LogId ORDER BY COUNT(*) DESC");
    const QString logId = busiest.row(0).id(0);
    const QString name = f.fixture.rows("SELECT LogEpon FROM Logs WHERE LogId = " + logId).row(0).text(0);
    auto* combo = child<QComboBox>(window, "cmbLogs");
    test::click(combo);
    // Typed as "name (id)", the form of the combo's entries.
    typeKeys(name + " (" + logId + ")");
    tab();
    // On Tab the combo settles on the counterparty and lblLogId shows its LogId.
    QCOMPARE(child<QLabel>(window, "lblLogId")->text(), logId);
    test::click(child<QPushButton>(window, "cmdSearch"));
    ReportListView* list = window->documentsList();
    QTRY_VERIFY(list->listModel()->rowCount() > 0);
    // Column 0 of the first found row is its MvId, used to check the stored row.
    const QString mvId = list->listModel()->text(0, 0);
    // A double-click on the row switches the window's pages to Details.
    test::doubleClickRow(list, 0);
    QTRY_COMPARE(window->pages()->currentIndex(), int(frmINVDetails::Details));
    test::click(child<QLineEdit>(window, "txtSuppSO"));
    typeKeys("SO-2026-17");
    // Tab moves from txtSuppSO to txtSuppQT, as the values read back at the end show.
    tab();
    typeKeys("SQ-88");
    test::click(child<QPushButton>(window, "cmdUpdate"));
    QCOMPARE(f.fakes.dialogs.messageTexts(), QStringList{"Η Εγγραφή Καταχωρίθηκε Στην Βάση!"});
    // The update stores exactly one qnrINVDetails row for the document.
    QCOMPARE(f.fixture.count("SELECT * FROM qnrINVDetails WHERE MvId = '" + mvId + "'"), 1);

    // Closed and opened again: the stored values come back with the document.
    f.subWindow("frmINVDetails")->close();
    // The sub-window must be gone before reopening, so the new window reads its values from the
    // database and not from the old one.
    QTRY_VERIFY(!f.subWindow("frmINVDetails"));
    window = qobject_cast<frmINVDetails*>(f.openFromRibbon("9", "frmINVDetails"));
    QVERIFY(window);
    test::click(child<QComboBox>(window, "cmbLogs"));
    typeKeys(name + " (" + logId + ")");
    tab();
    test::click(child<QPushButton>(window, "cmdSearch"));
    QTRY_VERIFY(window->documentsList()->listModel()->rowCount() > 0);
    test::doubleClickRow(window->documentsList(), 0);
    // QTRY waits for the details page to load the stored sales order; the quotation is then
    // checked directly.
    QTRY_COMPARE(child<QLineEdit>(window, "txtSuppSO")->text(), QString("SO-2026-17"));
    QCOMPARE(child<QLineEdit>(window, "txtSuppQT")->text(), QString("SQ-88"));
}

// QTEST_MAIN creates the QApplication and runs every private slot of the class in declaration
// order.
QTEST_MAIN(tst_gui_documents)
#include "tst_gui_documents.moc"
