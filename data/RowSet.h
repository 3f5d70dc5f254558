#pragma once

#include <cstring>
#include <memory>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>
#include <type_traits>
#include <vector>

namespace qnr::data {

class RowSet;

// One value of a result, kept as the engine gave it; text, numbers and dates are
// made from it only when a caller asks.
struct Cell {
    enum Kind : quint8 { Null, Integer, Real, Utf8, Utf16, DateTime, Date, Blob };
    Kind kind = Null;
    quint32 length = 0; // of a text or blob, in its own code units
    union {
        qint64 integer = 0;
        double real;
        quint64 offset; // into the set's text store
    };
};

// One row of a result. Columns are found by position (resolve the position once
// per result where rows are many) or by name without regard to case, as the
// server's names are.
class Row {
public:
    Row(const RowSet& set, int index)
        : m_set(&set)
        , m_index(index)
    {
    }

    bool isNull(int column) const;
    // NULL reads as empty text, as boxes and lists show it.
    QString text(int column) const;
    double number(int column) const;
    // Bit flags may be NULL; NULL and 0 read as false.
    bool flag(int column) const;
    // Ids carried as decimal text, without a fractional part or exponent.
    QString id(int column) const;
    // The id's value without a text in between; the leading digits of a text id,
    // 0 for NULL.
    qint64 idNumber(int column) const;
    // Dates come back as date values from the server and as "yyyy-MM-dd[ HH:mm:ss]"
    // text from the embedded engine; both read the same here. Invalid when NULL.
    QDateTime dateTime(int column) const;
    // The date part alone, without the time zone work a date and time needs.
    QDate date(int column) const;
    QVariant value(int column) const;
    // The cell's text in UTF-8 at the end of `out`, without a QString in between
    // where the engine gave UTF-8.
    void appendUtf8(int column, std::string& out) const;
    // The cell's text (as text()) or id (as id()) in UTF-16 at the end of `out`,
    // without a QString in between for plain text and integers.
    void appendText(int column, std::u16string& out) const;
    void appendId(int column, std::u16string& out) const;

    bool isNull(const QString& column) const { return isNull(at(column)); }
    QString text(const QString& column) const { return text(at(column)); }
    double number(const QString& column) const { return number(at(column)); }
    bool flag(const QString& column) const { return flag(at(column)); }
    QString id(const QString& column) const { return id(at(column)); }
    QDateTime dateTime(const QString& column) const { return dateTime(at(column)); }
    QDate date(const QString& column) const { return date(at(column)); }
    QVariant value(const QString& column) const { return value(at(column)); }

    int index() const { return m_index; }
    const RowSet& set() const { return *m_set; }

private:
    int at(const QString& column) const;
    const Cell* cell(int column) const;

    const RowSet* m_set;
    int m_index;
};

// The rows of a result, all cells in one array and all texts in two stores, so a
// result of 100,000 rows is a few allocations, not millions.
namespace detail {
// Blocks of results come from and go back to a small pool, so reading a list again
// reuses the memory of the last one instead of asking the system for fresh pages.
void* takeBlock(size_t bytes);
void giveBlock(void* block, size_t bytes) noexcept;
struct GiveBack {
    size_t bytes = 0;
    void operator()(void* block) const noexcept { giveBlock(block, bytes); }
};
template <typename T> using PooledBlock = std::unique_ptr<T[], GiveBack>;
template <typename T> PooledBlock<T> pooledBlock(size_t count)
{
    static_assert(std::is_trivially_destructible_v<T>);
    return PooledBlock<T>(static_cast<T*>(takeBlock(count * sizeof(T))), GiveBack{count * sizeof(T)});
}
} // namespace detail

// Storage that grows in fixed blocks which never move: a result of any size is
// built without copying what was read before, and each byte is touched once.
template <typename T, size_t Shift> class BlockStore {
public:
    static constexpr size_t kBlock = size_t(1) << Shift;

    BlockStore() = default;
    BlockStore(BlockStore&&) noexcept = default;
    BlockStore& operator=(BlockStore&&) noexcept = default;
    BlockStore(const BlockStore& other) { *this = other; }
    BlockStore& operator=(const BlockStore& other)
    {
        if (this == &other)
            return *this;
        m_blocks.clear();
        m_size = 0;
        for (size_t i = 0; i < other.m_size; ++i)
            push() = other[i];
        return *this;
    }

    size_t size() const { return m_size; }
    T& push()
    {
        if ((m_size >> Shift) == m_blocks.size())
            m_blocks.push_back(detail::pooledBlock<T>(kBlock));
        const size_t i = m_size++;
        return m_blocks[i >> Shift][i & (kBlock - 1)];
    }
    const T& operator[](size_t i) const { return m_blocks[i >> Shift][i & (kBlock - 1)]; }
    T& back() { return m_blocks[(m_size - 1) >> Shift][(m_size - 1) & (kBlock - 1)]; }
    // Keeps the blocks for the next rows.
    void clear() { m_size = 0; }

private:
    std::vector<detail::PooledBlock<T>> m_blocks;
    size_t m_size = 0;
};

// Texts one after the other in blocks; a text never spans two blocks. A position
// is the block in the high half and the offset in it in the low half.
template <typename Char> class TextStore {
public:
    static constexpr size_t kBlock = size_t(1) << 18;

    TextStore() = default;
    TextStore(TextStore&&) noexcept = default;
    TextStore& operator=(TextStore&&) noexcept = default;
    TextStore(const TextStore& other) { *this = other; }
    TextStore& operator=(const TextStore& other)
    {
        if (this == &other)
            return *this;
        m_blocks.clear();
        // The blocks in use, whole, so positions stay valid.
        for (size_t b = 0; b < other.m_blocks.size() && b <= other.m_current; ++b) {
            const Block& from = other.m_blocks[b];
            Block copy{detail::pooledBlock<Char>(from.size), from.size};
            std::memcpy(copy.data.get(), from.data.get(), from.size * sizeof(Char));
            m_blocks.push_back(std::move(copy));
        }
        m_current = other.m_current;
        m_used = other.m_used;
        return *this;
    }

    quint64 add(const Char* text, size_t length)
    {
        if (m_blocks.empty() || m_used + length > m_blocks[m_current].size) {
            // The next block: one kept from before clear() when it is large enough.
            const size_t next = m_blocks.empty() ? 0 : m_current + 1;
            if (next >= m_blocks.size() || m_blocks[next].size < length) {
                const size_t size = std::max(kBlock, length);
                m_blocks.insert(m_blocks.begin() + qsizetype(next), Block{detail::pooledBlock<Char>(size), size});
            }
            m_current = next;
            m_used = 0;
        }
        const quint64 position = (quint64(m_current) << 32) | quint64(m_used);
        if (length)
            std::memcpy(m_blocks[m_current].data.get() + m_used, text, length * sizeof(Char));
        m_used += length;
        return position;
    }
    const Char* at(quint64 position) const
    {
        return m_blocks[size_t(position >> 32)].data.get() + size_t(position & 0xFFFFFFFFu);
    }
    void clear()
    {
        m_current = 0;
        m_used = 0;
    }

private:
    struct Block {
        detail::PooledBlock<Char> data;
        size_t size = 0;
    };
    std::vector<Block> m_blocks;
    size_t m_current = 0;
    size_t m_used = 0;
};

class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // -1 when the result has no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    int size() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    Row row(int index) const { return Row(*this, index); }
    const Cell& cell(int row, int column) const
    {
        return m_cells[size_t(row) * size_t(m_columns.size()) + size_t(column)];
    }

