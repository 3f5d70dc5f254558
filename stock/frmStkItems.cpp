/*
 * Runs the stock items window: a search area sits above four tabbed pages, which hold the item
 * list with goods-in certificates, the item details, the serial and lot lists, and a page setting
 * Lomag items against Escape matches. A four-panel status bar carries the state the handlers
 * share. Panel 1 holds the record count, panel 2 the clicked Id, panel 3 the current stock id that
 * details, pictures, labels and attachments need, and panel 4 the part number searched in Escape.
 * Long reads and picture loading run on the TaskBar, which handles one task at a time, and their
 * results come back in completion callbacks. Each store call goes through m_trap.check under a
 * procedure name, and a falsy result means the failure has already been reported.
 */
#include "frmStkItems.h"

#include "frmItemsCompare.h"
#include "Pictures.h"

#include <CandyButton.h>
#include <Forms.h>
#include <ListUtilities.h>
#include <ReportList.h>
#include <Reports.h>
#include <TaskBar.h>
#include <Twips.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QProgressBar>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>

namespace qnr::stock {

namespace {

// The picture dialog's filters, as the company's program has always given them.
QString pictureFilterText()
{
    return QStringLiteral("Supported Files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur)") +
           QStringLiteral("|*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur") +
           QStringLiteral("|Bitmaps (*.bmp;*.dib)|*.bmp;*.dib") + QStringLiteral("|Gif Images (*.gif)|*.gif") +
           QStringLiteral("|JPEG Images (*.jpg)|*.jpg") + QStringLiteral("|Metafiles (*.wmf;*.emf)|*.wmf;*.emf") +
           QStringLiteral("|Icons (*.ico;*.cur)|*.ico;*.cur");
}

} // namespace

// "Name|patterns|Name|patterns" as the file dialog of this desktop writes it:
// "Name (*.a *.b);;...".
QString qtFilterOf(const QString& windowsFilter)
{
    // Splitting on '|' gives name and pattern parts in turn. For example, "Gif Images
    // (*.gif)|*.gif" becomes ["Gif Images (*.gif)", "*.gif"] and comes out as "Gif Images
    // (*.gif)".
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The loop takes the parts in pairs, and the i + 1 test drops a trailing name that has no
    // patterns. An empty input splits into one empty part, so it gives an empty filter string.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // The name's own bracketed list is cut off so the patterns are not shown twice: "Gif
        // Images (*.gif)" has '(' at 11, and left(11).trimmed() gives "Gif Images".
        const qsizetype open = name.indexOf(QLatin1Char('('));
        if (open >= 0)
            name = name.left(open).trimmed();
        QString patterns = parts[i + 1];
        // Semicolons between patterns become spaces, so "*.bmp;*.dib" turns into "*.bmp *.dib".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    // ";;" separates the filters in the joined string.
    return filters.join(QStringLiteral(";;"));
}

// The builders run in order, and buildListPage creates m_notes, so the goods-in load at the end
// must come after the tabs are added.
frmStkItems::frmStkItems(AppContext& context, const StockStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmStkItems")))
    , m_store(stores.stock)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmStkItems"), QStringLiteral("Items"), 14440, 8460,
                                     QStringLiteral("..:: Items ::.."));

