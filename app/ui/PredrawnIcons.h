#pragma once

#include <QtGlobal>

namespace qnr {

// One of the ribbon's icons drawn while the program was built: `size` by `size`
// premultiplied ARGB pixels, line by line.
struct PredrawnIcon {
    const char* file; // the SVG's file name, e.g. "02-new.svg"
    int size;
    const quint32* pixels;
};

// Ends with an entry whose file is null.
extern const PredrawnIcon kPredrawnIcons[];

} // namespace qnr
