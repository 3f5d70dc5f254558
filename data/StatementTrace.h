#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qnr::data {

// With QUINOR_SQL_TRACE=FILE set, every statement sent on any connection is
// appended to FILE as a script an administrator can read and replay with SQL
// Server's tools: a comment line "-- <time> <connection>", the statement as the
// program wrote it (before any translation; a bound write as the driver sends it,
// "EXEC sp_executesql N'...', N'@P1 nvarchar(4000), ...', @P1 = N'...', ..."),
// then "GO". A trace file the program creates is readable by its owner only.
// Costs one test of a flag when off.
bool statementTraceOn();
void traceStatement(const QString& connection, const QString& sql,
                    const QList<QPair<QString, QVariant>>* values = nullptr);

// For tests: trace to this file (empty: off), whatever the environment says.
void setStatementTraceFile(const QString& file);

} // namespace qnr::data
