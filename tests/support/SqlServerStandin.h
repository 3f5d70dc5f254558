#pragma once

#include <Connection.h>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace qnr::test {

// The SQL Server stand-in of the test run (scripts/test-services.sh sets
// QUINOR_TEST_TDS and QUINOR_TEST_TDS_ROOT), or one this process starts for itself
// when it runs alone. Databases are the demo's files, put behind names of their own.
class SqlServerStandin {
public:
    static SqlServerStandin& shared();
    // Whether this run's fixtures are on SQL Server (QUINOR_TEST_ENGINE=sqlserver).
    static bool engineChosen();

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    // "127.0.0.1,PORT", as TermServer takes it.
    const QString& server() const { return m_server; }

    enum class CodePage { Latin1, Greek };
    // Puts `file` (a demo database) behind a new database name and gives the name.
    QString attach(const QString& file, const QString& hint, CodePage page = CodePage::Latin1);
    // The login of the fixtures reads dates day-month-year (british); "quinor_us" is
    // the same in us_english.
    data::ConnectionOptions options(const QString& database, const QString& login = QStringLiteral("quinor")) const;
    static QString password() { return QStringLiteral("Quinor-2026"); }

    // Every request the stand-in received for the database, in order.
    QList<QJsonObject> record(const QString& database) const;
    void clearRecord(const QString& database) const;
    // What in the record a client of SQL Server must not send: server cursors, text
    // parameters that are not Unicode, date texts read by the session's language.
    static QStringList faults(const QList<QJsonObject>& record);

    // Ends every connection to the database, as a server restart would.
    bool dropConnections(const QString& database);
    // Ends the connections to the database and waits until the stand-in has let go
    // of its files.
    bool detach(const QString& database);

private:
    SqlServerStandin();
    QString m_server;
    QString m_root;
    QString m_error;
    int m_attached = 0;
};

} // namespace qnr::test
