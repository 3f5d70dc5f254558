/*
 * Exercises the moves window, frmMoves, through its real widgets on a shown window: listing
 * documents by kind and period, selecting one, and the details, files, path, tracking and
 * counterparty commands reached from its buttons and document menu. The Session helper owns the
 * window and rebuilds it with open(), so a test can check what a fresh window reads back from the
 * fixture database after a save. Most commands need a document clicked in the list first, and the
 * details page must be opened through mnuDocumentDetails before its boxes and file list are used.
 * Fake dialogs are given the next file name, input text or answer beforehand and record every
 * message; a fake shell records what would be opened.
 */
#include "DocumentWindows.h"
#include "frmDocPath.h"
#include "frmForwarderTrack.h"
#include "frmMoves.h"
#include "ReportList.h"
#include "UiDriver.h"
#include "WindowSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace qnr;
using namespace qnr::documents;
using test::child;

namespace {

// open() replaces the window and destroys the old one, so whatever only the window held is lost
// while the fixture database stays.
struct Session : test::WindowSession {
    std::unique_ptr<frmMoves> window;

    Session() { open(); }
    void open()
    {
        window = std::make_unique<frmMoves>(*context, documentStores(*context));
        window->resize(1280, 760);
        // Shown and activated because focus moves, as in leave(), only produce focus events on a
        // visible, active window.
        test::showActive(window.get());
    }
    template <typename T> T* find(const char* name) const { return child<T>(window.get(), name); }
    void press(const char* name) { find<QPushButton>(name)->click(); }
    ReportListModel* list() const { return window->documentsList()->listModel(); }
    ReportListModel* files() const { return find<ReportListView>("lvFilePath")->listModel(); }
    // Chooses the all-kinds option, sets the three kind boxes and lists with cmdGo.
    void allDocuments(bool sales, bool delivery, bool purchase)
    {
        find<QRadioButton>("optAll")->click();
        find<QCheckBox>("chkSales")->setChecked(sales);
        find<QCheckBox>("chkDelivery")->setChecked(delivery);
        find<QCheckBox>("chkPurchase")->setChecked(purchase);
        press("cmdGo");
    }
    void clickDocument(int row) { test::clickRow(window->documentsList(), row); }
    // Runs the document menu entry with that object name; tests assert the result so a missing
    // entry fails at once.
    bool menu(const char* entry) { return test::trigger(window->documentsMenu(), entry); }
    // The focus leaves the combo for another control, as Tab or a click does.
    void leave(QWidget* combo)
    {
        // The combo gets focus first, so moving it to cmdGo is a real focus loss on the combo and
        // runs its lost-focus handling.
        combo->setFocus(Qt::MouseFocusReason);
        find<QPushButton>("cmdGo")->setFocus(Qt::TabFocusReason);
    }
    // A row is red, meaning no details, when its color is valid. The match needs red to differ
    // from withDetails, so false finds a red row and true a normal one; -1 when nothing matches.
    int rowOf(const QString& code, bool withDetails) const
    {
        for (int i = 0; i < list()->rowCount(); ++i) {
            const bool red = list()->rowAt(i).color.isValid();
            if (list()->text(i, 3) == code && red != withDetails)
                return i;
        }
        return -1;
    }
    // Finds a document by MvId in column 0, or -1.
    int rowOfDocument(const QString& mvId) const
    {
        for (int i = 0; i < list()->rowCount(); ++i)
            if (list()->text(i, 0) == mvId)
                return i;
        return -1;
    }
    void addFile(const QString& path, const QString& description)
    {
        // Sets the file name and description the fake dialogs will return, then presses
        // cmdAddFiles, which asks for both.
        fakes.dialogs.setNextFileName(path);
        fakes.dialogs.setNextInput(description);
        press("cmdAddFiles");
    }
};

} // namespace

