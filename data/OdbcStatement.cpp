/*
 * Talks to the server through ODBC: it opens and closes connections, reads query results into a
 * RowSet, runs statements with bound parameters and ends transactions. read and execute each
 * create a Statement that owns a statement handle, prepare it, and wrap it in CancelOnStop so a
 * stop callback can cancel a call that is waiting in the driver. Any failing return code becomes a
 * DbError through errorOf and diagnostics. read describes the result columns and classifies each
 * with kindOf. It then either binds every column into column-wise arrays filled a block of rows at
 * a time, or, when a column is long, reads each cell with SQLGetData through readPiece and
 * readLong. execute keeps parameter values alive in Bound until the statement and all its results
 * are done, and every connection comes from the one environment() handle.
 */
#include "OdbcStatement.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <sql.h>
#include <sqlext.h>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

namespace qnr::data::odbc {

namespace {

// SQLWCHAR buffers are cast to char16_t for QString::fromUtf16 and QStringView, and for that cast
// each code unit must be exactly two bytes.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's wide characters are UTF-16");

// Text columns up to this many characters are bound; longer ones are read in pieces.
constexpr SQLULEN kBoundTextLimit = 4000;
// Rows fetched at a time, as far as about this many bytes allow.
constexpr size_t kBlockBytes = size_t(1) << 20;
// Example: a 1 KiB row gives 1048576 / 1024 = 1024 rows per fetch, while a 16-byte row would give
// 65536 and is capped here at 1024.
constexpr SQLULEN kMaxBlockRows = 1024;

// State and native number come from the first diagnostic record, but a later nonzero native number
// replaces a zero one; all messages are joined with newlines.
struct Diagnostics {
    QString state;
    SQLINTEGER native = 0;
    QString text;
};

// Walks the records from 1 upwards until SQLGetDiagRecW stops succeeding, which it does after the
// last record.
Diagnostics diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    Diagnostics d;
    for (SQLSMALLINT record = 1;; ++record) {
        // Five characters of SQLSTATE plus the terminator the driver writes.
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRecW(type, handle, record, state, &native, message, SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // length reports the whole message even when it was cut, so it is clamped to the buffer
        // minus its terminator; a 1500-character message yields 1023 characters.
        const QString line = QString::fromUtf16(reinterpret_cast<const char16_t*>(message),
                                                std::min<qsizetype>(length, qsizetype(std::size(message)) - 1));
        if (record == 1) {
            // A SQLSTATE is always five characters, so the terminator is not read.
            d.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            d.native = native;
        } else if (d.native == 0 && native != 0) {
            d.native = native;
        }
        // contains() checks for a substring, so a line already found within the gathered text,
        // whether it is a repeat or a part of an earlier line, is not added again.
        if (!d.text.contains(line))
            d.text += (d.text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    return d;
}

// Checks the timeout state first, then the states isLinkFailure lists; anything else is a
// statement error carrying the native number as text, or "-1" when there was none.
DbError errorOf(SQLSMALLINT type, SQLHANDLE handle)
{
    const Diagnostics d = diagnostics(type, handle);
    const QString text = d.text.isEmpty() ? QStringLiteral("Unknown database error") : d.text;
    const QString number = d.native != 0 ? QString::number(d.native) : QStringLiteral("-1");
    if (d.state == QLatin1String("HYT00"))
        return DbError::timeout(text);
    if (isLinkFailure(d.state))
        return DbError::connectionLost(text);
    return DbError::statement(text, number);
}

// A statement handle that frees itself.
class Statement {
public:
    // On a null connection or a failed allocation the handle stays null, but the connection is
    // still kept so error() can read the connection's own diagnostics.
    explicit Statement(void* connection)
    {
        if (!connection || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, SQLHDBC(connection), &m_handle)))
            m_handle = SQL_NULL_HSTMT;
        m_connection = SQLHDBC(connection);
    }
    ~Statement()
    {
        if (m_handle != SQL_NULL_HSTMT) {
            // Closes any open cursor before the handle is freed.
            SQLFreeStmt(m_handle, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SQLHSTMT handle() const { return m_handle; }
    // Without a statement handle the diagnostics come from the connection; if it has none at all,
    // the failure is reported as a lost connection.
    DbError error() const
    {
        if (m_handle == SQL_NULL_HSTMT) {
            DbError e = errorOf(SQL_HANDLE_DBC, m_connection);
            if (e.description == QLatin1String("Unknown database error"))
                return DbError::connectionLost(QStringLiteral("The database connection is not open."));
            return e;
        }
        DbError e = errorOf(SQL_HANDLE_STMT, m_handle);
        // FreeTDS does not always say 08S01 when the server went away; the
        // connection knows it is dead.
        SQLUINTEGER dead = SQL_CD_FALSE;
        // Only plain statement errors are checked again; timeouts and link failures keep their
        // kind, and a failing SQLGetConnectAttr leaves the kind as it was.
        if (e.kind == DbError::Kind::Statement &&
            SQL_SUCCEEDED(SQLGetConnectAttr(m_connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
            dead == SQL_CD_TRUE)
            e.kind = DbError::Kind::ConnectionLost;
        return e;
    }
    // Forward-only and read-only: FreeTDS sends the statement as it is, no cursor.
    bool prepare(int timeoutSeconds)
    {
        // Fails only when there is no handle; the results of the attribute calls below are not
        // checked.
        if (m_handle == SQL_NULL_HSTMT)
            return false;
        SQLSetStmtAttr(m_handle, SQL_ATTR_CURSOR_TYPE, SQLPOINTER(SQL_CURSOR_FORWARD_ONLY), 0);
        SQLSetStmtAttr(m_handle, SQL_ATTR_CONCURRENCY, SQLPOINTER(SQL_CONCUR_READ_ONLY), 0);
        // A negative timeout is sent as 0, which ODBC treats as no query timeout.
        SQLSetStmtAttr(m_handle, SQL_ATTR_QUERY_TIMEOUT, SQLPOINTER(SQLULEN(std::max(0, timeoutSeconds))), 0);
        return true;
    }
    SQLRETURN run(const QString& sql)
    {
        // The text is copied into a member so that the buffer handed to the driver stays alive as
        // long as the statement; the length is given in UTF-16 code units.
        m_text = sql;
        return SQLExecDirectW(m_handle, reinterpret_cast<SQLWCHAR*>(m_text.data()), SQLINTEGER(m_text.size()));
    }

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    QString m_text;
};

// The kind decides how a column is fetched (bound or in pieces) and which RowSet add method
// receives its cells.
enum class Kind { Integer, Real, Text, Timestamp, Date, LongText, LongBinary };

struct Column {
    Kind kind = Kind::Text;
    // Excludes the terminator: an nvarchar(50) column has chars 50 and stride (50 + 1) * 2 = 102
    // bytes.
    SQLULEN chars = 0; // bound text: characters per cell
    SQLLEN stride = 0; // bytes per cell
    // Allocated only when the result has no long column: data holds block * stride bytes and
    // lengths holds one indicator per row of the block.
    std::unique_ptr<char[]> data;
    std::unique_ptr<SQLLEN[]> lengths;
};

// Chooses the kind from the type, size and decimal digits that the driver reports. For example,
// decimal(18,0) becomes Integer, while decimal(19,0) or decimal(10,2) becomes Real. A text type
// with a reported size from 1 to 4000 is bound, and a size of 0 or above 4000 makes it LongText.
Kind kindOf(SQLSMALLINT type, SQLULEN size, SQLSMALLINT digits)
{
    switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return Kind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // Ids of 14 or 18 digits stay exact; amounts are numbers.
        return digits == 0 && size <= 18 ? Kind::Integer : Kind::Real;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Kind::Real;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
    case SQL_DATETIME:
        return Kind::Timestamp;
    case SQL_TYPE_DATE:
        return Kind::Date;
    // All binary types, short or long, are read in pieces and never bound.
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Kind::LongBinary;
    default:
        return size > 0 && size <= kBoundTextLimit ? Kind::Text : Kind::LongText;
    }
}

// A long value in pieces, as far as it goes.
bool readLong(SQLHSTMT statement, SQLUSMALLINT column, bool binary, RowSet& rows)
{
    std::vector<char> whole;
    char buffer[65536];
    bool isNull = false;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc =
            SQLGetData(statement, column, binary ? SQL_C_BINARY : SQL_C_WCHAR, buffer, sizeof buffer, &length);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (length == SQL_NULL_DATA) {
            isNull = true;
            break;
        }
        // A piece fills the buffer but for its terminating zero (texts) unless it is the last.
        const size_t room = binary ? sizeof buffer : sizeof buffer - sizeof(SQLWCHAR);
        // Example for a 100000-byte text: the first call reports 100000, which is more than room,
        // so 65534 bytes are kept. The second call reports the remaining 34466 bytes and returns
        // SQL_SUCCESS, which ends the loop. SQL_NO_TOTAL is also treated as a full piece.
        const size_t got = (length == SQL_NO_TOTAL || size_t(length) > room) ? room : size_t(length);
        whole.insert(whole.end(), buffer, buffer + got);
        if (rc == SQL_SUCCESS)
            break;
    }
    // An empty value that is not NULL gives an empty text or blob; texts take whole.size() / 2
    // UTF-16 code units.
    if (isNull)
        rows.addNull();
    else if (binary)
        rows.addBlob(whole.data(), qsizetype(whole.size()));
    else
        rows.addText(QStringView(reinterpret_cast<const char16_t*>(whole.data()), qsizetype(whole.size() / 2)));
    return true;
}

// One cell of a row read without bound columns.
bool readPiece(SQLHSTMT statement, SQLUSMALLINT column, Kind kind, RowSet& rows)
{
    SQLLEN length = 0;
    switch (kind) {
    case Kind::Integer: {
        qint64 v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_SBIGINT, &v, sizeof v, &length)))
            return false;
        length == SQL_NULL_DATA ? rows.addNull() : rows.addInteger(v);
        return true;
    }
    case Kind::Real: {
        double v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_DOUBLE, &v, sizeof v, &length)))
            return false;
        length == SQL_NULL_DATA ? rows.addNull() : rows.addReal(v);
        return true;
    }
    case Kind::Timestamp:
    case Kind::Date: {
        SQL_TIMESTAMP_STRUCT t{};
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &length)))
            return false;
        if (length == SQL_NULL_DATA)
            rows.addNull();
        else
            rows.addDateTimeParts(t.year, t.month, t.day,
                                  ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + int(t.fraction / 1000000),
                                  kind == Kind::Date);
        return true;
    }
    default:
        return readLong(statement, column, kind == Kind::LongBinary, rows);
    }
}

