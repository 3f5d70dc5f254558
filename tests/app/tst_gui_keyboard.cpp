// A morning's work by keyboard on a real display: windows closed with Escape,
// buttons pressed with Return, a part number pasted into a type-ahead combo, the
// locations tree opened down to a bin, the preview paged, zoomed and closed.
#include "AllWindows.h"
#include "frmChk4Certs.h"
#include "frmOptions.h"
#include "frmPrintings.h"
#include "frmStkItems.h"
#include "ProgramFrame.h"
#include "ReportList.h"
#include "Reports.h"
#include "TempFolder.h"
#include "UiDriver.h"
#include "WindowMemory.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>
#include <ReportPageView.h>

using namespace qnr;
using test::child;

namespace {

QWidget* focus()
{
    return QApplication::focusWidget();
}

void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focus(), Qt::Key(k), modifiers);
}

} // namespace

class tst_gui_keyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapeClosesWorkingWindowsNeverTheMain();
    void returnPressesTheFocusedButton();
    void clipboardInATypeAheadCombo();
    void locationsTreeByKeyboard();
    void previewSizeAndKeys();
    void windowsWhereTheUserLeftThem();
};

void tst_gui_keyboard::escapeClosesWorkingWindowsNeverTheMain()
{
    test::ProgramFrame f;
    registerAllWindows(f.registry);
    QVERIFY(f.show());
    QWidget* quotes = f.openFromRibbon("0", "frmQuotes");
    QVERIFY(quotes);
    QTRY_VERIFY(quotes->isAncestorOf(focus()) || focus() == quotes);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!f.subWindow("frmQuotes"));
    // With no working window, Escape leaves the main window alone.
    f.main->activateWindow();
    QTest::keyClick(f.main.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(f.main->isVisible());

    // Two windows: Escape closes the one the user is in.
    QWidget* items = f.openFromRibbon("8", "frmStkItems");
    QWidget* options = f.openFromRibbon("12", "frmOptions");
    QVERIFY(items && options);
    QTRY_VERIFY(options->isAncestorOf(focus()));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!f.subWindow("frmOptions"));
    QVERIFY(f.subWindow("frmStkItems"));
}

void tst_gui_keyboard::returnPressesTheFocusedButton()
{
    test::ProgramFrame f;
    registerAllWindows(f.registry);
    QVERIFY(f.show());
    auto* items = qobject_cast<stock::frmStkItems*>(f.openFromRibbon("8", "frmStkItems"));
    QVERIFY(items);
    auto* all = child<QPushButton>(items, "Command3");
    all->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus(), all);
    key(Qt::Key_Return);
    QTRY_VERIFY(items->itemsList()->listModel()->rowCount() > 100);
}

void tst_gui_keyboard::clipboardInATypeAheadCombo()
{
    test::ProgramFrame f(true);
    registerAllWindows(f.registry);
    QVERIFY(f.show());
    auto* certs = qobject_cast<stock::frmChk4Certs*>(f.openFromRibbon("16", "frmChk4Certs"));
    QVERIFY(certs);
    auto* combo = child<QComboBox>(certs, "cmbGINSearch");
    test::click(combo);
    QTRY_COMPARE(focus(), static_cast<QWidget*>(combo));
    QApplication::clipboard()->setText("GIN27/26");
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), QString("GIN27/26"));
    // Type-ahead goes on from the pasted text.
    QTest::keyClicks(focus(), " - V");
    QTRY_COMPARE(combo->currentText(), QString("GIN27/26 - VUZA"));
    // Select all and copy, as in any box.
    key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(combo->lineEdit()->selectedText(), QString("GIN27/26 - VUZA"));
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("GIN27/26 - VUZA"));
    // Return finds the note, as the button beside the box does.
    key(Qt::Key_Return);
    QTRY_COMPARE(child<QLabel>(certs, "Label9")->text(), QString("GIN27/26 - VUZA"));
}

void tst_gui_keyboard::locationsTreeByKeyboard()
{
    test::ProgramFrame f;
    registerAllWindows(f.registry);
    QVERIFY(f.show());
    auto* options = qobject_cast<settings::frmOptions*>(f.openFromRibbon("12", "frmOptions"));
    QVERIFY(options);
    options->pages()->setCurrentIndex(settings::frmOptions::WarehouseLocations);
    test::click(child<QPushButton>(options, "Command9"));
    QTreeView* tree = options->explorer();
    tree->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus(), static_cast<QWidget*>(tree));
    QAbstractItemModel* model = tree->model();
    // Down the tree to a bin: each node found by its first letters, opened with Right.
    for (const char* name : {"Sofia Airport Warehouse", "Aisle 1", "Rack 1-2", "Shelf 1-2-3"}) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not more of the last
        QTest::keyClicks(tree, name);
        QTRY_COMPARE(tree->currentIndex().data().toString(), QString(name));
        key(Qt::Key_Right);
        QTRY_VERIFY(tree->isExpanded(tree->currentIndex()));
        QVERIFY(model->rowCount(tree->currentIndex()) > 0);
    }
    key(Qt::Key_Down);
    QVERIFY(tree->currentIndex().data().toString().startsWith("Bin 1-2-3-"));
    // Return shows the node's information, as a click does.
    child<QLabel>(options, "Label16")->clear();
    key(Qt::Key_Return);
    QTRY_VERIFY(!child<QLabel>(options, "Label16")->text().isEmpty());
    // Left goes up to the shelf, Left again closes it; + opens it again.
    key(Qt::Key_Left);
    QCOMPARE(tree->currentIndex().data().toString(), QString("Shelf 1-2-3"));
    key(Qt::Key_Left);
    QVERIFY(!tree->isExpanded(tree->currentIndex()));
    key(Qt::Key_Plus);
    QTRY_VERIFY(tree->isExpanded(tree->currentIndex()));
    key(Qt::Key_Minus);
    QVERIFY(!tree->isExpanded(tree->currentIndex()));
}

