#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <QString>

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
// of rows, or the engine's message. `stop`, asked between rows and while the
// engine works or waits for a lock (up to `busyTimeoutMs`, the connection's
// own wait), ends the read early as a failure.
std::expected<int, QString> readSqlite(QSqlDatabase& db, const QString& sql, RowSet& rows,
                                       const std::function<void(const Row&)>& onRow = {},
                                       const std::function<bool()>& stop = {}, int busyTimeoutMs = 0);

// Compares two texts as the server's case-insensitive collation does.
int compareCaseInsensitive(const QString& a, const QString& b);

} // namespace qnr::data
