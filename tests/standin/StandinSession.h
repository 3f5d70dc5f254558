#pragma once

#include "StandinServer.h"
#include "StandinSql.h"
#include "TdsWire.h"

#include <atomic>
#include <map>
#include <QJsonArray>
#include <QJsonObject>

struct sqlite3;

namespace standin {

// One client connection, on a thread of its own, with its own connection to the
// embedded database: a statement waiting on another session's lock waits here
// (until the client cancels), as it would on the server.
class Session {
public:
    Session(Server& server, int fd);
    ~Session();

    void run();
    // From another thread: ends the connection as a server restart would.
    void drop();
    int id() const { return m_id; }
    QString database() const;

private:
    struct Prepared {
        QString statement;
        QString declarations;
    };
    struct Outcome {
        bool error = false;
        bool cancelled = false;
    };

    bool preLogin(const Message& message);
    bool login(const Message& message);
    void batch(const Message& message);
    void rpc(const Message& message);
    void transactionRequest(const Message& message);

    // One statement of a batch or an RPC: its tokens into `out`.
    Outcome statement(const QString& sql, QList<Param> params, Writer& out, quint8 doneToken, quint16 more,
                      QJsonObject& entry);
    Outcome special(const QString& sql, Writer& out, quint8 doneToken, quint16 more, bool& handled, QJsonObject& entry);
    Outcome execSql(const QString& sql, QList<Param> params, Writer& out, quint8 doneToken, quint16 more,
                    QJsonObject& entry);
    Outcome fail(Writer& out, const ServerError& error, quint8 doneToken, quint16 more);

    void begin(Writer& out);
    void commit(Writer& out, bool again);
    void rollback(Writer& out, bool again);
    bool engineRun(const char* sql);
    void loadSchema();
    Rules rules() const;
    void send(Writer& out);

    static int busy(void* self, int count);
    static int working(void* self);

    Server& m_server;
    Socket m_socket;
    int m_id = 0;
    mutable std::mutex m_lock; // m_database, read by other threads
    QString m_database;
    QString m_user;
    QString m_language;
    DatabaseOptions m_options;
    bool m_dmy = false;
    sqlite3* m_db = nullptr;
    int m_tranCount = 0;
    quint64 m_descriptor = 0;
    bool m_implicit = false;
    bool m_cancelled = false;
    std::atomic<bool> m_dropped{false};
    QSet<QString> m_dateColumns;
    QHash<QString, QStringList> m_tableColumns;
    std::map<qint64, Prepared> m_prepared;
    qint64 m_nextHandle = 1;
    QStringList m_errors; // of the request being answered, for the record
};

} // namespace standin
