#pragma once

#include "DocumentStores.h"

#include <AppContext.h>
#include <frmPrintings.h>

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;

namespace qnr {
class DatePicker;
class TaskBar;
} // namespace qnr

namespace qnr::documents {

// The account balance statement of a counterparty for a period, in one currency
// or all, shown in the print preview.
class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(AppContext& context, const DocumentStores& stores, QWidget* parent = nullptr);

    reports::frmPrintings* lastPreview() const { return m_preview; }
    // True while the statement is being read.
    bool busy() const;

public Q_SLOTS:
    void Command1_Click();
    void cmbEscClients_LostFocus();

private:
    AppContext& m_context;
    ProcedureTrap m_trap;
    AccountBalance m_store;
    std::vector<Currency> m_currencies;
    DatePicker* m_from;
    DatePicker* m_to;
    QComboBox* m_clients;
    QLabel* m_clientId;
    QLabel* m_clientName;
    QComboBox* m_currency;
    QPointer<reports::frmPrintings> m_preview;
    TaskBar* m_task;
};

} // namespace qnr::documents
