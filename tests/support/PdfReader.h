#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace qnr::test {

// A PDF the program wrote, read back: its pages' texts as pdftotext gives them
// (ligatures such as "ﬁ" as their letters), page sizes in points, or an error.
struct PdfPages {
    QString error;
    QStringList texts;
    QList<QSizeF> sizes;
    int count() const { return int(texts.size()); }
    bool contains(const QString& text) const;
};

// With `layout`, each printed line of a table comes out as one line of text.
PdfPages readPdf(const QString& path, bool layout = false);

// The barcodes printed on a page, as zbarimg reads them from the page rendered at
// 300 dpi by pdftoppm; empty when none decodes.
QStringList readBarcodes(const QString& pdf, int page = 1);

// Waits until the test printer's queue is empty and its file is complete; gives the
// file's path, empty when nothing arrived in time.
QString waitForPrintedFile(int timeoutMs = 20000);

} // namespace qnr::test
