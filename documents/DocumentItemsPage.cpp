/*
 * Shows a document's item lines in a report list with a right-click menu. fill asks the moves
 * store for one document's lines and replaces the list with them. The menu's Resize action first
 * fits columns to their cells, then widens any column whose header text would not fit.
 */
#include "DocumentItemsPage.h"

#include "DocumentRows.h"
#include "MovesStore.h"

#include <ListUtilities.h>
#include <ReportList.h>

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace qnr::documents {

DocumentItemsPage::DocumentItemsPage(AppContext& context, const MovesStore& store, ProcedureTrap& trap, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(store)
    , m_trap(trap)
{
    m_items = new ReportListView(this);
    m_items->setObjectName(QStringLiteral("lvDocItemsDetails"));
    m_items->setContextMenuPolicy(Qt::CustomContextMenu);
    m_itemsMenu = new QMenu(QStringLiteral("Items"), this);
    m_itemsMenu->setObjectName(QStringLiteral("mnuItems"));
    m_itemsMenu->addAction(QStringLiteral("Items Details"))->setObjectName(QStringLiteral("mnuItemsDetails"));
    QAction* resize = m_itemsMenu->addAction(QStringLiteral("Resize"));
    resize->setObjectName(QStringLiteral("mnuResize"));
    connect(resize, &QAction::triggered, this, &DocumentItemsPage::mnuResize_Click);
    // The requested position is in viewport coordinates, so it is mapped from the viewport, not
    // from the list, before the menu pops up.
    connect(m_items, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_itemsMenu->popup(m_items->viewport()->mapToGlobal(at)); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_items);
}

void DocumentItemsPage::fill(const QString& mvId)
{
    auto lines = m_trap.check(QStringLiteral("mnuDocumentItems_Click"), m_store.items(mvId));
    // On a failed read the trap is consulted and the page returns before clearing, so the lines
    // already shown stay.
    if (!lines)
        return;
    m_items->listModel()->clear();
    m_items->setColumns(itemColumns());
    m_items->listModel()->appendRows(std::move(*lines));
    m_items->fitColumnsToContents();
}

void DocumentItemsPage::mnuResize_Click()
{
    LV_AutoSizeColumn(m_items);
    // Headers count too.
    QHeaderView* header = m_items->header();
    for (int c = 0; c < m_items->listModel()->columnCount(); ++c) {
        const int headerWidth =
            header->fontMetrics().horizontalAdvance(m_items->listModel()->headerData(c, Qt::Horizontal).toString()) +
            16;
        // This only widens a column: a header whose text measures 60 needs 76, so a section of 50
        // grows to 76 while a section of 90 stays as it is.
        if (header->sectionSize(c) < headerWidth)
            header->resizeSection(c, headerWidth);
    }
}

} // namespace qnr::documents
