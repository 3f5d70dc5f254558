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

#include <QApplication>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

using namespace qnr;

namespace {

constexpr qint64 kParentLocation = 50000;
constexpr int kChildLocations = 10000;

QStandardItem* childNamed(QStandardItem* node, const QString& text)
{
    for (int i = 0; node && i < node->rowCount(); ++i)
        if (node->child(i)->text() == text)
            return node->child(i);
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const QString folder = bench::benchFolder();
    std::printf("generating 100,000 stock items...\n");
    std::fflush(stdout);
    demo::DemoOptions options = demo::volumeOptions(QDate(2026, 12, 11));
    options.documents = 2000;
    if (auto error = demo::createDemoDatabases(folder, QDir(folder).filePath("drives"), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    bench::Program program(folder);
    const data::Connection& escape = program.connections.escape;

    // A bay of 10,000 bins in the first warehouse.
    escape.execute(QStringLiteral("BEGIN"));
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
    items.resize(1200, 700);
    items.show();
    QApplication::processEvents();
    const QString allItems = stock::allItemsStatement();
    auto readItems = [&] {
        const auto rows = escape.select(allItems);
        benchmark::DoNotOptimize(rows->size());
    };
    bench::registerPair(
        "stock All vs layer read/100000 items", readItems,
        [&] {
            items.FillAllStockItems();
            QApplication::processEvents();
        },
        5);

    // Options: a fresh window for every pair, opened down to the bay (untimed); the
    // click on the bay is timed, until the tree shows its children.
    std::unique_ptr<settings::frmOptions> options_;
    QModelIndex bay;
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
            if (node->rowCount() + options_->tree().pendingChildren(node) != kChildLocations)
                std::abort();
        },
        10, 3,
        [&] {
            options_.reset();
            options_ =
                std::make_unique<settings::frmOptions>(*program.context, settings::optionsStore(*program.context));
            options_->resize(1000, 700);
            options_->pages()->setCurrentIndex(settings::frmOptions::WarehouseLocations);
            options_->show();
            options_->Command9_Click();
            QStandardItem* root = options_->locations()->item(0);
            QStandardItem* warehouse = nullptr;
            for (int i = 0; root && i < root->rowCount(); ++i)
                if (settings::nodeNumber(root->child(i)->data(settings::KeyRole).toString()) == 1)
                    warehouse = root->child(i);
            if (!warehouse) {
                std::fprintf(stderr, "the demo has no warehouse\n");
                std::abort();
            }
            options_->tvwExplorer_NodeClick(warehouse->index());
            QStandardItem* node = childNamed(warehouse, QStringLiteral("Bench bay"));
            if (!node) {
                std::fprintf(stderr, "the bench bay is not in the first warehouse\n");
                std::abort();
            }
            bay = node->index();
            QApplication::processEvents();
        });

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    options_.reset();

    bool ok = true;
    ok &= bench::checkRatio("stock items All / layer read (median of pairs)",
                            bench::pairRatio("stock All vs layer read/100000 items"), 1.5, true);
    ok &= bench::checkRatio("locations tree expand of 10,000 / layer read (median of pairs)",
                            bench::pairRatio("locations tree expand vs layer read/10000 children"), 2.0, true);
    return ok ? 0 : 1;
}