class tst_frmMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnThisMonthsWarehouseDocuments();
    void listsTickedKinds();
    void noKindTickedWarns();
    void warehouseKindFromTheCombo();
    void badWarehouseKindText();
    void clickSetsTheSelectedDocument();
    void documentItems();
    void commandsBeforeAnyDocument();
    void detailsFilesRoundTrip();
    void storedFilesSurviveDetailsSavedLater();
    void filesAddedElsewhereSurviveASave();
    void selectingAnotherDocumentClearsTheDetails();
    void cancelledFileDialogAddsNoLine();
    void openingAttachedFiles();
    void trackShipment();
    void documentPathAndShowDocument();
    void counterpartyLookups();
    void carrierTracking();
};

// A new window opens on the current month with the warehouse option set, the kinds frame disabled
// and the detail pages disabled; no warehouse kind is chosen yet, so the list is empty.
void tst_frmMoves::opensOnThisMonthsWarehouseDocuments()
{
    Session s;
    QVERIFY(s.fixture.ok());
    QCOMPARE(s.find<QDateTimeEdit>("DTFrom")->date(), QDate(2026, 12, 1));
    QCOMPARE(s.find<QDateTimeEdit>("DTTo")->date(), QDate(2026, 12, 31));
    QVERIFY(s.find<QRadioButton>("optWarehouse")->isChecked());
    QVERIFY(!s.find<QWidget>("fraDocumentKinds")->isEnabled());
    QVERIFY(s.find<QCheckBox>("chkSales")->isChecked());
    QTabWidget* pages = s.window->pages();
    QCOMPARE(pages->tabText(3), QString(" Document Details"));
    QVERIFY(!pages->isTabEnabled(frmMoves::DocumentItems));
    QVERIFY(!pages->isTabEnabled(frmMoves::ItemsDetails));
    QVERIFY(!pages->isTabEnabled(frmMoves::Details));
    QCOMPARE(s.list()->rowCount(), 0); // no kind chosen yet
    QCOMPARE(s.find<QLabel>("lblDocCode")->text(), QString());
    QCOMPARE(s.find<QComboBox>("cmbDocuments")->itemText(0), QString("Stock Transfer - (WTR)"));
    // Carrier entries end with an id in parentheses, the form 'Name (n)' the tracking tests type.
    QVERIFY(s.find<QComboBox>("cmbMainCarrier")->itemText(0).endsWith(")"));
    QCOMPARE(s.window->documentsMenu()->defaultAction()->text(), QString("Print &CMR"));
}

void tst_frmMoves::listsTickedKinds()
{
    Session s;
    s.allDocuments(true, false, false);
    QVERIFY(s.list()->rowCount() > 0);
    for (int i = 0; i < s.list()->rowCount(); ++i) {
        QCOMPARE(s.list()->text(i, 3), QString("CINV"));
        QVERIFY(s.list()->text(i, 2).endsWith("/12/2026"));
    }
    const int sales = s.list()->rowCount();
    s.allDocuments(true, false, true);
    // lastStatement returns the SQL of the latest listing; two ticked kinds build an IN list.
    QVERIFY(s.window->lastStatement().contains("IN (N'CINV',N'SINV' ) AND MvDate >='2026-12-01T00:00:00'"));
    QVERIFY(s.list()->rowCount() > sales);
    QCOMPARE(s.list()->headerData(8, Qt::Horizontal).toString(), QString("Am.Euro"));
    // The last document without details is the selected one.
    int lastRed = -1;
    // Finds the last red row, which the window is expected to have selected after listing.
    for (int i = 0; i < s.list()->rowCount(); ++i)
        if (s.list()->rowAt(i).color.isValid())
            lastRed = i;
    QCOMPARE(s.window->documentsList()->selectedRow(), lastRed);
}

void tst_frmMoves::noKindTickedWarns()
{
    Session s;
    s.allDocuments(true, true, false);
    const int rows = s.list()->rowCount();
    s.fakes.dialogs.clear();
    // Listing with no kind ticked warns with an exclamation icon and keeps the previous rows
    // instead of clearing them.
    s.allDocuments(false, false, false);
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"A document time must be selected"});
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Warning!!!"));
    QCOMPARE(s.fakes.dialogs.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(s.list()->rowCount(), rows);
}

