#include "frmQuotesViews.h"

#include "QuotationStatus.h"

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

namespace {

QLineEdit* readOnlyField(QWidget* parent, const QString& name)
{
    QLineEdit* field = makeLineEdit(parent, name);
    field->setReadOnly(true);
    return field;
}

} // namespace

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
    m_files->clear();
    const DatePeriod month = monthOf(m_context.services.clock.now().date());
    m_escFrom->setDate(month.from);
    m_escTo->setDate(month.to);
    m_optIncomplete->setChecked(true);
    Fill_All_Other_Quotes();
    FillQuotes();
    fillCounterparties(m_counterparty, CounterpartyKind::Client, QStringLiteral("FillSysnalNameClients"));
    fillCounterparties(m_supplier, CounterpartyKind::Supplier, QStringLiteral("FillSysnalNameSupplier"));
    m_status->addItems(statusNames().mid(1));
    m_status->setCurrentIndex(-1);
    m_statusSearch->addItems(searchStatuses());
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
    for (QRadioButton* option : {m_optAll, m_optIncomplete, m_optCompleted})
        connect(option, &QRadioButton::clicked, this, &frmQuotesViews::Fill_All_Other_Quotes);
    auto* refresh = makeButton(options, QStringLiteral("Refresh"), QStringLiteral("cmdRefresh"));
    connect(refresh, &QPushButton::clicked, this, &frmQuotesViews::FillQuotes);
    auto* remove = makePictureButton(options, Picture::Delete, QStringLiteral("Delete Quotation"),
                                     QStringLiteral("cmdDeleteQuotation"));
    connect(remove, &QPushButton::clicked, this, &frmQuotesViews::cmdDeleteQuotation_Click);
    m_statusSearch = new QComboBox(options);
    m_statusSearch->setObjectName(QStringLiteral("cmbStatusSearch"));
    m_statusSearch->setEditable(true);
    m_statusSearch->setInsertPolicy(QComboBox::NoInsert);
    m_statusSearch->setMinimumContentsLength(24);
    auto* searchStatus =
        makePictureButton(options, Picture::View, QStringLiteral("View Quotation"), QStringLiteral("cmdQuoteSearch"));
    connect(searchStatus, &QPushButton::clicked, this, &frmQuotesViews::cmdQuoteSearch_Click);
    onReturn(m_statusSearch, [this] { cmdQuoteSearch_Click(); });
    m_counterparty = makeTypeAheadCombo(options, QStringLiteral("cmbSynalName"));
    onFocusLeft(m_counterparty, [this] { cmbSynalName_LostFocus(); });
    auto* searchParty = makePictureButton(options, Picture::View, QStringLiteral("View Quotation"),
                                          QStringLiteral("cmdQuoteSearchByLog"));
    connect(searchParty, &QPushButton::clicked, this, &frmQuotesViews::cmdQuoteSearchByLog_Click);
    m_lblSynalId = makeLabel(options, QString(), QStringLiteral("lblSynalId"));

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
    auto* page = new QWidget;
    m_date = readOnlyField(page, QStringLiteral("txtDate"));
    m_qNum = readOnlyField(page, QStringLiteral("txtQNum"));
    m_requestFrom = readOnlyField(page, QStringLiteral("txtRequestFrom"));
    m_description = readOnlyField(page, QStringLiteral("txtDescription"));
    m_details = makeTextBox(page, QStringLiteral("txtQuoteDescrDetails"));
    m_comments = makeTextBox(page, QStringLiteral("txtQuoteComments"));
    m_currentStatus = makeLabel(page, QString(), QStringLiteral("lblCurrentStatus"));
    m_status = new QComboBox(page);
    m_status->setObjectName(QStringLiteral("cmbStatus"));
    // It shows the stored status, "0.New Quotation" too, though that is no choice.
    m_status->setEditable(true);
    m_status->setInsertPolicy(QComboBox::NoInsert);
    auto* update = makeButton(page, QStringLiteral("Update"), QStringLiteral("cmdUpdate"));
    connect(update, &QPushButton::clicked, this, &frmQuotesViews::cmdUpdate_Click);

    auto* fields = new QGridLayout;
    int row = 0;
    for (auto [caption, field] : {std::pair<const char*, QWidget*>{"Date", m_date},
                                  {"Q Num", m_qNum},
                                  {"Request From", m_requestFrom},
                                  {"Description", m_description}}) {
        fields->addWidget(makeLabel(page, QString::fromLatin1(caption)), row, 0);
        fields->addWidget(field, row++, 1);
    }
    fields->addWidget(makeLabel(page, QStringLiteral("Quotation Details")), row, 0, Qt::AlignTop);
    fields->addWidget(m_details, row++, 1);
    fields->addWidget(makeLabel(page, QStringLiteral("Comments")), row, 0, Qt::AlignTop);
    fields->addWidget(m_comments, row++, 1);
    fields->addWidget(makeLabel(page, QStringLiteral("Current Status")), row, 0);
    fields->addWidget(m_currentStatus, row++, 1);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(update);
    fields->addLayout(statusRow, row++, 1);

    // Suppliers of the quotation and the Escape client quotations.
    auto* inner = new QTabWidget(page);
    inner->setObjectName(QStringLiteral("SSTab2"));
    auto* suppliersPage = new QWidget;
    auto* choose = makeFrame(suppliersPage, QStringLiteral("Choose Supplier"));
    m_supplier = makeTypeAheadCombo(choose, QStringLiteral("cmbSynalName2"));
    onFocusLeft(m_supplier, [this] { cmbSynalName2_LostFocus(); });
    m_lblSupplierId = makeLabel(choose, QString(), QStringLiteral("lblSupplierId"));
    m_lblSupplierName = makeLabel(choose, QString(), QStringLiteral("lblSupplierName"));
    auto* addSupplier = makePictureButton(choose, Picture::Add, QStringLiteral("Πρόσθεση στην λίστα"),
                                          QStringLiteral("cmdAddSupplier"));
    connect(addSupplier, &QPushButton::clicked, this, &frmQuotesViews::cmdAddSupplier_Click);
    auto* chooseLayout = new QGridLayout(choose);
    chooseLayout->addWidget(m_supplier, 0, 0, 1, 2);
    chooseLayout->addWidget(addSupplier, 0, 2);
    chooseLayout->addWidget(m_lblSupplierId, 1, 0);
    chooseLayout->addWidget(m_lblSupplierName, 1, 1);
    m_suppliers = new ReportListView(suppliersPage);
    m_suppliers->setObjectName(QStringLiteral("lvSuppliers"));
    m_suppliers->setColumns(supplierColumns());
    m_suppliers->setContextMenuPolicy(Qt::CustomContextMenu);
    m_documentsMenu = new QMenu(QStringLiteral("Documents"), this);
    m_documentsMenu->setObjectName(QStringLiteral("mnuDocuments"));
    QAction* addDocument = m_documentsMenu->addAction(QStringLiteral("Add a Document"));
    addDocument->setObjectName(QStringLiteral("mnuAddDocument"));
    connect(addDocument, &QAction::triggered, this, &frmQuotesViews::cmdAddSupplierFile_Click);
    m_documentsMenu->setDefaultAction(addDocument);
    m_documentsMenu->addAction(QStringLiteral("Delete a Document"))->setObjectName(QStringLiteral("mnuDeleteDocument"));
    m_documentsMenu->addAction(QStringLiteral("Open a Document"))->setObjectName(QStringLiteral("mnuOpenDocument"));
    connect(m_suppliers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_documentsMenu->popup(m_suppliers->viewport()->mapToGlobal(at)); });
    auto* supplierButtons = new QHBoxLayout;
    for (auto [caption, name, slot] :
         {std::tuple{"Delete Supplier", "cmdDeleteSupplier", &frmQuotesViews::cmdDeleteSupplier_Click},
          std::tuple{"Delete Old Suppliers", "cmdDeleteOldSuppliers", &frmQuotesViews::cmdDeleteOldSuppliers_Click},
          std::tuple{"Save", "cmdSaveSuppliers", &frmQuotesViews::cmdSaveSuppliers_Click},
          std::tuple{"Add Files", "cmdAddSupplierFile", &frmQuotesViews::cmdAddSupplierFile_Click},
          std::tuple{"Save Files", "cmdSaveSupplierFiles", &frmQuotesViews::cmdSaveSupplierFiles_Click}}) {
        auto* b = makeButton(suppliersPage, QString::fromLatin1(caption), QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        supplierButtons->addWidget(b);
    }
    supplierButtons->addStretch();
    auto* suppliersLayout = new QVBoxLayout(suppliersPage);
    suppliersLayout->addWidget(choose);
    suppliersLayout->addWidget(m_suppliers, 1);
    suppliersLayout->addLayout(supplierButtons);
    inner->addTab(suppliersPage, QStringLiteral("Suppliers"));

    auto* escPage = new QWidget;
    auto* dates = makeFrame(escPage, QStringLiteral("Date's"));
    m_escFrom = new DatePicker(dates, QStringLiteral("DTFrom"));
    m_escTo = new DatePicker(dates, QStringLiteral("DTTo"));
    auto* thisButton = makeButton(dates, QStringLiteral("This"), QStringLiteral("cmdThis"));
    connect(thisButton, &QPushButton::clicked, this, &frmQuotesViews::cmdThis_Click);
    auto* datesLayout = new QHBoxLayout(dates);
    datesLayout->addWidget(m_escFrom);
    datesLayout->addWidget(m_escTo);
    datesLayout->addWidget(thisButton);
    datesLayout->addStretch();
    m_escMoves = new ReportListView(escPage);
    m_escMoves->setObjectName(QStringLiteral("lvEscMoves"));
    auto* escLayout = new QVBoxLayout(escPage);
    escLayout->addWidget(dates);
    escLayout->addWidget(m_escMoves, 1);
    inner->addTab(escPage, QStringLiteral("ESC Quotations"));

    m_statusBar = new QStatusBar(page);
    m_statusBar->setObjectName(QStringLiteral("sstBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_panel1 = makeLabel(m_statusBar, QString(), QStringLiteral("Panel1"));
    m_panel2 = makeLabel(m_statusBar, QString(), QStringLiteral("Panel2"));
    m_statusBar->addWidget(m_panel1);
    m_statusBar->addWidget(m_panel2, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 2);
    columns->addWidget(inner, 3);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns, 1);
    layout->addWidget(m_statusBar);
    return page;
}

QWidget* frmQuotesViews::buildItemsTab()
{
    auto* page = new QWidget;
    using C = FilePanel::Command;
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

void frmQuotesViews::showList(data::Result<Listing> listing, const QString& procedure, bool columns, bool stripe)
{
    m_list->listModel()->clear();
    if (!listing)
        return;
    m_lastStatement = listing->statement;
    if (columns || m_list->listModel()->columnCount() == 0)
        m_list->setColumns(quotationColumns());
    const bool empty = listing->rows.empty();
    m_list->listModel()->appendRows(std::move(listing->rows));
    m_list->fitColumnsToContents();
    if (stripe)
        AlternateBackground(m_list);
    else
        m_list->setAlternatingRowColors(false);
    // The empty full refill says so beside the quotation on view, never over it.
    if (empty && procedure == QLatin1String("FillQuotes"))
        m_panel2->setText(msg::emptyResult(listing->statement).text);
    else
        m_panel2->clear();
}

void frmQuotesViews::FillQuotes()
{
    const QuoteFilter filter = m_optIncomplete->isChecked() ? QuoteFilter::Incomplete : QuoteFilter::All;
    showList(m_trap.retry(QStringLiteral("FillQuotes"), [&] { return m_store.quotations(filter); }),
             QStringLiteral("FillQuotes"), true, true);
}

void frmQuotesViews::Fill_All_Other_Quotes()
{
    const QuoteFilter filter = m_optIncomplete->isChecked()  ? QuoteFilter::Incomplete
                               : m_optCompleted->isChecked() ? QuoteFilter::Completed
                                                             : QuoteFilter::All;
    showList(m_trap.retry(QStringLiteral("Fill_All_Other_Quotes"), [&] { return m_store.quotations(filter); }),
             QStringLiteral("Fill_All_Other_Quotes"), false, true);
}

void frmQuotesViews::cmdQuoteSearch_Click()
{
    const int status = statusNumber(m_statusSearch->currentText());
    showList(m_trap.retry(QStringLiteral("cmdQuoteSearch_Click"), [&] { return m_store.quotationsByStatus(status); }),
             QStringLiteral("cmdQuoteSearch_Click"), false, false);
}

void frmQuotesViews::cmdQuoteSearchByLog_Click()
{
    const QString entry = m_counterparty->currentText();
    showList(m_trap.retry(QStringLiteral("cmdQuoteSearchByLog_Click"),
                          [&] { return m_store.quotationsByCounterparty(entry); }),
             QStringLiteral("cmdQuoteSearchByLog_Click"), false, false);
}

void frmQuotesViews::cmbSynalName_LostFocus()
{
    const QString text = m_counterparty->currentText();
    if (text.isEmpty())
        return;
    // The id and then the name are checked: each missing bracket is said twice.
    if (const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs, 2))
        m_lblSynalId->setText(parsed->id);
}

void frmQuotesViews::lvMoves_Click(int row)
{
    if (row < 0 || row >= m_list->listModel()->rowCount())
        return;
    m_selected = m_list->listModel()->text(row, QuotationColumn::QuoteId);
    m_lblQuoteId->setText(m_selected);
}

void frmQuotesViews::lvMoves_DblClick(int row)
{
    lvMoves_Click(row);
    if (m_selected.isEmpty())
        return;
    m_tabs->setCurrentIndex(ViewTab);
    auto view = m_trap.retry(QStringLiteral("lvMoves_DblClick"), [&] { return m_store.quotation(m_selected); });
    if (!view || !*view)
        return;
    const QuotationView& q = **view;
    m_date->setText(q.date);
    m_qNum->setText(q.number);
    m_requestFrom->setText(q.requestFrom);
    m_description->setText(q.description);
    m_details->setPlainText(q.details);
    m_comments->setPlainText(q.comments);
    m_currentStatus->setText(q.status);
    // The status box starts at the quotation's own status: an update without
    // choosing keeps it.
    m_status->setCurrentIndex(m_status->findText(q.status, Qt::MatchExactly));
    if (m_status->currentIndex() < 0)
        m_status->setEditText(q.status);
    m_onView = q.quoteId;
    m_stored = q.stored;
    m_panel1->setText(m_onView);
    m_files->setOwner(m_onView);
    m_files->reload();
    loadSuppliers();
}

void frmQuotesViews::loadSuppliers()
{
    m_suppliers->listModel()->clear();
    // A list that did not load counts as empty: saving it then only adds lines.
    m_loadedSuppliers.clear();
    auto lines = m_trap.retry(QStringLiteral("lvFilesload"), [&] { return m_store.suppliers(m_onView); });
    if (!lines)
        return;
    m_loadedSuppliers = *lines;
    std::vector<ReportRow> rows;
    for (const SupplierLine& line : *lines)
        rows.push_back(supplierRow(line));
    m_suppliers->listModel()->appendRows(std::move(rows));
}

bool frmQuotesViews::quotationOpen()
{
    if (!m_onView.isEmpty())
        return true;
    m_context.services.dialogs.show(msg::openQuotationFirst());
    return false;
}

void frmQuotesViews::cmdUpdate_Click()
{
    if (!quotationOpen())
        return;
    if (!m_files->saveList())
        return;
    const QString status = m_status->currentText();
    auto updated = m_trap.retry(QStringLiteral("cmdUpdate_Click"), [&] {
        return m_store.update(m_onView, m_stored, m_details->toPlainText(), m_comments->toPlainText(), status);
    });
    if (!updated)
        return;
    if (const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*updated)) {
        // Theirs is said and shown, ours stays in the boxes: a second press stores it.
        m_stored = elsewhere->stored;
        m_currentStatus->setText(m_stored.value(QStringLiteral("quotestatus")));
        QStringList lines;
        const QHash<QString, QString> labels = {{QStringLiteral("QuoteDetails"), QStringLiteral("Details")},
                                                {QStringLiteral("QuoteComments"), QStringLiteral("Comments")},
                                                {QStringLiteral("quotestatus"), QStringLiteral("Status")},
                                                {QStringLiteral("QuoteStatusId"), QStringLiteral("Status")}};
        for (const QString& column : elsewhere->columns) {
            const QString line = labels.value(column) + QStringLiteral(": ") + m_stored.value(column);
            if (column != QLatin1String("QuoteStatusId") || !elsewhere->columns.contains(QStringLiteral("quotestatus")))
                lines << line;
        }
        m_context.services.dialogs.show(msg::changedOnAnotherWorkstation(lines, QStringLiteral("Update")));
        return;
    }
    m_stored = std::get<data::ChangesSaved>(*updated).stored;
    m_currentStatus->setText(status);
    m_context.services.dialogs.show(msg::changeSaved());
}

