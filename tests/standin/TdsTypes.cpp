/*
 * Converts values between the session's own form and the TDS wire form, in both directions.
 * Incoming RPC parameters go through readParam, which yields a declaration text plus a Value:
 * integers as qint64, floats and money as double, decimals as exact text and dates as storage
 * text. Outgoing rows use fits to check a Value against a ColumnType, writeTypeInfo for the column
 * metadata and writeValue for each cell. writeValue dereferences the optional conversions
 * directly, so each value must pass fits first. collationBytes and codePageOf carry a column's
 * code page, and encode and decode use that page for single-byte text.
 */
#include "TdsTypes.h"

#include <RowSet.h>

#include <cmath>
#include <cstring>

namespace standin {

namespace {

// Windows-1252 and Windows-1253 above 0x7F (0: no character).
constexpr char16_t kCp1252[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF};

// Windows-1253 has its own entries only for 0x80 to 0xBF, in two tables; fromByte computes the
// rest.
constexpr char16_t kCp1253Low[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0, 0x2030, 0, 0x2039, 0, 0, 0, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0, 0x2122, 0, 0x203A, 0, 0, 0, 0};
constexpr char16_t kCp1253A0[32] = {0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
                                    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
                                    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
                                    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F};

// Gives the UTF-16 unit for a byte in the page, or 0 for no character. Bytes below 0x80 pass
// through, and Latin1 uses the single 128-entry table. Greek picks a table by range, except that
// 0xD2 and 0xFF give 0.
char16_t fromByte(quint8 b, CodePage page)
{
    if (b < 0x80)
        return b;
    if (page == CodePage::Latin1)
        return kCp1252[b - 0x80];
    if (b < 0xA0)
        return kCp1253Low[b - 0x80];
    if (b < 0xC0)
        return kCp1253A0[b - 0xA0];
    if (b == 0xD2 || b == 0xFF)
        return 0;
    // Greek bytes from 0xC0 up map by offset: 0xC1 gives 0x0391.
    return char16_t(0x0390 + (b - 0xC0));
}

// Milliseconds per day; roundToDatetime compares against it to detect a roll into the next day.
constexpr qint64 kMsPerDay = 86400000;
// datetime values count days from this date, and date, datetime2 and datetimeoffset values count
// from the next one.
const QDate kDatetimeEpoch(1900, 1, 1);
const QDate kDateEpoch(1, 1, 1);

using Int128 = __int128;

// Exact 10^n in 128 bits; n of zero or less gives 1, and n up to 38 stays in range.
Int128 power10(int n)
{
    Int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The value times 10^scale, exactly from text and whole numbers.
std::optional<Int128> scaled(const Value& value, int scale)
{
    // Whole numbers are shifted exactly; doubles are rounded to the nearest unit through long
    // long, so they are limited to the 64-bit range.
    if (const auto* i = std::get_if<qint64>(&value))
        return Int128(*i) * power10(scale);
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d))
            return std::nullopt;
        const long double s = std::llroundl(static_cast<long double>(*d) * static_cast<long double>(power10(scale)));
        return Int128(static_cast<long long>(s));
    }
    if (const auto* t = std::get_if<QString>(&value)) {
        const QString text = t->trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // Text is read by hand: an optional sign, digits and at most one dot, with any other
        // character rejecting the whole text.
        int i = 0;
        bool negative = false;
        if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
            negative = text[0] == QLatin1Char('-');
            ++i;
        }
        Int128 whole = 0;
        int fraction = -1;
        int digits = 0;
        bool roundUp = false;
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('.') && fraction < 0) {
                fraction = 0;
                continue;
            }
            if (!c.isDigit())
                return std::nullopt;
            // Digits past the scale are not kept; only the first of them decides rounding, away
            // from zero. "12.345" at scale 2 keeps 1234, and its '5' makes the result 1235.
            if (fraction >= scale) {
                if (fraction == scale)
                    roundUp = c.unicode() >= '5';
                ++fraction;
                continue;
            }
            whole = whole * 10 + (c.unicode() - '0');
            ++digits;
            if (fraction >= 0)
                ++fraction;
        }
        // A text with no digit at all, such as "-" or ".", is rejected.
        if (digits == 0)
            return std::nullopt;
        // Missing fraction digits are filled with zeros: "3" at scale 2 becomes 300, and "0.5"
        // becomes 50.
        for (int f = std::max(0, fraction); f < scale; ++f)
            whole *= 10;
        if (roundUp)
            ++whole;
        return negative ? -whole : whole;
    }
    return std::nullopt;
}

