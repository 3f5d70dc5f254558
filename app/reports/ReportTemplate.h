#pragma once

#include <expected>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr::reports {

// One column of a report's table: its caption, its share of the width, how its
// values stand, and the template of its cells.
struct TemplateColumn {
    QString caption;
    double widthPercent = 10;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString cell; // mustache over the row's fields, printed as plain text
    // Never cut: the column is as wide as its widest value (amounts, numbers and
    // codes). Right-aligned columns are, and those marked "whole".
    bool whole = false;
};

// A barcode drawn on the first page: the text it encodes (mustache) and where it
// goes, in millimetres from the top left of the printable area.
struct TemplateBarcode {
    QString text;
    QRectF area;
};

// A report file of the program: page size and margins, a header and a footer on
// every page, a part before the table (first page) and after it (last page), and
// the table itself with its column captions repeated on every page. The parts are
// mustache templates over the HTML that Qt's text engine draws; values are escaped
// as HTML, so any text prints as typed. The format is described in the README.
struct ReportTemplate {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 12, 15, 12}; // millimetres
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontPoints = 9;
    QString provider; // the program's computation that adds fields, if any
    QString header;
    QString footer;
    QString before;
    QString after;
    std::vector<TemplateColumn> columns;
    // Lines drawn under the table's last row in its columns, in bold (totals):
    // one mustache cell per column over the report's fields. A text runs on over
    // the empty cells to its right.
    std::vector<QStringList> totals;
    std::vector<TemplateBarcode> barcodes;

    QPageLayout pageLayout() const { return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter); }
};

// The template in `text`, or what is wrong with it (with its line number).
std::expected<ReportTemplate, QString> parseReportTemplate(const QString& text);

// The mustache of a part, or what is wrong with it.
std::expected<void, QString> checkMustache(const QString& part);

} // namespace qnr::reports