void frmQuotesViews::cmdDeleteQuotation_Click()
{
    // Only the list on screen: no quotation row is ever deleted.
    m_list->listModel()->clear();
}

void frmQuotesViews::cmbSynalName2_LostFocus()
{
    const QString text = m_supplier->currentText();
    if (text.isEmpty())
        return;
    if (const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs, 2)) {
        m_lblSupplierId->setText(parsed->id);
        m_lblSupplierName->setText(parsed->name);
    }
}

void frmQuotesViews::cmdAddSupplier_Click()
{
    if (!quotationOpen())
        return;
    if (m_lblSupplierId->text().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseSupplierFirst());
        return;
    }
    SupplierLine line;
    line.id = clockKey(m_context.services.clock);
    line.quoteId = m_onView;
    line.logId = m_lblSupplierId->text();
    line.name = m_lblSupplierName->text();
    line.reference = supplierReference(m_qNum->text(), m_suppliers->listModel()->rowCount() + 1,
                                       m_context.services.clock.now().date());
    m_suppliers->listModel()->appendRow(supplierRow(line));
}

void frmQuotesViews::cmdDeleteSupplier_Click()
{
    const int row = m_suppliers->selectedRow();
    if (row < 0)
        return;
    if (m_context.services.dialogs.show(msg::areYouSure()) != Answer::Yes)
        return;
    m_suppliers->listModel()->removeRow(row);
}

