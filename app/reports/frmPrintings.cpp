/*
 * Shows one laid-out report in a preview window. It has a row of disabled captions, a viewer bar
 * with print, PDF export, page turning and zoom, and a ReportPageView that paints the pages. The
 * renderer given to setReportSourceObject is shared with the page view and used again by printing
 * and export; until it is set, print and export do nothing. Every page move goes through the
 * viewer and then refreshes the "current / count" label, which also follows the viewer's own page
 * changes.
 */
#include "frmPrintings.h"

#include "ReportPageView.h"
#include "ReportRenderer.h"

#include <Messages.h>
#include <WorkingWindow.h>

#include <QCheckBox>
#include <QLabel>
#include <SafeSave.h>

#include <QPdfWriter>
#include <QPrinter>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace qnr::reports {

frmPrintings::frmPrintings(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmPrintings"));
    setWindowTitle(QStringLiteral("Εκτυπώσεις"));
    buildBars();
    // buildBars runs before this line. Its lambdas read m_viewer only when they are triggered, by
    // which time it has been set here.
    m_viewer = new ReportPageView(this);
    m_viewer->setObjectName(QStringLiteral("CRViewer"));
    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->hide();
    connect(m_viewer, &ReportPageView::currentPageChanged, this, &frmPrintings::showPageNumber);
    bindKeys();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_viewerBar);
    layout->addWidget(m_viewer, 1);
    resize(900, 700);
}

void frmPrintings::buildBars()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // Each caption becomes an action that is disabled at once; the empty caption gives a blank,
    // disabled button.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The company's own buttons, as the preview has always shown them; the viewer's
    // bar below does the work.
    for (const char* caption : {"F2. Ενημέρωση", "F3. Νέα Αναζήτηση", "", "Ins. Εισαγωγή", "Del. Διαγραφή",
                                "F8. Επιλογή / Setup Εκτυπωτή", "ESC. Εξοδος"})
        m_toolbar->addAction(QString::fromUtf8(caption))->setEnabled(false);

    m_viewerBar = new QToolBar(this);
    m_viewerBar->setObjectName(QStringLiteral("tbViewer"));
    m_viewerBar->addAction(QStringLiteral("Print..."), this, &frmPrintings::printReport)
        ->setObjectName(QStringLiteral("actPrint"));
    m_viewerBar->addAction(QStringLiteral("Export PDF..."), this, &frmPrintings::exportPdf)
        ->setObjectName(QStringLiteral("actExportPdf"));
    m_viewerBar->addSeparator();
    m_viewerBar->addAction(QStringLiteral("<"), this, &frmPrintings::previousPage)
        ->setObjectName(QStringLiteral("actPreviousPage"));
    m_pageLabel = new QLabel(m_viewerBar);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_viewerBar->addWidget(m_pageLabel);
    m_viewerBar->addAction(QStringLiteral(">"), this, &frmPrintings::nextPage)
        ->setObjectName(QStringLiteral("actNextPage"));
    m_viewerBar->addSeparator();
    m_viewerBar->addAction(QStringLiteral("Zoom +"), this, [this] { m_viewer->zoomIn(); });
    m_viewerBar->addAction(QStringLiteral("Zoom -"), this, [this] { m_viewer->zoomOut(); });
}

void frmPrintings::bindKeys()
{
    // The pages turned, zoomed and printed from anywhere in the window; Escape
    // closes it.
    auto key = [this](const QKeySequence& sequence, auto slot) {
        auto* shortcut = new QShortcut(sequence, this);
        // With this context the shortcuts fire while focus is anywhere inside this window, but not
        // in other windows.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    key(QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
    key(QKeySequence(Qt::Key_Home), [this] { goToPage(1); });
    key(QKeySequence(Qt::Key_End), [this] { goToPage(m_viewer->pageCount()); });
    for (const QKeySequence& in : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        key(in, [this] { m_viewer->zoomIn(); });
    key(QKeySequence(QKeySequence::ZoomOut), [this] { m_viewer->zoomOut(); });
    key(QKeySequence(QKeySequence::Print), [this] { printReport(); });
    closeOnEscape(this);
}

frmPrintings::~frmPrintings() = default;

void frmPrintings::setReportSourceObject(std::shared_ptr<ReportRenderer> report)
{
    m_report = std::move(report);
    // The zoom is set before the report is handed over, so the first paint is already at this
    // zoom.
    m_viewer->setZoomFactor(0.9);
    m_viewer->setReport(m_report);
    showPageNumber();
}

int frmPrintings::pageCount() const
{
    return m_viewer->pageCount();
}

int frmPrintings::currentPage() const
{
    return m_viewer->currentPage();
}

void frmPrintings::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(m_viewer->currentPage()).arg(m_viewer->pageCount()));
}

void frmPrintings::nextPage()
{
    // At the last page the current page stays where it is.
    m_viewer->setCurrentPage(std::min(m_viewer->pageCount(), m_viewer->currentPage() + 1));
    showPageNumber();
}

QSize frmPrintings::sizeHint() const
{
    // An A4 page's width at the screen's resolution, and room for more than a
    // page's height; the main window fits it to its working area.
    const int width = int(210 / 25.4 * logicalDpiX()) + 60;
    // At 96 dpi: 210 / 25.4 × 96 ≈ 793, plus 60 gives 853 wide and int(853 × 1.6) = 1364 high.
    return {width, int(width * 1.6)};
}

void frmPrintings::goToPage(int page)
{
    // std::clamp needs its low bound to be no greater than its high bound, so the upper end is
    // kept at least 1 even when there are no pages.
    m_viewer->setCurrentPage(std::clamp(page, 1, std::max(1, m_viewer->pageCount())));
    showPageNumber();
}

void frmPrintings::previousPage()
{
    m_viewer->setCurrentPage(std::max(1, m_viewer->currentPage() - 1));
    showPageNumber();
}

void frmPrintings::printReport()
{
    if (!m_report)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report->reportTemplate().pageLayout());
    printer.setDocName(windowTitle());
    // The dialog opens with the full range selected.
    printer.setFromTo(1, m_report->pageCount());
    if (!m_services.dialogs.choosePrinter(printer))
        return;
    int from = printer.fromPage();
    int to = printer.toPage();
    // Anything other than an explicit page range, or a range whose start is 0, prints every page.
    if (printer.printRange() != QPrinter::PageRange || from == 0) {
        from = 1;
        to = m_report->pageCount();
    }
    if (!m_report->print(printer, from, to))
        m_services.dialogs.show(msg::printFailed(printer.printerName()));
}

void frmPrintings::exportPdf()
{
    if (!m_report)
        return;
    const auto file = m_services.dialogs.saveFile(QStringLiteral("Export to PDF"), QStringLiteral("PDF files (*.pdf)"),
                                                  windowTitle().trimmed() + QStringLiteral(".pdf"));
    if (!file)
        return;
    QString path = *file;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Through a ".part": a file of that name stays as it was unless the new one is whole.
    SafeSave save(path);
    QIODevice* device = save.open();
    bool printed = false;
    if (device) {
        QPdfWriter writer(device);
        // The writer's 300 dpi is the resolution the renderer's print lays the pages out again at
        // before painting.
        writer.setResolution(300);
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("QuinorAIS"));
        printed = m_report->print(writer, 1, m_report->pageCount());
    }
    // The file is committed only after every page has printed. If opening, printing or committing
    // fails, the user is told that the path was not written.
    if (!printed || !save.commit())
        m_services.dialogs.show(msg::fileNotWritten(path));
}

} // namespace qnr::reports
