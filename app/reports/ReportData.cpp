#include "ReportData.h"

#include <map>

namespace qnr::reports {

namespace {

std::map<QString, ReportProvider>& providers()
{
    static std::map<QString, ReportProvider> registered;
    return registered;
}

} // namespace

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
    const int existing = column(name);
    if (existing >= 0)
        return existing;
    columns << name;
    for (QStringList& row : rows)
        row << QString();
    return int(columns.size()) - 1;
}

void registerReportProvider(const QString& name, ReportProvider provider)
{
    providers()[name] = std::move(provider);
}

const ReportProvider* reportProvider(const QString& name)
{
    const auto it = providers().find(name);
    return it == providers().end() ? nullptr : &it->second;
}

} // namespace qnr::reports
