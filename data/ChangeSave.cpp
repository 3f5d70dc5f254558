/*
 * Saves edited columns of one row with a conflict check. The row's current values are read under
 * an update lock and compared per column with the values loaded earlier and with the new values.
 * If any column changed both here and elsewhere to different values, nothing is written and
 * ChangedElsewhere carries the stored values. Otherwise only the columns changed here are updated,
 * and ChangesSaved returns the row as it now stands. saveChanges runs the read and the write in
 * one transaction.
 */
#include "ChangeSave.h"

#include "SqlLiteral.h"

namespace qnr::data {

namespace {

// Integers are written unquoted. Every other type goes through toString and quotedUnicode.
QString literal(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return quotedUnicode(value.toString());
    }
}

} // namespace

Snapshot snapshotOf(const Row& row, const QStringList& columns)
{
    Snapshot snapshot;
    for (const QString& column : columns)
        snapshot.insert(column, row.text(column));
    return snapshot;
}

Snapshot snapshotOf(const ColumnValues& values)
{
    Snapshot snapshot;
    for (const auto& [column, value] : values)
        snapshot.insert(column, variantToText(value));
    return snapshot;
}

const Snapshot& storedAfter(const ChangeOutcome& outcome)
{
    return std::visit([](const auto& o) -> const Snapshot& { return o.stored; }, outcome);
}

QStringList clashingColumns(const ChangeOutcome& outcome)
{
    const auto* elsewhere = std::get_if<ChangedElsewhere>(&outcome);
    return elsewhere ? elsewhere->columns : QStringList();
}

// One line per label, in the order of labels, for clashing columns only. A label shared by several
// columns appears once, with the first such column's stored value, for example "Price: 12.50".
QStringList clashLines(const ChangedElsewhere& elsewhere, const std::vector<ColumnLabel>& labels)
{
    QStringList lines;
    QStringList told;
    for (const ColumnLabel& l : labels) {
        if (!elsewhere.columns.contains(l.column) || told.contains(l.label))
            continue;
        told << l.label;
        lines << l.label + QStringLiteral(": ") + elsewhere.stored.value(l.column);
    }
    return lines;
}

QString lockedRowStatement(const QString& table, const QStringList& columns, const ColumnValues& keys)
{
    QStringList conditions;
    for (const auto& [column, value] : keys)
        conditions << column + QStringLiteral(" = ") + literal(value);
    // UPDLOCK with HOLDLOCK keeps the row locked until the transaction ends, so no one can write
    // between this read and the update.
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
           QStringLiteral(" WITH (UPDLOCK, HOLDLOCK) WHERE ") + conditions.join(QStringLiteral(" AND "));
}

Result<ChangeOutcome> applyChanges(const Connection& connection, const QString& table, const ColumnValues& keys,
                                   const Snapshot& loaded, const ColumnValues& values)
{
    QStringList columns;
    for (const auto& pair : values)
        columns << pair.first;
    auto current = connection.select(lockedRowStatement(table, columns, keys));
    if (!current)
        return failure(current.error());
    if (current->isEmpty())
        return failure(DbError::nothingChanged(QStringLiteral("The row is no longer there.")));
    const Snapshot stored = snapshotOf(current->row(0), columns);
    ColumnValues changed;
    QStringList clashing;
    for (const auto& [column, value] : values) {
        const QString mine = variantToText(value);
        const QString was = loaded.value(column);
        const QString now = stored.value(column);
        // For example, loaded "5" and mine "7": stored "6" is a clash, while stored "5" or "7" is
        // not, and the column is written either way.
        if (mine == was)
            continue; // not changed here: whatever is stored stays
        if (now != was && now != mine)
            clashing << column;
        changed.append({column, value});
    }
    // Any clash means nothing is written, not even the columns that do not clash.
    if (!clashing.isEmpty())
        return ChangeOutcome(ChangedElsewhere{stored, clashing});
    Snapshot after = stored;
    for (const auto& [column, value] : changed)
        after.insert(column, variantToText(value));
    // Nothing to write: no UPDATE is sent, and the count is 0.
    if (changed.isEmpty())
        return ChangeOutcome(ChangesSaved{0, after});
    // An update that touches no row fails with the same "no longer there" message.
    auto written = requireRows(connection.update(table, changed, keys), QStringLiteral("The row is no longer there."));
    if (!written)
        return failure(written.error());
    return ChangeOutcome(ChangesSaved{int(changed.size()), after});
}

Result<ChangeOutcome> saveChanges(const Connection& connection, const QString& table, const ColumnValues& keys,
                                  const Snapshot& loaded, const ColumnValues& values)
{
    // A failure returned inside the transaction reaches the caller unchanged.
    return inTransaction(connection, [&](const Connection& c) { return applyChanges(c, table, keys, loaded, values); });
}

} // namespace qnr::data
