#pragma once

#include <QImage>
#include <QString>

namespace qnr::demo {

// Picture files of the kinds the warehouse keeps for its parts, written without
// outside tools so the demo and the tests can make them anywhere.
bool writeGif(const QString& path, const QImage& image);
// A packed device-independent bitmap: the BMP without its file header.
bool writePackedDib(const QString& path, const QImage& image);
// An icon (type 1) or a cursor (type 2, hot spot in the middle) of one 32 x 32 image.
bool writeIcon(const QString& path, const QImage& image, bool cursor);
// A placeable Windows metafile: a framed ellipse in the given colour.
bool writeWindowsMetafile(const QString& path, QRgb color);
// An enhanced metafile holding its header and end record only.
bool writeEnhancedMetafile(const QString& path);

// A file that starts like a PDF and breaks off.
bool writeDamagedPdf(const QString& path);
// The PDF encrypted in place: it opens only with the password.
bool encryptPdf(const QString& path, const char* userPassword);

} // namespace qnr::demo
