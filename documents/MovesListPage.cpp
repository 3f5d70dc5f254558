/*
 * Builds and runs the document moves page: a mode choice, two kind frames, a date frame and the
 * document list. The constructor makes the widgets in Tab order and opens on this month in
 * warehouse mode. The three date buttons set a period and then call FillMoves, which picks the
 * statement by mode, asks the store and fills the list. In warehouse mode FillMoves reads the code
 * label, and only cmbDocuments_LostFocus sets that label, from the combo that FillDocuments fills.
 */
#include "MovesListPage.h"

#include "DocumentRows.h"
#include "MovesQueries.h"

#include <CounterpartyEntry.h>
#include <Forms.h>
#include <ListUtilities.h>
#include <LostFocus.h>
#include <ReportList.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qnr::documents {

MovesListPage::MovesListPage(AppContext& context, const MovesStore& store, ProcedureTrap& trap, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(trap)
    , m_store(store)
{
    // The options come first because buildKindsFrame connects m_optAll's toggled signal and needs
    // the pointer already set.
    m_optWarehouse = makeOption(this, QStringLiteral("Warehouse Documents"), QStringLiteral("optWarehouse"));
    m_optAll = makeOption(this, QStringLiteral("All Documents"), QStringLiteral("optAll"));

    // Made in the order Tab goes through them.
    buildKindsFrame();
    QWidget* warehouseFrame = buildWarehouseFrame();
    QWidget* dates = buildPeriodFrame();

    m_documents = new ReportListView(this);
    m_documents->setObjectName(QStringLiteral("lvEscMoves"));
    m_documents->setContextMenuPolicy(Qt::CustomContextMenu);
    // List clicks go out as this page's own signals with the row number; the page itself does
    // nothing with them.
    connect(m_documents, &ReportListView::rowClicked, this, &MovesListPage::documentClicked);
    connect(m_documents, &ReportListView::rowDoubleClicked, this, &MovesListPage::documentDoubleClicked);
    // The position comes in the viewport's coordinates, so it is mapped to the screen through the
    // viewport before it is emitted.
    connect(m_documents, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Q_EMIT menuRequested(m_documents->viewport()->mapToGlobal(at)); });
    // Stays empty until showSelection writes the clicked row's ids.
    m_lblSelected = makeLabel(this, QString(), QStringLiteral("lblSelected"));

    auto* modes = new QVBoxLayout;
    modes->addWidget(m_optWarehouse);
    modes->addWidget(m_optAll);
    modes->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(modes);
    top->addWidget(m_kindsFrame);
    top->addWidget(warehouseFrame);
    top->addWidget(dates);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_documents, 1);
    layout->addWidget(m_lblSelected);

    // Opening: this month, warehouse documents, sales invoices ticked.
    setPeriod(monthOf(m_context.services.clock.now().date()));
    // Checking the warehouse option does not toggle m_optAll, so the connection never fires here;
    // the kinds frame is disabled by hand instead.
    m_optWarehouse->setChecked(true);
    m_kindsFrame->setEnabled(false);
    m_chkSales->setChecked(true);
}

// The kinds of the package's documents, for "All Documents".
void MovesListPage::buildKindsFrame()
{
    m_kindsFrame = makeFrame(this, QStringLiteral("Type of Documents"), QStringLiteral("fraDocumentKinds"));
    m_chkSales = makeCheckBox(m_kindsFrame, QStringLiteral("Sales Invoices"), QStringLiteral("chkSales"));
    m_chkDelivery = makeCheckBox(m_kindsFrame, QStringLiteral("Delivery Notes"), QStringLiteral("chkDelivery"));
    m_chkPurchase = makeCheckBox(m_kindsFrame, QStringLiteral("Purchase Invoices"), QStringLiteral("chkPurchase"));
    auto* kinds = new QVBoxLayout(m_kindsFrame);
    kinds->addWidget(m_chkSales);
    kinds->addWidget(m_chkDelivery);
    kinds->addWidget(m_chkPurchase);
    // The frame is enabled exactly while "All Documents" is checked.
    connect(m_optAll, &QRadioButton::toggled, m_kindsFrame, &QWidget::setEnabled);
}

// The warehouse document kinds and whose.
QWidget* MovesListPage::buildWarehouseFrame()
{
    auto* warehouseFrame = makeFrame(this, QStringLiteral("Type of Documents"), QStringLiteral("fraWarehouseKinds"));
    m_cmbDocuments = makeTypeAheadCombo(warehouseFrame, QStringLiteral("cmbDocuments"));
    m_cmbDocuments->setMinimumWidth(220);
    // Leaving the combo copies its entry into the code and title labels, and FillMoves then reads
    // the code label.
    onFocusLeft(m_cmbDocuments, [this] { cmbDocuments_LostFocus(); });
    m_lblCode = makeLabel(warehouseFrame, QString(), QStringLiteral("lblDocCode"));
    m_lblTitle = makeLabel(warehouseFrame, QString(), QStringLiteral("lblDocTitle"));
    auto* warehouse = new QGridLayout(warehouseFrame);
    warehouse->addWidget(m_cmbDocuments, 0, 0, 1, 3);
    warehouse->addWidget(m_lblCode, 1, 0);
    warehouse->addWidget(m_lblTitle, 1, 1, 1, 2);
    // Three boxes, Clients, Suppliers and All, go in row 2, columns 0 to 2, named chkClients,
    // chkSuppliers and chkAll; no pointer to them is kept.
    int column = 0;
    for (const char* name : {"Clients", "Suppliers", "All"})
        warehouse->addWidget(
            makeCheckBox(warehouseFrame, QString::fromLatin1(name), QStringLiteral("chk") + QString::fromLatin1(name)),
            2, column++);
    return warehouseFrame;
}

