/*
 * Shows invoice details of Escape documents for one counterparty or one quotation kind. Search
 * lists the chosen counterparty's ledger, and Load Details 1 lists the client or supplier
 * quotations of the period; both use the same list, each with its own columns. Double-clicking a
 * row opens it on the Invoice Details page and keeps its move id, counterparty id and stored
 * invoice data, which Update and Load Items need. Update saves the seven boxes against the data
 * loaded, and Load Items fills the quotation grid. Clicking a grid cell shows its text on Tab 3
 * and asks the host to open the stock items window.
 */
#include "frmINVDetails.h"

#include "DocumentRows.h"
#include "MovesStore.h"

#include <Counterparties.h>
#include <CounterpartyEntry.h>
#include <Forms.h>
#include <ListUtilities.h>
#include <LostFocus.h>
#include <ReportList.h>
#include <Twips.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace qnr::documents {

frmINVDetails::frmINVDetails(AppContext& context, const DocumentStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmINVDetails")))
    , m_store(stores.invoices)
    , m_counterparties(stores.counterparties)
    , m_moves(stores.moves)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmINVDetails"), QStringLiteral("Invoice Details"), 15000,
                                     9000, QStringLiteral(".:: Invoice Details ::."));

    // Made in the order Tab goes through them.
    QWidget* dates = buildPeriodFrame();
    // The page indices used with setCurrentIndex (Invoice, Details, Tab3) follow this addTab
    // order.
    QWidget* commands = buildCommands();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->addTab(buildInvoicePage(), QStringLiteral("Invoice"));
    m_pages->addTab(buildDetailsPage(), QStringLiteral("Invoice Details"));
    m_pages->addTab(buildQuotationPage(), QStringLiteral("Quotation Details"));
    m_pages->addTab(buildCellsPage(), QStringLiteral("Tab 3"));
    m_pages->addTab(new QWidget, QStringLiteral("Tab 4"));
    m_pages->addTab(new QWidget, QStringLiteral("Tab 5"));

    auto* top = new QHBoxLayout;
    top->addWidget(dates, 3);
    top->addWidget(commands, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);

    // Opening: the first page, this month, every counterparty in the combo.
    m_pages->setCurrentIndex(Invoice);
    // The period opens as the month that holds the application clock's today.
    const DatePeriod month = monthOf(m_context.services.clock.now().date());
    m_from->setDate(month.from);
    m_to->setDate(month.to);
    if (auto all = m_trap.check(QStringLiteral("Form_Load"), m_counterparties.all()))
        m_counterparty->addItems(counterpartyEntries(*all));
    // No counterparty is chosen at opening, so lblLogId is empty and Search asks for one first.
    m_counterparty->setCurrentIndex(-1);
}

QWidget* frmINVDetails::buildPeriodFrame()
{
    auto* dates = makeFrame(this, QStringLiteral("Date's"));
    m_counterparty = makeTypeAheadCombo(dates, QStringLiteral("cmbLogs"));
    // Leaving the combo parses its text into the id and name labels; Search calls the same
    // handler.
    onFocusLeft(m_counterparty, [this] { cmbLogs_LostFocus(); });
    m_lblLogId = makeLabel(dates, QString(), QStringLiteral("lblLogId"));
    m_lblLogName = makeLabel(dates, QString(), QStringLiteral("lblLogName"));
    m_optClient = makeOption(dates, QStringLiteral("Client"), QStringLiteral("optClient"));
    m_optSupplier = makeOption(dates, QStringLiteral("Supplier"), QStringLiteral("optSupplier"));
    m_from = new DatePicker(dates, QStringLiteral("DTFrom"));
    m_to = new DatePicker(dates, QStringLiteral("DTTo"));
    auto* datesGrid = new QGridLayout(dates);
    datesGrid->addWidget(m_counterparty, 0, 0, 1, 4);
    datesGrid->addWidget(m_lblLogId, 1, 0);
    datesGrid->addWidget(m_lblLogName, 1, 1, 1, 3);
    datesGrid->addWidget(m_optClient, 2, 0);
    datesGrid->addWidget(m_optSupplier, 2, 1);
    datesGrid->addWidget(m_from, 2, 2);
    datesGrid->addWidget(m_to, 2, 3);
    datesGrid->setColumnStretch(1, 1);
    return dates;
}

