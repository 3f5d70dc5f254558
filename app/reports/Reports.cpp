/*
 * Finds a report file, parses it, gathers its rows and report-wide fields into a ReportData, and
 * hands both to a ReportRenderer. ShowReport puts that renderer into a preview window, and
 * PrintReport sends it to the default printer. Both go through prepare, which tells the user about
 * each failure through the dialogs service and returns null, so callers only need to test the
 * pointer. The report argument is rewritten in place to the path actually used.
 */
#include "Reports.h"

#include "ReportRenderer.h"

#include <AppInfo.h>
#include <Formatting.h>
#include <INIhandling.h>
#include <Messages.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace qnr::reports {

// Example: "Sales" with the folder "C:/prog" becomes "C:/prog/Reports/StdReports/Sales.rpt", while
// "a\\b.rpt" keeps its name and only gets forward slashes. Only the last four characters are
// looked at, so "x.pdf" keeps its extension. Trimming happens only when ".rpt" is added.
QString resolveReportPath(const QString& report, const QString& programFolder)
{
    QString path = report;
    if (!path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/')))
        path = programFolder + QStringLiteral("/Reports/StdReports/") + path;
    if (!path.right(4).contains(QLatin1Char('.')))
        path = path.trimmed() + QStringLiteral(".rpt");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

ReportRunner::ReportRunner(AppContext& context)
    : m_context(context)
{
}

std::shared_ptr<ReportRenderer> ReportRunner::prepare(QString& report, const QString& table, const QString& title,
                                                      const QString& company, std::optional<data::RowSet> rows,
                                                      const QHash<QString, QString>& fields)
{
    Dialogs& dialogs = m_context.services.dialogs;
    // The resolved path is passed through locateReportFile with the program and installed report
    // folders. `report` keeps the result, so every message and the caller name that file.
    report = locateReportFile(resolveReportPath(report, m_context.programFolder), m_context.programFolder,
                              installedReportsFolder());
    if (!FileExists(report)) {
        dialogs.show(msg::reportFileMissing(report));
        return nullptr;
    }
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs.show(msg::reportFailed(report, file.errorString()));
        return nullptr;
    }
    auto parsed = parseReportTemplate(QString::fromUtf8(file.readAll()));
    if (!parsed) {
        dialogs.show(msg::reportFailed(report, parsed.error()));
        return nullptr;
    }
    // Rows that are given are used as they are; otherwise everything in `table` is read on the
    // escape connection.
    if (!rows) {
        auto read = m_context.connections.escape.select(QStringLiteral("SELECT * FROM ") + table);
        if (!read) {
            dialogs.show(msg::reportFailed(report, read.error().description));
            return nullptr;
        }
        rows = std::move(*read);
    }
    ReportData data = ReportData::fromRows(*rows);
    // The first row's values are fields of the whole report too (a label prints one
    // row, in its parts and its barcode).
    if (!data.rows.empty())
        for (int c = 0; c < data.columns.size(); ++c)
            data.fields.insert(data.columns[c], data.rows.front().value(c));
    // Fields are inserted in this order: first-row columns, then title, company and date, then the
    // caller's fields.
    data.fields.insert(QStringLiteral("Header"), title);
    data.fields.insert(QStringLiteral("eteria"), company);
    data.fields.insert(QStringLiteral("date"), formatDate(m_context.services.clock.now().date()));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        data.fields.insert(it.key(), it.value());
    // A template that names a provider needs it to be registered in the context. The provider then
    // gets the ReportData to add fields before the renderer takes it.
    if (!parsed->provider.isEmpty()) {
        const ReportProvider* provider =
            m_context.reportProviders ? m_context.reportProviders->find(parsed->provider) : nullptr;
        if (!provider) {
            dialogs.show(msg::reportFailed(
                report, QStringLiteral("no computation \"%1\" in this program").arg(parsed->provider)));
            return nullptr;
        }
        (*provider)(data);
    }
    // The renderer owns the template and data moved into it. It is shared so that the preview
    // window and its page view can both hold it.
    return std::make_shared<ReportRenderer>(std::move(*parsed), std::move(data));
}

frmPrintings* ReportRunner::ShowReport(QString& report, const QString& table, const QString& title,
                                       const QString& company, std::optional<data::RowSet> rows,
                                       const QHash<QString, QString>& fields)
{
    // The wait cursor covers reading, parsing and layout, and is restored on the failure path as
    // well as the success path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto renderer = prepare(report, table, title, company, std::move(rows), fields);
    if (!renderer) {
        QApplication::restoreOverrideCursor();
        return nullptr;
    }
    auto* preview = new frmPrintings(m_context.services);
    preview->setWindowTitle(title);
    preview->setProperty("tag", table);
    // The pages before the window shows: its scroll bars are then in place when
    // the first page is painted, which is painted once.
    preview->setReportSourceObject(std::move(renderer));
    // With a host, the preview becomes one of its child windows. Otherwise it stands alone and
    // deletes itself when closed.
    if (m_context.host) {
        m_context.host->showChild(preview);
    } else {
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
    }
    QApplication::restoreOverrideCursor();
    return preview;
}

bool ReportRunner::PrintReport(QString& report, const QString& table, const QString& title,
                               std::optional<data::RowSet> rows)
{
    auto renderer = prepare(report, table, title, QString(), std::move(rows));
    if (!renderer)
        return false;
    // An empty default printer name means none is set up; the user is told and nothing prints.
    const QString printerName = QPrinterInfo::defaultPrinterName();
    if (printerName.isEmpty()) {
        m_context.services.dialogs.show(msg::noPrinter());
        return false;
    }
    // One uncollated copy goes to the default printer. The renderer's print lays the pages out
    // again at this printer's resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setDocName(title.isEmpty() ? QFileInfo(report).completeBaseName() : title);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    // Our own painting: only page 1 is painted, whatever the report holds.
    if (!renderer->print(printer, 1, 1)) {
        m_context.services.dialogs.show(msg::printFailed(printerName));
        return false;
    }
    return true;
}

} // namespace qnr::reports