// Moves to the first result that has columns; false when there is none.
bool firstResultSet(SQLHSTMT statement, SQLSMALLINT& columns, SQLRETURN& rc,
                    const std::function<SQLRETURN()>& moreResults = {})
{
    for (;;) {
        columns = 0;
        // Its return is not checked: columns stays 0 on failure, and the loop moves to the next
        // result.
        SQLNumResultCols(statement, &columns);
        if (columns > 0)
            return true;
        rc = moreResults ? moreResults() : SQLMoreResults(statement);
        if (rc == SQL_NO_DATA) {
            rc = SQL_SUCCESS;
            return false;
        }
        if (!SQL_SUCCEEDED(rc))
            return false;
    }
}

// The parameters' values, kept alive until the statement has run.
struct Bound {
    std::vector<std::u16string> texts;
    std::vector<qint64> integers;
    std::vector<double> reals;
    std::vector<SQL_TIMESTAMP_STRUCT> stamps;
    std::vector<QByteArray> blobs;
    std::vector<SQLLEN> lengths;
};

} // namespace

namespace {

// One environment for the whole run, as the driver manager expects.
SQLHENV environment()
{
    // Made once on first use, thread-safe as a function-local static, and never freed. If the
    // allocation fails it stays null and every connect fails. ODBC 3 behaviour is set before any
    // connection is made.
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
            SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

} // namespace

// Timeouts are set before connecting. On failure the handle is freed here and the diagnostics
// become a refused error. On success the SQLHDBC is returned as an opaque pointer for read,
// execute and disconnect. The completed connection string written to out is discarded.
Result<void*> connect(const QString& connectionString, int timeoutSeconds)
{
    SQLHENV env = environment();
    if (env == SQL_NULL_HENV)
        return failure(DbError::statement(QStringLiteral("The ODBC driver manager (unixODBC) could not be started.")));
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
        return failure(errorOf(SQL_HANDLE_ENV, env));
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, SQLPOINTER(SQLULEN(timeoutSeconds)), 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, SQLPOINTER(SQLULEN(timeoutSeconds)), 0);
    QString text = connectionString;
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc =
        SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()), SQLSMALLINT(text.size()), out,
                          SQLSMALLINT(std::size(out)), &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        const Diagnostics d = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return failure(
            DbError::refused(d.text.isEmpty() ? QStringLiteral("The server refused the connection.") : d.text));
    }
    return static_cast<void*>(dbc);
}

