#include "Connection.h"

#include "SqliteExtensions.h"
#include "SqlTranslator.h"
#include "StatementTrace.h"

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

DbError errorFrom(const QSqlError& error)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error");
    QString number = error.nativeErrorCode().trimmed();
    bool isNumber = false;
    number.toLongLong(&isNumber);
    return DbError::statement(text, isNumber ? number : QStringLiteral("-1"));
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

void addServerValue(RowSet& rows, const QVariant& value, QMetaType::Type fieldType)
{
    if (value.typeId() == QMetaType::QString &&
        (fieldType == QMetaType::Double || fieldType == QMetaType::LongLong || fieldType == QMetaType::Int)) {
        const QByteArray text = value.toString().trimmed().toLatin1();
        const char* begin = text.constData();
        const char* end = begin + text.size();
        const char* point = std::find(begin, end, '.');
        const bool whole = std::all_of(point == end ? end : point + 1, end, [](char c) { return c == '0'; });
        qint64 integer = 0;
        if (whole && std::from_chars(begin, point, integer).ptr == point && point != begin)
            return rows.addInteger(integer);
        double real = 0;
        if (std::from_chars(begin, end, real).ptr == end && begin != end)
            return rows.addReal(real);
    }
    rows.addVariant(value);
}

QString odbcConnectionString(const ConnectionOptions& options)
{
    QString host = options.server.trimmed();
    QString port;
    // SQL Server writes a port after a comma: "host,1433".
    const int comma = host.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcValue(host) + QLatin1Char(';');
    if (!port.isEmpty())
        text += QStringLiteral("PORT=") + odbcValue(port) + QLatin1Char(';');
    text += QStringLiteral("DATABASE=") + odbcValue(options.database) + QLatin1Char(';');
    text += QStringLiteral("UID=") + odbcValue(options.userName) + QLatin1Char(';');
    text += QStringLiteral("PWD=") + odbcValue(options.password) + QLatin1Char(';');
    text += QStringLiteral("ClientCharset=UTF-8;");
    return text;
}

Connection::Connection(const QString& name)
    : m_name(name)
{
}

Connection::~Connection()
{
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

Result<> Connection::open(const ConnectionOptions& options)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_options = options;

    if (options.engine == Engine::Sqlite) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            return failure(DbError::statement(QStringLiteral("The SQLite driver of Qt (QSQLITE) is not installed.")));
        QString path = options.database;
        if (QFileInfo(path).isRelative())
            path = QDir(options.baseFolder).filePath(path);
        // A missing file is a refused connection, never a new empty database.
        if (options.database.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return failure(
                DbError::refused(QStringLiteral("Cannot open database \"%1\": the file does not exist.").arg(path)));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.timeoutSeconds * 1000));
        if (!db.open())
            return failure(DbError::refused(db.lastError().text()));
        if (auto error = installSqliteExtensions(db))
            return failure(DbError::refused(*error));
        return {};
    }

    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return failure(DbError::statement(QStringLiteral("The ODBC driver of Qt (QODBC) is not installed.")));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    // Numeric columns as exact text: see addServerValue.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    db.setDatabaseName(odbcConnectionString(options));
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(options.timeoutSeconds));
    if (!db.open())
        return failure(DbError::refused(db.lastError().text()));
    return {};
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QString Connection::engineText(const QString& sql) const
{
    if (m_options.engine == Engine::Sqlite)
        return translateToSqlite(sql);
    return sql;
}

