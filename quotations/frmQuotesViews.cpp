/*
 * Runs the quotations browser over three tabs. The first is a list filled by completion, status or
 * counterparty. The second is a view of one quotation opened by double-click, with its status,
 * suppliers and supplier files. The third is that quotation's own file panel. Each call to the
 * quotes, counterparty or moves stores goes through m_trap under a procedure name, and a call that
 * yields nothing ends its handler early. Opening a quotation sets m_onView, m_stored and
 * m_loadedSuppliers. The update and supplier-saving calls pass these back to the store with the
 * edited values. quotationOpen() stops those commands until a quotation is open.
 */
#include "frmQuotesViews.h"

#include "QuotationStatus.h"
#include "QuotationViewPage.h"

#include <ClockKey.h>
#include <CounterpartyEntry.h>
#include <DocumentRows.h>
#include <FilePanel.h>
#include <Forms.h>
#include <ListUtilities.h>
#include <LostFocus.h>
#include <MovesStore.h>
#include <ReportList.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

namespace qnr::quotations {

frmQuotesViews::frmQuotesViews(AppContext& context, const QuotationStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmQuotesViews")))
    , m_store(stores.quotes)
    , m_fileStore(stores.files)
    , m_counterparties(stores.counterparties)
    , m_moves(stores.moves)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmQuotesViews"), QStringLiteral("Quotation View"), 14450,
                                     9500, QStringLiteral("..:: Quotation View ::.."));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildListTab(), QStringLiteral("List of Quotations"));
    m_tabs->addTab(buildViewTab(), QStringLiteral("View of Quotation"));
    m_tabs->addTab(buildItemsTab(), QStringLiteral("Items of Quoattion"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addWidget(m_tabs, 1);

    // Opening, in the company's order.
    m_tabs->setCurrentIndex(ListTab);
    // The file panel starts empty; it gets its owner only when a quotation is opened.
    m_files->clear();
    // The Escape date range starts as the calendar month of today's clock date.
    const DatePeriod month = monthOf(m_context.services.clock.now().date());
    m_view->escFrom->setDate(month.from);
    m_view->escTo->setDate(month.to);
    // setChecked emits no clicked signal, so the list is filled explicitly next.
    m_optIncomplete->setChecked(true);
    // This call passes columns=false, but the list has no columns yet, so showList sets them
    // anyway. FillQuotes then refills the same Incomplete list with columns forced, and writes the
    // empty-result message when it finds no rows.
    Fill_All_Other_Quotes();
    FillQuotes();
    fillCounterparties(m_counterparty, CounterpartyKind::Client, QStringLiteral("FillSysnalNameClients"));
    fillCounterparties(m_view->supplier, CounterpartyKind::Supplier, QStringLiteral("FillSysnalNameSupplier"));
    // All status names but the first go into the update box, and none starts chosen.
    m_view->status->addItems(statusNames().mid(1));
    m_view->status->setCurrentIndex(-1);
    m_statusSearch->addItems(searchStatuses());
    // The combo is editable with NoInsert, so this prompt shows as text without becoming an item.
    m_statusSearch->setEditText(QStringLiteral("Select the type of quotations"));
}

QWidget* frmQuotesViews::buildListTab()
{
    auto* page = new QWidget;
    m_list = new ReportListView(page);
    m_list->setObjectName(QStringLiteral("lvMoves"));
    connect(m_list, &ReportListView::rowClicked, this, &frmQuotesViews::lvMoves_Click);
    connect(m_list, &ReportListView::rowDoubleClicked, this, &frmQuotesViews::lvMoves_DblClick);
    m_lblQuoteId = makeLabel(page, QString(), QStringLiteral("lblQuoteId"));

    auto* options = makeFrame(page, QStringLiteral("Quotation View Options"));
    m_optAll = makeOption(options, QStringLiteral("All"), QStringLiteral("optAllQuotations"));
    m_optIncomplete = makeOption(options, QStringLiteral("Incomplete"), QStringLiteral("optIncomlpete"));
    m_optCompleted = makeOption(options, QStringLiteral("Completed "), QStringLiteral("optCompleted"));
    // Each of the three options refills the list on click, even when it was already checked.
    for (QRadioButton* option : {m_optAll, m_optIncomplete, m_optCompleted})
        connect(option, &QRadioButton::clicked, this, &frmQuotesViews::Fill_All_Other_Quotes);
    auto* refresh = makeButton(options, QStringLiteral("Refresh"), QStringLiteral("cmdRefresh"));
    connect(refresh, &QPushButton::clicked, this, &frmQuotesViews::FillQuotes);
    auto* remove = makePictureButton(options, Picture::Delete, QStringLiteral("Delete Quotation"),
                                     QStringLiteral("cmdDeleteQuotation"));
    connect(remove, &QPushButton::clicked, this, &frmQuotesViews::cmdDeleteQuotation_Click);
    m_statusSearch = new QComboBox(options);
    m_statusSearch->setObjectName(QStringLiteral("cmbStatusSearch"));
    // Typed status text can be searched, but it is never added to the list of items.
    m_statusSearch->setEditable(true);
    m_statusSearch->setInsertPolicy(QComboBox::NoInsert);
    m_statusSearch->setMinimumContentsLength(24);
    auto* searchStatus =
        makePictureButton(options, Picture::View, QStringLiteral("View Quotation"), QStringLiteral("cmdQuoteSearch"));
    connect(searchStatus, &QPushButton::clicked, this, &frmQuotesViews::cmdQuoteSearch_Click);
    // Return in the box runs the same search as the button beside it.
    onReturn(m_statusSearch, [this] { cmdQuoteSearch_Click(); });
    m_counterparty = makeTypeAheadCombo(options, QStringLiteral("cmbSynalName"));
    // Leaving the combo parses its entry and shows the counterparty id in m_lblSynalId.
    onFocusLeft(m_counterparty, [this] { cmbSynalName_LostFocus(); });
    auto* searchParty = makePictureButton(options, Picture::View, QStringLiteral("View Quotation"),
                                          QStringLiteral("cmdQuoteSearchByLog"));
    connect(searchParty, &QPushButton::clicked, this, &frmQuotesViews::cmdQuoteSearchByLog_Click);
    m_lblSynalId = makeLabel(options, QString(), QStringLiteral("lblSynalId"));

    // Row 0 holds the filters, Refresh and Delete. Row 1 holds the status search and row 2 the
    // counterparty search. Each box spans three columns.
    auto* grid = new QGridLayout(options);
    grid->addWidget(m_optAll, 0, 0);
    grid->addWidget(m_optIncomplete, 0, 1);
    grid->addWidget(m_optCompleted, 0, 2);
    grid->addWidget(refresh, 0, 3);
    grid->addWidget(remove, 0, 4);
    grid->addWidget(m_statusSearch, 1, 0, 1, 3);
    grid->addWidget(searchStatus, 1, 3);
    grid->addWidget(m_counterparty, 2, 0, 1, 3);
    grid->addWidget(searchParty, 2, 3);
    grid->addWidget(m_lblSynalId, 2, 4);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(options);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_lblQuoteId);
    return page;
}

