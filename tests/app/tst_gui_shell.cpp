// The login, the main window, the connection settings window and the message
// boxes on the X display, driven with keys and clicks.
#include "DemoFixture.h"
#include "FakeServices.h"
#include "frmLogin.h"
#include "frmSqlConnection.h"
#include "ProgramFrame.h"
#include "QtServices.h"
#include "RBXRibbon.h"
#include "TempFolder.h"
#include "UiDriver.h"

#include <Connections.h>
#include <INIhandling.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using namespace qnr;
using test::child;

// Each slot builds its own window, shows it, sends real keys or clicks through the focus widget
// and checks what the window did. Only the fixture is shared between slots.
class tst_gui_shell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loginWithTheKeyboard();
    void threeWrongPasswordsByKeyboard();
    void mainWindowFitsTheScreen();
    void ribbonShowsItsPicturesOnTheScreen();
    void connectionSettingsByKeyboard();
    void messageBoxIsWideEnoughForItsCaption();

private:
    // The fixture is built with the test object, so it exists before initTestCase runs. Its
    // escape() connection is handed to each window that needs a database.
    test::DemoFixture m_fixture{20, 20};
};

void tst_gui_shell::initTestCase()
{
    // If initTestCase fails, QtTest skips the remaining slots, so a broken fixture shows as its
    // own error rather than as failures in each window test.
    QVERIFY2(m_fixture.ok(), qPrintable(m_fixture.error()));
}

void tst_gui_shell::loginWithTheKeyboard()
{
    test::FakeServices fakes;
    QString loggedIn;
    // The first callback records the user name the window accepts. The second callback, which ends
    // the login, is not used in this slot.
    frmLogin window(
        m_fixture.escape(), fakes.dialogs, [&](const QString& user) { loggedIn = user; }, [] {});
    // Keys are sent to QApplication::focusWidget(), so the window must be shown and active before
    // any are sent.
    QVERIFY(test::showActive(&window));
    // The user name is there: the keys go to the password at once.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&window, "KeyPressedUserPassword"));
    // The keys go to whatever holds focus, not to a named field. If focus had moved elsewhere, the
    // digits would land there and the login would fail.
    QTest::keyClicks(QApplication::focusWidget(), "8067");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(loggedIn, QString("Tomrik"));
    // The fake dialogs record every message box the window asks for, so an empty list means the
    // login showed none.
    QVERIFY(fakes.dialogs.messages.isEmpty());
}

