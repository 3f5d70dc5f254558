#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <QElapsedTimer>
#include <QString>

#include "DbError.h"
#include "LikePattern.h"

class QSqlDatabase;
struct sqlite3;

namespace qnr::data {

// Gives an open embedded database the server's comparison rules: the collation
// QNR_CI (letter case ignored, Greek included; trailing blanks ignored), QNR_DATE
// (a date alone stands for its midnight) and a LIKE that ignores letter case beyond
// ASCII. Returns an error text on failure.
std::optional<QString> installSqliteExtensions(QSqlDatabase& db);
// The same on an engine handle opened without Qt.
std::optional<QString> installSqliteExtensions(sqlite3* engine);
// The embedded engine's version, as the library says it.
QString sqliteVersion();

class Row;
class RowSet;

// Runs one (already translated) statement on the embedded engine and reads every
// row into `rows`, or hands each row to `onRow` and keeps none. Returns the number
// of rows, or the engine's message and result code. `stop`, asked between rows and while the
// engine works or waits for a lock (up to `busyTimeoutMs`, the connection's
// own wait), ends the read early as a failure.
std::expected<int, DbError> readSqlite(QSqlDatabase& db, const QString& sql, RowSet& rows,
                                       const std::function<void(const Row&)>& onRow, const std::function<bool()>& stop,
                                       int busyTimeoutMs);

// For the length of a statement that may be stopped, the engine asks `stop`
// while it works and while it waits for another connection's lock (up to
// `busyTimeoutMs`, the connection's own wait, which it has again afterwards): a
// stop then ends the statement at once, not at its next row or when the wait
// times out. Without a `stop`, nothing changes.
class StopWhileWaiting {
public:
    StopWhileWaiting(QSqlDatabase& db, const std::function<bool()>& stop, int busyTimeoutMs);
    ~StopWhileWaiting();
    StopWhileWaiting(const StopWhileWaiting&) = delete;
    StopWhileWaiting& operator=(const StopWhileWaiting&) = delete;

    // Whether the statement failed because it was stopped.
    bool stopped() const { return m_stopped; }

private:
    static int working(void* self);
    static int waiting(void* self, int count);

    sqlite3* m_engine;
    const std::function<bool()>& m_stop;
    int m_busyTimeoutMs;
    QElapsedTimer m_waited;
    bool m_stopped = false;
};

// Compares two texts as the server's case-insensitive collation does.
int compareCaseInsensitive(const QString& a, const QString& b);

} // namespace qnr::data
