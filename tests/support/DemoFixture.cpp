/*
 * Creates the demo databases in the fixture's temp folder and opens connections on them. By
 * default these are SQLite files for Escape and Lomag. When SQL Server is asked for, by argument
 * or by SqlServerStandin::engineChosen(), the shared SqlServerStandin attaches Escape, Lomag and
 * vOffice under names it returns. m_ok and m_error give the outcome, and onSqlServer() depends on
 * the Escape name being non-empty. configSections writes matching Config.ini text. The destructor
 * checks what was sent to SQL Server, then detaches. rows, count and run run SQL on Escape unless
 * another connection is given.
 */
#include "DemoFixture.h"

#include "SqlServerStandin.h"

#include <DemoData.h>

#include <QtTest>

namespace qnr::test {

DemoFixture::DemoFixture(int documents, int stockItems, bool files, Engine engine)
{
    demo::DemoOptions options;
    // Fixes the demo's date, so generated data does not depend on the clock.
    options.today = today();
    options.documents = documents;
    options.stockItems = stockItems;
    options.files = files;
    // On an error from creating the databases nothing is opened and m_ok stays false.
    if (auto error = demo::createDemoDatabases(m_folder.path(), m_folder.file("drives"), options)) {
        m_error = *error;
        return;
    }
    if (engine == Engine::SqlServer || SqlServerStandin::engineChosen()) {
        m_ok = openOnSqlServer();
        return;
    }
    data::ConnectionOptions o;
    o.engine = data::Engine::Sqlite;
    o.baseFolder = m_folder.path();
    o.database = demo::kEscapeFile;
    // Stops at the first failed open; m_ok becomes true only when both connections open.
    if (auto opened = m_connections.escape.open(o); !opened) {
        m_error = opened.error().description;
        return;
    }
    o.database = demo::kLomagFile;
    if (auto opened = m_connections.lomag.open(o); !opened) {
        m_error = opened.error().description;
        return;
    }
    m_ok = true;
}

bool DemoFixture::openOnSqlServer()
{
    SqlServerStandin& standin = SqlServerStandin::shared();
    if (!standin.ok()) {
        m_error = standin.error();
        return false;
    }
    m_escapeName = standin.attach(m_folder.file(demo::kEscapeFile), QStringLiteral("escape"));
    m_lomagName = standin.attach(m_folder.file(demo::kLomagFile), QStringLiteral("lomag"));
    m_vOfficeName = standin.attach(m_folder.file(QStringLiteral("voffice.db")), QStringLiteral("voffice"));
    // Opens the connections in the order Escape, Lomag, vOffice. The first failure stops the loop
    // with its description and leaves the later connections unopened.
    for (auto [connection, name] :
         {std::pair{&m_connections.escape, m_escapeName}, std::pair{&m_connections.lomag, m_lomagName},
          std::pair{&m_connections.vOffice, m_vOfficeName}}) {
        if (auto opened = connection->open(standin.options(name)); !opened) {
            m_error = opened.error().description;
            return false;
        }
    }
    return true;
}

QString DemoFixture::configSections() const
{
    // Builds one INI section with CRLF line ends: server, user, password and attached name on SQL
    // Server, otherwise SQLITE with the full file path. Every section ends with TermTimeOut=10 and
    // a blank line.
    auto section = [&](const char* title, const QString& engineFile, const QString& serverName) {
        QString text = QStringLiteral("[%1]\r\nTermId=1\r\nTermAway=0\r\n").arg(QLatin1String(title));
        if (onSqlServer()) {
            const SqlServerStandin& standin = SqlServerStandin::shared();
            text += QStringLiteral("TermDbType=SQL\r\nTermServer=%1\r\nTermUserName=quinor\r\nTermPassword=%2\r\n"
                                   "TermDatabase=%3\r\n")
                        .arg(standin.server(), SqlServerStandin::password(), serverName);
        } else {
            text += QStringLiteral("TermDbType=SQLITE\r\nTermServer=\r\nTermUserName=\r\nTermPassword=\r\n"
                                   "TermDatabase=%1\r\n")
                        .arg(m_folder.file(engineFile));
        }
        return text + QStringLiteral("TermTimeOut=10\r\n\r\n");
    };
    return section("vOffice Terminal Settings", QStringLiteral("voffice.db"), m_vOfficeName) +
           section("rIduza Terminal Settings", demo::kEscapeFile, m_escapeName) +
           section("Lomag Terminal Settings", demo::kLomagFile, m_lomagName);
}

DemoFixture::~DemoFixture()
{
    // On the embedded engine the destructor does nothing itself.
    if (!onSqlServer())
        return;
    // What the windows sent, checked as SQL Server's clients must get it right.
    QStringList faults;
    // Faults are gathered from each database's record before the connections close and the names
    // detach.
    for (const QString& name : {m_escapeName, m_lomagName, m_vOfficeName})
        faults += SqlServerStandin::faults(SqlServerStandin::shared().record(name));
    m_connections.escape.close();
    m_connections.lomag.close();
    m_connections.vOffice.close();
    for (const QString& name : {m_escapeName, m_lomagName, m_vOfficeName})
        SqlServerStandin::shared().detach(name);
    if (faults.isEmpty())
        return;
    const QString text =
        QStringLiteral("sent to SQL Server as it must not be:\n  ") + faults.join(QStringLiteral("\n  "));
    qWarning("%s", qPrintable(text));
    // Inside a running test function this fails that test; outside one, where qFail has no test to
    // fail, it aborts with qFatal.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(text), __FILE__, __LINE__);
    else
        qFatal("%s", qPrintable(text));
}

data::RowSet DemoFixture::rows(const QString& sql, data::Connection* connection)
{
    auto result = (connection ? *connection : escape()).select(sql);
    if (!result)
        qWarning("statement failed: %s: %s", qPrintable(sql), qPrintable(result.error().description));
    // A failing statement gives an empty RowSet, so count() returns 0 for it, just as for a
    // statement with no rows.
    return result ? std::move(*result) : data::RowSet();
}

int DemoFixture::count(const QString& sql, data::Connection* connection)
{
    return rows(sql, connection).size();
}

bool DemoFixture::run(const QString& sql, data::Connection* connection)
{
    auto result = (connection ? *connection : escape()).execute(sql);
    if (!result)
        qWarning("statement failed: %s: %s", qPrintable(sql), qPrintable(result.error().description));
    return result.has_value();
}

} // namespace qnr::test
