#include "frmOptions.h"

#include <Forms.h>
#include <LostFocus.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>

namespace qnr::settings {

namespace {

// The image keys of the tree's nodes as the desktop's own pictures.
class LocationIcons : public QIdentityProxyModel {
public:
    explicit LocationIcons(QObject* parent)
        : QIdentityProxyModel(parent)
    {
        // Made once: the style makes a new icon, pictures read, on every call.
        QStyle* style = QApplication::style();
        m_main = style->standardIcon(QStyle::SP_DriveHDIcon);
        m_category = style->standardIcon(QStyle::SP_DirHomeIcon);
        m_location = style->standardIcon(QStyle::SP_DirIcon);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DecorationRole)
            return QIdentityProxyModel::data(index, role);
        const QString image = QIdentityProxyModel::data(index, ImageRole).toString();
        if (image == QLatin1String("main"))
            return m_main;
        if (image == QLatin1String("category"))
            return m_category;
        if (image == QLatin1String("equipment") || image == QLatin1String("component"))
            return m_location;
        return {};
    }

private:
    QIcon m_main, m_category, m_location;
};

QTreeView* makeTree(QWidget* parent, const QString& name)
{
    auto* tree = new QTreeView(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers); // labels are never edited
    tree->setUniformRowHeights(true);
    return tree;
}

} // namespace

frmOptions::frmOptions(AppContext& context, const OptionsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmOptions")))
    , m_store(store)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmOptions"), QStringLiteral("Options"), 14000, 9000,
                                     QStringLiteral("..:: Options - Settings ::.."));

    auto* locations = new LocationModel(this);
    m_locations = locations;
    m_tree = std::make_unique<LocationTree>(*m_locations);
    locations->setTree(m_tree.get());
    m_samples = new QStandardItemModel(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->addTab(buildCompanyPage(), QStringLiteral(" Company Settings"));
    m_pages->addTab(buildWarehousePage(), QStringLiteral("&Warehouse Locations"));
    m_pages->addTab(new QWidget, QStringLiteral(" Company Settings"));
    m_pages->addTab(new QWidget, QStringLiteral("Tab 4"));
    m_pages->addTab(buildQuotationPage(), QStringLiteral("Quotation"));
    m_pages->addTab(buildPrintersPage(), QStringLiteral("Printers"));
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        m_inner->setCurrentIndex(Locations);
        if (page == WarehouseLocations)
            m_shortCode->setFocus();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addWidget(m_pages, 1);

    // Opening: the first page, both combos filled with the warehouses.
    m_pages->setCurrentIndex(CompanySettings);
    m_warehouses->clear();
    m_mainLocations->clear();
    if (auto names = m_trap.check(QStringLiteral("Form_Load"), m_store.warehouseNames())) {
        m_warehouses->addItems(*names);
        m_mainLocations->addItems(*names);
    }
    m_warehouses->setCurrentIndex(-1);
    m_mainLocations->setCurrentIndex(-1);
}

frmOptions::~frmOptions() = default;

QWidget* frmOptions::buildCompanyPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(makeLabel(page, QStringLiteral("Company :")), 0, 0);
    grid->addWidget(makeLineEdit(page, QStringLiteral("txtCompany")), 0, 1, 1, 3);
    auto* connections = makeFrame(page, QStringLiteral("MS SQL Connections"));
    auto* connectionGrid = new QGridLayout(connections);
    const char* captions[] = {"TermId",       "Remote Terminal", "Server IP or Name",  "SQL User Name",
                              "SQL Password", "SQL Database",    "Connection Time Out"};
    connectionGrid->addWidget(makeLabel(connections, QStringLiteral("Base Connection")), 0, 1);
    connectionGrid->addWidget(makeLabel(connections, QStringLiteral("Escape Connection ")), 0, 2);
    for (int i = 0; i < 7; ++i) {
        connectionGrid->addWidget(makeLabel(connections, QString::fromLatin1(captions[i])), i + 1, 0);
        connectionGrid->addWidget(makeLineEdit(connections, QStringLiteral("txtBase%1").arg(i)), i + 1, 1);
        connectionGrid->addWidget(makeLineEdit(connections, QStringLiteral("txtEscape%1").arg(i)), i + 1, 2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton(connections, QStringLiteral("Test"), QStringLiteral("cmdTest")));
    buttons->addWidget(makeButton(connections, QStringLiteral("Update/Save"), QStringLiteral("cmdUpdateSave")));
    buttons->addStretch();
    connectionGrid->addLayout(buttons, 8, 1, 1, 2);
    grid->addWidget(connections, 1, 0, 1, 4);
    grid->setRowStretch(2, 1);
    // Connection settings are edited in the connection window; these only show the layout.
    connections->setToolTip(QStringLiteral("The connections are set in the connection settings window."));
    return page;
}

