/*
 * Builds and runs a quotation entry window: a number frame, a period frame, command buttons and
 * six tab pages feeding one another. LoadDetails1 lists quotation documents of the chosen kind
 * over the period. Double-clicking one fills the heading and the Tab 3 fields, and stores its id
 * in the shared context state that LoadQuoteItems reads, so items load only after a document is
 * opened. LoadDetails2 lists counterparties of the opposite kind; their selection feeds
 * LoadSupplierArray, whose grid Save writes to CSV. Store reads go through the procedure trap, and
 * a failed read ends the method early.
 */
#include "frmQuoteEntry.h"

#include <Counterparties.h>
#include <DatePeriod.h>
#include <DocumentRows.h>
#include <Forms.h>
#include <ListUtilities.h>
#include <MovesStore.h>
#include <ReportList.h>
#include <Twips.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <SafeSave.h>

namespace qnr::quotations {

namespace {

// Creates a read-only, single-selection table with no rows and no row header; callers add rows
// later with setRowCount.
QTableWidget* makeGrid(QWidget* parent, const QString& name, int columns)
{
    auto* grid = new QTableWidget(0, columns, parent);
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// The table takes ownership of the new item; an empty alignment leaves the item's default
// alignment in place.
void setCell(QTableWidget* grid, int row, int column, const QString& text, Qt::Alignment alignment = {})
{
    auto* item = new QTableWidgetItem(text);
    if (alignment)
        item->setTextAlignment(alignment);
    grid->setItem(row, column, item);
}

// Marks `length` characters from `position` (counting from 1) bold in the colour.
void markRun(QTextEdit* box, int position, int length, const QColor& colour)
{
    QTextCursor cursor(box->document());
    // characterCount counts the closing paragraph separator, so size is the last valid cursor
    // position. Both ends are clamped to it, so a run past the text's end selects less or nothing.
    // For a 3-character text, markRun(20, 10) gives start = end = 3: an empty selection, no
    // change.
    const int size = box->document()->characterCount() - 1;
    const int start = std::min(position - 1, size);
    cursor.setPosition(start);
    cursor.setPosition(std::min(start + length, size), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(colour);
    // Merging keeps the characters' other attributes and adds only the weight and the colour.
    cursor.mergeCharFormat(format);
}

} // namespace

frmQuoteEntry::frmQuoteEntry(AppContext& context, const QuotationStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmQuoteEntry")))
    , m_quotes(stores.quotes)
    , m_store(stores.entry)
    , m_counterpartyStore(stores.counterparties)
    , m_moves(stores.moves)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmQuoteEntry"), QStringLiteral("New Quotation Entry"),
                                     15000, 9000, QStringLiteral("..:: Quotation - New Entry ::.."));

    // Made in the order Tab goes through them.
    QWidget* numberFrame = buildNumberFrame();
    QWidget* dates = buildPeriodFrame();
    QWidget* commands = buildCommands();
    // Tabs are added in the order of the Page enum values, which setCurrentIndex calls here and in
    // the double-click handlers rely on; reordering the addTab calls would send them to the wrong
    // page.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->addTab(buildDocumentsPage(), QStringLiteral("Details 1"));
    m_pages->addTab(buildCounterpartiesPage(), QStringLiteral("Details 2"));
    m_pages->addTab(buildQuotationPage(), QStringLiteral("Quotation Details"));
    m_pages->addTab(buildSuppliersPage(), QStringLiteral("Tab 3"));
    m_pages->addTab(buildMessagePage(), QStringLiteral("Tab 4"));
    m_pages->addTab(buildSendPage(), QStringLiteral("Tab 5"));
    buildStatusBar();

    auto* top = new QHBoxLayout;
    top->addWidget(numberFrame);
    top->addWidget(dates);
    top->addWidget(commands);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_statusBar);

