#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>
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
    // Dates come back as date values from the server and as "yyyy-MM-dd[ HH:mm:ss]"
    // text from the embedded engine; both read the same here. Invalid when NULL.
    QDateTime dateTime(int column) const;
    // The date part alone, without the time zone work a date and time needs.
    QDate date(int column) const;
    QVariant value(int column) const;
    // The cell's text in UTF-8 at the end of `out`, without a QString in between
    // where the engine gave UTF-8.
    void appendUtf8(int column, std::string& out) const;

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
    const Cell& cell(int row, int column) const { return m_cells[size_t(row) * size_t(m_columns.size()) + size_t(column)]; }

    // Building, cell by cell in row order; a row is complete after columnCount() cells.
    void reserve(int rows) { m_cells.reserve(size_t(rows) * size_t(m_columns.size())); }
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addUtf8(const char* text, qsizetype length);
    void addText(QStringView text);
    void addDateTime(const QDateTime& value);
    void addDate(const QDate& value);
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
    void cellAdded();

    QStringList m_columns;
    QHash<QString, int> m_exact; // name as the engine gave it -> column
    QHash<QString, int> m_index; // lower-case name -> column
    std::vector<Cell> m_cells;
    std::string m_utf8;
    std::u16string m_utf16;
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

} // namespace qnr::data
