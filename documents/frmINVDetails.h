#pragma once

#include "DocumentStores.h"
#include "InvoiceDetails.h"

#include <AppContext.h>

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

namespace qnr {
class DatePicker;
class ReportListView;
} // namespace qnr

namespace qnr::documents {

// Invoice details: around one counterparty and a period, its quotation documents
// and ledger lines, the items of a document, and the company's own invoice data of
// the document (supplier sales order and quotation, our quotation, two carriers
// with their waybills).
class frmINVDetails : public QWidget {
    Q_OBJECT
public:
    enum Page { Invoice = 0, Details = 1, QuotationDetails = 2, Tab3 = 3 };

    frmINVDetails(AppContext& context, const DocumentStores& stores, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    ReportListView* documentsList() const { return m_documents; }
    QTableWidget* itemGrid() const { return m_grid; }
    QMenu* documentsMenu() const { return m_menu; }

public Q_SLOTS:
    void cmbLogs_LostFocus();
    void LoadDetails1();
    void Search();
    void LoadItems();
    void lvEscMoves_DblClick(int row);
    void flexClDay_Click(int row, int column);
    void Update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPeriodFrame();
    QWidget* buildCommands();
    QWidget* buildInvoicePage();
    QWidget* buildDetailsPage();
    QWidget* buildQuotationPage();
    QWidget* buildCellsPage();
    InvoiceData boxes() const;
    void showData(const InvoiceData& data);

    AppContext& m_context;
    ProcedureTrap m_trap;
    InvoiceDetailsStore m_store;
    Counterparties m_counterparties;
    MovesStore m_moves;
    QString m_mvId;
    std::optional<InvoiceData> m_loaded; // the document's invoice data as loaded or last saved here
    QString m_logId;

    QComboBox* m_counterparty;
    QLabel* m_lblLogId;
    QLabel* m_lblLogName;
    QRadioButton* m_optClient;
    QRadioButton* m_optSupplier;
    DatePicker* m_from;
    DatePicker* m_to;
    QTabWidget* m_pages;
    ReportListView* m_documents;
    QMenu* m_menu;
    QStatusBar* m_statusBar;
    QLabel* m_panel;
    QLineEdit* m_boxes[7];
    QLabel* m_lblMovesId;
    QLabel* m_lblLogsId;
    QLabel* m_caption;
    QTableWidget* m_grid;
    QLabel* m_cellLabels[3];
};

} // namespace qnr::documents