    // Opening: the first page, this month, the supplier numbering, both lists.
    m_pages->setCurrentIndex(Details1);
    // The period is set before LoadDetails1, which reads both pickers.
    setMonth(m_context.services.clock.now().date());
    // Setting the option in code does not emit clicked, so FillNumbers is not triggered and is
    // called explicitly below; kind() then reports Supplier for both lists.
    m_optSupplier->setChecked(true);
    FillNumbers();
    LoadDetails1();
    LoadDetails2();
}

// The quotation number, as the register would give it.
QWidget* frmQuoteEntry::buildNumberFrame()
{
    auto* numberFrame = makeFrame(this, QString());
    m_blinking = makeLabel(numberFrame, QStringLiteral("Quotation Number"), QStringLiteral("lblQuotationNumber"));
    // The label keeps its space while hidden, so the grid does not shift each time the timer hides
    // it.
    QSizePolicy keep = m_blinking->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_blinking->setSizePolicy(keep);
    m_symbol = makeLineEdit(numberFrame, QStringLiteral("Text7"));
    m_number = makeLineEdit(numberFrame, QStringLiteral("Text8"));
    m_year = makeLineEdit(numberFrame, QStringLiteral("Text9"));
    for (QLineEdit* box : {m_symbol, m_number, m_year})
        box->setMaximumWidth(80);
    m_optClient = makeOption(numberFrame, QStringLiteral("Client"), QStringLiteral("optClient"));
    m_optSupplier = makeOption(numberFrame, QStringLiteral("Supplier"), QStringLiteral("optSupplier"));
    // Only user clicks on the options refill the number boxes; the two lists keep the old kind
    // until their load buttons are pressed.
    connect(m_optClient, &QRadioButton::clicked, this, &frmQuoteEntry::FillNumbers);
    connect(m_optSupplier, &QRadioButton::clicked, this, &frmQuoteEntry::FillNumbers);
    auto* refresh = makeButton(numberFrame, QStringLiteral("?"), QStringLiteral("cmdNumbers"));
    refresh->setMaximumWidth(30);
    connect(refresh, &QPushButton::clicked, this, &frmQuoteEntry::FillNumbers);
    auto* numbers = new QGridLayout(numberFrame);
    numbers->addWidget(m_blinking, 0, 0, 1, 4);
    numbers->addWidget(m_symbol, 1, 0);
    numbers->addWidget(m_number, 1, 1);
    numbers->addWidget(m_year, 1, 2);
    numbers->addWidget(refresh, 1, 3);
    numbers->addWidget(m_optClient, 2, 0, 1, 2);
    numbers->addWidget(m_optSupplier, 2, 2, 1, 2);
    // Toggles the label every 600 ms (shown 600 ms, hidden 600 ms) for as long as the form lives;
    // the form owns the timer.
    m_blink = new QTimer(this);
    m_blink->setInterval(600);
    connect(m_blink, &QTimer::timeout, this, [this] { m_blinking->setVisible(!m_blinking->isVisible()); });
    m_blink->start();

    return numberFrame;
}

// The period.
QWidget* frmQuoteEntry::buildPeriodFrame()
{
    auto* dates = makeFrame(this, QStringLiteral("Date's"));
    m_from = new DatePicker(dates, QStringLiteral("DTFrom"));
    m_to = new DatePicker(dates, QStringLiteral("DTTo"));
    auto* previous = makeButton(dates, QStringLiteral("<"), QStringLiteral("cmdPrevious"));
    auto* next = makeButton(dates, QStringLiteral(">"), QStringLiteral("cmdNext"));
    auto* thisMonth = makeButton(dates, QStringLiteral("This"), QStringLiteral("cmdThis"));
    // The month before, the month after, this month.
    connect(previous, &QPushButton::clicked, this, [this] { setMonth(m_from->date().addMonths(-1)); });
    // Each step starts from the date in m_from, not m_to, so the month moved to is the one next to
    // m_from's.
    connect(next, &QPushButton::clicked, this, [this] { setMonth(m_from->date().addMonths(1)); });
    connect(thisMonth, &QPushButton::clicked, this, [this] { setMonth(m_context.services.clock.now().date()); });
    auto* datesGrid = new QGridLayout(dates);
    datesGrid->addWidget(m_from, 0, 0, 1, 3);
    datesGrid->addWidget(m_to, 1, 0, 1, 3);
    datesGrid->addWidget(previous, 2, 0);
    datesGrid->addWidget(thisMonth, 2, 1);
    datesGrid->addWidget(next, 2, 2);

    return dates;
}

// Only sets both pickers to the month monthOf returns for the day; the documents list is not
// reloaded until LoadDetails1 runs.
void frmQuoteEntry::setMonth(const QDate& day)
{
    const DatePeriod month = monthOf(day);
    m_from->setDate(month.from);
    m_to->setDate(month.to);
}

QWidget* frmQuoteEntry::buildCommands()
{
    auto* commands = new QWidget(this);
    auto* commandsLayout = new QVBoxLayout(commands);
    commandsLayout->setContentsMargins(0, 0, 0, 0);
    // One row per button: caption, object name and the slot it calls. The loop adds them top to
    // bottom in this order, so a new row here adds a button.
    const struct {
        const char* caption;
        const char* name;
        void (frmQuoteEntry::*slot)();
    } buttons[] = {{"1. Load Details 1", "cmdLoadDetails1", &frmQuoteEntry::LoadDetails1},
                   {"2. Load Details 2", "cmdLoadDetails2", &frmQuoteEntry::LoadDetails2},
                   {"3. Load Quote Items", "cmdLoadQuoteItems", &frmQuoteEntry::LoadQuoteItems},
                   {"Load Supplier Array", "cmdLoadSupplierArray", &frmQuoteEntry::LoadSupplierArray}};
    for (const auto& b : buttons) {
        auto* button = makeButton(commands, QString::fromUtf8(b.caption), QString::fromLatin1(b.name));
        // The slots take no arguments, so clicked's checked flag is dropped.
        connect(button, &QPushButton::clicked, this, b.slot);
        commandsLayout->addWidget(button);
    }
    return commands;
}

QWidget* frmQuoteEntry::buildDocumentsPage()
{
    // Created without a parent; addTab reparents it into the tab widget.
    m_documents = new ReportListView;
    m_documents->setObjectName(QStringLiteral("lvEscMoves"));
    // Columns are set again in LoadDetails1 after each clear.
    m_documents->setColumns(documents::quotationDocumentColumns());
    connect(m_documents, &ReportListView::rowDoubleClicked, this, &frmQuoteEntry::lvEscMoves_DblClick);
    m_documentsMenu = new QMenu(this);
    m_documentsMenu->setObjectName(QStringLiteral("mnuDocuments"));
    QAction* add = m_documentsMenu->addAction(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("mnuAdd"));
    connect(add, &QAction::triggered, this,
            [this] { m_context.services.dialogs.show(msg::namePrompt(QStringLiteral("Λεπτομέριες 3 "))); });
    m_documentsMenu->addAction(QStringLiteral("Refress"))->setObjectName(QStringLiteral("mnuRefress"));
    // Item views deliver context-menu events to their viewport, so the filter sits there;
    // eventFilter pops the menu.
    m_documents->viewport()->installEventFilter(this);

    return m_documents;
}

QWidget* frmQuoteEntry::buildCounterpartiesPage()
{
    auto* details2 = new QWidget;
    m_heading = makeLabel(details2, QString(), QStringLiteral("lblHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_counterparties = new ReportListView(details2);
    m_counterparties->setObjectName(QStringLiteral("lvLogs"));
    // Extended selection allows several counterparties to be picked at once, which
    // LoadSupplierArray turns into the recipient list.
    m_counterparties->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_counterparties->setColumns(counterpartyColumns());
    connect(m_counterparties, &ReportListView::rowDoubleClicked, this, &frmQuoteEntry::lvLogs_DblClick);
    m_counterpartiesMenu = new QMenu(this);
    m_counterpartiesMenu->setObjectName(QStringLiteral("mnuCounterparties"));
    QAction* addName = m_counterpartiesMenu->addAction(QStringLiteral("A&dd"));
    addName->setObjectName(QStringLiteral("mnuAddName"));
    connect(addName, &QAction::triggered, this,
            [this] { m_context.services.dialogs.show(msg::namePrompt(QStringLiteral("Λεπτομέριες 1 "))); });
    m_counterpartiesMenu->addAction(QStringLiteral("R&efresh"))->setObjectName(QStringLiteral("mnuRefresh"));
    // Context-menu events are caught on the viewport, key presses on the view itself.
    m_counterparties->viewport()->installEventFilter(this);
    m_counterparties->installEventFilter(this);
    auto* details2Layout = new QVBoxLayout(details2);
    details2Layout->addWidget(m_heading);
    details2Layout->addWidget(m_counterparties, 1);

    return details2;
}

QWidget* frmQuoteEntry::buildQuotationPage()
{
    auto* quotation = new QWidget;
    // Both boxes are filled by lvLogs_DblClick; LoadSupplierArray also replaces the second with
    // the recipient names.
    m_rich1 = new QTextEdit(quotation);
    m_rich1->setObjectName(QStringLiteral("RichTextBox1"));
    m_rich2 = new QTextEdit(quotation);
    m_rich2->setObjectName(QStringLiteral("RichTextBox2"));
    for (QTextEdit* box : {m_rich1, m_rich2}) {
        box->setReadOnly(true);
        box->setMaximumHeight(60);
    }
    // Six columns, matching the headers LoadQuoteItems sets.
    m_items = makeGrid(quotation, QStringLiteral("flexClDay"), 6);
    auto* quotationLayout = new QVBoxLayout(quotation);
    auto* texts = new QHBoxLayout;
    texts->addWidget(m_rich1);
    texts->addWidget(m_rich2);
    quotationLayout->addLayout(texts);
    quotationLayout->addWidget(m_items, 1);

    return quotation;
}

QWidget* frmQuoteEntry::buildSuppliersPage()
{
    auto* tab3 = new QWidget;
    // Five columns. LoadSupplierArray leaves the headers blank and LoadSynal names them.
    m_suppliers = makeGrid(tab3, QStringLiteral("FlexQToSup"), 5);
    auto* qd = makeFrame(tab3, QStringLiteral("Quotation Details"));
    m_quinorQuotation = makeLineEdit(qd, QStringLiteral("Text3"));
    m_escapeQuotation = makeLineEdit(qd, QStringLiteral("Text5"));
    m_date = makeLineEdit(qd, QStringLiteral("Text6"));
    auto* qdGrid = new QGridLayout(qd);
    addFieldRows(qdGrid, {{QStringLiteral("Quinor Quotation"), m_quinorQuotation},
                          {QStringLiteral("Escape Quotation No."), m_escapeQuotation},
                          {QStringLiteral("Date"), m_date}});
    auto* synal = makeButton(tab3, QStringLiteral("Load Synal"), QStringLiteral("cmdLoadSynal"));
    auto* save = makeButton(tab3, QStringLiteral("Save"), QStringLiteral("cmdSave"));
    connect(synal, &QPushButton::clicked, this, &frmQuoteEntry::LoadSynal);
    connect(save, &QPushButton::clicked, this, &frmQuoteEntry::Save);
    auto* tab3Side = new QVBoxLayout;
    tab3Side->addWidget(qd);
    tab3Side->addWidget(synal);
    tab3Side->addWidget(save);
    tab3Side->addStretch();
    auto* tab3Layout = new QHBoxLayout(tab3);
    tab3Layout->addWidget(m_suppliers, 1);
    tab3Layout->addLayout(tab3Side);

    return tab3;
}

QWidget* frmQuoteEntry::buildMessagePage()
{
    auto* tab4 = new QWidget;
    // Filled by Overview and read by Send as the mail body.
    m_message = makeTextBox(tab4, QStringLiteral("txtMessageBody"));
    auto* overview = makeButton(tab4, QStringLiteral("Overview"), QStringLiteral("cmdOverview"));
    connect(overview, &QPushButton::clicked, this, &frmQuoteEntry::Overview);
    auto* tab4Layout = new QVBoxLayout(tab4);
    tab4Layout->addWidget(m_message, 1);
    tab4Layout->addWidget(overview, 0, Qt::AlignLeft);

    return tab4;
}

QWidget* frmQuoteEntry::buildSendPage()
{
    auto* tab5 = new QWidget;
    // Filled by LoadSupplierArray and passed to replyMailAddress by Send.
    m_recipients = makeLineEdit(tab5, QStringLiteral("txtSelectUsers"));
    m_firstText = makeLabel(tab5, QString(), QStringLiteral("Label5"));
    m_secondText = makeLabel(tab5, QString(), QStringLiteral("Label6"));
    m_subject = makeLineEdit(tab5, QStringLiteral("Text1"));
    m_copyTo = makeLineEdit(tab5, QStringLiteral("Text2"));
    auto* send = makeButton(tab5, QStringLiteral("Send"), QStringLiteral("cmdSend"));
    connect(send, &QPushButton::clicked, this, &frmQuoteEntry::Send);
    auto* tab5Grid = new QGridLayout(tab5);
    tab5Grid->addWidget(makeLabel(tab5, QStringLiteral("To")), 0, 0);
    tab5Grid->addWidget(m_recipients, 0, 1);
    tab5Grid->addWidget(m_firstText, 1, 1);
    tab5Grid->addWidget(m_secondText, 2, 1);
    tab5Grid->addWidget(makeLabel(tab5, QStringLiteral("Subject")), 3, 0);
    tab5Grid->addWidget(m_subject, 3, 1);
    tab5Grid->addWidget(makeLabel(tab5, QStringLiteral("Notes")), 4, 0);
    tab5Grid->addWidget(m_copyTo, 4, 1);
    tab5Grid->addWidget(send, 5, 1, Qt::AlignLeft);
    tab5Grid->setRowStretch(6, 1);

    return tab5;
}

void frmQuoteEntry::buildStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("stBarMoves"));
    m_statusBar->setSizeGripEnabled(false);
    // Two panels: the first gets stretch 1 and takes the free width, the second keeps its natural
    // width. statusText maps panels 1 and 2 onto indices 0 and 1.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = makeLabel(m_statusBar, QString(), QStringLiteral("Panel%1").arg(i + 1));
        m_statusBar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
}

QuoteKind frmQuoteEntry::kind() const
{
    // Only the supplier option is tested, so kind() reports Client whenever it is unchecked.
    return m_optSupplier->isChecked() ? QuoteKind::Supplier : QuoteKind::Client;
}

QString frmQuoteEntry::reference() const
{
    // Joins the three boxes as symbol, number, slash, year; for example "Q", "12" and "24" give
    // "Q12/24". Empty boxes give just "/".
    return m_symbol->text() + m_number->text() + QLatin1Char('/') + m_year->text();
}

QString frmQuoteEntry::statusText(int panel) const
{
    // Any panel outside 1 and 2, such as 0 or 3, gives an empty string.
    return panel >= 1 && panel <= 2 ? m_panels[panel - 1]->text() : QString();
}

bool frmQuoteEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (watched == m_documents->viewport()) {
            m_documentsMenu->popup(menuEvent->globalPos());
            // Returning true consumes the event, so the view does not handle it further.
            return true;
        }
        if (watched == m_counterparties->viewport()) {
            m_counterpartiesMenu->popup(menuEvent->globalPos());
            return true;
        }
    }
    // Return or Enter on the counterparties list shows the prompt and is consumed.
    if (watched == m_counterparties && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_context.services.dialogs.show(msg::namePrompt(QStringLiteral("Λεπτομέριες")));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmQuoteEntry::FillNumbers()
{
    // With neither option checked there is no kind to number, so the boxes are emptied.
    if (!m_optClient->isChecked() && !m_optSupplier->isChecked()) {
        m_symbol->clear();
        m_number->clear();
        m_year->clear();
        return;
    }
    // On a failed read check gives an empty result and the boxes keep their previous text.
    auto counters = m_trap.check(QStringLiteral("FillNumbers"), m_quotes.counters());
    if (!counters)
        return;
    // The proposal depends on the counters, the kind and today's date.
    const NumberProposal boxes = proposeNumber(*counters, kind(), m_context.services.clock.now().date());
    m_symbol->setText(boxes.symbol);
    m_number->setText(boxes.number);
    m_year->setText(boxes.year);
}

void frmQuoteEntry::LoadDetails1()
{
    // The document code follows the kind: SQT for Supplier, CQT for Client.
    const QString code = kind() == QuoteKind::Supplier ? QStringLiteral("SQT") : QStringLiteral("CQT");
    auto listing =
        m_trap.check(QStringLiteral("LoadDetails1"), m_moves.quotationDocuments(code, {m_from->date(), m_to->date()}));
    if (!listing)
        return;
    // The list is cleared only after a successful read, so a failed read leaves the old rows
    // showing. Columns are set again after clearing, then the rows are moved in.
    m_documents->listModel()->clear();
    m_documents->setColumns(documents::quotationDocumentColumns());
    m_documents->listModel()->appendRows(std::move(listing->rows));
    m_documents->fitColumnsToContents();
}

void frmQuoteEntry::LoadDetails2()
{
    // Supplier quotations are answered to clients, client quotations asked of suppliers.
    const CounterpartyKind listed =
        kind() == QuoteKind::Supplier ? CounterpartyKind::Client : CounterpartyKind::Supplier;
    // Unlike LoadDetails1, the list is cleared before the read, so a failed read leaves it empty.
    m_counterparties->listModel()->clear();
    auto list = m_trap.check(QStringLiteral("LoadDetails2"), m_counterpartyStore.activeOfKind(listed));
    if (!list)
        return;
    m_counterparties->setColumns(counterpartyColumns());
    // The first panel shows the count and the statement for the listed kind; the second shows the
    // list's column count.
    m_panels[0]->setText(counterpartyStatusText(int(list->size()), activeCounterpartiesStatement(listed)));
    m_counterparties->listModel()->appendRows(counterpartyRows(*list));
    LV_AutoSizeColumn(m_counterparties);
    AlternateBackground(m_counterparties);
    m_panels[1]->setText(QString::number(m_counterparties->listModel()->columnCount()));
}

void frmQuoteEntry::lvEscMoves_DblClick(int row)
{
    const ReportListModel* model = m_documents->listModel();
    // Rows outside the model, such as -1, are ignored.
    if (row < 0 || row >= model->rowCount())
        return;
    m_pages->setCurrentIndex(Details2);
    m_heading->clear();
    namespace C = documents::QuotationDocumentColumn;
    const QString number = model->text(row, C::Number);
    // The heading reads "number / reference - company". reference() is taken now, so later edits
    // to the number boxes do not change it.
    m_heading->setText(number + QStringLiteral(" / ") + reference() + QStringLiteral(" - ") +
                       model->text(row, C::Company));
    m_escapeQuotation->setText(number);
    m_quinorQuotation->setText(reference());
    // Today's date as day/month/four-digit year.
    m_date->setText(m_context.services.clock.now().date().toString(QStringLiteral("dd/MM/yyyy")));
    // LoadQuoteItems reads this shared id; until a document is double-clicked it stays empty and
    // LoadQuoteItems only shows a prompt.
    m_context.state.currentEscapeDocument = model->text(row, C::MvId);
}

void frmQuoteEntry::lvLogs_DblClick(int row)
{
    const ReportListModel* model = m_counterparties->listModel();
    if (row < 0 || row >= model->rowCount())
        return;
    // Opens the Quotation Details page, whose two boxes are filled below.
    m_pages->setCurrentIndex(QuotationDetails);
    const QString first = QStringLiteral("Client Quotation -> ") + m_heading->text();
    const QString second = QStringLiteral("To Supplier -> ") + model->text(row, CounterpartyColumn::Name);
    m_firstText->setText(first);
    m_secondText->setText(second);
    m_rich2->setPlainText(second);
    m_rich1->setPlainText(first);
    // The runs must follow setPlainText, which replaces the text and its formatting. Positions are
    // fixed and do not follow the heading's length. "Client Quotation -> " is 20 characters long,
    // so the blue run covers that final space and the first nine heading characters. The red run
    // covers characters 32 to 44, clamped by markRun when the text is shorter.
    markRun(m_rich1, 20, 10, QColor(0, 0, 255));
    markRun(m_rich1, 32, 13, QColor(255, 0, 0));
}

void frmQuoteEntry::LoadQuoteItems()
{
    const QString mvId = m_context.state.currentEscapeDocument;
    // An empty id means no document was opened by double-click yet.
    if (mvId.isEmpty()) {
        m_context.services.dialogs.show(msg::openDocumentFirst());
        return;
    }
    auto count = m_trap.check(QStringLiteral("LoadQuoteItems"), m_store.itemCount(mvId));
    if (!count)
        return;
    // clear also removes the header items, so the headers are set again below.
    m_items->clear();
    m_items->setRowCount(*count);
    m_items->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Description"), QStringLiteral("Qty"),
                                        QStringLiteral("Price"), QStringLiteral("Total"),
                                        QStringLiteral("Part No / Code")});
    // The description column width is given in twips and converted to pixels for this widget.
    m_items->setColumnWidth(1, twipsToPixelsX(5500, this));
    auto items = m_trap.check(QStringLiteral("LoadQuoteItems"), m_store.items(mvId));
    // If the item read fails, the grid keeps its headers and count empty rows.
    if (!items)
        return;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // Every item gets a row: with count 5 and 3 items there are 5 rows, the last 2 empty; with
    // count 2 and 3 items there are 3 rows.
    m_items->setRowCount(std::max(*count, int(items->size())));
    for (int i = 0; i < int(items->size()); ++i) {
        const QuoteItem& item = (*items)[size_t(i)];
        // Description is left-aligned and quantity right-aligned; the other columns keep the
        // default alignment.
        setCell(m_items, i, 0, item.position);
        setCell(m_items, i, 1, item.description, left);
        setCell(m_items, i, 2, item.quantity, right);
        setCell(m_items, i, 3, item.price);
        setCell(m_items, i, 4, item.total);
        setCell(m_items, i, 5, item.partNumber);
    }
    AutoSizeGridColumns(m_items, this);
}

