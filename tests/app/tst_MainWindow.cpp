/*
 * Drives the main MDI window through a test frame that builds it with a fake network, fake
 * keyboard indicators, a fixed clock and a factory that turns only three child-window names into
 * plain widgets and records each name it makes. Each test builds its own Frame and presses ribbon
 * buttons by id through RBXRibbon1_ButtonClick, bypassing mouse input. It then checks the ribbon's
 * tabs, categories and buttons, the theme cycle and MDI background, child windows, status-bar
 * panels, the Insert key, closing, and the About window with its diagnostics. Network answers
 * reach the window through the event loop, so status checks first wait for the window to be
 * exposed and then poll with QTRY. Data-driven tests compare each ribbon icon pixel by pixel with
 * its SVG file and check that withoutPasswords masks password lines.
 */
#include "About.h"
#include "AppInfo.h"
#include "Artwork.h"
#include "FakeServices.h"
#include "MainMenu.h"
#include "MDIForm1.h"
#include "RBXRibbon.h"
#include "TempFolder.h"

#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace qnr;

namespace {

// Counts every one of its three questions in asked, so a test can tell when and how often the
// window consulted the network; internetConnected and lanIp answer at once, wanIp only later.
class FakeNetwork : public NetworkFacts {
public:
    bool internetConnected() override
    {
        ++asked;
        return true;
    }
    // The queued invocation runs done in context's thread only after control returns to the event
    // loop, so the caller cannot see the address in the same call that asked for it.
    void wanIp(QObject* context, std::function<void(const QString&)> done) override
    {
        ++asked;
        // Answers later, as the page on the internet does.
        QMetaObject::invokeMethod(
            context, [done] { done("203.0.113.7"); }, Qt::QueuedConnection);
    }
    QString lanIp() override
    {
        ++asked;
        return "192.168.1.10";
    }
    // Stays zero until the window asks; statusBar expects zero before exposure and three
    // afterwards, one per question.
    int asked = 0;
};

// Caps Lock reports on and Num Lock reports unknown; statusBar expects the unknown state to leave
// its panel disabled, the same as off.
class FakeKeyboard : public KeyboardIndicators {
public:
    std::optional<bool> capsLock() const override { return true; }
    std::optional<bool> numLock() const override { return std::nullopt; }
};

// The window is declared after the settings, fakes and clock it is given, so members are destroyed
// in reverse order and the window goes first, before anything it was handed.
struct Frame {
    AppSettings settings;
    FakeNetwork network;
    FakeKeyboard keyboard;
    test::FixedClock clock{QDateTime(QDate(2026, 12, 3), QTime(9, 5, 0))};
    // Names the factory made widgets for, in order and with repeats kept, so a reopened window
    // shows up as a second entry.
    QStringList made;
    // Number of times the end-of-program callback ran; closing tests expect exactly one.
    int ended = 0;
    std::unique_ptr<MDIForm1> window;
    Frame()
    {
        // These two values reappear in status panels 7 and 8, which statusBar checks.
        settings.vOffice.TermId = "7";
        settings.vOffice.TermServer = "SRV-ACC\\SQL2019";
        // For any name other than the three listed, the factory returns nullptr and records
        // nothing in made.
        window = std::make_unique<MDIForm1>(
            settings, "Tomrik", network, keyboard, clock,
            [this](const QString& name) -> QWidget* {
                if (name != "frmQuotes" && name != "frmMoves" && name != "frmCMR1")
                    return nullptr;
                made << name;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            },
            [this] { ++ended; });
        // Shown but not waited for; tests that need exposure or focus wait for it themselves.
        window->show();
    }
    // The second argument is left empty; buttons are told apart by id alone.
    void press(const QString& id) { window->RBXRibbon1_ButtonClick(id, QString()); }
    // The MDI area's texture, compared across themes and with the child window palettes.
    QImage background() const { return window->mdiArea()->background().textureImage(); }
};

} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionCarriesTheVersion();
    void ribbonContent();
    void ribbonIconsDrawAsTheirDrawings_data();
    void ribbonIconsDrawAsTheirDrawings();
    void themeCyclesAndRethemesTheFrame();
    void buttonsWithoutActionChangeNothing();
    void childWindowsAreSingleAndThemed();
    void laterWindowsDoNothingYet();
    void statusBar();
    void insertKeyToggles();
    void closingEndsTheProgram();
    void aboutWithF1AndDiagnosticsWithoutPasswords();
    void diagnosticsOfALongLogTakeItsEnd();
    void passwordsLeftOut_data();
    void passwordsLeftOut();
};