QWidget* frmOptions::buildWarehousePage()
{
    auto* page = new QWidget;
    m_explorer = makeTree(page, QStringLiteral("tvwExplorer"));
    auto* icons = new LocationIcons(this);
    icons->setSourceModel(m_locations);
    m_explorer->setModel(icons);
    connect(m_explorer, &QTreeView::clicked, this,
            [this, icons](const QModelIndex& index) { tvwExplorer_NodeClick(icons->mapToSource(index)); });
    m_explorer->installEventFilter(this);
    // A view fetches more rows of its top level only: a long node's next batch
    // comes in when its last rows scroll into view.
    connect(m_explorer->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value < m_explorer->verticalScrollBar()->maximum())
            return;
        QAbstractItemModel* model = m_explorer->model();
        for (QModelIndex i = m_explorer->indexAt(QPoint(1, m_explorer->viewport()->height() - 2)); i.isValid();
             i = i.parent()) {
            if (model->canFetchMore(i.parent())) {
                model->fetchMore(i.parent());
                return;
            }
        }
    });

    auto* build = makeButton(page, QStringLiteral("Command4"), QStringLiteral("Command9"));
    connect(build, &QPushButton::clicked, this, &frmOptions::Command9_Click);
    auto* fill = makeButton(page, QStringLiteral("Command4"), QStringLiteral("Command4"));
    auto* sample = makeButton(page, QStringLiteral("Command5"), QStringLiteral("Command5"));
    connect(fill, &QPushButton::clicked, this, &frmOptions::Command4_Click);
    connect(sample, &QPushButton::clicked, this, &frmOptions::Command5_Click);
    m_search = makeLineEdit(page, QStringLiteral("txtSearch"));
    auto* find = makeButton(page, QStringLiteral("Command6"), QStringLiteral("Command6"));
    auto* findExpand = makeButton(page, QStringLiteral("Command7"), QStringLiteral("Command7"));
    connect(find, &QPushButton::clicked, this, &frmOptions::Command6_Click);
    connect(findExpand, &QPushButton::clicked, this, &frmOptions::Command7_Click);
    onReturn(m_search, [this] { Command6_Click(); });
    // The captions are the window's own; the tooltips say what they do.
    build->setToolTip(QStringLiteral("Builds the tree of warehouses and their locations"));
    fill->setToolTip(QStringLiteral("Lists the main locations in the tree of the Quotation page"));
    sample->setToolTip(QStringLiteral("Adds the sample location chain to the tree of the Quotation page"));
    find->setToolTip(QStringLiteral("Finds the text in the tree of the Quotation page"));
    findExpand->setToolTip(QStringLiteral("Finds the text in the tree of the Quotation page and opens the node"));

    auto* frame = makeFrame(page, QStringLiteral("Warehouse Locations"));
    m_inner = new QTabWidget(frame);
    m_inner->setObjectName(QStringLiteral("SSTab2"));

    auto* locations = new QWidget;
    m_warehouses = makeTypeAheadCombo(locations, QStringLiteral("cmbWHLocations"));
    onFocusLeft(m_warehouses, [this] { cmbWHLocations_LostFocus(); });
    auto* details = makeFrame(locations, QStringLiteral("Warehouse Details"));
    m_address = makeLineEdit(details, QStringLiteral("txtLocationAddress"));
    m_zip = makeLineEdit(details, QStringLiteral("txtZipCode"));
    m_city = makeLineEdit(details, QStringLiteral("txtCity"));
    m_country = makeLineEdit(details, QStringLiteral("txtCountry"));
    m_shortCode = makeLineEdit(details, QStringLiteral("txtWHLSortCode"));
    auto* update = makeButton(details, QStringLiteral("Update"), QStringLiteral("cmdWHLocUpdate"));
    connect(update, &QPushButton::clicked, this, &frmOptions::cmdWHLocUpdate_Click);
    auto* detailsGrid = new QGridLayout(details);
    int row = 0;
    for (auto [caption, box] : {std::pair<const char*, QLineEdit*>{"Address", m_address},
                                {"Zip Code", m_zip},
                                {"City", m_city},
                                {"Country", m_country},
                                {"Short Code", m_shortCode}}) {
        detailsGrid->addWidget(makeLabel(details, QString::fromLatin1(caption)), row, 0);
        detailsGrid->addWidget(box, row++, 1);
    }
    detailsGrid->addWidget(update, row, 1, Qt::AlignRight);
    auto* locationsLayout = new QVBoxLayout(locations);
    locationsLayout->addWidget(m_warehouses);
    locationsLayout->addWidget(details);
    locationsLayout->addStretch();
    m_inner->addTab(locations, QStringLiteral("Locations"));

    auto* main = new QWidget;
    m_mainLocations = makeTypeAheadCombo(main, QStringLiteral("cmbMainLocations"));
    onFocusLeft(m_mainLocations, [this] { cmbMainLocations_LostFocus(); });
    m_mainLocationId = makeLabel(main, QString(), QStringLiteral("Label10"));
    auto* mainDetails = makeFrame(main, QStringLiteral("Main Location Details"));
    m_mainDescription = makeLineEdit(mainDetails, QStringLiteral("txtMainLocationDescription"));
    m_mainBarcode = makeLineEdit(mainDetails, QStringLiteral("txtMainLocationBarcode"));
    m_mainShortName = makeLineEdit(mainDetails, QStringLiteral("txtMainLocationSortName"));
    auto* save = makeButton(mainDetails, QStringLiteral("Save"), QStringLiteral("Command8"));
    connect(save, &QPushButton::clicked, this, &frmOptions::Command8_Click);
    auto* mainGrid = new QGridLayout(mainDetails);
    addFieldRows(mainGrid, {{QStringLiteral("Description"), m_mainDescription},
                            {QStringLiteral("Barcode"), m_mainBarcode},
                            {QStringLiteral("Short Code"), m_mainShortName}});
    mainGrid->addWidget(save, 3, 1, Qt::AlignRight);
    auto* mainLayout = new QVBoxLayout(main);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(m_mainLocations, 1);
    idRow->addWidget(m_mainLocationId);
    mainLayout->addLayout(idRow);
    mainLayout->addWidget(mainDetails);
    mainLayout->addStretch();
    m_inner->addTab(main, QStringLiteral("Main"));

    auto* sub = new QWidget;
    // Made in the order they are shown: Tab goes from one to the next.
    m_subName = makeLineEdit(sub, QStringLiteral("txtSubName"));
    m_subShortName = makeLineEdit(sub, QStringLiteral("txtSubShortName"));
    m_subBarcode = makeLineEdit(sub, QStringLiteral("txtSubBarcode"));
    m_subDescription = makeLineEdit(sub, QStringLiteral("txtSubDescription"));
    auto* addSub = makeButton(sub, QStringLiteral("Add"), QStringLiteral("cmdSubAdd"));
    addSub->setToolTip(QStringLiteral("Adds the location under the warehouse or location clicked in the tree"));
    connect(addSub, &QPushButton::clicked, this, &frmOptions::cmdSubAdd_Click);
    auto* subGrid = new QGridLayout(sub);
    row = 0;
    for (auto [caption, box] : {std::pair<const char*, QLineEdit*>{"Name", m_subName},
                                {"Short Name", m_subShortName},
                                {"Barcode", m_subBarcode},
                                {"Description", m_subDescription}}) {
        subGrid->addWidget(makeLabel(sub, QString::fromLatin1(caption)), row, 0);
        subGrid->addWidget(box, row++, 1);
    }
    subGrid->addWidget(addSub, row, 1, Qt::AlignRight);
    subGrid->setRowStretch(row + 1, 1);
    m_inner->addTab(sub, QStringLiteral("Sub"));

    auto* position = new QWidget;
    m_nodeInformation = makeLabel(position, QString(), QStringLiteral("Label16"));
    m_nodeInformation->setWordWrap(true);
    auto* positionLayout = new QVBoxLayout(position);
    positionLayout->addWidget(m_nodeInformation);
    positionLayout->addStretch();
    m_inner->addTab(position, QStringLiteral("Position"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_inner);

    auto* treeButtons = new QGridLayout;
    treeButtons->addWidget(build, 0, 0);
    treeButtons->addWidget(fill, 0, 1);
    treeButtons->addWidget(sample, 0, 2);
    treeButtons->addWidget(m_search, 1, 0);
    treeButtons->addWidget(find, 1, 1);
    treeButtons->addWidget(findExpand, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(m_explorer, 1);
    left->addLayout(treeButtons);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(frame, 1);
    return page;
}

QWidget* frmOptions::buildQuotationPage()
{
    auto* page = new QWidget;
    m_sample = makeTree(page, QStringLiteral("TV1"));
    m_sample->setModel(m_samples);
    auto* status = makeFrame(page, QStringLiteral("Quotation Status"));
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(makeLabel(status, QStringLiteral("Status Type")));
    statusLayout->addWidget(makeLineEdit(status, QStringLiteral("txtStatusType")));
    auto* list = new QListWidget(status);
    list->setObjectName(QStringLiteral("lstStatus"));
    statusLayout->addWidget(list, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_sample, 1);
    layout->addWidget(status, 1);
    return page;
}

QWidget* frmOptions::buildPrintersPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    for (auto [caption, name] : {std::pair{"Printer Selection for Documents", "Documents"},
                                 std::pair{"Printer Selection for Labels", "Labels"}}) {
        auto* frame = makeFrame(page, QString::fromLatin1(caption));
        auto* list = new QListWidget(frame);
        list->setObjectName(QStringLiteral("lstPrinters") + QString::fromLatin1(name));
        list->addItems(QPrinterInfo::availablePrinterNames());
        auto* set = makeButton(frame, QStringLiteral("Set as default"),
                               QStringLiteral("cmdSetDefault") + QString::fromLatin1(name));
        set->setToolTip(QStringLiteral("Click to set selected printer as default"));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(list, 1);
        frameLayout->addWidget(set, 0, Qt::AlignLeft);
        frameLayout->addWidget(makeLabel(frame, QStringLiteral("Selected printer :")));
        layout->addWidget(frame);
    }
    return page;
}