QWidget* frmINVDetails::buildCommands()
{
    auto* commands = new QWidget(this);
    auto* commandGrid = new QGridLayout(commands);
    commandGrid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        const char* name;
        void (frmINVDetails::*slot)();
    } buttons[] = {{"Search", "cmdSearch", &frmINVDetails::Search},
                   {"1. Load Details 1", "cmdLoadDetails1", &frmINVDetails::LoadDetails1},
                   {"2. Load Details 2", "cmdLoadDetails2", nullptr},
                   {"3. Load Items", "cmdLoadItems", &frmINVDetails::LoadItems},
                   {"Load Supplier Array", "cmdLoadSupplierArray", nullptr}};
    int at = 0;
    for (const auto& b : buttons) {
        auto* button = makeButton(commands, QString::fromLatin1(b.caption), QString::fromLatin1(b.name));
        if (b.slot)
            connect(button, &QPushButton::clicked, this, b.slot);
        // Two buttons per row, in list order: the fifth (index 4) goes to row 2, column 0.
        commandGrid->addWidget(button, at / 2, at % 2);
        ++at;
    }
    return commands;
}

QWidget* frmINVDetails::buildInvoicePage()
{
    auto* invoice = new QWidget;
    m_documents = new ReportListView(invoice);
    m_documents->setObjectName(QStringLiteral("lvEscMoves"));
    m_documents->setColumns(quotationDocumentColumns());
    connect(m_documents, &ReportListView::rowDoubleClicked, this, &frmINVDetails::lvEscMoves_DblClick);
    // The filter is on the viewport because right-clicks over the rows arrive there and not at the
    // view itself.
    m_documents->viewport()->installEventFilter(this);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuDocuments"));
    QAction* add = m_menu->addAction(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("mnuAdd"));
    connect(add, &QAction::triggered, this,
            [this] { m_context.services.dialogs.show(msg::namePrompt(QStringLiteral("Λεπτομέριες 3 "))); });
    m_menu->addAction(QStringLiteral("Refress"))->setObjectName(QStringLiteral("mnuRefress"));
    m_statusBar = new QStatusBar(invoice);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    // Panel1 shows the record count after each listing.
    m_panel = makeLabel(m_statusBar, QString(), QStringLiteral("Panel1"));
    m_statusBar->addWidget(m_panel, 1);
    auto* invoiceLayout = new QVBoxLayout(invoice);
    invoiceLayout->addWidget(m_documents, 1);
    invoiceLayout->addWidget(m_statusBar);
    return invoice;
}