void tst_MainWindow::captionCarriesTheVersion()
{
    Frame f;
    QCOMPARE(f.window->windowTitle(),
             "QuinorAIS   ..:: Accounting Information System ::..   Still in v." + versionText());
}

// Each list is flattened to strings to compare in one step: a tab as "id=caption", a category as
// "id/tab=caption" with "+" added when it has a dialog button.
void tst_MainWindow::ribbonContent()
{
    Frame f;
    const RBXRibbon* ribbon = f.window->ribbon();
    QStringList tabs;
    for (const RibbonTab& t : ribbon->tabs())
        tabs << t.id + "=" + t.caption;
    QCOMPARE(tabs, (QStringList{"1=Quotation", "2=Warehouse", "3=Accounting", "4=New Tab", "5=Options"}));
    QStringList categories;
    for (const RibbonCategory& c : ribbon->categories())
        categories << c.id + "/" + c.tab + "=" + c.caption + (c.dialogButton ? "+" : "");
    QCOMPARE(categories, (QStringList{"1/1=Create , Modify , List", "2/1=One very large group+", "3/1=Test - Test+",
                                      "4/2=Stock Management+", "6/3=Invoices", "7/5=Settings", "8/5=System"}));
    QStringList buttons;
    // The three-argument arg fills %1 to %3 in one pass, then each later arg takes the lowest
    // marker left, so the first button becomes "0/1|New|2|0|New". Captions keep their \r\n breaks
    // while tool tips join the words with a space.
    for (const RibbonButtonDef& b : ribbon->buttons())
        buttons << QStringLiteral("%1/%2|%3|%4|%5|%6")
                       .arg(b.id, b.category, b.caption)
                       .arg(b.picture)
                       .arg(b.more)
                       .arg(b.toolTip);
    QCOMPARE(buttons, (QStringList{
                          "0/1|New|2|0|New",
                          "1/1|Moves/Views|3|0|Moves/Views",
                          "2/1|OPEN CHILD|1|0|Open a new form child",
                          "3/1|Insert Picture|2|0|Insert Picture",
                          "4/1|Insert\r\nPicture|4|0|Insert Picture",
                          "5/2|Graph|5|0|Graph",
                          "6/2|Graph|6|1|Graph",
                          "7/3|Clip Art|7|0|Clip Art",
                          "8/4|Stock Items|8|0|Stock Items",
                          "9/6|Details|1|0|Invoice Details",
                          "10/7|CHANGE\r\nTHEME|6|0|CHANGE THEME",
                          "11/7|Carrier\r\nTracking URL|15|0|Carrier Tracking URL",
                          "12/7|App  Settings\r\nMain Options|16|0|App  Settings Main Options",
                          "13/8|Backup|9|0|Backup",
                          "14/8|Restore\r\n|10|0|Restore ",
                          "15/8|Exit|3|0|Exit",
                          "16/4|Certificates|17|0|Certificates",
                      }));
    // Seventeen images, and each renders a full 64 by 64 pixmap, with no empty entry in the list.
    QCOMPARE(ribbonImageList().size(), 17);
    for (const QIcon& icon : ribbonImageList())
        QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64));
    // Starts on theme 2 with the button centring off, and only the categories of tab 1 are
    // visible.
    QCOMPARE(ribbon->Theme(), 2);
    QVERIFY(!ribbon->ButtonCenter());
    QCOMPARE(ribbon->visibleCategories(), (QStringList{"1", "2", "3"}));
}