void disconnect(void* connection)
{
    // A null connection is accepted and does nothing.
    if (!connection)
        return;
    SQLDisconnect(SQLHDBC(connection));
    SQLFreeHandle(SQL_HANDLE_DBC, SQLHDBC(connection));
}

// The SQLSTATEs that errorOf reports as a lost connection.
bool isLinkFailure(const QString& state)
{
    return state == QLatin1String("08S01") || state == QLatin1String("08003") || state == QLatin1String("08001") ||
           state == QLatin1String("08007") || state == QLatin1String("HYT01");
}

// Server type names for a parameter value, with the same split execute uses when binding. Integers
// go as bigint, doubles as float, dates as datetime2(7) and byte arrays as varbinary(max).
// Example: a 4001-character text gives ntext, and a null or invalid QVariant converts to an empty
// text and so gives nvarchar(4000).
QString parameterDeclaration(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QStringLiteral("bit");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("bigint");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("float");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("datetime2(7)");
    case QMetaType::QByteArray:
        return QStringLiteral("varbinary(max)");
    default:
        // Texts up to 4000 characters go as nvarchar(4000), longer ones as ntext:
        // the driver would cut an nvarchar(n) at 4000.
        return value.toString().size() > int(kBoundTextLimit) ? QStringLiteral("ntext")
                                                              : QStringLiteral("nvarchar(4000)");
    }
}