QWidget* frmINVDetails::buildDetailsPage()
{
    auto* details = new QWidget;
    const struct {
        const char* caption;
        const char* name;
    } fields[7] = {{"Supplier Sales Order", "txtSuppSO"}, {"Supplier Quotation Number", "txtSuppQT"},
                   {"Our Quotation Number", "txtQNRQT"},  {"Carrier No1", "txtCarrier1"},
                   {"Way Bill Number", "txtAWB1"},        {"Carrier No2", "txtCarrier2"},
                   {"Way Bill Number", "txtAWB2"}};
    auto* detailsGrid = new QGridLayout(details);
    m_caption = makeLabel(details, QString(), QStringLiteral("lblDocumentCaption"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    detailsGrid->addWidget(m_caption, 0, 0, 1, 4);
    // The box order matches the InvoiceData member order used by boxes() and showData(), so the
    // fields table, both methods and the struct must change together.
    for (int i = 0; i < 7; ++i) {
        m_boxes[i] = makeLineEdit(details, QString::fromLatin1(fields[i].name));
        detailsGrid->addWidget(makeLabel(details, QString::fromLatin1(fields[i].caption)), i + 1, 0);
        detailsGrid->addWidget(m_boxes[i], i + 1, 1);
    }
    m_lblMovesId = makeLabel(details, QString(), QStringLiteral("lblMovesID"));
    m_lblLogsId = makeLabel(details, QString(), QStringLiteral("lblLogsId"));
    detailsGrid->addWidget(makeLabel(details, QStringLiteral("MovesID")), 1, 2);
    detailsGrid->addWidget(m_lblMovesId, 1, 3);
    detailsGrid->addWidget(makeLabel(details, QStringLiteral("LogsId")), 2, 2);
    detailsGrid->addWidget(m_lblLogsId, 2, 3);
    auto* files = new ReportListView(details);
    files->setObjectName(QStringLiteral("lvFiles"));
    files->setColumns(
        {{QStringLiteral("Id"), 0.1}, {QStringLiteral("Description"), 0.5}, {QStringLiteral("File Name"), 0.38}});
    detailsGrid->addWidget(files, 3, 2, 5, 2);
    auto* update = makeButton(details, QStringLiteral("Update"), QStringLiteral("cmdUpdate"));
    connect(update, &QPushButton::clicked, this, &frmINVDetails::Update);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addWidget(update);
    detailButtons->addWidget(makeButton(details, QStringLiteral("Add Files"), QStringLiteral("cmdAddFiles")));
    detailButtons->addWidget(makeButton(details, QStringLiteral("Delete Files"), QStringLiteral("cmdDeleteFiles")));
    detailButtons->addStretch();
    detailsGrid->addLayout(detailButtons, 8, 0, 1, 4);
    detailsGrid->setRowStretch(9, 1);
    detailsGrid->setColumnStretch(1, 1);
    detailsGrid->setColumnStretch(3, 1);
    return details;
}

QWidget* frmINVDetails::buildQuotationPage()
{
    auto* quotation = new QWidget;
    // Six read-only columns, matching the six cells that LoadItems writes per row.
    m_grid = new QTableWidget(0, 6, quotation);
    m_grid->setObjectName(QStringLiteral("flexClDay"));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_grid, &QTableWidget::cellClicked, this, &frmINVDetails::flexClDay_Click);
    auto* rich1 = new QTextEdit(quotation);
    rich1->setObjectName(QStringLiteral("RichTextBox1"));
    auto* rich2 = new QTextEdit(quotation);
    rich2->setObjectName(QStringLiteral("RichTextBox2"));
    for (QTextEdit* box : {rich1, rich2})
        box->setMaximumHeight(60);
    auto* quotationLayout = new QVBoxLayout(quotation);
    auto* texts = new QHBoxLayout;
    texts->addWidget(rich1);
    texts->addWidget(rich2);
    quotationLayout->addLayout(texts);
    quotationLayout->addWidget(m_grid, 1);
    return quotation;
}

QWidget* frmINVDetails::buildCellsPage()
{
    auto* tab3 = new QWidget;
    auto* tab3Layout = new QVBoxLayout(tab3);
    // Three labels that flexClDay_Click writes: the cell position, the clicked text and the text
    // two columns to the right.
    for (int i = 0; i < 3; ++i) {
        m_cellLabels[i] = makeLabel(tab3, QString(), QStringLiteral("lblCell%1").arg(i + 1));
        tab3Layout->addWidget(m_cellLabels[i]);
    }
    tab3Layout->addStretch();
    return tab3;
}

bool frmINVDetails::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the view from handling the right-click itself.
    if (watched == m_documents->viewport() && event->type() == QEvent::ContextMenu) {
        m_menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmINVDetails::cmbLogs_LostFocus()
{
    const QString text = m_counterparty->currentText();
    // An empty combo leaves the labels as they were.
    if (text.isEmpty())
        return;
    const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs);
    // A text that does not parse clears both labels, and Search then refuses to run.
    if (!parsed) {
        m_lblLogId->clear();
        m_lblLogName->clear();
        return;
    }
    m_lblLogId->setText(parsed->id);
    m_lblLogName->setText(parsed->name);
}

void frmINVDetails::LoadDetails1()
{
    // The supplier option gives SQT; anything else, including neither option checked, gives CQT.
    const QString code = m_optSupplier->isChecked() ? QStringLiteral("SQT") : QStringLiteral("CQT");
    auto listing =
        m_trap.check(QStringLiteral("LoadDetails1"), m_moves.quotationDocuments(code, {m_from->date(), m_to->date()}));
    if (!listing)
        return;
    // The columns are reset each time because Search may have left ledger columns in the same
    // list.
    m_documents->listModel()->clear();
    m_documents->setColumns(quotationDocumentColumns());
    m_panel->setText(QStringLiteral("Records : ") + QString::number(listing->rows.size()));
    m_documents->listModel()->appendRows(std::move(listing->rows));
    m_documents->fitColumnsToContents();
}

void frmINVDetails::Search()
{
    // The combo's text may not have been left yet.
    cmbLogs_LostFocus();
    // An empty or unparsed counterparty leaves lblLogId empty.
    if (m_lblLogId->text().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseCounterpartyFirst());
        return;
    }
    // The ledger is asked for by id, period and the combo text as typed.
    auto listing =
        m_trap.check(QStringLiteral("Search"),
                     m_store.ledger(m_lblLogId->text(), {m_from->date(), m_to->date()}, m_counterparty->currentText()));
    if (!listing)
        return;
    m_documents->listModel()->clear();
    m_documents->setColumns(ledgerColumns());
    m_panel->setText(QStringLiteral("Records : ") + QString::number(listing->rows.size()));
    m_documents->listModel()->appendRows(std::move(listing->rows));
    m_documents->fitColumnsToContents();
}

