/*
 * Lays out the warehouse-locations page. On one side is a tree view of the locations model with
 * its command buttons; on the other is a frame of four tabs holding the fields. The view shows the
 * model through a proxy that turns each node's image key into a style icon, so the view's indexes
 * are proxy indexes and must be mapped to and from the model. Nested nodes fill in their children
 * in batches when the view's scroll bar reaches the bottom.
 */
#include "WarehouseLocationsPage.h"

#include "LocationTree.h"

#include <Forms.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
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
    // Only the decoration role is changed. It reads the node's ImageRole key and maps "main" to a
    // drive icon, "category" to a home-folder icon, and "equipment" or "component" to a plain
    // folder icon. Any other key, including an empty one, gets no icon.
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

} // namespace

// The proxy is a child of the page and is deleted with it. The locations model passed in is only
// wrapped by the proxy, not owned by it.
WarehouseLocationsPage::WarehouseLocationsPage(QAbstractItemModel* locations, QWidget* parent)
    : QWidget(parent)
    , m_icons(new LocationIcons(this))
{
    m_icons->setSourceModel(locations);
    // Made in the order Tab goes through them: the tree side, then the pages.
    QWidget* treeSide = makeTreeSide();
    auto* frame = makeFrame(this, QStringLiteral("Warehouse Locations"));
    inner = new QTabWidget(frame);
    inner->setObjectName(QStringLiteral("SSTab2"));
    inner->addTab(makeLocationsPage(), QStringLiteral("Locations"));
    inner->addTab(makeMainPage(), QStringLiteral("Main"));
    inner->addTab(makeSubPage(), QStringLiteral("Sub"));
    inner->addTab(makePositionPage(), QStringLiteral("Position"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(inner);
    auto* layout = new QHBoxLayout(this);
    // Both halves get stretch 1, so the tree and the tab frame share the width equally.
    layout->addWidget(treeSide, 1);
    layout->addWidget(frame, 1);
}

// An index taken from explorer belongs to the proxy and must pass through here before it is used
// with the locations model. fromLocations maps the other way, turning a model node into an index
// the view can select or expand.
QModelIndex WarehouseLocationsPage::toLocations(const QModelIndex& shown) const
{
    return m_icons->mapToSource(shown);
}

QModelIndex WarehouseLocationsPage::fromLocations(const QModelIndex& node) const
{
    return m_icons->mapFromSource(node);
}

QWidget* WarehouseLocationsPage::makeTreeSide()
{
    auto* side = new QWidget(this);
    explorer = makeTree(side, QStringLiteral("tvwExplorer"));
    explorer->setModel(m_icons);
    // Every scroll position is reported, but fetchAtTheEnd acts only when the bar reaches its
    // maximum.
    connect(explorer->verticalScrollBar(), &QScrollBar::valueChanged, this, &WarehouseLocationsPage::fetchAtTheEnd);
    build = makeButton(side, QStringLiteral("Command4"), QStringLiteral("Command9"));
    fill = makeButton(side, QStringLiteral("Command4"), QStringLiteral("Command4"));
    sample = makeButton(side, QStringLiteral("Command5"), QStringLiteral("Command5"));
    search = makeLineEdit(side, QStringLiteral("txtSearch"));
    find = makeButton(side, QStringLiteral("Command6"), QStringLiteral("Command6"));
    findExpand = makeButton(side, QStringLiteral("Command7"), QStringLiteral("Command7"));
    // The captions are the window's own; the tooltips say what they do.
    build->setToolTip(QStringLiteral("Builds the tree of warehouses and their locations"));
    fill->setToolTip(QStringLiteral("Lists the main locations in the tree of the Quotation page"));
    sample->setToolTip(QStringLiteral("Adds the sample location chain to the tree of the Quotation page"));
    find->setToolTip(QStringLiteral("Finds the text in the tree of the Quotation page"));
    findExpand->setToolTip(QStringLiteral("Finds the text in the tree of the Quotation page and opens the node"));

    // Two rows of three: the build, fill and sample commands on top, and the search text with its
    // two find buttons below.
    auto* commands = new QGridLayout;
    commands->addWidget(build, 0, 0);
    commands->addWidget(fill, 0, 1);
    commands->addWidget(sample, 0, 2);
    commands->addWidget(search, 1, 0);
    commands->addWidget(find, 1, 1);
    commands->addWidget(findExpand, 1, 2);
    auto* layout = new QVBoxLayout(side);
    // With no margins the tree lines up with the page edge, and its stretch of 1 gives it all the
    // spare height.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(explorer, 1);
    layout->addLayout(commands);
    return side;
}

QWidget* WarehouseLocationsPage::makeLocationsPage()
{
    auto* page = new QWidget;
    warehouses = makeTypeAheadCombo(page, QStringLiteral("cmbWHLocations"));
    auto* details = makeFrame(page, QStringLiteral("Warehouse Details"));
    address = makeLineEdit(details, QStringLiteral("txtLocationAddress"));
    zip = makeLineEdit(details, QStringLiteral("txtZipCode"));
    city = makeLineEdit(details, QStringLiteral("txtCity"));
    country = makeLineEdit(details, QStringLiteral("txtCountry"));
    shortCode = makeLineEdit(details, QStringLiteral("txtWHLSortCode"));
    update = makeButton(details, QStringLiteral("Update"), QStringLiteral("cmdWHLocUpdate"));
    auto* grid = new QGridLayout(details);
    // addFieldRows adds the label and field pairs and returns the first free row. The Update
    // button goes in that row's field column, aligned right.
    const int row = addFieldRows(grid, {{QStringLiteral("Address"), address},
                                        {QStringLiteral("Zip Code"), zip},
                                        {QStringLiteral("City"), city},
                                        {QStringLiteral("Country"), country},
                                        {QStringLiteral("Short Code"), shortCode}});
    grid->addWidget(update, row, 1, Qt::AlignRight);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(warehouses);
    layout->addWidget(details);
    layout->addStretch();
    return page;
}

QWidget* WarehouseLocationsPage::makeMainPage()
{
    auto* page = new QWidget;
    mainLocations = makeTypeAheadCombo(page, QStringLiteral("cmbMainLocations"));
    // Starts empty and sits to the right of the combo, which takes the spare width.
    mainLocationId = makeLabel(page, QString(), QStringLiteral("Label10"));
    auto* details = makeFrame(page, QStringLiteral("Main Location Details"));
    mainDescription = makeLineEdit(details, QStringLiteral("txtMainLocationDescription"));
    mainBarcode = makeLineEdit(details, QStringLiteral("txtMainLocationBarcode"));
    mainShortName = makeLineEdit(details, QStringLiteral("txtMainLocationSortName"));
    save = makeButton(details, QStringLiteral("Save"), QStringLiteral("Command8"));
    auto* grid = new QGridLayout(details);
    const int row = addFieldRows(grid, {{QStringLiteral("Description"), mainDescription},
                                        {QStringLiteral("Barcode"), mainBarcode},
                                        {QStringLiteral("Short Code"), mainShortName}});
    grid->addWidget(save, row, 1, Qt::AlignRight);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(mainLocations, 1);
    idRow->addWidget(mainLocationId);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(idRow);
    layout->addWidget(details);
    layout->addStretch();
    return page;
}

QWidget* WarehouseLocationsPage::makeSubPage()
{
    auto* page = new QWidget;
    subName = makeLineEdit(page, QStringLiteral("txtSubName"));
    subShortName = makeLineEdit(page, QStringLiteral("txtSubShortName"));
    subBarcode = makeLineEdit(page, QStringLiteral("txtSubBarcode"));
    subDescription = makeLineEdit(page, QStringLiteral("txtSubDescription"));
    addSub = makeButton(page, QStringLiteral("Add"), QStringLiteral("cmdSubAdd"));
    addSub->setToolTip(QStringLiteral("Adds the location under the warehouse or location clicked in the tree"));
    auto* grid = new QGridLayout(page);
    const int row = addFieldRows(grid, {{QStringLiteral("Name"), subName},
                                        {QStringLiteral("Short Name"), subShortName},
                                        {QStringLiteral("Barcode"), subBarcode},
                                        {QStringLiteral("Description"), subDescription}});
    grid->addWidget(addSub, row, 1, Qt::AlignRight);
    // The stretch below the button row keeps the fields at the top when the tab is taller than
    // they are.
    grid->setRowStretch(row + 1, 1);
    return page;
}

QWidget* WarehouseLocationsPage::makePositionPage()
{
    auto* page = new QWidget;
    nodeInformation = makeLabel(page, QString(), QStringLiteral("Label16"));
    // Word wrap lets the long Item and Tag text fit the tab's width.
    nodeInformation->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(nodeInformation);
    layout->addStretch();
    return page;
}

void WarehouseLocationsPage::fetchAtTheEnd(int scrolledTo)
{
    // A view fetches more rows of its top level only: a long node's next batch
    // comes in when its last rows scroll into view.
    if (scrolledTo < explorer->verticalScrollBar()->maximum())
        return;
    QAbstractItemModel* model = explorer->model();
    // The walk starts at the row just inside the viewport's bottom-left corner and climbs through
    // its ancestors. At each step it asks about that row's parent, so the deepest node that still
    // holds unfetched children gets one batch and the loop stops. For a bottom row under location
    // L in warehouse W, it tries L, then W, then the invisible root. If no row is at that point,
    // indexAt gives an invalid index and nothing is fetched.
    for (QModelIndex i = explorer->indexAt(QPoint(1, explorer->viewport()->height() - 2)); i.isValid();
         i = i.parent()) {
        // The proxy passes canFetchMore and fetchMore on to the locations model.
        if (model->canFetchMore(i.parent())) {
            model->fetchMore(i.parent());
            return;
        }
    }
}

} // namespace qnr::settings