void frmOptions::Command9_Click()
{
    m_tree->createRoot();
    // As if the first node of the tree were clicked.
    tvwExplorer_NodeClick(m_locations->index(0, 0));
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // The tree by keyboard as by mouse: Right or + fills and opens the node as a
    // click does, Left or - closes it, Return shows what the node is.
    if (watched == m_explorer && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_explorer->currentIndex();
        const auto* proxy = static_cast<QIdentityProxyModel*>(m_explorer->model());
        if (current.isValid() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A node without children shows nothing open, whatever the view noted.
            const bool open = m_explorer->isExpanded(current) && m_explorer->model()->hasChildren(current);
            switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Plus:
                if (open && key->key() == Qt::Key_Right)
                    break; // on into its first child, as trees do
                tvwExplorer_NodeClick(proxy->mapToSource(current));
                return true;
            case Qt::Key_Left:
            case Qt::Key_Minus:
                if (open) {
                    m_explorer->collapse(current);
                    return true;
                }
                if (key->key() == Qt::Key_Left && current.parent().isValid()) {
                    m_explorer->setCurrentIndex(current.parent()); // up to its parent
                    return true;
                }
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                tvwExplorer_NodeClick(proxy->mapToSource(current));
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmOptions::tvwExplorer_NodeClick(const QModelIndex& index)
{
    QStandardItem* node = m_locations->itemFromIndex(index);
    if (!node)
        return;
    m_explorer->setUpdatesEnabled(false);
    const auto added = m_tree->populate(m_store, node);
    auto* proxy = static_cast<QIdentityProxyModel*>(m_explorer->model());
    m_explorer->expand(proxy->mapFromSource(index));
    m_explorer->setUpdatesEnabled(true);
    m_explorer->setCurrentIndex(proxy->mapFromSource(index));
    if (!added) {
        m_context.services.dialogs.show(msg::treeError(added.error().number, added.error().description));
        return;
    }
    m_nodeInformation->setText(m_tree->nodeInformation(node));
}

void frmOptions::cmbWHLocations_LostFocus()
{
    const QString name = m_warehouses->currentText();
    if (name.isEmpty())
        return;
    auto found = m_trap.retry(QStringLiteral("cmbWHLocations_LostFocus"), [&] { return m_store.warehouse(name); });
    if (!found)
        return;
    if (!*found) {
        m_context.services.dialogs.show(msg::warehouseNotFound(name));
        return;
    }
    const WarehouseDetails& w = **found;
    m_address->setText(w.address);
    m_zip->setText(w.zip);
    m_city->setText(w.city);
    m_country->setText(w.country);
    m_shortCode->setText(w.shortCode);
    m_loadedShortCode = w.shortCode;
}

void frmOptions::cmdWHLocUpdate_Click()
{
    const QString name = m_warehouses->currentText();
    auto updated = m_trap.retry(QStringLiteral("cmdWHLocUpdate_Click"),
                                [&] { return m_store.setShortCode(name, m_loadedShortCode, m_shortCode->text()); });
    if (!updated)
        return; // a failure was said
    // No message on success, as it has always been; another workstation's code,
    // set meanwhile, is said, and a second press stores this one over it.
    if (const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*updated)) {
        m_loadedShortCode = elsewhere->stored.value(QStringLiteral("qnrLgAdrrShortCode"));
        m_context.services.dialogs.show(msg::changedOnAnotherWorkstation(
            {QStringLiteral("Short Code: ") + m_loadedShortCode}, QStringLiteral("Update")));
        return;
    }
    m_loadedShortCode = m_shortCode->text();
}

void frmOptions::cmbMainLocations_LostFocus()
{
    const QString name = m_mainLocations->currentText();
    if (name.isEmpty())
        return;
    auto found = m_trap.retry(QStringLiteral("cmbMainLocations_LostFocus"), [&] { return m_store.warehouse(name); });
    if (!found)
        return;
    if (!*found) {
        m_context.services.dialogs.show(msg::warehouseNotFound(name));
        return;
    }
    m_mainLocationId->setText((*found)->id);
}

void frmOptions::Command8_Click()
{
    if (m_mainLocationId->text().trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseMainLocationFirst());
        return;
    }
    auto added = m_trap.retry(QStringLiteral("Command8_Click"), [&] {
        return m_store.addMainLocation(m_mainLocationId->text(), m_mainDescription->text(), m_mainShortName->text(),
                                       m_mainBarcode->text());
    });
    if (added)
        m_context.services.dialogs.show(msg::newMainLocationAdded());
}

QStandardItem* frmOptions::sampleNode(QStandardItem* parent, const QString& key, const QString& text)
{
    // A node of that key is there already: the buttons may be pressed again.
    const QModelIndexList found =
        m_samples->match(m_samples->index(0, 0), KeyRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty())
        return m_samples->itemFromIndex(found.first());
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(key, KeyRole);
    if (parent)
        parent->appendRow(item);
    else
        m_samples->appendRow(item);
    return item;
}

void frmOptions::Command4_Click()
{
    sampleNode(nullptr, QStringLiteral("a"), QStringLiteral("Location"));
    sampleNode(nullptr, QStringLiteral("b"), QStringLiteral("Location Β"));
    auto rows = m_trap.check(QStringLiteral("Command4_Click"), m_store.mainLocations());
    if (!rows)
        return;
    if (rows->empty()) {
        m_context.services.dialogs.show(msg::notMatchingRecords());
        return;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const MainLocation& row = (*rows)[i];
        const QModelIndexList parents =
            m_samples->match(m_samples->index(0, 0), KeyRole, row.nodeKey, 1, Qt::MatchExactly | Qt::MatchRecursive);
        // A row whose node is not in the tree goes under "Other", not lost.
        QStandardItem* parent = parents.isEmpty()
                                    ? sampleNode(nullptr, QStringLiteral("other"), QStringLiteral("Other"))
                                    : m_samples->itemFromIndex(parents.first());
        sampleNode(parent, row.nodeKey + QString::number(i + 1), row.description);
    }
}

void frmOptions::Command5_Click()
{
    QStandardItem* a = sampleNode(nullptr, QStringLiteral("a"), QStringLiteral("Location"));
    QStandardItem* a1 = sampleNode(a, QStringLiteral("a1"), QStringLiteral("Rafi1"));
    QStandardItem* a11 = sampleNode(a1, QStringLiteral("a11"), QStringLiteral("1.1.1"));
    sampleNode(a11, QStringLiteral("a111"), QStringLiteral("Box100010"));
}

void frmOptions::search(bool expand)
{
    const QString text = m_search->text();
    if (text.isEmpty())
        return;
    // Depth first from the first node, the order the tree shows them in.
    std::vector<QStandardItem*> stack;
    for (int r = m_samples->rowCount() - 1; r >= 0; --r)
        stack.push_back(m_samples->item(r));
    while (!stack.empty()) {
        QStandardItem* node = stack.back();
        stack.pop_back();
        if (node->text().contains(text, Qt::CaseSensitive)) {
            const QModelIndex index = node->index();
            m_sample->scrollTo(index);
            m_sample->setCurrentIndex(index);
            m_search->setText(node->text());
            if (expand && node->hasChildren())
                m_sample->expand(index);
            return;
        }
        for (int r = node->rowCount() - 1; r >= 0; --r)
            stack.push_back(node->child(r));
    }
    m_context.services.dialogs.show(msg::stringNotFound());
}

void frmOptions::Command6_Click()
{
    search(false);
}

void frmOptions::Command7_Click()
{
    search(true);
}

void frmOptions::cmdSubAdd_Click()
{
    auto* proxy = static_cast<QIdentityProxyModel*>(m_explorer->model());
    QStandardItem* node = m_locations->itemFromIndex(proxy->mapToSource(m_explorer->currentIndex()));
    const qint64 warehouse = node ? LocationTree::warehouseId(node) : -1;
    if (warehouse < 0) {
        m_context.services.dialogs.show(msg::chooseTreeNodeFirst());
        return;
    }
    if (m_subName->text().trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::typeLocationName());
        return;
    }
    NewLocation location;
    location.warehouse = warehouse;
    location.parent = node->data(TagRole).toString() == kWarehouseTag ? 0 : nodeNumber(node->data(KeyRole).toString());
    location.name = m_subName->text().trimmed();
    location.shortName = m_subShortName->text();
    location.barcode = m_subBarcode->text();
    location.description = m_subDescription->text();
    // The node's own children first, so the new one is not read twice.
    if (auto read = m_tree->populate(m_store, node); !read) {
        m_context.services.dialogs.show(msg::treeError(read.error().number, read.error().description));
        return;
    }
    auto id = m_trap.retry(QStringLiteral("cmdSubAdd_Click"), [&] { return m_store.addLocation(location); });
    if (!id)
        return;
    QStandardItem* added = m_tree->addLocation(node, *id, location.name);
    m_explorer->expand(proxy->mapFromSource(node->index()));
    m_explorer->setCurrentIndex(proxy->mapFromSource(added->index()));
    m_nodeInformation->setText(m_tree->nodeInformation(added));
    for (QLineEdit* box : {m_subName, m_subShortName, m_subBarcode, m_subDescription})
        box->clear();
}

} // namespace qnr::settings
