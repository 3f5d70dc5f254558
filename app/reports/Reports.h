#pragma once

#include "frmPrintings.h"
#include "ReportViews.h"

#include <AppContext.h>

#include <Connection.h>

#include <memory>
#include <optional>
#include <QString>
#include <QStringList>

namespace qnr::reports {

class ReportRenderer;

// The report file a report argument names: a bare name is a standard report of the
// program folder's Reports/StdReports; ".rpt" is added when the last four
// characters hold no ".". Windows separators are taken as the program always wrote
// them.
QString resolveReportPath(const QString& report, const QString& programFolder);

// The report runners of the program: a report file, the view (or table) it reads,
// a title. Failures of the report itself (a file that is not there or cannot be
// read, a view that cannot be read) are said, naming the file; the program goes on.
class ReportRunner {
public:
    explicit ReportRunner(AppContext& context);

    // Opens the report in a new preview among the working windows. `report` becomes
    // the full path used. The rows are read from `table` unless given.
    // `fields` are printed where the report names them (a period, a currency).
    frmPrintings* ShowReport(QString& report, const QString& table, const QString& title,
                             const QString& company = QString(), std::optional<data::RowSet> rows = {},
                             const QHash<QString, QString>& fields = {});
    // Prints page 1 once on the default printer, without a dialog.
    bool PrintReport(QString& report, const QString& table, const QString& title,
                     std::optional<data::RowSet> rows = {});

    // The report laid out for these rows, or nothing (the user has been told why).
    std::shared_ptr<ReportRenderer> prepare(QString& report, const QString& table, const QString& title,
                                            const QString& company, std::optional<data::RowSet> rows,
                                            const QHash<QString, QString>& fields = {});

private:
    AppContext& m_context;
};

} // namespace qnr::reports
