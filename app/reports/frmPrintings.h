#pragma once

#include <Services.h>

#include <memory>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolBar;

namespace qnr::reports {

class ReportPageView;
class ReportRenderer;

// The print preview of a report ("Εκτυπώσεις"): the pages at 90 %, printing with
// the printer dialog and saving as PDF. Page Up and Page Down turn the pages
// wherever the focus is in the window. Several previews may be open at once.
class frmPrintings : public QWidget {
    Q_OBJECT
public:
    frmPrintings(Services services, QWidget* parent = nullptr);

    // As tall as the main window lets it be, a page's width wide: it opens at a
    // size a page can be read at.
    QSize sizeHint() const override;
    ~frmPrintings() override;

    // The report to show (write-only, as the viewer's report source always was).
    void setReportSourceObject(std::shared_ptr<ReportRenderer> report);
    ReportPageView* viewer() const { return m_viewer; }
    int pageCount() const;
    int currentPage() const;

public Q_SLOTS:
    void printReport();
    void exportPdf();
    void nextPage();
    void previousPage();
    void goToPage(int page);

private:
    void buildBars();
    void bindKeys();
    void showPageNumber();

    Services m_services;
    std::shared_ptr<ReportRenderer> m_report;
    QToolBar* m_toolbar;
    QToolBar* m_viewerBar;
    ReportPageView* m_viewer;
    QLabel* m_pageLabel;
    QCheckBox* m_check1;
};

} // namespace qnr::reports