Result<int> Connection::read(const QString& sql, RowSet& rows, const std::function<void(const Row&)>& onRow) const
{
    if (!isOpen())
        return failure(notOpen());
    traceStatement(m_name, sql);
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (m_options.engine == Engine::Sqlite) {
        // Straight through the engine: QSqlQuery would cost a second copy of every cell.
        auto count = readSqlite(db, engineText(sql), rows, onRow);
        if (!count)
            return failure(DbError::statement(count.error()));
        return *count;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return failure(errorFrom(query.lastError()));
    const QSqlRecord record = query.record();
    QStringList columns;
    std::vector<QMetaType::Type> types;
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
        types.push_back(QMetaType::Type(record.field(i).metaType().id()));
    }
    rows = RowSet(columns);
    const int count = int(columns.size());
    int read = 0;
    while (query.next()) {
        for (int i = 0; i < count; ++i)
            addServerValue(rows, query.value(i), types[size_t(i)]);
        ++read;
        if (onRow) {
            onRow(rows.row(0));
            rows.clearRows();
        }
    }
    if (query.lastError().isValid())
        return failure(errorFrom(query.lastError()));
    return read;
}

Result<RowSet> Connection::select(const QString& sql) const
{
    RowSet rows;
    if (auto read = this->read(sql, rows, {}); !read)
        return failure(read.error());
    return rows;
}

Result<int> Connection::forEachRow(const QString& sql, const std::function<void(const Row&)>& onRow) const
{
    RowSet rows;
    return read(sql, rows, onRow);
}

Result<int> Connection::execute(const QString& sql) const
{
    if (!isOpen())
        return failure(notOpen());
    traceStatement(m_name, sql);
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const QString text = engineText(sql);
    if (text.trimmed().isEmpty())
        return 0; // a statement the embedded engine has nothing to do for
    QSqlQuery query(db);
    if (!query.exec(text))
        return failure(errorFrom(query.lastError()));
    return std::max(0, query.numRowsAffected());
}

Result<> Connection::append(const QString& table, const ColumnValues& values) const
{
    if (!isOpen())
        return failure(notOpen());
    QStringList names;
    QStringList marks;
    for (const auto& [column, value] : values) {
        names << quotedName(column);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    traceStatement(m_name, sql, &values);
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(engineText(sql)))
        return failure(errorFrom(query.lastError()));
    for (const auto& pair : values)
        query.addBindValue(pair.second);
    if (!query.exec())
        return failure(errorFrom(query.lastError()));
    return {};
}

Result<int> Connection::update(const QString& table, const ColumnValues& values, const ColumnValues& keys) const
{
    if (!isOpen())
        return failure(notOpen());
    QStringList assignments;
    for (const auto& pair : values)
        assignments << quotedName(pair.first) + QStringLiteral(" = ?");
    QStringList conditions;
    for (const auto& pair : keys)
        conditions << quotedName(pair.first) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(table, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")));
    if (statementTraceOn()) {
        ColumnValues all = values;
        all += keys;
        traceStatement(m_name, sql, &all);
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(engineText(sql)))
        return failure(errorFrom(query.lastError()));
    for (const auto& pair : values)
        query.addBindValue(pair.second);
    for (const auto& pair : keys)
        query.addBindValue(pair.second);
    if (!query.exec())
        return failure(errorFrom(query.lastError()));
    return std::max(0, query.numRowsAffected());
}

Result<> Connection::beginTransaction() const
{
    if (!isOpen())
        return failure(notOpen());
    traceStatement(m_name, QStringLiteral("BEGIN TRANSACTION"));
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.transaction())
        return failure(errorFrom(db.lastError()));
    return {};
}

Result<> Connection::commit() const
{
    traceStatement(m_name, QStringLiteral("COMMIT TRANSACTION"));
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.commit())
        return failure(errorFrom(db.lastError()));
    return {};
}

Result<> Connection::rollback() const
{
    traceStatement(m_name, QStringLiteral("ROLLBACK TRANSACTION"));
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.rollback())
        return failure(errorFrom(db.lastError()));
    return {};
}

Transaction::Transaction(const Connection& connection)
    : m_connection(connection)
    , m_started(connection.beginTransaction())
{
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
    m_done = true;
    if (auto committed = m_connection.commit(); !committed) {
        (void)m_connection.rollback();
        return committed;
    }
    return {};
}

} // namespace qnr::data
