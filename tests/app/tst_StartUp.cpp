/*
 * Tests what happens at start-up: reading and writing Config.ini, which databases open for the
 * Escape and Lomag flags, connection strings, file permissions, and the settings window. Helpers
 * make SQLite files and a Config.ini that points every section at the embedded engine;
 * OpenConnections is then checked directly or through MainLibrary.Main. FakeServices records every
 * message box so texts and icons can be compared, and a text stream collects what would go to the
 * terminal. Tests that need a real SQL server skip themselves when no FreeTDS ODBC driver is
 * found.
 */
#include "AppInfo.h"
#include "Connections.h"
#include "ConnectionSettings.h"
#include "FakeServices.h"
#include "frmSqlConnection.h"
#include "INIhandling.h"
#include "MainLibrary.h"
#include "Messages.h"
#include "TempFolder.h"

#include <DemoData.h>
#include <OdbcStatement.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace qnr;
using qnr::test::FakeServices;
using qnr::test::TempFolder;

namespace {

// Opening the file through the QSQLITE driver creates it, and the table makes it a real database.
// The inner scope drops the handle before removeDatabase, as Qt requires for a connection no
// longer in use. A failed QVERIFY here returns only from this helper.
void createDatabaseFile(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        db.exec("CREATE TABLE t (x INTEGER)");
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
}

// A Config.ini whose three sections use the embedded engine.
void writeSqliteConfig(const TempFolder& folder, const QString& escapeFlag, const QString& lomagFlag,
                       const QString& escapeFile = "escape.db")
{
    // Points the three terminal sections at SQLite files in the folder. A null flag writes no
    // General key at all, which is how the tests model a missing flag, while an empty string
    // writes an empty key.
    const QString path = configPathIn(folder.path());
    const QStringList sections = {IniSections::vOffice, IniSections::escape, IniSections::lomag};
    const QStringList files = {"voffice.db", escapeFile, "lomag.db"};
    for (int i = 0; i < 3; ++i) {
        WriteIniValue(sections[i], "TermDbType", "SQLITE", path);
        WriteIniValue(sections[i], "TermDatabase", files[i], path);
    }
    if (!escapeFlag.isNull())
        WriteIniValue("General", "Escape", escapeFlag, path);
    if (!lomagFlag.isNull())
        WriteIniValue("General", "Lomag", lomagFlag, path);
}

// True when a FreeTDS driver is found; tests needing a SQL server skip without it.
bool odbcAvailable()
{
    return !data::odbc::freeTdsDriver().isEmpty();
}

} // namespace

class tst_StartUp : public QObject {
    Q_OBJECT
private:
    // One registry is shared by every MainLibrary the test case builds.
    WindowRegistry m_windows;

private Q_SLOTS:
    void connectionTextFollowsTheGrammar();
    void odbcStringQuotesDangerousValues();
    void flags_data();
    void flags();
    void missingDatabaseFileIsRefused();
    void closedPortIsRefused();
    void firstStartInEmptyFolder();
    void firstStartWithTheSiteConfiguration();
    void configurationIsTheOwnersAlone();
    void refusedConnectionShowsMessageThenSettingsWindow();
    void settingsWindowWidthFollowsEscapeFlag_data();
    void settingsWindowWidthFollowsEscapeFlag();
    void settingsWindowTest();
    void settingsWindowSingleConnectionTest();
    void settingsWindowSave();
};

// The expected text keeps the fields exactly as given, in a fixed order, with a trailing space
// after Data Source.
void tst_StartUp::connectionTextFollowsTheGrammar()
{
    TerminalSettings s;
    s.TermUserName = "sa";
    s.TermPassword = "p;w";
    s.TermDatabase = "ESC_STK001";
    s.TermServer = "LocalHost";
    QCOMPARE(BuildConnectionText(s), QString("Provider=SQLOLEDB.1;Persist Security Info=False;User Id=sa;Password=p;w;"
                                             "Initial Catalog=ESC_STK001;Data Source=LocalHost "));
}

