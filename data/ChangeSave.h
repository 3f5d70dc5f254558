#pragma once

#include "Connection.h"

#include <QHash>
#include <QStringList>
#include <variant>
#include <vector>

namespace qnr::data {

// The values of a row as a window loaded them (or last saved them): column ->
// text as Row::text reads it.
using Snapshot = QHash<QString, QString>;
Snapshot snapshotOf(const Row& row, const QStringList& columns);
// The snapshot of the values about to be written.
Snapshot snapshotOf(const ColumnValues& values);

// The row was saved: what it holds now, the new snapshot for the window.
struct ChangesSaved {
    int columnsWritten = 0;
    Snapshot stored;
};
// Another workstation changed the row since it was loaded, in the same columns as
// this window and to other values: nothing was written.
struct ChangedElsewhere {
    Snapshot stored;     // what the row holds now
    QStringList columns; // the columns both changed
};
using ChangeOutcome = std::variant<ChangesSaved, ChangedElsewhere>;

// What the row holds after the save, whichever way it went.
const Snapshot& storedAfter(const ChangeOutcome& outcome);
// The columns another workstation changed too; none when the save was stored.
QStringList clashingColumns(const ChangeOutcome& outcome);

// A column and what the user calls it.
struct ColumnLabel {
    QString column;
    QString label;
};
// For the user: "label: value" of what the row holds now in the columns both
// changed, in the order of `labels`, one line per label (a column without a label
// is not told).
QStringList clashLines(const ChangedElsewhere& elsewhere, const std::vector<ColumnLabel>& labels);

// The statement that reads the row to be changed under an update lock held to the
// end of the saving transaction.
QString lockedRowStatement(const QString& table, const QStringList& columns, const ColumnValues& keys);

// Writes the columns of `values` the user changed from `loaded` when the row still
// holds, in those columns, what was loaded: a change another workstation made to
// other columns is kept, one to the same columns is said, never undone. In one
// transaction, the row read under an update lock first. A row no longer there is
// DbError::NothingChanged.
Result<ChangeOutcome> saveChanges(const Connection& connection, const QString& table, const ColumnValues& keys,
                                  const Snapshot& loaded, const ColumnValues& values);
// The same inside a transaction the caller runs.
Result<ChangeOutcome> applyChanges(const Connection& connection, const QString& table, const ColumnValues& keys,
                                   const Snapshot& loaded, const ColumnValues& values);

} // namespace qnr::data
