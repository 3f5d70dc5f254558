/*
 * Gives an SQLite connection the comparison rules the rest of the program expects, and reads query
 * results from it through the SQLite C API. engineOf takes the raw sqlite3 handle out of a Qt
 * QSQLITE connection, and every public entry point here needs that handle. installSqliteExtensions
 * registers two collations, QNR_CI and QNR_DATE, and replaces like() in its two- and
 * three-argument forms. readSqlite prepares one statement and steps through it, adding each cell
 * to a RowSet by the cell's storage type. While it runs, a StopWhileWaiting object holds a
 * progress handler and a busy handler, so a stop callback can end a statement that is still
 * working or is waiting for a lock.
 */
#include "SqliteExtensions.h"

#include "DbError.h"

#include "LikePattern.h"
#include "RowSet.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace qnr::data {

namespace {

// Only spaces are dropped, and only at the end: "ab  " becomes "ab", while "  ab" and a trailing
// tab are kept.
QString withoutTrailingBlanks(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == QLatin1Char(' '))
        --end;
    return s.left(end);
}

// "yyyy-MM-dd[ HH:mm[:ss[.fff]]]" and "yyyy-MM-ddTHH:mm:ss[.fff]" as
// "yyyy-MM-dd HH:mm:ss.fff" (23 characters), so
// that a date alone stands for its midnight, as a date literal does on the server.
// Texts of another form are compared as they are. Runs for every comparison of a
// sort: no allocation.
int canonicalDate(const char* text, int length, char* out)
{
    int start = 0;
    while (start < length && text[start] == ' ')
        ++start;
    while (length > start && text[length - 1] == ' ')
        --length;
    const char* t = text + start;
    const int n = length - start;
    // Returns -1, so that the caller compares raw bytes, unless the text without its outer blanks
    // is 10 to 40 characters long with '-' at positions 4 and 7. A shape such as
    // "YYYY-MM-DDT14:30" becomes "YYYY-MM-DD 14:30:00.000".
    if (n < 10 || t[4] != '-' || t[7] != '-' || n > 40)
        return -1;
    static const char pattern[] = "0000-00-00 00:00:00.000";
    // The zero template fills whatever the input leaves out, so a shorter time compares as if
    // padded with zeros. Input past the 23rd output character is cut off.
    std::memcpy(out, pattern, 23);
    std::memcpy(out, t, 10);
    int at = 10;
    int from = 10;
    // A single 'T' or blank between the date and the time maps onto the blank already at position
    // 10. Any other character there is copied as part of the time.
    if (from < n && (t[from] == ' ' || t[from] == 'T'))
        ++from;
    at = 11;
    for (; from < n && at < 23; ++from, ++at)
        out[at] = t[from];
    return 23;
}

// If either text is not date-shaped, both are compared as raw bytes, and a shorter common prefix
// sorts first. Otherwise the fixed-width canonical forms are compared byte by byte, so a date
// alone equals the same date at 00:00:00.000.
int collateDates(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    char left[24];
    char right[24];
    const int l = canonicalDate(static_cast<const char*>(a), lengthA, left);
    const int r = canonicalDate(static_cast<const char*>(b), lengthB, right);
    if (l < 0 || r < 0) {
        const int c = std::memcmp(a, b, size_t(std::min(lengthA, lengthB)));
        return c != 0 ? c : lengthA - lengthB;
    }
    return std::memcmp(left, right, 23);
}

int collateCaseInsensitive(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    bool ascii = true;
    // The check stops at the first byte of 0x80 or above on either side. Only pure ASCII input
    // takes the byte-wise path below.
    for (int i = 0; i < lengthA && ascii; ++i)
        ascii = x[i] < 0x80;
    for (int i = 0; i < lengthB && ascii; ++i)
        ascii = y[i] < 0x80;
    if (ascii) {
        // The common case, without building strings: letter case and trailing blanks ignored.
        while (lengthA > 0 && x[lengthA - 1] == ' ')
            --lengthA;
        while (lengthB > 0 && y[lengthB - 1] == ' ')
            --lengthB;
        const int n = std::min(lengthA, lengthB);
        for (int i = 0; i < n; ++i) {
            // Example: "Abc  " and "aBC" lose their trailing blanks and match letter by letter, so
            // the result is 0. When one text is a prefix of the other, the length difference
            // decides.
            const int cx = std::tolower(x[i]);
            const int cy = std::tolower(y[i]);
            if (cx != cy)
                return cx - cy;
        }
        return lengthA - lengthB;
    }
    // Any non-ASCII byte sends both texts through QString case folding. This makes Greek or other
    // non-ASCII letters that differ only in case compare equal.
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    return compareCaseInsensitive(left, right);
}