QWidget* frmQuotesViews::buildViewTab()
{
    // The page has no parent here; the constructor's addTab gives it one.
    m_view = new QuotationViewPage;
    QuotationViewPage& page = *m_view;
    connect(page.update, &QPushButton::clicked, this, &frmQuotesViews::cmdUpdate_Click);
    onFocusLeft(page.supplier, [this] { cmbSynalName2_LostFocus(); });
    connect(page.addSupplier, &QPushButton::clicked, this, &frmQuotesViews::cmdAddSupplier_Click);
    // The menu action and the addSupplierFile button run the same slot.
    connect(page.addDocument, &QAction::triggered, this, &frmQuotesViews::cmdAddSupplierFile_Click);
    // All five buttons share the clicked signature, so one loop connects them.
    for (auto [button, slot] : {std::pair{page.deleteSupplier, &frmQuotesViews::cmdDeleteSupplier_Click},
                                std::pair{page.deleteOldSuppliers, &frmQuotesViews::cmdDeleteOldSuppliers_Click},
                                std::pair{page.saveSuppliers, &frmQuotesViews::cmdSaveSuppliers_Click},
                                std::pair{page.addSupplierFile, &frmQuotesViews::cmdAddSupplierFile_Click},
                                std::pair{page.saveSupplierFiles, &frmQuotesViews::cmdSaveSupplierFiles_Click}})
        connect(button, &QPushButton::clicked, this, slot);
    connect(page.thisPeriod, &QPushButton::clicked, this, &frmQuotesViews::cmdThis_Click);
    return m_view;
}

