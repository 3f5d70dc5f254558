#pragma once

#include "QuotationStores.h"
#include "QuoteEntry.h"
#include "QuotesStore.h"

#include <AppContext.h>

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTimer;

namespace qnr {
class DatePicker;
class ReportListView;
} // namespace qnr

namespace qnr::quotations {

// "New Quotation Entry": a work sheet for answering a quotation from the Escape
// side. It lists the package's quotation documents of a period and the
// counterparties to ask, shows the items of the document opened, builds the list
// of suppliers to ask and the reply to the client. Nothing is written to a
// database; the reply goes to the user's mail program, the list to a CSV file.
class frmQuoteEntry : public QWidget {
    Q_OBJECT
public:
    enum Page { Details1 = 0, Details2 = 1, QuotationDetails = 2, Tab3 = 3, Tab4 = 4, Tab5 = 5 };

    frmQuoteEntry(AppContext& context, const QuotationStores& stores, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    ReportListView* documentsList() const { return m_documents; }
    ReportListView* counterpartiesList() const { return m_counterparties; }
    QTableWidget* itemGrid() const { return m_items; }
    QTableWidget* supplierGrid() const { return m_suppliers; }
    QMenu* documentsMenu() const { return m_documentsMenu; }
    QMenu* counterpartiesMenu() const { return m_counterpartiesMenu; }
    QString reference() const;
    QString statusText(int panel) const; // 1-based

public Q_SLOTS:
    void FillNumbers();
    void LoadDetails1();
    void LoadDetails2();
    void LoadQuoteItems();
    void LoadSupplierArray();
    void LoadSynal();
    void Overview();
    void Send();
    void Save();
    void lvEscMoves_DblClick(int row);
    void lvLogs_DblClick(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNumberFrame();
    QWidget* buildPeriodFrame();
    QWidget* buildCommands();
    QWidget* buildDocumentsPage();
    QWidget* buildCounterpartiesPage();
    QWidget* buildQuotationPage();
    QWidget* buildSuppliersPage();
    QWidget* buildMessagePage();
    QWidget* buildSendPage();
    void buildStatusBar();
    void setMonth(const QDate& day);
    QuoteKind kind() const;

    AppContext& m_context;
    ProcedureTrap m_trap;
    QuotesStore m_quotes;
    QuoteEntryStore m_store;
    Counterparties m_counterpartyStore;
    documents::MovesStore m_moves;

    QLineEdit* m_symbol;
    QLineEdit* m_number;
    QLineEdit* m_year;
    QRadioButton* m_optClient;
    QRadioButton* m_optSupplier;
    QLabel* m_blinking;
    QTimer* m_blink;
    DatePicker* m_from;
    DatePicker* m_to;
    QTabWidget* m_pages;
    ReportListView* m_documents;
    ReportListView* m_counterparties;
    QMenu* m_documentsMenu;
    QMenu* m_counterpartiesMenu;
    QStatusBar* m_statusBar;
    QLabel* m_panels[2];
    QLabel* m_heading;
    QTextEdit* m_rich1;
    QTextEdit* m_rich2;
    QTableWidget* m_items;
    QTableWidget* m_suppliers;
    QLineEdit* m_quinorQuotation;
    QLineEdit* m_escapeQuotation;
    QLineEdit* m_date;
    QPlainTextEdit* m_message;
    QLineEdit* m_recipients;
    QLabel* m_firstText;
    QLabel* m_secondText;
    QLineEdit* m_subject;
    QLineEdit* m_copyTo;
};

} // namespace qnr::quotations
