/*
 * Shows the counterparty of a document and its addresses. The browser sets the id with
 * setCounterparty, and both lookups and Command2_Click read it from m_counterparty. Each query
 * goes through m_trap.check under a procedure name and comes back empty on failure; the page then
 * keeps what it showed.
 */
#include "CounterpartyPage.h"

#include "MovesStore.h"

#include <Forms.h>
#include <ReportList.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qnr::documents {

CounterpartyPage::CounterpartyPage(AppContext& context, const MovesStore& store, ProcedureTrap& trap, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(store)
    , m_trap(trap)
{
    m_cmbCounterparty = makeTypeAheadCombo(this, QStringLiteral("cmbCounterparty"));
    m_txtLookup = makeLineEdit(this, QStringLiteral("txtLookup"));
    m_txtAddress = makeLineEdit(this, QStringLiteral("txtAddress"));
    m_addresses = new ReportListView(this);
    m_addresses->setObjectName(QStringLiteral("lvAddresses"));
    auto* command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Command1"));
    auto* command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Command2"));
    connect(command1, &QPushButton::clicked, this, &CounterpartyPage::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &CounterpartyPage::Command2_Click);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_cmbCounterparty, 0, 0, 1, 2);
    grid->addWidget(m_txtLookup, 1, 0, 1, 2);
    grid->addWidget(command1, 2, 0);
    grid->addWidget(command2, 2, 1);
    grid->addWidget(m_txtAddress, 3, 0, 1, 2);
    grid->addWidget(m_addresses, 4, 0, 1, 2);
    grid->setRowStretch(4, 1);
}

void CounterpartyPage::fillCounterparties()
{
    // Cleared first so a second call does not append the names twice; with no result the combo
    // stays empty, and index -1 leaves no counterparty chosen.
    m_cmbCounterparty->clear();
    auto lines = m_trap.check(QStringLiteral("Form_Load"), m_store.counterpartiesWithVat());
    if (lines)
        m_cmbCounterparty->addItems(*lines);
    m_cmbCounterparty->setCurrentIndex(-1);
}

void CounterpartyPage::lookUp()
{
    // The address box is emptied before the lookup, so the last counterparty's address does not
    // stay beside the new one.
    m_txtAddress->clear();
    lookUp(false);
}

void CounterpartyPage::lookUp(bool dashed)
{
    auto found = m_trap.check(QStringLiteral("lvEscMoves_DblClick"), m_store.counterparty(m_counterparty));
    // A failed query or an id with no counterparty returns here and leaves the lookup box
    // unchanged.
    if (!found || !*found)
        return;
    const Counterparty& c = **found;
    // With id 42, plain gives "42 name VAT" and dashed gives "name - VAT - 42"; dashed takes the
    // id from m_counterparty, not from the row.
    m_txtLookup->setText(dashed ? c.name + QStringLiteral(" - ") + c.vat + QStringLiteral(" - ") + m_counterparty
                                : c.id + QLatin1Char(' ') + c.name + QLatin1Char(' ') + c.vat);
}

void CounterpartyPage::Command1_Click()
{
    m_txtAddress->clear();
    lookUp(true);
}

void CounterpartyPage::Command2_Click()
{
    // With no counterparty set, nothing is queried and the list stays as it was.
    if (m_counterparty.isEmpty())
        return;
    auto addresses = m_trap.check(QStringLiteral("Command2_Click"), m_store.addresses(m_counterparty));
    if (!addresses)
        return;
    // The old rows go before the columns and new rows are set, so the list shows only this
    // counterparty's addresses; the rows are moved out of the result.
    m_addresses->listModel()->clear();
    m_addresses->setColumns(addressColumns());
    m_addresses->listModel()->appendRows(std::move(addresses->rows));
    m_addresses->fitColumnsToContents();
    // The address box ends with the last address; none leaves it as it was.
    if (!addresses->lastAddress.isEmpty())
        m_txtAddress->setText(addresses->lastAddress);
}

} // namespace qnr::documents
