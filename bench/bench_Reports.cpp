// The account balance statement of 1,000 lines: laid out and shown in the print
// preview, against Qt's text engine laying out the same rows as one plain HTML
// table in pages and painting its first page. Then the volume demo's largest account balance as a user makes
// it in the window (the statement read, laid out, shown in the preview with its
// first page painted) against the data layer's plain read of that counterparty's
// ledger lines. A and B run in turns; the ratio is the median of the per-pair
// ratios.
#include "BenchProgram.h"
#include "BenchSupport.h"

#include "DocumentWindows.h"

#include <AccountBalance.h>
#include <Form1.h>
#include <frmPrintings.h>
#include <Reports.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QPainter>
#include <QPushButton>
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

// The rows as Qt's text engine shows them: one HTML table laid out in A4 pages
// and its first page painted, as a preview shows it before the user pages on.
void qtHtmlTable(const data::RowSet& rows, QImage& firstPage)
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
    // A4 at the screen's 96 dpi, as the preview shows it.
    const QSizeF page(794, 1123);
    document.setPageSize(page);
    if (document.pageCount() < 2)
        std::abort();
    firstPage.fill(Qt::white);
    QPainter painter(&firstPage);
    document.drawContents(&painter, QRectF(QPointF(0, 0), page));
}

// A program folder with the demo databases and the account balance's report.
bool demoFolder(const QString& folder, const demo::DemoOptions& options)
{
    if (auto error = demo::createDemoDatabases(folder, QDir(folder).filePath("drives"), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return false;
    }
    QDir().mkpath(folder + "/Reports");
    return QFile::copy(QStringLiteral(QUINOR_SOURCE_DIR "/app/reports/Reports/LgKrtSy1.rpt"),
                       folder + "/Reports/LgKrtSy1.rpt");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = bench::benchFolder();
    if (!demoFolder(folder, demo::DemoOptions{}))
        return 1;
    bench::Program program(folder);
    documents::addAccountBalanceReport(program.reports);
    const data::RowSet rows = statementRows();
    QImage firstPage(794, 1123, QImage::Format_ARGB32_Premultiplied);

    std::unique_ptr<QWidget> preview;
    bench::registerPair(
        "statement preview vs Qt HTML table first page/1000 lines", [&] { qtHtmlTable(rows, firstPage); },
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

    // The volume demo's largest statement, in the window.
    std::printf("generating the --volume demo...\n");
    std::fflush(stdout);
    const QString volume = QDir(folder).filePath(QStringLiteral("volume"));
    if (!demoFolder(volume, demo::volumeOptions(QDate(2026, 12, 11))))
        return 1;
    bench::Program big(volume);
    documents::addAccountBalanceReport(big.reports);
    const auto largest = big.connections.escape.select(
        QStringLiteral("SELECT TOP 1 LogId, COUNT(*) AS N FROM LgMoves WHERE ISNULL(LgMvCanceled, 0) = 0 GROUP BY "
                       "LogId ORDER BY COUNT(*) DESC, LogId"));
    const QString logId = largest->row(0).text(0);
    const QString ledger = QStringLiteral("SELECT * FROM LgMoves WHERE LogId = ") + logId;
    std::printf("the largest ledger: %s lines\n", qPrintable(largest->row(0).text(1)));
    documents::Form1 balance(*big.context, documents::documentStores(*big.context));
    balance.resize(700, 400);
    balance.show();
    auto* clients = balance.findChild<QComboBox*>(QStringLiteral("cmbEscClients"));
    for (int i = 0; i < clients->count(); ++i)
        if (clients->itemText(i).endsWith(QLatin1Char('(') + logId + QLatin1Char(')')))
            clients->setCurrentIndex(i);
    auto* print = balance.findChild<QPushButton*>(QStringLiteral("Command1"));
    QApplication::processEvents();
    bench::registerPair(
        "largest account balance in the preview vs layer read of its ledger",
        [&] {
            const auto rows = big.connections.escape.select(ledger);
            benchmark::DoNotOptimize(rows->size());
        },
        [&] {
            print->click();
            bench::waitUntil([&] { return !balance.busy(); });
            if (!balance.lastPreview() || balance.lastPreview()->pageCount() < 10)
                std::abort();
            QApplication::processEvents(); // the first page painted
        },
        5, 3, [&] { delete balance.lastPreview(); });

    // Where the time goes: the statement read on the program's connection, and on
    // a connection of its own as the window reads it.
    const QDateTime from = balance.findChild<QDateTimeEdit*>(QStringLiteral("DTFrom"))->dateTime();
    const QDateTime to = balance.findChild<QDateTimeEdit*>(QStringLiteral("DTTo"))->dateTime();
    const documents::AccountBalance store(big.connections.escape);
    const auto layerRead = [&] {
        const auto rows = big.connections.escape.select(ledger);
        benchmark::DoNotOptimize(rows->size());
    };
    bench::registerPair(
        "largest account balance: the statement read vs layer read", layerRead,
        [&] {
            if (!store.statement(logId, from, to, std::nullopt))
                std::abort();
        },
        5, 3);
    bench::registerPair(
        "largest account balance: the statement read apart vs layer read", layerRead,
        [&] {
            if (!store.statementApart(logId, from, to, std::nullopt))
                std::abort();
        },
        5, 3);

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    preview.reset();

    const std::string name = "statement preview vs Qt HTML table first page/1000 lines";
    std::printf("Qt HTML table laid out, first page painted %.1f ms, statement in the preview %.1f ms\n",
                bench::pairSecondsA(name) * 1e3, bench::pairSecondsB(name) * 1e3);
    bool ok = bench::checkRatio("statement ready in the preview / Qt HTML table first page (median of pairs)",
                                bench::pairRatio(name), 1.0, true);
    const std::string largestName = "largest account balance in the preview vs layer read of its ledger";
    std::printf("layer read of the ledger %.1f ms, the statement in the preview %.1f ms\n",
                bench::pairSecondsA(largestName) * 1e3, bench::pairSecondsB(largestName) * 1e3);
    ok &= bench::checkRatio("largest statement in the preview / layer read of its ledger (median of pairs)",
                            bench::pairRatio(largestName), 3.0, true);
    return ok ? 0 : 1;
}