namespace {

// While the driver holds the reading thread (the server works towards the first
// rows, or waits for another session's lock), a watcher asks `stop` every 50 ms
// and, told to, cancels the statement: SQLCancel is meant to be called from
// another thread, and the server answers it at once. It is called only while a
// call of this thread is in the driver: on an idle statement the driver would
// handle the cancel itself, on the watcher's thread, beside this one's next call.
class CancelOnStop {
public:
    // stop is kept by reference, so the function passed in must outlive this object; read and
    // execute pass their own parameter. Without a stop function or a handle, no watcher is
    // started.
    CancelOnStop(SQLHSTMT statement, const std::function<bool()>& stop)
        : m_stop(stop)
    {
        if (!stop || statement == SQL_NULL_HSTMT)
            return;
        try {
            // The jthread requests its stop_token when m_watcher is destroyed, which ends the
            // watch loop, and then joins.
            m_watcher = std::jthread([this, statement](std::stop_token finished) { watch(statement, finished); });
        } catch (const std::system_error&) {
            // No thread to spare: the stop is then asked between rows only.
        }
    }
    CancelOnStop(const CancelOnStop&) = delete;
    CancelOnStop& operator=(const CancelOnStop&) = delete;

    // A call that may wait in the driver. Once stopped, nothing more is sent: the
    // call fails as cancelled.
    template <class Call> SQLRETURN call(const Call& driverCall)
    {
        // Without a stop function the call goes straight to the driver and nothing is tracked.
        if (!m_stop)
            return driverCall();
        // Once cancelled, every later call returns SQL_ERROR without reaching the driver, so
        // failed() in read and execute reports the stop message.
        if (m_cancelled || m_stop()) {
            m_cancelled = true;
            return SQL_ERROR;
        }
        {
            const std::lock_guard guard(m_mutex);
            // Set under the mutex so the watcher cancels only while a driver call is running.
            m_inCall = true;
        }
        const SQLRETURN rc = driverCall();
        // If the watcher is inside SQLCancel, this waits for it to return before clearing
        // m_inCall, so a cancel never runs beside this thread's next call.
        const std::lock_guard guard(m_mutex); // waits for a cancel under way
        m_inCall = false;
        return rc;
    }

