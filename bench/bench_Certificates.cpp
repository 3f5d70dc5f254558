// The paperwork pack of a goods-in note of 200 certificates: contents pages drawn,
// merged with the certificates and stamped with the watermark in one write, against
// the qpdf command line doing the same merge and overlay on the same files
// (qpdf --empty --pages ... -- tmp.pdf, then qpdf tmp.pdf --overlay stamp.pdf
// --repeat=1 -- out.pdf). A and B run in turns; the ratio is the median of the
// per-pair ratios.
#include "BenchSupport.h"

#include <CertificatesStore.h>
#include <PdfMerger.h>
#include <PdfPages.h>

#include <QDir>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

bool writeContents(const QString& path)
{
    const QStringList blocks = contentsBlocks(g_items);
    PdfPages pages;
    pages.newPages(int(blocks.size()) - 1);
    for (int p = 1; p <= pages.pageCount(); ++p) {
        pages.selectPage(p);
        pages.drawText(10, 770, QStringLiteral("Quinor Aviation Ltd. - Warehouse "));
        pages.drawText(10, 750, QStringLiteral("Date:11/12/2026 "));
        pages.drawText(550, 30, contentsPageLabel(p, pages.pageCount()));
        pages.drawWrappedText(20, 680, 500, blocks[p - 1]);
    }
    return pages.saveToFile(path);
}

// The program's way: contents, merge and watermark, one write.
void programPack()
{
    writeContents(file(QStringLiteral("ToC_Certs.pdf")));
    PdfMerger merger;
    merger.add(file(QStringLiteral("ToC_Certs.pdf")));
    for (const QString& c : g_certificates)
        merger.add(c);
    if (!merger.open().empty())
        std::abort();
    PdfWatermark watermark;
    watermark.text = kWatermark;
    if (!merger.merge(file(QStringLiteral("Paperwork.pdf")), watermark))
        std::abort();
}

// The command line, with the contents and the stamp made beforehand.
void commandLinePack()
{
    QStringList merge{QStringLiteral("--empty"), QStringLiteral("--pages"), file(QStringLiteral("toc-cli.pdf"))};
    merge << g_certificates << QStringLiteral("--") << file(QStringLiteral("tmp.pdf"));
    if (bench::runProcess(QStringLiteral("/usr/bin/qpdf"), merge).exitCode != 0)
        std::abort();
    const QStringList overlay{
        file(QStringLiteral("tmp.pdf")), QStringLiteral("--overlay"), file(QStringLiteral("stamp.pdf")),
        QStringLiteral("--repeat=1"),    QStringLiteral("--"),        file(QStringLiteral("out-cli.pdf"))};
    if (bench::runProcess(QStringLiteral("/usr/bin/qpdf"), overlay).exitCode != 0)
        std::abort();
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
    writeContents(file(QStringLiteral("toc-cli.pdf")));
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
    const bool ok = bench::checkRatio("certificate pack / qpdf merge and overlay (median of pairs)",
                                      bench::pairRatio(name), 0.8, true);
    return ok ? 0 : 1;
}