    QWidget* search = buildSearchArea();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->addTab(buildListPage(), QStringLiteral("List Items"));
    m_pages->addTab(buildDetailsPage(), QStringLiteral("Item Details"));
    m_pages->addTab(buildSerialPage(), QStringLiteral("Serial and LOT Number"));
    m_pages->addTab(buildTab3(), QStringLiteral("Tab 3"));

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    // Four 1-based panels are made to match setPanel and panelText. Only Panel1 gets stretch 1 and
    // takes the spare width; the others keep their 110-pixel minimum.
    for (int i = 1; i <= 4; ++i) {
        auto* panel = makeLabel(m_statusBar, QString(), QStringLiteral("Panel%1").arg(i));
        panel->setMinimumWidth(110);
        m_statusBar->addWidget(panel, i == 1 ? 1 : 0);
        m_panels << panel;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addWidget(search);
    layout->addWidget(m_pages, 1);
    m_task = new TaskBar(this);
    layout->addWidget(m_task);
    layout->addWidget(m_statusBar);
    // The window opens on the list page whatever tab was added last.
    m_pages->setCurrentIndex(ListPage);

    // The goods-in notes for the certificate search, when the warehouse database is there.
    if (m_store.lomagConnected()) {
        // If reading fails, the trap reports it under "Form_Load" and the combo stays empty.
        if (auto notes = m_trap.check(QStringLiteral("Form_Load"), m_store.goodsInNotes())) {
            for (const GoodsInNote& note : *notes)
                m_notes->addItem(note.text, note.id);
        }
        // No note is preselected, so Search4Certs keeps asking for one until the user picks or
        // types a listed note.
        m_notes->setCurrentIndex(-1);
    }
}

// The search area, above the pages: part number and description, the filters,
// All and R, and the progress of a listing.
QWidget* frmStkItems::buildSearchArea()
{
    auto* search = new QWidget(this);
    m_partNumber = makeLineEdit(search, QStringLiteral("txtItemPartNumber"));
    m_description = makeLineEdit(search, QStringLiteral("txtItemDescription"));
    auto* searchButton = makeButton(search, QStringLiteral("Search"), QStringLiteral("cmdSearch"));
    // Clicking Search and pressing F5 or Return in the boxes both reach SearchStockItems through
    // eventFilter.
    connect(searchButton, &QPushButton::clicked, this, &frmStkItems::SearchStockItems);
    auto* filters = makeFrame(search, QStringLiteral("Search Filters for Items"));
    m_allItems = makeCheckBox(filters, QStringLiteral("All Items"), QStringLiteral("chkAllItems"));
    connect(m_allItems, &QCheckBox::clicked, this, &frmStkItems::chkAllItems_Click);
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->addWidget(m_allItems);
    // These three boxes are not kept in members. Only chkAllItems is read when a search statement
    // is built.
    for (auto [caption, name] : {std::pair{"Alternatives", "chkAlternatives"}, std::pair{"No Details", "chkNoDetails"},
                                 std::pair{"No Active", "chkNoActive"}})
        filterRow->addWidget(makeCheckBox(filters, QString::fromLatin1(caption), QString::fromLatin1(name)));
    auto* all = makeButton(search, QStringLiteral("All"), QStringLiteral("Command3"));
    auto* random = makeButton(search, QStringLiteral("R"), QStringLiteral("Command2"));
    // All and R list every item or a random set through fill, with no search text.
    connect(all, &QPushButton::clicked, this, &frmStkItems::FillAllStockItems);
    connect(random, &QPushButton::clicked, this, &frmStkItems::FillRandomStockItems);
    m_progress = new QProgressBar(search);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progressLabel = makeLabel(search, QString(), QStringLiteral("Label12"));
    // The form filters keys for these three widgets: see eventFilter for which keys start a
    // search.
    for (QObject* o :
         {static_cast<QObject*>(m_partNumber), static_cast<QObject*>(m_description), static_cast<QObject*>(m_allItems)})
        o->installEventFilter(this);
    auto* searchGrid = new QGridLayout(search);
    searchGrid->setContentsMargins(0, 0, 0, 0);
    searchGrid->addWidget(makeLabel(search, QStringLiteral("Part Number")), 0, 0);
    searchGrid->addWidget(m_partNumber, 0, 1);
    searchGrid->addWidget(makeLabel(search, QStringLiteral("Description")), 0, 2);
    searchGrid->addWidget(m_description, 0, 3);
    searchGrid->addWidget(searchButton, 0, 4);
    searchGrid->addWidget(filters, 1, 0, 1, 4);
    searchGrid->addWidget(all, 1, 4);
    searchGrid->addWidget(random, 1, 5);
    searchGrid->addWidget(m_progress, 2, 0, 1, 4);
    searchGrid->addWidget(m_progressLabel, 2, 4, 1, 2);
    // The description box gets twice the spare width of the part number box.
    searchGrid->setColumnStretch(1, 1);
    searchGrid->setColumnStretch(3, 2);
    return search;
}

frmStkItems::~frmStkItems()
{
    // The comparison window opened from the Lomag list is closed with the form.
    if (m_compare)
        m_compare->close();
}

QWidget* frmStkItems::buildListPage()
{
    // The page is built without a parent; addTab in the constructor reparents it into the tab
    // widget.
    auto* page = new QWidget;
    m_items = new ReportListView(page);
    m_items->setObjectName(QStringLiteral("lvListItems"));
    m_items->setToolTip(QStringLiteral("Double Click for Item Details - Right Click for other options"));
    m_items->setColumns(stockColumns());
    // A single click puts the row's ids in panels 2 and 3, and a double click goes on to the
    // details.
    connect(m_items, &ReportListView::rowClicked, this, &frmStkItems::lvListItems_Click);
    connect(m_items, &ReportListView::rowDoubleClicked, this, &frmStkItems::lvListItems_DblClick);
    m_certificates = new ReportListView(page);
    m_certificates->setObjectName(QStringLiteral("lvLogItems"));
    m_certificates->setColumns(certificateColumns());
    m_notes = makeTypeAheadCombo(page, QStringLiteral("cmbGIN"));
    auto* searchCerts = makeButton(page, QStringLiteral("Search"), QStringLiteral("Search4Certs"));
    connect(searchCerts, &QPushButton::clicked, this, &frmStkItems::Search4Certs);
    auto* certRow = new QHBoxLayout;
    certRow->addWidget(makeLabel(page, QStringLiteral("Goods-in note")));
    certRow->addWidget(m_notes, 1);
    certRow->addWidget(searchCerts);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_items, 3);
    layout->addLayout(certRow);
    layout->addWidget(m_certificates, 1);
    return page;
}

QWidget* frmStkItems::buildStockLinesTab()
{
    auto* linesPage = new QWidget;
    auto* linesLayout = new QVBoxLayout(linesPage);
    // Eight line boxes are made, and m_stkLines keeps them in order, so index 0 is txtStkLine1.
    for (int i = 1; i <= 8; ++i) {
        m_stkLines << makeLineEdit(linesPage, QStringLiteral("txtStkLine%1").arg(i));
        linesLayout->addWidget(m_stkLines.back());
    }
    linesLayout->addWidget(makeCheckBox(linesPage, QStringLiteral("Hazardous"), QStringLiteral("chkHazardous")));
    return linesPage;
}

QWidget* frmStkItems::buildLocationsFrame(QWidget* page)
{
    auto* stock = makeFrame(page, QStringLiteral("Current ESC Stock"));
    auto* locations = new ReportListView(stock);
    locations->setObjectName(QStringLiteral("lvLocations"));
    locations->setColumns({{QStringLiteral("Location"), 0.7}, {QStringLiteral("Qty"), 0.3}});
    locations->setMinimumHeight(40);
    auto* stockLayout = new QVBoxLayout(stock);
    stockLayout->addWidget(locations);
    auto* stockButtons = new QHBoxLayout;
    stockButtons->addWidget(makeButton(stock, QStringLiteral("Update"), QStringLiteral("cmdLocationsUpdate")));
    stockButtons->addWidget(makeButton(stock, QStringLiteral("   &Save"), QStringLiteral("cmdLocationsSave")));
    stockLayout->addLayout(stockButtons);
    return stock;
}

