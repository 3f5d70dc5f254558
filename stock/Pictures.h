#pragma once

#include <functional>
#include <QImage>
#include <QString>

namespace qnr::stock {

inline constexpr int kThumbnailSize = 100;

enum class PictureKind { Unknown, Raster, PackedBitmap, WindowsMetafile, EnhancedMetafile };

// What a picture file holds, decided by its first bytes, not by its name (a .dib
// is a bitmap, a .jpg may be anything).
PictureKind pictureKind(const QByteArray& head);

// Why a picture file does not hold its whole picture (cut short when it was copied,
// say); empty when it looks whole. A reader would draw the missing part grey, or
// with whatever memory held before.
QString damageOf(const QByteArray& bytes, PictureKind kind);

struct Thumbnail {
    QImage image;          // 100 x 100
    bool supported = true; // false: the picture's format cannot be shown here
    QString problem;       // why the file gave no picture at all (missing, unreadable, damaged)
    bool ok() const { return problem.isEmpty(); }
};

// How much a picture may take before it is named instead of shown: a file of
// gigabytes in a pictures folder, or a scan of a whole drawing at full
// resolution, would hold the program's memory and time for nothing that fits
// a 100-pixel square.
struct PictureLimits {
    qint64 fileBytes = qint64(256) << 20;
    qint64 pixels = qint64(64) << 20; // after decoding at a reduced size where the format allows
    int converterSeconds = 5;         // for a metafile's conversion
};

// A 100 x 100 thumbnail of the picture file: bitmaps, GIF, JPEG, icons and cursors
// by Qt, Windows metafiles through libwmf's converter to SVG; a format that cannot
// be read here (an enhanced metafile) gives a "format not supported" picture. A
// picture over the limits, or a metafile its converter cannot read or does not
// finish in time, gives a problem. `stop` ends a conversion early. Runs on any
// thread.
Thumbnail makeThumbnail(const QString& path, const PictureLimits& limits = {}, const std::function<bool()>& stop = {});

} // namespace qnr::stock
