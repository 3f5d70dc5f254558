#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace qnr::stock {

// Pages of text we draw ourselves, written as a PDF: A4 pages, positions in points
// from the bottom-left corner, one font for all text.
class PdfPages {
public:
    PdfPages();

    // Adds `count` blank pages after the last one.
    void newPages(int count);
    // Later drawing goes to that page (from 1).
    void selectPage(int page);
    int pageCount() const { return int(m_pages.size()); }
    // One line with its baseline at (x, y).
    void drawText(double x, double y, const QString& text);
    // The text from (x, y) downwards, wrapped at the width; a line break starts a
    // new line.
    void drawWrappedText(double x, double y, double width, const QString& text);
    // True when the file was written whole.
    bool saveToFile(const QString& path) const;

    static QFont font();

private:
    struct Drawing {
        double x, y, width; // width 0: one line
        QString text;
    };
    std::vector<std::vector<Drawing>> m_pages;
    int m_current = 0;
};

} // namespace qnr::stock
