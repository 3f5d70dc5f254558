#pragma once

#include "Result.h"
#include "RowSet.h"

#include <functional>
#include <QList>
#include <QString>
#include <QVariant>

// Statements on SQL Server through the ODBC driver manager and FreeTDS, straight
// on the connection handle Qt's driver opened: forward-only and read-only (FreeTDS
// would otherwise wrap every statement in a server cursor), texts as Unicode both
// ways, values bound by their type, a time limit on every statement.
namespace qnr::data::odbc {

// Opens a connection with an ODBC connection string; the refusal carries the
// driver's words (wrong password, unknown host, missing database).
Result<void*> connect(const QString& connectionString, int timeoutSeconds);
void disconnect(void* connection);

// Reads every row of `sql` into `rows`, or hands each to `onRow` and keeps none.
// Columns are bound in blocks of rows, as a plain ODBC reader would. `stop`,
// asked between rows and, from a watcher thread, while the server works or waits,
// ends the read early as a failure.
Result<int> read(void* connection, const QString& sql, int timeoutSeconds, RowSet& rows,
                 const std::function<void(const Row&)>& onRow, const std::function<bool()>& stop = {});

// Runs one statement with `values` bound to its "?" marks (sent as sp_executesql
// with typed parameters; none: as a plain batch). Returns the rows it touched.
// `stop` cancels it while it runs.
Result<int> execute(void* connection, const QString& sql, const QList<QVariant>& values, int timeoutSeconds,
                    const std::function<bool()>& stop = {});

Result<> setAutoCommit(void* connection, bool on);
Result<> endTransaction(void* connection, bool commit);

// The SQL Server declaration a value is bound as ("nvarchar(4000)", "bigint", ...),
// as the statement trace writes it.
QString parameterDeclaration(const QVariant& value);

// The FreeTDS driver by its name in odbcinst.ini, or else by the path of its
// library; empty when neither is there.
QString freeTdsDriver();

// Whether an error's SQLSTATE says the connection itself is gone.
bool isLinkFailure(const QString& state);

} // namespace qnr::data::odbc