// Doubles count only when whole and within about ±9.2e18. Text must parse as a whole number after
// trimming, so "12.0" is rejected; bytes and Null give nothing.
std::optional<qint64> integerOf(const Value& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        return *i;
    if (const auto* d = std::get_if<double>(&value)) {
        if (std::floor(*d) == *d && std::fabs(*d) < 9.2e18)
            return qint64(*d);
        return std::nullopt;
    }
    if (const auto* t = std::get_if<QString>(&value)) {
        bool ok = false;
        const qint64 v = t->trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

// Only text values can be dates, read by qnr::data::parseDateTime; numbers never count as dates.
std::optional<QDateTime> dateOf(const Value& value)
{
    if (const auto* t = std::get_if<QString>(&value)) {
        const QDateTime moment = qnr::data::parseDateTime(*t);
        if (moment.isValid())
            return moment;
    }
    return std::nullopt;
}

// Whole doubles below 1e15 print without a fraction, so 3.0 gives "3"; other doubles use 15
// significant digits. Bytes are read as UTF-8, and Null gives an empty text.
QString textOf(const Value& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        if (std::floor(*d) == *d && std::fabs(*d) < 1e15)
            return QString::number(qint64(*d));
        return QString::number(*d, 'g', 15);
    }
    if (const auto* t = std::get_if<QString>(&value))
        return *t;
    if (const auto* b = std::get_if<QByteArray>(&value))
        return QString::fromUtf8(*b);
    return {};
}

// Length of a decimal value on the wire: one sign byte plus 4, 8, 12 or 16 magnitude bytes, by
// precision. Precision 10 gives 9.
int decimalBytes(int precision)
{
    if (precision <= 9)
        return 5;
    if (precision <= 19)
        return 9;
    if (precision <= 28)
        return 13;
    return 17;
}

// Writes the total length, one chunk carrying all the bytes, then a zero chunk length as
// terminator; empty data gets the total and terminator only. Callers write NULL themselves as an
// all-ones total, which readPlp reads back as null.
void writePlp(Writer& w, const QByteArray& bytes)
{
    w.u64(quint64(bytes.size()));
    if (!bytes.isEmpty()) {
        w.u32(quint32(bytes.size()));
        w.bytes(bytes);
    }
    w.u32(0);
}

// Two little-endian bytes per UTF-16 unit; a surrogate pair goes out as two units.
QByteArray ucs2Bytes(const QString& text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[2 * i] = char(c & 0xFF);
        out[2 * i + 1] = char(c >> 8);
    }
    return out;
}

// An odd trailing byte is dropped by the integer division.
QString fromUcs2(const QByteArray& bytes)
{
    QString out(bytes.size() / 2, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData());
    for (int i = 0; i < out.size(); ++i)
        out[i] = QChar(ushort(p[2 * i] | (p[2 * i + 1] << 8)));
    return out;
}

// Concatenates chunks until a zero-length chunk; the announced total only marks NULL and is not
// checked against the sum.
QByteArray readPlp(Reader& r, bool& isNull)
{
    const quint64 total = r.u64();
    isNull = total == ~quint64(0);
    QByteArray out;
    if (isNull)
        return out;
    for (;;) {
        const quint32 chunk = r.u32();
        if (chunk == 0)
            break;
        out.append(r.bytes(int(chunk)));
    }
    return out;
}

