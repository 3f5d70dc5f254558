/*
 * Builds the options window: a title bar over six tabs, of which the company, warehouse-locations,
 * quotation and printers tabs get content while tabs 2 and 3 stay blank. The warehouse tab's tree
 * runs on a LocationModel that a LocationTree grows from the OptionsStore. Mouse clicks, keys
 * (through eventFilter) and the build button all open nodes through tvwExplorer_NodeClick, and the
 * add-location button runs the same populate call. The combos are filled from the store at opening
 * and load a warehouse's fields when focus leaves them. The quotation tab's sample tree is a
 * separate QStandardItemModel that the fill, sample and search buttons build and walk.
 */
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

frmOptions::frmOptions(AppContext& context, const OptionsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmOptions")))
    , m_store(store)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmOptions"), QStringLiteral("Options"), 14000, 9000,
                                     QStringLiteral("..:: Options - Settings ::.."));

    // The model must exist before buildWarehousePage, which hands it to the page. The tree and
    // model also refer to each other, so both are tied together before any node is read.
    auto* locations = new LocationModel(this);
    m_locations = locations;
    m_tree = std::make_unique<LocationTree>(*m_locations);
    locations->setTree(m_tree.get());
    // Created before buildQuotationPage, which sets it as the sample tree's model.
    m_samples = new QStandardItemModel(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->addTab(buildCompanyPage(), QStringLiteral(" Company Settings"));
    m_pages->addTab(buildWarehousePage(), QStringLiteral("&Warehouse Locations"));
    // Tabs 2 and 3 are empty widgets; the Page enum skips their indexes, so Quotation is 4 and
    // Printers 5.
    m_pages->addTab(new QWidget, QStringLiteral(" Company Settings"));
    m_pages->addTab(new QWidget, QStringLiteral("Tab 4"));
    m_pages->addTab(buildQuotationPage(), QStringLiteral("Quotation"));
    m_pages->addTab(buildPrintersPage(), QStringLiteral("Printers"));
    // Every tab change sends the warehouse page's inner tabs back to Locations; only reaching the
    // warehouse tab moves focus to the short code box.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        m_warehouse->inner->setCurrentIndex(Locations);
        if (page == WarehouseLocations)
            m_warehouse->shortCode->setFocus();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addWidget(m_pages, 1);

    // Opening: the first page, both combos filled with the warehouses.
    m_pages->setCurrentIndex(CompanySettings);
    m_warehouse->warehouses->clear();
    m_warehouse->mainLocations->clear();
    // If the store call fails, check yields nothing and both combos stay empty.
    if (auto names = m_trap.check(QStringLiteral("Form_Load"), m_store.warehouseNames())) {
        m_warehouse->warehouses->addItems(*names);
        m_warehouse->mainLocations->addItems(*names);
    }
    // No item is chosen, so currentText is empty and the lost-focus handlers do nothing until the
    // user picks a warehouse.
    m_warehouse->warehouses->setCurrentIndex(-1);
    m_warehouse->mainLocations->setCurrentIndex(-1);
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
    // Row 0 holds the two column headings, rows 1 to 7 each hold a caption with its txtBaseN and
    // txtEscapeN boxes (N running 0 to 6), and row 8 holds the buttons.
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
    // An empty stretching row below the frame keeps the frame at the top.
    grid->setRowStretch(2, 1);
    // Connection settings are edited in the connection window; these only show the layout.
    connections->setToolTip(QStringLiteral("The connections are set in the connection settings window."));
    return page;
}

