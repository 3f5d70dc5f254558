/*
 * Lays out the quotation view page and exposes its widgets as public members that the owning
 * window connects and fills. The constructor builds the left field column, then an inner tab
 * widget with the Suppliers and ESC Quotations pages, then the status bar; each builder assigns
 * the members it creates. The one-line fields are read-only, while the status combo, supplier
 * combo, buttons and lists take input. The supplier list's documents menu is built and popped up
 * here, but none of its actions is connected.
 */
#include "QuotationViewPage.h"

#include "QuotesStore.h"

#include <Forms.h>
#include <ReportList.h>

#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

namespace qnr::quotations {

namespace {

// Makes a named line edit that the user cannot type into.
QLineEdit* readOnlyField(QWidget* parent, const QString& name)
{
    QLineEdit* field = makeLineEdit(parent, name);
    field->setReadOnly(true);
    return field;
}

} // namespace

QuotationViewPage::QuotationViewPage(QWidget* parent)
    : QWidget(parent)
{
    // Made in the order Tab goes through them.
    QLayout* fields = makeFields();
    // The inner tab pages are built after the fields, so keyboard focus reaches the fields first.
    auto* inner = new QTabWidget(this);
    inner->setObjectName(QStringLiteral("SSTab2"));
    inner->addTab(makeSuppliersPage(), QStringLiteral("Suppliers"));
    inner->addTab(makeEscapePage(), QStringLiteral("ESC Quotations"));
    auto* columns = new QHBoxLayout;
    // The fields and the inner tabs share the width in a 2 to 3 ratio.
    columns->addLayout(fields, 2);
    columns->addWidget(inner, 3);
    auto* layout = new QVBoxLayout(this);
    // The field and tab area takes all spare height; the status bar keeps its natural height.
    layout->addLayout(columns, 1);
    layout->addWidget(makeStatusBar());
}

QLayout* QuotationViewPage::makeFields()
{
    date = readOnlyField(this, QStringLiteral("txtDate"));
    qNum = readOnlyField(this, QStringLiteral("txtQNum"));
    requestFrom = readOnlyField(this, QStringLiteral("txtRequestFrom"));
    description = readOnlyField(this, QStringLiteral("txtDescription"));
    details = makeTextBox(this, QStringLiteral("txtQuoteDescrDetails"));
    comments = makeTextBox(this, QStringLiteral("txtQuoteComments"));
    currentStatus = makeLabel(this, QString(), QStringLiteral("lblCurrentStatus"));
    status = new QComboBox(this);
    status->setObjectName(QStringLiteral("cmbStatus"));
    // It shows the stored status, "0.New Quotation" too, though that is no choice.
    status->setEditable(true);
    status->setInsertPolicy(QComboBox::NoInsert);
    update = makeButton(this, QStringLiteral("Update"), QStringLiteral("cmdUpdate"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Each caption and field pair fills one grid row, and row advances after each one, so these
    // four take rows 0 to 3.
    for (auto [caption, field] : {std::pair<const char*, QWidget*>{"Date", date},
                                  {"Q Num", qNum},
                                  {"Request From", requestFrom},
                                  {"Description", description}}) {
        grid->addWidget(makeLabel(this, QString::fromLatin1(caption)), row, 0);
        grid->addWidget(field, row++, 1);
    }
    // The captions of the multi-line boxes are aligned to the top of their rows.
    grid->addWidget(makeLabel(this, QStringLiteral("Quotation Details")), row, 0, Qt::AlignTop);
    grid->addWidget(details, row++, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Comments")), row, 0, Qt::AlignTop);
    grid->addWidget(comments, row++, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Current Status")), row, 0);
    grid->addWidget(currentStatus, row++, 1);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status, 1);
    statusRow->addWidget(update);
    // The status combo and the Update button share column 1 of the last row, with no caption
    // beside them.
    grid->addLayout(statusRow, row, 1);
    return grid;
}

QWidget* QuotationViewPage::makeSuppliersPage()
{
    auto* page = new QWidget;
    auto* choose = makeFrame(page, QStringLiteral("Choose Supplier"));
    supplier = makeTypeAheadCombo(choose, QStringLiteral("cmbSynalName2"));
    supplierId = makeLabel(choose, QString(), QStringLiteral("lblSupplierId"));
    supplierName = makeLabel(choose, QString(), QStringLiteral("lblSupplierName"));
    addSupplier = makePictureButton(choose, Picture::Add, QStringLiteral("Πρόσθεση στην λίστα"),
                                    QStringLiteral("cmdAddSupplier"));
    auto* chooseLayout = new QGridLayout(choose);
    chooseLayout->addWidget(supplier, 0, 0, 1, 2);
    chooseLayout->addWidget(addSupplier, 0, 2);
    chooseLayout->addWidget(supplierId, 1, 0);
    chooseLayout->addWidget(supplierName, 1, 1);

    suppliers = new ReportListView(page);
    suppliers->setObjectName(QStringLiteral("lvSuppliers"));
    suppliers->setColumns(supplierColumns());
    // The custom policy makes the list emit customContextMenuRequested instead of showing a
    // default menu.
    suppliers->setContextMenuPolicy(Qt::CustomContextMenu);
    documentsMenu = new QMenu(QStringLiteral("Documents"), this);
    documentsMenu->setObjectName(QStringLiteral("mnuDocuments"));
    addDocument = documentsMenu->addAction(QStringLiteral("Add a Document"));
    addDocument->setObjectName(QStringLiteral("mnuAddDocument"));
    // Add a Document is the menu's default action.
    documentsMenu->setDefaultAction(addDocument);
    // No pointer is kept to the delete and open actions; they exist only as named actions of the
    // menu.
    documentsMenu->addAction(QStringLiteral("Delete a Document"))->setObjectName(QStringLiteral("mnuDeleteDocument"));
    documentsMenu->addAction(QStringLiteral("Open a Document"))->setObjectName(QStringLiteral("mnuOpenDocument"));
    connect(suppliers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { documentsMenu->popup(suppliers->viewport()->mapToGlobal(at)); });

    deleteSupplier = makeButton(page, QStringLiteral("Delete Supplier"), QStringLiteral("cmdDeleteSupplier"));
    deleteOldSuppliers =
        makeButton(page, QStringLiteral("Delete Old Suppliers"), QStringLiteral("cmdDeleteOldSuppliers"));
    saveSuppliers = makeButton(page, QStringLiteral("Save"), QStringLiteral("cmdSaveSuppliers"));
    addSupplierFile = makeButton(page, QStringLiteral("Add Files"), QStringLiteral("cmdAddSupplierFile"));
    saveSupplierFiles = makeButton(page, QStringLiteral("Save Files"), QStringLiteral("cmdSaveSupplierFiles"));
    auto* buttons = new QHBoxLayout;
    // The buttons are laid out left to right in this order.
    for (QPushButton* b : {deleteSupplier, deleteOldSuppliers, saveSuppliers, addSupplierFile, saveSupplierFiles})
        buttons->addWidget(b);
    // The trailing stretch keeps the buttons packed to the left.
    buttons->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(choose);
    layout->addWidget(suppliers, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* QuotationViewPage::makeEscapePage()
{
    auto* page = new QWidget;
    auto* dates = makeFrame(page, QStringLiteral("Date's"));
    // The period pickers and the This button sit in the "Date's" frame above the ESC quotations
    // list.
    escFrom = new DatePicker(dates, QStringLiteral("DTFrom"));
    escTo = new DatePicker(dates, QStringLiteral("DTTo"));
    thisPeriod = makeButton(dates, QStringLiteral("This"), QStringLiteral("cmdThis"));
    auto* datesLayout = new QHBoxLayout(dates);
    datesLayout->addWidget(escFrom);
    datesLayout->addWidget(escTo);
    datesLayout->addWidget(thisPeriod);
    datesLayout->addStretch();
    escMoves = new ReportListView(page);
    escMoves->setObjectName(QStringLiteral("lvEscMoves"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(dates);
    // The list takes all the height the dates frame leaves.
    layout->addWidget(escMoves, 1);
    return page;
}

QStatusBar* QuotationViewPage::makeStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sstBar1"));
    // The size grip is turned off, and Panel2's stretch of 1 gives it the width Panel1 leaves.
    bar->setSizeGripEnabled(false);
    panel1 = makeLabel(bar, QString(), QStringLiteral("Panel1"));
    panel2 = makeLabel(bar, QString(), QStringLiteral("Panel2"));
    bar->addWidget(panel1);
    bar->addWidget(panel2, 1);
    return bar;
}

} // namespace qnr::quotations