// ms must lie within one day for the time to be valid.
QDateTime fromDays(QDate epoch, qint64 days, qint64 ms)
{
    return QDateTime(epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// The time of a TIME, DATETIME2 or DATETIMEOFFSET value: 10^-scale seconds.
qint64 timeMs(Reader& r, int scale)
{
    // The byte count follows from the scale alone. The units are tenths-of-a-power of a second and
    // are rounded to milliseconds: scale 7 with 123456789 units is 12.3456789 s, giving 12346 ms.
    const int length = scale <= 2 ? 3 : (scale <= 4 ? 4 : 5);
    quint64 units = 0;
    for (int i = 0; i < length; ++i)
        units |= quint64(r.u8()) << (8 * i);
    const long double seconds = static_cast<long double>(units) / static_cast<long double>(power10(scale));
    return qint64(std::llroundl(seconds * 1000));
}

// Three little-endian bytes: days since the date epoch.
qint64 dateDays(Reader& r)
{
    quint32 days = r.u8();
    days |= quint32(r.u8()) << 8;
    days |= quint32(r.u8()) << 16;
    return days;
}

} // namespace

QByteArray collationBytes(CodePage page)
{
    // LCID 0x0409 or 0x0408, case, kana and width ignored, Windows collation.
    const char latin1[5] = {0x09, 0x04, char(0xD0), 0x00, 0x00};
    const char greek[5] = {0x08, 0x04, char(0xD0), 0x00, 0x00};
    return QByteArray(page == CodePage::Latin1 ? latin1 : greek, 5);
}

// Only a collation starting 0x08 0x04 reads as Greek; anything else, including one shorter than
// two bytes, reads as Latin1, so collationBytes round-trips.
CodePage codePageOf(const QByteArray& collation)
{
    return collation.size() >= 2 && quint8(collation[0]) == 0x08 && quint8(collation[1]) == 0x04 ? CodePage::Greek
                                                                                                 : CodePage::Latin1;
}

// ASCII passes through. Any other character is searched for among the page's 128 upper bytes and
// becomes '?' when absent. The 0 entries for no character never match here, since u is at least
// 0x80.
QByteArray encode(const QString& text, CodePage page)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        char found = '?';
        for (int b = 0x80; b <= 0xFF; ++b) {
            if (fromByte(quint8(b), page) == u) {
                found = char(b);
                break;
            }
        }
        out.append(found);
    }
    return out;
}

// Bytes with no character in the page become '?', so text encoded and decoded loses every
// character the page lacks.
QString decode(const QByteArray& bytes, CodePage page)
{
    QString out(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const char16_t u = fromByte(quint8(bytes[i]), page);
        out[i] = QChar(u ? u : u'?');
    }
    return out;
}

// Int sizes 8, 2 and 1 name their types and any other size reads as int. A size of 0 on NVarChar
// or VarChar means max, and VarBinary is always max.
QString ColumnType::declaration() const
{
    switch (wire) {
    case Wire::Int:
        return size == 8   ? QStringLiteral("bigint")
               : size == 2 ? QStringLiteral("smallint")
               : size == 1 ? QStringLiteral("tinyint")
                           : QStringLiteral("int");
    case Wire::Bit:
        return QStringLiteral("bit");
    case Wire::Float:
        return QStringLiteral("float");
    case Wire::Decimal:
        return QStringLiteral("decimal(%1,%2)").arg(precision).arg(scale);
    case Wire::DateTime:
        return QStringLiteral("datetime");
    case Wire::Date:
        return QStringLiteral("date");
    case Wire::NVarChar:
        return size ? QStringLiteral("nvarchar(%1)").arg(size) : QStringLiteral("nvarchar(max)");
    case Wire::VarChar:
        return size ? QStringLiteral("varchar(%1)").arg(size) : QStringLiteral("varchar(max)");
    case Wire::VarBinary:
        return QStringLiteral("varbinary(max)");
    }
    return {};
}

bool fits(const ColumnType& type, const Value& value)
{
    // NULL fits every type.
    if (std::holds_alternative<Null>(value))
        return true;
    switch (type.wire) {
    case Wire::Int: {
        const auto v = integerOf(value);
        if (!v)
            return false;
        // Tinyint runs from 0 to 255; the other sizes are signed two's complement ranges, so
        // smallint rejects 40000.
        const qint64 limit = type.size == 8 ? std::numeric_limits<qint64>::max()
                                            : (type.size == 4 ? 2147483647 : (type.size == 2 ? 32767 : 255));
        return *v <= limit && *v >= (type.size == 1 ? 0 : -limit - 1);
    }
    // Any integer fits a bit; writeValue sends every nonzero as 1.
    case Wire::Bit:
        return integerOf(value).has_value();
    case Wire::Float:
        // Float takes only numbers, not numeric text.
        return std::holds_alternative<qint64>(value) || std::holds_alternative<double>(value);
    // The scaled magnitude must stay below 10^precision. For decimal(5,2), "999.994" scales to
    // 99999 and fits, while "999.995" rounds to 100000 and does not.
    case Wire::Decimal: {
        const auto v = scaled(value, type.scale);
        if (!v)
            return false;
        const Int128 magnitude = *v < 0 ? -*v : *v;
        return magnitude < power10(type.precision);
    }
    case Wire::DateTime:
    case Wire::Date:
        return dateOf(value).has_value();
    case Wire::NVarChar:
    case Wire::VarChar:
        // Text length counts UTF-16 units of textOf, so numbers are measured by their printed
        // form; bytes never fit a text column.
        return !std::holds_alternative<QByteArray>(value) && (type.size == 0 || textOf(value).size() <= type.size);
    case Wire::VarBinary:
        return true;
    }
    return false;
}

