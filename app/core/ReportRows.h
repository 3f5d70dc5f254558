#pragma once

#include <RowSet.h>

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qnr {

// One line of a report list: its cells as plain text, a tag, and text colours.
struct ReportRow {
    QStringList cells;
    QVariant tag;
    QColor color;                   // whole row; invalid for the default colour
    std::vector<QColor> cellColors; // per cell, overriding the row colour; may be empty
};

// The lines of a report list kept compactly: the texts of all rows in one store,
// a small record per row, colours and tags only where a row has them. A list of
// 100,000 documents takes a few tens of megabytes, and rows can be written
// straight into it while the database is read.
class ReportRows {
public:
    ReportRows() = default;

    int size() const { return int(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    // Room for that many rows of about that many cells, grown once.
    void reserve(int rows, int cellsPerRow = 8)
    {
        m_rows.reserve(size_t(rows));
        m_ends.reserve(size_t(rows) * size_t(cellsPerRow));
    }
    void clear();

    // A row cell by cell: begin, the cells, then end with its tag and colour.
    void beginRow();
    void addCell(QStringView text);
    void addCell(const QString& text) { addCell(QStringView(text)); }
    void addCell(QLatin1StringView text);
    // A cell written in parts: append to cellText(), then endCell().
    std::u16string& cellText() { return m_scratch; }
    void endCell() { m_scratchEnds.push_back(quint32(m_scratch.size())); }
    // The tag is kept as a reference when it is the text of one of the first cells.
    void endRow(const QVariant& tag = QVariant(), const QColor& color = QColor());
    // The tag is a number (a row id).
    void endRowWithId(qint64 id, const QColor& color = QColor());
    // The tag is the text of that cell (of the first three), without comparing texts.
    void endRowTaggedBy(int cell, const QColor& color = QColor());
    void setLastCellColors(const std::vector<QColor>& colors);
    void setLastCellColor(int cell, const QColor& color);

    void append(const ReportRow& row);
    void append(ReportRows&& other);

    int cellCount(int row) const { return m_rows[size_t(row)].cells; }
    QStringView text(int row, int column) const;
    QVariant tag(int row) const;
    QColor color(int row) const;
    QColor cellColor(int row, int column) const;
    ReportRow row(int row) const;
    ReportRow operator[](size_t row) const { return this->row(int(row)); }

    // Reading row by row, each as a copy.
    class const_iterator {
    public:
        const_iterator(const ReportRows* rows, int index)
            : m_rows(rows)
            , m_index(index)
        {
        }
        ReportRow operator*() const { return m_rows->row(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const ReportRows* m_rows;
        int m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void setText(int row, int column, const QString& text);
    void setRow(int row, const ReportRow& line);
    void setColor(int row, const QColor& color);
    void setCellColor(int row, int column, const QColor& color);
    void removeRow(int row);
    // Reorders the rows; texts stay where they are.
    void sortBy(int column, Qt::SortOrder order);

private:
    enum TagKind : quint8 { NoTag, CellTag, IntegerTag, StoredTag };
    struct Record {
        quint64 text = 0;       // where the row's texts start in the store
        quint32 ends = 0;       // first of its cell ends in m_ends
        quint32 cellColors = 0; // first of its cell colours in m_cellColors, when it has them
        qint64 tagValue = 0;    // the integer, the cell or the stored tag's index
        QRgb color = 0;
        quint16 cells = 0;
        TagKind tagKind = NoTag;
        quint8 flags = 0; // 1: row colour, 2: cell colours
    };

    void writeRow(Record& record, const QStringList& cells);

    data::TextStore<char16_t> m_texts;
    std::vector<quint32> m_ends; // end of each cell's text, from the start of its row's texts
    std::vector<QRgb> m_cellColors;
    std::vector<quint8> m_cellColorValid;
    std::vector<QVariant> m_tags;
    std::vector<Record> m_rows;
    // The row being written.
    std::u16string m_scratch;
    std::vector<quint32> m_scratchEnds;
};

} // namespace qnr