// Rows vary the place's size, the device pixel ratio and the mode; the empty row gives a
// zero-sized place.
void tst_MainWindow::ribbonIconsDrawAsTheirDrawings_data()
{
    QTest::addColumn<QSize>("place");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("modeNumber");
    QTest::newRow("32 pixels") << QSize(32, 32) << 1.0 << int(QIcon::Normal);
    QTest::newRow("64 pixels at twice the scale") << QSize(32, 32) << 2.0 << int(QIcon::Normal);
    QTest::newRow("40 pixels") << QSize(40, 40) << 1.0 << int(QIcon::Normal);
    QTest::newRow("wider than high") << QSize(48, 32) << 1.0 << int(QIcon::Normal);
    QTest::newRow("disabled") << QSize(32, 32) << 1.0 << int(QIcon::Disabled);
    QTest::newRow("empty") << QSize(0, 0) << 1.0 << int(QIcon::Normal);
}

// The main window's icons (drawn ahead at some sizes) show the very pixels their
// SVG drawings give, wherever the ribbon places them.
void tst_MainWindow::ribbonIconsDrawAsTheirDrawings()
{
    QFETCH(QSize, place);
    QFETCH(qreal, scale);
    QFETCH(int, modeNumber);
    const auto mode = QIcon::Mode(modeNumber);
    const QList<QIcon> icons = ribbonImageList();
    // Sorted by name, so the i-th icon is matched with the i-th file; the image list must follow
    // that alphabetical order.
    const QStringList files =
        QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), icons.size());
    // Paints into a 64 by 48 image at the row's scale, so it is 128 by 96 pixels at scale 2. The
    // image is filled with an opaque colour so transparent pixels compare too, and the icon is
    // placed at (5,3) so a misplaced drawing also fails.
    auto drawn = [&](const QIcon& icon) {
        QImage image(QSize(64, 48) * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(QColor(200, 220, 240));
        QPainter painter(&image);
        icon.paint(&painter, QRect(QPoint(5, 3), place), Qt::AlignCenter, mode);
        return image;
    };
    for (qsizetype i = 0; i < icons.size(); ++i) {
        QVERIFY(!icons[i].isNull());
        QVERIFY2(drawn(icons[i]) == drawn(QIcon(QStringLiteral(":/icons/") + files[i])), qPrintable(files[i]));
        // Besides the pixels, the size each icon reports for the place must match its drawing's,
        // for the same mode.
        QCOMPARE(icons[i].actualSize(place, mode),
                 QIcon(QStringLiteral(":/icons/") + files[i]).actualSize(place, mode));
    }
}

// The frame starts on theme 2, so three presses of button 10 give 0, 1 and then 2 again. The third
// background must equal the first one seen, and the first two must differ from it and from each
// other.
void tst_MainWindow::themeCyclesAndRethemesTheFrame()
{
    Frame f;
    const QImage silver = f.background();
    QList<int> themes;
    QList<QImage> backgrounds;
    for (int i = 0; i < 3; ++i) {
        f.press("10");
        themes << f.window->ribbon()->Theme();
        backgrounds << f.background();
    }
    QCOMPARE(themes, (QList<int>{0, 1, 2}));
    QVERIFY(backgrounds[0] != silver);
    QVERIFY(backgrounds[1] != backgrounds[0]);
    QCOMPARE(backgrounds[2], silver);
    // After the full cycle, the window's own palette is back on theme 2's window colour.
    QCOMPARE(f.window->palette().color(QPalette::Window), QColor(208, 212, 221));
}

// Buttons 6, 7, 13 and 14 must call no factory, open no subwindow, keep theme 2 and leave the
// program running.
void tst_MainWindow::buttonsWithoutActionChangeNothing()
{
    Frame f;
    for (const char* id : {"6", "7", "13", "14"})
        f.press(id);
    QVERIFY(f.made.isEmpty());
    QCOMPARE(f.window->mdiArea()->subWindowList().size(), 0);
    QCOMPARE(f.window->themeNumber(), 2);
    QCOMPARE(f.ended, 0);
}

