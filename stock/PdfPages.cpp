/*
 * Records text drawings per page in memory and only renders them in saveToFile, which writes one
 * A4 PDF through Qt's PDF writer. m_current chooses the page drawText and drawWrappedText append
 * to; callers number pages from 1, the vector from 0. A drawing with width 0 is one line, any
 * positive width a wrapped block.
 */
#include "PdfPages.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <SafeSave.h>

namespace qnr::stock {

PdfPages::PdfPages()
    : m_pages(1)
{
}

QFont PdfPages::font()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(11);
    return f;
}

void PdfPages::newPages(int count)
{
    for (int i = 0; i < count; ++i)
        m_pages.emplace_back();
}

void PdfPages::selectPage(int page)
{
    // A page out of range is ignored, and drawing keeps going to the page selected before.
    if (page >= 1 && page <= pageCount())
        m_current = page - 1;
}

void PdfPages::drawText(double x, double y, const QString& text)
{
    m_pages[size_t(m_current)].push_back({x, y, 0, text});
}

void PdfPages::drawWrappedText(double x, double y, double width, const QString& text)
{
    m_pages[size_t(m_current)].push_back({x, y, width, text});
}

bool PdfPages::saveToFile(const QString& path) const
{
    SafeSave file(path);
    QIODevice* device = file.open();
    if (!device)
        return false;
    {
        QPdfWriter writer(device);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72); // one unit a point
        writer.setCreator(QStringLiteral("QuinorERP"));
        // Callers measure y up from the bottom, the painter down from the top: a drawing at y 770
        // lands 72 points below the top of an 842-point A4 page.
        const double height = writer.pageLayout().fullRectPoints().height();
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const QFont f = font();
        painter.setFont(f);
        const QFontMetricsF metrics(f, &writer);
        for (size_t p = 0; p < m_pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            for (const Drawing& d : m_pages[p]) {
                if (d.width <= 0) {
                    painter.drawText(QPointF(d.x, height - d.y), d.text);
                    continue;
                }
                // The given y is the top of the block, so the first baseline sits one ascent below
                // it.
                double baseline = height - d.y + metrics.ascent();
                QString body = d.text;
                body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                // A final line break would otherwise give an empty last paragraph and a blank
                // line.
                if (body.endsWith(QLatin1Char('\n')))
                    body.chop(1);
                for (const QString& paragraph : body.split(QLatin1Char('\n'))) {
                    QTextLayout layout(paragraph, f, &writer);
                    layout.beginLayout();
                    // QTextLayout only decides where each line breaks; the painter draws that
                    // slice of the paragraph, trimmed of the blanks at the break, and each line
                    // moves the baseline down one line spacing.
                    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                        line.setLineWidth(d.width);
                        painter.drawText(QPointF(d.x, baseline),
                                         paragraph.mid(line.textStart(), line.textLength()).trimmed());
                        baseline += metrics.lineSpacing();
                    }
                    layout.endLayout();
                }
            }
        }
        if (!painter.end())
            return false;
    }
    // Only here does the written file take the place of what was at the path; each earlier false
    // return leaves the SafeSave uncommitted.
    return file.commit();
}

} // namespace qnr::stock
