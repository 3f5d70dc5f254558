#pragma once

#include <optional>
#include <QDateTime>
#include <QString>

namespace qnr::data {

// A text value between single quotes with its apostrophes doubled.
QString quoted(const QString& text);

// The same as a Unicode literal (N'...'), for the program's own statements that
// compare typed text: Greek compares right whatever the server's collation.
QString quotedUnicode(const QString& text);
// "ISNULL(column, '') = N'text'": a text column, empty or NULL alike, equal to the
// text, as a row the user sees with a blank cell is found again.
QString blankOrEquals(const QString& column, const QString& text);

// Dates as literals that SQL Server reads the same under every login language:
// ISO 8601 with its "T", 'yyyy-MM-ddTHH:mm:ss' (with .zzz when there are
// milliseconds), a day as its midnight. ('yyyyMMdd' would be neutral too, but the
// embedded engine takes eight digits for a number when it compares them with a
// date column.) A period is written half-open, from its first moment to before the
// day (or second) after its last one.
QString dateLiteral(const QDate& day);
QString dateTimeLiteral(const QDateTime& moment);

// A moment as the program's rows keep it: to the second.
QDateTime wholeSeconds(const QDateTime& moment);

// The same value without the surrounding quotes, for pieces such as LIKE patterns
// that a statement wraps itself.
QString escapedText(const QString& text);

// An id spliced into a statement without quotes must be digits only; anything
// else yields no value and the caller does not send the statement.
std::optional<QString> digitsOnly(const QString& id);

bool isDigitsOnly(const QString& id);

} // namespace qnr::data
