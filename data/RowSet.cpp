/*
 * Holds a query result as one array of cells plus two text stores, and reads those cells back as
 * text, numbers, ids, dates or variants when asked. A producer calls the add methods in row order,
 * and a row counts as complete after columnCount() cells. Texts are copied into the UTF-8 or
 * UTF-16 store, and dates are packed into one integer. A Row is a view made of a set pointer and a
 * row index that converts a cell on each read. The memory blocks behind every store come from, and
 * go back to, one process-wide pool that parks at most 96 MiB.
 */
#include "RowSet.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>

#include <charconv>
#include <cmath>
#include <QDate>
#include <QDateTime>

namespace qnr::data {

namespace {

// 24 × 60 × 60 × 1000; a packed value is julianDay × kMsPerDay + msOfDay.
constexpr qint64 kMsPerDay = 86400000;

QString realText(double d)
{
    // Whole numbers below 1e15 convert to qint64 exactly and print without a decimal point, so 3.0
    // gives "3"; any other value gets 15 significant digits, so 0.1 gives "0.1".
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Days since the Julian epoch and milliseconds of the day in one number: exact,
// without the time zone work QDateTime would do for every cell.
qint64 packDateTime(const QDate& date, const QTime& time)
{
    // Example: 2000-01-01 is Julian day 2451545, and noon is 43200000 ms, so the packed value is
    // 2451545 × 86400000 + 43200000. An invalid time adds 0, which is midnight.
    return date.toJulianDay() * kMsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

QDate unpackDate(qint64 packed)
{
    // The reverse of packDateTime: the quotient is the Julian day and the remainder is the time of
    // day.
    return QDate::fromJulianDay(packed / kMsPerDay);
}

QTime unpackTime(qint64 packed)
{
    return QTime::fromMSecsSinceStartOfDay(int(packed % kMsPerDay));
}

// Reads exactly `count` ASCII digits starting at `from`, so "2024" gives 2024. It fails if the
// text is too short or a character is not 0–9, and `value` may then hold a partial number.
bool digits(QStringView text, qsizetype from, int count, int& value)
{
    value = 0;
    if (from + count > text.size())
        return false;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return true;
}

} // namespace

QDate parseDate(QStringView raw)
{
    const QStringView text = raw.trimmed();
    int y, mo, d;
    // Fast path: dashes at positions 4 and 7 and digits in between. A well-formed but impossible
    // date, or any other layout, goes to Qt's parser on the first ten characters.
    if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') && digits(text, 0, 4, y) &&
        digits(text, 5, 2, mo) && digits(text, 8, 2, d)) {
        const QDate date(y, mo, d);
        if (date.isValid())
            return date;
    }
    return QDate::fromString(text.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
}

QDateTime parseDateTime(QStringView raw)
{
    const QStringView text = raw.trimmed();
    const QDate date = parseDate(text);
    if (!date.isValid())
        return {};
    // "yyyy-MM-dd HH:mm:ss", as the embedded engine stores dates: read digit by
    // digit, a list of documents reads thousands of them.
    int h = 0, mi = 0, sec = 0, ms = 0;
    // A bare date of exactly ten characters needs no time. "2024-05-01 08:30" is accepted at
    // sixteen characters with seconds left at 0, and a 'T' separator works like a space.
    bool timeOk = text.size() == 10;
    if (!timeOk && text.size() >= 16 && (text[10] == QLatin1Char(' ') || text[10] == QLatin1Char('T')) &&
        text[13] == QLatin1Char(':') && digits(text, 11, 2, h) && digits(text, 14, 2, mi)) {
        timeOk = text.size() == 16 || (text.size() >= 19 && text[16] == QLatin1Char(':') && digits(text, 17, 2, sec));
        if (timeOk && text.size() > 19) {
            // fractions of a second: ".zzz" (more digits are cut)
            timeOk = text[19] == QLatin1Char('.');
            // The first fraction digit counts hundreds of milliseconds: ".5" gives 500 and ".123"
            // gives 123. The scale then drops to 0 through integer division, so a fourth digit and
            // any after it add nothing.
            int scale = 100;
            for (qsizetype i = 20; timeOk && i < text.size(); ++i) {
                if (!text[i].isDigit()) {
                    timeOk = false;
                    break;
                }
                ms += (text[i].unicode() - '0') * scale;
                scale /= 10;
            }
        }
    }
    if (timeOk) {
        const QDateTime dt(date, QTime(h, mi, sec, ms));
        if (dt.isValid())
            return dt;
    }
    // When the time part cannot be read, the result is midnight of the date rather than an invalid
    // value.
    return date.startOfDay();
}

QString variantToText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return realText(value.toDouble());
    // Dates read as the embedded engine stores them, so both engines agree.
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        // Bools read as "1" and "0", the same way an integer column shows them.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

namespace detail {

namespace {

// At most this much memory waits in the pool for the next result.
constexpr size_t kPoolLimit = size_t(96) << 20;

// Free blocks are kept by their exact byte size, and `held` adds up the bytes parked across all
// the lists.
struct Pool {
    std::mutex lock;
    std::unordered_map<size_t, std::vector<void*>> free;
    size_t held = 0;
};

Pool& pool()
{
    static Pool* p = new Pool; // lives to the end: blocks may be given back late
    return *p;
}

} // namespace

// Hands back the most recently parked block of exactly this size, if there is one; otherwise it
// mallocs. A request for zero bytes asks for one byte, so the result is never null, and a failed
// malloc throws bad_alloc.
void* takeBlock(size_t bytes)
{
    {
        Pool& p = pool();
        std::lock_guard guard(p.lock);
        auto it = p.free.find(bytes);
        if (it != p.free.end() && !it->second.empty()) {
            void* block = it->second.back();
            it->second.pop_back();
            p.held -= bytes;
            return block;
        }
    }
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void giveBlock(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    Pool& p = pool();
    {
        std::lock_guard guard(p.lock);
        // A block that would push the parked total past kPoolLimit is freed instead. If growing
        // the free list throws, the block also falls through to free(), which keeps the function
        // noexcept.
        if (p.held + bytes <= kPoolLimit) {
            try {
                p.free[bytes].push_back(block);
                p.held += bytes;
                return;
            } catch (...) {
            }
        }
    }
    std::free(block);
}

} // namespace detail

// The width is fixed here, and every add counts toward a row against it. For a repeated name, both
// maps keep the first column.
RowSet::RowSet(QStringList columns)
    : m_columns(std::move(columns))
    , m_width(int(m_columns.size()))
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The first of two equal names wins, as a recordset's field lookup does.
        const QString key = m_columns[i].toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
        if (!m_exact.contains(m_columns[i]))
            m_exact.insert(m_columns[i], i);
    }
}

// The exact spelling is looked up first; the lower-cased name is the fallback, which returns -1
// when it is also absent.
int RowSet::columnIndex(const QString& name) const
{
    // Most callers spell a name as the engine does: no lower-casing needed then.
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.constEnd())
        return *exact;
    return m_index.value(name.toLower(), -1);
}

// The bytes go into the UTF-8 store through addUtf8, which has already counted the cell, and only
// the kind of that last cell is changed afterwards. The const_cast is there because BlockStore has
// no non-const operator[].
void RowSet::addBlob(const char* bytes, qsizetype length)
{
    addUtf8(bytes, length);
    const size_t last = m_cells.size() - 1;
    const_cast<Cell&>(m_cells[last]).kind = Cell::Blob;
}

void RowSet::addText(QStringView text)
{
    Cell& c = newCell();
    c.kind = Cell::Utf16;
    c.length = quint32(text.size());
    // The length is stored in UTF-16 code units, which is what utf16Of hands back to QStringView.
    c.offset = m_utf16.add(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    cellAdded();
}

void RowSet::addDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return addNull();
    Cell& c = newCell();
    c.kind = Cell::DateTime;
    c.integer = packDateTime(value.date(), value.time());
    cellAdded();
}

// Only the date is checked here; dateOnly chooses the kind but the time of day is packed either
// way.
void RowSet::addDateTimeParts(int year, int month, int day, int msOfDay, bool dateOnly)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return addNull();
    Cell& c = newCell();
    c.kind = dateOnly ? Cell::Date : Cell::DateTime;
    c.integer = date.toJulianDay() * kMsPerDay + msOfDay;
    cellAdded();
}

