/*
 * Runs the account balance window, which takes a period, a counterparty and an optional currency
 * and prints that counterparty's statement. On opening it sets the period to the current year and
 * loads the clients and currencies. Leaving the client box shows the chosen id and name. Print
 * checks the choice, reads the statement on a background task, and hands the rows and header
 * fields to the report runner, whose preview is kept in m_preview.
 */
#include "Form1.h"

#include <CounterpartyEntry.h>
#include <Forms.h>
#include <frmPrintings.h>
#include <LostFocus.h>
#include <Reports.h>
#include <TaskBar.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

namespace qnr::documents {

Form1::Form1(AppContext& context, const DocumentStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("Form1")))
    , m_store(stores.balance)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("Form1"), QStringLiteral("Account Balance"), 7200, 4200,
                                     QStringLiteral("..:: Account Balance ::.."));

    auto* period = makeFrame(this, QStringLiteral("Χρονική Περίοδος "));
    m_from = new DatePicker(period, QStringLiteral("DTFrom"), QStringLiteral("dd/MM/yyyy - HH:mm:ss"));
    m_to = new DatePicker(period, QStringLiteral("DTTo"), QStringLiteral("dd/MM/yyyy - HH:mm:ss"));
    auto* periodGrid = new QGridLayout(period);
    periodGrid->addWidget(makeLabel(period, QStringLiteral("Από ημερομηνία και ώρα")), 0, 0);
    periodGrid->addWidget(m_from, 0, 1);
    periodGrid->addWidget(makeLabel(period, QStringLiteral("Έως  ημερομηνία και ώρα")), 1, 0);
    periodGrid->addWidget(m_to, 1, 1);

    auto* client = makeFrame(this, QStringLiteral("Select Client"));
    m_clients = makeTypeAheadCombo(client, QStringLiteral("cmbEscClients"));
    onFocusLeft(m_clients, [this] { cmbEscClients_LostFocus(); });
    m_clientId = makeLabel(client, QString(), QStringLiteral("lblClientId"));
    m_clientName = makeLabel(client, QString(), QStringLiteral("lblClientName"));
    auto* clientGrid = new QGridLayout(client);
    clientGrid->addWidget(m_clients, 0, 0, 1, 2);
    clientGrid->addWidget(m_clientId, 1, 0);
    clientGrid->addWidget(m_clientName, 1, 1);
    clientGrid->setColumnStretch(1, 1);

    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("cmbCurr"));
    auto* print = makeButton(this, QStringLiteral("Print"), QStringLiteral("Command1"));
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(print, &QPushButton::clicked, this, &Form1::Command1_Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeLabel(this, QStringLiteral("Currency")));
    bottom->addWidget(m_currency);
    bottom->addStretch();
    bottom->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(period);
    layout->addWidget(client);
    layout->addLayout(bottom);
    m_task = new TaskBar(this);
    layout->addWidget(m_task);
    layout->addStretch();

    // Opening: the whole current year, then the clients and the currencies.
    const int year = m_context.services.clock.now().date().year();
    // The year is read from the context's clock, so the default period follows whatever clock the
    // context supplies.
    m_from->setDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0, 0)));
    m_to->setDateTime(QDateTime(QDate(year, 12, 31), QTime(23, 59, 59)));
    if (auto clients = m_trap.check(QStringLiteral("Form_Load"), m_store.counterparties()))
        m_clients->addItems(counterpartyEntries(*clients));
    // No client is preselected after filling, so Print refuses until a client is typed or picked.
    m_clients->setCurrentIndex(-1);
    if (auto currencies = m_trap.check(QStringLiteral("Form_Load"), m_store.currencies())) {
        m_currencies = *currencies;
        // No currency chosen: every currency.
        m_currency->addItem(QString());
        // Each currency's id rides as item data. Print sends that id to the store, while the
        // report header shows the code text.
        for (const Currency& c : m_currencies)
            m_currency->addItem(c.code, c.id);
    }
}

void Form1::cmbEscClients_LostFocus()
{
    const QString text = m_clients->currentText();
    // Leaving an empty box, or text that readCounterpartyEntry cannot read, keeps the labels as
    // they were.
    if (text.isEmpty())
        return;
    const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs);
    if (!parsed)
        return;
    m_clientId->setText(parsed->id);
    m_clientName->setText(parsed->name);
}

void Form1::Command1_Click()
{
    // The client chosen in the box, whether or not the box was left first.
    const auto parsed = parseCounterpartyEntry(m_clients->currentText());
    // Rejects an empty box, unreadable text or an entry whose id is blank. Each case shows
    // chooseClientFirst and reads nothing.
    if (m_clients->currentText().trimmed().isEmpty() || !parsed.ok() || parsed.id.trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseClientFirst());
        return;
    }
    m_clientId->setText(parsed.id);
    m_clientName->setText(parsed.name);
    std::optional<QString> currency;
    // Index 0 is the blank entry, so only a later index narrows the statement to one currency.
    // Otherwise currency stays empty and the header says "all".
    if (m_currency->currentIndex() > 0)
        currency = m_currency->currentData().toString();
    const QString id = parsed.id.trimmed();
    const QDateTime from = m_from->dateTime();
    const QDateTime to = m_to->dateTime();
    // These header fields reach the report as text: the dates day-first with seconds, and the id
    // and name trimmed.
    const QHash<QString, QString> fields = {
        {QStringLiteral("periodFrom"), from.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        {QStringLiteral("periodTo"), to.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        {QStringLiteral("currency"), currency ? m_currency->currentText() : QStringLiteral("all")},
        {QStringLiteral("clientId"), id},
        {QStringLiteral("clientName"), parsed.name.trimmed()},
    };
    const QString company = m_clients->currentText();
    // A ledger of thousands of lines keeps the server busy for a while: the
    // window waits for it on its own connection, away from the window's thread.
    const AccountBalance store = m_store;
    // The worker lambda captures its own copy of the store and every value by copy, and does not
    // capture this, so nothing of the window is touched while it runs.
    m_task->run<data::Result<data::RowSet>>(
        QStringLiteral("Reading the statement"),
        [store, id, from, to, currency](WorkProgress& work) {
            // statementApart is given a callback that answers whether the task was cancelled.
            return store.statementApart(id, from, to, currency, [&work] { return work.cancelled(); });
        },
        [this, fields, company](data::Result<data::RowSet> rows) {
            // A stopped task shows that the statement was stopped and opens no report, whatever
            // rows came back.
            if (m_task->stopped()) {
                m_context.services.dialogs.show(msg::workStopped(QStringLiteral("The statement")));
                return;
            }
            if (!m_trap.check(QStringLiteral("Command1_Click"), rows))
                return;
            // The report file is looked up in the program folder; its view and title are named
            // constants.
            QString report = m_context.programFolder + QString::fromLatin1(kAccountBalanceReport);
            // m_preview is a QPointer, so it becomes null when the preview window is destroyed,
            // and lastPreview then returns null.
            m_preview = reports::ReportRunner(m_context).ShowReport(report, QString::fromLatin1(kAccountBalanceView),
                                                                    QString::fromLatin1(kAccountBalanceTitle), company,
                                                                    std::move(*rows), fields);
        });
}

bool Form1::busy() const
{
    return m_task->busy();
}

} // namespace qnr::documents