// Writes the type byte, then what that type needs. Int goes as the same 0x26 that readParam reads
// as INTN, with the column size. Text types carry a two-byte maximum in bytes, doubled for
// NVarChar, or 0xFFFF for max, then the page's collation. Date carries nothing more, and VarBinary
// is always max.
void writeTypeInfo(Writer& w, const ColumnType& type, CodePage page)
{
    switch (type.wire) {
    case Wire::Int:
        w.u8(0x26);
        w.u8(quint8(type.size));
        break;
    case Wire::Bit:
        w.u8(0x68);
        w.u8(1);
        break;
    case Wire::Float:
        w.u8(0x6D);
        w.u8(8);
        break;
    case Wire::Decimal:
        w.u8(0x6A);
        w.u8(quint8(decimalBytes(type.precision)));
        w.u8(quint8(type.precision));
        w.u8(quint8(type.scale));
        break;
    case Wire::DateTime:
        w.u8(0x6F);
        w.u8(8);
        break;
    case Wire::Date:
        w.u8(0x28);
        break;
    case Wire::NVarChar:
        w.u8(0xE7);
        w.u16(type.size ? quint16(type.size * 2) : 0xFFFF);
        w.bytes(collationBytes(page));
        break;
    case Wire::VarChar:
        w.u8(0xA7);
        w.u16(type.size ? quint16(type.size) : 0xFFFF);
        w.bytes(collationBytes(page));
        break;
    case Wire::VarBinary:
        w.u8(0xA5);
        w.u16(0xFFFF);
        break;
    }
}

// Every non-null value is prefixed by its length. NULL is a zero length for the fixed types,
// 0xFFFF for sized text and an all-ones eight-byte total for max and binary columns.
void writeValue(Writer& w, const ColumnType& type, const Value& value, CodePage page)
{
    const bool null = std::holds_alternative<Null>(value);
    switch (type.wire) {
    case Wire::Int: {
        if (null)
            return w.u8(0);
        const qint64 v = *integerOf(value);
        w.u8(quint8(type.size));
        // Little-endian two's complement, cut to the column's size.
        for (int i = 0; i < type.size; ++i)
            w.u8(quint8((quint64(v) >> (8 * i)) & 0xFF));
        return;
    }
    case Wire::Bit:
        if (null)
            return w.u8(0);
        w.u8(1);
        return w.u8(*integerOf(value) != 0 ? 1 : 0);
    case Wire::Float: {
        if (null)
            return w.u8(0);
        const double d =
            std::holds_alternative<double>(value) ? std::get<double>(value) : double(std::get<qint64>(value));
        quint64 bits = 0;
        std::memcpy(&bits, &d, 8);
        w.u8(8);
        return w.u64(bits);
    }
    // A sign byte, 1 for zero or positive and 0 for negative, is followed by the magnitude in
    // little-endian bytes. For decimal(5,2), "-1.5" scales to -150 and goes out as 5, 0, 0x96, 0,
    // 0, 0.
    case Wire::Decimal: {
        if (null)
            return w.u8(0);
        Int128 v = *scaled(value, type.scale);
        const bool negative = v < 0;
        if (negative)
            v = -v;
        const int length = decimalBytes(type.precision);
        w.u8(quint8(length));
        w.u8(negative ? 0 : 1);
        for (int i = 0; i < length - 1; ++i)
            w.u8(quint8((static_cast<unsigned __int128>(v) >> (8 * i)) & 0xFF));
        return;
    }
    case Wire::DateTime: {
        if (null)
            return w.u8(0);
        // The moment is first rounded to datetime's 1/300-second ticks; the tick count is then
        // recomputed from the rounded milliseconds, and days go out as a signed 32-bit count from
        // 1900-01-01.
        const QDateTime moment = roundToDatetime(*dateOf(value));
        const qint64 days = kDatetimeEpoch.daysTo(moment.date());
        const qint64 ticks = std::llround(moment.time().msecsSinceStartOfDay() * 0.3);
        w.u8(8);
        w.u32(quint32(qint32(days)));
        return w.u32(quint32(ticks));
    }
    case Wire::Date: {
        if (null)
            return w.u8(0);
        // Three bytes of days since 0001-01-01, after the length byte 3.
        const qint64 days = kDateEpoch.daysTo(dateOf(value)->date());
        w.u8(3);
        w.u8(quint8(days & 0xFF));
        w.u8(quint8((days >> 8) & 0xFF));
        return w.u8(quint8((days >> 16) & 0xFF));
    }
    case Wire::NVarChar:
    case Wire::VarChar: {
        // The bytes are built before the null check, so a NULL just yields empty text here.
        // NVarChar goes as UCS-2 and VarChar in the page, where unmappable characters become '?'.
        const QByteArray bytes = type.wire == Wire::NVarChar ? ucs2Bytes(textOf(value)) : encode(textOf(value), page);
        if (type.size == 0) {
            if (null)
                return w.u64(~quint64(0));
            return writePlp(w, bytes);
        }
        if (null)
            return w.u16(0xFFFF);
        w.u16(quint16(bytes.size()));
        return w.bytes(bytes);
    }
    case Wire::VarBinary: {
        if (null)
            return w.u64(~quint64(0));
        // Bytes go as they are; any other value is sent as its UTF-8 text.
        const auto* b = std::get_if<QByteArray>(&value);
        return writePlp(w, b ? *b : textOf(value).toUtf8());
    }
    }
}