void tst_frmMoves::warehouseKindFromTheCombo()
{
    Session s;
    auto* combo = s.find<QComboBox>("cmbDocuments");
    // Choosing the first kind and leaving the combo fills code and title; cmdThisYear then lists
    // that kind from the year's first day.
    combo->setCurrentIndex(0);
    s.leave(combo);
    QCOMPARE(s.find<QLabel>("lblDocCode")->text(), QString("WTR"));
    QCOMPARE(s.find<QLabel>("lblDocTitle")->text(), QString("Stock Transfer - "));
    s.press("cmdThisYear");
    QVERIFY(s.window->lastStatement().startsWith(
        "SELECT * FROM Moves WHERE ParastCod =N'WTR' and MvDate >='2026-01-01T00:00:00'"));
    QVERIFY(s.list()->rowCount() > 0);
}

void tst_frmMoves::badWarehouseKindText()
{
    Session s;
    auto* combo = s.find<QComboBox>("cmbDocuments");
    // Text that matches no entry gives two messages in this order, leaves the code empty and
    // writes the handler name to the log.
    combo->setEditText("abc");
    s.leave(combo);
    QCOMPARE(s.fakes.dialogs.messageTexts(), (QStringList{"Δεν βρέθηκε.", "String2 not found."}));
    QCOMPARE(s.find<QLabel>("lblDocCode")->text(), QString());
    QVERIFY(s.logText().contains("cmbDocuments_LostFocus"));
}

void tst_frmMoves::clickSetsTheSelectedDocument()
{
    Session s;
    s.allDocuments(true, false, false);
    // A single click sets the session's selected document and the window's counterparty.
    // lblSelected reads 'LogId MvId' and lblDetailsLine joins date, code, column 4 and column 6
    // with ' - '.
    s.clickDocument(0);
    QCOMPARE(s.state.selectedDocument, s.list()->text(0, 0));
    QCOMPARE(s.window->currentCounterparty(), s.list()->text(0, 1));
    QCOMPARE(s.find<QLabel>("lblSelected")->text(), s.list()->text(0, 1) + " " + s.list()->text(0, 0));
    QCOMPARE(s.find<QLabel>("lblDetailsLine")->text(),
             QStringList({s.list()->text(0, 2), "CINV", s.list()->text(0, 4), s.list()->text(0, 6)}).join(" - "));
}

void tst_frmMoves::documentItems()
{
    Session s;
    s.allDocuments(true, false, false);
    s.clickDocument(0);
    // The items menu entry switches to the items page and lists the selected document's lines,
    // with its MvId in column 1.
    QVERIFY(s.menu("mnuDocumentItems"));
    QCOMPARE(s.window->pages()->currentIndex(), int(frmMoves::DocumentItems));
    auto* items = s.find<ReportListView>("lvDocItemsDetails");
    QVERIFY(items->listModel()->rowCount() >= 1);
    QCOMPARE(items->listModel()->headerData(5, Qt::Horizontal).toString(), QString("Price"));
    QCOMPARE(items->listModel()->text(0, 1), s.state.selectedDocument);
}

void tst_frmMoves::commandsBeforeAnyDocument()
{
    Session s;
    // With nothing selected each of the four entries shows the same message and nothing else: no
    // file opened, no file row other than type 1 stored, no path window, no page change.
    QVERIFY(s.menu("mnuShowDocument"));
    QVERIFY(s.menu("mnuDocumentDetails"));
    QVERIFY(s.menu("mnuDocumentItems"));
    QVERIFY(s.menu("mnuSetDocumentPath"));
    QCOMPARE(s.fakes.dialogs.messages.size(), 4);
    for (const auto& m : s.fakes.dialogs.messages)
        QCOMPARE(m.text, QString("Select a document in the list first."));
    QVERIFY(s.fakes.shell.opened.isEmpty());
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE FileTypeID <> '1'"), 0);
    QVERIFY(!s.window->documentPathWindow());
    // The message is all: no page is offered for a document not chosen.
    QCOMPARE(s.window->pages()->currentIndex(), int(frmMoves::MovesControl));
    QVERIFY(!s.window->pages()->isTabEnabled(frmMoves::Details));
    QVERIFY(!s.window->pages()->isTabEnabled(frmMoves::DocumentItems));
}

