// The account balance statement of 1,000 lines: laid out and shown in the print
// preview, against Qt's text engine printing the same rows as one plain HTML table
// to a PDF file. A and B run in turns; the ratio is the median of the per-pair ratios.
#include "BenchProgram.h"
#include "BenchSupport.h"

#include <AccountBalance.h>
#include <frmPrintings.h>
#include <Reports.h>

#include <QApplication>
#include <QPdfWriter>
#include <QTextDocument>

using namespace qnr;

namespace {

constexpr int kLines = 1000;

data::RowSet statementRows()
{
    data::RowSet rows(
        {"LgMvDate", "LgMvParast", "ParastNum", "LgMvAitiol", "LgMvDebit", "LgMvCredit", "PrevDebits", "PrevCredits"});
    for (int i = 0; i < kLines; ++i) {
        rows.addText(QDate(2026, 1, 1).addDays(i % 340).toString(QStringLiteral("yyyy-MM-dd")) +
                     QStringLiteral(" 10:00:00"));
        rows.addText(i % 3 ? QStringLiteral("Sales Invoice") : QStringLiteral("Cash Receipt"));
        rows.addText(QStringLiteral("A %1").arg(1000 + i));
        rows.addText(QStringLiteral("Parts for work order WO-%1, hangar 2").arg(5000 + i));
        rows.addReal(i % 3 ? 1234.5 + i : 0.0);
        rows.addReal(i % 3 ? 0.0 : 2000.0 + i);
        rows.addReal(15000.0);
        rows.addReal(12000.0);
    }
    return rows;
}

// The rows as Qt's text engine prints them: one HTML table, to a PDF file.
void qtHtmlTable(const data::RowSet& rows, const QString& path)
{
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>"
                                  "<th>Date</th><th>Kind</th><th>Number</th><th>Reason</th><th>Debit</th>"
                                  "<th>Credit</th><th>Balance</th></tr></thead>");
    double balance = 0;
    for (const data::Row row : rows) {
        balance += row.number(4) - row.number(5);
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td align=\"right\">%5</td>"
                               "<td align=\"right\">%6</td><td align=\"right\">%7</td></tr>")
                    .arg(row.text(0).left(10), row.text(1), row.text(2), row.text(3).toHtmlEscaped(),
                         QString::number(row.number(4), 'f', 2), QString::number(row.number(5), 'f', 2),
                         QString::number(balance, 'f', 2));
    }
    html += QStringLiteral("</table>");
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    document.setHtml(html);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    document.print(&writer);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = bench::benchFolder();
    if (auto error = demo::createDemoDatabases(folder, QDir(folder).filePath("drives"), demo::DemoOptions{})) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    QDir().mkpath(folder + "/Reports");
    QFile::copy(QStringLiteral(QUINOR_SOURCE_DIR "/app/reports/Reports/LgKrtSy1.rpt"),
                folder + "/Reports/LgKrtSy1.rpt");
    bench::Program program(folder);
    documents::addAccountBalanceReport(program.reports);
    const data::RowSet rows = statementRows();
    const QString pdf = QDir(folder).filePath("html-table.pdf");

    std::unique_ptr<QWidget> preview;
    bench::registerPair(
        "statement preview vs Qt HTML table to PDF/1000 lines", [&] { qtHtmlTable(rows, pdf); },
        [&] {
            QString report = folder + QString::fromLatin1(documents::kAccountBalanceReport);
            auto* shown = reports::ReportRunner(*program.context)
                              .ShowReport(report, QString::fromLatin1(documents::kAccountBalanceView),
                                          QString::fromLatin1(documents::kAccountBalanceTitle),
                                          QStringLiteral("AEGEAN TECHNICS S.A."), rows,
                                          {{QStringLiteral("currency"), QStringLiteral("all")}});
            if (!shown)
                std::abort();
            preview.reset(shown);
            QApplication::processEvents(); // the first page painted
        },
        5, 3, [&] { preview.reset(); });

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    preview.reset();

    const std::string name = "statement preview vs Qt HTML table to PDF/1000 lines";
    std::printf("Qt HTML table to PDF %.1f ms, statement in the preview %.1f ms\n", bench::pairSecondsA(name) * 1e3,
                bench::pairSecondsB(name) * 1e3);
    const bool ok = bench::checkRatio("statement ready in the preview / Qt HTML table to PDF (median of pairs)",
                                      bench::pairRatio(name), 1.0, true);
    return ok ? 0 : 1;
}