QString textArg(sqlite3_value* value)
{
    // A null text pointer gives a null QString. The SQL NULL case of like() is handled before this
    // is called.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(value)) : QString();
}

void deletePattern(void* pattern)
{
    delete static_cast<LikePattern*>(pattern);
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL pattern or NULL text makes LIKE yield NULL, not false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // SQLite passes like(pattern, text[, escape]). The pattern of a statement is
    // taken apart once and kept with the statement.
    const QString text = textArg(argv[1]).toCaseFolded();
    if (argc == 2) {
        // SQLite keeps auxdata on argument 0 only while the pattern is constant for the statement.
        // It may drop it at any time, and then the pattern is rebuilt and cached again below.
        if (const auto* cached = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0))) {
            sqlite3_result_int(context, cached->matches(text) ? 1 : 0);
            return;
        }
    }
    QChar escape;
    // Only the first character of the escape argument counts. An empty escape passes a null QChar
    // to LikePattern.
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (!e.isEmpty())
            escape = e[0].toCaseFolded();
    }
    // Both pattern and text are case folded, which is what makes LIKE ignore case beyond ASCII.
    auto pattern = std::make_unique<LikePattern>(textArg(argv[0]).toCaseFolded(), escape);
    sqlite3_result_int(context, pattern->matches(text) ? 1 : 0);
    // A three-argument call is not cached and rebuilds its pattern on each row. For two arguments,
    // ownership passes to SQLite, which frees the pattern through deletePattern.
    if (argc == 2)
        sqlite3_set_auxdata(context, 0, pattern.release(), deletePattern);
}

} // namespace

int compareCaseInsensitive(const QString& a, const QString& b)
{
    // Trailing blanks are removed and both sides are folded, then compared exactly. Only the sign
    // of the result is meaningful.
    return QString::compare(withoutTrailingBlanks(a).toCaseFolded(), withoutTrailingBlanks(b).toCaseFolded(),
                            Qt::CaseSensitive);
}