void tst_gui_keyboard::previewSizeAndKeys()
{
    test::ProgramFrame f;
    registerAllWindows(f.registry);
    QVERIFY(f.show());
    QVERIFY(f.fixture.run("CREATE TABLE zzList (Code TEXT, Name TEXT)"));
    for (int i = 1; i <= 150; ++i)
        QVERIFY(f.fixture.escape().append("zzList", {{"Code", QString("C%1").arg(i)}, {"Name", "n"}}));
    f.folder.write("Reports/StdReports/List.rpt", "QuinorERP report\npage: A4 portrait\n=== columns\n"
                                                  "Code | 30 | left | {{Code}}\nName | 70 | left | {{Name}}\n");
    QString report = "List";
    reports::frmPrintings* preview = reports::ReportRunner(*f.context).ShowReport(report, "dbo.zzList", "List ");
    QVERIFY(preview);
    QTRY_VERIFY(preview->pageCount() >= 3);
    // Readable: the viewer takes most of the working area's height, not a strip.
    const int area = f.main->mdiArea()->viewport()->height();
    QVERIFY2(preview->viewer()->height() > area / 2,
             qPrintable(QString("%1 of %2").arg(preview->viewer()->height()).arg(area)));
    QVERIFY(test::showActive(f.main.get()));
    preview->viewer()->setFocus();
    QTRY_VERIFY(preview->isAncestorOf(focus()));
    key(Qt::Key_End);
    QCOMPARE(preview->currentPage(), preview->pageCount());
    key(Qt::Key_Home);
    QCOMPARE(preview->currentPage(), 1);
    key(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 2);
    const qreal zoom = preview->viewer()->zoomFactor();
    key(Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(preview->viewer()->zoomFactor() > zoom);
    key(Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(qAbs(preview->viewer()->zoomFactor() - zoom) < 0.01);
    // The arrows scroll; a click low in the scroll bar pages on, and the page
    // number follows what is shown.
    key(Qt::Key_Home);
    QScrollBar* bar = preview->viewer()->verticalScrollBar();
    key(Qt::Key_Down);
    QTRY_VERIFY(bar->value() > 0);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 25));
        QTest::qWait(50);
    }
    QTRY_VERIFY(preview->currentPage() > 1);
    QCOMPARE(preview->findChild<QLabel*>("lblPage")->text(),
             QString(" %1 / %2 ").arg(preview->currentPage()).arg(preview->pageCount()));
    // Ctrl+P asks for a printer; cancelled, nothing printed.
    f.fakes.dialogs.printerDialogs = 0;
    key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(f.fakes.dialogs.printerDialogs, 1);
    QPointer<reports::frmPrintings> alive(preview);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QVERIFY(f.main->isVisible());
}

// A window moved and sized, a column widened by hand: after a restart they are
// where the user left them; a place that is off the screen now is brought back
// onto it.
void tst_gui_keyboard::windowsWhereTheUserLeftThem()
{
    test::TempFolder home;
    WindowMemory::setFile(home.file("Windows.ini"));
    QRect placed;
    int widened = 0;
    {
        test::ProgramFrame f;
        registerAllWindows(f.registry);
        QVERIFY(f.show());
        QWidget* views = f.openFromRibbon("1", "frmQuotesViews");
        QVERIFY(views);
        QMdiSubWindow* sub = f.subWindow("frmQuotesViews");
        sub->resize(sub->width(), sub->height() - 40);
        sub->move(17, 9);
        placed = sub->geometry();
        // The second column's right edge dragged 40 pixels to the right.
        auto* list = child<ReportListView>(views, "lvMoves");
        QHeaderView* header = list->horizontalHeader();
        const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
        widened = header->sectionSize(1) + 40;
        const QPoint from(edge, header->height() / 2);
        QWidget* grip = header->viewport();
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, grip->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(grip, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(20, 0), Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(40, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::NoButton);
        QCOMPARE(header->sectionSize(1), widened);
        f.main->close(); // the program ends with the window open
    }
    {
        test::ProgramFrame f;
        registerAllWindows(f.registry);
        QVERIFY(f.show());
        QWidget* views = f.openFromRibbon("1", "frmQuotesViews");
        QVERIFY(views);
        QTRY_COMPARE(f.subWindow("frmQuotesViews")->geometry(), placed);
        QTRY_COMPARE(child<ReportListView>(views, "lvMoves")->horizontalHeader()->sectionSize(1), widened);
        f.subWindow("frmQuotesViews")->close();
    }
    // A place far off the working area: the window comes back wholly onto it.
    WindowMemory::setPlace("main/frmQuotesViews", {QRect(5000, 4000, 700, 500), false});
    {
        test::ProgramFrame f;
        registerAllWindows(f.registry);
        QVERIFY(f.show());
        QVERIFY(f.openFromRibbon("1", "frmQuotesViews"));
        const QRect area(QPoint(0, 0), f.main->mdiArea()->viewport()->size());
        QVERIFY2(area.contains(f.subWindow("frmQuotesViews")->geometry()),
                 qPrintable(
                     QString("%1,%2").arg(f.subWindow("frmQuotesViews")->x()).arg(f.subWindow("frmQuotesViews")->y())));
    }
    WindowMemory::setFile(QString());
}

QTEST_MAIN(tst_gui_keyboard)
#include "tst_gui_keyboard.moc"
