/*
 * Builds the window for a new quotation and stores it with one Save press. The constructor makes
 * the date box, the number frame with its Supplier and Client options, an Individual tab for the
 * counterparty and description, and a files tab. It then stamps a quotation id from the clock and
 * gives it to the file panel. Clicking Supplier or Client refills both the proposed number and the
 * counterparty list for that kind. Command2_Click collects every box into a NewQuotation. It
 * passes that to the quotes store with the number first proposed and the file lines, and closes
 * the window once the store accepts it.
 */
#include "frmQuotes.h"

#include <ClockKey.h>
#include <Counterparties.h>
#include <FilePanel.h>
#include <Forms.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QTabWidget>

namespace qnr::quotations {

frmQuotes::frmQuotes(AppContext& context, const QuotationStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmQuotes")))
    , m_store(stores.quotes)
    , m_counterparties(stores.counterparties)
{
    // The title bar this returns goes first in the vertical layout built below.
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmQuotes"), QStringLiteral("New Quotation"), 10875, 8500,
                                     QStringLiteral("..:: New Quotation ::.."));

    // Made in the order Tab goes through them.
    m_date = new DatePicker(this, QStringLiteral("dtQuote"));
    // buildNumberFrame creates m_optSupplier, m_optClient and the three number boxes, which the
    // opening steps below need.
    QWidget* numberFrame = buildNumberFrame();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildIndividualPage(), QStringLiteral("Individual"));
    // buildFilesPage creates m_files, which must exist before the opening steps hand it the
    // quotation id.
    m_tabs->addTab(buildFilesPage(stores.files), QStringLiteral("Accosiate Files"));

