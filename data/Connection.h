#pragma once

#include "Result.h"
#include "RowSet.h"

#include <functional>
#include <memory>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qnr::data {

enum class Engine { SqlServer, Sqlite };

struct ConnectionOptions {
    Engine engine = Engine::SqlServer;
    QString server;
    QString userName;
    QString password;
    QString database;
    int timeoutSeconds = 5; // to connect
    // How long a statement may wait for the server (a lock held by another
    // workstation) before it is given up, as the original's data access did.
    int statementTimeoutSeconds = 30;
    // A relative SQLite file name is taken from this folder.
    QString baseFolder;
};

using ColumnValues = QList<QPair<QString, QVariant>>;

// The ODBC connection string that reaches SQL Server through FreeTDS (`driver`: its
// name in odbcinst.ini or its library's path). Values that could break the string
// (";", braces, leading or trailing blanks) go between braces.
QString odbcConnectionString(const ConnectionOptions& options, const QString& driver = QStringLiteral("FreeTDS"));

// One long-lived connection to a database of the program. Statements are sent as
// the program writes them (T-SQL); on the embedded engine they are translated first.
class Connection {
public:
    explicit Connection(const QString& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& name() const { return m_name; }

    Result<> open(const ConnectionOptions& options);
    // A short-lived second connection to the same database, for work that must run
    // in a transaction of its own.
    Result<std::unique_ptr<Connection>> openSecond(const QString& name) const;
    // The same under a name no other connection of the program has, made from
    // `purpose`: for work on a thread of its own, many of which may run at once.
    // The work's `stop` then ends any of its reads and plain statements early, as
    // forEachRow's does (asked from another thread on SQL Server).
    Result<std::unique_ptr<Connection>> openApart(const QString& purpose, std::function<bool()> stop = {}) const;
    void close();
    bool isOpen() const;
    Engine engine() const { return m_options.engine; }
    const ConnectionOptions& options() const { return m_options; }

    Result<RowSet> select(const QString& sql) const;
    // Hands each row to `onRow` as it is read, holding one row at a time. Returns
    // the number of rows.
    // `stop`, asked between rows and while the statement waits for a lock or works
    // towards its next row, ends the read early as a failure (kReadStopped). It
    // may be asked from another thread.
    Result<int> forEachRow(const QString& sql, const std::function<void(const Row&)>& onRow,
                           const std::function<bool()>& stop = {}) const;
    // The rows the statement touched (0 for statements that touch none).
    Result<int> execute(const QString& sql) const;

    // The updatable-recordset writes, always with bound values.
    Result<> append(const QString& table, const ColumnValues& values) const;
    // The rows the update touched: zero means the row was not there.
    Result<int> update(const QString& table, const ColumnValues& values, const ColumnValues& keys) const;
    Result<int> update(const QString& table, const ColumnValues& values, const QString& keyColumn,
                       const QVariant& keyValue) const
    {
        return update(table, values, ColumnValues{{keyColumn, keyValue}});
    }

    Result<> beginTransaction() const;
    Result<> commit() const;
    Result<> rollback() const;

    // The statement as the engine receives it.
    QString engineText(const QString& sql) const;

private:
    Result<int> read(const QString& sql, RowSet& rows, const std::function<void(const Row&)>& onRow,
                     const std::function<bool()>& stop = {}) const;
    // SQL Server: the statement on the connection, which is opened again first when
    // it was lost; a read is tried once more on a fresh connection.
    Result<int> onServer(const QString& sql, const QList<QVariant>* values, RowSet* rows,
                         const std::function<void(const Row&)>& onRow, const std::function<bool()>& stop = {}) const;
    Result<> reconnect() const;
    DbError lost(const DbError& error) const;
    void* odbcHandle() const;

    QString m_name;
    ConnectionOptions m_options;
    void* m_odbc = nullptr;               // SQL Server: the ODBC connection
    mutable bool m_lost = false;          // the server connection broke; open it again before the next statement
    mutable bool m_inTransaction = false; // between beginTransaction and commit or rollback
    mutable bool m_transactionCut = false;
    std::function<bool()> m_stop; // the work's, on a connection apart
};

// Commits only when told to; otherwise rolls back when it goes out of scope.
class Transaction {
public:
    explicit Transaction(const Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const Result<>& started() const { return m_started; }
    Result<> commit();

private:
    const Connection& m_connection;
    Result<> m_started;
    bool m_done = false;
};

// Runs `work(connection)` in one transaction: committed when it succeeds, rolled
// back when it or the commit fails.
template <typename F> auto inTransaction(const Connection& connection, F&& work) -> decltype(work(connection))
{
    Transaction transaction(connection);
    if (!transaction.started())
        return failure(transaction.started().error());
    auto result = work(connection);
    if (!result)
        return result;
    if (auto committed = transaction.commit(); !committed)
        return failure(committed.error());
    return result;
}

// The same on a short-lived second connection to the database, closed afterwards.
template <typename F>
auto inSecondConnection(const Connection& connection, const QString& name, F&& work) -> decltype(work(connection))
{
    auto second = connection.openSecond(name);
    if (!second)
        return failure(second.error());
    return inTransaction(**second, std::forward<F>(work));
}

} // namespace qnr::data
