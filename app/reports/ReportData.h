#pragma once

#include <RowSet.h>

#include <functional>
#include <map>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr::reports {

// What a report prints: fields for the whole report (title, company, date, totals)
// and one set of fields per table row, all as text.
struct ReportData {
    QHash<QString, QString> fields;
    QStringList columns;           // the names of the row fields
    std::vector<QStringList> rows; // values in the order of `columns`

    // The rows of a view or table as read, one field per column.
    static ReportData fromRows(const data::RowSet& rows);
    int column(const QString& name) const { return int(columns.indexOf(name)); }
    // A field added to every row (the provider's computations).
    int addColumn(const QString& name);
};

// What the program computes for a report that a template cannot: running
// balances, totals, amounts by the locale. Named by the template's "provider".
using ReportProvider = std::function<void(ReportData&)>;

// The computations the program's subsystems offer to reports, by name. Filled
// when the windows are registered and handed to whoever prints.
class ReportProviders {
public:
    void add(const QString& name, ReportProvider provider) { m_providers[name] = std::move(provider); }
    // Null for a name nobody offers.
    const ReportProvider* find(const QString& name) const;

private:
    std::map<QString, ReportProvider> m_providers;
};

} // namespace qnr::reports
