/*
 * Backs report lists. ReportListModel keeps column definitions and rows in a compact ReportRows
 * store and signals every change. ReportListView owns one such model and shows it as a grid-less
 * table that selects whole rows. The view first sizes columns from their width fractions, then
 * fits them to their contents once per event-loop turn after rows arrive or text changes. Widths
 * the user drags are saved under the window's and the list's object names; dragged or restored,
 * fractions and fits leave them alone until setColumns starts over.
 */
#include "ReportList.h"

#include "WindowMemory.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QHeaderView>

namespace qnr {

// A reset, because every view's column count and headers change at once.
void ReportListModel::setColumns(std::vector<ReportColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ReportListModel::clear()
{
    // An empty list skips the reset, so clearing twice makes no relayout and schedules no fit.
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ReportListModel::appendRows(std::vector<ReportRow> rows)
{
    if (rows.empty())
        return;
    // Rows are copied one at a time into the compact store, and each source row is emptied after
    // its copy, so two full copies never exist together.
    ReportRows compact;
    compact.reserve(int(rows.size()));
    for (ReportRow& row : rows) {
        compact.append(row);
        row = ReportRow(); // its memory back as soon as it is copied
    }
    rows = {};
    appendRows(std::move(compact));
}

void ReportListModel::appendRows(ReportRows rows)
{
    if (rows.empty())
        return;
    if (m_rows.empty()) {
        // Filling an empty list: a reset is cheaper for the views than an insertion.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    const int first = m_rows.size();
    // Inserted rows run on from the old end: with 10 rows and 3 appended, they are rows 10 to 12.
    beginInsertRows(QModelIndex(), first, first + rows.size() - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

void ReportListModel::appendRow(ReportRow row)
{
    const int at = m_rows.size();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append(row);
    endInsertRows();
}

void ReportListModel::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeRow(row);
    endRemoveRows();
}

void ReportListModel::setRow(int row, const ReportRow& line)
{
    // The whole row is reported changed with no roles named, so views redraw it and the view
    // schedules a fit.
    m_rows.setRow(row, line);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ReportListModel::setRowColor(int row, const QColor& color)
{
    m_rows.setColor(row, color);
    // Only the foreground role is named, so a colour change never schedules a column fit.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::ForegroundRole});
}

void ReportListModel::setCellColor(int row, int column, const QColor& color)
{
    m_rows.setCellColor(row, column, color);
    Q_EMIT dataChanged(index(row, column), index(row, column), {Qt::ForegroundRole});
}

void ReportListModel::setText(int row, int column, const QString& text)
{
    m_rows.setText(row, column, text);
    Q_EMIT dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_rows.text(row, index.column()).toString();
    case Qt::ForegroundRole: {
        // A cell's own colour wins over the row colour; with neither set, the view's default
        // colour is used.
        if (const QColor cell = m_rows.cellColor(row, index.column()); cell.isValid())
            return cell;
        const QColor whole = m_rows.color(row);
        return whole.isValid() ? QVariant(whole) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return index.column() < int(m_columns.size()) ? QVariant(int(m_columns[size_t(index.column())].alignment))
                                                      : QVariant();
    case TagRole:
        return m_rows.tag(row);
    default:
        return {};
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].header;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns[size_t(section)].alignment);
    return {};
}

void ReportListModel::sort(int column, Qt::SortOrder order)
{
    // Rows are reordered in place and announced as a layout change rather than a reset, so no fit
    // is scheduled.
    Q_EMIT layoutAboutToBeChanged();
    m_rows.sortBy(column, order);
    Q_EMIT layoutChanged();
}

ReportListView::ReportListView(QWidget* parent)
    : QTableView(parent)
    , m_model(new ReportListModel(this))
{
    setModel(m_model);
    // A table without grid and row numbers reads as a report list and, unlike a
    // tree, needs no per-row layout when 100,000 rows arrive.
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(1); // hidden key columns are 0.001 of the width
    header()->setSectionsMovable(false);
    // Any resize the view did not make itself marks the widths as the user's. Only a resize
    // between a header press and its release counts as a drag worth saving.
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        if (!m_applyingWidths)
            m_userSized = true;
        if (m_headerPressed && !m_applyingWidths)
            m_resizedByHand = true;
    });
    // Whoever fills the list, its codes and amounts show whole: one fit after the
    // changes of one turn of the event loop, none when the filler fits it itself.
    auto fitLater = [this] {
        // A change while a fit is already queued adds no second call.
        if (m_fitPending)
            return;
        m_fitPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // fitColumnsToContents clears the flag at its start, so if a fit already ran since
                // this call was queued, the queued call does nothing.
                if (m_fitPending)
                    fitColumnsToContents();
            },
            Qt::QueuedConnection);
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, fitLater);
    connect(m_model, &QAbstractItemModel::modelReset, this, fitLater);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [fitLater](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // Colour-only changes name the foreground role and are skipped. An empty role list
                // means any role, so it counts.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    fitLater();
            });
    // A width set by hand is kept for the next start: a drag on the header ends
    // with the mouse released.
    header()->viewport()->installEventFilter(this);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) { Q_EMIT rowClicked(index.row()); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowDoubleClicked(index.row()); });
}