void RowSet::addDate(const QDate& value)
{
    if (!value.isValid())
        return addNull();
    Cell& c = newCell();
    c.kind = Cell::Date;
    // A date is stored at midnight, so dateTime() on it gives 00:00.
    c.integer = packDateTime(value, QTime(0, 0));
    cellAdded();
}

void RowSet::addVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return addNull();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return addInteger(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return addInteger(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Unsigned 64-bit values keep their bits as qint64.
        return addInteger(qint64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return addReal(value.toDouble());
    case QMetaType::QDateTime:
        return addDateTime(value.toDateTime());
    case QMetaType::QDate:
        return addDate(value.toDate());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return addBlob(bytes.constData(), bytes.size());
    }
    default:
        // Strings and every other type not listed above are stored as UTF-16 text through
        // toString().
        return addText(value.toString());
    }
}

void RowSet::append(const QVariantList& values)
{
    // Adds exactly one cell for each column: a missing value becomes null, and values beyond the
    // column count are dropped, so the row count stays aligned.
    for (int i = 0; i < int(m_columns.size()); ++i)
        addVariant(i < values.size() ? values[i] : QVariant());
}

void RowSet::clearRows()
{
    // The stores keep their blocks for reuse. Resetting m_filled also drops any row that was only
    // partly built.
    m_cells.clear();
    m_utf8.clear();
    m_utf16.clear();
    m_rows = 0;
    m_filled = 0;
}

