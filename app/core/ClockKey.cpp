/*
 * Makes time-based keys for new rows. Inside a caller's transaction, it moves a key up until no
 * row of a table holds it. unusedKey counts matches through keyTakenStatement for each candidate.
 */
#include "ClockKey.h"

#include "Services.h"

#include <SqlLiteral.h>

namespace qnr {

QString clockKey(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss")) + moment.toString(QStringLiteral("ss")) +
           QStringLiteral("12");
}

QString clockKey(const Clock& clock)
{
    return clockKey(clock.now());
}

QString keyTakenStatement(const QString& table, const QString& column, const QString& key, bool unquoted)
{
    // The key is quoted as text unless unquoted is set; table and column go in as given.
    return QStringLiteral("SELECT COUNT(*) AS Taken FROM %1 WITH (UPDLOCK, HOLDLOCK) WHERE %2 = %3")
        .arg(table, column, unquoted ? key : data::quoted(key));
}

data::Result<QString> unusedKey(const data::Connection& connection, const QString& table, const QString& column,
                                const QString& key, bool unquoted)
{
    // Only a string of digits can be stepped up by adding one.
    if (!data::isDigitsOnly(key))
        return data::failure(data::DbError::invalid(QStringLiteral("Not a key: ") + key));
    QString candidate = key;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto taken = connection.select(keyTakenStatement(table, column, candidate, unquoted));
        if (!taken)
            return data::failure(taken.error());
        // No row returned, or a count of 0, means the candidate is free.
        if (taken->isEmpty() || taken->row(0).idNumber(0) == 0)
            return candidate;
        // "0099" becomes "0100": padding keeps the key's length. The search gives up after 1000
        // candidates.
        candidate = QString::number(candidate.toLongLong() + 1).rightJustified(int(key.size()), QLatin1Char('0'));
    }
    return data::failure(data::DbError::statement(QStringLiteral("No free key after ") + key));
}

} // namespace qnr