void ReportListView::setColumns(const std::vector<ReportColumn>& columns)
{
    // New columns clear both the user-sized and the fitted flags, so widths start over from the
    // fractions. Saved widths, if any, then replace them.
    m_model->setColumns(columns);
    m_userSized = false;
    m_fitted = false;
    applyWidths();
    restoreWidths();
}

QString ReportListView::memoryKey() const
{
    const QWidget* top = window();
    // There is no key when the list is its own window or either object name is empty; such widths
    // are neither saved nor restored.
    if (top == this || objectName().isEmpty() || top->objectName().isEmpty())
        return {};
    return top->objectName() + QLatin1Char('/') + objectName();
}

void ReportListView::restoreWidths()
{
    const QString key = memoryKey();
    if (key.isEmpty())
        return;
    const QList<int> widths = WindowMemory::columnWidths(key);
    // Saved widths are used only if their count matches the current columns. A changed column set
    // falls back to fractions and fitting.
    if (widths.size() != int(m_model->columns().size()))
        return;
    // The flag keeps these resizes from counting as the user's. Setting m_userSized afterwards
    // stops fitting from overriding them.
    m_applyingWidths = true;
    for (int i = 0; i < widths.size(); ++i)
        header()->resizeSection(i, std::max(1, widths[i]));
    m_applyingWidths = false;
    m_userSized = true;
}

bool ReportListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press starts a possible drag; only a resize seen between this press and the
            // release gets saved.
            m_headerPressed = true;
            m_resizedByHand = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_headerPressed = false;
            const QString key = memoryKey();
            if (m_resizedByHand && !key.isEmpty()) {
                QList<int> widths;
                for (int i = 0; i < header()->count(); ++i)
                    widths << header()->sectionSize(i);
                WindowMemory::setColumnWidths(key, widths);
            }
            m_resizedByHand = false;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void ReportListView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // The window's name is known by now: the widths the user set last time.
    if (!m_widthsRestored) {
        m_widthsRestored = true;
        restoreWidths();
    }
}

void ReportListView::applyWidths()
{
    m_applyingWidths = true;
    // Fractions are of the viewport width, at least 100 pixels, so a list not yet laid out still
    // gets nonzero columns. For example, 600 pixels with a 0.25 fraction gives 150. Each column is
    // at least 1 pixel.
    const int total = std::max(viewport()->width(), 100);
    const std::vector<ReportColumn>& columns = m_model->columns();
    for (int i = 0; i < int(columns.size()); ++i)
        header()->resizeSection(i, std::max(1, int(total * columns[size_t(i)].widthFraction)));
    m_applyingWidths = false;
}

