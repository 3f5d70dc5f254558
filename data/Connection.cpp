/*
 * Opens and drives one database connection, either an embedded SQLite file through Qt's driver or
 * SQL Server through FreeTDS over ODBC, and turns each engine's failures into DbError values.
 * Every statement method checks that the connection is open, traces the statement, then branches
 * on the engine: SQLite goes through QSqlDatabase or QSqlQuery after engineText translates it, and
 * SQL Server goes through onServer. For SQL Server, three mutable flags (m_lost, m_inTransaction,
 * m_transactionCut) are shared by onServer, lost, beginTransaction, commit and rollback. Together
 * they decide when a broken connection is quietly reopened and when a save must fail as a whole.
 * Transaction wraps beginTransaction and commit, and rolls back from its destructor unless it was
 * finished.
 */
#include "Connection.h"

#include "OdbcStatement.h"
#include "SqliteExtensions.h"
#include "SqlTranslator.h"
#include "StatementTrace.h"

#include <atomic>
#include <charconv>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qnr::data {

namespace {

// Braces a value only when it holds a character that would end or confuse a key=value pair, or has
// blanks at either end. A closing brace inside is doubled: "pa;ss" becomes "{pa;ss}", "a}b"
// becomes "{a}}b}", " x" becomes "{ x}", and "abc" is left as it is.
QString odbcValue(const QString& value)
{
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                             value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('=')) ||
                             value != value.trimmed();
    if (!needsBraces)
        return value;
    QString inner = value;
    inner.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

// What staff are told when another workstation held what a step needed for
// longer than the connection waits.
QString waitedTooLong(int seconds, bool server)
{
    return (server ? QStringLiteral("The database server did not answer within %1 seconds: another workstation may be "
                                    "holding these rows.")
                   : QStringLiteral("The database did not answer within %1 seconds: another workstation is saving "
                                    "to it."))
               .arg(seconds) +
           QStringLiteral(" This step was given up and changed nothing; try it again in a moment.\n");
}

// The embedded engine's failure; its "busy" and "locked" (another connection
// holds the database past the wait) read as the server's timeout.
DbError embeddedError(const QString& text, const QString& code, int waitSeconds)
{
    // Any other code stays a statement failure with the engine's number kept, so it can still be
    // logged.
    if (code == QLatin1String("5") || code == QLatin1String("6"))
        return DbError::timeout(waitedTooLong(waitSeconds, false) + text, code);
    return DbError::statement(text, code);
}

DbError errorFrom(const QSqlError& error, int waitSeconds)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error");
    // A native code that is not a whole number, or an empty one, is reported as "-1". For example
    // " 5 " trims to "5", which parses and is then read as a timeout.
    QString number = error.nativeErrorCode().trimmed();
    bool isNumber = false;
    number.toLongLong(&isNumber);
    return embeddedError(text, isNumber ? number : QStringLiteral("-1"), waitSeconds);
}

// Dates go into the embedded engine as the text it has always held.
QVariant embeddedValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        // Milliseconds are written only when there are some: 12:30:05.250 keeps ".250", while
        // 12:30:05.000 is written as "12:30:05".
        return moment.toString(moment.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return value;
}

QString quotedName(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

DbError notOpen()
{
    return DbError::statement(QStringLiteral("The database connection is not open."), QStringLiteral("3704"));
}

} // namespace

QString odbcConnectionString(const ConnectionOptions& options, const QString& driver)
{
    QString host = options.server.trimmed();
    QString port;
    // SQL Server writes a port after a comma: "host,1433".
    const int comma = host.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    QString text =
        QStringLiteral("DRIVER={") + driver + QStringLiteral("};SERVER=") + odbcValue(host) + QLatin1Char(';');
    if (!port.isEmpty())
        text += QStringLiteral("PORT=") + odbcValue(port) + QLatin1Char(';');
    text += QStringLiteral("DATABASE=") + odbcValue(options.database) + QLatin1Char(';');
    text += QStringLiteral("UID=") + odbcValue(options.userName) + QLatin1Char(';');
    text += QStringLiteral("PWD=") + odbcValue(options.password) + QLatin1Char(';');
    text += QStringLiteral("ClientCharset=UTF-8;");
    // The protocol version asked for, not found out: finding it out, FreeTDS falls
    // back to an older protocol on a fresh connection and waits for that one's
    // answer without a time-out, so that a server that takes the connection and
    // never answers held the program for good. Every SQL Server answers 7.4 with
    // the version it speaks, which FreeTDS then uses.
    text += QStringLiteral("TDS_Version=7.4;");
    return text;
}