namespace {

sqlite3* engineOf(QSqlDatabase& db)
{
    // Returns nullptr when the driver exposes no handle or a handle of another type, as a
    // non-SQLite driver would.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

} // namespace

StopWhileWaiting::StopWhileWaiting(QSqlDatabase& db, const std::function<bool()>& stop, int busyTimeoutMs)
    : m_engine(stop ? engineOf(db) : nullptr)
    , m_stop(stop)
    , m_busyTimeoutMs(busyTimeoutMs)
{
    // With no stop callback, m_engine stays null, so neither handler is installed and the
    // destructor does nothing.
    if (!m_engine)
        return;
    // SQLite calls working about every 4096 virtual machine instructions of the running statement.
    sqlite3_progress_handler(m_engine, 4096, &StopWhileWaiting::working, this);
    // This replaces the connection's built-in busy-timeout handler while the object lives.
    sqlite3_busy_handler(m_engine, &StopWhileWaiting::waiting, this);
}

StopWhileWaiting::~StopWhileWaiting()
{
    if (!m_engine)
        return;
    sqlite3_progress_handler(m_engine, 0, nullptr, nullptr);
    // sqlite3_busy_timeout installs SQLite's own sleeping busy handler again, which replaces
    // waiting.
    sqlite3_busy_timeout(m_engine, m_busyTimeoutMs); // the connection's own wait again
}

int StopWhileWaiting::working(void* self)
{
    auto* watch = static_cast<StopWhileWaiting*>(self);
    // m_stopped stays true once set, so stop is not asked again. A nonzero return makes the
    // current step end with SQLITE_INTERRUPT.
    watch->m_stopped = watch->m_stopped || watch->m_stop();
    return watch->m_stopped ? 1 : 0;
}

int StopWhileWaiting::waiting(void* self, int count)
{
    // As long as the connection's busy timeout, in short sleeps.
    auto* watch = static_cast<StopWhileWaiting*>(self);
    // Count 0 marks the first retry of a new lock wait, so each wait is timed from its own start.
    if (count == 0)
        watch->m_waited.start();
    watch->m_stopped = watch->m_stopped || watch->m_stop();
    // Returning 0 makes the step fail with SQLITE_BUSY. With 10 ms sleeps, a 5000 ms timeout
    // allows about 500 retries.
    if (watch->m_stopped || watch->m_waited.elapsed() >= watch->m_busyTimeoutMs)
        return 0;
    sqlite3_sleep(10);
    return 1;
}

std::expected<int, DbError> readSqlite(QSqlDatabase& db, const QString& sql, RowSet& rows,
                                       const std::function<void(const Row&)>& onRow, const std::function<bool()>& stop,
                                       int busyTimeoutMs)
{
    sqlite3* engine = engineOf(db);
    if (!engine)
        return std::unexpected(DbError::statement(QStringLiteral("The embedded database is not open.")));
    const StopWhileWaiting watch(db, stop, busyTimeoutMs);
    const auto failure = [&](int code) {
        // A stopped read reports the stop message instead of the interrupt or busy code that the
        // stop caused.
        return watch.stopped() ? DbError::statement(QString::fromLatin1(kReadStopped))
                               : DbError::statement(QString::fromUtf8(sqlite3_errmsg(engine)), QString::number(code));
    };
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (const int prepared = sqlite3_prepare_v2(engine, text.constData(), int(text.size()), &statement, nullptr);
        prepared != SQLITE_OK)
        return std::unexpected(failure(prepared));
    // SQL that is empty or only comments prepares to a null statement. The result is 0 rows, and
    // rows is left untouched.
    if (!statement)
        return 0; // nothing to run
    const int count = sqlite3_column_count(statement);
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(statement, i));
    // rows is reset with the column names even when the statement then returns no rows.
    rows = RowSet(columns);
    std::expected<int, DbError> result = 0;
    int read = 0;
    // Asked after the first row and every 256th: soon enough, and next to no cost
    // on a long read.
    const bool stoppable = bool(stop);
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            result = std::unexpected(failure(step));
            break;
        }
        for (int i = 0; i < count; ++i) {
            // Each cell is stored by its own storage type, not by a declared column type, so one
            // column may mix integers, reals and text.
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                rows.addInteger(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                rows.addReal(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT: {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                rows.addUtf8(bytes, sqlite3_column_bytes(statement, i));
                break;
            }
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
                rows.addBlob(bytes, sqlite3_column_bytes(statement, i));
                break;
            }
            default:
                rows.addNull();
                break;
            }
        }
        ++read;
        // With onRow, rows holds at most one row at a time, always at index 0.
        if (onRow) {
            onRow(rows.row(0));
            rows.clearRows();
        }
        // (read & 0xFF) == 1 holds after reads 1, 257, 513 and so on.
        if (stoppable && (read & 0xFF) == 1 && stop()) {
            result = std::unexpected(DbError::statement(QString::fromLatin1(kReadStopped)));
            break;
        }
    }
    // The statement is finalized on every path after a successful prepare, including errors and
    // stops.
    sqlite3_finalize(statement);
    // An error or stop already in result is kept. Only success is replaced by the row count.
    if (result)
        result = read;
    return result;
}

std::optional<QString> installSqliteExtensions(QSqlDatabase& db)
{
    sqlite3* engine = engineOf(db);
    if (!engine)
        return QStringLiteral("The embedded database gave no engine handle.");
    return installSqliteExtensions(engine);
}

std::optional<QString> installSqliteExtensions(sqlite3* engine)
{
    // The first registration that fails returns the engine's message. Registrations made before it
    // stay in place.
    if (sqlite3_create_collation(engine, "QNR_CI", SQLITE_UTF8, nullptr, collateCaseInsensitive) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(engine));
    if (sqlite3_create_collation(engine, "QNR_DATE", SQLITE_UTF8, nullptr, collateDates) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(engine));
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registering like() with two and with three arguments covers both LIKE and LIKE ... ESCAPE.
    // SQLITE_DETERMINISTIC lets SQLite treat a call with constant arguments as constant.
    if (sqlite3_create_function(engine, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(engine, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(engine));
    return std::nullopt;
}

QString sqliteVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

} // namespace qnr::data