QStringView RowSet::utf16Of(const Cell& cell) const
{
    return QStringView(m_utf16.at(cell.offset), qsizetype(cell.length));
}

QByteArrayView RowSet::utf8Of(const Cell& cell) const
{
    return QByteArrayView(m_utf8.at(cell.offset), qsizetype(cell.length));
}

QString RowSet::textOf(const Cell& cell) const
{
    switch (cell.kind) {
    case Cell::Null:
        return {};
    case Cell::Integer:
        return QString::number(cell.integer);
    case Cell::Real:
        return realText(cell.real);
    case Cell::Utf8:
    case Cell::Blob:
        return QString::fromUtf8(m_utf8.at(cell.offset), qsizetype(cell.length));
    case Cell::Utf16:
        return utf16Of(cell).toString();
    // Uses the same text layout as variantToText, so a date read from either engine gives the same
    // text.
    case Cell::DateTime:
        return QDateTime(unpackDate(cell.integer), unpackTime(cell.integer))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Cell::Date:
        return unpackDate(cell.integer).toString(QStringLiteral("yyyy-MM-dd"));
    }
    return {};
}

QVariant RowSet::variantOf(const Cell& cell) const
{
    switch (cell.kind) {
    case Cell::Null:
        return {};
    case Cell::Integer:
        return QVariant(qlonglong(cell.integer));
    case Cell::Real:
        return QVariant(cell.real);
    case Cell::Utf8:
    case Cell::Utf16:
        return QVariant(textOf(cell));
    case Cell::Blob:
        // A blob comes back as a QByteArray, while UTF-8 text comes back as a QString.
        return QVariant(utf8Of(cell).toByteArray());
    case Cell::DateTime:
        return QVariant(QDateTime(unpackDate(cell.integer), unpackTime(cell.integer)));
    case Cell::Date:
        return QVariant(unpackDate(cell.integer));
    }
    return {};
}