Connection::Connection(const QString& name)
    : m_name(name)
{
}

Connection::~Connection()
{
    // The Qt registration is removed only after close, so that no QSqlDatabase copy held here
    // keeps it open.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

Result<std::unique_ptr<Connection>> Connection::openSecond(const QString& name) const
{
    auto second = std::make_unique<Connection>(name);
    if (auto opened = second->open(m_options); !opened)
        return failure(opened.error());
    return second;
}

Result<std::unique_ptr<Connection>> Connection::openApart(const QString& purpose, std::function<bool()> stop) const
{
    // The counter is shared by all threads and never reset, so each call yields a new name even
    // for the same purpose: "export" gives "qnr-export-1" and then "qnr-export-2".
    static std::atomic<int> made{0};
    auto apart = openSecond(QStringLiteral("qnr-%1-%2").arg(purpose).arg(++made));
    // The stop function is attached only to a connection that opened, and it becomes m_stop, which
    // read and execute fall back to.
    if (apart)
        (*apart)->m_stop = std::move(stop);
    return apart;
}

Result<> Connection::open(const ConnectionOptions& options)
{
    // Reopening under the same name needs the old Qt registration gone first, or addDatabase would
    // clash with it.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_options = options;

    if (options.engine == Engine::Sqlite) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            return failure(DbError::statement(QStringLiteral("The SQLite driver of Qt (QSQLITE) is not installed.")));
        QString path = options.database;
        // A relative file name is resolved against baseFolder, not the process's working folder.
        if (QFileInfo(path).isRelative())
            path = QDir(options.baseFolder).filePath(path);
        // A missing file is a refused connection, never a new empty database.
        if (options.database.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return failure(
                DbError::refused(QStringLiteral("Cannot open database \"%1\": the file does not exist.").arg(path)));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // The busy timeout is given in milliseconds: the default 5 seconds becomes 5000.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.timeoutSeconds * 1000));
        if (!db.open())
            return failure(DbError::refused(db.lastError().text()));
        if (auto error = installSqliteExtensions(db))
            return failure(DbError::refused(*error));
        return {};
    }

    // SQL Server through the ODBC driver manager straight: Qt's ODBC driver would
    // send "SET QUOTED_IDENTIFIER ON" through a server cursor on every open.
    const QString driver = odbc::freeTdsDriver();
    if (driver.isEmpty())
        return failure(DbError::statement(
            QStringLiteral("The FreeTDS ODBC driver is not installed (Debian package tdsodbc): neither a driver "
                           "named FreeTDS in odbcinst.ini nor its library libtdsodbc.so was found.")));
    auto connected = odbc::connect(odbcConnectionString(options, driver), options.timeoutSeconds);
    if (!connected)
        return failure(connected.error());
    // A fresh handle starts with no lost connection and no open transaction, so stale flags from
    // the previous handle are cleared.
    m_odbc = *connected;
    m_lost = false;
    m_inTransaction = false;
    m_transactionCut = false;
    return {};
}

void* Connection::odbcHandle() const
{
    return m_odbc;
}

Result<> Connection::reconnect() const
{
    const ConnectionOptions options = m_options;
    // Reopening changes the handle and flags from const statement methods, hence the cast. The
    // options are copied before open assigns them again.
    auto* self = const_cast<Connection*>(this);
    return self->open(options);
}

DbError Connection::lost(const DbError& error) const
{
    // Once a connection breaks inside a transaction, the transaction is marked cut. Later
    // statements and the commit then fail instead of running on a new connection that holds no
    // part of the save.
    m_lost = true;
    if (m_inTransaction) {
        m_transactionCut = true;
        return DbError::connectionLost(
            QStringLiteral("The connection to the database server was lost in the middle of a save: nothing of it "
                           "was stored. The connection is opened again for the next step.\n") +
            error.description);
    }
    return DbError::connectionLost(
        QStringLiteral("The connection to the database server was lost; this step may not have been carried out. "
                       "The connection is opened again for the next step.\n") +
        error.description);
}

Result<int> Connection::onServer(const QString& sql, const QList<QVariant>* values, RowSet* rows,
                                 const std::function<void(const Row&)>& onRow, const std::function<bool()>& stop) const
{
    // A cut transaction fails every statement without reaching the server until commit or rollback
    // clears the flag.
    if (m_transactionCut)
        return failure(DbError::connectionLost(
            QStringLiteral("The connection to the database server was lost in the middle of a save: nothing of it "
                           "was stored.")));
    // Outside a transaction, a connection lost earlier is reopened before the statement. Inside
    // one it is not, since a new connection would not carry the transaction.
    if (m_lost && !m_inTransaction) {
        if (auto opened = reconnect(); !opened)
            return failure(opened.error());
    }
    const int timeout = m_options.statementTimeoutSeconds;
    for (int attempt = 1;; ++attempt) {
        // The handle is fetched on each attempt because a reconnect below replaces it.
        void* handle = odbcHandle();
        Result<int> result = rows ? odbc::read(handle, sql, timeout, *rows, onRow, stop)
                                  : odbc::execute(handle, sql, values ? *values : QList<QVariant>(), timeout, stop);
        // A server timeout gets the staff message, with the statement timeout in seconds, put in
        // front of the driver's own text.
        if (!result && result.error().kind == DbError::Kind::Timeout)
            return failure(DbError::timeout(waitedTooLong(timeout, true) + result.error().description));
        if (result || result.error().kind != DbError::Kind::ConnectionLost)
            return result;
        // A read outside a save is tried once more on a new connection: a server
        // restart then costs nothing but the reconnection.
        if (rows && !m_inTransaction && attempt == 1 && reconnect())
            continue;
        return failure(lost(result.error()));
    }
}

void Connection::close()
{
    odbc::disconnect(m_odbc);
    m_odbc = nullptr;
    if (!QSqlDatabase::contains(m_name))
        return;
    // Passing false looks the connection up without opening it, so closing never opens one.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
}

bool Connection::isOpen() const
{
    // On SQL Server an existing handle counts as open, even one that lost() has marked broken.
    if (m_options.engine == Engine::SqlServer)
        return m_odbc != nullptr;
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QString Connection::engineText(const QString& sql) const
{
    if (m_options.engine == Engine::Sqlite)
        return translateToSqlite(sql);
    return sql;
}

Result<int> Connection::read(const QString& sql, RowSet& rows, const std::function<void(const Row&)>& onRow,
                             const std::function<bool()>& readStop) const
{
    // A stop function given to the read wins over the connection's own one from openApart.
    const std::function<bool()>& stop = readStop ? readStop : m_stop;
    // A lost server connection has no open connection behind it but is let through, so that
    // onServer can reopen it.
    if (!isOpen() && !m_lost)
        return failure(notOpen());
    traceStatement(m_name, sql);
    if (m_options.engine == Engine::Sqlite) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // Straight through the engine: QSqlQuery would cost a second copy of every cell.
        auto count = readSqlite(db, engineText(sql), rows, onRow, stop, m_options.timeoutSeconds * 1000);
        if (!count)
            return failure(embeddedError(count.error().description, count.error().number, m_options.timeoutSeconds));
        return *count;
    }
    return onServer(sql, nullptr, &rows, onRow, stop);
}

Result<RowSet> Connection::select(const QString& sql) const
{
    RowSet rows;
    // No row callback is passed, so the rows are gathered into the returned set.
    if (auto read = this->read(sql, rows, {}); !read)
        return failure(read.error());
    return rows;
}

Result<int> Connection::forEachRow(const QString& sql, const std::function<void(const Row&)>& onRow,
                                   const std::function<bool()>& stop) const
{
    RowSet rows;
    return read(sql, rows, onRow, stop);
}

Result<int> Connection::execute(const QString& sql) const
{
    if (!isOpen() && !m_lost)
        return failure(notOpen());
    traceStatement(m_name, sql);
    if (m_options.engine == Engine::SqlServer)
        return onServer(sql, nullptr, nullptr, {}, m_stop);
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const QString text = engineText(sql);
    // Translation can leave nothing to run on SQLite; that counts as success touching 0 rows.
    if (text.trimmed().isEmpty())
        return 0; // a statement the embedded engine has nothing to do for
    QSqlQuery query(db);
    // The watch's stopped() tells a statement ended by m_stop apart from one the engine failed, so
    // the two get different errors.
    const StopWhileWaiting watch(db, m_stop, m_options.timeoutSeconds * 1000);
    if (!query.exec(text))
        return failure(watch.stopped() ? DbError::statement(QString::fromLatin1(kStatementStopped))
                                       : errorFrom(query.lastError(), m_options.timeoutSeconds));
    // numRowsAffected can report -1 when the count is unknown, and that is returned as 0.
    return std::max(0, query.numRowsAffected());
}

Result<> Connection::append(const QString& table, const ColumnValues& values) const
{
    if (!isOpen() && !m_lost)
        return failure(notOpen());
    // Column names are bracket-quoted and values go in as "?" placeholders, in the list's order.
    // The table name is inserted as given: {Name, Age} on T gives "INSERT INTO T ([Name], [Age])
    // VALUES (?, ?)".
    QStringList names;
    QStringList marks;
    for (const auto& [column, value] : values) {
        names << quotedName(column);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    traceStatement(m_name, sql, &values);
    if (m_options.engine == Engine::SqlServer) {
        QList<QVariant> bound;
        for (const auto& pair : values)
            bound << pair.second;
        if (auto done = onServer(sql, &bound, nullptr, {}); !done)
            return failure(done.error());
        return {};
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(engineText(sql)))
        return failure(errorFrom(query.lastError(), m_options.timeoutSeconds));
    // Binding follows the placeholder order, and dates are turned into the engine's text form
    // first.
    for (const auto& pair : values)
        query.addBindValue(embeddedValue(pair.second));
    if (!query.exec())
        return failure(errorFrom(query.lastError(), m_options.timeoutSeconds));
    return {};
}

Result<int> Connection::update(const QString& table, const ColumnValues& values, const ColumnValues& keys) const
{
    if (!isOpen() && !m_lost)
        return failure(notOpen());
    QStringList assignments;
    for (const auto& pair : values)
        assignments << quotedName(pair.first) + QStringLiteral(" = ?");
    QStringList conditions;
    for (const auto& pair : keys)
        conditions << quotedName(pair.first) + QStringLiteral(" = ?");
    // With values {Name} and keys {Id, Kind} on T this gives "UPDATE T SET [Name] = ? WHERE [Id] =
    // ? AND [Kind] = ?". The bound list must therefore hold the values first and the keys after
    // them.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(table, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")));
    // The combined list is built only when tracing is on, to spare the copy otherwise.
    if (statementTraceOn()) {
        ColumnValues all = values;
        all += keys;
        traceStatement(m_name, sql, &all);
    }
    if (m_options.engine == Engine::SqlServer) {
        QList<QVariant> bound;
        for (const auto& pair : values)
            bound << pair.second;
        for (const auto& pair : keys)
            bound << pair.second;
        return onServer(sql, &bound, nullptr, {});
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(engineText(sql)))
        return failure(errorFrom(query.lastError(), m_options.timeoutSeconds));
    for (const auto& pair : values)
        query.addBindValue(embeddedValue(pair.second));
    for (const auto& pair : keys)
        query.addBindValue(embeddedValue(pair.second));
    if (!query.exec())
        return failure(errorFrom(query.lastError(), m_options.timeoutSeconds));
    return std::max(0, query.numRowsAffected());
}

Result<> Connection::beginTransaction() const
{
    if (!isOpen() && !m_lost)
        return failure(notOpen());
    traceStatement(m_name, QStringLiteral("BEGIN TRANSACTION"));
    if (m_options.engine == Engine::SqlServer) {
        // Nothing has been done yet: a connection found broken is simply opened again.
        if (m_lost) {
            if (auto opened = reconnect(); !opened)
                return failure(opened.error());
        }
        // Turning autocommit off is what starts the server transaction. A connection found broken
        // at this point is reopened once and the step tried again, since nothing has been sent
        // yet.
        auto begun = odbc::setAutoCommit(odbcHandle(), false);
        if (!begun && begun.error().kind == DbError::Kind::ConnectionLost) {
            if (auto opened = reconnect(); !opened)
                return failure(opened.error());
            begun = odbc::setAutoCommit(odbcHandle(), false);
        }
        if (!begun) {
            // A second loss is remembered so that the next statement reconnects first.
            if (begun.error().kind == DbError::Kind::ConnectionLost)
                m_lost = true;
            return begun;
        }
        m_inTransaction = true;
        m_transactionCut = false;
        return {};
    }
    // On SQLite the transaction flags are not set; the Qt driver keeps the transaction itself.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.transaction())
        return failure(errorFrom(db.lastError(), m_options.timeoutSeconds));
    return {};
}

Result<> Connection::commit() const
{
    traceStatement(m_name, QStringLiteral("COMMIT TRANSACTION"));
    if (m_options.engine == Engine::SqlServer) {
        // The flags are cleared before anything can fail, so the connection leaves the transaction
        // state whatever the outcome.
        const bool cut = m_transactionCut;
        m_inTransaction = false;
        m_transactionCut = false;
        if (cut)
            return failure(DbError::connectionLost(
                QStringLiteral("The connection to the database server was lost in the middle of a save: nothing "
                               "of it was stored.")));
        void* handle = odbcHandle();
        auto committed = odbc::endTransaction(handle, true);
        (void)odbc::setAutoCommit(handle, true);
        if (!committed && committed.error().kind == DbError::Kind::ConnectionLost) {
            // lost() marks the connection for reopening and, with m_inTransaction set for the
            // moment, words the error as a cut save. It also sets the cut flag, which must be
            // cleared afterwards or every later statement would fail.
            m_inTransaction = true; // so that the message says a save was cut
            DbError error = lost(committed.error());
            m_inTransaction = false;
            m_transactionCut = false;
            return failure(error);
        }
        return committed;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.commit())
        return failure(errorFrom(db.lastError(), m_options.timeoutSeconds));
    return {};
}

Result<> Connection::rollback() const
{
    traceStatement(m_name, QStringLiteral("ROLLBACK TRANSACTION"));
    if (m_options.engine == Engine::SqlServer) {
        m_inTransaction = false;
        m_transactionCut = false;
        // A rollback after the connection broke has nothing to undo and succeeds, as does one
        // whose connection breaks now, which only marks the connection for reopening.
        if (m_lost)
            return {}; // the server dropped the transaction with the connection
        void* handle = odbcHandle();
        auto rolledBack = odbc::endTransaction(handle, false);
        (void)odbc::setAutoCommit(handle, true);
        if (!rolledBack && rolledBack.error().kind == DbError::Kind::ConnectionLost) {
            m_lost = true;
            return {};
        }
        return rolledBack;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.rollback())
        return failure(errorFrom(db.lastError(), m_options.timeoutSeconds));
    return {};
}

Transaction::Transaction(const Connection& connection)
    : m_connection(connection)
    , m_started(connection.beginTransaction())
{
    // A transaction that never began is already finished, so the destructor does not roll back
    // what was never started.
    m_done = !m_started.has_value();
}

Transaction::~Transaction()
{
    if (!m_done)
        (void)m_connection.rollback();
}

Result<> Transaction::commit()
{
    if (!m_started)
        return m_started;
    // The transaction is marked finished before committing, so the destructor never rolls back a
    // second time. A failed commit is rolled back here instead.
    m_done = true;
    if (auto committed = m_connection.commit(); !committed) {
        (void)m_connection.rollback();
        return committed;
    }
    return {};
}

} // namespace qnr::data