void frmQuoteEntry::LoadSupplierArray()
{
    m_recipients->clear();
    QModelIndexList selected = m_counterparties->selectionModel()->selectedRows();
    // selectedRows returns rows in selection order; sorting lists recipients top to bottom.
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString recipients;
    for (const QModelIndex& index : selected)
        recipients += m_counterparties->listModel()->text(index.row(), 1) + QStringLiteral(" ~ ");
    if (recipients.isEmpty()) {
        m_context.services.dialogs.show(msg::chooseRecipient());
        return;
    }
    // With names A and B the text "A ~ B ~ " becomes "A ~ B ~" in the recipients box, then "A ~ B
    // " here. The split below gives "A" and "B " (with its trailing space).
    recipients.chop(1);
    m_recipients->setText(recipients);
    const QString names = recipients.left(recipients.size() - 1);
    m_rich2->setPlainText(names);
    const QStringList parts = names.split(QStringLiteral(" ~ "));
    // clear removes the headers too, so five blank labels are set. Each row gets the reference, a
    // 1-based position and a name; columns 3 and 4 stay empty.
    m_suppliers->clear();
    m_suppliers->setHorizontalHeaderLabels(QStringList(5, QString()));
    m_suppliers->setRowCount(int(parts.size()));
    for (int k = 0; k < parts.size(); ++k) {
        setCell(m_suppliers, k, 0, reference());
        setCell(m_suppliers, k, 1, QString::number(k + 1));
        setCell(m_suppliers, k, 2, parts[k]);
    }
}

