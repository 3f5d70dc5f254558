#pragma once

#include "OptionsStore.h"

#include <QHash>
#include <QString>

class QStandardItem;
class QStandardItemModel;

namespace qnr::settings {

// The data of a node of the locations tree.
enum LocationRole { KeyRole = Qt::UserRole + 1, TagRole, ImageRole };

inline const QString kRootTag = QStringLiteral("Warehouse Locations");
inline const QString kWarehouseTag = QStringLiteral("WHLocation");
inline const QString kSubLocationTag = QStringLiteral("SubLocation");
inline const QString kComponentTag = QStringLiteral("component");

// The number of a node: the value of the leading digits of its key (12_LocationID
// gives 12, 57IDLocation gives 57); 0 for none.
qint64 nodeNumber(const QString& key);

// The warehouses and their storage locations as a tree that grows as it is
// clicked: a node's children are read when it is clicked and their number in the
// database differs from the number shown. Keys are unique in the whole tree: a
// location that would appear a second time (a location that contains itself, a
// cycle) is shown once. Nothing is ever removed.
class LocationTree {
public:
    explicit LocationTree(QStandardItemModel& model);

    QStandardItemModel& model() const { return m_model; }

    // A root node "Warehouse Locations"; a second one when called again.
    QStandardItem* createRoot();
    // Reads the node's children by its tag; gives how many nodes were added.
    data::Result<int> populate(const OptionsStore& store, QStandardItem* node);
    // The number of the nearest "WHLocation" node at or above the node; -1 for none.
    static qint64 warehouseId(const QStandardItem* node);
    // A location added under the node (a warehouse or a location) as the tree would
    // have read it.
    QStandardItem* addLocation(QStandardItem* parent, qint64 id, const QString& name);
    QStandardItem* find(const QString& key) const { return m_keys.value(key); }
    // "Item = ... Tag= ..." for the position page.
    static QString nodeInformation(const QStandardItem* node);

private:
    QStandardItem* addNode(QStandardItem* parent, const QString& key, const QString& text, const QString& tag,
                           const QString& image);
    int addChildren(QStandardItem* node, const Children& children, const QString& suffix, const QString& tag,
                    const QString& image);

    QStandardItemModel& m_model;
    QHash<QString, QStandardItem*> m_keys;
};

} // namespace qnr::settings
