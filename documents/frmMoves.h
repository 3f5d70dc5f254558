#pragma once

#include "DocumentStores.h"
#include "frmDocPath.h"

#include <AppContext.h>

#include <QPointer>
#include <QWidget>

class QMenu;
class QTabWidget;

namespace qnr {
class ReportListView;
class VEXTitleBar;
} // namespace qnr

namespace qnr::documents {

class CounterpartyPage;
class DocumentDetailsPage;
class DocumentItemsPage;
class MovesListPage;

// The documents browser: the Escape documents of a period with their amounts, and
// per document its item lines, shipping details, attached files and account
// document. This shell holds the pages, the menus and the selected document.
class frmMoves : public QWidget {
    Q_OBJECT
public:
    enum Page { MovesControl = 0, DocumentItems = 1, ItemsDetails = 2, Details = 3, Tab4 = 4 };

    frmMoves(AppContext& context, const DocumentStores& stores, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    MovesListPage* listPage() const { return m_list; }
    DocumentDetailsPage* detailsPage() const { return m_details; }
    CounterpartyPage* counterpartyPage() const { return m_counterpartyPage; }
    ReportListView* documentsList() const;
    QMenu* documentsMenu() const { return m_documentsMenu; }
    QMenu* itemsMenu() const;
    const QString& currentCounterparty() const;
    QString lastStatement() const;
    frmDocPath* documentPathWindow() const { return m_docPath; }

public Q_SLOTS:
    void lvEscMoves_Click(int row);
    void lvEscMoves_DblClick(int row);
    void mnuShowDocument_Click();
    void mnuDocumentDetails_Click();
    void mnuDocumentItems_Click();
    void mnuSetDocumentPath_Click();
    // The CMR note of the document, filled from it; printing it marks the document.
    void mnuPrintCMR_Click();
    void markCmrPrinted(const QString& mvId);

private:
    void buildMenu();
    void showPage(Page page);
    bool documentChosen();
    void unmarkDocument(const QString& mvId);

    AppContext& m_context;
    DocumentStores m_stores;
    ProcedureTrap m_trap;
    QString m_document; // the document clicked last
    VEXTitleBar* m_titleBar;
    QTabWidget* m_pages;
    MovesListPage* m_list;
    DocumentItemsPage* m_items;
    DocumentDetailsPage* m_details;
    CounterpartyPage* m_counterpartyPage;
    QMenu* m_documentsMenu;
    QPointer<frmDocPath> m_docPath;
};

} // namespace qnr::documents
