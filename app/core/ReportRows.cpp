/*
 * Holds report rows compactly. Each row's cell texts are joined into one block kept in m_texts,
 * its cell end offsets go into m_ends, and a small Record keeps the block handle, the offset
 * index, the cell count, flags (bit 1 row colour, bit 2 cell colours) and the tag. A row is built
 * by calling beginRow, then addCell for each cell, then endRow or one of its variants, in that
 * order, through a scratch buffer. Edits append fresh text and colour blocks and leave the old
 * ones unused; removeRow and sortBy move only the Records. row() rebuilds a full ReportRow from
 * them.
 */
#include "ReportRows.h"

#include <algorithm>
#include <numeric>

namespace qnr {

void ReportRows::clear()
{
    // The memory goes back, not only the rows: a cleared list is usually not refilled
    // with as many rows.
    *this = ReportRows();
}

// Must come before each row's cells; without it the previous row's cells would join the next one.
void ReportRows::beginRow()
{
    m_scratch.clear();
    m_scratchEnds.clear();
}

void ReportRows::addCell(QStringView text)
{
    // Appends the UTF-16 units and records the running end. Example: cells "AB", "" and "C" give
    // the scratch text "ABC" with ends 2, 2 and 3.
    m_scratch.append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    m_scratchEnds.push_back(quint32(m_scratch.size()));
}

void ReportRows::addCell(QLatin1StringView text)
{
    // Each Latin-1 byte widens to the same code point; the uchar cast keeps bytes of 128 and above
    // from sign-extending.
    for (const char c : text)
        m_scratch.push_back(char16_t(uchar(c)));
    m_scratchEnds.push_back(quint32(m_scratch.size()));
}

void ReportRows::endRow(const QVariant& tag, const QColor& color)
{
    Record r;
    // Keeps the handle that m_texts.add returns for the scratch text. The scratch itself is reused
    // by the next beginRow.
    r.text = m_texts.add(m_scratch.data(), m_scratch.size());
    // The index of this row's first end offset in m_ends; its cells' offsets follow one after
    // another.
    r.ends = quint32(m_ends.size());
    r.cells = quint16(m_scratchEnds.size());
    m_ends.insert(m_ends.end(), m_scratchEnds.begin(), m_scratchEnds.end());
    if (color.isValid()) {
        r.color = color.rgba();
        r.flags |= 1;
    }
    // The tag is encoded so a copy is kept only when needed. A string equal to one of the first
    // three cells becomes CellTag with that cell's index; an Int or LongLong becomes IntegerTag;
    // anything else, including a string that matches none of those cells, is stored in m_tags.
    // Example: cells "17" and "Bolt" with tag "Bolt" give CellTag 1.
    if (tag.isValid() && !tag.isNull()) {
        bool placed = false;
        if (tag.typeId() == QMetaType::QString) {
            const QString t = tag.toString();
            const QStringView all(reinterpret_cast<const QChar*>(m_scratch.data()), qsizetype(m_scratch.size()));
            for (int c = 0; c < std::min<int>(3, int(m_scratchEnds.size())); ++c) {
                // A cell starts where the previous one ended, and the first one starts at 0.
                const quint32 start = c == 0 ? 0 : m_scratchEnds[size_t(c) - 1];
                if (all.mid(start, m_scratchEnds[size_t(c)] - start) == t) {
                    r.tagKind = CellTag;
                    r.tagValue = c;
                    placed = true;
                    break;
                }
            }
        } else if (tag.typeId() == QMetaType::LongLong || tag.typeId() == QMetaType::Int) {
            r.tagKind = IntegerTag;
            r.tagValue = tag.toLongLong();
            placed = true;
        }
        if (!placed) {
            r.tagKind = StoredTag;
            r.tagValue = qint64(m_tags.size());
            m_tags.push_back(tag);
        }
    }
    m_rows.push_back(r);
}

void ReportRows::endRowWithId(qint64 id, const QColor& color)
{
    // The row is closed untagged, then the id is written directly as an IntegerTag, so no string
    // or stored copy is involved.
    endRow(QVariant(), color);
    Record& r = m_rows.back();
    r.tagKind = IntegerTag;
    r.tagValue = id;
}

void ReportRows::endRowTaggedBy(int cell, const QColor& color)
{
    endRow(QVariant(), color);
    Record& r = m_rows.back();
    // An out-of-range cell leaves the row untagged.
    if (cell >= 0 && cell < r.cells) {
        r.tagKind = CellTag;
        r.tagValue = cell;
    }
}

void ReportRows::setLastCellColors(const std::vector<QColor>& colors)
{
    if (m_rows.empty() || colors.empty())
        return;
    Record& r = m_rows.back();
    // The colours take r.cells consecutive slots starting here. Missing or invalid entries get 0
    // with their valid flag cleared, and entries beyond the cell count are ignored. A repeated
    // call appends a new block and leaves the old one unused.
    r.cellColors = quint32(m_cellColors.size());
    r.flags |= 2;
    for (int c = 0; c < r.cells; ++c) {
        const bool valid = size_t(c) < colors.size() && colors[size_t(c)].isValid();
        m_cellColors.push_back(valid ? colors[size_t(c)].rgba() : 0);
        m_cellColorValid.push_back(valid ? 1 : 0);
    }
}

void ReportRows::setLastCellColor(int cell, const QColor& color)
{
    if (m_rows.empty() || cell < 0 || cell >= m_rows.back().cells)
        return;
    Record& r = m_rows.back();
    // The first call reserves a block of invalid slots, so later cells can be set one at a time.
    if (!(r.flags & 2)) {
        r.cellColors = quint32(m_cellColors.size());
        r.flags |= 2;
        m_cellColors.insert(m_cellColors.end(), r.cells, 0);
        m_cellColorValid.insert(m_cellColorValid.end(), r.cells, 0);
    }
    m_cellColors[r.cellColors + quint32(cell)] = color.rgba();
    m_cellColorValid[r.cellColors + quint32(cell)] = color.isValid() ? 1 : 0;
}

void ReportRows::append(const ReportRow& row)
{
    beginRow();
    for (const QString& cell : row.cells)
        addCell(QStringView(cell));
    endRow(row.tag, row.color);
    if (!row.cellColors.empty())
        setLastCellColors(row.cellColors);
}

void ReportRows::append(ReportRows&& other)
{
    // When this list is empty it takes over the other list's stores outright. Otherwise each row
    // is rebuilt through row() and append: integer tags stay integers, and a string tag may be
    // matched to a cell again.
    if (m_rows.empty()) {
        *this = std::move(other);
        return;
    }
    for (int i = 0; i < other.size(); ++i) {
        ReportRow line = other.row(i);
        append(line);
    }
    other.clear();
}

QStringView ReportRows::text(int row, int column) const
{
    const Record& r = m_rows[size_t(row)];
    if (column < 0 || column >= r.cells)
        return {};
    // Cell bounds come from the row's end offsets. The row index itself is not checked; an
    // out-of-range column gives an empty view.
    const quint32 start = column == 0 ? 0 : m_ends[r.ends + quint32(column) - 1];
    const quint32 end = m_ends[r.ends + quint32(column)];
    return QStringView(reinterpret_cast<const QChar*>(m_texts.at(r.text)) + start, qsizetype(end - start));
}

QVariant ReportRows::tag(int row) const
{
    const Record& r = m_rows[size_t(row)];
    switch (r.tagKind) {
    case NoTag:
        return {};
    case CellTag:
        // A CellTag reads the current text of that cell, so changing the cell would change the
        // tag; writeRow guards against this.
        return text(row, int(r.tagValue)).toString();
    case IntegerTag:
        return QVariant(qlonglong(r.tagValue));
    case StoredTag:
        return m_tags[size_t(r.tagValue)];
    }
    return {};
}

QColor ReportRows::color(int row) const
{
    const Record& r = m_rows[size_t(row)];
    return (r.flags & 1) ? QColor::fromRgba(r.color) : QColor();
}

QColor ReportRows::cellColor(int row, int column) const
{
    const Record& r = m_rows[size_t(row)];
    if (!(r.flags & 2) || column < 0 || column >= r.cells || !m_cellColorValid[r.cellColors + quint32(column)])
        return {};
    return QColor::fromRgba(m_cellColors[r.cellColors + quint32(column)]);
}

ReportRow ReportRows::row(int row) const
{
    ReportRow line;
    const Record& r = m_rows[size_t(row)];
    line.cells.reserve(r.cells);
    for (int c = 0; c < r.cells; ++c)
        line.cells << text(row, c).toString();
    line.tag = tag(row);
    line.color = color(row);
    // cellColors is filled only when the row holds a colour block; otherwise it stays empty.
    if (r.flags & 2) {
        line.cellColors.resize(r.cells);
        for (int c = 0; c < r.cells; ++c)
            line.cellColors[size_t(c)] = cellColor(row, c);
    }
    return line;
}

void ReportRows::writeRow(Record& record, const QStringList& cells)
{
    // The new texts go at the end of the store; the old ones are left unused.
    beginRow();
    for (const QString& cell : cells)
        addCell(QStringView(cell));
    // Read before text, ends and cells change, because a CellTag reads its value through them.
    const QVariant keptTag = tag(int(&record - m_rows.data()));
    record.text = m_texts.add(m_scratch.data(), m_scratch.size());
    record.ends = quint32(m_ends.size());
    const quint16 oldCells = record.cells;
    record.cells = quint16(m_scratchEnds.size());
    m_ends.insert(m_ends.end(), m_scratchEnds.begin(), m_scratchEnds.end());
    // The old cell value is stored as a fixed tag, so new text in that cell does not change the
    // tag.
    if (record.tagKind == CellTag) {
        record.tagKind = StoredTag;
        record.tagValue = qint64(m_tags.size());
        m_tags.push_back(keptTag);
    }
    // When the cell count changes, the colour block is copied to the end, padded with invalid
    // colours or cut to the new count.
    if ((record.flags & 2) && record.cells != oldCells) {
        std::vector<QColor> colors;
        for (int c = 0; c < oldCells; ++c)
            colors.push_back(m_cellColorValid[record.cellColors + quint32(c)]
                                 ? QColor::fromRgba(m_cellColors[record.cellColors + quint32(c)])
                                 : QColor());
        colors.resize(record.cells);
        record.cellColors = quint32(m_cellColors.size());
        for (const QColor& c : colors) {
            m_cellColors.push_back(c.isValid() ? c.rgba() : 0);
            m_cellColorValid.push_back(c.isValid() ? 1 : 0);
        }
    }
}

void ReportRows::setText(int row, int column, const QString& text)
{
    QStringList cells;
    const Record& r = m_rows[size_t(row)];
    // Pads with empty cells up to the column. Example: a row "a","b" with setText(row, 4, "x")
    // becomes "a","b","","","x".
    for (int c = 0; c < std::max<int>(r.cells, column + 1); ++c)
        cells << (c == column ? text : this->text(row, c).toString());
    writeRow(m_rows[size_t(row)], cells);
}

void ReportRows::setRow(int row, const ReportRow& line)
{
    Record& r = m_rows[size_t(row)];
    // The tag and flags are cleared before writeRow, so it neither fixes an old CellTag nor
    // resizes old colours. A valid tag then always goes into m_tags, strings included.
    r.tagKind = NoTag;
    r.flags = 0;
    writeRow(r, line.cells);
    if (line.color.isValid()) {
        r.color = line.color.rgba();
        r.flags |= 1;
    }
    if (line.tag.isValid()) {
        r.tagKind = StoredTag;
        r.tagValue = qint64(m_tags.size());
        m_tags.push_back(line.tag);
    }
    if (!line.cellColors.empty()) {
        r.cellColors = quint32(m_cellColors.size());
        r.flags |= 2;
        for (int c = 0; c < r.cells; ++c) {
            const bool valid = size_t(c) < line.cellColors.size() && line.cellColors[size_t(c)].isValid();
            m_cellColors.push_back(valid ? line.cellColors[size_t(c)].rgba() : 0);
            m_cellColorValid.push_back(valid ? 1 : 0);
        }
    }
}

void ReportRows::setColor(int row, const QColor& color)
{
    Record& r = m_rows[size_t(row)];
    if (color.isValid()) {
        r.color = color.rgba();
        r.flags |= 1;
    } else {
        // An invalid colour clears bit 1, so color() returns an invalid QColor again.
        r.flags &= quint8(~1);
    }
}

void ReportRows::setCellColor(int row, int column, const QColor& color)
{
    Record& r = m_rows[size_t(row)];
    if (column < 0)
        return;
    // A column past the row's end first widens the row with empty cells through writeRow.
    if (column >= r.cells) {
        QStringList cells;
        for (int c = 0; c <= column; ++c)
            cells << text(row, c).toString();
        writeRow(r, cells);
    }
    if (!(r.flags & 2)) {
        r.cellColors = quint32(m_cellColors.size());
        r.flags |= 2;
        m_cellColors.resize(m_cellColors.size() + r.cells, 0);
        m_cellColorValid.resize(m_cellColorValid.size() + r.cells, 0);
    }
    m_cellColors[r.cellColors + quint32(column)] = color.rgba();
    m_cellColorValid[r.cellColors + quint32(column)] = color.isValid() ? 1 : 0;
}

void ReportRows::removeRow(int row)
{
    if (row < 0 || row >= size())
        return;
    // Only the Record goes; its text, offsets, tag and colours stay in the stores.
    m_rows.erase(m_rows.begin() + row);
}

void ReportRows::sortBy(int column, Qt::SortOrder order)
{
    std::vector<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    // stable_sort keeps rows with equal text in their current order, in both directions. A column
    // out of range compares every row as empty and leaves the order unchanged.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = QString::localeAwareCompare(text(a, column), text(b, column));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<Record> sorted;
    sorted.reserve(m_rows.size());
    for (int i : order_)
        sorted.push_back(m_rows[size_t(i)]);
    m_rows = std::move(sorted);
}

} // namespace qnr
