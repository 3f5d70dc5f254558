/*
 * Runs the command-line SQL program and the main program as child processes, pointing them at a
 * temporary home folder through QUINOR_HOME. initTestCase fills that folder once for all rows,
 * with demo SQLite databases and a Config.ini naming them. answers checks the exit code, the start
 * of standard output and, on failure, that something went to standard error.
 * helpAndVersionWithoutADisplay checks --help, -h, --version and -V on both programs with every
 * display variable removed.
 */
#include "DemoData.h"
#include "TempFolder.h"
#include <AppInfo.h>

#include <QProcess>
#include <QtTest>

class tst_QuinorSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void answers_data();
    void answers();
    void helpAndVersionWithoutADisplay_data();
    void helpAndVersionWithoutADisplay();

private:
    // Lives for the whole test case, so every row reads the same databases and Config.ini.
    qnr::test::TempFolder m_folder;
};

void tst_QuinorSql::initTestCase()
{
    qnr::demo::DemoOptions options;
    options.today = QDate(2026, 12, 11);
    options.stockItems = 30;
    options.documents = 40;
    options.files = false;
    // A false result means success; the demo data is made for a fixed day, with thirty stock items
    // and forty documents.
    QVERIFY(!qnr::demo::createDemoDatabases(m_folder.path(), m_folder.file("drives"), options));
    QByteArray config;
    for (const char* section : {"vOffice Terminal Settings:voffice.db", "rIduza Terminal Settings:escape.db",
                                "Lomag Terminal Settings:lomag.db"}) {
        // Each "header:file" pair splits at ':' into a section name and a database file, giving
        // for example "[vOffice Terminal
        // Settings]\r\nTermDbType=SQLITE\r\nTermDatabase=voffice.db\r\n\r\n".
        const QList<QByteArray> parts = QByteArray(section).split(':');
        config += "[" + parts[0] + "]\r\nTermDbType=SQLITE\r\nTermDatabase=" + parts[1] + "\r\n\r\n";
    }
    // Escape=1 and Lomag=1 turn on the second and third databases, so all three answer.
    m_folder.write("Config.ini", config + "[General]\r\nEscape=1\r\nLomag=1\r\n");
}

void tst_QuinorSql::answers_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLines");
    // Output is a tab-separated header line, then one line per row, with NULL printed as an empty
    // field. A bad statement exits 1, an unknown database name exits 2, and "--schema lomag"
    // prints a table script instead of running a query.
    QTest::newRow("escape") << "escape"
                            << "SELECT TOP 2 CurrId, CurrCode FROM dbo.Currencies ORDER BY CurrId" << 0
                            << "CurrId\tCurrCode\n1\tBGN\n2\tEUR\n";
    QTest::newRow("null as empty") << "escape"
                                   << "SELECT NULL AS Empty, 'x' AS Full" << 0 << "Empty\tFull\n\tx\n";
    QTest::newRow("lomag") << "lomag"
                           << "SELECT GIN FROM qnrListGINwithCustomers WHERE GINID = 15531" << 0
                           << "GIN\nGIN1/26 - VUZA\n";
    QTest::newRow("voffice") << "voffice"
                             << "SELECT Note FROM qnrDemoInfo" << 0 << "Note\nQuinorERP demo\n";
    QTest::newRow("bad statement") << "escape"
                                   << "SELECT * FROM NoSuchTable" << 1 << "";
    QTest::newRow("bad database") << "other"
                                  << "SELECT 1" << 2 << "";
    QTest::newRow("server script") << "--schema"
                                   << "lomag" << 0 << "CREATE TABLE dbo.[qnrLgItems] (\n";
}

void tst_QuinorSql::answers()
{
    QFETCH(QString, database);
    QFETCH(QString, statement);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLines);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUINOR_HOME", m_folder.path());
    process.setProcessEnvironment(environment);
    process.start(QUINOR_SQL_PATH, {database, statement});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Only the first firstLines.size() characters are compared; for failing rows firstLines is
    // empty, so any output passes.
    QCOMPARE(out.left(firstLines.size()), firstLines);
    if (exitCode != 0)
        QVERIFY(!process.readAllStandardError().isEmpty());
}

void tst_QuinorSql::helpAndVersionWithoutADisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("firstLine");
    // Each program gets four rows. --version must go on to " (built ", while -V is checked only up
    // to the version text.
    for (const auto& [program, name] :
         {std::pair{QUINOR_SQL_PATH, "quinor-sql"}, std::pair{QUINOR_PROGRAM_PATH, "QuinorERP"}}) {
        QTest::newRow(qPrintable(QString(name) + " --version"))
            << program << "--version" << QString(name) + " " + qnr::versionText() + " (built ";
        QTest::newRow(qPrintable(QString(name) + " -V")) << program << "-V" << QString(name) + " " + qnr::versionText();
        QTest::newRow(qPrintable(QString(name) + " --help")) << program << "--help"
                                                             << "Usage: " + QString(name);
        QTest::newRow(qPrintable(QString(name) + " -h")) << program << "-h"
                                                         << "Usage: " + QString(name);
    }
}

// Both answer --help and --version on the terminal, with no display at all.
void tst_QuinorSql::helpAndVersionWithoutADisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, argument);
    QFETCH(QString, firstLine);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display variable and no platform override, the programs must answer these options
    // without any display and keep standard error empty.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("QUINOR_HOME", m_folder.path());
    process.setProcessEnvironment(environment);
    process.start(program, {argument});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(out.startsWith(firstLine), qPrintable(out));
    QVERIFY(process.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(tst_QuinorSql)
#include "tst_QuinorSql.moc"