int Row::at(const QString& column) const
{
    return m_set->columnIndex(column);
}

const Cell* Row::cell(int column) const
{
    // An unknown name gives -1 from at(), which lands here and returns nullptr, so each reader
    // returns its empty value. The row index is not checked.
    if (column < 0 || column >= m_set->columnCount())
        return nullptr;
    return &m_set->cell(m_index, column);
}

bool Row::isNull(int column) const
{
    const Cell* c = cell(column);
    return !c || c->kind == Cell::Null;
}

QString Row::text(int column) const
{
    const Cell* c = cell(column);
    return c ? m_set->textOf(*c) : QString();
}

QVariant Row::value(int column) const
{
    const Cell* c = cell(column);
    return c ? m_set->variantOf(*c) : QVariant();
}

void Row::appendUtf8(int column, std::string& out) const
{
    const Cell* c = cell(column);
    if (!c)
        return;
    switch (c->kind) {
    case Cell::Null:
        return;
    case Cell::Integer: {
        char digits[24];
        // 24 bytes hold the 20 characters of the smallest qint64.
        const auto end = std::to_chars(digits, digits + sizeof digits, c->integer).ptr;
        out.append(digits, size_t(end - digits));
        return;
    }
    case Cell::Utf8:
    case Cell::Blob: {
        const QByteArrayView bytes = m_set->utf8Of(*c);
        out.append(bytes.data(), size_t(bytes.size()));
        return;
    }
    default:
        // Reals, UTF-16 text and dates go through textOf, then are converted to UTF-8.
        out += m_set->textOf(*c).toStdString();
        return;
    }
}

namespace {

void appendInteger(qint64 value, std::u16string& out)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* d = digits; d != end; ++d)
        out.push_back(char16_t(*d));
}