// Valid only after buildViewTab has set m_view, which the constructor does.
ReportListView* frmQuotesViews::suppliersList() const
{
    return m_view->suppliers;
}

QMenu* frmQuotesViews::documentsMenu() const
{
    return m_view->documentsMenu;
}

QWidget* frmQuotesViews::buildItemsTab()
{
    auto* page = new QWidget;
    using C = FilePanel::Command;
    // The same panel type as the new-quotation window, with five commands. Each entry gives the
    // command, its label, its object name and the procedure name used for its trapped calls.
    m_files = new FilePanel(
        m_fileStore, m_context.trap(QStringLiteral("frmQuotesViews")), m_context.services, m_context.drives(),
        {{C::Add, QStringLiteral("Add Files 2"), QStringLiteral("cmdAddFiles2"), QStringLiteral("Command1_Click")},
         {C::RemoveLine, QStringLiteral("Edit Files"), QStringLiteral("cmdEditFiles"),
          QStringLiteral("Command3_Click")},
         {C::SaveList, QStringLiteral("Save New Files List"), QStringLiteral("cmdSaveNewFilesList"),
          QStringLiteral("Command2_Click")},
         {C::DeleteOld, QStringLiteral("Delete Old Files"), QStringLiteral("cmdDeleteOldFiles"),
          QStringLiteral("Command4_Click")},
         {C::DeleteLine, QStringLiteral("Command9"), QStringLiteral("Command9"), QStringLiteral("Command9_Click")}});
    // The panel shows the same message as quotationOpen when it has no quotation to work on.
    m_files->setNoOwnerMessage(msg::openQuotationFirst());
    auto* frame = makeFrame(page, QStringLiteral("Associate Files "));
    (new QVBoxLayout(frame))->addWidget(m_files);
    auto* command8 = makeButton(page, QStringLiteral("Command8"), QStringLiteral("Command8"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addWidget(command8, 0, Qt::AlignLeft);
    return page;
}

void frmQuotesViews::fillCounterparties(QComboBox* combo, CounterpartyKind kind, const QString& procedure)
{
    combo->clear();
    auto list = m_trap.retry(procedure, [&] { return m_counterparties.ofKind(kind); });
    if (list)
        combo->addItems(counterpartyEntries(*list));
    combo->setCurrentIndex(-1);
}

// The list is cleared before the result is checked, so a failed fetch leaves it empty rather than
// showing old rows. m_lastStatement changes only on success.
void frmQuotesViews::showList(data::Result<Listing> listing, const QString& procedure, bool columns, bool stripe)
{
    m_list->listModel()->clear();
    if (!listing)
        return;
    m_lastStatement = listing->statement;
    // Columns are set when forced, or when the model has none yet. The searches reuse whatever
    // columns are already there.
    if (columns || m_list->listModel()->columnCount() == 0)
        m_list->setColumns(quotationColumns());
    const bool empty = listing->rows.empty();
    m_list->listModel()->appendRows(std::move(listing->rows));
    m_list->fitColumnsToContents();
    // The full and filtered fills are striped; the status and counterparty searches are not.
    if (stripe)
        AlternateBackground(m_list);
    else
        m_list->setAlternatingRowColors(false);
    // The empty full refill says so beside the quotation on view, never over it.
    if (empty && procedure == QLatin1String("FillQuotes"))
        m_view->panel2->setText(msg::emptyResult(listing->statement).text);
    else
        m_view->panel2->clear();
}

void frmQuotesViews::FillQuotes()
{
    // Only Incomplete narrows this refill. With Completed or All checked, Refresh lists All,
    // whereas Fill_All_Other_Quotes gives Completed its own filter.
    const QuoteFilter filter = m_optIncomplete->isChecked() ? QuoteFilter::Incomplete : QuoteFilter::All;
    showList(m_trap.retry(QStringLiteral("FillQuotes"), [&] { return m_store.quotations(filter); }),
             QStringLiteral("FillQuotes"), true, true);
}

void frmQuotesViews::Fill_All_Other_Quotes()
{
    // Incomplete wins over Completed; with neither checked, All is listed.
    const QuoteFilter filter = m_optIncomplete->isChecked()  ? QuoteFilter::Incomplete
                               : m_optCompleted->isChecked() ? QuoteFilter::Completed
                                                             : QuoteFilter::All;
    showList(m_trap.retry(QStringLiteral("Fill_All_Other_Quotes"), [&] { return m_store.quotations(filter); }),
             QStringLiteral("Fill_All_Other_Quotes"), false, true);
}

void frmQuotesViews::cmdQuoteSearch_Click()
{
    // The chosen or typed text is turned into a status number by statusNumber.
    const int status = statusNumber(m_statusSearch->currentText());
    showList(m_trap.retry(QStringLiteral("cmdQuoteSearch_Click"), [&] { return m_store.quotationsByStatus(status); }),
             QStringLiteral("cmdQuoteSearch_Click"), false, false);
}

void frmQuotesViews::cmdQuoteSearchByLog_Click()
{
    // The entry is sent as typed, without the parsing done when focus leaves.
    const QString entry = m_counterparty->currentText();
    showList(m_trap.retry(QStringLiteral("cmdQuoteSearchByLog_Click"),
                          [&] { return m_store.quotationsByCounterparty(entry); }),
             QStringLiteral("cmdQuoteSearchByLog_Click"), false, false);
}

void frmQuotesViews::cmbSynalName_LostFocus()
{
    const QString text = m_counterparty->currentText();
    // Empty text parses nothing, and the id label keeps its last value.
    if (text.isEmpty())
        return;
    // The id and then the name are checked: each missing bracket is said twice.
    if (const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs, 2))
        m_lblSynalId->setText(parsed->id);
}

void frmQuotesViews::lvMoves_Click(int row)
{
    // A row outside the model, such as -1, leaves m_selected and the label unchanged.
    if (row < 0 || row >= m_list->listModel()->rowCount())
        return;
    m_selected = m_list->listModel()->text(row, QuotationColumn::QuoteId);
    m_lblQuoteId->setText(m_selected);
}

void frmQuotesViews::lvMoves_DblClick(int row)
{
    lvMoves_Click(row);
    // If no row has ever been selected, the tab stays where it is.
    if (m_selected.isEmpty())
        return;
    // The tab switches before the fetch. If nothing comes back, the view still shows the quotation
    // opened before, and m_onView is unchanged.
    m_tabs->setCurrentIndex(ViewTab);
    auto view = m_trap.retry(QStringLiteral("lvMoves_DblClick"), [&] { return m_store.quotation(m_selected); });
    // The outer check is the trapped call; the inner one is a quotation that was not found.
    if (!view || !*view)
        return;
    const QuotationView& q = **view;
    m_view->date->setText(q.date);
    m_view->qNum->setText(q.number);
    m_view->requestFrom->setText(q.requestFrom);
    m_view->description->setText(q.description);
    m_view->details->setPlainText(q.details);
    m_view->comments->setPlainText(q.comments);
    m_view->currentStatus->setText(q.status);
    // The status box starts at the quotation's own status: an update without
    // choosing keeps it.
    m_view->status->setCurrentIndex(m_view->status->findText(q.status, Qt::MatchExactly));
    // With no exact match, the index stays -1, and the status is set as edit text instead.
    if (m_view->status->currentIndex() < 0)
        m_view->status->setEditText(q.status);
    // m_onView is set before the panel and supplier loads, which both read it. m_stored is the
    // snapshot cmdUpdate_Click sends back.
    m_onView = q.quoteId;
    m_stored = q.stored;
    m_view->panel1->setText(m_onView);
    m_files->setOwner(m_onView);
    m_files->reload();
    loadSuppliers();
}

void frmQuotesViews::loadSuppliers()
{
    m_view->suppliers->listModel()->clear();
    // A list that did not load counts as empty: saving it then only adds lines.
    m_loadedSuppliers.clear();
    // The supplier lines are read under the procedure name "lvFilesload".
    auto lines = m_trap.retry(QStringLiteral("lvFilesload"), [&] { return m_store.suppliers(m_onView); });
    if (!lines)
        return;
    // This is the baseline cmdSaveSuppliers_Click sends with the on-screen lines.
    m_loadedSuppliers = *lines;
    std::vector<ReportRow> rows;
    for (const SupplierLine& line : *lines)
        rows.push_back(supplierRow(line));
    m_view->suppliers->listModel()->appendRows(std::move(rows));
}

bool frmQuotesViews::quotationOpen()
{
    // True once any quotation has been opened.
    if (!m_onView.isEmpty())
        return true;
    m_context.services.dialogs.show(msg::openQuotationFirst());
    return false;
}

void frmQuotesViews::cmdUpdate_Click()
{
    if (!quotationOpen())
        return;
    // The file list is saved first. If that fails, no details, comments or status are stored.
    if (!m_files->saveList())
        return;
    const QString status = m_view->status->currentText();
    auto updated = m_trap.retry(QStringLiteral("cmdUpdate_Click"), [&] {
        return m_store.update(m_onView, m_stored, m_view->details->toPlainText(), m_view->comments->toPlainText(),
                              status);
    });
    if (!updated)
        return;
    // m_stored follows the store's outcome both after a normal save and after a clash, so the next
    // press is compared against that outcome.
    m_stored = data::storedAfter(*updated);
    if (const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*updated)) {
        // Theirs is said and shown, ours stays in the boxes: a second press stores it.
        m_view->currentStatus->setText(storedStatus(m_stored));
        m_context.services.dialogs.show(
            msg::changedOnAnotherWorkstation(clashLines(*elsewhere), QStringLiteral("Update")));
        return;
    }
    // Only after a normal save does the shown status become the one just chosen.
    m_view->currentStatus->setText(status);
    m_context.services.dialogs.show(msg::changeSaved());
}

