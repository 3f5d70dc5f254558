/*
 * Builds the documents browser: a title bar over five tabs (moves list, items, an empty
 * items-details page, details, counterparty) and a documents menu whose commands act on the
 * document last clicked in this window's list. A row click stores the row's MvId in m_document and
 * in the program-wide selected document, passes its LogId to the counterparty page and a caption
 * to the details page. Each menu command first checks m_document, then shows a page, opens the
 * account document, starts a CMR window or opens the document-path window. Signals from the
 * details page and the CMR window update matching list rows in place.
 */
#include "frmMoves.h"

#include "frmCMR1.h"

#include "CounterpartyPage.h"
#include "DocumentDetailsPage.h"
#include "DocumentItemsPage.h"
#include "DocumentRows.h"
#include "MovesListPage.h"

#include <FilePanel.h>
#include <ReportList.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qnr::documents {

frmMoves::frmMoves(AppContext& context, const DocumentStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_stores(stores)
    , m_trap(context.trap(QStringLiteral("frmMoves")))
{
    m_titleBar = setUpWorkingWindow(this, QStringLiteral("frmMoves"), QStringLiteral("Moves"), 14450, 9500,
                                    QStringLiteral("..:: Moves ::.."));

    // All four pages share this window's m_trap, so their failures are reported under the frmMoves
    // name.
    m_list = new MovesListPage(context, stores.moves, m_trap);
    m_items = new DocumentItemsPage(context, stores.moves, m_trap);
    m_details = new DocumentDetailsPage(context, stores, m_trap);
    m_counterpartyPage = new CounterpartyPage(context, stores.moves, m_trap);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    // Tabs are added in the order of the Page enum, because showPage and setTabEnabled use the
    // enum value as the tab index; inserting a tab elsewhere would shift every command to the
    // wrong page.
    m_pages->addTab(m_list, QStringLiteral("Document Moves Control"));
    m_pages->addTab(m_items, QStringLiteral("Document Items"));
    m_pages->addTab(new QWidget, QStringLiteral("Items Details"));
    m_pages->addTab(m_details, QStringLiteral(" Document Details"));
    m_pages->addTab(m_counterpartyPage, QStringLiteral("Tab 4"));
    buildMenu();

    connect(m_list, &MovesListPage::documentClicked, this, &frmMoves::lvEscMoves_Click);
    connect(m_list, &MovesListPage::documentDoubleClicked, this, &frmMoves::lvEscMoves_DblClick);
    // The page supplies the point where the documents menu pops up.
    connect(m_list, &MovesListPage::menuRequested, this, [this](const QPoint& at) { m_documentsMenu->popup(at); });
    // Once details are added for a document, its list rows lose their colour.
    connect(m_details, &DocumentDetailsPage::detailsAdded, this, &frmMoves::unmarkDocument);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_pages, 1);

    // These tabs stay disabled until a command calls showPage; no command here enables
    // ItemsDetails.
    for (Page page : {DocumentItems, ItemsDetails, Details})
        m_pages->setTabEnabled(page, false);
    // The lists, counterparties and carriers are filled once, when the window is built.
    m_list->FillMoves();
    m_list->FillDocuments();
    m_counterpartyPage->fillCounterparties();
    m_details->fillCarriers();
}

void frmMoves::buildMenu()
{
    m_documentsMenu = new QMenu(QStringLiteral("Documents"), this);
    m_documentsMenu->setObjectName(QStringLiteral("mnuDocuments"));
    // A null slot leaves the action unconnected, as for Account Balance below.
    auto add = [this](const QString& text, const QString& name, void (frmMoves::*slot)()) {
        QAction* action = m_documentsMenu->addAction(text);
        action->setObjectName(name);
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("&Show Document"), QStringLiteral("mnuShowDocument"), &frmMoves::mnuShowDocument_Click);
    m_documentsMenu->addSeparator();
    add(QStringLiteral("&Document Details"), QStringLiteral("mnuDocumentDetails"), &frmMoves::mnuDocumentDetails_Click);
    add(QStringLiteral("Document Items"), QStringLiteral("mnuDocumentItems"), &frmMoves::mnuDocumentItems_Click);
    m_documentsMenu->addSeparator();
    QAction* cmr = add(QStringLiteral("Print &CMR"), QStringLiteral("mnuPrintCMR"), &frmMoves::mnuPrintCMR_Click);
    // Print CMR is the menu's default action.
    m_documentsMenu->setDefaultAction(cmr);
    add(QStringLiteral("&Account Balance"), QStringLiteral("mnuAccountBalance"), nullptr);
    m_documentsMenu->addSeparator();
    add(QStringLiteral("Set Document &Path"), QStringLiteral("mnuSetDocumentPath"),
        &frmMoves::mnuSetDocumentPath_Click);
}

ReportListView* frmMoves::documentsList() const
{
    return m_list->documentsList();
}

