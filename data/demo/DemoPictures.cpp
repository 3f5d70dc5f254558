/*
 * Builds small sample files byte by byte: a GIF, a packed DIB, an icon or cursor, two metafiles, a
 * cut-off PDF and an encrypted PDF. The little-endian helpers put16 and put32 lay out headers and
 * records in a QByteArray, and save writes the finished buffer in one go. The GIF and both
 * metafiles are assembled entirely here. The DIB and icon start from Qt's BMP and ICO output,
 * which is then trimmed or patched. Encryption goes through qpdf into a sibling file that then
 * replaces the original.
 */
#include "DemoPictures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageWriter>

namespace qnr::demo {

namespace {

// Succeeds only if the file opens and every byte is written; Truncate drops any longer earlier
// content.
bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Low byte first, so 0x1234 is stored as 34 12.
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// Two halves, low half first, so 0x9AC6CDD7 is stored as D7 CD C6 9A.
void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

} // namespace

bool writeGif(const QString& path, const QImage& source)
{
    // 125 colours (a 5 x 5 x 5 cube) with 7-bit LZW codes written 8 bits wide; a
    // clear code before the table would grow keeps every code one byte.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray b("GIF89a");
    put16(b, quint16(w));
    put16(b, quint16(h));
    // Bit 7 turns on the global table, bits 4-6 give colour resolution 7, and the low bits 110
    // give a table size of 2^(6+1) = 128.
    b.append(char(0xF6)); // global table of 128 entries
    b.append(char(0));
    b.append(char(0));
    for (int i = 0; i < 128; ++i) {
        // Index c is r*25 + g*5 + b with each level 0-4. Entries 125-127 only pad the table and
        // repeat 124, which is white.
        const int c = std::min(i, 124);
        b.append(char((c / 25) * 255 / 4));
        b.append(char(((c / 5) % 5) * 255 / 4));
        b.append(char((c % 5) * 255 / 4));
    }
    // The image descriptor covers the whole canvas from 0,0, and flags 0 mean no local table and
    // no interlace.
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, quint16(w));
    put16(b, quint16(h));
    b.append(char(0));
    // With a minimum code size of 7, code 128 is clear, 129 is end of information, and codes start
    // 8 bits wide.
    b.append(char(7)); // minimum code size
    QByteArray codes;
    const char clear = char(0x80);
    int sinceClear = 0;
    codes.append(clear);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // After a clear the next free entry is 130, and each later code adds one. 120 pixels
            // stop near 250, so codes never reach the 256 entries that would force 9 bits.
            if (sinceClear == 120) {
                codes.append(clear);
                sinceClear = 0;
            }
            // Rounds to the nearest of five levels, e.g. 200 gives (800+127)/255 = 3.
            const int r = (qRed(line[x]) * 4 + 127) / 255;
            const int g = (qGreen(line[x]) * 4 + 127) / 255;
            const int bl = (qBlue(line[x]) * 4 + 127) / 255;
            codes.append(char(r * 25 + g * 5 + bl));
            ++sinceClear;
        }
    }
    codes.append(char(0x81)); // end of information
    // Image data goes in sub-blocks of at most 255 bytes, each led by its length. A zero-length
    // block ends the data and ';' ends the file.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append(char(0));
    b.append(';');
    return save(path, b);
}

bool writePackedDib(const QString& path, const QImage& image)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return false;
    // The BMP file header is 14 bytes, so the info header and pixels remain.
    return save(path, bmp.mid(14)); // without BITMAPFILEHEADER
}

bool writeIcon(const QString& path, const QImage& image, bool cursor)
{
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    // The image is stretched to 32 x 32 whatever its aspect.
    if (!image.scaled(32, 32).save(&buffer, "ICO"))
        return false;
    if (cursor) {
        // Byte 2 is the directory type. The first entry follows the 6-byte directory, and its
        // words at offsets 4 and 6 get x = 16 and y = 16, the centre.
        ico[2] = 2;
        // The entry's planes and bit count become the hot spot.
        ico[6 + 4] = 16;
        ico[6 + 5] = 0;
        ico[6 + 6] = 16;
        ico[6 + 7] = 0;
    }
    return save(path, ico);
}