    // Building, cell by cell in row order; a row is complete after columnCount() cells.
    void reserve(int) {} // blocks grow without copying
    void addNull()
    {
        Cell& c = m_cells.push();
        c.kind = Cell::Null;
        c.length = 0;
        c.integer = 0;
        cellAdded();
    }
    void addInteger(qint64 value)
    {
        Cell& c = m_cells.push();
        c.kind = Cell::Integer;
        c.length = 0;
        c.integer = value;
        cellAdded();
    }
    void addReal(double value)
    {
        Cell& c = m_cells.push();
        c.kind = Cell::Real;
        c.length = 0;
        c.real = value;
        cellAdded();
    }
    void addUtf8(const char* text, qsizetype length)
    {
        Cell& c = m_cells.push();
        c.kind = Cell::Utf8;
        c.length = quint32(length);
        c.offset = m_utf8.add(text, size_t(length));
        cellAdded();
    }
    void addText(QStringView text);
    void addDateTime(const QDateTime& value);
    void addDate(const QDate& value);
    // A date as a driver gives it in parts, without the time zone work of QDateTime.
    void addDateTimeParts(int year, int month, int day, int msOfDay, bool dateOnly);
    void addBlob(const char* bytes, qsizetype length);
    void addVariant(const QVariant& value);
    // A whole row at once (tests, small results).
    void append(const QVariantList& values);
    // Drops the rows, keeps the columns and the memory (rows read one at a time).
    void clearRows();

    // What a cell holds, for the readers above.
    QString textOf(const Cell& cell) const;
    QStringView utf16Of(const Cell& cell) const;
    QByteArrayView utf8Of(const Cell& cell) const;
    QVariant variantOf(const Cell& cell) const;

private:
    void cellAdded()
    {
        if (++m_filled == m_width) {
            m_filled = 0;
            ++m_rows;
        }
    }
    Cell& newCell()
    {
        Cell& c = m_cells.push();
        c.length = 0;
        c.integer = 0;
        return c;
    }

    QStringList m_columns;
    QHash<QString, int> m_exact; // name as the engine gave it -> column
    QHash<QString, int> m_index; // lower-case name -> column
    BlockStore<Cell, 16> m_cells;
    TextStore<char> m_utf8;
    TextStore<char16_t> m_utf16;
    int m_width = 0;
    int m_rows = 0;
    int m_filled = 0; // cells of the row being built

public:
    class const_iterator {
    public:
        const_iterator(const RowSet& set, int index)
            : m_set(&set)
            , m_index(index)
        {
        }
        Row operator*() const { return m_set->row(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const RowSet* m_set;
        int m_index;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }
};

// How a value reads as text in boxes and lists.
QString variantToText(const QVariant& value);
// "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" and the other forms dates come back in.
QDateTime parseDateTime(QStringView text);
// The date part of what parseDateTime reads, without the time zone work a date
// and time needs (long reports print a date per line).
QDate parseDate(QStringView text);

} // namespace qnr::data
