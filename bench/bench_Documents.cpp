// The documents browser: its list filled with over 100,000 documents against the
// data layer merely reading them (first load in a new window and reload), the
// memory of the whole program holding such a list, and every pass of a fill
// measured at 10,000, 100,000 and 1,000,000 rows.
#include "BenchProgram.h"
#include "BenchSupport.h"
#include "DocumentWindows.h"

#include <AppContext.h>
#include <DemoData.h>
#include <DocumentRows.h>
#include <frmMoves.h>
#include <ListUtilities.h>
#include <MovesListPage.h>
#include <MovesQueries.h>
#include <ReportList.h>

#include <chrono>
#include <map>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QRadioButton>

using namespace qnr;

namespace {

const QDate kFrom(2020, 1, 1);
const QDate kTo(2026, 12, 31);

// A browser set to list every invoice and delivery note of the years.
std::unique_ptr<documents::frmMoves> browser(AppContext& context)
{
    auto window = std::make_unique<documents::frmMoves>(context, documents::documentStores(context));
    window->resize(1000, 700);
    window->show();
    window->findChild<QRadioButton*>("optAll")->setChecked(true);
    for (const char* box : {"chkSales", "chkDelivery", "chkPurchase"})
        window->findChild<QCheckBox*>(box)->setChecked(true);
    window->findChild<QDateTimeEdit*>("DTFrom")->setDate(kFrom);
    window->findChild<QDateTimeEdit*>("DTTo")->setDate(kTo);
    QApplication::processEvents();
    return window;
}

QString statement()
{
    return documents::movesStatement(documents::documentCodes(true, true, true), kFrom, kTo);
}

// The memory of a whole program that lists the documents twice, as a user reloads.
int memoryChild(const QString& folder)
{
    bench::Program program(folder);
    auto window = browser(*program.context);
    window->listPage()->FillMoves();
    QApplication::processEvents();
    window->listPage()->FillMoves();
    QApplication::processEvents();
    std::printf("%d rows listed, peak %.1f MB\n", window->documentsList()->listModel()->rowCount(),
                bench::peakKilobytes() / 1024.0);
    return 0;
}

// A result like the browser's, of n documents, built in memory.
data::RowSet syntheticMoves(int n)
{
    data::RowSet rows({"MvId", "LogId", "MvDate", "ParastCod", "MvSeira", "MvArpar", "MvParastTitle", "MvAitiol",
                       "MvEpon", "MvTotal", "CurrExcRate", "qnrCMR", "qnrDocDetails", "qnrQuote"});
    for (int i = 0; i < n; ++i) {
        rows.addInteger(19031863733006LL + i * 131);
        rows.addInteger(15072885938001LL + i % 400);
        rows.addUtf8("2025-03-14 10:22:31", 19);
        rows.addUtf8("CINV", 4);
        rows.addUtf8("A", 1);
        const QByteArray number = QByteArray::number(i + 1);
        rows.addUtf8(number.constData(), number.size());
        rows.addUtf8("Sales Invoice", 13);
        rows.addUtf8("Sale of parts", 13);
        rows.addUtf8("AEGEAN TECHNICS S.A.", 20);
        rows.addReal(1234.5 + i % 1000);
        rows.addReal(1.95583);
        if (i % 4)
            rows.addInteger(i % 2);
        else
            rows.addNull();
        if (i % 3)
            rows.addInteger(1);
        else
            rows.addNull();
        rows.addNull();
    }
    return rows;
}

// The memory of a whole program holding a list of n documents, written in chunks
// as a read streams them, so only the list grows.
int listMemoryChild(int n)
{
    ReportListView list;
    list.resize(1000, 600);
    list.setColumns(documents::movesColumns());
    ReportRows rows;
    const AmountFormat amounts;
    for (int done = 0; done < n; done += 10000) {
        const data::RowSet chunk = syntheticMoves(std::min(10000, n - done));
        const documents::MovesColumns columns(chunk);
        for (const data::Row row : chunk)
            documents::writeMovesRow(rows, row, columns, amounts);
    }
    list.listModel()->appendRows(std::move(rows));
    std::printf("%d rows, peak %.1f MB\n", list.listModel()->rowCount(), bench::peakKilobytes() / 1024.0);
    return 0;
}

// Seconds per row of each pass of a fill, by size.
std::map<std::string, std::map<int, double>> g_perRow;

// Every pass of a fill at 10,000, 100,000 and 1,000,000 rows. The sizes take turns
// within each iteration, so a busy moment of the machine falls on all of them, and
// the best of the iterations counts.
void BM_FillPasses(benchmark::State& state)
{
    const std::vector<int> sizes{10000, 100000, 1000000};
    std::map<int, data::RowSet> sources;
    for (const int n : sizes)
        sources.emplace(n, syntheticMoves(n));
    ReportListView list;
    list.resize(1000, 600);
    list.setColumns(documents::movesColumns());
    list.show();
    QApplication::processEvents();
    auto time = [](auto&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::map<std::pair<std::string, int>, double> best;
    auto keep = [&](const char* pass, int n, double seconds) {
        double& b = best[{pass, n}];
        b = b == 0 ? seconds : std::min(b, seconds);
    };
    for (auto _ : state) {
        for (const int n : sizes) {
            const data::RowSet& source = sources.at(n);
            ReportRows rows;
            keep("rows", n, time([&] {
                     const documents::MovesColumns columns(source);
                     const AmountFormat amounts;
                     rows.reserve(n, 11);
                     for (const data::Row row : source)
                         documents::writeMovesRow(rows, row, columns, amounts);
                 }));
            keep("append", n, time([&] { list.listModel()->appendRows(std::move(rows)); }));
            keep("fit", n, time([&] { list.fitColumnsToContents(); }));
            keep("select last red", n, time([&] { SelectLastRowOfColor(&list, documents::kNoDetailsColor); }));
            keep("paint", n, time([&] { QApplication::processEvents(); }));
            keep("clear", n, time([&] { list.listModel()->clear(); }));
        }
    }
    for (const auto& [key, seconds] : best)
        g_perRow[key.first][key.second] = seconds / key.second;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc == 3 && QByteArray(argv[1]) == "--memory")
        return memoryChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--list-memory")
        return listMemoryChild(QByteArray(argv[2]).toInt());

    const QString folder = bench::benchFolder();
    std::printf("generating the --volume demo documents...\n");
    std::fflush(stdout);
    if (auto error = demo::createDemoDatabases(folder, QDir(folder).filePath("drives"),
                                               demo::volumeOptions(QDate(2026, 12, 11)))) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    bench::Program program(folder);
    const QString sql = statement();
    const int listed = program.connections.escape.select(sql)->size();
    std::printf("%d documents of the listed kinds\n", listed);

    auto reloaded = browser(*program.context);
    reloaded->listPage()->FillMoves();
    auto layerRead = [&] {
        const auto rows = program.connections.escape.select(sql);
        benchmark::DoNotOptimize(rows->size());
    };
    bench::registerPair(
        "documents list reload vs layer read", layerRead,
        [&] {
            reloaded->listPage()->FillMoves();
            QApplication::processEvents();
        },
        5);
    std::unique_ptr<documents::frmMoves> fresh;
    bench::registerPair(
        "documents list first load vs layer read", layerRead,
        [&] {
            fresh->listPage()->FillMoves();
            QApplication::processEvents();
        },
        3, 3,
        [&] {
            fresh.reset();
            fresh = browser(*program.context);
        });
    benchmark::RegisterBenchmark("BM_FillPasses", BM_FillPasses)->Iterations(5)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    fresh.reset();

    bool ok = true;
    ok &= bench::checkRatio("documents list reload / layer read (median of pairs)",
                            bench::pairRatio("documents list reload vs layer read"), 2.0, true);
    ok &= bench::checkRatio("documents list first load / layer read (median of pairs)",
                            bench::pairRatio("documents list first load vs layer read"), 2.0, true);
    for (const auto& [pass, bySize] : g_perRow) {
        for (const auto& [n, perRow] : bySize)
            std::printf("  %-16s %8d rows: %7.3f us a row\n", pass.c_str(), n, perRow * 1e6);
        // Worse than linear shows as a cost per row that grows with the size: the
        // largest growth from a smaller size to a larger one. A pass of constant
        // cost (painting the visible rows) gets cheaper per row, which is fine.
        // Passes that cost next to nothing are measured against a floor of 0.05 us a row.
        double growth = 0;
        for (auto small = bySize.begin(); small != bySize.end(); ++small)
            for (auto large = std::next(small); large != bySize.end(); ++large)
                growth = std::max(growth, std::max(large->second, 5e-8) / std::max(small->second, 5e-8));
        ok &= bench::checkRatio(("cost per row growth with size: " + pass).c_str(), growth, 1.3, true);
    }
    const bench::ProcessRun memory =
        bench::runProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder},
                          {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    std::printf("%d documents listed twice: whole program peak %.1f MB\n", listed, memory.peakKilobytes / 1024.0);
    ok &= bench::checkRatio("whole program peak with the list (MB)", memory.peakKilobytes / 1024.0, 120.0, true);
    const auto listPeak = [](int n) {
        return bench::runProcess(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--list-memory"), QString::number(n)},
                                 {QStringLiteral("QT_QPA_PLATFORM=offscreen")})
            .peakKilobytes;
    };
    const long at100k = listPeak(100000);
    const long at1m = listPeak(1000000);
    std::printf("whole program peak with a list of 100,000: %.1f MB, of 1,000,000: %.1f MB\n", at100k / 1024.0,
                at1m / 1024.0);
    ok &= bench::checkRatio("peak with 1,000,000 / with 100,000 documents", double(at1m) / double(at100k), 10.0, true);
    return ok ? 0 : 1;
}
