/*
 * Turns a report file's text into a ReportTemplate, reading it one line at a time. Settings such
 * as page, margins, font, provider and barcodes come before the first "===" marker. After that,
 * each marker opens either a free-text part, whose lines are gathered as typed, or the columns or
 * totals section, whose lines are split on "|". Every mustache text is checked for syntax with
 * checkMustache, so a broken template is refused when it is loaded, with a line number where one
 * is known. The first error returns at once and no partial template is given back.
 */
#include "ReportTemplate.h"

#include <kainjow/mustache.hpp>

#include <QRegularExpression>

namespace qnr::reports {

namespace {

// Takes "W x H mm" (decimals allowed, optional spaces around the x, any case) as an exact custom
// size, or one of four names compared without case. For example "210x297mm" gives a 210 by 297
// millimetre page that is not rounded to a standard size.
std::expected<QPageSize, QString> pageSizeOf(const QString& text)
{
    static const QRegularExpression millimetres(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*x\\s*(\\d+(?:\\.\\d+)?)\\s*mm$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto m = millimetres.match(text);
    if (m.hasMatch())
        return QPageSize(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    for (auto [name, id] : {std::pair{"A4", QPageSize::A4}, std::pair{"A5", QPageSize::A5},
                            std::pair{"Letter", QPageSize::Letter}, std::pair{"A3", QPageSize::A3}}) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    }
    return std::unexpected(QStringLiteral("unknown page size \"%1\"").arg(text));
}

// The text is trimmed and lowercased before it is compared. Blank text counts as left, so a column
// whose alignment field holds only "whole" is left-aligned. Both spellings of centre are accepted.
std::expected<Qt::Alignment, QString> alignmentOf(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("left") || t.isEmpty())
        return Qt::Alignment(Qt::AlignLeft);
    if (t == QLatin1String("right"))
        return Qt::Alignment(Qt::AlignRight);
    if (t == QLatin1String("center") || t == QLatin1String("centre"))
        return Qt::Alignment(Qt::AlignHCenter);
    return std::unexpected(QStringLiteral("unknown alignment \"%1\"").arg(text));
}

} // namespace

// The text is only compiled to see whether it parses; nothing is rendered here.
std::expected<void, QString> checkMustache(const QString& part)
{
    kainjow::mustache::mustache tmpl(part.toStdString());
    if (!tmpl.is_valid())
        return std::unexpected(QString::fromStdString(tmpl.error_message()));
    return {};
}

std::expected<ReportTemplate, QString> parseReportTemplate(const QString& text)
{
    ReportTemplate report;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Error messages use 1-based line numbers, which is why the loop below, starting at index 1,
    // reports i + 1.
    if (lines.isEmpty() || !lines.first().trimmed().startsWith(QLatin1String("QuinorERP report")))
        return std::unexpected(QStringLiteral("line 1: a report file begins with \"QuinorERP report\""));
    QString section;
    // While a header, footer, before or after section is open, this points into `report` itself,
    // so its lines are appended in place. It stays null before the first marker and in the columns
    // and totals sections.
    QString* part = nullptr;
    auto fail = [](int line, const QString& what) {
        return std::unexpected(QStringLiteral("line %1: %2").arg(line).arg(what));
    };
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines[i];
        // A file with Windows line ends keeps a "\r" after the split on "\n". It is dropped before
        // any test, so marker lines and part text do not end in it.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A marker closes whatever section was open. A part name may appear again, and its new
        // lines are then appended to the same part. An unknown name fails.
        if (line.startsWith(QLatin1String("==="))) {
            section = line.mid(3).trimmed().toLower();
            if (section == QLatin1String("header"))
                part = &report.header;
            else if (section == QLatin1String("footer"))
                part = &report.footer;
            else if (section == QLatin1String("before"))
                part = &report.before;
            else if (section == QLatin1String("after"))
                part = &report.after;
            else if (section == QLatin1String("columns") || section == QLatin1String("totals"))
                part = nullptr;
            else
                return fail(lineNumber, QStringLiteral("unknown part \"%1\"").arg(section));
            continue;
        }
        if (section.isEmpty()) {
            // Settings before the first part: "name: value"; # starts a comment.
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
            if (colon < 0)
                return fail(lineNumber, QStringLiteral("a setting is \"name: value\""));
            const QString name = trimmed.left(colon).trimmed().toLower();
            const QString value = trimmed.mid(colon + 1).trimmed();
            // A trailing orientation word is taken off, and the remaining words are joined with no
            // spaces. So "A4 landscape" passes "A4" to pageSizeOf, and "210 x 297 mm" passes
            // "210x297mm".
            if (name == QLatin1String("page")) {
                QStringList words = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (!words.isEmpty() && (words.last().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0 ||
                                         words.last().compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)) {
                    report.orientation = words.last().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0
                                             ? QPageLayout::Landscape
                                             : QPageLayout::Portrait;
                    words.removeLast();
                }
                auto size = pageSizeOf(words.join(QString()));
                if (!size)
                    return fail(lineNumber, size.error());
                report.pageSize = *size;
            } else if (name == QLatin1String("margins")) {
                const QStringList numbers = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (numbers.size() != 4)
                    return fail(lineNumber, QStringLiteral("margins are four numbers: left top right bottom"));
                report.margins = QMarginsF(numbers[0].toDouble(), numbers[1].toDouble(), numbers[2].toDouble(),
                                           numbers[3].toDouble());
            } else if (name == QLatin1String("font")) {
                // The last comma splits the family from the size, so a family name may itself hold
                // commas: "Times, Bold, 10" gives the family "Times, Bold" at 10 points. A value
                // with no comma, a comma at the start, or a size that is not a positive number
                // fails.
                const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
                bool ok = comma > 0;
                const double points = ok ? value.mid(comma + 1).trimmed().toDouble(&ok) : 0;
                if (!ok || points <= 0)
                    return fail(lineNumber, QStringLiteral("the font is \"family, points\""));
                report.fontFamily = value.left(comma).trimmed();
                report.fontPoints = points;
            } else if (name == QLatin1String("provider")) {
                report.provider = value;
            } else if (name == QLatin1String("barcode")) {
                // The first four words are the rectangle; the rest, rejoined with single spaces,
                // is the mustache text. So "10 5 40 12 {{code}}" places a 40 by 12 mm box at (10,
                // 5).
                const QStringList words = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (words.size() < 5)
                    return fail(lineNumber, QStringLiteral("a barcode is \"x y width height text\" (millimetres)"));
                report.barcodes.push_back(
                    {words.mid(4).join(QLatin1Char(' ')),
                     QRectF(words[0].toDouble(), words[1].toDouble(), words[2].toDouble(), words[3].toDouble())});
                if (auto valid = checkMustache(report.barcodes.back().text); !valid)
                    return fail(lineNumber, valid.error());
            } else {
                return fail(lineNumber, QStringLiteral("unknown setting \"%1\"").arg(name));
            }
            continue;
        }
        // Part lines are kept exactly as typed, blank and "#" lines included, each with its
        // newline put back. Comments are recognised only in settings, columns and totals.
        if (part) {
            *part += line + QLatin1Char('\n');
            continue;
        }
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The cells are not counted against the columns. Each cell is trimmed and checked, and the
        // row is stored as it was split, empty cells included.
        if (section == QLatin1String("totals")) {
            // A line of totals: cell | cell | ..., one a column
            QStringList cells = line.split(QLatin1Char('|'));
            for (QString& cell : cells) {
                cell = cell.trimmed();
                if (auto valid = checkMustache(cell); !valid)
                    return fail(lineNumber, valid.error());
            }
            report.totals.push_back(cells);
            continue;
        }
        // A column: caption | width % | alignment [whole] | cell template
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() < 4)
            return fail(lineNumber, QStringLiteral("a column is \"caption | width % | alignment | cell\""));
        bool ok = false;
        const double width = fields[1].trimmed().toDouble(&ok);
        if (!ok || width <= 0)
            return fail(lineNumber, QStringLiteral("a column's width is a number of percent"));
        QStringList words = fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The exact word "whole" is removed wherever it stands, and the remaining words must name
        // an alignment. Right-aligned columns are stored as whole even without the word.
        const bool markedWhole = words.removeAll(QStringLiteral("whole")) > 0;
        auto alignment = alignmentOf(words.join(QLatin1Char(' ')));
        if (!alignment)
            return fail(lineNumber, alignment.error());
        // Only the first three bars separate fields, so the cell template may contain "|". For
        // example, "Amount | 15 | right | {{a}}|{{b}}" gives a width of 15 and the cell
        // "{{a}}|{{b}}".
        const QString cell = fields.mid(3).join(QLatin1Char('|')).trimmed();
        if (auto valid = checkMustache(cell); !valid)
            return fail(lineNumber, valid.error());
        report.columns.push_back(
            {fields[0].trimmed(), width, *alignment, cell, markedWhole || (*alignment & Qt::AlignRight)});
    }
    // The parts are checked only after the whole file has been read, because their text is
    // gathered over many lines. Their errors therefore carry no line number.
    for (const QString* p : {&report.header, &report.footer, &report.before, &report.after}) {
        if (auto valid = checkMustache(*p); !valid)
            return std::unexpected(QStringLiteral("a part of the report: %1").arg(valid.error()));
    }
    return report;
}

} // namespace qnr::reports