// Dates give yyyy-MM-dd only; milliseconds appear only when nonzero.
QString storageText(const QDateTime& moment, bool dateOnly)
{
    if (dateOnly)
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (moment.time().msec() != 0)
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime roundToDatetime(const QDateTime& moment)
{
    const qint64 ms = moment.time().msecsSinceStartOfDay();
    const qint64 ticks = std::llround(double(ms) * 0.3);
    const qint64 rounded = std::llround(double(ticks) / 0.3);
    if (rounded >= kMsPerDay)
        return QDateTime(moment.date().addDays(1), QTime(0, 0));
    return QDateTime(moment.date(), QTime::fromMSecsSinceStartOfDay(int(rounded)));
}

// Reads the name, takes bit 0 of the status byte as the output flag, then dispatches on the type
// byte; any type without a case throws WireError.
Param readParam(Reader& r)
{
    Param p;
    p.name = r.bVarChar();
    p.output = (r.u8() & 0x01) != 0;
    const quint8 type = r.u8();
    // Reads little-endian and sign-extends the 2- and 4-byte forms, so 0xFF 0xFF gives -1. One
    // byte stays unsigned for tinyint and bit, and 8 bytes fill the qint64 directly.
    auto fixedInt = [&](int bytes, const char* declaration) {
        qint64 v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= qint64(r.u8()) << (8 * i);
        if (bytes < 8 && (v >> (8 * bytes - 1)) & 1 && bytes > 1)
            v -= qint64(1) << (8 * bytes);
        p.declaration = QString::fromLatin1(declaration);
        p.value = v;
    };
    switch (type) {
    case 0x30:
        fixedInt(1, "tinyint");
        break;
    case 0x34:
        fixedInt(2, "smallint");
        break;
    case 0x38:
        fixedInt(4, "int");
        break;
    case 0x7F:
        fixedInt(8, "bigint");
        break;
    case 0x32:
        fixedInt(1, "bit");
        break;
    // The declaration follows the announced size and the value follows the actual length; a length
    // of 0 is NULL, with the same sign extension as fixedInt.
    case 0x26: { // INTN
        const int size = r.u8();
        p.declaration = size == 8   ? QStringLiteral("bigint")
                        : size == 2 ? QStringLiteral("smallint")
                        : size == 1 ? QStringLiteral("tinyint")
                                    : QStringLiteral("int");
        const int length = r.u8();
        if (length == 0) {
            p.value = Null{};
            break;
        }
        qint64 v = 0;
        for (int i = 0; i < length; ++i)
            v |= qint64(r.u8()) << (8 * i);
        if (length < 8 && length > 1 && ((v >> (8 * length - 1)) & 1))
            v -= qint64(1) << (8 * length);
        p.value = v;
        break;
    }
    case 0x68: { // BITN
        // The maximum length byte is read and not used.
        r.u8();
        p.declaration = QStringLiteral("bit");
        const int length = r.u8();
        p.value = length ? Value(qint64(r.u8() != 0)) : Value(Null{});
        break;
    }
    case 0x3E:
    case 0x3B:
    case 0x6D: { // FLT8, FLT4, FLTN
        // FLT8 and FLT4 have a fixed length; FLTN sends a maximum and then the actual length,
        // where 0 is NULL. A NULL FLTN is declared float.
        int length = type == 0x3E ? 8 : (type == 0x3B ? 4 : 0);
        if (type == 0x6D) {
            r.u8();
            length = r.u8();
        }
        p.declaration = length == 4 ? QStringLiteral("real") : QStringLiteral("float");
        if (length == 8) {
            const quint64 bits = r.u64();
            double d;
            std::memcpy(&d, &bits, 8);
            p.value = d;
        } else if (length == 4) {
            const quint32 bits = r.u32();
            float f;
            std::memcpy(&f, &bits, 4);
            p.value = double(f);
        } else {
            p.value = Null{};
        }
        break;
    }
    case 0x6E: { // MONEYN
        r.u8();
        p.declaration = QStringLiteral("money");
        const int length = r.u8();
        if (length == 8) {
            // The eight-byte form sends the signed high half first; the combined count is in
            // ten-thousandths, so a low half of 25000 with a high of 0 gives 2.5.
            const qint64 high = qint32(r.u32());
            const quint32 low = r.u32();
            p.value = double((high << 32) | low) / 10000.0;
        } else if (length == 4) {
            p.value = double(qint32(r.u32())) / 10000.0;
        } else {
            p.value = Null{};
        }
        break;
    }
    case 0x3D:
    case 0x6F: { // DATETIME, DATETIMN
        int length = 8;
        if (type == 0x6F) {
            r.u8();
            length = r.u8();
        }
        p.declaration = QStringLiteral("datetime");
        p.isDateTime = true;
        if (length == 8) {
            const qint32 days = qint32(r.u32());
            const quint32 ticks = r.u32();
            // Ticks are 1/300 s, so 300 ticks is 1000 ms. The 4-byte form instead carries unsigned
            // days and minutes.
            p.value = storageText(fromDays(kDatetimeEpoch, days, std::llround(ticks / 0.3)), false);
        } else if (length == 4) {
            const quint16 days = r.u16();
            const quint16 minutes = r.u16();
            p.value = storageText(fromDays(kDatetimeEpoch, days, qint64(minutes) * 60000), false);
        } else {
            p.value = Null{};
        }
        break;
    }
    case 0x6A:
    case 0x6C: { // DECIMALN, NUMERICN
        // The maximum length byte is skipped; precision and scale build the declaration and the
        // value is kept as exact text.
        r.u8();
        const int precision = r.u8();
        const int scale = r.u8();
        p.declaration = QStringLiteral("decimal(%1,%2)").arg(precision).arg(scale);
        const int length = r.u8();
        if (length == 0) {
            p.value = Null{};
            break;
        }
        // Sign byte 1 means positive, then the magnitude follows in little-endian bytes.
        const bool positive = r.u8() == 1;
        unsigned __int128 magnitude = 0;
        for (int i = 0; i < length - 1; ++i)
            magnitude |= static_cast<unsigned __int128>(r.u8()) << (8 * i);
        QString digits;
        if (magnitude == 0)
            digits = QStringLiteral("0");
        while (magnitude > 0) {
            digits.prepend(QChar(u'0' + int(magnitude % 10)));
            magnitude /= 10;
        }
        // Pads with zeros until there is a digit before the point: magnitude 5 at scale 2 becomes
        // "005" and then "0.05".
        while (digits.size() <= scale)
            digits.prepend(QLatin1Char('0'));
        if (scale > 0)
            digits.insert(digits.size() - scale, QLatin1Char('.'));
        p.value = (positive ? QString() : QStringLiteral("-")) + digits;
        break;
    }
    case 0x28: { // DATEN
        p.declaration = QStringLiteral("date");
        p.isDateTime = true;
        const int length = r.u8();
        if (length == 0) {
            p.value = Null{};
            break;
        }
        // A non-null date is always three day bytes after its length.
        p.value = storageText(fromDays(kDateEpoch, dateDays(r), 0), true);
        break;
    }
    case 0x29: { // TIMEN
        const int scale = r.u8();
        p.declaration = QStringLiteral("time(%1)").arg(scale);
        const int length = r.u8();
        if (length == 0) {
            p.value = Null{};
            break;
        }
        // The time becomes text with milliseconds; unlike the date types, it does not set
        // isDateTime.
        p.value = QTime::fromMSecsSinceStartOfDay(int(timeMs(r, scale))).toString(QStringLiteral("HH:mm:ss.zzz"));
        break;
    }
    case 0x2A:
    case 0x2B: { // DATETIME2N, DATETIMEOFFSETN
        const int scale = r.u8();
        p.declaration = QString::fromLatin1(type == 0x2A ? "datetime2(%1)" : "datetimeoffset(%1)").arg(scale);
        p.isDateTime = true;
        const int length = r.u8();
        if (length == 0) {
            p.value = Null{};
            break;
        }
        // Time bytes come before the date bytes. For datetimeoffset the two offset bytes are
        // consumed and not used in the value.
        const qint64 ms = timeMs(r, scale);
        const qint64 days = dateDays(r);
        if (type == 0x2B)
            r.u16();
        p.value = storageText(fromDays(kDateEpoch, days, ms), false);
        break;
    }
    case 0xE7:
    case 0xEF:
    case 0xA7:
    case 0xAF: { // NVARCHAR, NCHAR, BIGVARCHAR, BIGCHAR
        const bool wide = type == 0xE7 || type == 0xEF;
        // The maximum is in bytes: 0xFFFF marks max and PLP data, and otherwise wide types declare
        // half the byte count. A length of 0xFFFF is NULL.
        const quint16 maxBytes = r.u16();
        const QByteArray collation = r.bytes(5);
        const QString base = QString::fromLatin1(type == 0xE7   ? "nvarchar"
                                                 : type == 0xEF ? "nchar"
                                                 : type == 0xA7 ? "varchar"
                                                                : "char");
        p.isText = true;
        QByteArray bytes;
        bool isNull = false;
        if (maxBytes == 0xFFFF) {
            p.declaration = base + QStringLiteral("(max)");
            bytes = readPlp(r, isNull);
        } else {
            p.declaration = base + QStringLiteral("(%1)").arg(wide ? maxBytes / 2 : maxBytes);
            const quint16 length = r.u16();
            isNull = length == 0xFFFF;
            if (!isNull)
                bytes = r.bytes(length);
        }
        if (isNull)
            p.value = Null{};
        else
            p.value = wide ? fromUcs2(bytes) : decode(bytes, codePageOf(collation));
        break;
    }
    case 0x63:
    case 0x23: { // NTEXT, TEXT
        // The four-byte maximum length is skipped; an all-ones actual length is NULL.
        r.u32();
        const QByteArray collation = r.bytes(5);
        p.declaration = QString::fromLatin1(type == 0x63 ? "ntext" : "text");
        p.isText = true;
        const quint32 length = r.u32();
        if (length == 0xFFFFFFFFu) {
            p.value = Null{};
            break;
        }
        const QByteArray bytes = r.bytes(int(length));
        p.value = type == 0x63 ? fromUcs2(bytes) : decode(bytes, codePageOf(collation));
        break;
    }
    case 0xA5:
    case 0xAD: { // BIGVARBINARY, BIGBINARY
        // Same layout as the text types without a collation; the bytes are kept raw.
        const quint16 maxBytes = r.u16();
        bool isNull = false;
        QByteArray bytes;
        if (maxBytes == 0xFFFF) {
            p.declaration = QStringLiteral("varbinary(max)");
            bytes = readPlp(r, isNull);
        } else {
            p.declaration = QStringLiteral("varbinary(%1)").arg(maxBytes);
            const quint16 length = r.u16();
            isNull = length == 0xFFFF;
            if (!isNull)
                bytes = r.bytes(length);
        }
        p.value = isNull ? Value(Null{}) : Value(bytes);
        break;
    }
    case 0x22: { // IMAGE
        // The four-byte maximum is skipped; an all-ones length is NULL.
        r.u32();
        p.declaration = QStringLiteral("image");
        const quint32 length = r.u32();
        p.value = length == 0xFFFFFFFFu ? Value(Null{}) : Value(r.bytes(int(length)));
        break;
    }
    default:
        throw WireError("a parameter of a type the stand-in does not read (0x" +
                        QByteArray::number(type, 16).toStdString() + ")");
    }
    return p;
}

} // namespace standin