void ReportListView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Once the user has sized the columns, resizing the window leaves them alone. Otherwise the
    // fractions are applied again, and the fit too if one has run before.
    if (!m_userSized) {
        applyWidths();
        if (m_fitted)
            fitColumnsToContents();
    }
}

void ReportListView::setSortingAllowed(bool allowed)
{
    setSortingEnabled(allowed);
    if (!allowed)
        header()->setSortIndicatorShown(false);
}

void ReportListView::fill(int count, const std::function<ReportRow(int)>& makeRow,
                          const std::function<void(int, int)>& progress, int step)
{
    ReportRows rows;
    rows.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        rows.append(makeRow(i));
        // Progress is reported every step rows. A step of 0 or less, or a count below step, gives
        // only the closing call.
        if (progress && step > 0 && (i + 1) % step == 0)
            progress(i + 1, count);
    }
    // All rows reach the model in one call, so filling an empty list is a single reset and one
    // queued fit.
    m_model->appendRows(std::move(rows));
    if (progress)
        progress(count, count);
}

// Wide text columns (names, descriptions, paths) give room; the narrow ones (codes,
// numbers, amounts, dates) take what their widest value needs.
static bool isWideColumn(const ReportColumn& column)
{
    // A fraction of 0.15 or more counts as wide: 0.2 gives room, while 0.1 takes what it needs.
    return column.widthFraction >= 0.15;
}

void ReportListView::fitColumnsToContents()
{
    m_fitPending = false;
    if (m_userSized)
        return;
    const std::vector<ReportColumn>& columns = m_model->columns();
    const int count = int(columns.size());
    const int rows = m_model->rowCount();
    // The longest texts of each column by length are the candidates for the widest;
    // measuring every cell of 100,000 rows would cost more than the fill.
    constexpr int kCandidates = 6;
    std::vector<std::vector<int>> longest(static_cast<size_t>(count));
    std::vector<std::vector<qsizetype>> lengths(static_cast<size_t>(count));
    // The shortest length among a column's candidates: most cells are not longer,
    // and cost one comparison.
    std::vector<qsizetype> threshold(static_cast<size_t>(count), -1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < count; ++c) {
            const qsizetype length = m_model->textView(r, c).size();
            std::vector<int>& best = longest[size_t(c)];
            std::vector<qsizetype>& bestLengths = lengths[size_t(c)];
            // Every row is kept until six candidates are gathered; the threshold then becomes the
            // shortest of their lengths.
            if (int(best.size()) < kCandidates) {
                best.push_back(r);
                bestLengths.push_back(length);
                if (int(best.size()) == kCandidates)
                    threshold[size_t(c)] = *std::min_element(bestLengths.begin(), bestLengths.end());
            } else if (length > threshold[size_t(c)]) {
                const auto shortest = std::min_element(bestLengths.begin(), bestLengths.end());
                const size_t at = size_t(shortest - bestLengths.begin());
                best[at] = r;
                bestLengths[at] = length;
                threshold[size_t(c)] = *std::min_element(bestLengths.begin(), bestLengths.end());
            }
        }
    }
    const QFontMetrics cellFont(font());
    const QFontMetrics headerFont(header()->font());
    const int padding = 14;
    auto elastic = [&](int c) { return isWideColumn(columns[size_t(c)]); };
    std::vector<int> need(static_cast<size_t>(count), 0);
    std::vector<int> width(static_cast<size_t>(count), 0);
    std::vector<int> floor(static_cast<size_t>(count), 0);
    std::vector<bool> fixed(static_cast<size_t>(count), false);
    int used = 0;
    for (int c = 0; c < count; ++c) {
        width[size_t(c)] = header()->sectionSize(c);
        used += width[size_t(c)];
        // A column headed "-" is fixed: its width counts toward the used room but is never fitted.
        fixed[size_t(c)] = columns[size_t(c)].header == QLatin1String("-");
        if (fixed[size_t(c)])
            continue;
        const int headerWidth = headerFont.horizontalAdvance(columns[size_t(c)].header) + padding;
        // The header text takes part in the widest measure, so a column is at least as wide as its
        // caption plus padding.
        int widest = headerWidth - padding;
        for (int r : longest[size_t(c)])
            widest = std::max(widest, cellFont.horizontalAdvance(m_model->textView(r, c).toString()));
        need[size_t(c)] = widest + padding;
        // The least a wide column may shrink to: its need if that is small, else the larger of its
        // header width and 80. A need of 300 with a 60-pixel header gives 80.
        floor[size_t(c)] = std::min(need[size_t(c)], std::max(headerWidth, 80));
    }
    int wanted = 0;
    int spare = 0;
    for (int c = 0; c < count; ++c) {
        if (fixed[size_t(c)])
            continue;
        // Narrow columns add what they lack to wanted; wide columns add what they could give above
        // their floor to spare.
        if (!elastic(c))
            wanted += std::max(0, need[size_t(c)] - width[size_t(c)]);
        else
            spare += std::max(0, width[size_t(c)] - floor[size_t(c)]);
    }
    // Resizes from here to the end are the view's own and do not mark the columns as user-sized.
    m_applyingWidths = true;
    if (wanted > 0)
        makeRoomForNarrowColumns(need, width, floor, fixed, wanted, spare, used);
    // Room left at the right goes to wide columns whose values are cut, each up to
    // what it needs, in proportion to what it lacks.
    int room = viewport()->width();
    int lacking = 0;
    for (int c = 0; c < count; ++c) {
        room -= header()->sectionSize(c);
        if (!fixed[size_t(c)] && elastic(c))
            lacking += std::max(0, need[size_t(c)] - header()->sectionSize(c));
    }
    if (room > 0 && lacking > 0) {
        // Each cut-off wide column gets the same fraction of its shortfall. For example, 100
        // pixels of room for 400 lacking gives each a quarter of what it lacks; with enough room,
        // each gets its full need.
        const double share = std::min(1.0, double(room) / lacking);
        for (int c = 0; c < count; ++c) {
            const int w = header()->sectionSize(c);
            if (!fixed[size_t(c)] && elastic(c) && need[size_t(c)] > w)
                header()->resizeSection(c, w + int((need[size_t(c)] - w) * share));
        }
    }
    m_applyingWidths = false;
    m_fitted = true;
}

