#include "ReportViews.h"

namespace qnr::reports {

QString topHundredPercent(const QString& select)
{
    QString text = select;
    text.replace(QStringLiteral("SELECT "), QStringLiteral("SELECT TOP 100 PERCENT "));
    return text;
}

data::Result<data::RowSet> replaceReportView(const data::Connection& escape, const QString& view, const QString& select,
                                             const QString& orderBy)
{
    return data::inTransaction(escape, [&](const data::Connection& c) -> data::Result<data::RowSet> {
        // The view may not be there yet: its drop may fail.
        (void)c.execute(QStringLiteral("DROP VIEW ") + view);
        if (auto created =
                c.execute(QStringLiteral("CREATE VIEW ") + view + QStringLiteral(" AS ") + topHundredPercent(select));
            !created)
            return data::failure(created.error());
        if (auto granted = c.execute(QStringLiteral("GRANT SELECT, UPDATE, INSERT, DELETE ON ") + view +
                                     QStringLiteral(" TO PUBLIC"));
            !granted)
            return data::failure(granted.error());
        // A view's own ORDER BY orders nothing for its readers on SQL Server.
        return c.select(QStringLiteral("SELECT * FROM ") + view +
                        (orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy));
    });
}

} // namespace qnr::reports
