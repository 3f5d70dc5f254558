#pragma once

// A stand-in for SQL Server on the wire, for the tests: FreeTDS and its ODBC driver
// talk to it as to SQL Server (TDS 7.4, no encryption), and behind it are the
// program's embedded demo databases, reached through the program's own T-SQL
// translation. It is no SQL Server: it answers what the program and FreeTDS send,
// and it models on purpose what SQL Server does that bites clients (see README).

#include "TdsTypes.h"

#include <atomic>
#include <map>
#include <mutex>
#include <QHash>
#include <QJsonObject>
#include <QString>

namespace standin {

struct Login {
    QString user;
    QString password;
    QString language; // empty: what the client asks for
};

struct DatabaseOptions {
    CodePage codePage = CodePage::Greek;
    bool viewOrderIgnored = true;
};

class Session;

class Server {
public:
    QString root; // <name>.db files (or links), <name>.options, <name>.record.jsonl
    quint16 port = 0;
    QString portFile;
    QList<Login> logins;
    CodePage defaultCodePage = CodePage::Greek;
    QString instance = QStringLiteral("QUINOR");
    bool browser = false;

    int run();

    // The database file of a name, found without regard to case; empty when none.
    QString databaseFile(const QString& name) const;
    DatabaseOptions optionsOf(const QString& name) const;
    const Login* findLogin(const QString& user) const;
    void record(const QString& database, QJsonObject entry);

    // Sessions, for the control statements.
    int enter(Session* session);
    void leave(int id);
    // Ends the connections of every other session on `database` (all when empty),
    // as a server restart would. Returns how many.
    int dropConnections(const QString& database, int except);
    // Ends the connections to `database` and waits until they are gone, so that its
    // files can be removed.
    bool detach(const QString& database, int except);

private:
    void serveBrowser();

    mutable std::mutex m_lock;
    std::map<int, Session*> m_sessions;
    int m_nextId = 51; // SQL Server's user sessions start above 50
    std::mutex m_recordLock;
};

} // namespace standin
