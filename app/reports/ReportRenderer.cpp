/*
 * Lays a report template and its data out into pages and paints them. The constructor renders
 * every table cell and total line once through Mustache; layout measures fonts, column widths and
 * the header, footer, before and after parts at one resolution and splits the rows into a page
 * list. paintPage draws one page from that list, so a layout must come first; print lays out again
 * at the printer's resolution. Laid-out HTML parts are cached by their text and reused only when
 * painting at the layout's resolution.
 */
#include "ReportRenderer.h"

#include "Barcode.h"
#include "TextWidths.h"

#include <kainjow/mustache.hpp>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

namespace qnr::reports {

namespace {

using Mustache = kainjow::mustache::mustache;
using MustacheData = kainjow::mustache::data;

// A paint device that only gives font metrics at the device's resolution.
class MetricsDevice : public QImage {
public:
    // 1×1 is enough, as only its resolution is read; e.g. 96 dpi gives 96 / 0.0254 + 0.5 → 3780
    // dots per metre.
    explicit MetricsDevice(int dpi)
        : QImage(1, 1, QImage::Format_RGB32)
    {
        setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    }
};

MustacheData objectOf(const QHash<QString, QString>& fields)
{
    MustacheData object{MustacheData::type::object};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        object.set(it.key().toStdString(), it.value().toStdString());
    return object;
}

// E.g. 25.4 mm at 300 dpi is 300 pixels.
double millimetres(double mm, int dpi)
{
    return mm * dpi / 25.4;
}

} // namespace

ReportRenderer::ReportRenderer(ReportTemplate report, ReportData data)
    : m_template(std::move(report))
    , m_data(std::move(data))
{
    // The cell texts do not depend on the page: made once. Cells are plain text:
    // nothing is escaped there.
    std::vector<Mustache> cells;
    // A cell that is a column's name alone ("{{Code}}") is that column's value: no
    // template is run for it, which is most cells of a long statement.
    static const QRegularExpression plainName(QStringLiteral("^\\{\\{\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\}\\}$"));
    std::vector<qsizetype> direct;
    bool templated = false;
    for (const TemplateColumn& column : m_template.columns) {
        cells.emplace_back(column.cell.toStdString());
        // Mustache escapes HTML by default; cells are plain text, so values pass unchanged.
        cells.back().set_custom_escape([](const std::string& s) { return s; });
        const QRegularExpressionMatch name = plainName.match(column.cell);
        // lastIndexOf matches the row object below, where a later column of the same name
        // overwrites an earlier one; a name that is no column stays with the template, where a
        // report field can still fill it.
        direct.push_back(name.hasMatch() ? m_data.columns.lastIndexOf(name.captured(1)) : -1);
        // When every cell is direct, the row object is never filled.
        templated |= direct.back() < 0;
    }
    std::vector<std::string> names;
    for (const QString& name : m_data.columns)
        names.push_back(name.toStdString());
    m_cells.reserve(m_data.rows.size());
    // Report fields first, column values set over them, so a column hides a field of the same
    // name; every column is set again for each row, so nothing carries over from the previous row.
    MustacheData row = objectOf(m_data.fields);
    for (const QStringList& values : m_data.rows) {
        if (templated)
            for (size_t c = 0; c < names.size(); ++c)
                row.set(names[c], c < size_t(values.size()) ? values[qsizetype(c)].toStdString() : std::string());
        std::vector<QString> texts;
        texts.reserve(cells.size());
        for (size_t c = 0; c < cells.size(); ++c) {
            if (direct[c] >= 0)
                texts.push_back(direct[c] < values.size() ? values[direct[c]] : QString());
            else
                texts.push_back(QString::fromStdString(cells[c].render(row)));
        }
        m_cells.push_back(std::move(texts));
    }
    // Totals see only the report fields, not any row.
    const MustacheData fields = objectOf(m_data.fields);
    for (const QStringList& line : m_template.totals) {
        std::vector<QString> texts;
        for (const QString& cell : line) {
            Mustache tmpl(cell.toStdString());
            tmpl.set_custom_escape([](const std::string& s) { return s; });
            texts.push_back(QString::fromStdString(tmpl.render(fields)));
        }
        // One text per column, padded with empty texts or cut, so drawTotals and layoutColumns can
        // index by column.
        texts.resize(m_template.columns.size());
        m_totals.push_back(std::move(texts));
    }
}

ReportRenderer::~ReportRenderer() = default;

QString ReportRenderer::renderPart(const QString& part, int page) const
{
    // A blank part yields empty HTML, which partHeight measures as 0 and drawPart skips.
    if (part.trimmed().isEmpty())
        return {};
    QHash<QString, QString> fields = m_data.fields;
    fields.insert(QStringLiteral("page"), QString::number(page));
    // Never below 1, also before any layout has built pages.
    fields.insert(QStringLiteral("pages"), QString::number(std::max(1, pageCount())));
    // No custom escape here: parts are HTML, so field values are HTML-escaped.
    Mustache tmpl(part.toStdString());
    return QString::fromStdString(tmpl.render(objectOf(fields)));
}

QTextDocument& ReportRenderer::partDocument(const QString& html) const
{
    auto it = m_parts.find(html);
    if (it != m_parts.end())
        return *it->second;
    // Headers and footers differ by their page number: a long report's pages are
    // not all kept.
    if (m_parts.size() >= 32)
        m_parts.clear();
    // Keyed by the rendered HTML and laid out against the metrics device; a returned reference
    // stays valid only until the cache is next cleared here or by layout.
    return *m_parts.emplace(html, layOutPart(html, m_metrics.get())).first->second;
}

std::unique_ptr<QTextDocument> ReportRenderer::layOutPart(const QString& html, QPaintDevice* device) const
{
    auto doc = std::make_unique<QTextDocument>();
    // Measured with the device's font metrics, so a document laid out for the screen does not
    // match a printer's resolution.
    doc->documentLayout()->setPaintDevice(device);
    doc->setDefaultFont(m_font);
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(m_width);
    return doc;
}

double ReportRenderer::partHeight(const QString& html) const
{
    if (html.isEmpty())
        return 0;
    return partDocument(html).size().height();
}

void ReportRenderer::drawPart(QPainter& painter, const QString& html, const QPointF& at) const
{
    if (html.isEmpty())
        return;
    QPaintDevice* device = painter.device();
    const int type = device->devType();
    // On the screen or a picture at the layout's resolution the kept part draws as
    // it was measured; a printer lays it out for itself.
    const bool kept = (type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap) &&
                      device->logicalDpiX() == m_dpi && device->logicalDpiY() == m_dpi;
    std::unique_ptr<QTextDocument> own;
    QTextDocument* doc = nullptr;
    if (kept) {
        doc = &partDocument(html);
    } else {
        own = layOutPart(html, device);
        doc = own.get();
    }
    painter.save();
    painter.translate(at);
    doc->drawContents(&painter, QRectF(0, 0, m_width, doc->size().height()));
    painter.restore();
}

void ReportRenderer::layoutFor(int dpi)
{
    // Lays out only the first time or when the resolution changes.
    if (!m_laidOut || m_dpi != dpi)
        layout(dpi);
}

void ReportRenderer::layout(int dpi)
{
    m_dpi = dpi;
    m_laidOut = true;
    m_parts.clear();
    m_metrics = std::make_unique<MetricsDevice>(dpi);
    m_font = QFont(m_template.fontFamily);
    m_font.setPointSizeF(m_template.fontPoints);
    const QPageLayout pageLayout = m_template.pageLayout();
    const QRect paint = pageLayout.paintRectPixels(dpi);
    m_width = paint.width();
    m_height = paint.height();
    layoutColumns();
    const QFontMetricsF metrics(m_tableFont, m_metrics.get());
    // Uses m_tableFont, which layoutColumns may have shrunk, so that call must come first.
    m_rowHeight = std::ceil(metrics.height() * 1.3);
    m_captionHeight = std::ceil(metrics.height() * 1.6);
    m_pad = m_rowHeight * 0.15;
    // Page numbers change a header's height by nothing worth a second pass.
    m_headerHeight = partHeight(renderPart(m_template.header, 1));
    m_footerHeight = partHeight(renderPart(m_template.footer, 1));
    m_beforeHtml = renderPart(m_template.before, 1);
    m_afterHtml = renderPart(m_template.after, 1);
    m_beforeHeight = partHeight(m_beforeHtml);
    // The totals print just above the after part, so they count as its height.
    m_afterHeight = partHeight(m_afterHtml) + double(m_totals.size()) * m_rowHeight;
    const double gap = m_rowHeight / 2;
    const double top = m_headerHeight > 0 ? m_headerHeight + gap : 0;
    // E.g. page height 1000, footer 40, row height 20: gap 10, rows must end by 950.
    const double bottom = m_height - (m_footerHeight > 0 ? m_footerHeight + gap : 0);

    m_pages.clear();
    const int rows = int(m_cells.size());
    const bool table = !m_template.columns.empty();
    int next = 0;
    bool afterPlaced = false;
    // A do-while, so even a report with no rows gets one page.
    do {
        Page page;
        double y = top;
        if (m_pages.empty()) {
            page.before = true;
            y += m_beforeHeight > 0 ? m_beforeHeight + gap : 0;
        }
        page.firstRow = next;
        if (table && next < rows) {
            y += m_captionHeight;
            // At least one row a page, whatever the parts take.
            const int fit = std::max(1, int((bottom - y) / m_rowHeight));
            page.rowCount = std::min(fit, rows - next);
            y += page.rowCount * m_rowHeight;
            next += page.rowCount;
        } else if (!table) {
            next = rows; // a form such as a label: its rows are fields, not lines
        }
        // The after part goes on the page with the last row only if it fits below it; otherwise
        // the loop adds a page with no rows, where it is placed whatever its height, which ends
        // the loop.
        if (next >= rows && (m_afterHeight == 0 || y + gap + m_afterHeight <= bottom || page.rowCount == 0)) {
            page.after = true;
            afterPlaced = true;
        }
        m_pages.push_back(page);
    } while (next < rows || !afterPlaced);
}

void ReportRenderer::layoutColumns()
{
    m_tableFont = m_font;
    const size_t n = m_template.columns.size();
    // n + 1 boundaries: column c spans from m_left[c] to m_left[c + 1].
    m_left.assign(n + 1, 0.0);
    if (n == 0)
        return;
    double total = 0;
    for (const TemplateColumn& c : m_template.columns)
        total += c.widthPercent;
    // What each whole column needs at the template's type: its widest value, its
    // caption and its totals (bold).
    QFont bold = m_font;
    bold.setBold(true);
    const QFontMetricsF plain(m_font, m_metrics.get());
    const QFontMetricsF strong(bold, m_metrics.get());
    // The same padding as m_pad at full type, which layout has not computed yet.
    const double pad = std::ceil(plain.height() * 1.3) * 0.15;
    std::vector<double> need(n, 0.0);
    for (size_t c = 0; c < n; ++c) {
        if (!m_template.columns[c].whole)
            continue;
        std::vector<const QString*> cells;
        cells.reserve(m_cells.size());
        for (const auto& row : m_cells)
            cells.push_back(&row[c]);
        double widest =
            std::max(strong.horizontalAdvance(m_template.columns[c].caption), widestText(m_font, plain, m_dpi, cells));
        for (const auto& line : m_totals)
            widest = std::max(widest, strong.horizontalAdvance(line[c]));
        need[c] = widest + 2 * pad + 1;
    }
    // Smaller type before a digit is cut: widths go with the type size.
    const double elasticShare = [&] {
        double sum = 0;
        for (size_t c = 0; c < n; ++c)
            sum += m_template.columns[c].whole ? 0 : m_width * m_template.columns[c].widthPercent / total;
        return sum;
    }();
    double scale = 1.0;
    std::vector<double> widths(n);
    // Tries ever smaller type until the whole columns leave the others at least half their share;
    // if none does, the last scale, 0.68, stays.
    for (const double tried : {1.0, 0.93, 0.86, 0.8, 0.74, 0.68}) {
        scale = tried;
        double wholeWidth = 0;
        for (size_t c = 0; c < n; ++c) {
            const double share = m_width * m_template.columns[c].widthPercent / total;
            widths[c] = m_template.columns[c].whole ? std::max(share, need[c] * scale) : share;
            if (m_template.columns[c].whole)
                wholeWidth += widths[c];
        }
        // The other columns give way down to half their share.
        if (m_width - wholeWidth >= elasticShare / 2 || elasticShare == 0)
            break;
    }
    double wholeWidth = 0;
    for (size_t c = 0; c < n; ++c)
        wholeWidth += m_template.columns[c].whole ? widths[c] : 0;
    // The others share what is left in proportion to their percentages: e.g. width 1000, whole
    // columns 600, elastic share 500 gives room 400, so a column whose share was 250 gets 200.
    const double room = std::max(0.0, m_width - wholeWidth);
    for (size_t c = 0; c < n; ++c) {
        if (!m_template.columns[c].whole)
            widths[c] =
                elasticShare > 0 ? room * (m_width * m_template.columns[c].widthPercent / total) / elasticShare : 0;
    }
    double x = 0;
    for (size_t c = 0; c < n; ++c) {
        m_left[c] = x;
        x += widths[c];
    }
    m_left[n] = x;
    // The whole columns were sized at this scale, so the table type shrinks with it.
    if (scale < 1.0)
        m_tableFont.setPointSizeF(m_font.pointSizeF() * scale);
}

void ReportRenderer::drawTotals(QPainter& painter, double y) const
{
    QFont bold = m_tableFont;
    bold.setBold(true);
    painter.setFont(bold);
    const size_t n = m_template.columns.size();
    for (const auto& line : m_totals) {
        for (size_t c = 0; c < n; ++c) {
            if (line[c].isEmpty())
                continue;
            // A text runs on over the empty cells to its right.
            size_t last = c;
            // Right-aligned texts do not run on, as they sit against their own cell's right edge.
            while (last + 1 < n && line[last + 1].isEmpty() && !(m_template.columns[c].alignment & Qt::AlignRight))
                ++last;
            const QRectF cell(m_left[c] + m_pad, y, m_left[last + 1] - m_left[c] - 2 * m_pad, m_rowHeight);
            painter.drawText(cell, int(m_template.columns[c].alignment | Qt::AlignVCenter), line[c]);
        }
        y += m_rowHeight;
    }
    painter.setFont(m_tableFont);
}

void ReportRenderer::paintPage(QPainter& painter, int number) const
{
    // Page numbers out of range paint nothing.
    if (number < 1 || number > pageCount())
        return;
    const Page& page = m_pages[size_t(number - 1)];
    const double gap = m_rowHeight / 2;
    painter.save();
    // Paper's ink, whatever pen the device's painter starts with (a widget's is
    // light over a dark background).
    painter.setPen(Qt::black);
    painter.setFont(m_font);
    // The header is rendered again on each page for its page number, though its height was
    // measured for page 1.
    drawPart(painter, renderPart(m_template.header, number), QPointF(0, 0));
    double y = m_headerHeight > 0 ? m_headerHeight + gap : 0;
    if (page.before) {
        drawPart(painter, m_beforeHtml, QPointF(0, y));
        y += m_beforeHeight > 0 ? m_beforeHeight + gap : 0;
        // Barcodes go only on the page carrying the before part, with areas in millimetres
        // converted at the layout's resolution.
        for (const TemplateBarcode& barcode : m_template.barcodes) {
            Mustache text(barcode.text.toStdString());
            text.set_custom_escape([](const std::string& s) { return s; });
            const QString value = QString::fromStdString(text.render(objectOf(m_data.fields)));
            const QRectF area(millimetres(barcode.area.x(), m_dpi), millimetres(barcode.area.y(), m_dpi),
                              millimetres(barcode.area.width(), m_dpi), millimetres(barcode.area.height(), m_dpi));
            drawBarcode(painter, encodeBarcode(value), area);
        }
    }
    if (page.rowCount > 0) {
        const std::vector<double>& left = m_left;
        const double pad = m_pad;
        QFont bold = m_tableFont;
        bold.setBold(true);
        painter.setFont(bold);
        for (size_t c = 0; c < m_template.columns.size(); ++c) {
            const QRectF cell(left[c] + pad, y, left[c + 1] - left[c] - 2 * pad, m_captionHeight);
            painter.drawText(cell, int(m_template.columns[c].alignment | Qt::AlignVCenter),
                             m_template.columns[c].caption);
        }
        // At least one pixel, growing with resolution: e.g. 600 dpi gives a 4-pixel line.
        painter.setPen(QPen(Qt::black, std::max(1.0, m_dpi / 150.0)));
        // One pixel up, so the line lies inside the caption's height.
        painter.drawLine(QPointF(0, y + m_captionHeight - 1), QPointF(m_width, y + m_captionHeight - 1));
        y += m_captionHeight;
        painter.setFont(m_tableFont);
        // Elision is measured on the painting device itself, not on the layout's metrics device.
        const QFontMetricsF metrics(m_tableFont, painter.device());
        for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r) {
            for (size_t c = 0; c < m_template.columns.size(); ++c) {
                const QRectF cell(left[c] + pad, y, left[c + 1] - left[c] - 2 * pad, m_rowHeight);
                // An amount, a number or a code is printed whole: its column was made wide enough.
                const QString& value = m_cells[size_t(r)][c];
                const QString text =
                    m_template.columns[c].whole ? value : metrics.elidedText(value, Qt::ElideRight, cell.width());
                // TextDontClip lets whole values run past their cell rather than be cut.
                painter.drawText(cell, int(m_template.columns[c].alignment | Qt::AlignVCenter | Qt::TextDontClip),
                                 text);
            }
            y += m_rowHeight;
        }
    }
    if (page.after && !m_totals.empty()) {
        drawTotals(painter, y);
        y += double(m_totals.size()) * m_rowHeight;
    }
    if (page.after)
        drawPart(painter, m_afterHtml, QPointF(0, y + gap));
    const QString footer = renderPart(m_template.footer, number);
    // Anchored to the bottom of the paint area by the footer height measured for page 1.
    drawPart(painter, footer, QPointF(0, m_height - m_footerHeight));
    painter.restore();
}

bool ReportRenderer::print(QPagedPaintDevice& device, int from, int to)
{
    // The page layout is set before the resolution is read for the new layout.
    device.setPageLayout(m_template.pageLayout());
    layout(device.logicalDpiX());
    from = std::max(1, from);
    // The range is clamped to the pages; an empty range prints nothing but still opens the
    // painter.
    to = std::min(pageCount(), to);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = from; page <= to; ++page) {
        // newPage only between pages: beginning the painter already starts the first.
        if (page > from)
            device.newPage();
        paintPage(painter, page);
    }
    return painter.end();
}

} // namespace qnr::reports
