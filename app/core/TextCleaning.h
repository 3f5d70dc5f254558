#pragma once

#include <QString>

namespace qnr {

// Runs of blanks become one blank (the ends are not trimmed); `text` keeps that;
// the result is it in upper case.
QString CleanUpperText(QString& text);

} // namespace qnr