// Button 0 opens the quotes form and button 3 opens the moves form, so the second press of 0 must
// not call the factory again.
void tst_MainWindow::childWindowsAreSingleAndThemed()
{
    Frame f;
    f.press("0");
    f.press("3");
    f.press("0");
    QCOMPARE(f.made, (QStringList{"frmQuotes", "frmMoves"}));
    QCOMPARE(f.window->mdiArea()->subWindowList().size(), 2);
    // The repeated press brought the existing quotes window back to the front rather than making
    // another.
    QCOMPARE(f.window->mdiArea()->activeSubWindow(), f.window->subWindow("frmQuotes"));
    QWidget* quotes = f.window->subWindow("frmQuotes")->widget();
    QVERIFY(quotes->autoFillBackground());
    // Quotes fills its background with the MDI texture; the form opened by button 4 is left
    // without automatic filling.
    QCOMPARE(quotes->palette().brush(QPalette::Window).textureImage(), f.background());
    f.press("4");
    QVERIFY(!f.window->subWindow("frmCMR1")->widget()->autoFillBackground());
    // Closed windows open afresh.
    f.window->subWindow("frmQuotes")->close();
    // The closed subwindow leaves the list only after events are processed, hence the polling wait
    // before reopening.
    QTRY_VERIFY(!f.window->subWindow("frmQuotes"));
    f.press("0");
    QCOMPARE(f.made.count("frmQuotes"), 2);
}

// These buttons reach no factory call at all, since the MDI area stays empty and even the three
// known names would have made a subwindow.
void tst_MainWindow::laterWindowsDoNothingYet()
{
    Frame f;
    for (const char* id : {"1", "2", "5", "8", "9", "11", "12", "16"})
        f.press(id);
    QCOMPARE(f.window->mdiArea()->subWindowList().size(), 0);
}

// Panels are read by index: 3 to 5 are the key indicators, 6 to 8 come from the user name and
// settings, and 9 to 11 are the network panels.
void tst_MainWindow::statusBar()
{
    Frame f;
    QCOMPARE(f.window->panelText(3), QString("CAPS"));
    QCOMPARE(f.window->panelText(4), QString("NUM"));
    QCOMPARE(f.window->panelText(5), QString("INS"));
    QCOMPARE(f.window->panelText(6), QString("User: Tomrik"));
    QCOMPARE(f.window->panelText(7), QString("Terminal: 7"));
    QCOMPARE(f.window->panelText(8), QString("SQL Server: SRV-ACC\\SQL2019"));
    // The network is asked once the window has shown itself; the address comes
    // when the page answers.
    QCOMPARE(f.network.asked, 0);
    // Before exposure, the network panels hold only their labels with nothing after them.
    QCOMPARE(f.window->panelText(9), QString("Intenet: "));
    QCOMPARE(f.window->panelText(11), QString("LAN IP: "));
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The internet and LAN answers arrive together; the WAN address comes in a later event from
    // the queued callback, hence its own wait.
    QTRY_COMPARE(f.window->panelText(9), QString("Intenet: True"));
    QCOMPARE(f.window->panelText(11), QString("LAN IP: 192.168.1.10"));
    QTRY_COMPARE(f.window->panelText(10), QString("WAN IP: 203.0.113.7"));
    QCOMPARE(f.network.asked, 3);
    // The program's date form, from the program's clock.
    QCOMPARE(f.window->panelText(1), QString("03/12/2026"));
    QVERIFY(!f.window->panelText(2).isEmpty());
    // Caps on enables Panel3, and Num Lock's unknown state leaves Panel4 disabled.
    QVERIFY(f.window->findChild<QLabel*>("Panel3")->isEnabled());
    QVERIFY(!f.window->findChild<QLabel*>("Panel4")->isEnabled());
}

void tst_MainWindow::insertKeyToggles()
{
    Frame f;
    // Key events reach the window only once it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(!f.window->insertMode());
    QTest::keyClick(f.window.get(), Qt::Key_Insert);
    QVERIFY(f.window->insertMode());
    // With insert mode on, Panel5 turns enabled.
    QVERIFY(f.window->findChild<QLabel*>("Panel5")->isEnabled());
    QTest::keyClick(f.window.get(), Qt::Key_Insert);
    QVERIFY(!f.window->insertMode());
}

// A child window is opened first, so closing the main window while it has children still ends the
// program exactly once.
void tst_MainWindow::closingEndsTheProgram()
{
    Frame f;
    f.press("0");
    f.window->close();
    QCOMPARE(f.ended, 1);
    // The ribbon's Exit does the same.
    Frame g;
    g.press("0");
    g.press("15");
    QCOMPARE(g.ended, 1);
    // Button 15 also hides the window.
    QVERIFY(!g.window->isVisible());
}