QWidget* frmStkItems::buildDetailsPage()
{
    auto* page = new QWidget;
    m_txtPartNumber = makeLineEdit(page, QStringLiteral("txtPartNumber"));
    m_txtDescription = makeLineEdit(page, QStringLiteral("txtDescription"));
    m_txtBarcode = makeLineEdit(page, QStringLiteral("txtBarcode"));
    m_txtTarrif = makeLineEdit(page, QStringLiteral("txtTarrif"));
    m_txtECCN = makeLineEdit(page, QStringLiteral("txtECCN"));
    m_txtECCN->setToolTip(QStringLiteral("Export Control Classification Number"));
    m_txtOrigin = makeLineEdit(page, QStringLiteral("txtOrigin"));
    m_lblStock = makeLabel(page, QString(), QStringLiteral("lblStock"));
    QFont big = m_lblStock->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_lblStock->setFont(big);
    auto* fields = new QGridLayout;
    int row = 0;
    for (auto [caption, field] : {std::pair<const char*, QWidget*>{"Part Number", m_txtPartNumber},
                                  {"Description", m_txtDescription},
                                  {"Barcode", m_txtBarcode},
                                  {"Tariff No", m_txtTarrif},
                                  {"ECCN#:", m_txtECCN},
                                  {"Origin", m_txtOrigin}}) {
        fields->addWidget(makeLabel(page, QString::fromLatin1(caption)), row, 0);
        fields->addWidget(field, row++, 1);
    }
    // The stock and the label button share a row: the page must fit a small main window.
    m_labelRow = new QHBoxLayout;
    m_labelRow->addWidget(m_lblStock, 1);
    // The label row goes under the fields in the value column, in the row after the six fields.
    fields->addLayout(m_labelRow, row++, 1);

    m_detailsTabs = new QTabWidget(page);
    m_detailsTabs->setObjectName(QStringLiteral("SSTab2"));
    m_detailsTabs->addTab(buildStockLinesTab(), QStringLiteral(" Stock Item Lines"));

    m_detailsTabs->addTab(buildMiscellaneousTab(), QStringLiteral("Miscellaneous"));
    m_detailsTabs->addTab(buildFilesTab(), QStringLiteral("Files / Attachements"));
    m_detailsTabs->addTab(buildImagesTab(), QStringLiteral("Images"));

    // The Label Print button prints a label for the stock id in panel 3.
    auto* label = new CandyButton(page);
    label->setObjectName(QStringLiteral("CandyButton5"));
    label->setCaption(QStringLiteral("     Label Print"));
    label->setMinimumWidth(label->sizeHint().width() + 40);
    connect(label, &CandyButton::Click, this, &frmStkItems::RptStockItemLabel_2);

    QWidget* stock = buildLocationsFrame(page);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    // The button is added here, after lblStock took stretch 1, so it sits at the right end of the
    // stock row.
    m_labelRow->addWidget(label);
    left->addWidget(stock, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    layout->addWidget(m_detailsTabs, 3);
    return page;
}

QWidget* frmStkItems::buildMiscellaneousTab()
{
    // Boxes made in the order they are shown, so Tab goes down the page.
    auto* misc = new QWidget;
    auto* logisticsCode = makeLineEdit(misc, QStringLiteral("txtLogisticsCode"));
    m_txtLogisticsLocation = makeLineEdit(misc, QStringLiteral("txtLogisticsLocation"));
    auto* dims = makeFrame(misc, QStringLiteral("Dimentions,Size and Weight"));
    m_txtWeight = makeLineEdit(dims, QStringLiteral("txtWeight"));
    m_txtNetWeight = makeLineEdit(dims, QStringLiteral("txtNetWeight"));
    auto* packing = makeLineEdit(dims, QStringLiteral("txtPacking"));
    m_txtDimW = makeLineEdit(dims, QStringLiteral("txtDimW"));
    m_txtDimD = makeLineEdit(dims, QStringLiteral("txtDimD"));
    m_txtDimH = makeLineEdit(dims, QStringLiteral("txtDimH"));
    auto* dimsGrid = new QGridLayout(dims);
    // addFieldRows fills rows 0 to 2 here, which is why the width, depth and height row goes in at
    // row 3.
    addFieldRows(dimsGrid, {{QStringLiteral("Weight (Kg)"), m_txtWeight},
                            {QStringLiteral("Net Weight (Kg)"), m_txtNetWeight},
                            {QStringLiteral("Packing"), packing}});
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(m_txtDimW);
    sizes->addWidget(m_txtDimD);
    sizes->addWidget(m_txtDimH);
    dimsGrid->addLayout(sizes, 3, 0, 1, 2);
    auto* miscGrid = new QGridLayout(misc);
    addFieldRows(miscGrid, {{QStringLiteral("Logistics Code"), logisticsCode},
                            {QStringLiteral("Location in Logistics"), m_txtLogisticsLocation}});
    // The frame takes row 2, under the two misc field rows, and the stretch on row 3 keeps
    // everything at the top.
    miscGrid->addWidget(dims, 2, 0, 1, 2);
    miscGrid->setRowStretch(3, 1);
    return misc;
}

QWidget* frmStkItems::buildFilesTab()
{
    auto* files = new QWidget;
    m_fileDescription = makeLineEdit(files, QStringLiteral("txtFileDescription"));
    m_certNumber = makeLineEdit(files, QStringLiteral("txtIntCertNumber"));
    m_certKind = new QComboBox(files);
    m_certKind->setObjectName(QStringLiteral("cmbCertKind"));
    m_certKind->addItems({QStringLiteral("1. FAA8130-3"), QStringLiteral("2. FAA8130-3 Dual"),
                          QStringLiteral("3. EASA Form 1"), QStringLiteral("4. CoC Manufacturer"),
                          QStringLiteral("5. CoC Supplier"), QStringLiteral("6. CoC Company"),
                          QStringLiteral("9. None!")});
    // No kind is preselected, so Command4_Click refuses a file while the combo text is empty.
    m_certKind->setCurrentIndex(-1);
    m_certDate = new DatePicker(files, QStringLiteral("DateApo"), QStringLiteral("dd/MM/yyyy - HH:mm:ss"));
    m_attachments = new ReportListView(files);
    m_attachments->setObjectName(QStringLiteral("lvFilePath"));
    // These seven columns line up with the cells that Command4_Click writes: an empty Id, the
    // stock id, the certificate number, the description, the date, the file name and the full
    // path.
    m_attachments->setColumns({{QStringLiteral("Id"), 0.06},
                               {QStringLiteral("stkID"), 0.08},
                               {QStringLiteral("Cert.Number"), 0.12},
                               {QStringLiteral("Description"), 0.2},
                               {QStringLiteral("Date"), 0.14},
                               {QStringLiteral("File Name"), 0.15},
                               {QStringLiteral("Path"), 0.25}});
    auto* addFiles = makeButton(files, QStringLiteral("Add Files"), QStringLiteral("Command4"));
    connect(addFiles, &QPushButton::clicked, this, &frmStkItems::Command4_Click);
    auto* filesGrid = new QGridLayout(files);
    addFieldRows(filesGrid, {{QStringLiteral("File Description"), m_fileDescription},
                             {QStringLiteral("Certification No"), m_certNumber},
                             {QStringLiteral("Certification Document"), m_certKind},
                             {QStringLiteral("Certification Date"), m_certDate}});
    // The button goes in row 4, after the four field rows, and the list takes row 5 across both
    // columns.
    filesGrid->addWidget(addFiles, 4, 1, Qt::AlignRight);
    filesGrid->addWidget(m_attachments, 5, 0, 1, 2);
    return files;
}

QWidget* frmStkItems::buildImagesTab()
{
    auto* images = new QWidget;
    // The model is parented to the form, not the tab. showPicture and addPictures work only
    // through it.
    m_pictureModel = new QStandardItemModel(this);
    m_pictureView = new QListView(images);
    m_pictureView->setObjectName(QStringLiteral("lrIduzaImages"));
    m_pictureView->setViewMode(QListView::IconMode);
    m_pictureView->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    m_pictureView->setResizeMode(QListView::Adjust);
    m_pictureView->setMovement(QListView::Static);
    m_pictureView->setSpacing(6);
    m_pictureView->setModel(m_pictureModel);
    auto* imageButtons = new QHBoxLayout;
    // The four buttons are wired from one table, and both "Images" and "Images2" go to
    // Command8_Click.
    for (auto [caption, name, slot] : {std::tuple{"Add Images", "Command9", &frmStkItems::Command9_Click},
                                       std::tuple{"Load", "Command10", &frmStkItems::Command10_Click},
                                       std::tuple{"Images", "Command8", &frmStkItems::Command8_Click},
                                       std::tuple{"Images2", "Command6", &frmStkItems::Command8_Click}}) {
        auto* b = makeButton(images, QString::fromLatin1(caption), QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        imageButtons->addWidget(b);
    }
    imageButtons->addStretch();
    auto* imagesLayout = new QVBoxLayout(images);
    imagesLayout->addWidget(m_pictureView, 1);
    imagesLayout->addLayout(imageButtons);
    return images;
}

QWidget* frmStkItems::buildSerialPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    // Two lists are built with the same five columns. They are known only by their object names,
    // since no member keeps them.
    for (const char* name : {"lvSerialNumber", "lvLotNumber"}) {
        auto* list = new ReportListView(page);
        list->setObjectName(QString::fromLatin1(name));
        list->setColumns({{QStringLiteral("Id"), 0.1},
                          {QStringLiteral("Cert.Number"), 0.2},
                          {QStringLiteral("Description"), 0.3},
                          {QStringLiteral("File Name"), 0.2},
                          {QStringLiteral("Path"), 0.2}});
        layout->addWidget(list);
    }
    return page;
}

QWidget* frmStkItems::buildTab3()
{
    auto* page = new QWidget;
    const QString tip = QStringLiteral("Double Click for Item Details - Right Click for other options");
    // The Lomag list shows m_lomagItems row for row, so a clicked row number indexes that vector
    // directly.
    m_lomag = new ReportListView(page);
    m_lomag->setObjectName(QStringLiteral("lvLomag"));
    m_lomag->setToolTip(tip);
    m_lomag->setColumns(lomagColumns());
    connect(m_lomag, &ReportListView::rowClicked, this, &frmStkItems::lvLomag_Click);
    connect(m_lomag, &ReportListView::rowDoubleClicked, this, &frmStkItems::lvLomag_DblClick);
    // The Escape list takes the matches for panel 4's part number that searchInEscape finds.
    m_escape = new ReportListView(page);
    m_escape->setObjectName(QStringLiteral("lvEscape"));
    m_escape->setToolTip(tip);
    m_escape->setColumns(escapeColumns());
    auto* load = makeButton(page, QStringLiteral("Load Lomag Items"), QStringLiteral("Command5"));
    auto* searchEsc = makeButton(page, QStringLiteral("Search in Esc"), QStringLiteral("Command7"));
    connect(load, &QPushButton::clicked, this, &frmStkItems::Command5_Click);
    connect(searchEsc, &QPushButton::clicked, this, &frmStkItems::Command7_Click);
    m_progress2 = new QProgressBar(page);
    m_progress2->setObjectName(QStringLiteral("ProgressBar2"));
    m_progress2->setTextVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(searchEsc);
    buttons->addWidget(m_progress2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_lomag, 3);
    layout->addLayout(buttons);
    layout->addWidget(m_escape, 1);
    return page;
}

bool frmStkItems::busy() const
{
    // This is true while the task bar runs a listing or a picture load.
    return m_task->busy();
}

QString frmStkItems::panelText(int panel) const
{
    // An out-of-range panel gives an empty string: panelText(0) and panelText(5) both return "".
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

void frmStkItems::setPanel(int panel, const QString& text)
{
    // There is no range check here, so callers must pass a panel from 1 to 4.
    m_panels[panel - 1]->setText(text);
}

bool frmStkItems::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool box = watched == m_partNumber || watched == m_description;
        // F5 searches from any of the three watched widgets. Return and Enter search only from the
        // two text boxes, so on the All Items box they keep their usual meaning.
        if (key == Qt::Key_F5 || (box && (key == Qt::Key_Return || key == Qt::Key_Enter))) {
            SearchStockItems();
            // Returning true consumes the key, so the box never also handles the search key
            // itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmStkItems::fill(const QString& statement, Fill kind, int attempt)
{
    // A listing asked for while any task runs is dropped without a message, so extra clicks on
    // Search, All or R do nothing.
    if (m_task->busy())
        return;
    // Every listing shows the quantity in stock: a whole listing with an empty
    // "Stock" column tells staff nothing.
    const bool withStock = true;
    // The task bar below moves while the rows are read; this one shows the count
    // read when the list is whole.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    // A long list is read away from the window, on a connection of its own: the
    // window keeps painting and the program answers meanwhile.
    const StockStore store = m_store;
    // The worker lambda captures the store copy, the statement and the flag by value, so it holds
    // no pointer to the form.
    m_task->run<data::Result<Listing>>(
        QStringLiteral("Reading the stock items"),
        [store, statement, withStock](WorkProgress& work) {
            return store.itemsApart(
                statement, withStock,
                [&work](int done, int) {
                    // The total is not known while reading, so 0 is passed and the step shows only
                    // the running count.
                    work.step(done, 0, QStringLiteral("Reading the stock items: %L1").arg(done));
                },
                [&work] { return work.cancelled(); });
        },
        [this, statement, kind, attempt](data::Result<Listing> listing) {
            // Stopped: the list shown before stays, as the message says.
            if (m_task->stopped()) {
                m_progress->setValue(0);
                m_context.services.dialogs.show(msg::workStopped(QStringLiteral("The list")));
                return;
            }
            showListing(std::move(listing), statement, kind, attempt);
        });
}

void frmStkItems::showListing(data::Result<Listing> listing, const QString& statement, Fill kind, int attempt)
{
    // The procedure name labels the trap's report, and for All and Random it also labels the
    // retry.
    const QString procedure = kind == Fill::Search ? QStringLiteral("SearchStockItems")
                              : kind == Fill::All  ? QStringLiteral("FillAllStockItems")
                                                   : QStringLiteral("FillRandomStockItems");
    // The list is cleared before the error test, so a failed read leaves it empty rather than
    // stale.
    m_items->listModel()->clear();
    if (!listing) {
        // A search is said once; "All" and "Random" are tried again, as always.
        if (kind == Fill::Search)
            m_trap.check(procedure, listing);
        else if (m_trap.again(procedure, listing.error(), attempt))
            fill(statement, kind, attempt + 1);
        return;
    }
    // The statement the store actually ran is kept in m_lastStatement.
    m_lastStatement = listing->statement;
    const int total = int(listing->rows.size());
    const bool empty = total == 0;
    setPanel(1, QStringLiteral("Records : ") + QString::number(total));
    m_progress->setMaximum(total);
    m_progress->setValue(total);
    // Random shows "total/total", for example "50/50". All shows the count beside panel 1, which
    // was just set, so 50 rows give "50 From Records : 50".
    if (kind == Fill::Random)
        m_progressLabel->setText(QStringLiteral("%1/%2").arg(total).arg(total));
    else if (kind == Fill::All)
        m_progressLabel->setText(QStringLiteral("%1 From %2").arg(total).arg(panelText(1)));
    m_items->listModel()->appendRows(std::move(listing->rows));
    m_items->fitColumnsToContents();
    AlternateBackground(m_items);
    // Only a search reports that no record matched. An empty All or Random listing is shown
    // quietly.
    if (empty && kind == Fill::Search)
        m_context.services.dialogs.show(msg::notMatchingRecords());
}

void frmStkItems::FillAllStockItems()
{
    fill(allItemsStatement(), Fill::All);
}

void frmStkItems::FillRandomStockItems()
{
    fill(randomItemsStatement(), Fill::Random);
}

void frmStkItems::SearchStockItems()
{
    // searchStatement takes the two boxes and the All Items state, and gives nothing when there is
    // nothing to search on.
    const auto statement = searchStatement({m_partNumber->text(), m_description->text(), m_allItems->isChecked()});
    if (!statement) {
        m_context.services.dialogs.show(msg::typeSomethingToSearch());
        return;
    }
    fill(*statement, Fill::Search);
}

void frmStkItems::chkAllItems_Click()
{
    const bool on = m_allItems->isChecked();
    // Both boxes get "Locked" first, whatever the state. When the box is unchecked they are
    // enabled again and emptied, and when it is checked they stay disabled with "Locked" showing,
    // which Command5_Click treats as no prefix.
    m_partNumber->setText(QStringLiteral("Locked"));
    m_description->setText(QStringLiteral("Locked"));
    m_partNumber->setEnabled(!on);
    m_description->setEnabled(!on);
    if (!on) {
        m_partNumber->clear();
        m_description->clear();
    }
}

void frmStkItems::lvListItems_Click(int row)
{
    // The row must lie inside the model, so -1 or a stale row number leaves the panels as they
    // were.
    if (row < 0 || row >= m_items->listModel()->rowCount())
        return;
    setPanel(2, m_items->listModel()->text(row, StockColumn::Id));
    // Panel 3 takes the stock id, and itemChosen and every store call about the current item read
    // it from there.
    setPanel(3, m_items->listModel()->text(row, StockColumn::StockId));
}

bool frmStkItems::itemChosen()
{
    // Any text in panel 3 counts as a chosen item. Clicking a Lomag row empties it again.
    if (!panelText(3).isEmpty())
        return true;
    m_context.services.dialogs.show(msg::chooseItemFirst());
    return false;
}

void frmStkItems::lvListItems_DblClick(int row)
{
    // The click handler runs first so the panels follow the double-clicked row even without a
    // single click before it.
    lvListItems_Click(row);
    if (!itemChosen())
        return;
    auto has = m_trap.check(QStringLiteral("lvListItems_DblClick"), m_store.hasDetails(panelText(3)));
    // A failed check has already been reported by the trap.
    if (!has)
        return;
    if (!*has) {
        m_context.services.dialogs.show(msg::hasNoRecords());
        return;
    }
    m_context.services.dialogs.show(msg::hasRecords());
    // After the has-records message, the details are read and shown on the details page.
    Check4ItemRecords();
}

void frmStkItems::Check4ItemRecords()
{
    if (!itemChosen())
        return;
    // The tab switches before the read, so the details page shows even when the read fails or
    // finds no row.
    m_pages->setCurrentIndex(DetailsPage);
    auto details = m_trap.check(QStringLiteral("Check4ItemRecords"), m_store.details(panelText(3)));
    // The outer test catches a failed read and the inner one an item with no details row, and in
    // both cases the fields keep what they held.
    if (!details || !*details)
        return;
    const ItemDetails& d = **details;
    m_txtPartNumber->setText(d.partNumber);
    m_txtDescription->setText(d.description);
    // The barcode box is emptied rather than filled from the details.
    m_txtBarcode->clear();
    m_txtTarrif->setText(d.tariff);
    m_txtECCN->setText(d.eccn);
    m_txtOrigin->setText(d.origin);
    m_txtLogisticsLocation->setText(d.location);
    // Only the first four of the eight line boxes are filled, so d.lines must hold at least four
    // entries.
    for (int i = 0; i < 4; ++i)
        m_stkLines[i]->setText(d.lines[i]);
    m_txtWeight->setText(d.weight);
    m_txtNetWeight->setText(d.netWeight);
    m_txtDimW->setText(d.width);
    m_txtDimD->setText(d.depth);
    m_txtDimH->setText(d.height);
    m_lblStock->setText(d.stock);
    // The stock figure shows green when inStock is set and red otherwise.
    m_lblStock->setStyleSheet(d.inStock ? QStringLiteral("color: rgb(0, 255, 0);")
                                        : QStringLiteral("color: rgb(255, 0, 0);"));
}

void frmStkItems::Search4Certs()
{
    if (!m_store.lomagConnected()) {
        m_context.services.dialogs.show(msg::warehouseNotConnected());
        return;
    }
    // Typed text counts only when it equals a listed note, ignoring case under MatchFixedString.
    // Text not in the list gives -1 and the user is asked to choose.
    const int note = m_notes->findText(m_notes->currentText(), Qt::MatchFixedString);
    if (note < 0) {
        m_context.services.dialogs.show(msg::chooseGoodsInNoteFirst());
        return;
    }
    // The note's id, kept as item data when the notes were loaded, selects the certificate lines.
    auto lines = m_trap.check(QStringLiteral("Search4Certs"), m_store.certificates(m_notes->itemData(note).toString()));
    if (!lines)
        return;
    // The list is cleared only after a good read, so a failed read keeps the last certificates on
    // screen.
    m_certificates->listModel()->clear();
    if (lines->empty()) {
        m_context.services.dialogs.show(msg::notMatchingRecords());
        return;
    }
    // Panel 1 and the search progress bar are shared with the item listing, so they now show the
    // certificate count.
    setPanel(1, QStringLiteral("Records : ") + QString::number(lines->size()));
    m_progress->setMaximum(int(lines->size()));
    m_progress->setValue(int(lines->size()));
    m_certificates->listModel()->appendRows(std::move(*lines));
    m_certificates->fitColumnsToContents();
}

void frmStkItems::showPicture(const QString& key, const QImage& image, const QString& caption)
{
    auto* item = new QStandardItem(QIcon(QPixmap::fromImage(image)), caption);
    // The full path stored under UserRole + 1 is the key that addPictures compares to find a
    // picture already shown.
    item->setData(key, Qt::UserRole + 1);
    item->setToolTip(key);
    item->setEditable(false);
    m_pictureModel->appendRow(item);
}

void frmStkItems::addMe(const QString& path)
{
    // A single path lets addPictures select the picture when it is already in the list.
    addPictures({path});
}

void frmStkItems::addPictures(const QStringList& paths)
{
    // A picture already shown is selected, not added again.
    QStringList toLoad;
    for (const QString& path : paths) {
        bool shown = false;
        for (int r = 0; r < m_pictureModel->rowCount() && !shown; ++r) {
            if (m_pictureModel->item(r)->data(Qt::UserRole + 1).toString() == path) {
                // Only a one-path request moves the selection, so loading an item's whole set does
                // not jump between pictures.
                if (paths.size() == 1)
                    m_pictureView->setCurrentIndex(m_pictureModel->index(r, 0));
                shown = true;
            }
        }
        // Duplicates within the request are dropped too: ["a", "a", "b"] with "b" already shown
        // loads just "a".
        if (!shown && !toLoad.contains(path))
            toLoad << path;
    }
    if (toLoad.isEmpty())
        return;
    // The pictures are read from the shared drives and scaled away from the
    // window: a large or broken file holds only its own place in the list.
    struct Loaded {
        QString path;
        bool missing = false;
        Thumbnail thumbnail;
    };
    // The drive mapper is copied for the worker, so the worker never reads it through the form.
    const PathMapper drives = m_context.drives();
    m_task->run<std::vector<Loaded>>(
        QStringLiteral("Loading the pictures"),
        [toLoad, drives](WorkProgress& progress) {
            std::vector<Loaded> loaded;
            for (const QString& path : toLoad) {
                // Cancelling stops before the next file, and the pictures loaded so far still
                // reach the completion.
                if (progress.cancelled())
                    break;
                // The step is reported before the file is read, so the done count is the number of
                // files finished.
                progress.step(int(loaded.size()), int(toLoad.size()), QStringLiteral("Loading the pictures: ") + path);
                Loaded one;
                one.path = path;
                // existing maps the stored path to a local one only when that file is there.
                if (const auto native = drives.existing(path))
                    one.thumbnail = makeThumbnail(*native, {}, [&] { return progress.cancelled(); });
                else
                    one.missing = true;
                loaded.push_back(std::move(one));
            }
            return loaded;
        },
        [this](std::vector<Loaded> loaded) {
            QStringList missing;
            QStringList notShown;
            for (const Loaded& one : loaded) {
                if (one.missing) {
                    missing << one.path;
                } else if (!one.thumbnail.ok()) {
                    notShown << one.path + QStringLiteral(" (") + one.thumbnail.problem + ')';
                } else {
                    // The caption is the text after the last slash of either kind. With no slash,
                    // -1 + 1 gives 0 and the whole path is shown. For example, "Z:\\a\\b.jpg"
                    // gives "b.jpg".
                    const qsizetype slash =
                        std::max(one.path.lastIndexOf(QLatin1Char('\\')), one.path.lastIndexOf(QLatin1Char('/')));
                    showPicture(one.path, one.thumbnail.image, one.path.mid(slash + 1));
                }
            }
            // Each kind of failure is named once, in one message listing all of its paths.
            if (!notShown.isEmpty())
                m_context.services.dialogs.show(msg::picturesNotShown(notShown));
            if (!missing.isEmpty())
                m_context.services.dialogs.show(msg::picturesMissing(missing));
            // The stopped message comes after the pictures that did load are in the list.
            if (m_task->stopped())
                m_context.services.dialogs.show(msg::workStopped(QStringLiteral("Loading the pictures")));
        });
}

void frmStkItems::Command9_Click()
{
    // One file is picked, starting in the program folder, with the filter list turned into this
    // desktop's form.
    const auto file = m_context.services.dialogs.openFile(QStringLiteral("Select Images"),
                                                          qtFilterOf(pictureFilterText()), m_context.programFolder);
    if (file)
        addMe(*file);
}

void frmStkItems::Command10_Click()
{
    if (!itemChosen())
        return;
    // The stored picture paths of the stock item in panel 3 go through the same duplicate check
    // and background load.
    auto paths = m_trap.check(QStringLiteral("Command10_Click"), m_store.picturePaths(panelText(3)));
    if (!paths)
        return;
    // The pictures that are there load; the missing and the unshowable ones are
    // named once.
    addPictures(*paths);
}

void frmStkItems::Command8_Click()
{
    // One fixed path goes through addMe, so a second click only selects it.
    addMe(QStringLiteral("Z:\\Warehouse\\Product Images\\AA48110-2.jpg"));
}

void frmStkItems::Command4_Click()
{
    // The file is picked first and the fields are checked only after it.
    const auto file = m_context.services.dialogs.openFile(QStringLiteral("Add Files"), QStringLiteral("All files (*)"));
    if (!file)
        return;
    // The certificate kind, description and number must all be set. The date always has a value
    // from its picker.
    if (m_certKind->currentText().isEmpty() || m_fileDescription->text().isEmpty() || m_certNumber->text().isEmpty()) {
        m_context.services.dialogs.show(msg::checkWhatIsMissing());
        return;
    }
    // The file name is split off the same way as a picture caption.
    const qsizetype slash = std::max(file->lastIndexOf(QLatin1Char('\\')), file->lastIndexOf(QLatin1Char('/')));
    ReportRow row;
    row.cells = {QString(),
                 panelText(3),
                 m_certNumber->text(),
                 m_fileDescription->text(),
                 m_certDate->dateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                 file->mid(slash + 1),
                 *file};
    // The row is only added to the attachments list; nothing is written to the store here.
    m_attachments->listModel()->appendRow(row);
}

void frmStkItems::RptStockItemLabel_2()
{
    if (!itemChosen())
        return;
    // The wait cursor covers only the store read, and it is restored before the result is tested,
    // so a failed read does not leave it showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto rows = m_trap.check(QStringLiteral("RptStockItemLabel_2"), m_store.labelRows(panelText(3)));
    QApplication::restoreOverrideCursor();
    if (!rows)
        return;
    // The label report file is taken from the Reports folder under the program folder.
    QString report = m_context.programFolder + QStringLiteral("\\Reports\\Labels\\lbl100x50.rpt");
    // The label rows are handed to the report runner with the table name that the report reads.
    reports::ReportRunner(m_context).PrintReport(report, QStringLiteral("dbo.zzTmpLabel"), QString(), std::move(*rows));
}

void frmStkItems::Command5_Click()
{
    if (!m_store.lomagConnected()) {
        m_context.services.dialogs.show(msg::warehouseNotConnected());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progress2->setMinimum(0);
    m_progress2->setValue(0);
    // The "Locked" text that chkAllItems_Click leaves gives an empty prefix, so with All Items
    // checked every Lomag item is asked for.
    const QString prefix = m_partNumber->text() == QLatin1String("Locked") ? QString() : m_partNumber->text();
    auto items = m_trap.check(QStringLiteral("Command5_Click"), m_store.lomagItems(prefix));
    QApplication::restoreOverrideCursor();
    if (!items)
        return;
    m_lomag->listModel()->clear();
    // The items are kept because lvLomag_Click, lvLomag_DblClick and the comparison window index
    // them by row, so the list must keep their order.
    m_lomagItems = std::move(*items);
    // Panel 1 is set before the empty test, so an empty result shows "Records : 0".
    setPanel(1, QStringLiteral("Records : ") + QString::number(m_lomagItems.size()));
    if (m_lomagItems.empty()) {
        m_context.services.dialogs.show(msg::notMatchingRecords());
        return;
    }
    m_progress2->setMaximum(int(m_lomagItems.size()));
    std::vector<ReportRow> rows;
    rows.reserve(m_lomagItems.size());
    for (size_t i = 0; i < m_lomagItems.size(); ++i)
        rows.push_back(lomagRow(m_lomagItems[i], int(i) + 1));
    m_lomag->listModel()->appendRows(std::move(rows));
    // Twelve columns: each as wide as its values, the list scrolls sideways.
    m_lomag->resizeColumnsToContents();
    m_progress2->setValue(int(m_lomagItems.size()));
}

void frmStkItems::lvLomag_Click(int row)
{
    // The row is checked against m_lomagItems, the vector the list was built from.
    if (row < 0 || row >= int(m_lomagItems.size()))
        return;
    // The chosen row goes into the shared state as well as the panels.
    m_context.state.selectedLomagRow = row;
    const QString part = m_lomagItems[size_t(row)].partNumber;
    setPanel(2, part);
    setPanel(3, QString()); // no stock item is current any more
    // Panel 4 gives searchInEscape its part number, and panel 2 shows the same part.
    setPanel(4, part);
    // The timer is made once and reused. It calls Command7_Click only after the system
    // double-click interval, so a double click can cancel that search.
    if (!m_lomagClick) {
        m_lomagClick = new QTimer(this);
        m_lomagClick->setSingleShot(true);
        connect(m_lomagClick, &QTimer::timeout, this, &frmStkItems::Command7_Click);
    }
    // start restarts a pending timer, so quick clicks on several rows search only for the last
    // one.
    m_lomagClick->start(QApplication::doubleClickInterval());
}

void frmStkItems::Command7_Click()
{
    searchInEscape(true);
}

// sayWhenNone decides only whether an empty result is reported, and both entry points share the
// trap name "Command7_Click".
void frmStkItems::searchInEscape(bool sayWhenNone)
{
    m_progress2->setMinimum(0);
    m_progress2->setValue(0);
    auto lines = m_trap.check(QStringLiteral("Command7_Click"), m_store.escapeMatches(panelText(4)));
    if (!lines)
        return;
    // The Escape list is cleared only after a good read, so a failed search keeps the last
    // matches.
    m_escape->listModel()->clear();
    setPanel(1, QStringLiteral("Records : ") + QString::number(lines->size()));
    if (lines->empty()) {
        if (sayWhenNone)
            m_context.services.dialogs.show(msg::notMatchingRecords());
        return;
    }
    m_progress2->setMaximum(int(lines->size()));
    m_progress2->setValue(int(lines->size()));
    m_escape->listModel()->appendRows(std::move(*lines));
    m_escape->fitColumnsToContents();
    AlternateBackground(m_lomag);
}

void frmStkItems::lvLomag_DblClick(int row)
{
    // The same range check as the click applies, so a stale row opens no comparison.
    if (row < 0 || row >= int(m_lomagItems.size()))
        return;
    // The click's search, without its box: the comparison says itself when the
    // item has no Escape match.
    if (m_lomagClick && m_lomagClick->isActive()) {
        // The pending click search is stopped and run at once, before the comparison opens.
        m_lomagClick->stop();
        searchInEscape(false);
    }
    m_context.state.selectedLomagRow = row;
    // Any earlier comparison is closed, so only one is open at a time.
    if (m_compare)
        m_compare->close();
    // The comparison gets the whole item vector and the row, not a copy of one item.
    m_compare = new frmItemsCompare(m_context, m_store, m_lomagItems, row, this);
    // A host window, when there is one, shows the comparison. Otherwise it is shown as a secondary
    // window of this form.
    if (m_context.host)
        m_context.host->showSecondary(m_compare, this);
    else
        showSecondaryWindow(m_compare, this);
}

} // namespace qnr::stock