// Only names the headers and widens the supplier column. A later LoadSupplierArray blanks them
// again, so it must run after LoadSupplierArray for Save to write named headers.
void frmQuoteEntry::LoadSynal()
{
    m_suppliers->setHorizontalHeaderLabels({QStringLiteral("Quote No"), QStringLiteral("Item"),
                                            QStringLiteral("Supplier"), QStringLiteral("Send"),
                                            QStringLiteral("Status")});
    m_suppliers->setColumnWidth(2, twipsToPixelsX(3500, this));
}

void frmQuoteEntry::Overview()
{
    m_message->setPlainText(replyText());
}

void frmQuoteEntry::Send()
{
    // The subject is the Quinor quotation field, or reference() when that field is empty.
    const QString subject = m_quinorQuotation->text().isEmpty() ? reference() : m_quinorQuotation->text();
    const QString mail = replyMailAddress(subject, m_recipients->text(), m_message->toPlainText());
    // When the shell cannot open the address, a message naming the mailto scheme is shown.
    if (!m_context.services.shell.open(mail))
        m_context.services.dialogs.show(msg::nothingOpens(QStringLiteral("mailto:")));
}

void frmQuoteEntry::Save()
{
    // A grid with no rows has nothing to write, so no file dialog opens.
    if (m_suppliers->rowCount() == 0) {
        m_context.services.dialogs.show(msg::nothingToSave());
        return;
    }
    QString suggested = reference();
    // The slash cannot appear in a file name, so "Q12/24" suggests "Q12-24 suppliers.csv".
    suggested.replace(QLatin1Char('/'), QLatin1Char('-'));
    const auto file = m_context.services.dialogs.saveFile(QStringLiteral("Save the supplier requests"),
                                                          QStringLiteral("CSV files (*.csv)"),
                                                          suggested + QStringLiteral(" suppliers.csv"));
    // A cancelled dialog writes nothing.
    if (!file)
        return;
    QList<QStringList> rows;
    QStringList header;
    // Missing header items and cells become empty strings, so every CSV row has the grid's column
    // count of fields, header included.
    for (int c = 0; c < m_suppliers->columnCount(); ++c) {
        const QTableWidgetItem* h = m_suppliers->horizontalHeaderItem(c);
        header << (h ? h->text() : QString());
    }
    rows << header;
    for (int r = 0; r < m_suppliers->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_suppliers->columnCount(); ++c) {
            const QTableWidgetItem* item = m_suppliers->item(r, c);
            cells << (item ? item->text() : QString());
        }
        rows << cells;
    }
    // UTF-8 with its byte order mark, so that spreadsheets read Greek.
    if (const QString error = saveFile(*file, "\xEF\xBB\xBF" + csvText(rows).toUtf8()); !error.isEmpty())
        m_context.services.dialogs.show(msg::fileNotWritten(*file, error));
}

} // namespace qnr::quotations