void frmQuotesViews::cmdDeleteQuotation_Click()
{
    // Only the list on screen: no quotation row is ever deleted.
    m_list->listModel()->clear();
}

void frmQuotesViews::cmbSynalName2_LostFocus()
{
    // Like cmbSynalName_LostFocus, but both the id and the name go into the supplier boxes.
    const QString text = m_view->supplier->currentText();
    if (text.isEmpty())
        return;
    if (const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs, 2)) {
        m_view->supplierId->setText(parsed->id);
        m_view->supplierName->setText(parsed->name);
    }
}

void frmQuotesViews::cmdAddSupplier_Click()
{
    if (!quotationOpen())
        return;
    // A supplier must have been parsed into supplierId before a line can be added.
    if (m_view->supplierId->text().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseSupplierFirst());
        return;
    }
    SupplierLine line;
    // Each line gets its own key from the clock.
    line.id = clockKey(m_context.services.clock);
    line.quoteId = m_onView;
    line.logId = m_view->supplierId->text();
    line.name = m_view->supplierName->text();
    // The sequence is the new line's position: with two lines shown, it gets 3. The line is only
    // added to the screen; cmdSaveSuppliers_Click stores it.
    line.reference = supplierReference(m_view->qNum->text(), m_view->suppliers->listModel()->rowCount() + 1,
                                       m_context.services.clock.now().date());
    m_view->suppliers->listModel()->appendRow(supplierRow(line));
}

