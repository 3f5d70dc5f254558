/*
 * Declares the options window, which keeps its own copy of the OptionsStore, owns a LocationTree
 * and holds the widgets of its pages, with accessors for the tabs, trees and models. The slots are
 * the handlers for the buttons, combos and tree, connected when the pages are built.
 */
#pragma once

#include "LocationTree.h"
#include "OptionsStore.h"
#include "WarehouseLocationsPage.h"

#include <AppContext.h>

#include <memory>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTreeView;

namespace qnr::settings {

// Options - settings: the company's warehouses with their short codes, the main
// locations, and the tree of storage locations under each warehouse, grown as it
// is clicked, to which locations can be added.
class frmOptions : public QWidget {
    Q_OBJECT
public:
    // Indexes of the outer tabs that have content; 2 and 3 are the blank tabs.
    enum Page { CompanySettings = 0, WarehouseLocations = 1, Quotation = 4, Printers = 5 };
    using InnerPage = WarehouseLocationsPage::InnerPage;
    // The inner tab indexes again, so the window's code can use them unqualified.
    static constexpr InnerPage Locations = WarehouseLocationsPage::Locations;
    static constexpr InnerPage Main = WarehouseLocationsPage::Main;
    static constexpr InnerPage Sub = WarehouseLocationsPage::Sub;
    static constexpr InnerPage Position = WarehouseLocationsPage::Position;

    frmOptions(AppContext& context, const OptionsStore& store, QWidget* parent = nullptr);
    ~frmOptions() override;

    QTabWidget* pages() const { return m_pages; }
    // innerPages and explorer go through m_warehouse, which is set while the constructor builds
    // the pages.
    QTabWidget* innerPages() const { return m_warehouse->inner; }
    QTreeView* explorer() const { return m_warehouse->explorer; }
    QTreeView* sampleTree() const { return m_sample; }
    QStandardItemModel* locations() const { return m_locations; }
    QStandardItemModel* samples() const { return m_samples; }
    LocationTree& tree() { return *m_tree; }

public Q_SLOTS:
    void Command9_Click();
    void tvwExplorer_NodeClick(const QModelIndex& index);
    void cmbWHLocations_LostFocus();
    void cmdWHLocUpdate_Click();
    void cmbMainLocations_LostFocus();
    void Command8_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void cmdSubAdd_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCompanyPage();
    QWidget* buildWarehousePage();
    QWidget* buildQuotationPage();
    QWidget* buildPrintersPage();
    QStandardItem* sampleNode(QStandardItem* parent, const QString& key, const QString& text);
    void search(bool expand);

    AppContext& m_context;
    // The window's error trap, through which store calls are checked or retried.
    ProcedureTrap m_trap;
    // A copy of the store passed to the constructor.
    OptionsStore m_store;
    QTabWidget* m_pages;
    QStandardItemModel* m_locations;
    // Owned here; the location model is given a pointer to it in the constructor.
    std::unique_ptr<LocationTree> m_tree;
    WarehouseLocationsPage* m_warehouse;
    QTreeView* m_sample;
    QStandardItemModel* m_samples;
    QString m_loadedShortCode; // as the chosen warehouse had it when shown or last saved here
};

} // namespace qnr::settings
