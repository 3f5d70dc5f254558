/*
 * Declares the new-quotation window. Its public slots are the handlers the constructor wires to
 * the options and buttons. quoteId() and files() expose the clock-based id and the file panel to
 * callers. The build helpers set the widget pointers during construction.
 */
#pragma once

#include "QuotationStores.h"
#include "QuotesStore.h"

#include <AppContext.h>

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace qnr {
class DatePicker;
class FilePanel;
} // namespace qnr

namespace qnr::quotations {

// The quotation register: a new client or supplier quotation under the next
// number, with its counterparty, description, details and files.
class frmQuotes : public QWidget {
    Q_OBJECT
public:
    frmQuotes(AppContext& context, const QuotationStores& stores, QWidget* parent = nullptr);

    const QString& quoteId() const { return m_quoteId; }
    FilePanel* files() const { return m_files; }

public Q_SLOTS:
    void FillQuoteNumber();
    void FillSysnalNameClients();
    void FillSysnalNameSupplier();
    void optClient_Click();
    void optSupplier_Click();
    void Command2_Click();
    void cmdList_Click();

private:
    QWidget* buildNumberFrame();
    QWidget* buildIndividualPage();
    QWidget* buildFilesPage(const AttachedFiles& files);
    QuoteKind kind() const;
    void fillCounterparties(CounterpartyKind kind, const QString& procedure);

    AppContext& m_context;
    ProcedureTrap m_trap;
    QuotesStore m_store;
    Counterparties m_counterparties;
    // Set once in the constructor from the clock. It is used as the file panel's owner and as the
    // stored quotation's id.
    QString m_quoteId;
    QString m_proposed; // the number this window proposed
    DatePicker* m_date;
    QLineEdit* m_symbol;
    QLineEdit* m_number;
    QLineEdit* m_year;
    QRadioButton* m_optSupplier;
    QRadioButton* m_optClient;
    QComboBox* m_counterparty;
    QLineEdit* m_description;
    QPlainTextEdit* m_details;
    QTabWidget* m_tabs;
    FilePanel* m_files;
};

} // namespace qnr::quotations