void frmQuotesViews::cmdDeleteSupplier_Click()
{
    const int row = m_view->suppliers->selectedRow();
    if (row < 0)
        return;
    // The row is removed only after the user answers Yes, and only from the screen until the next
    // save.
    if (m_context.services.dialogs.show(msg::areYouSure()) != Answer::Yes)
        return;
    m_view->suppliers->listModel()->removeRow(row);
}

std::vector<SupplierLine> frmQuotesViews::supplierLines() const
{
    std::vector<SupplierLine> lines;
    // Lines are rebuilt from the rows in screen order, with any edits made on screen.
    for (int i = 0; i < m_view->suppliers->listModel()->rowCount(); ++i)
        lines.push_back(supplierLineOf(m_view->suppliers->listModel()->rowAt(i)));
    return lines;
}

void frmQuotesViews::cmdDeleteOldSuppliers_Click()
{
    if (!quotationOpen())
        return;
    // This deletes the stored supplier lines of the open quotation; the list on screen is left as
    // it is.
    if (!m_trap.retry(QStringLiteral("Command4_Click"), [&] { return m_store.deleteSuppliers(m_onView); }))
        return;
    m_context.services.dialogs.show(msg::filesDeleted());
}

void frmQuotesViews::cmdSaveSuppliers_Click()
{
    if (!quotationOpen())
        return;
    const std::vector<SupplierLine> lines = supplierLines();
    // The lines as loaded and the lines now on screen go to the store together.
    if (!m_trap.retry(QStringLiteral("Command12_Click"),
                      [&] { return m_store.saveSuppliers(m_onView, m_loadedSuppliers, lines); }))
        return;
    m_context.services.dialogs.show(msg::filesDeleted());
    m_context.services.dialogs.show(msg::suppliersAdded());
    // As stored now, with lines another workstation added meanwhile.
    loadSuppliers();
}