void tst_frmMoves::detailsFilesRoundTrip()
{
    Session s;
    s.allDocuments(true, false, false);
    // rowOf with false gives a red row, a document without details, so the first save inserts.
    const int row = s.rowOf("CINV", false);
    QVERIFY(row >= 0);
    s.clickDocument(row);
    const QString mvId = s.state.selectedDocument;
    QVERIFY(s.menu("mnuDocumentDetails"));
    // A document without a record shows this message with caption Added and empty boxes.
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{" Δεν εχει Εγγραφες "});
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("Added"));

    s.find<QLineEdit>("txtQNRQT")->setText("QC-120");
    s.find<QLineEdit>("txtSuppSO")->setText("SO-77");
    s.find<QComboBox>("cmbMainCarrier")->setEditText("FedEx (2)");
    s.find<QLineEdit>("txtMainCarrierAWB")->setText("4132686924");
    s.find<QPlainTextEdit>("txtNotes")->setPlainText("Deliver to gate 3");
    for (const char* file : {"/srv/docs/po.pdf", "W:\\Orders\\awb.png"})
        s.addFile(QString(file), QString("doc ") + file);
    s.fakes.dialogs.clear();
    s.press("cmdSave");
    // The save deletes and rewrites the document's file rows, then stores the details: three
    // messages in that order. The button then reads Update.
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             (QStringList{"Η Εγγραφή/ες Διαγραφικαν απο Βάση των αρχειων!",
                          "Η Εγγραφή Καταχωρίθηκε Στην Βάση των αρχειων!", "Η Εγγραφή Καταχωρίθηκε Στην Βάση!"}));
    QCOMPARE(s.find<QPushButton>("cmdSave")->text(), QString("Update"));
    // The second press updates the same row.
    s.find<QLineEdit>("txtQNRQT")->setText("QC-121");
    s.fakes.dialogs.clear();
    s.press("cmdSave");
    QCOMPARE(s.fakes.dialogs.messageTexts().last(), QString("Η Μεταβολή Καταχωρίθηκε Στην Βάση!"));
    // Still one details row after two saves, and each file stored once, not doubled by the
    // rewrite.
    QCOMPARE(s.fixture.count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId), 1);
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "'"), 2);

    // Reload in a new window: exactly what was saved.
    s.open();
    s.allDocuments(true, false, false);
    const int again = s.rowOfDocument(mvId);
    QVERIFY(again >= 0);
    QVERIFY(!s.list()->rowAt(again).color.isValid()); // no longer red
    s.clickDocument(again);
    s.fakes.dialogs.clear();
    QVERIFY(s.menu("mnuDocumentDetails"));
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{" Εχει Εγγραφες "});
    QCOMPARE(s.find<QLineEdit>("txtQNRQT")->text(), QString("QC-121"));
    QCOMPARE(s.find<QLineEdit>("txtSuppSO")->text(), QString("SO-77"));
    QCOMPARE(s.find<QComboBox>("cmbMainCarrier")->currentText(), QString("FedEx (2)"));
    QCOMPARE(s.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("Deliver to gate 3"));
    QCOMPARE(s.files()->rowCount(), 2);
    // File list columns: 2 the description, 3 the file name after the last backslash, 4 the full
    // path.
    QCOMPARE(s.files()->text(0, 4), QString("/srv/docs/po.pdf"));
    QCOMPARE(s.files()->text(1, 3), QString("awb.png"));
    QCOMPARE(s.files()->text(1, 2), QString("doc W:\\Orders\\awb.png"));
}

