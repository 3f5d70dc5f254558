/*
 * Turns a text into barcode bars through the zint library and paints them. encodeBarcode picks
 * Code 128 when every character fits in Latin-1 and Data Matrix otherwise. It has zint encode the
 * text, lays it out as rectangles, copies them into a BarcodeSymbol and deletes the zint symbol on
 * every path after creating it, returning failures as text. drawBarcode scales those rectangles
 * into an area.
 */
#include "Barcode.h"

#include <QPainter>

#include <zint.h>

namespace qnr::reports {

namespace {

// True for an empty text too, so an empty text is tried as Code 128.
bool latin1Only(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

BarcodeSymbol encodeBarcode(const QString& text)
{
    BarcodeSymbol result;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol) {
        result.error = QStringLiteral("no memory for the barcode");
        return result;
    }
    const bool code128 = latin1Only(text);
    symbol->symbology = code128 ? BARCODE_CODE128 : BARCODE_DATAMATRIX;
    symbol->input_mode = code128 ? DATA_MODE : UNICODE_MODE;
    symbol->show_hrt = 0;
    // Quiet zones around the symbol, as scanners need them.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    // The bytes follow the input mode set above: raw Latin-1 bytes for DATA_MODE, UTF-8 for
    // UNICODE_MODE.
    const QByteArray bytes = code128 ? text.toLatin1() : text.toUtf8();
    const int error =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Results below ZINT_ERROR are warnings: the symbol is still encoded and used.
    if (error >= ZINT_ERROR) {
        result.error = QString::fromLatin1(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return result;
    }
    if (ZBarcode_Buffer_Vector(symbol, 0) >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromLatin1(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return result;
    }
    result.matrix = !code128;
    result.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        result.bars.emplace_back(r->x, r->y, r->width, r->height);
    ZBarcode_Delete(symbol);
    return result;
}

void drawBarcode(QPainter& painter, const BarcodeSymbol& symbol, const QRectF& area)
{
    if (!symbol.valid() || symbol.size.isEmpty())
        return;
    double sx = area.width() / symbol.size.width();
    double sy = area.height() / symbol.size.height();
    QPointF origin = area.topLeft();
    if (symbol.matrix) {
        // One scale for both axes, centred across: e.g. a 20×20 symbol in a 40×20 area gives sx 2
        // and sy 1, both become 1, and the symbol starts 10 in from the left, at the top.
        sx = sy = std::min(sx, sy);
        origin.rx() += (area.width() - symbol.size.width() * sx) / 2;
    }
    painter.save();
    // Bars with sharp edges: a scanner reads edges, not shades.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : symbol.bars)
        painter.drawRect(
            QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy));
    painter.restore();
}

QString barcodeLibraryVersion()
{
    const int v = ZBarcode_Version(); // 21100 for 2.11.0
    return QStringLiteral("%1.%2.%3").arg(v / 10000).arg(v / 100 % 100).arg(v % 100);
}

} // namespace qnr::reports
