// The paperwork pack of a goods-in note of 200 certificates, made by the pack the
// window makes (contents pages drawn, merged with the certificates and stamped
// with the watermark in one write), against one qpdf command that gives the same
// pack from the same files (qpdf --empty --pages contents certificates -- --overlay
// stamp.pdf --repeat=1 -- out.pdf). A and B run in turns; the ratio is the median
// of the per-pair ratios. Then, while the pack is made away from the GUI thread
// as the window makes it, how late a timer on the GUI thread fires: the window's
// answer to a repaint.
#include "BenchSupport.h"

#include <BackgroundTask.h>
#include <CertificatesStore.h>
#include <PaperworkPack.h>
#include <PdfMerger.h>
#include <PdfPages.h>

#include <algorithm>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>

using namespace qnr;
using namespace qnr::stock;

namespace {

constexpr int kCertificates = 200;
QString g_folder;
std::vector<NoteItem> g_items;
QStringList g_certificates;
const QString kWatermark = QStringLiteral("TRUE COPY OF THE ORIGINAL - GIN200/26 - 11/12/2026");

QString file(const QString& name)
{
    return QDir(g_folder).filePath(name);
}

// A certificate as suppliers send them: one A4 page of form text.
void writeCertificate(const QString& path, int n)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    painter.drawText(200, 300, QStringLiteral("AUTHORIZED RELEASE CERTIFICATE  EASA FORM 1  No. C-%1").arg(n));
    for (int line = 0; line < 40; ++line)
        painter.drawText(200, 500 + line * 70,
                         QStringLiteral("Item %1  Part MS21042L3-%2  Qty %3  Status NEW  Remarks: batch B%4")
                             .arg(line + 1)
                             .arg(n)
                             .arg(line % 7 + 1)
                             .arg(n * 100 + line));
    painter.drawRect(150, 200, 2200, 3200);
}

NoteHeader note()
{
    return {QStringLiteral("200"), QDate(2026, 12, 11), QStringLiteral("GIN200/26 - VUZA"),
            QStringLiteral("AEGEAN TECHNICS S.A.")};
}

// The window's way: contents, merge and watermark, one write.
void programPack()
{
    PaperworkPack pack(note(), g_items, g_certificates, QDate(2026, 12, 11));
    if (!pack.writeContents(file(QStringLiteral("ToC_Certs.pdf"))))
        std::abort();
    NoProgress quiet;
    if (!pack.open(file(QStringLiteral("ToC_Certs.pdf")), quiet).empty())
        std::abort();
    if (!pack.write(file(QStringLiteral("Paperwork.pdf")), true, quiet))
        std::abort();
}

// One qpdf command, with the contents and the stamp made beforehand.
void commandLinePack()
{
    QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages"), file(QStringLiteral("toc-cli.pdf"))};
    arguments << g_certificates << QStringLiteral("--") << QStringLiteral("--overlay")
              << file(QStringLiteral("stamp.pdf")) << QStringLiteral("--repeat=1") << QStringLiteral("--")
              << file(QStringLiteral("out-cli.pdf"));
    if (bench::runProcess(QStringLiteral("/usr/bin/qpdf"), arguments).exitCode != 0)
        std::abort();
}

// The latest a 10 ms timer on the GUI thread fired while the pack was made on a
// pool thread, in milliseconds.
double latenessWhilePacking()
{
    QObject window;
    bool done = false;
    runInBackground<bool>(
        &window,
        [](WorkProgress& progress) {
            PaperworkPack pack(note(), g_items, g_certificates, QDate(2026, 12, 11));
            pack.writeContents(file(QStringLiteral("ToC_bg.pdf")));
            pack.open(file(QStringLiteral("ToC_bg.pdf")), progress);
            return bool(pack.write(file(QStringLiteral("Paperwork-bg.pdf")), true, progress));
        },
        [&](bool) { done = true; }, [](int, int, const QString&) {});
    double worst = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, double(now - last - 10));
        last = now;
    });
    tick.start(10);
    bench::waitUntil([&] { return done; });
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_folder = bench::benchFolder();
    for (int i = 1; i <= kCertificates; ++i) {
        const QString path = file(QStringLiteral("C-%1.pdf").arg(i));
        writeCertificate(path, i);
        g_certificates << path;
        g_items.push_back({QString::number(i), QStringLiteral("MS21042L3-%1").arg(i),
                           QStringLiteral("NUT, SELF-LOCKING, HEXAGON"), QString::number(i % 7 + 1),
                           QStringLiteral("L%1").arg(i), QStringLiteral("C-%1").arg(i), QStringLiteral("B%1").arg(i),
                           QStringLiteral("SO-%1").arg(4000 + i)});
    }
    PaperworkPack(note(), g_items, {}, QDate(2026, 12, 11)).writeContents(file(QStringLiteral("toc-cli.pdf")));
    {
        PdfPages stamp;
        stamp.drawText(20, 10, kWatermark);
        stamp.saveToFile(file(QStringLiteral("stamp.pdf")));
    }

    bench::registerPair("certificate pack vs qpdf command line/200 certificates", commandLinePack, programPack, 5);
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string name = "certificate pack vs qpdf command line/200 certificates";
    std::printf("qpdf command line %.1f ms, program %.1f ms\n", bench::pairSecondsA(name) * 1e3,
                bench::pairSecondsB(name) * 1e3);
    bool ok =
        bench::checkRatio("certificate pack / one qpdf command (median of pairs)", bench::pairRatio(name), 0.8, true);
    std::vector<double> late;
    for (int i = 0; i < 5; ++i)
        late.push_back(latenessWhilePacking());
    std::sort(late.begin(), late.end());
    std::printf("GUI thread while the pack is made: a 10 ms timer at most %.1f ms late (median of 5 packs)\n", late[2]);
    ok &= bench::checkRatio("GUI thread's latest answer while packing, ms (median of 5)", late[2], 100, true);
    return ok ? 0 : 1;
}
