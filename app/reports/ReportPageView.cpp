/*
 * Shows a report's pages stacked down a scroll area, kGap pixels apart, with scroll values in
 * screen pixels. Page positions, scroll ranges and the current page all derive from pageSize, the
 * full page at the screen's resolution times the zoom. Painting visits only pages meeting the
 * exposed rectangle and takes each from a small most-recently-used image cache, dropped when zoom,
 * resolution or pixel ratio change. Because printing re-lays the shared renderer out at another
 * resolution, each paint first lays it out again for the screen.
 */
#include "ReportPageView.h"

#include "ReportRenderer.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace qnr::reports {

namespace {

constexpr qreal kGap = 12; // around and between the pages, in screen pixels
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8.0;
// Pages kept painted: those in sight and their neighbours at the usual zooms
// (an A4 page at the screen's size is about 3 MB), all within a memory budget; a
// page larger than half of it is painted straight each time.
constexpr size_t kKeptPages = 6;
// With the cap of kKeptPages this keeps at most 48 MB of pictures; a single page needing more than
// 24 MB is not kept.
constexpr qint64 kKeptBytes = 48 * 1024 * 1024;

} // namespace

ReportPageView::ReportPageView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

ReportPageView::~ReportPageView() = default;

int ReportPageView::dpi() const
{
    return logicalDpiY();
}

void ReportPageView::setReport(std::shared_ptr<ReportRenderer> report)
{
    m_report = std::move(report);
    // The pictures belong to the previous report.
    m_pictures.clear();
    if (m_report)
        m_report->layoutFor(dpi());
    m_current = pageCount() > 0 ? 1 : 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT currentPageChanged(m_current);
}

int ReportPageView::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

QSizeF ReportPageView::pageSize() const
{
    if (!m_report)
        return {};
    const QRect full = m_report->reportTemplate().pageLayout().fullRectPixels(dpi());
    return QSizeF(full.size()) * m_zoom;
}

QRectF ReportPageView::pageRect(int page) const
{
    const QSizeF size = pageSize();
    // Narrower pages are centred in the viewport; wider ones keep a kGap margin on each side and
    // move with the horizontal scroll.
    const qreal width = std::max(size.width() + 2 * kGap, qreal(viewport()->width()));
    const qreal x = (width - size.width()) / 2 - horizontalScrollBar()->value();
    // E.g. pages 1000 high: page 3 starts at 12 + 2 × 1012 = 2036, less the scroll.
    const qreal y = kGap + (page - 1) * (size.height() + kGap) - verticalScrollBar()->value();
    return {QPointF(x, y), size};
}

void ReportPageView::updateScrollBars()
{
    const QSizeF size = pageSize();
    const int pages = pageCount();
    const qreal height = pages * (size.height() + kGap) + kGap;
    const qreal width = size.width() + 2 * kGap;
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(height)) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(width)) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // The scroll bars show or hide on a queued call: made now, so the page is not
    // painted for a viewport that is about to change.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void ReportPageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    // Setting the scroll value calls scrollContentsBy and so followScroll, which would choose the
    // page at the top third; the flag keeps the page asked for current.
    m_turning = true;
    const qreal step = pageSize().height() + kGap;
    verticalScrollBar()->setValue(int(std::round((page - 1) * step)));
    m_turning = false;
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(m_current);
    }
}

void ReportPageView::setZoomFactor(qreal zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // The page in front stays in front.
    const int page = m_current;
    m_zoom = zoom;
    updateScrollBars();
    if (page > 0)
        setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::followScroll()
{
    if (m_turning || pageCount() == 0)
        return;
    const qreal step = pageSize().height() + kGap;
    const qreal line = verticalScrollBar()->value() + viewport()->height() / 3.0;
    // E.g. step 1012, scroll 2000, viewport 600: the line is at 2200, (2200 − 6) / 1012 = 2.17, so
    // page 3.
    const int page = std::clamp(int((line - kGap / 2) / step) + 1, 1, pageCount());
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(m_current);
    }
}

void ReportPageView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    followScroll();
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ReportPageView::drawPage(QPainter& painter, int page) const
{
    // Scaling first means the following translation, the paint rectangle's offset within the full
    // page, is in unzoomed pixels.
    painter.scale(m_zoom, m_zoom);
    painter.translate(m_report->reportTemplate().pageLayout().paintRectPixels(dpi()).topLeft());
    m_report->paintPage(painter, page);
}

const QImage* ReportPageView::pagePicture(int page)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    // Pictures painted for another zoom, resolution or pixel ratio are all dropped.
    if (m_picturesZoom != m_zoom || m_picturesDpi != dpi() || m_picturesRatio != ratio) {
        m_pictures.clear();
        m_picturesZoom = m_zoom;
        m_picturesDpi = dpi();
        m_picturesRatio = ratio;
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (it->page == page) {
            // Moving the hit to the back keeps the least recently used page at the front, where
            // eviction starts.
            std::rotate(it, it + 1, m_pictures.end());
            return &m_pictures.back().picture;
        }
    }
    const QSize pixels = (pageSize() * ratio).toSize().expandedTo(QSize(1, 1));
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    // E.g. 1000×1400 pixels take 5.6 MB and are kept; at four times each side, 89.6 MB exceeds
    // half the budget and the caller paints the page directly.
    if (bytes > kKeptBytes / 2)
        return nullptr;
    // At the view's own resolution, as the pages were laid out for it.
    QImage picture(pixels, QImage::Format_RGB32);
    picture.setDotsPerMeterX(qRound(dpi() / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi() / 0.0254));
    // The image holds physical pixels; the ratio makes painters and drawImage treat it at its
    // logical size.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        drawPage(painter, page);
    }
    // All pictures of the view are of one size.
    while (!m_pictures.empty() &&
           (m_pictures.size() >= kKeptPages || qint64(m_pictures.size() + 1) * bytes > kKeptBytes))
        m_pictures.erase(m_pictures.begin());
    m_pictures.push_back({page, std::move(picture)});
    return &m_pictures.back().picture;
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    if (!m_report || pageCount() == 0)
        return;
    // Printing lays the pages out at the printer's resolution: back to the screen's.
    m_report->layoutFor(dpi());
    QPainter painter(viewport());
    const QRectF exposed = event->rect();
    const qreal step = pageSize().height() + kGap;
    // The first page that can reach the exposed top; pages before it lie wholly above, and the
    // loop stops at the first page below the exposed bottom.
    const int first = std::max(1, int((verticalScrollBar()->value() + exposed.top() - kGap) / step) + 1);
    for (int page = first; page <= pageCount(); ++page) {
        // Whole pixels: a kept page is copied as it was painted.
        const QRectF rect(pageRect(page).topLeft().toPoint(), pageSize());
        if (rect.top() > exposed.bottom())
            break;
        if (!rect.intersects(exposed))
            continue;
        // A shadow offset 3 pixels down and right, drawn first so the page covers most of it.
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 80));
        if (const QImage* picture = pagePicture(page)) {
            painter.drawImage(rect.topLeft(), *picture);
            continue;
        }
        // A page too large to keep is painted directly, clipped to its rectangle, on each paint.
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        drawPage(painter, page);
        painter.restore();
    }
}

} // namespace qnr::reports