QWidget* frmOptions::buildWarehousePage()
{
    m_warehouse = new WarehouseLocationsPage(m_locations);
    WarehouseLocationsPage& page = *m_warehouse;
    // The view's index is turned into the window model's index first, since the handler reads
    // items from m_locations.
    connect(page.explorer, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { tvwExplorer_NodeClick(m_warehouse->toLocations(index)); });
    // Lets eventFilter see the tree's key presses before the view does.
    page.explorer->installEventFilter(this);
    connect(page.build, &QPushButton::clicked, this, &frmOptions::Command9_Click);
    connect(page.fill, &QPushButton::clicked, this, &frmOptions::Command4_Click);
    connect(page.sample, &QPushButton::clicked, this, &frmOptions::Command5_Click);
    connect(page.find, &QPushButton::clicked, this, &frmOptions::Command6_Click);
    connect(page.findExpand, &QPushButton::clicked, this, &frmOptions::Command7_Click);
    // Return in the search box runs the same search as the Find button.
    onReturn(page.search, [this] { Command6_Click(); });
    onFocusLeft(page.warehouses, [this] { cmbWHLocations_LostFocus(); });
    connect(page.update, &QPushButton::clicked, this, &frmOptions::cmdWHLocUpdate_Click);
    onFocusLeft(page.mainLocations, [this] { cmbMainLocations_LostFocus(); });
    connect(page.save, &QPushButton::clicked, this, &frmOptions::Command8_Click);
    connect(page.addSub, &QPushButton::clicked, this, &frmOptions::cmdSubAdd_Click);
    return m_warehouse;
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
    // Two identical frames, for documents and labels; the object names take the suffix, giving for
    // example lstPrintersDocuments and cmdSetDefaultLabels.
    for (auto [caption, name] : {std::pair{"Printer Selection for Documents", "Documents"},
                                 std::pair{"Printer Selection for Labels", "Labels"}}) {
        auto* frame = makeFrame(page, QString::fromLatin1(caption));
        auto* list = new QListWidget(frame);
        list->setObjectName(QStringLiteral("lstPrinters") + QString::fromLatin1(name));
        // Each list holds the printers the system reports when the page is built.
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
    // The click then opens the model's first top-level row, in model coordinates as
    // tvwExplorer_NodeClick wants; with no rows, index(0, 0) is invalid, itemFromIndex gives null
    // and nothing more happens.
    m_tree->createRoot();
    // As if the first node of the tree were clicked.
    tvwExplorer_NodeClick(m_locations->index(0, 0));
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // The tree by keyboard as by mouse: Right or + fills and opens the node as a
    // click does, Left or - closes it, Return shows what the node is.
    if (watched == m_warehouse->explorer && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_warehouse->explorer->currentIndex();
        // Only unmodified keys are taken; the keypad flag is masked out so the keypad's + and -
        // count too.
        if (current.isValid() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A node without children shows nothing open, whatever the view noted.
            const bool open =
                m_warehouse->explorer->isExpanded(current) && m_warehouse->explorer->model()->hasChildren(current);
            switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Plus:
                // Right on an open node goes to the view's own handling, while + on an open node
                // still repopulates it through the click.
                if (open && key->key() == Qt::Key_Right)
                    break; // on into its first child, as trees do
                tvwExplorer_NodeClick(m_warehouse->toLocations(current));
                return true;
            case Qt::Key_Left:
            case Qt::Key_Minus:
                if (open) {
                    m_warehouse->explorer->collapse(current);
                    return true;
                }
                if (key->key() == Qt::Key_Left && current.parent().isValid()) {
                    m_warehouse->explorer->setCurrentIndex(current.parent()); // up to its parent
                    return true;
                }
                // Left on a closed top-level node, and - on any closed node, are left to the view.
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                tvwExplorer_NodeClick(m_warehouse->toLocations(current));
                return true;
            default:
                break;
            }
        }
    }
    // Events not consumed above reach the view as usual.
    return QWidget::eventFilter(watched, event);
}

void frmOptions::tvwExplorer_NodeClick(const QModelIndex& index)
{
    // index is in m_locations' coordinates, not the view's; an index that names no item makes the
    // call do nothing.
    QStandardItem* node = m_locations->itemFromIndex(index);
    if (!node)
        return;
    // Painting is held off while populate adds rows and the node opens, so the view redraws once.
    m_warehouse->explorer->setUpdatesEnabled(false);
    const auto added = m_tree->populate(m_store, node);
    // The node is opened and made current even when populate failed, before the error is shown.
    m_warehouse->explorer->expand(m_warehouse->fromLocations(index));
    m_warehouse->explorer->setUpdatesEnabled(true);
    m_warehouse->explorer->setCurrentIndex(m_warehouse->fromLocations(index));
    if (!added) {
        m_context.services.dialogs.show(msg::treeError(added.error().number, added.error().description));
        return;
    }
    // Only a successful read updates the position page's text.
    m_warehouse->nodeInformation->setText(m_tree->nodeInformation(node));
}

