#pragma once

#include <QModelIndex>
#include <QWidget>

class QAbstractItemModel;
class QComboBox;
class QIdentityProxyModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;

namespace qnr::settings {

// The options window's Warehouse Locations page, laid out: the tree of warehouses
// and their locations with its commands, and beside it the warehouse, main
// location, new location and position pages. The window connects the commands and
// fills the fields; the tree shows the desktop's pictures for its nodes and asks
// for a long node's next rows as they scroll into view.
class WarehouseLocationsPage : public QWidget {
    Q_OBJECT
public:
    enum InnerPage { Locations = 0, Main = 1, Sub = 2, Position = 3 };

    // `locations` is the tree's model, as the window keeps it.
    explicit WarehouseLocationsPage(QAbstractItemModel* locations, QWidget* parent = nullptr);

    // The tree's rows as the window's model has them, and back.
    QModelIndex toLocations(const QModelIndex& shown) const;
    QModelIndex fromLocations(const QModelIndex& node) const;

    QTreeView* explorer;
    QPushButton* build;
    QPushButton* fill;
    QPushButton* sample;
    QLineEdit* search;
    QPushButton* find;
    QPushButton* findExpand;
    QTabWidget* inner;
    // Locations
    QComboBox* warehouses;
    QLineEdit* address;
    QLineEdit* zip;
    QLineEdit* city;
    QLineEdit* country;
    QLineEdit* shortCode;
    QPushButton* update;
    // Main
    QComboBox* mainLocations;
    QLabel* mainLocationId;
    QLineEdit* mainDescription;
    QLineEdit* mainBarcode;
    QLineEdit* mainShortName;
    QPushButton* save;
    // Sub
    QLineEdit* subName;
    QLineEdit* subShortName;
    QLineEdit* subBarcode;
    QLineEdit* subDescription;
    QPushButton* addSub;
    // Position
    QLabel* nodeInformation;

private:
    QWidget* makeTreeSide();
    QWidget* makeLocationsPage();
    QWidget* makeMainPage();
    QWidget* makeSubPage();
    QWidget* makePositionPage();
    void fetchAtTheEnd(int scrolledTo);

    QIdentityProxyModel* m_icons;
};

} // namespace qnr::settings
