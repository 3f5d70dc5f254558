/*
 * Turns a picture file into a kThumbnailSize square thumbnail, a problem text, or a grey "format
 * not supported" placeholder. makeThumbnail reads the file, mapped when it can, sorts it by its
 * first bytes with pictureKind, and refuses files and pictures over the PictureLimits and files
 * that end early (damageOf). It then sends packed bitmaps to fromPackedBitmap, Windows metafiles
 * to the external wmf2svg converter and everything else to Qt's image readers. Every drawn picture
 * is centred on white with its proportions kept.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace qnr::stock {

namespace {

// A light grey square with a frame and the text wrapped in its middle, 6 pixels in from each side;
// whoever returns it also sets supported to false.
QImage placeholder(const QString& text)
{
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_ARGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(0, 0, kThumbnailSize - 1, kThumbnailSize - 1);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(6, 6, kThumbnailSize - 12, kThumbnailSize - 12), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

// The picture scaled into the square, its proportions kept.
QImage square(const QImage& picture)
{
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // A 400 x 200 picture becomes kThumbnailSize wide and half as high, with equal white bands
    // above and below.
    const QImage scaled = picture.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&image);
    p.drawImage((kThumbnailSize - scaled.width()) / 2, (kThumbnailSize - scaled.height()) / 2, scaled);
    return image;
}

Thumbnail fromMetafile(const QString& path, const PictureLimits& limits, const std::function<bool()>& stop)
{
    Thumbnail result;
    // The converter writes its SVG into a temporary folder that is removed when this function
    // returns.
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("picture.svg"));
    QProcess convert;
    convert.start(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), svg, path});
    // A converter that cannot be started means metafiles cannot be shown at all, so this gives the
    // unsupported placeholder rather than a problem.
    if (!convert.waitForStarted(5000)) {
        result.image = placeholder(QStringLiteral("format not supported"));
        result.supported = false;
        return result;
    }
    const QDeadlineTimer deadline(std::chrono::seconds(limits.converterSeconds));
    // Waiting in 100 ms slices lets the deadline and the stop question be checked about ten times
    // a second while the converter runs.
    for (;;) {
        if (deadline.hasExpired() || (stop && stop())) {
            convert.kill();
            convert.waitForFinished(2000);
            // stop is asked again: true gives "stopped", otherwise the deadline is what ran out;
            // either way no image is set.
            result.problem = stop && stop() ? QStringLiteral("stopped")
                                            : QStringLiteral("the metafile's converter did not finish in %1 seconds")
                                                  .arg(limits.converterSeconds);
            return result;
        }
        if (convert.waitForFinished(100) || convert.state() == QProcess::NotRunning)
            break;
    }
    // A crash, a non-zero exit or a missing SVG all count as an unreadable metafile.
    if (convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0 || !QFile::exists(svg)) {
        // A metafile libwmf cannot read is damaged or not a metafile at all.
        QString said;
        const QString errors = QString::fromLocal8Bit(convert.readAllStandardError());
        for (const QString& line : errors.split(QLatin1Char('\n'))) {
            // Only the first line carrying the "libwmf: " prefix is used, the text after its 8
            // characters, shown in brackets.
            const qsizetype at = line.indexOf(QLatin1String("libwmf: "));
            if (at >= 0) {
                said = line.mid(at + 8).trimmed();
                break;
            }
        }
        result.problem = QStringLiteral("the metafile cannot be read") +
                         (said.isEmpty() ? QString() : QStringLiteral(" (") + said + ')');
        return result;
    }
    QSvgRenderer renderer(svg);
    // An SVG Qt cannot render is shown as unsupported, not reported as damaged.
    if (!renderer.isValid()) {
        result.image = placeholder(QStringLiteral("format not supported"));
        result.supported = false;
        return result;
    }
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The SVG's own size is scaled to fit the square and centred, as square does for raster
    // pictures.
    QSizeF size = renderer.defaultSize();
    size.scale(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio);
    renderer.render(&p, QRectF((kThumbnailSize - size.width()) / 2, (kThumbnailSize - size.height()) / 2, size.width(),
                               size.height()));
    p.end();
    result.image = image;
    return result;
}

// The file header a packed bitmap lacks: where its pixels start follows from
// the info header and the colour table.
QImage fromPackedBitmap(const QByteArray& dib)
{
    // Both readers are little-endian and give 0 past the end of the data, so a short buffer yields
    // zero header fields instead of a read beyond it.
    auto u32 = [&](int i) {
        return i + 4 <= dib.size() ? quint32(quint8(dib[i])) | quint32(quint8(dib[i + 1])) << 8 |
                                         quint32(quint8(dib[i + 2])) << 16 | quint32(quint8(dib[i + 3])) << 24
                                   : 0u;
    };
    auto u16 = [&](int i) { return i + 2 <= dib.size() ? quint16(quint8(dib[i]) | quint8(dib[i + 1]) << 8) : 0; };
    const quint32 infoSize = u32(0);
    quint32 palette = 0;
    // A 12-byte core header keeps its bit depth at offset 10 and three bytes a colour: 8 bits give
    // 256 * 3 = 768 bytes of table.
    if (infoSize == 12) {
        const int bits = u16(10);
        palette = bits <= 8 ? (1u << bits) * 3 : 0;
    } else {
        // Larger headers keep the depth at 14, the compression at 16 and the used-colours count at
        // 32, with four bytes a colour: 4 bits and no count give 16 * 4 = 64 bytes.
        const int bits = u16(14);
        const quint32 compression = u32(16);
        const quint32 used = u32(32);
        palette = (used ? used : (bits <= 8 ? 1u << bits : 0)) * 4;
        // With a 40-byte header, compression 3 stores three 4-byte masks and 6 four, counted here
        // as part of the table.
        if (infoSize == 40 && (compression == 3 || compression == 6))
            palette += compression == 3 ? 12 : 16; // the colour masks follow the header
    }
    QByteArray bmp("BM");
    const quint32 total = quint32(14 + dib.size());
    // The file header is "BM", the whole size, four zero bytes and the pixel offset, each
    // little-endian; a 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078.
    const quint32 offset = 14 + infoSize + palette;
    for (quint32 v : {total, 0u, offset})
        for (int shift = 0; shift < 32; shift += 8)
            bmp.append(char((v >> shift) & 0xFF));
    bmp.append(dib);
    return QImage::fromData(bmp, "BMP");
}

// Same rule as in fromPackedBitmap: 0 when the bytes run out, so a truncated file is never read
// past its end.
quint32 le32(const QByteArray& b, int i)
{
    return i + 4 <= b.size() ? quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 |
                                   quint32(quint8(b[i + 2])) << 16 | quint32(quint8(b[i + 3])) << 24
                             : 0u;
}

quint16 le16(const QByteArray& b, int i)
{
    return i + 2 <= b.size() ? quint16(quint8(b[i]) | quint8(b[i + 1]) << 8) : 0;
}

// The bytes a bitmap's pixels need after its headers, from its info header at `info`;
// 0 when that cannot be told (compressed without a size).
qint64 bitmapPixelBytes(const QByteArray& b, int info)
{
    const quint32 infoSize = le32(b, info);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0, imageSize = 0;
    if (infoSize == 12) {
        width = le16(b, info + 4);
        height = le16(b, info + 6);
        bits = le16(b, info + 10);
    } else {
        width = qint32(le32(b, info + 4));
        height = qint32(le32(b, info + 8));
        bits = le16(b, info + 14);
        compression = le32(b, info + 16);
        imageSize = le32(b, info + 20);
    }
    // A negative height marks rows stored top-down; only the size matters here.
    height = height < 0 ? -height : height;
    // Uncompressed rows are padded to four bytes: 100 pixels at 24 bits need (2400 + 31) / 32 * 4
    // = 300 bytes a row.
    if (compression == 0 || compression == 3 || compression == 6)
        return ((width * bits + 31) / 32) * 4 * height;
    // Compressed pixels have no fixed size, so the header's image size is taken as given; 0 there
    // lets the check pass.
    return imageSize;
}

} // namespace

// An empty text means nothing was found missing; only packed bitmaps and content starting "BM",
// "\x89PNG", "GIF8" or the two-byte marker below are checked, anything else passes.
QString damageOf(const QByteArray& b, PictureKind kind)
{
    const QString cut = QStringLiteral("the picture is damaged: the file ends before its last part");
    if (kind == PictureKind::PackedBitmap) {
        const quint32 infoSize = le32(b, 0);
        const int bits = infoSize == 12 ? le16(b, 10) : le16(b, 14);
        const quint32 used = infoSize == 12 ? 0 : le32(b, 32);
        // Needed: header, colour table and pixels; a shorter buffer was cut off.
        const qint64 palette = (used ? used : (bits <= 8 ? 1 << bits : 0)) * (infoSize == 12 ? 3 : 4);
        const qint64 need = infoSize + palette + bitmapPixelBytes(b, 0);
        return b.size() < need ? cut : QString();
    }
    if (b.startsWith("BM")) {
        // Here the offset at 10 already covers both headers and the table, and the info header
        // starts at 14.
        const qint64 need = qint64(le32(b, 10)) + bitmapPixelBytes(b, 14);
        return b.size() < need ? cut : QString();
    }
    if (b.startsWith("\xFF\xD8")) {
        // The end-of-image marker: it cannot stand inside the compressed data.
        const qsizetype end = b.lastIndexOf("\xFF\xD9");
        // The end marker may be followed by at most 4096 bytes; with none, or one further from the
        // end, the file counts as cut.
        return end < 0 || end < b.size() - 4096 ? cut : QString();
    }
    if (b.startsWith("\x89PNG")) {
        const qsizetype end = b.lastIndexOf("IEND");
        // Likewise the IEND chunk must lie within the last 64 bytes.
        return end < 0 || end < b.size() - 64 ? cut : QString();
    }
    if (b.startsWith("GIF8")) {
        const qsizetype trailer = b.lastIndexOf(';');
        // The ';' trailer must lie within the last 16 bytes.
        return trailer < 0 || trailer < b.size() - 16 ? cut : QString();
    }
    return {};
}

PictureKind pictureKind(const QByteArray& head)
{
    // Reads 0 beyond the bytes given, so short input falls through to the later tests.
    auto at = [&](int i) { return i < head.size() ? quint8(head[i]) : 0; };
    if (at(0) == 0xD7 && at(1) == 0xCD && at(2) == 0xC6 && at(3) == 0x9A)
        return PictureKind::WindowsMetafile; // placeable
    if ((at(0) == 1 || at(0) == 2) && at(1) == 0 && at(2) == 9 && at(3) == 0)
        return PictureKind::WindowsMetafile;
    // Needs at least 44 bytes, the " EMF" text standing at offset 40.
    if (head.size() >= 44 && head.mid(40, 4) == " EMF")
        return PictureKind::EnhancedMetafile;
    if (head.isEmpty())
        return PictureKind::Unknown;
    // A .dib without its file header starts with the size of its info header.
    const quint32 infoSize = quint32(at(0)) | quint32(at(1)) << 8 | quint32(at(2)) << 16 | quint32(at(3)) << 24;
    // Any content whose first four bytes equal one of these info-header sizes is tried as a packed
    // bitmap; if it does not decode, makeThumbnail falls back to the readers.
    if (infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124)
        return PictureKind::PackedBitmap;
    // Everything else is left to Qt's image readers.
    return PictureKind::Raster;
}

Thumbnail makeThumbnail(const QString& path, const PictureLimits& limits, const std::function<bool()>& stop)
{
    Thumbnail result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that exists but cannot be opened reports Qt's reason.
        result.problem = file.exists() ? file.errorString() : QStringLiteral("the file is not there");
        return result;
    }
    // Checked before reading anything; sizes are shown in whole megabytes rounded down, so
    // 3,500,000 bytes shows as 3 MB.
    if (file.size() > limits.fileBytes) {
        result.problem = QStringLiteral("the file is too large to be a picture shown here (%1 MB; at most %2 MB)")
                             .arg(file.size() >> 20)
                             .arg(limits.fileBytes >> 20);
        return result;
    }
    // Read where it lies, not copied: a picture of hundreds of megabytes is not
    // held twice.
    QByteArray bytes;
    // An empty file is not mapped; when mapping fails the whole file is read instead. The mapped
    // bytes stay valid while `file` is open, which lasts until return.
    if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
    else
        bytes = file.readAll();
    // Only the first 64 bytes decide the kind.
    const PictureKind kind = pictureKind(bytes.left(64));
    // A picture that does not decode whole is named, never drawn with made-up pixels.
    if (kind == PictureKind::Raster || kind == PictureKind::PackedBitmap) {
        if (const QString damage = damageOf(bytes, kind); !damage.isEmpty()) {
            result.problem = damage;
            return result;
        }
    }
    switch (kind) {
    case PictureKind::PackedBitmap: {
        const bool core = le32(bytes, 0) == 12;
        // Width and height from the info header, 16-bit in a core header and signed 32-bit
        // otherwise, made positive and checked before any decoding: 2000 x 3000 is 6,000,000
        // pixels.
        const qint64 width = core ? le16(bytes, 4) : std::abs(qint64(qint32(le32(bytes, 4))));
        const qint64 height = core ? le16(bytes, 6) : std::abs(qint64(qint32(le32(bytes, 8))));
        if (width * height > limits.pixels) {
            result.problem = QStringLiteral("the picture is too large to show (%1 x %2 pixels)").arg(width).arg(height);
            return result;
        }
        const QImage picture = fromPackedBitmap(bytes);
        if (picture.isNull())
            break; // perhaps not a bitmap after all: let the readers try
        result.image = square(picture);
        return result;
    }
    case PictureKind::WindowsMetafile:
        return fromMetafile(path, limits, stop);
    case PictureKind::EnhancedMetafile:
    // Enhanced metafiles are recognised but never drawn.
    case PictureKind::Unknown:
        result.image = placeholder(QStringLiteral("format not supported"));
        result.supported = false;
        return result;
    case PictureKind::Raster:
        break;
    }
    // The format from the content: a device-independent bitmap named .dib is a BMP.
    QBuffer buffer(const_cast<QByteArray*>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // size() reads only the header; an invalid size skips both checks and leaves the outcome to
    // read().
    const QSize size = reader.size();
    if (size.isValid()) {
        // A JPEG decodes straight at a fraction of its size: a photo of 50
        // megapixels takes no more than its thumbnail needs.
        if (reader.format() == "jpeg" && (size.width() > 4 * kThumbnailSize || size.height() > 4 * kThumbnailSize))
            reader.setScaledSize(size.scaled(4 * kThumbnailSize, 4 * kThumbnailSize, Qt::KeepAspectRatio));
        else if (qint64(size.width()) * size.height() > limits.pixels) {
            result.problem = QStringLiteral("the picture is too large to show (%1 x %2 pixels)")
                                 .arg(size.width())
                                 .arg(size.height());
            return result;
        }
    }
    const QImage picture = reader.read();
    // Content no reader can decode gets the unsupported placeholder, not a problem text.
    if (picture.isNull()) {
        result.image = placeholder(QStringLiteral("format not supported"));
        result.supported = false;
        return result;
    }
    result.image = square(picture);
    return result;
}

} // namespace qnr::stock