void tst_frmMoves::storedFilesSurviveDetailsSavedLater()
{
    // Files attached to a document without details, then the window reopened and
    // the details saved: the stored files stay.
    Session s;
    s.allDocuments(true, false, false);
    const int row = s.rowOf("CINV", false);
    s.clickDocument(row);
    const QString mvId = s.state.selectedDocument;
    QVERIFY(s.menu("mnuDocumentDetails"));
    s.addFile("/srv/one.pdf", "one");
    s.addFile("/srv/two.pdf", "two");
    // cmdSaveFiles stores the files alone; no details row exists yet.
    s.press("cmdSaveFiles");
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "'"), 2);

    s.open();
    s.allDocuments(true, false, false);
    s.clickDocument(s.rowOfDocument(mvId));
    QVERIFY(s.menu("mnuDocumentDetails"));
    QCOMPARE(s.files()->rowCount(), 2);
    s.find<QLineEdit>("txtSuppSO")->setText("SO-9");
    s.press("cmdSave");
    // Both files are still stored after the later details save, and one details row now exists.
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "'"), 2);
    QCOMPARE(s.fixture.count("SELECT * FROM qnrDocumentDetails WHERE MvId = " + mvId), 1);
}

void tst_frmMoves::filesAddedElsewhereSurviveASave()
{
    Session s;
    s.allDocuments(true, false, false);
    // Opens a document that already has details; a file row stored meanwhile by a second
    // connection is neither dropped nor doubled by the save.
    s.clickDocument(s.rowOf("CINV", true));
    const QString mvId = s.state.selectedDocument;
    QVERIFY(s.menu("mnuDocumentDetails"));
    s.addFile("/srv/mine.pdf", "mine");
    // Another workstation stores a file for the same document meanwhile.
    auto other = s.fixture.escape().openSecond("other-workstation");
    QVERIFY((*other)->append("qnrFiles", {{"Id", "2_1"},
                                          {"FileTypeID", "2"},
                                          {"FileType", "Moves Documents"},
                                          {"MoveId", mvId},
                                          {"FileDescr", "theirs"},
                                          {"FileName", "theirs.pdf"},
                                          {"FilePath", "/srv/theirs.pdf"}}));
    s.press("cmdSave");
    QCOMPARE(s.fixture.count("SELECT * FROM qnrFiles WHERE MoveId = '" + mvId + "'"), 2);
    // The list shows both after the save.
    QCOMPARE(s.files()->rowCount(), 2);
}

void tst_frmMoves::selectingAnotherDocumentClearsTheDetails()
{
    Session s;
    s.allDocuments(true, false, false);
    // Switching the selection resets the details page: the button goes back to Save and the boxes
    // and lblMvId are emptied.
    const int with = s.rowOf("CINV", true);
    QVERIFY(with >= 0);
    s.clickDocument(with);
    QVERIFY(s.menu("mnuDocumentDetails"));
    QCOMPARE(s.find<QPushButton>("cmdSave")->text(), QString("Update"));
    QVERIFY(!s.find<QLineEdit>("txtSuppSO")->text().isEmpty());
    const int other = s.rowOf("CINV", false);
    s.clickDocument(other);
    QCOMPARE(s.find<QPushButton>("cmdSave")->text(), QString("Save"));
    QVERIFY(s.find<QLineEdit>("txtSuppSO")->text().isEmpty());
    QVERIFY(s.find<QLabel>("lblMvId")->text().isEmpty());
}

void tst_frmMoves::cancelledFileDialogAddsNoLine()
{
    Session s;
    s.allDocuments(true, false, false);
    s.clickDocument(0);
    QVERIFY(s.menu("mnuDocumentDetails"));
    s.fakes.dialogs.clear();
    // An empty optional is the cancelled file dialog: no line is added and no description is asked
    // for.
    s.fakes.dialogs.setNextFileName(std::nullopt);
    s.press("cmdAddFiles");
    QCOMPARE(s.files()->rowCount(), 0);
    QVERIFY(s.fakes.dialogs.inputPrompts.isEmpty());
    // Clear File List without a selected line asks nothing.
    s.press("cmdClearList");
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    // With a line selected it asks, No as default.
    s.addFile("/a/b.pdf", "b");
    s.find<ReportListView>("lvFilePath")->selectRow(0);
    s.press("cmdClearList");
    QCOMPARE(s.fakes.dialogs.messages.last().text, QString("Are you sure?"));
    // The question defaults to No, so the first press keeps the line; only the Yes answer set next
    // removes it.
    QCOMPARE(s.fakes.dialogs.messages.last().defaultAnswer, Answer::No);
    QCOMPARE(s.files()->rowCount(), 1);
    s.fakes.dialogs.setNextAnswer(Answer::Yes);
    s.press("cmdClearList");
    QCOMPARE(s.files()->rowCount(), 0);
}

