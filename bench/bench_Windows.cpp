// Working windows against the data layer reading what they show: the stock items
// browser's "All" over 100,000 items, and the options window's locations tree
// expanding a node of 10,000 child locations. A and B run in turns; the ratio is the
// median of the per-pair ratios.
#include "BenchProgram.h"
#include "BenchSupport.h"
#include "SettingsWindows.h"
#include "StockWindows.h"

#include <frmOptions.h>
#include <frmStkItems.h>
#include <LocationTree.h>
#include <OptionsStore.h>
#include <StockStore.h>

#include "DocumentWindows.h"
#include <frmMoves.h>
#include <MovesListPage.h>
#include <ReportList.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

using namespace qnr;

namespace {

// Id of the bay row inserted below; its children take the ids 50001 to 60000 (kParentLocation + 1
// through kParentLocation + kChildLocations).
constexpr qint64 kParentLocation = 50000;
constexpr int kChildLocations = 10000;

// Searches only the direct children of node and returns the first one whose text matches exactly;
// a null node or no match gives nullptr.
QStandardItem* childNamed(QStandardItem* node, const QString& text)
{
    for (int i = 0; node && i < node->rowCount(); ++i)
        if (node->child(i)->text() == text)
            return node->child(i);
    return nullptr;
}

// The peak memory of a program that opens a window and, unless `fill` is
// "none", fills its list: "stock" lists every stock item, "documents" every
// document of the browser's kinds. Prints the rows and the peak in kilobytes.
int memoryChild(const QString& folder, const QString& fill)
{
    bench::Program program(folder);
    int rows = 0;
    // Both "stock" and "stock-empty" open the items window, and only the exact "stock" fills it;
    // any other value opens the documents browser, which only the exact "documents" fills.
    if (fill.startsWith(QLatin1String("stock"))) {
        stock::frmStkItems items(*program.context, stock::stockStores(*program.context));
        items.resize(1200, 700);
        items.show();
        QApplication::processEvents();
        if (fill == QLatin1String("stock")) {
            items.FillAllStockItems();
            // The fill finishes asynchronously: rows are counted only after busy() clears and the
            // pending events have been handled.
            bench::waitUntil([&] { return !items.busy(); });
            QApplication::processEvents();
            rows = items.itemsList()->listModel()->rowCount();
        }
    } else {
        documents::frmMoves browser(*program.context, documents::documentStores(*program.context));
        browser.resize(1200, 700);
        browser.show();
        // The filters are set before the first processEvents, so the window settles with all three
        // kinds and the 2000–2030 range already in place.
        browser.findChild<QRadioButton*>("optAll")->setChecked(true);
        for (const char* box : {"chkSales", "chkDelivery", "chkPurchase"})
            browser.findChild<QCheckBox*>(box)->setChecked(true);
        browser.findChild<QDateTimeEdit*>("DTFrom")->setDate(QDate(2000, 1, 1));
        browser.findChild<QDateTimeEdit*>("DTTo")->setDate(QDate(2030, 12, 31));
        QApplication::processEvents();
        if (fill == QLatin1String("documents")) {
            browser.listPage()->FillMoves();
            QApplication::processEvents();
            rows = browser.documentsList()->listModel()->rowCount();
        }
    }
    // One line, "rows kilobytes", which measureChild reads back as the last line of the child's
    // output.
    std::printf("%d %ld\n", rows, bench::peakKilobytes());
    return 0;
}

// The result of one child run: the rows listed and that process's peak memory.
struct Memory {
    int rows = 0;
    long kilobytes = 0;
};

// Starts this same executable in child mode ("--memory folder fill"), so each peak belongs to a
// process that opened only one window. The output goes to memory.txt in the folder. Only the last
// line is parsed, so earlier output does not matter. Any exit code other than 0, or a line that is
// not exactly two words, aborts the bench.
Memory measureChild(const QString& folder, const QString& fill)
{
    const bench::ProcessRun run =
        bench::runProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder, fill}, {},
                          QDir(folder).filePath(QStringLiteral("memory.txt")));
    QFile out(QDir(folder).filePath(QStringLiteral("memory.txt")));
    out.open(QIODevice::ReadOnly);
    const QList<QByteArray> words = out.readAll().trimmed().split('\n').last().split(' ');
    if (run.exitCode != 0 || words.size() != 2)
        std::abort();
    return {words[0].toInt(), words[1].toLong()};
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, so that the windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Child mode is checked before any database is generated, so the child only opens and measures
    // against the folder it was given.
    if (argc == 4 && QByteArray(argv[1]) == "--memory")
        return memoryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    const QString folder = bench::benchFolder();
    std::printf("generating 100,000 stock items...\n");
    std::fflush(stdout);
    demo::DemoOptions options = demo::volumeOptions(QDate(2026, 12, 11));
    options.documents = 2000;
    // A returned error is printed, and the bench exits with 1 before anything is measured.
    if (auto error = demo::createDemoDatabases(folder, QDir(folder).filePath("drives"), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    bench::Program program(folder);
    // This connection seeds the bay and also serves as the "layer read" side of both pairs, with
    // no window involved.
    const data::Connection& escape = program.connections.escape;

    // A bay of 10,000 bins in the first warehouse.
    escape.execute(QStringLiteral("BEGIN"));
    // The bay has stkSubLocationID 0 in warehouse 1, and each bin points its stkSubLocationID at
    // the bay. All 10,001 inserts share one transaction. Names are padded to five digits: "Bin
    // B-00001" up to "Bin B-10000".
    escape.append(QStringLiteral("qnrStockLocations"),
                  {{QStringLiteral("stkLocationID"), kParentLocation},
                   {QStringLiteral("stkWHCodeID"), 1},
                   {QStringLiteral("stkSubLocationID"), 0},
                   {QStringLiteral("stkLocationName"), QStringLiteral("Bench bay")}});
    for (int i = 1; i <= kChildLocations; ++i)
        escape.append(
            QStringLiteral("qnrStockLocations"),
            {{QStringLiteral("stkLocationID"), kParentLocation + i},
             {QStringLiteral("stkWHCodeID"), 1},
             {QStringLiteral("stkSubLocationID"), kParentLocation},
             {QStringLiteral("stkLocationName"), QStringLiteral("Bin B-%1").arg(i, 5, 10, QLatin1Char('0'))}});
    escape.execute(QStringLiteral("COMMIT"));

    // Stock items: "All" in a window that is open already.
    stock::frmStkItems items(*program.context, stock::stockStores(*program.context));
    // One window serves every iteration, so only the fill is timed and not the window's
    // construction.
    items.resize(1200, 700);
    items.show();
    QApplication::processEvents();
    // Side A runs this statement straight on the connection; DoNotOptimize keeps the row count
    // from being discarded as unused.
    const QString allItems = stock::allItemsStatement();
    auto readItems = [&] {
        const auto rows = escape.select(allItems);
        benchmark::DoNotOptimize(rows->size());
    };
    // The name is the key later passed to pairRatio, so both strings must match exactly.
    bench::registerPair(
        "stock All vs layer read/100000 items", readItems,
        [&] {
            items.FillAllStockItems();
            bench::waitUntil([&] { return !items.busy(); });
            QApplication::processEvents(); // the list painted
        },
        5);

    // Options: a fresh window for every pair, opened down to the bay (untimed); the
    // click on the bay is timed, until the tree shows its children.
    std::unique_ptr<settings::frmOptions> options_;
    QModelIndex bay;
    // The statement for the children of the bay in warehouse 1; the optional is dereferenced
    // without a check.
    const QString childStatement = *settings::childLocationsStatement(1, kParentLocation);
    auto readChildren = [&] {
        const auto rows = escape.select(childStatement);
        benchmark::DoNotOptimize(rows->size());
    };
    bench::registerPair(
        "locations tree expand vs layer read/10000 children", readChildren,
        [&] {
            options_->tvwExplorer_NodeClick(bay);
            QApplication::processEvents();
            // Every child is read and counted; the view holds the first batch of them.
            QStandardItem* node = options_->locations()->itemFromIndex(bay);
            // Aborts instead of reporting a ratio when the loaded rows plus those still pending do
            // not add up to all 10,000 bins.
            if (node->rowCount() + options_->tree().pendingChildren(node) != kChildLocations)
                std::abort();
        },
        10, 3,
        [&] {
            // The old window is destroyed before the new one is built, so two options windows
            // never exist at once.
            options_.reset();
            options_ =
                std::make_unique<settings::frmOptions>(*program.context, settings::optionsStore(*program.context));
            options_->resize(1000, 700);
            options_->pages()->setCurrentIndex(settings::frmOptions::WarehouseLocations);
            options_->show();
            options_->Command9_Click();
            QStandardItem* root = options_->locations()->item(0);
            QStandardItem* warehouse = nullptr;
            // Picks the root child whose KeyRole key has node number 1, the warehouse the bay was
            // inserted into. If several children match, the last one is kept.
            for (int i = 0; root && i < root->rowCount(); ++i)
                if (settings::nodeNumber(root->child(i)->data(settings::KeyRole).toString()) == 1)
                    warehouse = root->child(i);
            if (!warehouse) {
                std::fprintf(stderr, "the demo has no warehouse\n");
                std::abort();
            }
            // The warehouse is clicked, untimed, before its children are searched for "Bench bay".
            options_->tvwExplorer_NodeClick(warehouse->index());
            QStandardItem* node = childNamed(warehouse, QStringLiteral("Bench bay"));
            if (!node) {
                std::fprintf(stderr, "the bench bay is not in the first warehouse\n");
                std::abort();
            }
            // Saved for the timed lambda, which clicks this index.
            bay = node->index();
            QApplication::processEvents();
        });

    // All pairs are registered above, so they run inside RunSpecifiedBenchmarks.
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Closes the last options window before the memory part begins.
    options_.reset();

    // Memory per listed row: "All" over a million stock items against the
    // documents browser listing over 100,000 documents, each above the same
    // window open without rows, each in a program of its own.
    std::printf("generating 1,000,000 stock items...\n");
    std::fflush(stdout);
    // A separate folder, so the 100,000-item databases above stay as they are.
    const QString million = QDir(folder).filePath(QStringLiteral("million"));
    demo::DemoOptions big = demo::volumeOptions(QDate(2026, 12, 11));
    big.stockItems = 1000000;
    if (auto error = demo::createDemoDatabases(million, QDir(million).filePath("drives"), big)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    // Each "-empty" run opens the same window without rows. Subtracting it leaves only what the
    // listed rows cost.
    const Memory stockBase = measureChild(million, QStringLiteral("stock-empty"));
    const Memory stockAll = measureChild(million, QStringLiteral("stock"));
    const Memory documentsBase = measureChild(million, QStringLiteral("documents-empty"));
    const Memory documentsAll = measureChild(million, QStringLiteral("documents"));
    // For example, 600,000 KB with rows against a base of 100,000 KB over 1,000,000 rows gives
    // 500,000 × 1024 / 1,000,000 = 512 bytes a row.
    const double stockPerRow = double(stockAll.kilobytes - stockBase.kilobytes) * 1024 / stockAll.rows;
    const double documentsPerRow = double(documentsAll.kilobytes - documentsBase.kilobytes) * 1024 / documentsAll.rows;
    std::printf("stock All: %d rows, %.0f MB peak, %.0f bytes a row; documents: %d rows, %.0f MB peak, %.0f bytes a "
                "row\n",
                stockAll.rows, stockAll.kilobytes / 1024.0, stockPerRow, documentsAll.rows,
                documentsAll.kilobytes / 1024.0, documentsPerRow);
    bool ok = true;
    // `&=` is not short-circuited, so every check runs and prints even after one fails; any
    // failure makes the exit code 1.
    ok &= bench::checkRatio("stock All memory a row / documents list memory a row", stockPerRow / documentsPerRow, 1.2,
                            true);
    ok &= bench::checkRatio("stock items All / layer read (median of pairs)",
                            bench::pairRatio("stock All vs layer read/100000 items"), 1.5, true);
    ok &= bench::checkRatio("locations tree expand of 10,000 / layer read (median of pairs)",
                            bench::pairRatio("locations tree expand vs layer read/10000 children"), 2.0, true);
    return ok ? 0 : 1;
}
