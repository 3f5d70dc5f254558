/*
 * Formats dates as DD/MM/YYYY and amounts and pattern numbers by the locale. AmountFormat reads
 * the locale's group, point and minus signs once. It writes digits from std::to_chars only after
 * its constructor has checked that they match formatAmount on a set of probe values. Otherwise,
 * and for each value the direct path refuses, it falls back to formatAmount.
 */
#include "Formatting.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

namespace qnr {

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Digit by digit: QDate::toString parses its format on every call, and lists
    // format a date per row.
    const int y = date.year();
    const int m = date.month();
    const int d = date.day();
    // Four fixed digit places cannot hold other years, so QDate writes those. 5 March 2024 gives
    // "05/03/2024" below.
    if (y < 1000 || y > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    const QChar text[10] = {QChar('0' + d / 10),   QChar('0' + d % 10),       QLatin1Char('/'),
                            QChar('0' + m / 10),   QChar('0' + m % 10),       QLatin1Char('/'),
                            QChar('0' + y / 1000), QChar('0' + y / 100 % 10), QChar('0' + y / 10 % 10),
                            QChar('0' + y % 10)};
    return QString(text, 10);
}

QString formatDate(const QDateTime& moment)
{
    return formatDate(moment.date());
}

QString formatAmount(double value, const QLocale& locale)
{
    // Lists format thousands of amounts: the fixed pattern "#,##0.00" the short way.
    QString text = locale.toString(value, 'f', 2);
    // Values between -0.005 and 0 round to "-0.00". Dropping the sign makes -0.001 read "0.00".
    if (value < 0 && value > -0.005 && text.startsWith(locale.negativeSign()))
        text.remove(0, locale.negativeSign().size());
    return text;
}

namespace {

std::u16string u16(const QString& text)
{
    // Copies the UTF-16 units as they are, with no conversion.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

} // namespace

AmountFormat::AmountFormat(const QLocale& locale)
    : m_locale(locale)
    , m_group(u16(locale.groupSeparator()))
    , m_point(u16(locale.decimalPoint()))
    , m_minus(u16(locale.negativeSign()))
    , m_grouped(!(locale.numberOptions() & QLocale::OmitGroupSeparator))
{
    // Direct digits only where they read exactly as the locale writes them (a
    // locale grouping other than by thousands, or with its own digits, does not).
    m_direct = locale.zeroDigit() == QStringLiteral("0");
    // The probes cover zero, each grouping step, negatives and a tiny negative. The first probe
    // that is refused or differs turns direct digits off for good.
    for (const double probe :
         {0.0, 7.0, 12.5, 999.999, 1000.0, 1234567.891, 100000.0, -98765.4321, -0.001, -0.01, 123456789012.34}) {
        if (!m_direct)
            break;
        std::u16string direct;
        m_direct = appendDirect(probe, direct) && direct == u16(formatAmount(probe, locale));
    }
}

bool AmountFormat::appendDirect(double value, std::u16string& out) const
{
    // Infinite values, NaN, values of 1e13 or more and negative zero are left to QLocale.
    if (!std::isfinite(value) || std::fabs(value) >= 1e13 || (value == 0 && std::signbit(value)))
        return false;
    // Halves of a cent held exactly (odd eighths): QLocale rounds them up, the
    // standard conversion to even; leave them to QLocale.
    const double eighths = value * 8;
    // 0.125 gives eighths 1, which is odd, so it is refused; 0.25 gives 2 and is written directly.
    if (eighths == std::floor(eighths) && std::fmod(eighths, 2.0) != 0)
        return false;
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return false;
    const char* begin = digits;
    const char* end = result.ptr;
    if (*begin == '-') {
        ++begin;
        // "-0.00" reads as zero.
        if (std::string_view(begin, size_t(end - begin)) != "0.00")
            out += m_minus;
    }
    // Fixed precision 2 always leaves the point three characters before the end.
    const char* point = end - 3;
    const qsizetype whole = point - begin;
    for (qsizetype i = 0; i < whole; ++i) {
        // "1234567" has whole 7, so separators go before i=1 and i=4: "1,234,567". The ASCII
        // digits are valid only because m_direct required the zero digit "0".
        if (m_grouped && i > 0 && (whole - i) % 3 == 0)
            out += m_group;
        out.push_back(char16_t(begin[i]));
    }
    out += m_point;
    out.push_back(char16_t(point[1]));
    out.push_back(char16_t(point[2]));
    return true;
}

void AmountFormat::appendTo(double value, std::u16string& out) const
{
    if (m_direct) {
        const size_t at = out.size();
        if (appendDirect(value, out))
            return;
        // Drops anything a refused attempt may have appended before QLocale writes the value.
        out.resize(at);
    }
    out += u16(formatAmount(value, m_locale));
}

QString AmountFormat::text(double value) const
{
    std::u16string out;
    appendTo(value, out);
    return QString::fromUtf16(out.data(), qsizetype(out.size()));
}

QString formatNumber(double value, const QString& pattern, const QLocale& locale)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouped = whole.contains(QLatin1Char(','));
    const int maxDecimals = int(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    // Decimals up to the last "0" are always shown. "0.0#" gives min 1 and max 2, so 3.50 becomes
    // "3.5"; "#,##0.#0" keeps both decimals.
    const int minDecimals = int(fraction.lastIndexOf(QLatin1Char('0')) + 1);

    QLocale numberLocale = locale;
    // A comma anywhere in the whole part switches grouping on for the whole number.
    numberLocale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = numberLocale.toString(value, 'f', maxDecimals);
    if (maxDecimals > minDecimals) {
        const QString decimalPoint = numberLocale.decimalPoint();
        const qsizetype at = text.lastIndexOf(decimalPoint);
        if (at >= 0) {
            qsizetype keep = text.size();
            const qsizetype firstOptional = at + decimalPoint.size() + minDecimals;
            while (keep > firstOptional && text[keep - 1] == QLatin1Char('0'))
                --keep;
            text.truncate(keep);
            // With min 0, as in "0.##", 3.00 loses its point too and reads "3".
            if (text.endsWith(decimalPoint))
                text.chop(decimalPoint.size());
        }
    }
    // "-0.00" reads as zero.
    if (text.startsWith(numberLocale.negativeSign())) {
        // Only digit characters are checked, so group separators and the point do not stop "-0.00"
        // from becoming "0.00".
        bool allZero = true;
        for (QChar c : text) {
            if (c.isDigit() && c != QLatin1Char('0'))
                allZero = false;
        }
        if (allZero)
            text.remove(0, numberLocale.negativeSign().size());
    }
    return text;
}

} // namespace qnr