QWidget* MovesListPage::buildPeriodFrame()
{
    auto* dates = makeFrame(this, QStringLiteral("Date Selection"));
    m_from = new DatePicker(dates, QStringLiteral("DTFrom"));
    m_to = new DatePicker(dates, QStringLiteral("DTTo"));
    auto* today = makeButton(dates, QStringLiteral("Today"), QStringLiteral("cmdToday"));
    auto* month = makeButton(dates, QStringLiteral("This Month"), QStringLiteral("cmdThisMonth"));
    auto* year = makeButton(dates, QStringLiteral("This Year"), QStringLiteral("cmdThisYear"));
    auto* go = makeButton(dates, QStringLiteral("Go"), QStringLiteral("cmdGo"));
    auto* datesLayout = new QGridLayout(dates);
    datesLayout->addWidget(m_from, 0, 0);
    datesLayout->addWidget(m_to, 0, 1);
    datesLayout->addWidget(today, 1, 0);
    datesLayout->addWidget(month, 1, 1);
    datesLayout->addWidget(year, 2, 0);
    datesLayout->addWidget(go, 2, 1);
    connect(today, &QPushButton::clicked, this, &MovesListPage::cmdToday_Click);
    connect(month, &QPushButton::clicked, this, &MovesListPage::cmdThisMonth_Click);
    connect(year, &QPushButton::clicked, this, &MovesListPage::cmdThisYear_Click);
    // Go reads the pickers as they stand, while the other three buttons set the pickers first.
    connect(go, &QPushButton::clicked, this, &MovesListPage::FillMoves);
    return dates;
}

void MovesListPage::showSelection(const QString& logId, const QString& mvId)
{
    m_lblSelected->setText(logId + QLatin1Char(' ') + mvId);
}

void MovesListPage::setPeriod(const DatePeriod& period)
{
    m_from->setDate(period.from);
    m_to->setDate(period.to);
}

void MovesListPage::FillMoves()
{
    // The pickers give whole days; the query helpers change the to date into the day after, so the
    // whole to day counts.
    const DatePeriod period{m_from->date(), m_to->date()};
    data::Result<Listing> listing;
    const auto emptyList = [this] {
        // The old rows go before the new are read: the two are never held together.
        m_documents->listModel()->clear();
    };
    if (m_optAll->isChecked()) {
        const QStringList codes =
            documentCodes(m_chkSales->isChecked(), m_chkDelivery->isChecked(), m_chkPurchase->isChecked());
        // With no kind ticked the user is told, and the list keeps its old rows because nothing
        // has been cleared yet.
        if (codes.isEmpty()) {
            m_context.services.dialogs.show(msg::noDocumentKind());
            return;
        }
        emptyList();
        listing = m_store.documents(codes, period);
    } else {
        emptyList();
        // Warehouse mode asks for the code the label shows, which only a readable combo entry
        // sets.
        listing = m_store.warehouseDocuments(m_lblCode->text(), period);
    }
    // When the read fails the list stays empty, and m_lastStatement keeps the statement of the
    // last fill that worked.
    if (!m_trap.check(QStringLiteral("FillMoves"), listing))
        return;
    m_lastStatement = listing->statement;
    // The columns are set again after every read, and both modes share them.
    m_documents->setColumns(movesColumns());
    m_documents->listModel()->appendRows(std::move(listing->rows));
    m_documents->fitColumnsToContents();
    selectLastWithoutDetails();
}

void MovesListPage::selectLastWithoutDetails()
{
    // Documents without details are red; the last of them is the selected row.
    SelectLastRowOfColor(m_documents, kNoDetailsColor);
}

// Each date button takes the clock's current date, sets the pickers through setPeriod to the day,
// month or year around it, and refills the list.
void MovesListPage::cmdToday_Click()
{
    setPeriod(dayOf(m_context.services.clock.now().date()));
    FillMoves();
}

void MovesListPage::cmdThisMonth_Click()
{
    setPeriod(monthOf(m_context.services.clock.now().date()));
    FillMoves();
}

void MovesListPage::cmdThisYear_Click()
{
    setPeriod(yearOf(m_context.services.clock.now().date()));
    FillMoves();
}

void MovesListPage::FillDocuments()
{
    m_cmbDocuments->clear();
    // Lines added before a failure stay, as the combo has always filled.
    const auto kinds = m_trap.retry(QStringLiteral("FillDocuments"), [this] { return m_store.warehouseKinds(); });
    if (kinds)
        m_cmbDocuments->addItems(*kinds);
    // No line is chosen after filling, so the labels keep what they showed until the user picks an
    // entry and leaves the combo.
    m_cmbDocuments->setCurrentIndex(-1);
}

void MovesListPage::cmbDocuments_LostFocus()
{
    const QString text = m_cmbDocuments->currentText();
    // An empty combo leaves both labels as they were.
    if (text.isEmpty())
        return;
    // readCounterpartyEntry tells the user about an unreadable entry through the dialogs service;
    // the labels then keep their earlier code and title.
    const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs);
    if (!parsed) {
        // Recorded without a third message: the user has just been told.
        m_trap.record(QStringLiteral("cmbDocuments_LostFocus"),
                      data::DbError::invalid(QStringLiteral("Invalid procedure call or argument")));
        return;
    }
    m_lblCode->setText(parsed->id);
    m_lblTitle->setText(parsed->name);
}

} // namespace qnr::documents