// "server,port" is split into SERVER and PORT. The password is wrapped in braces with each '}'
// doubled, so "a;b}c" becomes "{a;b}}c}".
void tst_StartUp::odbcStringQuotesDangerousValues()
{
    data::ConnectionOptions o;
    o.server = "db01,1444";
    o.userName = "sa";
    o.password = "a;b}c";
    o.database = "ESC_STK001";
    QCOMPARE(data::odbcConnectionString(o),
             QString("DRIVER={FreeTDS};SERVER=db01;PORT=1444;DATABASE=ESC_STK001;UID=sa;PWD={a;b}}c};"
                     "ClientCharset=UTF-8;TDS_Version=7.4;"));
}

// vOffice always opens. Login follows only when Escape is "1", with Lomag open only if it is also
// "1", or when both flags are "0". Every other pair, including a missing flag or Escape "2", opens
// no window.
void tst_StartUp::flags_data()
{
    QTest::addColumn<QString>("escape");
    QTest::addColumn<QString>("lomag");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("escapeOpen");
    QTest::addColumn<bool>("lomagOpen");
    const int login = int(StartStep::ShowLogin);
    const int none = int(StartStep::NoWindow);
    QTest::newRow("0 0") << "0"
                         << "0" << login << false << false;
    QTest::newRow("1 1") << "1"
                         << "1" << login << true << true;
    QTest::newRow("1 0") << "1"
                         << "0" << login << true << false;
    QTest::newRow("1 missing") << "1" << QString() << login << true << false;
    QTest::newRow("0 missing (the default file)") << "0" << QString() << none << false << false;
    QTest::newRow("0 1") << "0"
                         << "1" << none << false << false;
    QTest::newRow("missing 0") << QString() << "0" << none << false << false;
    QTest::newRow("both missing") << QString() << QString() << none << false << false;
    QTest::newRow("2 1") << "2"
                         << "1" << none << false << false;
}

void tst_StartUp::flags()
{
    QFETCH(QString, escape);
    QFETCH(QString, lomag);
    QFETCH(int, next);
    QFETCH(bool, escapeOpen);
    QFETCH(bool, lomagOpen);
    TempFolder folder;
    for (const char* name : {"voffice.db", "escape.db", "lomag.db"})
        createDatabaseFile(folder.file(name));
    writeSqliteConfig(folder, escape, lomag);
    const AppSettings settings = readSettings(configPathIn(folder.path()));
    AppConnections connections;
    // The folder is passed so that relative database file names resolve inside it.
    const OpenOutcome outcome = OpenConnections(settings, connections, folder.path());
    QCOMPARE(int(outcome.next), next);
    QVERIFY(connections.vOffice.isOpen());
    QCOMPARE(connections.escape.isOpen(), escapeOpen);
    QCOMPARE(connections.lomag.isOpen(), lomagOpen);
}

void tst_StartUp::missingDatabaseFileIsRefused()
{
    TempFolder folder;
    createDatabaseFile(folder.file("voffice.db"));
    writeSqliteConfig(folder, "1", "1", "no-such-file.db");
    const AppSettings settings = readSettings(configPathIn(folder.path()));
    AppConnections connections;
    const OpenOutcome outcome = OpenConnections(settings, connections, folder.path());
    // Refusal sends start-up to the connection settings with a fixed error number. The message
    // shows that number and a second line after a \r, and the description, when given, follows a
    // blank line.
    QCOMPARE(int(outcome.next), int(StartStep::ShowConnectionSettings));
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->number, QString("-2147467259"));
    QCOMPARE(msg::connectionRefused(outcome.error->number).text,
             QString("Λάθος Sql Νο -2147467259\rΠρόβλημα Σύνδεσης"));
    QCOMPARE(msg::connectionRefused(outcome.error->number, outcome.error->description).text,
             QString("Λάθος Sql Νο -2147467259\rΠρόβλημα Σύνδεσης\n\n") + outcome.error->description);
    QVERIFY(connections.vOffice.isOpen());
    QVERIFY(!connections.escape.isOpen());
    // Opening a missing file must not create an empty database in its place.
    QVERIFY(!QFileInfo::exists(folder.file("no-such-file.db")));
}

