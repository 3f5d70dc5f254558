/*
 * Collapses runs of spaces to one space in place, then returns the text in upper case.
 */
#include "TextCleaning.h"

namespace qnr {

QString CleanUpperText(QString& text)
{
    // Repeating the replacement handles long runs: "a    b" becomes "a  b", then "a b".
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text.toUpper();
}

} // namespace qnr