std::vector<SupplierLine> frmQuotesViews::supplierLines() const
{
    std::vector<SupplierLine> lines;
    for (int i = 0; i < m_suppliers->listModel()->rowCount(); ++i)
        lines.push_back(supplierLineOf(m_suppliers->listModel()->rowAt(i)));
    return lines;
}

void frmQuotesViews::cmdDeleteOldSuppliers_Click()
{
    if (!quotationOpen())
        return;
    if (!m_trap.retry(QStringLiteral("Command4_Click"), [&] { return m_store.deleteSuppliers(m_onView); }))
        return;
    m_context.services.dialogs.show(msg::filesDeleted());
}

void frmQuotesViews::cmdSaveSuppliers_Click()
{
    if (!quotationOpen())
        return;
    const std::vector<SupplierLine> lines = supplierLines();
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
    const int row = m_suppliers->selectedRow();
    if (row < 0) {
        m_context.services.dialogs.show(msg::chooseSupplierLineFirst());
        return;
    }
    const auto file = m_context.services.dialogs.openFile(QStringLiteral("Add Files"), QStringLiteral("All files (*)"));
    if (!file)
        return;
    const msg::Prompt prompt = msg::fileDescription();
    const QString description = m_context.services.dialogs.input(prompt.text, prompt.title).value_or(QString());
    SupplierLine supplier = supplierLineOf(m_suppliers->listModel()->rowAt(row));
    supplier.fileType = familyCode(FileFamily::Quotation);
    supplier.description = description;
    supplier.fileName = fileNameOf(*file);
    supplier.path = *file;
    m_suppliers->listModel()->setRow(row, supplierRow(supplier));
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
    m_context.services.dialogs.show(*stored > 0 ? msg::filesAdded() : msg::supplierFilesAlreadyStored());
    m_files->reload();
}

void frmQuotesViews::cmdThis_Click()
{
    auto listing =
        m_trap.check(QStringLiteral("cmdThis_Click"),
                     m_moves.quotationDocuments(QStringLiteral("CQT"), {m_escFrom->date(), m_escTo->date()}));
    if (!listing)
        return;
    m_escMoves->listModel()->clear();
    m_escMoves->setColumns(documents::quotationDocumentColumns());
    m_escMoves->listModel()->appendRows(std::move(listing->rows));
    m_escMoves->fitColumnsToContents();
}

} // namespace qnr::quotations
