/*
 * Builds SQL literal text from Qt values. Quoting is layered: escapedText doubles apostrophes,
 * quoted wraps the result, quotedUnicode prefixes N, and blankOrEquals compares against that.
 * Dates are written in ISO form, and a digit check guards ids that are spliced without quotes.
 */
#include "SqlLiteral.h"

namespace qnr::data {

// For example, O'Neil becomes O''Neil. This is the only character changed.
QString escapedText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + escapedText(text) + QLatin1Char('\'');
}

QString quotedUnicode(const QString& text)
{
    return QLatin1Char('N') + quoted(text);
}

QString blankOrEquals(const QString& column, const QString& text)
{
    return QStringLiteral("ISNULL(") + column + QStringLiteral(", '') = ") + quotedUnicode(text);
}

QString dateLiteral(const QDate& day)
{
    return QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-ddT00:00:00")) + QLatin1Char('\'');
}

QString dateTimeLiteral(const QDateTime& moment)
{
    // 12:00:00.000 is written without a fraction, while 12:00:00.250 gets ".250".
    const QString format =
        moment.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    return QLatin1Char('\'') + moment.toString(format) + QLatin1Char('\'');
}

QDateTime wholeSeconds(const QDateTime& moment)
{
    const QTime t = moment.time();
    // Milliseconds are dropped by rebuilding the time from hour, minute and second alone.
    return QDateTime(moment.date(), QTime(t.hour(), t.minute(), t.second()));
}

bool isDigitsOnly(const QString& id)
{
    // An empty id is not digits, so digitsOnly("") yields no value.
    if (id.isEmpty())
        return false;
    for (QChar c : id) {
        // Only ASCII 0 to 9 pass. Other Unicode digits, signs and blanks are rejected.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QString> digitsOnly(const QString& id)
{
    if (!isDigitsOnly(id))
        return std::nullopt;
    return id;
}

} // namespace qnr::data
