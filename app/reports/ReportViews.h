#pragma once

#include <Connection.h>

#include <QString>

namespace qnr::reports {

// Every "SELECT " of the statement (its sub-queries too) as "SELECT TOP 100 PERCENT ",
// so that a view may keep its ORDER BY.
QString topHundredPercent(const QString& select);

// A report view replaced for one run: "DROP VIEW" (its failure ignored: the view may
// not be there), "CREATE VIEW view AS" the statement, the grant, and the view's rows
// read (ordered by `orderBy` when given), all in one transaction. Two workstations
// printing at once each read their own rows; a failure leaves the old view as it was.
data::Result<data::RowSet> replaceReportView(const data::Connection& escape, const QString& view, const QString& select,
                                             const QString& orderBy = {});

} // namespace qnr::reports