void frmOptions::cmbWHLocations_LostFocus()
{
    const QString name = m_warehouse->warehouses->currentText();
    if (name.isEmpty())
        return;
    // retry runs the lookup through the trap; an empty result means the failure was dealt with
    // there, and the fields keep their old values.
    auto found = m_trap.retry(QStringLiteral("cmbWHLocations_LostFocus"), [&] { return m_store.warehouse(name); });
    if (!found)
        return;
    // A lookup that succeeds but finds no warehouse of that name is reported and leaves the fields
    // unchanged.
    if (!*found) {
        m_context.services.dialogs.show(msg::warehouseNotFound(name));
        return;
    }
    const WarehouseDetails& w = **found;
    m_warehouse->address->setText(w.address);
    m_warehouse->zip->setText(w.zip);
    m_warehouse->city->setText(w.city);
    m_warehouse->country->setText(w.country);
    m_warehouse->shortCode->setText(w.shortCode);
    // The short code as read becomes the baseline that cmdWHLocUpdate_Click passes to the store.
    m_loadedShortCode = w.shortCode;
}

void frmOptions::cmdWHLocUpdate_Click()
{
    const QString name = m_warehouse->warehouses->currentText();
    auto updated = m_trap.retry(QStringLiteral("cmdWHLocUpdate_Click"), [&] {
        // The store gets the warehouse name, the code as last loaded here and the typed one, so
        // that it can answer ChangedElsewhere when the stored code no longer matches the loaded
        // one.
        return m_store.setShortCode(name, m_loadedShortCode, m_warehouse->shortCode->text());
    });
    if (!updated)
        return; // a failure was said
    // No message on success, as it has always been; another workstation's code,
    // set meanwhile, is said, and a second press stores this one over it.
    if (const auto* elsewhere = std::get_if<data::ChangedElsewhere>(&*updated)) {
        // storedShortCode takes the other workstation's code from the stored record as the new
        // baseline.
        m_loadedShortCode = storedShortCode(elsewhere->stored);
        m_context.services.dialogs.show(
            msg::changedOnAnotherWorkstation(shortCodeClashLines(*elsewhere), QStringLiteral("Update")));
        return;
    }
    // After a write, the typed code is the baseline.
    m_loadedShortCode = m_warehouse->shortCode->text();
}

void frmOptions::cmbMainLocations_LostFocus()
{
    const QString name = m_warehouse->mainLocations->currentText();
    if (name.isEmpty())
        return;
    auto found = m_trap.retry(QStringLiteral("cmbMainLocations_LostFocus"), [&] { return m_store.warehouse(name); });
    if (!found)
        return;
    if (!*found) {
        m_context.services.dialogs.show(msg::warehouseNotFound(name));
        return;
    }
    // The warehouse's id, shown on the Main page, is what Command8_Click stores the main location
    // under.
    m_warehouse->mainLocationId->setText((*found)->id);
}

void frmOptions::Command8_Click()
{
    // Until a warehouse has been chosen in the main-location combo and focus has left it, the id
    // label is blank and nothing is added.
    if (m_warehouse->mainLocationId->text().trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseMainLocationFirst());
        return;
    }
    auto added = m_trap.retry(QStringLiteral("Command8_Click"), [&] {
        return m_store.addMainLocation(m_warehouse->mainLocationId->text(), m_warehouse->mainDescription->text(),
                                       m_warehouse->mainShortName->text(), m_warehouse->mainBarcode->text());
    });
    // Only success is reported here; failures are left to the trap.
    if (added)
        m_context.services.dialogs.show(msg::newMainLocationAdded());
}

QStandardItem* frmOptions::sampleNode(QStandardItem* parent, const QString& key, const QString& text)
{
    // A node of that key is there already: the buttons may be pressed again.
    const QModelIndexList found =
        m_samples->match(m_samples->index(0, 0), KeyRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    // Keys are matched exactly across the whole sample tree, not just under parent. An existing
    // key is returned with its place and text unchanged, whatever parent and text are passed.
    if (!found.isEmpty())
        return m_samples->itemFromIndex(found.first());
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(key, KeyRole);
    // A null parent makes a top-level node.
    if (parent)
        parent->appendRow(item);
    else
        m_samples->appendRow(item);
    return item;
}

void frmOptions::Command4_Click()
{
    // The two roots are made first so that rows keyed a or b find a parent.
    sampleNode(nullptr, QStringLiteral("a"), QStringLiteral("Location"));
    sampleNode(nullptr, QStringLiteral("b"), QStringLiteral("Location Β"));
    auto rows = m_trap.check(QStringLiteral("Command4_Click"), m_store.mainLocations());
    if (!rows)
        return;
    // An empty result is reported, but the roots stay.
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
        // Each child's key is the row's node key plus its 1-based position, so the first row keyed
        // a gets a1. If that key already exists, for instance a1 from the sample button,
        // sampleNode returns that node and adds nothing.
        sampleNode(parent, row.nodeKey + QString::number(i + 1), row.description);
    }
}