void tst_frmMoves::openingAttachedFiles()
{
    Session s;
    // The first stored path differs only in letter case from Orders/awb.png in the session folder
    // and opens that file; the second names no existing file, so nothing opens and a message
    // quotes the path.
    QDir(s.folder.path()).mkpath("Orders");
    s.folder.write("Orders/awb.png", "png");
    s.allDocuments(true, false, false);
    s.clickDocument(0);
    QVERIFY(s.menu("mnuDocumentDetails"));
    for (const char* file : {"w:\\orders\\AWB.png", "Q:\\nowhere.pdf"})
        s.addFile(QString(file), "x");
    auto* files = s.find<ReportListView>("lvFilePath");
    test::doubleClickRow(files, 0);
    QCOMPARE(s.fakes.shell.opened, QStringList{s.folder.file("Orders/awb.png")});
    test::doubleClickRow(files, 1);
    QCOMPARE(s.fakes.shell.opened.size(), 1);
    QVERIFY(s.fakes.dialogs.messages.last().text.contains("Q:\\nowhere.pdf"));
}

void tst_frmMoves::trackShipment()
{
    Session s;
    s.allDocuments(true, false, false);
    s.clickDocument(0);
    QVERIFY(s.menu("mnuDocumentDetails"));
    s.fakes.dialogs.clear();
    // Tracking with no carrier or air waybill only shows one message. With both set, the carrier's
    // entry selects a tracking address and the waybill number is appended to it.
    s.press("cmdTrack");
    QVERIFY(s.fakes.shell.opened.isEmpty());
    QCOMPARE(s.fakes.dialogs.messages.size(), 1);
    s.find<QComboBox>("cmbMainCarrier")->setEditText("FedEx (2)");
    s.find<QLineEdit>("txtMainCarrierAWB")->setText("771234");
    s.press("cmdTrack");
    QCOMPARE(s.fakes.shell.opened.last(), QString("https://www.fedex.com/fedextrack/?trknbr=771234"));
    s.find<QComboBox>("cmbMainCarrier")->setEditText("Speedy (6)");
    s.press("cmdTrack");
    QCOMPARE(s.fakes.shell.opened.last(), QString("https://parcelsapp.com/en/tracking/771234"));
}

void tst_frmMoves::documentPathAndShowDocument()
{
    Session s;
    s.folder.write("inv.pdf", "%PDF");
    s.allDocuments(true, false, false);
    s.clickDocument(0);
    QVERIFY(s.menu("mnuSetDocumentPath"));
    frmDocPath* path = s.window->documentPathWindow();
    QVERIFY(path);
    QVERIFY(child<QLineEdit>(path, "txtDocPath")->text().isEmpty());
    // Browse takes the path from the fake file dialog; txtDocFileName keeps only the part after
    // the backslash.
    s.fakes.dialogs.setNextFileName(QString("W:\\inv.pdf"));
    s.fakes.dialogs.setNextInput(QString("Invoice copy"));
    child<QPushButton>(path, "cmdBrowse")->click();
    QCOMPARE(child<QLineEdit>(path, "txtDocFileName")->text(), QString("inv.pdf"));
    s.fakes.dialogs.clear();
    child<QPushButton>(path, "cmdSave")->click();
    // Saving rewrites the document's path file row, two messages in order; QTRY_VERIFY polls
    // because the path window may close after the click returns.
    QCOMPARE(s.fakes.dialogs.messageTexts(), (QStringList{"Η Εγγραφή/ες Διαγραφικαν απο Βάση των αρχειων!",
                                                          "Η Εγγραφή Καταχωρίθηκε Στην Βάση των αρχειων!"}));
    QTRY_VERIFY(!s.window->documentPathWindow());
    QVERIFY(s.menu("mnuShowDocument"));
    // The recorded Windows path opens inv.pdf in the session folder.
    QCOMPARE(s.fakes.shell.opened, QStringList{s.folder.file("inv.pdf")});
    // Reopened, the window shows the recorded file.
    QVERIFY(s.menu("mnuSetDocumentPath"));
    // Reopened, the path window shows the recorded path and description.
    QCOMPARE(child<QLineEdit>(s.window->documentPathWindow(), "txtDocPath")->text(), QString("W:\\inv.pdf"));
    QCOMPARE(child<QLabel>(s.window->documentPathWindow(), "lblDescription")->text(), QString("Invoice copy"));
}

