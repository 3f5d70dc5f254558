#pragma once

#include "MovesStore.h"
#include <AppContext.h>

#include <QWidget>

class QMenu;

namespace qnr {
class ReportListView;
}

namespace qnr::documents {

// Page "Document Items" of the documents browser: the item lines of a document.
class DocumentItemsPage : public QWidget {
    Q_OBJECT
public:
    DocumentItemsPage(AppContext& context, const MovesStore& store, ProcedureTrap& trap, QWidget* parent = nullptr);

    QMenu* itemsMenu() const { return m_itemsMenu; }
    void fill(const QString& mvId);

public Q_SLOTS:
    void mnuResize_Click();

private:
    AppContext& m_context;
    MovesStore m_store;
    ProcedureTrap& m_trap;
    ReportListView* m_items;
    QMenu* m_itemsMenu;
};

} // namespace qnr::documents