void tst_gui_shell::threeWrongPasswordsByKeyboard()
{
    test::FakeServices fakes;
    int ended = 0;
    frmLogin window(
        m_fixture.escape(), fakes.dialogs, [](const QString&) {}, [&] { ++ended; });
    QVERIFY(test::showActive(&window));
    // Another user chosen by typing in the user box, then Enter goes to the password.
    test::click(child<QComboBox>(&window, "cmbSelectUser"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "Maria");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return in the user box must hand focus to the password field. Otherwise the wrong passwords
    // below would be typed into the user box.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&window, "KeyPressedUserPassword"));
    for (const char* wrong : {"x", "y", "z"}) {
        QTest::keyClicks(QApplication::focusWidget(), wrong);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The first two failures show the same text, and the third shows a different one. The end
    // callback runs exactly once.
    QCOMPARE(fakes.dialogs.messageTexts(), (QStringList{"Λάθος Κλειδί", "Λάθος Κλειδί", "Η Είσοδος Δεν Επιτρέπετε"}));
    QCOMPARE(ended, 1);
}

void tst_gui_shell::mainWindowFitsTheScreen()
{
    // Run as well with QT_SCALE_FACTOR=1.5 (a test of its own): never larger than
    // the screen's working area, the status bar on screen.
    test::ProgramFrame frame;
    QVERIFY(frame.show());
    const QRect available = frame.main->screen()->availableGeometry();
    // The width is polled until the window manager has settled the frame. The height is then
    // checked once, and both numbers appear in the failure message.
    QTRY_VERIFY(frame.main->frameGeometry().width() <= available.width());
    QVERIFY2(frame.main->frameGeometry().height() <= available.height(),
             qPrintable(QString("%1 > %2").arg(frame.main->frameGeometry().height()).arg(available.height())));
    QVERIFY(frame.main->statusBar()->isVisible());
    // The expected text is a constant, so the date panel must show a set day rather than the
    // clock's date.
    QCOMPARE(frame.main->panelText(1), QString("11/12/2026"));
    // The network facts, asked once the window was on the screen.
    QTRY_COMPARE(frame.main->panelText(9), QString("Intenet: True"));
    // There is no wait here: once panel 9 has its text, panel 11 is expected to be filled as well.
    QCOMPARE(frame.main->panelText(11), QString("LAN IP: 192.168.1.10"));
}

void tst_gui_shell::ribbonShowsItsPicturesOnTheScreen()
{
    // What the display shows over the "New" button (run as well at 1.5 times the
    // scale, where the picture comes from its drawing, not from the build's).
    test::ProgramFrame frame;
    QVERIFY(frame.show());
    RBXRibbon* ribbon = frame.main->ribbon();
    // Exactly one rectangle is required for the key "0", so the grab below covers a single known
    // button.
    const QList<QRect> areas = ribbon->buttonRects(QStringLiteral("0"));
    QCOMPARE(areas.size(), 1);
    // buttonRects gives ribbon coordinates. Mapping the corner into the main window gives the
    // offset that grabWindow needs for that window's id.
    const QRect area(ribbon->mapTo(frame.main.get(), areas.first().topLeft()), areas.first().size());
    // The picture's plus sign sits on a green disc, #3aa55d.
    auto greenShown = [&] {
        const QImage shown = frame.main->screen()
                                 ->grabWindow(frame.main->winId(), area.x(), area.y(), area.width(), area.height())
                                 .toImage();
        int green = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // A pixel counts when its three channel distances from the target add up to at
                // most 12. For example, (0x3e, 0xa3, 0x5a) gives 4+2+3 = 9, so it counts.
                green += qAbs(c.red() - 0x3a) + qAbs(c.green() - 0xa5) + qAbs(c.blue() - 0x5d) <= 12 ? 1 : 0;
            }
        return green;
    };
    // Polled for up to 3000 ms because painting can follow show(). Requiring 20 matching pixels
    // keeps a few stray green pixels from passing.
    QTRY_VERIFY_WITH_TIMEOUT(greenShown() >= 20, 3000);
}

void tst_gui_shell::connectionSettingsByKeyboard()
{
    test::TempFolder folder;
    const QString config = configPathIn(folder.path());
    QCOMPARE(ensureConfigFile(config), ConfigFile::Written);
    // Written before readSettings, so the settings handed to the window already contain this
    // value.
    QVERIFY(WriteIniValue("General", "Escape", "1", config));
    const AppSettings held = readSettings(config);
    AppConnections connections;
    test::FakeServices fakes;
    bool ended = false;
    frmSqlConnection window(held, connections, fakes.dialogs, folder.path(), [&] { ended = true; });
    QVERIFY(test::showActive(&window));
    // The click focuses the server field. Ctrl+A selects any text already there, so the typing
    // replaces it.
    test::click(child<QLineEdit>(&window, "txtEscTermServer"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "db01,1433");
    // Tab must move focus to the user name field. A different tab order would put "maria" into
    // another field and fail the last check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "maria");
    // Saving must end the window through its callback and write both values into the config file,
    // where they are read back below.
    test::click(child<QPushButton>(&window, "cmdSave"));
    QVERIFY(ended);
    QCOMPARE(ReadIniValue("rIduza Terminal Settings", "TermServer", config), QString("db01,1433"));
    QCOMPARE(ReadIniValue("rIduza Terminal Settings", "TermUserName", config), QString("maria"));
}

void tst_gui_shell::messageBoxIsWideEnoughForItsCaption()
{
    QtDialogs dialogs;
    const QString caption = QStringLiteral("QuinorAIS - ERROR: a caption longer than its text");
    int boxWidth = 0;
    // show() blocks in the box's own event loop, so the width is read from a timer that fires
    // while the box is up. If no modal box is there after 300 ms, boxWidth stays 0 and the check
    // fails.
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxWidth = box->width();
        box->accept();
    });
    dialogs.show({QStringLiteral("Λάθος"), caption, MessageIcon::Critical});
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The box must be at least the caption's bold width plus 60 pixels. For example, a caption 400
    // pixels wide in bold needs a box 460 or more wide.
    QVERIFY2(boxWidth >= QFontMetrics(bold).horizontalAdvance(caption) + 60,
             qPrintable(QString("box %1 wide").arg(boxWidth)));
}

QTEST_MAIN(tst_gui_shell)
#include "tst_gui_shell.moc"