void frmOptions::Command5_Click()
{
    // Builds the chain a, a1, a11, a111 with one node at each level; pressing again finds them all
    // and adds nothing.
    QStandardItem* a = sampleNode(nullptr, QStringLiteral("a"), QStringLiteral("Location"));
    QStandardItem* a1 = sampleNode(a, QStringLiteral("a1"), QStringLiteral("Rafi1"));
    QStandardItem* a11 = sampleNode(a1, QStringLiteral("a11"), QStringLiteral("1.1.1"));
    sampleNode(a11, QStringLiteral("a111"), QStringLiteral("Box100010"));
}

// Searches the quotation page's sample tree, though the text is typed on the warehouse page.
void frmOptions::search(bool expand)
{
    const QString text = m_warehouse->search->text();
    if (text.isEmpty())
        return;
    // Depth first from the first node, the order the tree shows them in.
    std::vector<QStandardItem*> stack;
    // Roots are pushed last to first so the first root is popped first; children are pushed the
    // same way.
    for (int r = m_samples->rowCount() - 1; r >= 0; --r)
        stack.push_back(m_samples->item(r));
    while (!stack.empty()) {
        QStandardItem* node = stack.back();
        stack.pop_back();
        // A case-sensitive substring match; the first node found in that order wins.
        if (node->text().contains(text, Qt::CaseSensitive)) {
            const QModelIndex index = node->index();
            m_sample->scrollTo(index);
            m_sample->setCurrentIndex(index);
            // The box is set to the whole node text. No earlier node held the shorter text, so
            // none holds the longer one, and pressing Find again finds this same node.
            m_warehouse->search->setText(node->text());
            if (expand && node->hasChildren())
                m_sample->expand(index);
            return;
        }
        for (int r = node->rowCount() - 1; r >= 0; --r)
            stack.push_back(node->child(r));
    }
    // Reached only when no node matches.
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
    QStandardItem* node = m_locations->itemFromIndex(m_warehouse->toLocations(m_warehouse->explorer->currentIndex()));
    const qint64 warehouse = node ? LocationTree::warehouseId(node) : -1;
    // With nothing selected the node is null; that, or a negative warehouseId, stops here with the
    // choose-node message.
    if (warehouse < 0) {
        m_context.services.dialogs.show(msg::chooseTreeNodeFirst());
        return;
    }
    if (m_warehouse->subName->text().trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::typeLocationName());
        return;
    }
    NewLocation location;
    location.warehouse = warehouse;
    // Under a warehouse node the new location's parent is 0; under a location it is the number
    // nodeNumber reads from that node's key.
    location.parent = node->data(TagRole).toString() == kWarehouseTag ? 0 : nodeNumber(node->data(KeyRole).toString());
    location.name = m_warehouse->subName->text().trimmed();
    location.shortName = m_warehouse->subShortName->text();
    location.barcode = m_warehouse->subBarcode->text();
    location.description = m_warehouse->subDescription->text();
    // The node's own children first, so the new one is not read twice.
    if (auto read = m_tree->populate(m_store, node); !read) {
        m_context.services.dialogs.show(msg::treeError(read.error().number, read.error().description));
        return;
    }
    // The location is stored only after the children have been read; on failure the tree and the
    // boxes are left as they were.
    auto id = m_trap.retry(QStringLiteral("cmdSubAdd_Click"), [&] { return m_store.addLocation(location); });
    if (!id)
        return;
    // The store's new id and the name become a child of the node in the tree.
    QStandardItem* added = m_tree->addLocation(node, *id, location.name);
    m_warehouse->explorer->expand(m_warehouse->fromLocations(node->index()));
    m_warehouse->explorer->setCurrentIndex(m_warehouse->fromLocations(added->index()));
    m_warehouse->nodeInformation->setText(m_tree->nodeInformation(added));
    // The four boxes are cleared only after success, ready for the next location.
    for (QLineEdit* box :
         {m_warehouse->subName, m_warehouse->subShortName, m_warehouse->subBarcode, m_warehouse->subDescription})
        box->clear();
}

} // namespace qnr::settings
