/*
 * Reads back the PDFs, barcodes and printouts the program produced, using Qt's PDF module and the
 * command-line tools pdftotext, pdftoppm, zbarimg and lpstat. readPdf takes the page count and
 * sizes from QPdfDocument and the text from pdftotext, one entry per page; when either step fails
 * it sets an error instead. readBarcodes renders one page to a PNG in a temporary folder and scans
 * it. waitForPrintedFile polls the print queue and the test printer's output file.
 */
#include "PdfReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace qnr::test {

bool PdfPages::contains(const QString& text) const
{
    for (const QString& page : texts)
        if (page.contains(text))
            return true;
    return false;
}

PdfPages readPdf(const QString& path, bool layout)
{
    PdfPages pages;
    QPdfDocument document;
    // A load failure returns at once with no sizes and no texts, so count() is zero.
    if (document.load(path) != QPdfDocument::Error::None) {
        pages.error = QStringLiteral("cannot read %1").arg(path);
        return pages;
    }
    for (int p = 0; p < document.pageCount(); ++p)
        pages.sizes << document.pagePointSize(p);
    // The text as poppler reads it: Qt's PDF module breaks lines inside words.
    QProcess pdftotext;
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (layout)
        arguments.prepend(QStringLiteral("-layout"));
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    // On a timeout or nonzero exit the page sizes already gathered stay, but texts stays empty.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        pages.error = QStringLiteral("pdftotext could not read %1").arg(path);
        return pages;
    }
    // The loop runs over the document's pages, so a piece after the last form feed is ignored, and
    // a page with no piece gets an empty text from value().
    QStringList texts = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (int p = 0; p < document.pageCount(); ++p) {
        QString text = texts.value(p);
        text.replace(QChar(0xFB01), QLatin1String("fi")).replace(QChar(0xFB02), QLatin1String("fl"));
        pages.texts << text;
    }
    return pages;
}

QStringList readBarcodes(const QString& pdf, int page)
{
    // The folder and the PNG in it are deleted when the function returns.
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                              QString::number(page), QStringLiteral("-l"), QString::number(page),
                                              QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    // The page number is 1-based, as -f and -l take it; a render failure gives the same empty list
    // as a page with no barcode.
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    QProcess scan;
    scan.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), prefix + QStringLiteral(".png")});
    // Only a timeout counts as failure here; whatever the scan printed is used, one barcode per
    // nonempty line.
    if (!scan.waitForFinished(30000))
        return {};
    return QString::fromUtf8(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString waitForPrintedFile(int timeoutMs)
{
    // Without this variable there is no printer file to wait for, so the result is empty at once.
    const QString file = qEnvironmentVariable("QUINOR_TEST_PRINT_FILE");
    if (file.isEmpty())
        return {};
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        lpstat.waitForFinished(5000);
        const bool queueEmpty = lpstat.readAllStandardOutput().trimmed().isEmpty();
        // A nonempty queue, an empty file or one whose trimmed end is not the PDF end marker %%EOF
        // means the job is still running, so another round follows.
        if (queueEmpty && QFileInfo(file).size() > 0) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF"))
                return file;
        }
        // Each round may also wait up to 5 s for lpstat, so the whole wait can exceed timeoutMs by
        // that much.
        QThread::msleep(100);
    }
    return {};
}

} // namespace qnr::test