    auto* save = makeButton(this, QStringLiteral("Save Quotation"), QStringLiteral("Command2"));
    connect(save, &QPushButton::clicked, this, &frmQuotes::Command2_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(makeLabel(this, QStringLiteral("Date")));
    top->addWidget(m_date);
    // Stretch 1 gives the number frame all the spare width of the top row.
    top->addWidget(numberFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(save, 0, Qt::AlignRight);

    // Opening: now, the quotation id from the clock, "Supplier", the clients, the numbers.
    const QDateTime now = m_context.services.clock.now();
    // The shown date and the quotation id both come from the same clock reading.
    m_date->setDateTime(now);
    m_quoteId = clockKey(now);
    // The file panel starts with no lines. It is given m_quoteId both as the id it starts under
    // and as the id for lines added before saving.
    m_files->startEmpty(m_quoteId);
    m_files->setNewLineId(m_quoteId);
    // setChecked does not emit clicked, so optSupplier_Click does not run here. An option must be
    // checked before FillQuoteNumber, or it returns at once without a number.
    m_optSupplier->setChecked(true);
    FillSysnalNameClients();
    FillQuoteNumber();
}

// The number as the register gives it, for a supplier or a client quotation.
QWidget* frmQuotes::buildNumberFrame()
{
    auto* numberFrame = makeFrame(this, QStringLiteral("Quotation Number"));
    m_symbol = makeLineEdit(numberFrame, QStringLiteral("Text7"));
    m_number = makeLineEdit(numberFrame, QStringLiteral("txtQuoteNumber"));
    m_year = makeLineEdit(numberFrame, QStringLiteral("Text9"));
    m_symbol->setMaximumWidth(70);
    m_year->setMaximumWidth(50);
    m_optSupplier = makeOption(numberFrame, QStringLiteral("Supplier"), QStringLiteral("optSupplier"));
    m_optClient = makeOption(numberFrame, QStringLiteral("Client"), QStringLiteral("optClient"));
    connect(m_optSupplier, &QRadioButton::clicked, this, &frmQuotes::optSupplier_Click);
    connect(m_optClient, &QRadioButton::clicked, this, &frmQuotes::optClient_Click);
    auto* numbers = new QHBoxLayout(numberFrame);
    numbers->addWidget(m_symbol);
    numbers->addWidget(m_number, 1);
    numbers->addWidget(m_year);
    numbers->addWidget(m_optSupplier);
    numbers->addWidget(m_optClient);
    return numberFrame;
}

// The client, and what is asked.
QWidget* frmQuotes::buildIndividualPage()
{
    auto* individual = new QWidget;
    auto* clientFrame = makeFrame(individual, QStringLiteral("Choose Client"));
    m_counterparty = makeTypeAheadCombo(clientFrame, QStringLiteral("cmbSynalName2"));
    (new QVBoxLayout(clientFrame))->addWidget(m_counterparty);
    auto* descriptionFrame = makeFrame(individual, QStringLiteral("Description and Details"));
    m_description = makeLineEdit(descriptionFrame, QStringLiteral("txtQuoteDescr"));
    m_details = makeTextBox(descriptionFrame, QStringLiteral("txtQuoteDescrDetails"));
    auto* descriptionLayout = new QVBoxLayout(descriptionFrame);
    descriptionLayout->addWidget(m_description);
    descriptionLayout->addWidget(m_details, 1);
    auto* individualLayout = new QVBoxLayout(individual);
    individualLayout->addWidget(clientFrame);
    individualLayout->addWidget(descriptionFrame, 1);
    return individual;
}

// The quotation's files, stored with it.
QWidget* frmQuotes::buildFilesPage(const AttachedFiles& files)
{
    using C = FilePanel::Command;
    m_files = new FilePanel(
        files, m_context.trap(QStringLiteral("frmQuotes")), m_context.services, m_context.drives(),
        {{C::Add, QStringLiteral("Add Files"), QStringLiteral("Command1"), QStringLiteral("Command1_Click")},
         {C::RemoveLine, QStringLiteral("Delete Files"), QStringLiteral("Command3"), QStringLiteral("Command3_Click")},
         {C::StoreNew, QStringLiteral("Save Files"), QStringLiteral("Command4"), QStringLiteral("Command4_Click")}});
    auto* filesPage = new QWidget;
    auto* list = makeButton(filesPage, QStringLiteral("List"), QStringLiteral("cmdList"));
    connect(list, &QPushButton::clicked, this, &frmQuotes::cmdList_Click);
    auto* filesLayout = new QVBoxLayout(filesPage);
    filesLayout->addWidget(m_files, 1);
    filesLayout->addWidget(list, 0, Qt::AlignRight);
    return filesPage;
}

// Client only when its option is checked; anything else, even neither option checked, counts as
// Supplier.
QuoteKind frmQuotes::kind() const
{
    return m_optClient->isChecked() ? QuoteKind::Client : QuoteKind::Supplier;
}

void frmQuotes::FillQuoteNumber()
{
    // Neither option checked: the number boxes keep whatever they show.
    if (!m_optClient->isChecked() && !m_optSupplier->isChecked())
        return;
    // The counters are read through the trap under this procedure's name. If nothing comes back,
    // the boxes and m_proposed stay as they were.
    auto counters = m_trap.retry(QStringLiteral("FillQuoteNumber"), [this] { return m_store.counters(); });
    if (!counters)
        return;
    // proposeNumber gets the clock's date for today, not the date chosen in m_date.
    const NumberProposal boxes = proposeNumber(*counters, kind(), m_context.services.clock.now().date());
    m_symbol->setText(boxes.symbol);
    m_number->setText(boxes.number);
    m_year->setText(boxes.year);
    // The user may still edit m_number. Command2_Click sends both the typed number and this
    // proposed one to the store.
    m_proposed = boxes.number;
}

// Shared by both Fill* slots. The procedure name tags the trapped call.
void frmQuotes::fillCounterparties(CounterpartyKind which, const QString& procedure)
{
    m_counterparty->clear();
    auto list = m_trap.retry(procedure, [&] { return m_counterparties.ofKind(which); });
    if (list)
        m_counterparty->addItems(counterpartyEntries(*list));
    // Index -1 leaves no counterparty chosen, whether or not the list loaded.
    m_counterparty->setCurrentIndex(-1);
}

void frmQuotes::FillSysnalNameClients()
{
    fillCounterparties(CounterpartyKind::Client, QStringLiteral("FillSysnalNameClients"));
}

void frmQuotes::FillSysnalNameSupplier()
{
    fillCounterparties(CounterpartyKind::Supplier, QStringLiteral("FillSysnalNameSupplier"));
}

// The number is refilled for the kind now checked, then the list is switched to that kind's
// counterparties.
void frmQuotes::optClient_Click()
{
    FillQuoteNumber();
    FillSysnalNameClients();
}

void frmQuotes::optSupplier_Click()
{
    FillQuoteNumber();
    FillSysnalNameSupplier();
}

// The counterparty is the combo's text as it stands, typed or chosen.
void frmQuotes::Command2_Click()
{
    NewQuotation quotation;
    quotation.quoteId = m_quoteId;
    quotation.date = m_date->date();
    quotation.kind = kind();
    quotation.number = m_number->text();
    quotation.counterparty = m_counterparty->currentText();
    quotation.description = m_description->text();
    quotation.details = m_details->toPlainText();
    // No loaded lines counts as an empty stored list.
    const std::vector<FileLine> stored = m_files->loadedLines().value_or(std::vector<FileLine>());
    const std::vector<FileLine> listed = m_files->lines();
    // Everything is stored in one store call. If it fails, the window stays open with all inputs
    // intact.
    auto saved = m_trap.retry(QStringLiteral("Command2_Click"),
                              [&] { return m_store.saveQuotation(quotation, m_proposed, stored, listed); });
    if (!saved)
        return;
    // The panel is marked saved only after the store succeeded.
    m_files->markSaved();
    Dialogs& dialogs = m_context.services.dialogs;
    // When the store gave a different number than the box held, the box is updated and the new
    // number is announced before the usual three messages.
    if (saved->renumbered) {
        m_number->setText(saved->number);
        dialogs.show(msg::renumbered(saved->number));
    }
    dialogs.show(msg::recordAdded());
    dialogs.show(msg::filesAdded());
    dialogs.show(msg::numbersAdded());
    // The window closes only after all messages have been shown.
    closeWorkingWindow(this);
}

void frmQuotes::cmdList_Click()
{
    // With no host, the button does nothing.
    if (m_context.host)
        m_context.host->openWindow(QStringLiteral("frmQuotesViews"));
}

} // namespace qnr::quotations