void frmINVDetails::lvEscMoves_DblClick(int row)
{
    const ReportListModel* model = m_documents->listModel();
    // Double-clicks outside the model's rows are ignored.
    if (row < 0 || row >= model->rowCount())
        return;
    m_pages->setCurrentIndex(Details);
    namespace C = QuotationDocumentColumn;
    // The caption reads counterparty-number - description, for example "X-17 - Pumps" for
    // counterparty X, number 17 and description Pumps.
    m_caption->setText(m_counterparty->currentText() + QLatin1Char('-') + model->text(row, C::Number) +
                       QStringLiteral(" - ") + model->text(row, C::Description));
    m_mvId = model->text(row, C::MvId);
    m_logId = model->text(row, C::LogId);
    m_lblMovesId->setText(m_mvId);
    m_lblLogsId->setText(m_logId);
    // The open document is also put into the shared state for other windows.
    m_context.state.currentEscapeDocument = m_mvId;
    // The document's stored invoice data, or empty boxes for a new one.
    auto stored = m_trap.check(QStringLiteral("lvEscMoves_DblClick"), m_store.load(m_logId, m_mvId));
    // A failed load and a document with no stored data both give nullopt, so the boxes come up
    // empty and Update saves the boxes as a new record.
    m_loaded = stored ? *stored : std::nullopt;
    showData(m_loaded.value_or(InvoiceData{}));
}

InvoiceData frmINVDetails::boxes() const
{
    // The order must match showData and the fields table in buildDetailsPage.
    return {m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text(), m_boxes[3]->text(),
            m_boxes[4]->text(), m_boxes[5]->text(), m_boxes[6]->text()};
}

void frmINVDetails::showData(const InvoiceData& d)
{
    const QString values[7] = {d.salesOrder, d.quotation, d.ourQuotation, d.carrier1,
                               d.waybill1,   d.carrier2,  d.waybill2};
    for (int i = 0; i < 7; ++i)
        m_boxes[i]->setText(values[i]);
}

void frmINVDetails::Update()
{
    if (m_mvId.isEmpty()) {
        m_context.services.dialogs.show(msg::openDocumentFirst());
        return;
    }
    // The save is retried through the trap; m_loaded is what the store compares against to detect
    // changes made elsewhere.
    auto saved = m_trap.retry(QStringLiteral("cmdUpdate_Click"),
                              [&] { return m_store.save(m_logId, m_mvId, m_loaded, boxes()); });
    if (!saved)
        return;
    // From now on changes are checked against what is stored (a second press
    // stores the boxes over another workstation's values).
    m_loaded = saved->stored;
    // When another workstation changed the record first, their values are shown and the boxes are
    // not stored on this press.
    if (!saved->savedHere) {
        m_context.services.dialogs.show(msg::changedOnAnotherWorkstation(saved->theirs, QStringLiteral("Update")));
        return;
    }
    m_context.services.dialogs.show(msg::recordAdded());
}

void frmINVDetails::LoadItems()
{
    if (m_mvId.isEmpty()) {
        m_context.services.dialogs.show(msg::openDocumentFirst());
        return;
    }
    auto count = m_trap.check(QStringLiteral("LoadItems"), m_store.itemCount(m_mvId));
    if (!count)
        return;
    // clear() also drops the header labels, which is why they are set again below.
    m_grid->clear();
    // Rows are sized from the count before the items are read, so a failed item load leaves an
    // empty grid of that many rows with headers.
    m_grid->setRowCount(*count);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Part No / Code"),
                                       QStringLiteral("Description"), QStringLiteral("Qty"), QStringLiteral("*"),
                                       QStringLiteral("*")});
    // The description column gets 5500 twips, converted to pixels for this widget's screen.
    m_grid->setColumnWidth(2, twipsToPixelsX(5500, this));
    auto items = m_trap.check(QStringLiteral("LoadItems"), m_store.items(m_logId, m_mvId));
    if (!items)
        return;
    // If more items come back than the count said, the grid grows to hold them; it never shrinks
    // below the count.
    m_grid->setRowCount(std::max(*count, int(items->size())));
    // The part number and kind in blue.
    const QColor blue(0, 0, 255);
    for (int i = 0; i < int(items->size()); ++i) {
        const InvoiceItem& item = (*items)[size_t(i)];
        const QString cells[6] = {item.position, item.partNumber, item.description,
                                  item.quantity, item.stockId,    item.price};
        for (int c = 0; c < 6; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c == 1 || c == 2)
                cell->setForeground(blue);
            m_grid->setItem(i, c, cell);
        }
    }
    AutoSizeGridColumns(m_grid, this);
}

void frmINVDetails::flexClDay_Click(int row, int column)
{
    m_pages->setCurrentIndex(Tab3);
    auto text = [&](int c) {
        const QTableWidgetItem* item = m_grid->item(row, c);
        return item ? item->text() : QString();
    };
    // Rows counted as the grid shows them: the header is row 0.
    m_cellLabels[0]->setText(QString::number(column) + QLatin1Char(' ') + QString::number(row + 1));
    m_cellLabels[1]->setText(text(column));
    // A column past the grid's end has no item, so the text is empty; clicks in columns 4 and 5
    // show nothing here.
    m_cellLabels[2]->setText(text(column + 2));
    // Without a host nothing else opens, but the labels are still set.
    if (m_context.host)
        m_context.host->openWindow(QStringLiteral("frmStkItems"));
}

} // namespace qnr::documents
