#pragma once

#include <memory>
#include <QAbstractScrollArea>
#include <QImage>
#include <vector>

class QPainter;

namespace qnr::reports {

class ReportRenderer;

// A report's pages one under the other, as paper on a grey desk. Only the pages in
// sight are painted, when they come into sight: a statement of a hundred pages
// opens as fast as one of a single page.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    ~ReportPageView() override;

    void setReport(std::shared_ptr<ReportRenderer> report);

    int pageCount() const;
    // The page at the top third of the view (1-based; 0 without pages).
    int currentPage() const { return m_current; }
    // Brings the page's top into view.
    void setCurrentPage(int page);

    qreal zoomFactor() const { return m_zoom; }
    void setZoomFactor(qreal zoom);
    void zoomIn(qreal factor = 1.1) { setZoomFactor(m_zoom * factor); }
    void zoomOut(qreal factor = 1.1) { setZoomFactor(m_zoom / factor); }

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A page's size on the screen, and its rectangle in the view's coordinates.
    QSizeF pageSize() const;
    QRectF pageRect(int page) const;
    void updateScrollBars();
    void followScroll();
    int dpi() const;
    // Page `page` at this zoom, the painter at the page's top left corner.
    void drawPage(QPainter& painter, int page) const;
    // The page as painted at this zoom, kept for the next paints of the view (a
    // window shown or raised, scrolling back and forth). Null for a page too large
    // to keep: it is then painted straight.
    const QImage* pagePicture(int page);

    struct Picture {
        int page = 0;
        QImage picture;
    };
    std::shared_ptr<ReportRenderer> m_report;
    std::vector<Picture> m_pictures; // the most recently used last
    qreal m_picturesZoom = 0;        // what they were painted for
    int m_picturesDpi = 0;
    qreal m_picturesRatio = 0;
    qreal m_zoom = 1.0;
    int m_current = 0;
    bool m_turning = false; // the view scrolls to a page asked for: that page stays current
};

} // namespace qnr::reports
