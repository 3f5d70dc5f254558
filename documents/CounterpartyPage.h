#pragma once

#include "MovesStore.h"
#include <AppContext.h>

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace qnr {
class ReportListView;
}

namespace qnr::documents {

// Page "Tab 4" of the documents browser: the counterparty of the clicked document
// and its addresses.
class CounterpartyPage : public QWidget {
    Q_OBJECT
public:
    CounterpartyPage(AppContext& context, const MovesStore& store, ProcedureTrap& trap, QWidget* parent = nullptr);

    void setCounterparty(const QString& logId) { m_counterparty = logId; }
    const QString& counterparty() const { return m_counterparty; }
    void fillCounterparties();

public Q_SLOTS:
    // A double click on a document: "LogId name VAT".
    void lookUp();
    void Command1_Click();
    void Command2_Click();

private:
    void lookUp(bool dashed);

    AppContext& m_context;
    MovesStore m_store;
    ProcedureTrap& m_trap;
    QString m_counterparty;
    QComboBox* m_cmbCounterparty;
    QLineEdit* m_txtLookup;
    QLineEdit* m_txtAddress;
    ReportListView* m_addresses;
};

} // namespace qnr::documents
