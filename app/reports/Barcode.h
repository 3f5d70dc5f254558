#pragma once

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace qnr::reports {

// A barcode as the bars (or squares) to draw, in units of the symbol's own grid.
struct BarcodeSymbol {
    std::vector<QRectF> bars;
    QSizeF size; // of the whole symbol, quiet zones included
    bool matrix = false;
    QString error;
    bool valid() const { return error.isEmpty() && !bars.empty(); }
};

// Code 128 of the text, with its quiet zones; a text outside Latin-1 (which Code 128
// cannot hold) becomes a Data Matrix.
BarcodeSymbol encodeBarcode(const QString& text);

// The barcode library's version (zint), as it reports it.
QString barcodeLibraryVersion();

// Draws the symbol to fill `area` (keeping a Data Matrix square), with sharp edges.
void drawBarcode(QPainter& painter, const BarcodeSymbol& symbol, const QRectF& area);

} // namespace qnr::reports
