#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <vector>

namespace qnr::reports {

// The width of the widest of `texts` in `font` (measured by `metrics`, at `dpi`),
// exactly as measuring each would give it. Where the font's figures allow it,
// texts that differ only in their digits are measured once: a long statement's
// amounts and dates are a handful of shapes.
double widestText(const QFont& font, const QFontMetricsF& metrics, int dpi, const std::vector<const QString*>& texts);

} // namespace qnr::reports
