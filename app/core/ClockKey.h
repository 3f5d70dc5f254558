#pragma once

#include <Connection.h>

#include <QDateTime>
#include <QString>

namespace qnr {

class Clock;

// The 18-digit key of a new row: yyyyMMddHHmmss, the seconds again, then "12"
// (the month of an empty date). Sorts in time order; one-second resolution; not unique.
QString clockKey(const QDateTime& moment);
QString clockKey(const Clock& clock);

// The statement that tells whether a key is taken, under an update lock held to
// the end of the transaction. `unquoted`: the column is compared as a number.
QString keyTakenStatement(const QString& table, const QString& column, const QString& key, bool unquoted);

// The key, or the next number up that no row of the table has: two workstations
// saving in the same second never store one key twice. To be called inside the
// saving transaction. The key keeps its 18 digits.
data::Result<QString> unusedKey(const data::Connection& connection, const QString& table, const QString& column,
                                const QString& key, bool unquoted = false);

} // namespace qnr
