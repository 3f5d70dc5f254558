#pragma once

#include "TempFolder.h"

#include <Connections.h>

namespace qnr::test {

// A small demo data set (12 December 2026 is "today") in a folder of its own, with
// the Escape and Lomag connections open on it.
class DemoFixture {
public:
    enum class Engine { Chosen, SqlServer }; // Chosen: as QUINOR_TEST_ENGINE says
    // With `files`, the certificate PDFs and product pictures under drives/W and drives/Z.
    explicit DemoFixture(int documents = 300, int stockItems = 200, bool files = false, Engine engine = Engine::Chosen);
    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }
    QString path() const { return m_folder.path(); }
    QString file(const QString& name) const { return m_folder.file(name); }
    AppConnections& connections() { return m_connections; }
    data::Connection& escape() { return m_connections.escape; }
    data::Connection& lomag() { return m_connections.lomag; }
    // The rows of a statement (on the Escape connection unless given); none, with a
    // warning, when it fails.
    data::RowSet rows(const QString& sql, data::Connection* connection = nullptr);
    int count(const QString& sql, data::Connection* connection = nullptr);
    bool run(const QString& sql, data::Connection* connection = nullptr);
    static QDate today() { return QDate(2026, 12, 11); }

    // On SQL Server (QUINOR_TEST_ENGINE=sqlserver): the stand-in's names of the three
    // databases; empty on the embedded engine.
    bool onSqlServer() const { return !m_escapeName.isEmpty(); }
    const QString& escapeName() const { return m_escapeName; }
    const QString& lomagName() const { return m_lomagName; }
    const QString& vOfficeName() const { return m_vOfficeName; }
    // Each connection section of a Config.ini that reaches these databases.
    QString configSections() const;

    ~DemoFixture();

private:
    bool openOnSqlServer();

    TempFolder m_folder;
    AppConnections m_connections;
    bool m_ok = false;
    QString m_error;
    QString m_escapeName;
    QString m_lomagName;
    QString m_vOfficeName;
};

} // namespace qnr::test