void tst_MainWindow::aboutWithF1AndDiagnosticsWithoutPasswords()
{
    test::TempFolder folder;
    // The file holds two secrets, a database password and a login password, which the copied
    // diagnostics must leave out.
    folder.write("Config.ini", "[rIduza Terminal Settings]\r\nTermServer=SRV-ACC\\SQL2019\r\nTermUserName=quinor\r\n"
                               "TermPassword=S3cret!\r\n\r\n[Login Settings]\r\nUsername=Tomrik\r\nPass=8067\r\n");
    QByteArray log;
    for (int i = 1; i <= 30; ++i)
        log += QByteArray("error line ") + QByteArray::number(i) + "\r\n";
    folder.write("ErrorLog.txt", log);
    Frame f;
    f.window->setProgramFolder(folder.path());
    // F1 goes to the active window, so the test waits for activation before sending it.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    // About may appear only after events run, hence the polling wait.
    QTRY_VERIFY(f.window->about() && f.window->about()->isVisible());
    const QString shown = f.window->about()->findChild<QTextBrowser*>("txtAbout")->toPlainText();
    for (const char* library : {"Qt", "libqpdf", "zint", "FreeTDS", "unixODBC", "SQLite"})
        QVERIFY2(shown.contains(library), library);
    QVERIFY(shown.contains(versionText()));
    QVERIFY(shown.contains(QString::fromLatin1(qVersion())));
    QVERIFY(shown.contains("Apache-2.0") && shown.contains("LGPL-3.0-only"));

    f.window->about()->findChild<QPushButton*>("cmdCopyDiagnostics")->click();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains(versionText()));
    QVERIFY(copied.contains("TermServer=SRV-ACC\\SQL2019"));
    QVERIFY(copied.contains("TermUserName=quinor"));
    QVERIFY2(!copied.contains("S3cret!") && !copied.contains("8067"), qPrintable(copied));
    QVERIFY(copied.contains("error line 30") && copied.contains("error line 11") &&
            !copied.contains("error line 10\n"));
    // The ribbon is as it was: About is no button of it.
    QCOMPARE(f.made, QStringList());
}

// A log of years: its last lines, whole, without reading all of it.
void tst_MainWindow::diagnosticsOfALongLogTakeItsEnd()
{
    test::TempFolder folder;
    QByteArray log;
    for (int i = 1; i <= 100000; ++i)
        log += QByteArray("error line ") + QByteArray::number(i) + "\r\n";
    folder.write("ErrorLog.txt", log);
    const QString text = diagnosticsText(folder.path());
    // The tail is taken from its heading so earlier diagnostics cannot match. With 100000 lines,
    // the last twenty run from 100000 down to 99981 (100000 − 20 + 1). The leading \n shows 99981
    // starts a whole line, and the trailing \n shows the log's \r is dropped.
    const QString tail = text.mid(text.indexOf("The error log's last lines:"));
    QVERIFY(tail.contains("error line 100000\n"));
    QVERIFY(tail.contains("\nerror line 99981\n"));
    QVERIFY(!tail.contains("error line 99980\n"));
}

// Each row gives an input line and the line expected back: the key and everything up to '=' stay,
// and the whole value becomes "(left out)". A value that merely mentions pass, or a section
// header, comes back unchanged.
void tst_MainWindow::passwordsLeftOut_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("left");
    QTest::newRow("database") << "TermPassword=qa"
                              << "TermPassword=(left out)";
    QTest::newRow("login") << "Pass=8067"
                           << "Pass=(left out)";
    // Spaces before and around '=' are kept on the key side, while everything after '=' is
    // replaced, including the space and the ";y".
    QTest::newRow("odbc") << "  Pwd = x;y"
                          << "  Pwd =(left out)";
    QTest::newRow("not a password") << "TermServer=pass.example.com"
                                    << "TermServer=pass.example.com";
    QTest::newRow("section") << "[Password Settings]"
                             << "[Password Settings]";
}

void tst_MainWindow::passwordsLeftOut()
{
    QFETCH(QString, line);
    QFETCH(QString, left);
    QCOMPARE(withoutPasswords(line), left);
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