    // Atomic because the watcher thread writes it while this thread reads it.
    bool cancelled() const { return m_cancelled; }

private:
    // Polls stop every 50 ms until finished. When stop is true but no call is in the driver, it
    // keeps polling, and the reading thread sees the stop itself at its next call(). It cancels at
    // most once and then returns.
    void watch(SQLHSTMT statement, const std::stop_token& finished)
    {
        // The local mutex and condition variable only let wait_for sleep and wake early on a stop
        // request; the predicate is always false, so it returns on timeout or stop.
        std::mutex sleeping;
        std::condition_variable_any sleep;
        std::unique_lock asleep(sleeping);
        while (!finished.stop_requested()) {
            if (m_stop()) {
                const std::lock_guard guard(m_mutex);
                if (m_inCall) {
                    m_cancelled = true;
                    SQLCancel(statement);
                    return;
                }
            }
            sleep.wait_for(asleep, finished, std::chrono::milliseconds(50), [] { return false; });
        }
    }

    const std::function<bool()>& m_stop;
    std::mutex m_mutex;
    // Guarded by m_mutex and read by both threads.
    bool m_inCall = false;
    std::atomic<bool> m_cancelled{false};
    std::jthread m_watcher; // last: stopped and joined before the rest goes
};

} // namespace

// Replaces rows with a RowSet carrying the column names and adds each row's cells in column order.
// With onRow, each row is handed over and then cleared, so rows holds at most one row. It returns
// the number of rows read. A batch with no result set gives 0 and an empty RowSet.
Result<int> read(void* connection, const QString& sql, int timeoutSeconds, RowSet& rows,
                 const std::function<void(const Row&)>& onRow, const std::function<bool()>& stop)
{
    Statement st(connection);
    if (!st.prepare(timeoutSeconds))
        return failure(st.error());
    // Declared after the statement: the watcher is gone before the handle is freed.
    CancelOnStop watch(st.handle(), stop);
    const auto failed = [&] {
        // A cancelled call shows the stop message rather than the driver's cancel diagnostics.
        return watch.cancelled() ? DbError::statement(QString::fromLatin1(kReadStopped)) : st.error();
    };
    SQLRETURN rc = watch.call([&] { return st.run(sql); });
    // SQL_NO_DATA from execution is not a failure; firstResultSet then looks for columns.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return failure(failed());
    SQLSMALLINT count = 0;
    // SQLMoreResults goes through watch.call so waiting for a later result can also be stopped.
    if (!firstResultSet(st.handle(), count, rc,
                        [&] { return watch.call([&] { return SQLMoreResults(st.handle()); }); })) {
        if (!SQL_SUCCEEDED(rc))
            return failure(failed());
        rows = RowSet();
        return 0;
    }

    QStringList names;
    std::vector<Column> columns(static_cast<size_t>(count));
    bool anyLong = false;
    size_t rowBytes = 0;
    for (SQLSMALLINT c = 0; c < count; ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // Its return is not checked. On failure, type and size stay 0, which kindOf turns into
        // LongText.
        SQLDescribeColW(st.handle(), SQLUSMALLINT(c + 1), name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                        &digits, &nullable);
        // Names are clamped like diagnostic messages, at most 255 code units.
        names << QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                                    std::min<qsizetype>(nameLength, qsizetype(std::size(name)) - 1));
        Column& column = columns[size_t(c)];
        column.kind = kindOf(type, size, digits);
        switch (column.kind) {
        case Kind::Integer:
            column.stride = sizeof(qint64);
            break;
        case Kind::Real:
            column.stride = sizeof(double);
            break;
        case Kind::Timestamp:
        case Kind::Date:
            column.stride = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case Kind::Text:
            // At least one character, so a cell always has room for one character and its
            // terminator.
            column.chars = std::max<SQLULEN>(size, 1);
            column.stride = SQLLEN((column.chars + 1) * sizeof(SQLWCHAR));
            break;
        case Kind::LongText:
        case Kind::LongBinary:
            anyLong = true;
            break;
        }
        // Each cell counts its stride plus its length indicator; long columns add only the
        // indicator. Example: a bigint and an nvarchar(100) give 8 + 8 + 202 + 8 = 226 bytes, and
        // 1048576 / 226 = 4639 rows, clamped to 1024.
        rowBytes += size_t(column.stride) + sizeof(SQLLEN);
    }
    rows = RowSet(names);

    // With a long column, one row at a time and the long cells in pieces; FreeTDS
    // reads unbound columns only behind the bound ones, so then nothing is bound.
    const SQLULEN block =
        anyLong ? 1 : std::clamp<SQLULEN>(SQLULEN(kBlockBytes / std::max<size_t>(rowBytes, 1)), 1, kMaxBlockRows);
    SQLULEN fetched = 0;
    // Column-wise binding: each column's array holds block cells of stride bytes. fetched receives
    // how many rows the last SQLFetch filled, which can be fewer than block at the end.
    SQLSetStmtAttr(st.handle(), SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(st.handle(), SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(block), 0);
    SQLSetStmtAttr(st.handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    if (!anyLong) {
        for (SQLSMALLINT c = 0; c < count; ++c) {
            Column& column = columns[size_t(c)];
            column.data.reset(new char[size_t(column.stride) * block]);
            column.lengths.reset(new SQLLEN[block]);
            // Text columns stay SQL_C_WCHAR: UTF-16 with a terminator, which the stride already
            // allows for.
            SQLSMALLINT target = SQL_C_WCHAR;
            switch (column.kind) {
            case Kind::Integer:
                target = SQL_C_SBIGINT;
                break;
            case Kind::Real:
                target = SQL_C_DOUBLE;
                break;
            case Kind::Timestamp:
            case Kind::Date:
                target = SQL_C_TYPE_TIMESTAMP;
                break;
            default:
                break;
            }
            if (!SQL_SUCCEEDED(SQLBindCol(st.handle(), SQLUSMALLINT(c + 1), target, column.data.get(), column.stride,
                                          column.lengths.get())))
                return failure(st.error());
        }
    }

    int read = 0;
    for (;;) {
        // Each SQLFetch fills up to block rows, or moves one row when nothing is bound.
        rc = watch.call([&] { return SQLFetch(st.handle()); });
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return failure(failed());
        for (SQLULEN r = 0; r < fetched; ++r) {
            for (SQLSMALLINT c = 0; c < count; ++c) {
                Column& column = columns[size_t(c)];
                // With a long column nothing is bound and each fetch gives one row, whose cells
                // are read here in column order.
                if (anyLong) {
                    if (!readPiece(st.handle(), SQLUSMALLINT(c + 1), column.kind, rows))
                        return failure(st.error());
                    continue;
                }
                // The indicator for row r of this column: SQL_NULL_DATA or the value's length in
                // bytes.
                const SQLLEN length = column.lengths[r];
                if (length == SQL_NULL_DATA) {
                    rows.addNull();
                    continue;
                }
                const char* cell = column.data.get() + size_t(column.stride) * r;
                switch (column.kind) {
                case Kind::Integer: {
                    qint64 v;
                    std::memcpy(&v, cell, sizeof v);
                    rows.addInteger(v);
                    break;
                }
                case Kind::Real: {
                    double v;
                    std::memcpy(&v, cell, sizeof v);
                    rows.addReal(v);
                    break;
                }
                case Kind::Timestamp:
                case Kind::Date: {
                    SQL_TIMESTAMP_STRUCT t;
                    std::memcpy(&t, cell, sizeof t);
                    const int ms = ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + int(t.fraction / 1000000);
                    rows.addDateTimeParts(t.year, t.month, t.day, ms, column.kind == Kind::Date);
                    break;
                }
                default: {
                    // length is in bytes without the terminator and can exceed the buffer when a
                    // value was cut. Example: chars 10 and a 30-character value report 60 bytes,
                    // which gives 30 characters, capped to the 10 actually held.
                    const SQLLEN chars = std::min<SQLLEN>(length / SQLLEN(sizeof(SQLWCHAR)), SQLLEN(column.chars));
                    rows.addText(QStringView(reinterpret_cast<const char16_t*>(cell), qsizetype(chars)));
                }
                }
            }
            ++read;
            if (onRow) {
                // row(0) is the row just added, because rows is cleared after every callback.
                onRow(rows.row(0));
                rows.clearRows();
            }
            // Asked after the first row and every 256th. The statement's handle, freed
            // on the way out, ends the rest of the result.
            if (stop && (read & 0xFF) == 1 && stop())
                return failure(DbError::statement(QString::fromLatin1(kReadStopped)));
        }
    }
    return read;
}

// Binds values as parameters 1 onwards in list order and runs sql once. It returns the sum of the
// positive row counts of all results, or 0 when execution gives SQL_NO_DATA. A stop is reported
// with kStatementStopped.
Result<int> execute(void* connection, const QString& sql, const QList<QVariant>& values, int timeoutSeconds,
                    const std::function<bool()>& stop)
{
    Statement st(connection);
    if (!st.prepare(timeoutSeconds))
        return failure(st.error());
    CancelOnStop watch(st.handle(), stop);
    const auto failed = [&] {
        return watch.cancelled() ? DbError::statement(QString::fromLatin1(kStatementStopped)) : st.error();
    };
    Bound bound;
    bound.texts.reserve(size_t(values.size()));
    bound.integers.reserve(size_t(values.size()));
    bound.reals.reserve(size_t(values.size()));
    bound.stamps.reserve(size_t(values.size()));
    bound.blobs.reserve(size_t(values.size()));
    // Sized once so each parameter's indicator keeps a fixed address, which the driver reads at
    // execution.
    bound.lengths.resize(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        SQLLEN& length = bound.lengths[size_t(i)];
        const auto number = SQLUSMALLINT(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        // Null and invalid values both bind as a NULL text parameter.
        if (value.isNull() || !value.isValid()) {
            // NULL as a text: the server converts it to whatever the column is.
            length = SQL_NULL_DATA;
            // An empty string serves as the buffer; with SQL_NULL_DATA the driver reads no bytes
            // from it.
            bound.texts.emplace_back();
            rc = SQLBindParameter(st.handle(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, kBoundTextLimit, 0,
                                  bound.texts.back().data(), 0, &length);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                // A bool is stored as 0 or 1 with the integers and sent as a bit.
                bound.integers.push_back(value.toBool() ? 1 : 0);
                length = 0;
                rc = SQLBindParameter(st.handle(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIT, 1, 0,
                                      &bound.integers.back(), 0, &length);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Short:
            case QMetaType::UShort:
                bound.integers.push_back(value.toLongLong());
                length = 0;
                rc = SQLBindParameter(st.handle(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0,
                                      &bound.integers.back(), 0, &length);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                bound.reals.push_back(value.toDouble());
                length = 0;
                rc = SQLBindParameter(st.handle(), number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                      &bound.reals.back(), 0, &length);
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                // A date as a date: no text for the server to read by its language.
                const QDateTime moment =
                    value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
                SQL_TIMESTAMP_STRUCT t{};
                t.year = SQLSMALLINT(moment.date().year());
                t.month = SQLUSMALLINT(moment.date().month());
                t.day = SQLUSMALLINT(moment.date().day());
                t.hour = SQLUSMALLINT(moment.time().hour());
                t.minute = SQLUSMALLINT(moment.time().minute());
                t.second = SQLUSMALLINT(moment.time().second());
                // Milliseconds to nanoseconds: 250 ms becomes 250000000. Column size 23 with 3
                // decimal digits describes a timestamp to the millisecond.
                t.fraction = SQLUINTEGER(moment.time().msec()) * 1000000u;
                bound.stamps.push_back(t);
                length = sizeof(SQL_TIMESTAMP_STRUCT);
                rc = SQLBindParameter(st.handle(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP,
                                      23, 3, &bound.stamps.back(), 0, &length);
                break;
            }
            case QMetaType::QByteArray:
                bound.blobs.push_back(value.toByteArray());
                // length serves as both buffer length and indicator. An empty array is declared
                // with column size 1 and sends 0 bytes.
                length = SQLLEN(bound.blobs.back().size());
                rc = SQLBindParameter(st.handle(), number, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                      SQLULEN(std::max<SQLLEN>(length, 1)), 0, bound.blobs.back().data(), length,
                                      &length);
                break;
            default: {
                const QString text = value.toString();
                bound.texts.push_back(text.toStdU16String());
                std::u16string& held = bound.texts.back();
                // Bytes, not characters: 5000 characters give 10000 bytes and are declared as a
                // long text of 5000 characters; up to 4000 they are declared at the fixed size
                // 4000.
                length = SQLLEN(held.size() * sizeof(SQLWCHAR));
                const bool longText = held.size() > kBoundTextLimit;
                rc = SQLBindParameter(
                    st.handle(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, longText ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                    longText ? SQLULEN(held.size()) : kBoundTextLimit, 0, held.data(), length, &length);
            }
            }
        }
        // A failed bind stops the statement before it runs.
        if (!SQL_SUCCEEDED(rc))
            return failure(st.error());
    }
    SQLRETURN rc = watch.call([&] { return st.run(sql); });
    if (rc == SQL_NO_DATA)
        return 0;
    if (!SQL_SUCCEEDED(rc))
        return failure(failed());
    int touched = 0;
    // Walks every result of a batch. Counts of 0 and -1 (unknown) are left out, so 3, -1 and 2 sum
    // to 5. A failing SQLRowCount is skipped too.
    for (;;) {
        SQLLEN count = 0;
        if (SQL_SUCCEEDED(SQLRowCount(st.handle(), &count)) && count > 0)
            touched += int(count);
        rc = watch.call([&] { return SQLMoreResults(st.handle()); });
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return failure(failed());
    }
    return touched;
}

Result<> setAutoCommit(void* connection, bool on)
{
    // With autocommit off, changes wait for endTransaction to commit or roll back.
    const SQLRETURN rc = SQLSetConnectAttr(SQLHDBC(connection), SQL_ATTR_AUTOCOMMIT,
                                           SQLPOINTER(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    if (!SQL_SUCCEEDED(rc))
        return failure(errorOf(SQL_HANDLE_DBC, SQLHDBC(connection)));
    return {};
}

Result<> endTransaction(void* connection, bool commit)
{
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, SQLHDBC(connection), commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (!SQL_SUCCEEDED(rc))
        return failure(errorOf(SQL_HANDLE_DBC, SQLHDBC(connection)));
    return {};
}

// Asks the driver manager, through its own short-lived environment, for a driver registered as
// FreeTDS in any letter case, and returns the name as registered. Failing that, it returns the
// first library path below that exists, or an empty string when none does.
QString freeTdsDriver()
{
    SQLHENV env = SQL_NULL_HENV;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        SQLCHAR name[256];
        SQLCHAR attributes[1024];
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        SQLUSMALLINT direction = SQL_FETCH_FIRST;
        QString found;
        while (SQL_SUCCEEDED(SQLDriversA(env, direction, name, sizeof name, &nameLength, attributes, sizeof attributes,
                                         &attributesLength))) {
            direction = SQL_FETCH_NEXT;
            // The driver manager writes a terminated name; narrow names are read as Latin-1.
            const QString driver = QString::fromLatin1(reinterpret_cast<const char*>(name));
            if (driver.compare(QLatin1String("FreeTDS"), Qt::CaseInsensitive) == 0) {
                found = driver;
                break;
            }
        }
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        if (!found.isEmpty())
            return found;
    }
    // Not registered in odbcinst.ini: the library itself where Debian and others put it.
    static const char* const libraries[] = {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so",
                                            "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
                                            "/usr/lib/i386-linux-gnu/odbc/libtdsodbc.so",
                                            "/usr/lib/odbc/libtdsodbc.so",
                                            "/usr/lib64/libtdsodbc.so",
                                            "/usr/lib/libtdsodbc.so",
                                            "/usr/local/lib/libtdsodbc.so"};
    // Paths are tried in list order, and the first existing one wins.
    for (const char* library : libraries) {
        if (QFileInfo::exists(QString::fromLatin1(library)))
            return QString::fromLatin1(library);
    }
    return {};
}

} // namespace qnr::data::odbc