void ReportListView::makeRoomForNarrowColumns(const std::vector<int>& need, const std::vector<int>& width,
                                              const std::vector<int>& floor, const std::vector<bool>& fixed, int wanted,
                                              int spare, int used)
{
    const std::vector<ReportColumn>& columns = m_model->columns();
    const int count = int(columns.size());
    auto elastic = [&](int c) { return isWideColumn(columns[size_t(c)]); };
    const int free = std::max(0, viewport()->width() - used);
    // What the narrow columns need beyond the free room comes from the wide ones,
    // each giving in proportion to what it can spare.
    const int toTake = std::max(0, wanted - free);
    // With nothing to spare, wide columns keep their widths and narrow ones still grow, past the
    // viewport if need be.
    const double share = spare > 0 ? std::min(1.0, double(toTake) / spare) : 0.0;
    for (int c = 0; c < count; ++c) {
        if (fixed[size_t(c)])
            continue;
        const int w = width[size_t(c)];
        if (!elastic(c)) {
            // Narrow columns always get their full need, whether or not the wide ones could give
            // that much.
            if (need[size_t(c)] > w)
                header()->resizeSection(c, need[size_t(c)]);
        } else if (share > 0 && w > floor[size_t(c)]) {
            // The cut is rounded up: a column 200 wide with floor 80 and share 0.5 loses ceil(60)
            // = 60 and ends at 140.
            header()->resizeSection(c, w - int(std::ceil((w - floor[size_t(c)]) * share)));
        }
    }
}

int ReportListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportListView::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setCurrentIndex(index);
}

} // namespace qnr
