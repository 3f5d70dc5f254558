#pragma once

#include "ReportRows.h"

#include <QString>

namespace qnr {

// The rows of a list together with the statement that read them. Stores give
// these; the windows show them.
struct Listing {
    QString statement;
    ReportRows rows;
};

// One column of a list: the stores name their columns, the lists draw them.
struct ReportColumn {
    QString header;
    double widthFraction = 0.1; // of the list's width when the columns are made
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace qnr