bool writeWindowsMetafile(const QString& path, QRgb color)
{
    const quint16 width = 400;
    const quint16 height = 300;
    QByteArray records;
    // Sizes are counted in 16-bit words: 3 for the size and function, plus one per parameter, so
    // RECTANGLE takes 7.
    auto record = [&](quint16 function, std::initializer_list<quint16> params) {
        put32(records, quint32(3 + params.size()));
        put16(records, function);
        for (quint16 p : params)
            put16(records, p);
    };
    // Red goes in the low byte, so colour 0x336699 becomes 0x00996633.
    const quint32 ref = quint32(qRed(color)) | (quint32(qGreen(color)) << 8) | (quint32(qBlue(color)) << 16);
    record(0x020B, {0, 0});                                              // SETWINDOWORG
    record(0x020C, {height, width});                                     // SETWINDOWEXT
    record(0x02FA, {0, 4, 0, 0x3C3C, 0x003C});                           // CREATEPENINDIRECT: solid, 4 wide, dark grey
    record(0x012D, {0});                                                 // SELECTOBJECT pen
    record(0x02FC, {0, quint16(ref & 0xFFFF), quint16(ref >> 16), 0});   // CREATEBRUSHINDIRECT: solid
    record(0x012D, {1});                                                 // SELECTOBJECT brush
    // Parameters run bottom, right, top, left, giving (10,10) to (390,290).
    record(0x041B, {quint16(height - 10), quint16(width - 10), 10, 10}); // RECTANGLE
    // A second, light grey brush becomes object 2. The pen and two brushes match the header's
    // object count of 3.
    record(0x02FC, {0, 0xF0F0, 0x00F0, 0});
    record(0x012D, {2});
    record(0x0418, {quint16(height - 60), quint16(width - 100), 60, 100}); // ELLIPSE
    record(0x0000, {});                                                    // EOF

    QByteArray header;
    put16(header, 1);      // in memory
    put16(header, 9);      // header words
    put16(header, 0x0300); // version
    // The file size is counted in words and includes the 18-byte header.
    put32(header, quint32((18 + records.size()) / 2));
    put16(header, 3); // objects
    // The largest record is CREATEPENINDIRECT: 3 + 5 = 8 words.
    put32(header, 8); // largest record
    put16(header, 0);

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, width);
    put16(placeable, height);
    put16(placeable, 96); // units per inch
    put32(placeable, 0);
    // The checksum is the XOR of the first ten words.
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(quint8(placeable[i]) | (quint8(placeable[i + 1]) << 8));
    put16(placeable, sum);
    return save(path, placeable + header + records);
}

bool writeEnhancedMetafile(const QString& path)
{
    QByteArray b;
    put32(b, 1);  // EMR_HEADER
    put32(b, 88); // size
    for (int i = 0; i < 4; ++i)
        put32(b, i < 2 ? 0 : 100); // bounds
    for (int i = 0; i < 4; ++i)
        put32(b, i < 2 ? 0 : 2540); // frame, 0.01 mm
    put32(b, 0x464D4520);           // " EMF"
    put32(b, 0x00010000);           // version
    put32(b, 88 + 20);              // bytes
    put32(b, 2);                    // records
    put16(b, 1);                    // handles
    put16(b, 0);
    put32(b, 0); // description
    put32(b, 0);
    put32(b, 0); // palette entries
    // Reference device size in pixels, then in millimetres.
    put32(b, 1920);
    put32(b, 1080);
    put32(b, 508);
    put32(b, 285);
    put32(b, 14); // EMR_EOF
    put32(b, 20);
    put32(b, 0);
    // The end record has no palette entries, a palette offset of 16 and its own size of 20 again.
    put32(b, 16);
    put32(b, 20);
    return save(path, b);
}

bool writeDamagedPdf(const QString& path)
{
    // The data stops inside object 2's dictionary, with no cross-reference table or trailer.
    return save(path, QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Ty"));
}

bool encryptPdf(const QString& path, const char* userPassword)
{
    // Output goes to a sibling file, so a failure leaves the original untouched.
    const QString encrypted = path + QStringLiteral(".enc");
    try {
        // The writer keeps the name it is given until it writes: the bytes must live as long.
        const QByteArray source = QFile::encodeName(path);
        const QByteArray target = QFile::encodeName(encrypted);
        QPDF pdf;
        pdf.processFile(source.constData());
        QPDFWriter writer(pdf, target.constData());
        // R6 is AES-256 with a fixed owner password, and every permission is allowed.
        writer.setR6EncryptionParameters(userPassword, "quinor-owner", true, true, true, true, true, true,
                                         qpdf_r3p_full, true);
        writer.write();
    } catch (const std::exception&) {
        QFile::remove(encrypted);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the original is removed first.
    QFile::remove(path);
    return QFile::rename(encrypted, path);
}

} // namespace qnr::demo