// Plain ASCII widened byte by byte; anything else through the UTF-8 decoder.
void appendUtf8Text(QByteArrayView bytes, std::u16string& out)
{
    for (const char b : bytes) {
        // A single byte at 0x80 or above sends the whole text through the UTF-8 decoder; otherwise
        // each byte is widened to one UTF-16 unit.
        if (uchar(b) >= 0x80) {
            const QString text = QString::fromUtf8(bytes);
            out.append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
            return;
        }
    }
    const size_t at = out.size();
    out.resize(at + size_t(bytes.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[at + size_t(i)] = char16_t(uchar(bytes[i]));
}

void appendQString(const QString& text, std::u16string& out)
{
    out.append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

} // namespace

void Row::appendText(int column, std::u16string& out) const
{
    const Cell* c = cell(column);
    if (!c)
        return;
    switch (c->kind) {
    case Cell::Null:
        return;
    case Cell::Integer:
        appendInteger(c->integer, out);
        return;
    case Cell::Utf8:
        appendUtf8Text(m_set->utf8Of(*c), out);
        return;
    default:
        appendQString(m_set->textOf(*c), out);
    }
}

// Integers append their digits directly, null appends nothing, and every other kind appends id():
// reals rounded, text trimmed.
void Row::appendId(int column, std::u16string& out) const
{
    const Cell* c = cell(column);
    if (c && c->kind == Cell::Integer)
        appendInteger(c->integer, out);
    else if (c && c->kind != Cell::Null)
        appendQString(id(column), out);
}

double Row::number(int column) const
{
    const Cell* c = cell(column);
    if (!c)
        return 0.0;
    switch (c->kind) {
    case Cell::Integer:
        return double(c->integer);
    case Cell::Real:
        return c->real;
    case Cell::Utf8: {
        const QByteArrayView bytes = m_set->utf8Of(*c).trimmed();
        double d = 0;
        // The whole trimmed text must parse, or the result is 0.0: "12.5" gives 12.5, but "12 kg"
        // gives 0.
        const auto r = std::from_chars(bytes.data(), bytes.data() + bytes.size(), d);
        return r.ec == std::errc() && r.ptr == bytes.data() + bytes.size() ? d : 0.0;
    }
    case Cell::Utf16: {
        bool ok = false;
        const double d = m_set->utf16Of(*c).trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        // Null, date and blob cells read as 0.0.
        return 0.0;
    }
}

bool Row::flag(int column) const
{
    const Cell* c = cell(column);
    if (!c)
        return false;
    switch (c->kind) {
    case Cell::Null:
        return false;
    case Cell::Integer:
        return c->integer != 0;
    case Cell::Real:
        return c->real != 0.0;
    case Cell::Utf8:
    case Cell::Utf16: {
        const QString s = m_set->textOf(*c).trimmed();
        // Only empty text, "0", or "false" in any case reads as false; "no" and "off" read as
        // true.
        return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    default:
        // Date and blob cells always read as true.
        return true;
    }
}

QString Row::id(int column) const
{
    const Cell* c = cell(column);
    if (!c)
        return {};
    switch (c->kind) {
    case Cell::Null:
        return {};
    case Cell::Integer:
        return QString::number(c->integer);
    case Cell::Real:
        // Reals are rounded to the nearest whole number, so 41.6 gives "42".
        return QString::number(qint64(std::llround(c->real)));
    default:
        return m_set->textOf(*c).trimmed();
    }
}

qint64 Row::idNumber(int column) const
{
    const Cell* c = cell(column);
    if (!c)
        return 0;
    switch (c->kind) {
    case Cell::Null:
        return 0;
    case Cell::Integer:
        return c->integer;
    case Cell::Real:
        return qint64(std::llround(c->real));
    default: {
        const QString text = m_set->textOf(*c).trimmed();
        qint64 number = 0;
        const bool negative = text.startsWith(QLatin1Char('-'));
        // Reads an optional minus sign and then the leading digits: "-17abc" gives -17, and "abc"
        // gives 0.
        for (qsizetype i = negative ? 1 : 0; i < text.size() && text[i].isDigit(); ++i)
            number = number * 10 + text[i].digitValue();
        return negative ? -number : number;
    }
    }
}

QDateTime Row::dateTime(int column) const
{
    const Cell* c = cell(column);
    if (!c)
        return {};
    switch (c->kind) {
    case Cell::DateTime:
    case Cell::Date:
        return QDateTime(unpackDate(c->integer), unpackTime(c->integer));
    case Cell::Utf8:
    case Cell::Utf16:
        return parseDateTime(m_set->textOf(*c));
    // Integers, reals, blobs and null give an invalid QDateTime.
    default:
        return {};
    }
}

QDate Row::date(int column) const
{
    const Cell* c = cell(column);
    if (!c)
        return {};
    if (c->kind == Cell::DateTime || c->kind == Cell::Date)
        return unpackDate(c->integer);
    // Only UTF-8 cells take this byte-level path. UTF-16 text, and UTF-8 that fails here, go
    // through dateTime() and then parseDateTime.
    if (c->kind == Cell::Utf8) {
        // "yyyy-MM-dd..." straight from the bytes: the commonest read of a list.
        const QByteArrayView b = m_set->utf8Of(*c);
        auto d = [&](int from, int count, int& value) {
            value = 0;
            for (int i = from; i < from + count; ++i) {
                if (i >= b.size() || b[i] < '0' || b[i] > '9')
                    return false;
                value = value * 10 + (b[i] - '0');
            }
            return true;
        };
        int y, m, day;
        if (b.size() >= 10 && b[4] == '-' && b[7] == '-' && d(0, 4, y) && d(5, 2, m) && d(8, 2, day)) {
            const QDate date(y, m, day);
            if (date.isValid())
                return date;
        }
    }
    return dateTime(column).date();
}

} // namespace qnr::data
