#pragma once

#include "ReportData.h"
#include "ReportTemplate.h"

#include <map>
#include <memory>
#include <QFont>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QTextDocument;

namespace qnr::reports {

// Lays a report out in pages and paints them. The table's rows are drawn line by
// line with their cell texts made once; only the small parts (header, footer,
// before, after) go through Qt's text engine, so a long statement pages quickly.
class ReportRenderer {
public:
    ReportRenderer(ReportTemplate report, ReportData data);
    ~ReportRenderer();

    const ReportTemplate& reportTemplate() const { return m_template; }
    const ReportData& data() const { return m_data; }

    // Pages for a device of this resolution (the template's page layout).
    void layout(int dpi);
    // The same, unless the pages are already laid out at this resolution (printing
    // lays them out again at the printer's).
    void layoutFor(int dpi);
    int pageCount() const { return int(m_pages.size()); }
    // The text printed in row `row`, column `column` (for tests).
    QString cellText(int row, int column) const { return m_cells[size_t(row)][size_t(column)]; }
    // The width a column is given, in device pixels, and the table's type size
    // (after layout).
    double columnWidth(int column) const { return m_left[size_t(column) + 1] - m_left[size_t(column)]; }
    double tablePoints() const { return m_tableFont.pointSizeF(); }

    // Paints page `page` (1-based) with the painter's origin at the top left of the
    // printable area.
    void paintPage(QPainter& painter, int page) const;
    // Prints pages from..to (1-based) on the device, starting a new page between
    // them; false when the device cannot be painted on.
    bool print(QPagedPaintDevice& device, int from, int to);

private:
    struct Page {
        int firstRow = 0;
        int rowCount = 0;
        bool before = false;
        bool after = false;
    };
    QString renderPart(const QString& part, int page) const;
    double partHeight(const QString& html) const;
    // A part laid out at the layout's resolution, kept for the page's paints (the
    // first page's header and footer are laid out to measure them already).
    QTextDocument& partDocument(const QString& html) const;
    std::unique_ptr<QTextDocument> layOutPart(const QString& html, QPaintDevice* device) const;
    void drawPart(QPainter& painter, const QString& html, const QPointF& at) const;

    // The table's column edges and font: whole columns as wide as their widest
    // value, the type made smaller before a digit would be cut.
    void layoutColumns();
    void drawTotals(QPainter& painter, double y) const;

    ReportTemplate m_template;
    ReportData m_data;
    std::vector<std::vector<QString>> m_cells;
    std::vector<std::vector<QString>> m_totals;
    std::vector<double> m_left; // column edges, one more than the columns
    QFont m_tableFont;
    double m_pad = 0;
    std::vector<Page> m_pages;
    int m_dpi = 72;
    bool m_laidOut = false;
    QFont m_font;
    double m_width = 0; // printable area, in device pixels
    double m_height = 0;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_rowHeight = 0;
    double m_captionHeight = 0;
    QString m_beforeHtml;
    QString m_afterHtml;
    double m_beforeHeight = 0;
    double m_afterHeight = 0;
    std::unique_ptr<QPaintDevice> m_metrics;
    mutable std::map<QString, std::unique_ptr<QTextDocument>> m_parts;
};

} // namespace qnr::reports
