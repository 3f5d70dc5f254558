#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qnr::data {

// With QUINOR_SQL_TRACE=FILE set, every statement sent on any connection is
// appended to FILE as a script an administrator can read and replay: a comment
// line "-- <time> <connection>", for bound writes a comment line "-- values: ...",
// the statement as the program wrote it (before any translation), then "GO".
// Costs one test of a flag when off.
bool statementTraceOn();
void traceStatement(const QString& connection, const QString& sql,
                    const QList<QPair<QString, QVariant>>* values = nullptr);

// For tests: trace to this file (empty: off), whatever the environment says.
void setStatementTraceFile(const QString& file);

} // namespace qnr::data