void tst_StartUp::closedPortIsRefused()
{
    if (!odbcAvailable())
        QSKIP("the FreeTDS ODBC driver is not installed");
    TempFolder folder;
    const QString path = configPathIn(folder.path());
    QCOMPARE(ensureConfigFile(path), ConfigFile::Written);
    // The "host,port" form is used with port 1 on the loopback address, which the test expects to
    // refuse.
    WriteIniValue(IniSections::vOffice, "TermServer", "127.0.0.1,1", path);
    WriteIniValue(IniSections::escape, "TermServer", "127.0.0.1,1", path);
    WriteIniValue("General", "Escape", "1", path);
    const AppSettings settings = readSettings(path);
    AppConnections connections;
    const OpenOutcome outcome = OpenConnections(settings, connections, folder.path());
    QCOMPARE(int(outcome.next), int(StartStep::ShowConnectionSettings));
    QCOMPARE(outcome.error->number, QString("-2147467259"));
}

// Config.ini holds the database passwords: what the program makes is its user's
// alone; a file an administrator set up keeps the mode it was given.
void tst_StartUp::configurationIsTheOwnersAlone()
{
    // A mask of the group and others' read and write bits; each file the program makes must have
    // none of them set.
    const auto othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    TempFolder folder;
    QCOMPARE(ensureConfigFile(folder.file("Config.ini")), ConfigFile::Written);
    QCOMPARE(QFileInfo(folder.file("Config.ini")).permissions() & othersMay, QFile::Permissions());

    QVERIFY(WriteIniValue("General", "Escape", "1", folder.file("made.ini")));
    QCOMPARE(QFileInfo(folder.file("made.ini")).permissions() & othersMay, QFile::Permissions());

    QVERIFY(WriteIniValue("General", "Escape", "1", folder.file("shared.ini")));
    // A file already set to owner read-write plus group read keeps its group read bit through a
    // later write, and the write still lands.
    QVERIFY(QFile::setPermissions(folder.file("shared.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(WriteIniValue("General", "Lomag", "1", folder.file("shared.ini")));
    QCOMPARE(QFileInfo(folder.file("shared.ini")).permissions() & othersMay, QFile::ReadGroup);
    QCOMPARE(ReadIniValue("General", "Lomag", folder.file("shared.ini")), QString("1"));

    // The user's own program folder, made on the first start.
    const QByteArray home = qgetenv("QUINOR_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // With QUINOR_HOME unset, programFolder falls back to a folder under XDG_CONFIG_HOME. Both
    // variables are restored right after the call, so later tests see the same environment.
    qunsetenv("QUINOR_HOME");
    qputenv("XDG_CONFIG_HOME", folder.file("config").toUtf8());
    const QString made = programFolder();
    qputenv("XDG_CONFIG_HOME", config);
    if (!home.isEmpty())
        qputenv("QUINOR_HOME", home);
    QCOMPARE(made, folder.file("config/QuinorAIS"));
    // The new folder also withholds execute from group and others, so nobody else can enter it.
    QCOMPARE(QFileInfo(made).permissions() & (othersMay | QFile::ExeGroup | QFile::ExeOther), QFile::Permissions());
}

void tst_StartUp::firstStartInEmptyFolder()
{
    TempFolder folder;
    FakeServices fakes;
    QString errors;
    QTextStream errorOutput(&errors);
    MainLibrary library(fakes.services(), folder.path(), errorOutput, m_windows);
    // The library is built before the skip check, so building it does not depend on the driver.
    if (!odbcAvailable())
        QSKIP("the FreeTDS ODBC driver is not installed");
    // Main returns false in an empty folder after writing a default Config.ini of thirty CRLF
    // lines. Its flags lead to no window, so the terminal text names the Escape=1 key and the
    // config path.
    QVERIFY(!library.Main());
    QCOMPARE(folder.read("Config.ini").count("\r\n"), 30);
    // Whether or not a server answers on LocalHost, the default flags open no
    // window and the program says which keys to set.
    QVERIFY(fakes.dialogs.messages.isEmpty());
    QVERIFY2(errors.contains("Escape=1"), qPrintable(errors));
    QVERIFY(errors.contains(configPathIn(folder.path())));
    QVERIFY(!library.firstWindow());

    // Started from the desktop menu, the same explanation comes in a message box.
    FakeServices desktop;
    MainLibrary fromMenu(desktop.services(), folder.path(), errorOutput, m_windows);
    // In window mode the same explanation goes into a single Information message box.
    fromMenu.setExplainInWindow(true);
    QVERIFY(!fromMenu.Main());
    QCOMPARE(desktop.dialogs.messages.size(), 1);
    QVERIFY(desktop.dialogs.messages.first().text.contains(configPathIn(folder.path())));
    QCOMPARE(desktop.dialogs.messages.first().icon, MessageIcon::Information);
}

// An administrator's /etc/quinorerp/Config.ini (here in a temporary root): a
// user's first start copies it as their own (theirs alone) and goes on to the
// login on the site's databases; a user with a configuration of their own keeps it.
void tst_StartUp::firstStartWithTheSiteConfiguration()
{
    TempFolder root;
    QVERIFY(!demo::createDemoDatabases(root.file("srv"), root.file("srv/drives"), demo::DemoOptions{}));
    QByteArray site;
    for (const auto& [section, file] :
         {std::pair{"vOffice Terminal Settings", "voffice.db"}, std::pair{"rIduza Terminal Settings", "escape.db"},
          std::pair{"Lomag Terminal Settings", "lomag.db"}})
        site += QByteArray("[") + section +
                "]\r\nTermId=1\r\nTermAway=0\r\nTermDbType=SQLITE\r\nTermServer=(embedded)"
                "\r\nTermDatabase=" +
                root.file("srv").toUtf8() + "/" + file + "\r\nTermTimeOut=10\r\n\r\n";
    // Database paths are absolute under root/srv, so the copied file works from the user's folder.
    site += "[General]\r\nTipOfTheDay=0\r\nEscape=1\r\nSyrtNumber=2\r\nLomag=1\r\n\r\n"
            "[Login Settings]\r\nUsername=\r\nPass=\r\nUserLevel=1\r\nUserSave=0\r\n";
    QDir().mkpath(root.file("etc/quinorerp"));
    root.write("etc/quinorerp/Config.ini", site);
    // The site file is owner read-write with group read; the user's copy must be equal byte for
    // byte yet carry no group or other bits.
    QVERIFY(QFile::setPermissions(root.file("etc/quinorerp/Config.ini"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    qputenv("QUINOR_SITE_CONFIG", root.file("etc/quinorerp/Config.ini").toUtf8());
    QCOMPARE(siteConfigPath(), root.file("etc/quinorerp/Config.ini"));

    TempFolder user;
    FakeServices fakes;
    QString errors;
    QTextStream errorOutput(&errors);
    {
        MainLibrary library(fakes.services(), user.path(), errorOutput, m_windows);
        QVERIFY2(library.Main(), qPrintable(errors + fakes.dialogs.messageTexts().join('\n')));
        QVERIFY(library.firstWindow()); // the login, on the site's databases
        QVERIFY(fakes.dialogs.messages.isEmpty());
    }
    QCOMPARE(user.read("Config.ini"), site);
    const auto othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFileInfo(user.file("Config.ini")).permissions() & othersMay, QFile::Permissions());

    // The user's own changes stay: the site's file is read on a first start only.
    QVERIFY(WriteIniValue("Login Settings", "Username", "Maria", user.file("Config.ini")));
    // Once the user has a file, ensureConfigFile reports Present and does not copy the site's file
    // over it.
    QCOMPARE(ensureConfigFile(configPathIn(user.path())), ConfigFile::Present);
    QCOMPARE(ReadIniValue("Login Settings", "Username", user.file("Config.ini")), QString("Maria"));
    qunsetenv("QUINOR_SITE_CONFIG");
}

void tst_StartUp::refusedConnectionShowsMessageThenSettingsWindow()
{
    TempFolder folder;
    createDatabaseFile(folder.file("voffice.db"));
    // Escape is on and points at a missing file, and the Lomag flag is left out.
    writeSqliteConfig(folder, "1", QString(), "missing.db");
    FakeServices fakes;
    QString errors;
    QTextStream errorOutput(&errors);
    MainLibrary library(fakes.services(), folder.path(), errorOutput, m_windows);
    // Main returns true because a window follows: the settings window, after a single Critical
    // message.
    QVERIFY(library.Main());
    QCOMPARE(fakes.dialogs.messages.size(), 1);
    const test::MessageCall& call = fakes.dialogs.messages.first();
    // The company's message, then why, and the reason in the log for IT.
    QVERIFY(call.text.startsWith("Λάθος Sql Νο -2147467259\rΠρόβλημα Σύνδεσης\n\nCannot open database"));
    QVERIFY(call.text.contains("missing.db"));
    QCOMPARE(call.caption, QString("QuinorAIS"));
    QCOMPARE(call.icon, MessageIcon::Critical);
    const QString log = QString::fromUtf8(folder.read("ErrorLog.txt"));
    // The log names the file and OpenConnections, giving the reason beyond the message text.
    QVERIFY2(log.contains("missing.db") && log.contains("OpenConnections"), qPrintable(log));
    auto* window = qobject_cast<frmSqlConnection*>(library.firstWindow());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Σύνδεση με Sql"));
    // The window opens with the configured, missing file name already filled in.
    QCOMPARE(window->findChild<QLineEdit*>("txtEscTermDatabase")->text(), QString("missing.db"));
}

// Escape "0" gives the narrow width, while "1" and an empty flag both give the wide one.
void tst_StartUp::settingsWindowWidthFollowsEscapeFlag_data()
{
    QTest::addColumn<QString>("escape");
    QTest::addColumn<int>("twips");
    QTest::newRow("Escape 0") << "0" << 2470;
    QTest::newRow("Escape 1") << "1" << 7400;
    QTest::newRow("Escape missing") << "" << 7400;
}

void tst_StartUp::settingsWindowWidthFollowsEscapeFlag()
{
    QFETCH(QString, escape);
    QFETCH(int, twips);
    AppSettings held;
    held.Escape = escape;
    AppConnections connections;
    FakeServices fakes;
    frmSqlConnection window(held, connections, fakes.dialogs, QString(), {});
    // Twips become pixels as twips × logical DPI / 1440, rounded: at 96 DPI, 7400 gives 493.33, so
    // 493, and 2470 gives 164.67, so 165.
    QCOMPARE(window.width(), qRound(twips * window.logicalDpiX() / 1440.0));
    for (const char* name : {"txtTermPassword", "txtEscTermPassword", "txtLogTermPassword"})
        QCOMPARE(window.findChild<QLineEdit*>(name)->echoMode(), QLineEdit::Password);
    // All three password fields echo as passwords, and the window has 21 line edits in all.
    QCOMPARE(window.findChildren<QLineEdit*>().size(), 21);
}

void tst_StartUp::settingsWindowTest()
{
    TempFolder folder;
    for (const char* name : {"voffice.db", "escape.db", "lomag.db"})
        createDatabaseFile(folder.file(name));
    writeSqliteConfig(folder, "1", "1");
    const AppSettings held = readSettings(configPathIn(folder.path()));
    AppConnections connections;
    FakeServices fakes;
    frmSqlConnection window(held, connections, fakes.dialogs, folder.path(), {});

    // With three valid files, Test reports the success message for several connections and leaves
    // vOffice closed, so testing opens no held connection.
    window.findChild<QPushButton*>("cmdTest")->click();
    QCOMPARE(fakes.dialogs.messageTexts(), QStringList{"Η σύνδεση με των διακομιστών ή των βάσεων έγινε με επιτυχία"});
    QCOMPARE(fakes.dialogs.messages.last().icon, MessageIcon::Information);
    QVERIFY(!connections.vOffice.isOpen());

    window.findChild<QLineEdit*>("txtEscTermDatabase")->setText("wrong.db");
    fakes.dialogs.clear();
    window.findChild<QPushButton*>("cmdTest")->click();
    // The company's message, and under it why.
    QCOMPARE(fakes.dialogs.messages.size(), 1);
    // A failure names the Escape database in the message, then gives the reason after a blank
    // line.
    QVERIFY(fakes.dialogs.messageTexts().first().startsWith("Err- Δεν υπάρχει σύνδεση με τον διακομιστή ή την βάση "
                                                            "Escape\n\nCannot open database"));
    QVERIFY(fakes.dialogs.messageTexts().first().contains("wrong.db"));
    QCOMPARE(fakes.dialogs.messages.last().icon, MessageIcon::Critical);
}

void tst_StartUp::settingsWindowSingleConnectionTest()
{
    TempFolder folder;
    createDatabaseFile(folder.file("voffice.db"));
    // Both flags are "0", so only vOffice is tested and the success message is worded for a single
    // connection.
    writeSqliteConfig(folder, "0", "0");
    const AppSettings held = readSettings(configPathIn(folder.path()));
    AppConnections connections;
    FakeServices fakes;
    frmSqlConnection window(held, connections, fakes.dialogs, folder.path(), {});
    window.findChild<QPushButton*>("cmdTest")->click();
    QCOMPARE(fakes.dialogs.messageTexts(), QStringList{"Η Σύνδεση με τον διακομιστή ή την βάση έγινε με επιτυχία"});

    window.findChild<QLineEdit*>("txtTermDatabase")->setText("gone.db");
    fakes.dialogs.clear();
    window.findChild<QPushButton*>("cmdTest")->click();
    QCOMPARE(fakes.dialogs.messages.size(), 1);
    // The single-connection failure leaves no database name before the blank line and the reason.
    QVERIFY(fakes.dialogs.messageTexts().first().startsWith("Err- Δεν υπάρχει σύνδεση με τον διακομιστή ή την βάση "
                                                            "\n\nCannot open database"));
}

void tst_StartUp::settingsWindowSave()
{
    TempFolder folder;
    const QString path = configPathIn(folder.path());
    QCOMPARE(ensureConfigFile(path), ConfigFile::Written);
    // The default file has Escape "0", so the Lomag group is hidden but still saved.
    const AppSettings held = readSettings(path); // Escape "0": Lomag group hidden
    AppConnections connections;
    FakeServices fakes;
    bool ended = false;
    frmSqlConnection window(held, connections, fakes.dialogs, folder.path(), [&] { ended = true; });
    window.findChild<QLineEdit*>("txtTermServer")->setText("db01");
    window.findChild<QLineEdit*>("txtTermTimeOut")->setText("30");
    // Saving calls the end callback and shows an Exclamation message asking for a restart.
    window.findChild<QPushButton*>("cmdSave")->click();

    QVERIFY(ended);
    QCOMPARE(fakes.dialogs.messageTexts(), QStringList{"Οι αλλαγές καταχωρήθικαν. Πρέπει να ξανατρέξετε την εφαρμογή"});
    QCOMPARE(fakes.dialogs.messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(ReadIniValue(IniSections::vOffice, "TermServer", path), QString("db01"));
    QCOMPARE(ReadIniValue(IniSections::vOffice, "TermTimeOut", path), QString("30"));
    // Saving writes TermDbType as SQL even though the default file was read.
    QCOMPARE(ReadIniValue(IniSections::vOffice, "TermDbType", path), QString("SQL"));
    // The hidden Lomag group is written with the (empty) values held for it.
    const QByteArray text = folder.read("Config.ini");
    QVERIFY(text.endsWith("[Lomag Terminal Settings]\r\nTermId=\r\nTermAway=\r\nTermServer=\r\nTermUserName=\r\n"
                          "TermPassword=\r\nTermDatabase=\r\nTermTimeout=\r\n"));
    // The vOffice section comes first, with its keys in a fixed order; the General section keeps
    // its defaults.
    QVERIFY(text.startsWith("[vOffice Terminal Settings]\r\nTermId=1\r\nTermAway=0\r\nTermDbType=SQL\r\n"
                            "TermServer=db01\r\n"));
    QVERIFY(text.contains("TermTimeOut=30\r\n"));
    QVERIFY(text.contains("[General]\r\nTipOfTheDay=0\r\nEscape=0\r\nSyrtNumber=2\r\n"));
}

QTEST_MAIN(tst_StartUp)
#include "tst_StartUp.moc"