void frmQuotesViews::cmdAddSupplierFile_Click()
{
    // A file is attached to the selected supplier line; with no selection, the user is told and
    // nothing opens.
    const int row = m_view->suppliers->selectedRow();
    if (row < 0) {
        m_context.services.dialogs.show(msg::chooseSupplierLineFirst());
        return;
    }
    const auto file = m_context.services.dialogs.openFile(QStringLiteral("Add Files"), QStringLiteral("All files (*)"));
    if (!file)
        return;
    const msg::Prompt prompt = msg::fileDescription();
    // A cancelled description leaves the description empty, but the file is still attached.
    const QString description = m_context.services.dialogs.input(prompt.text, prompt.title).value_or(QString());
    SupplierLine supplier = supplierLineOf(m_view->suppliers->listModel()->rowAt(row));
    supplier.fileType = familyCode(FileFamily::Quotation);
    supplier.description = description;
    supplier.fileName = fileNameOf(*file);
    supplier.path = *file;
    // The row is replaced on screen only; cmdSaveSupplierFiles_Click stores it.
    m_view->suppliers->listModel()->setRow(row, supplierRow(supplier));
}

void frmQuotesViews::cmdSaveSupplierFiles_Click()
{
    if (!quotationOpen())
        return;
    const std::vector<SupplierLine> lines = supplierLines();
    auto stored =
        m_trap.retry(QStringLiteral("Command2_Click"), [&] { return m_store.saveSupplierFiles(m_onView, lines); });
    if (!stored)
        return;
    // A count of zero means no line carried a file the store had not already stored.
    m_context.services.dialogs.show(*stored > 0 ? msg::filesAdded() : msg::supplierFilesAlreadyStored());
    // The quotation's own file panel is reloaded after the supplier files are stored.
    m_files->reload();
}

void frmQuotesViews::cmdThis_Click()
{
    // m_trap.check runs the moves call once and checks its result, rather than retrying it. The
    // range comes from the two Escape date boxes.
    auto listing = m_trap.check(
        QStringLiteral("cmdThis_Click"),
        m_moves.quotationDocuments(QStringLiteral("CQT"), {m_view->escFrom->date(), m_view->escTo->date()}));
    if (!listing)
        return;
    m_view->escMoves->listModel()->clear();
    // The columns are set again on every fill of this list.
    m_view->escMoves->setColumns(documents::quotationDocumentColumns());
    m_view->escMoves->listModel()->appendRows(std::move(listing->rows));
    m_view->escMoves->fitColumnsToContents();
}

} // namespace qnr::quotations
