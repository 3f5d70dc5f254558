// The shared report list against the plain alternatives: filling it with 100,000
// rows of 5 columns and showing them, against building the same rows in memory,
// and a QTreeWidget filled item by item against the list. A and B run in turns;
// the ratio is the median of the per-pair ratios.
#include "BenchSupport.h"

#include <ReportList.h>

#include <QApplication>
#include <QTreeWidget>

using namespace qnr;

namespace {

constexpr int kRows = 100000;
const std::vector<ReportColumn> kColumns{
    {"Code", 0.15}, {"Part Number", 0.25}, {"Description", 0.35}, {"Kind", 0.1}, {"Stock", 0.15}};

// The texts as a window has them after reading its rows: every row its own strings.
std::vector<QStringList> sourceTexts()
{
    std::vector<QStringList> t;
    t.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        t.push_back({QStringLiteral("ST%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("MS21042L%1-%2").arg(i % 97).arg(i),
                     QStringLiteral("NUT, SELF-LOCKING, HEXAGON %1").arg(i), QString::number(i % 7),
                     QStringLiteral("%1.00").arg(i % 5000)});
    return t;
}

const std::vector<QStringList>& sharedTexts()
{
    static const std::vector<QStringList> texts = sourceTexts();
    return texts;
}

// Baseline: the rows built as plain structures.
std::vector<ReportRow> buildRows()
{
    const std::vector<QStringList>& texts = sharedTexts();
    std::vector<ReportRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QStringList& t = texts[size_t(i)];
        rows.push_back(ReportRow{{t[0], t[1], t[2], t[3], t[4]}, qlonglong(i), {}, {}});
    }
    return rows;
}

// The list's own way: cells written straight into its store.
ReportRows writeRows()
{
    const std::vector<QStringList>& texts = sharedTexts();
    ReportRows rows;
    rows.reserve(kRows, 5);
    for (int i = 0; i < kRows; ++i) {
        const QStringList& t = texts[size_t(i)];
        rows.beginRow();
        for (const QString& cell : t)
            rows.addCell(cell);
        rows.endRowWithId(i);
    }
    return rows;
}

ReportListView* g_list = nullptr;
QTreeWidget* g_tree = nullptr;

void buildOnly()
{
    std::vector<ReportRow> rows = buildRows();
    benchmark::DoNotOptimize(rows.data());
}

// A window's list exists already; every load empties it and fills it again.
void fillList()
{
    g_list->listModel()->clear();
    g_list->listModel()->appendRows(writeRows());
    QApplication::processEvents(); // lays out and paints the rows on view
    benchmark::DoNotOptimize(g_list->listModel()->rowCount());
}

void fillTree()
{
    g_tree->clear();
    const std::vector<QStringList>& texts = sharedTexts();
    // As list views are filled one item at a time: add the item, then its cells.
    for (int i = 0; i < kRows; ++i) {
        auto* item = new QTreeWidgetItem(g_tree);
        const QStringList& t = texts[size_t(i)];
        for (int c = 0; c < t.size(); ++c)
            item->setText(c, t[c]);
        item->setData(0, Qt::UserRole, qlonglong(i));
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(g_tree->topLevelItemCount());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Memory held by a filled list of texts made per row.
    long listKilobytes = 0;
    {
        // The texts come first: the baseline holds them, the growth is the list's.
        const std::vector<QStringList> texts = sourceTexts();
        const long before = bench::residentKilobytes();
        ReportListView list;
        list.setColumns(kColumns);
        ReportRows rows;
        for (int i = 0; i < kRows; ++i) {
            rows.beginRow();
            for (const QString& cell : texts[size_t(i)])
                rows.addCell(cell);
            rows.endRow(qlonglong(i));
        }
        list.listModel()->appendRows(std::move(rows));
        listKilobytes = bench::residentKilobytes() - before;
    }

    sharedTexts();
    ReportListView list;
    list.resize(900, 600);
    list.setColumns(kColumns);
    list.show();
    QTreeWidget tree;
    tree.resize(900, 600);
    tree.setColumnCount(5);
    tree.show();
    QApplication::processEvents();
    g_list = &list;
    g_tree = &tree;

    bench::registerPair("report list fill vs building rows/100000", buildOnly, fillList, 5);
    bench::registerPair("tree widget vs report list fill/100000", fillList, fillTree, 2, 3);

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bool ok = true;
    ok &= bench::checkRatio("report list fill and show / building the rows (median of pairs)",
                            bench::pairRatio("report list fill vs building rows/100000"), 1.5, true);
    ok &= bench::checkRatio("tree widget item by item / report list fill (median of pairs)",
                            bench::pairRatio("tree widget vs report list fill/100000"), 10.0, false);
    ok &= bench::checkRatio("memory of 100,000 rows with their own texts (MB)", listKilobytes / 1024.0, 100.0, true);
    return ok ? 0 : 1;
}
