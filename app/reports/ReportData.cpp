/*
 * Holds report data built from read rows, grows its columns, and looks up report providers by
 * name.
 */
#include "ReportData.h"

namespace qnr::reports {

ReportData ReportData::fromRows(const data::RowSet& rows)
{
    ReportData data;
    data.columns = rows.columns();
    data.rows.reserve(size_t(rows.size()));
    const int count = rows.columnCount();
    for (const data::Row row : rows) {
        QStringList values;
        values.reserve(count);
        for (int c = 0; c < count; ++c)
            values << row.text(c);
        data.rows.push_back(std::move(values));
    }
    return data;
}

int ReportData::addColumn(const QString& name)
{
    // A name already present returns its index and adds nothing; a new column gets an empty value
    // in every row, so rows stay as long as columns.
    const int existing = column(name);
    if (existing >= 0)
        return existing;
    columns << name;
    for (QStringList& row : rows)
        row << QString();
    return int(columns.size()) - 1;
}

const ReportProvider* ReportProviders::find(const QString& name) const
{
    const auto it = m_providers.find(name);
    return it == m_providers.end() ? nullptr : &it->second;
}

} // namespace qnr::reports
