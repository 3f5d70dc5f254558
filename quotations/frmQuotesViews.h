#pragma once

#include "QuotationStores.h"
#include "QuotesStore.h"

#include <AppContext.h>

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace qnr {
class DatePicker;
class FilePanel;
class ReportListView;
} // namespace qnr

namespace qnr::quotations {

class QuotationViewPage;

// The quotations browser: the quotations by completion, status or counterparty;
// one opened with its details, comments and status, its suppliers and their
// files, its own files, and the client quotation documents of the Escape package.
class frmQuotesViews : public QWidget {
    Q_OBJECT
public:
    enum Tab { ListTab = 0, ViewTab = 1, ItemsTab = 2 };

    frmQuotesViews(AppContext& context, const QuotationStores& stores, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    ReportListView* quotationsList() const { return m_list; }
    ReportListView* suppliersList() const;
    FilePanel* files() const { return m_files; }
    QMenu* documentsMenu() const;
    // The quotation on view (the first panel of the status bar).
    const QString& quotationOnView() const { return m_onView; }
    QString lastStatement() const { return m_lastStatement; }

public Q_SLOTS:
    void FillQuotes();
    void Fill_All_Other_Quotes();
    void cmdQuoteSearch_Click();
    void cmdQuoteSearchByLog_Click();
    void cmbSynalName_LostFocus();
    void lvMoves_Click(int row);
    void lvMoves_DblClick(int row);
    void cmdUpdate_Click();
    void cmdDeleteQuotation_Click();
    // Suppliers and their files
    void cmbSynalName2_LostFocus();
    void cmdAddSupplier_Click();
    void cmdDeleteSupplier_Click();
    void cmdDeleteOldSuppliers_Click();
    void cmdSaveSuppliers_Click();
    void cmdAddSupplierFile_Click();
    void cmdSaveSupplierFiles_Click();
    // The Escape client quotations
    void cmdThis_Click();

private:
    QWidget* buildListTab();
    QWidget* buildViewTab();
    QWidget* buildItemsTab();
    void showList(data::Result<Listing> listing, const QString& procedure, bool columns, bool stripe);
    void fillCounterparties(QComboBox* combo, CounterpartyKind kind, const QString& procedure);
    void loadSuppliers();
    std::vector<SupplierLine> supplierLines() const;
    bool quotationOpen();

    AppContext& m_context;
    ProcedureTrap m_trap;
    QuotesStore m_store;
    AttachedFiles m_fileStore;
    Counterparties m_counterparties;
    documents::MovesStore m_moves;
    QString m_selected;                          // qnrQuoteID: the line clicked last
    QString m_onView;                            // the quotation opened
    data::Snapshot m_stored;                     // its details, comments and status as loaded or last saved here
    std::vector<SupplierLine> m_loadedSuppliers; // its supplier lines as loaded
    QString m_lastStatement;

    QTabWidget* m_tabs;
    // List of Quotations
    ReportListView* m_list;
    QLabel* m_lblQuoteId;
    QRadioButton* m_optAll;
    QRadioButton* m_optIncomplete;
    QRadioButton* m_optCompleted;
    QComboBox* m_statusSearch;
    QComboBox* m_counterparty;
    QLabel* m_lblSynalId;
    QuotationViewPage* m_view; // View of Quotation
    // Items of Quoattion
    FilePanel* m_files;
};

} // namespace qnr::quotations