void tst_frmMoves::counterpartyLookups()
{
    Session s;
    s.allDocuments(true, false, false);
    // A double click sets the counterparty and fills txtLookup starting with the LogId and a
    // space; Command1 moves the id to the end after ' - '.
    test::doubleClickRow(s.window->documentsList(), 0);
    const QString logId = s.window->currentCounterparty();
    QCOMPARE(logId, s.list()->text(0, 1));
    QVERIFY(s.find<QLineEdit>("txtLookup")->text().startsWith(logId + " "));
    s.press("Command1");
    QVERIFY(s.find<QLineEdit>("txtLookup")->text().endsWith(" - " + logId));
    s.press("Command2");
    auto* addresses = s.find<ReportListView>("lvAddresses")->listModel();
    QVERIFY(addresses->rowCount() >= 1);
    QCOMPARE(addresses->headerData(2, Qt::Horizontal).toString(), QString("Full Address"));
    // txtAddress starts with column 0 of the last address row and a dash.
    QVERIFY(s.find<QLineEdit>("txtAddress")->text().startsWith(addresses->text(addresses->rowCount() - 1, 0) + "-"));
    QVERIFY(s.find<QComboBox>("cmbCounterparty")->count() > 10);
}

void tst_frmMoves::carrierTracking()
{
    Session s;
    // frmForwarderTrack edits qnrCarrierTrackingURL, which holds three rows in the fixture; with
    // no carrier chosen, Save warns and stores nothing.
    frmForwarderTrack window(*s.context, documents::documentStores(*s.context));
    auto* carrier = child<QComboBox>(&window, "cmbCarrierName");
    QCOMPARE(carrier->itemText(0), QString("Client pickup"));
    // Nothing is chosen until the user chooses: a save says so and stores nothing.
    QCOMPARE(carrier->currentText(), QString());
    child<QPushButton>(&window, "cmdSave")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Choose a carrier first."});
    QCOMPARE(s.fixture.count("SELECT * FROM qnrCarrierTrackingURL"), 3);
    s.fakes.dialogs.clear();
    carrier->setEditText("Speedy");
    child<QLineEdit>(&window, "txtCarrierURL")->setText("https://speedy.example/track?n=");
    child<QPushButton>(&window, "cmdSave")->click();
    // Two presses store two rows under the same name, so each save inserts.
    child<QPushButton>(&window, "cmdSave")->click();
    QCOMPARE(s.fakes.dialogs.messageTexts(),
             (QStringList{"Η Εγγραφή Καταχωρίθηκε Στην Βάση!", "Η Εγγραφή Καταχωρίθηκε Στην Βάση!"}));
    QCOMPARE(s.fixture.count("SELECT * FROM qnrCarrierTrackingURL WHERE fwCarrierName = 'Speedy'"), 2);
    // The documents page tracks with it.
    s.allDocuments(true, false, false);
    s.clickDocument(0);
    QVERIFY(s.menu("mnuDocumentDetails"));
    s.find<QComboBox>("cmbMainCarrier")->setEditText("Speedy (6)");
    s.find<QLineEdit>("txtMainCarrierAWB")->setText("99");
    s.press("cmdTrack");
    // Tracking with the 'Speedy (6)' entry now uses the address saved above under that name, with
    // the waybill number appended.
    QCOMPARE(s.fakes.shell.opened.last(), QString("https://speedy.example/track?n=99"));
}

QTEST_MAIN(tst_frmMoves)
#include "tst_frmMoves.moc"