QMenu* frmMoves::itemsMenu() const
{
    return m_items->itemsMenu();
}

const QString& frmMoves::currentCounterparty() const
{
    return m_counterpartyPage->counterparty();
}

QString frmMoves::lastStatement() const
{
    return m_list->lastStatement();
}

void frmMoves::lvEscMoves_Click(int row)
{
    // A row outside the model, such as -1, leaves the current selection unchanged.
    const ReportListModel* model = documentsList()->listModel();
    if (row < 0 || row >= model->rowCount())
        return;
    const QString logId = model->text(row, MovesColumn::LogId);
    const QString mvId = model->text(row, MovesColumn::MvId);
    m_document = mvId;
    m_context.state.selectedDocument = mvId;
    m_counterpartyPage->setCounterparty(logId);
    m_list->showSelection(logId, mvId);
    // The caption joins the trimmed Date, Doc, Number and Company texts with " - ", so the values
    // "A", "INV", "15" and "X" give "A - INV - 15 - X".
    m_details->setDocument(mvId, QStringList{model->text(row, MovesColumn::Date).trimmed(),
                                             model->text(row, MovesColumn::Doc).trimmed(),
                                             model->text(row, MovesColumn::Number).trimmed(),
                                             model->text(row, MovesColumn::Company).trimmed()}
                                     .join(QStringLiteral(" - ")));
}

void frmMoves::lvEscMoves_DblClick(int row)
{
    // A double click does everything a click does, then looks up the counterparty.
    lvEscMoves_Click(row);
    m_counterpartyPage->lookUp();
}

void frmMoves::unmarkDocument(const QString& mvId)
{
    // The document has its details now: no longer red.
    ReportListModel* model = documentsList()->listModel();
    // Each row with a matching MvId gets a default QColor, which clears its colour.
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->text(i, MovesColumn::MvId) == mvId)
            model->setRowColor(i, QColor());
}

void frmMoves::showPage(Page page)
{
    // The tab is enabled before it is made current, so a tab disabled at construction becomes
    // reachable.
    m_pages->setTabEnabled(page, true);
    m_pages->setCurrentIndex(page);
}

bool frmMoves::documentChosen()
{
    // The document clicked in this window's list (the program-wide value may still
    // hold one from a window closed before).
    if (!m_document.isEmpty())
        return true;
    m_context.services.dialogs.show(msg::selectDocumentFirst());
    return false;
}

void frmMoves::mnuShowDocument_Click()
{
    if (!documentChosen())
        return;
    const AttachedFiles& files = m_stores.accountFiles;
    // An empty result means the load failed and the trap has already dealt with it; otherwise it
    // holds a document that may itself be empty.
    auto document = m_trap.check(QStringLiteral("mnuShowDocument_Click"), files.loadAccountDocument(m_document));
    if (!document)
        return;
    // A missing document and a blank path both count as no account document.
    if (!*document || (*document)->path.trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::noAccountDocument());
        return;
    }
    openStoredFile((*document)->path, m_context.drives(), m_context.services);
}

void frmMoves::mnuDocumentItems_Click()
{
    if (!documentChosen())
        return;
    showPage(DocumentItems);
    // The page is shown first, then filled with the items of m_document.
    m_items->fill(m_document);
}

void frmMoves::mnuDocumentDetails_Click()
{
    if (!documentChosen())
        return;
    showPage(Details);
    m_details->LoadDetails();
}

void frmMoves::mnuPrintCMR_Click()
{
    if (!documentChosen())
        return;
    auto* cmr = new frmCMR1(m_context, m_stores);
    // If the CMR window cannot be filled from the document, it is deleted without being shown.
    if (!cmr->fillFromDocument(m_document)) {
        delete cmr;
        return;
    }
    connect(cmr, &frmCMR1::cmrPrinted, this, &frmMoves::markCmrPrinted);
    // With a host, the host shows the CMR window; without one, it is a top-level window that
    // deletes itself when closed.
    if (m_context.host) {
        m_context.host->showChild(cmr);
        return;
    }
    cmr->setAttribute(Qt::WA_DeleteOnClose);
    cmr->show();
}

void frmMoves::markCmrPrinted(const QString& mvId)
{
    ReportListModel* model = documentsList()->listModel();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->text(r, MovesColumn::MvId) == mvId)
            model->setText(r, MovesColumn::Cmr, QStringLiteral("Yes"));
}

void frmMoves::mnuSetDocumentPath_Click()
{
    if (!documentChosen())
        return;
    // Only one path window exists at a time. The QPointer becomes null when that window is
    // destroyed, so the next command makes a new one.
    if (m_docPath) {
        m_docPath->raise();
        m_docPath->activateWindow();
        return;
    }
    m_docPath = new frmDocPath(m_context, m_stores, this);
    if (m_context.host)
        m_context.host->showSecondary(m_docPath, this);
    else
        showSecondaryWindow(m_docPath, this);
}

} // namespace qnr::documents
