#pragma once

#include "OptionsStore.h"

#include <optional>
#include <QHash>
#include <QStandardItemModel>
#include <QString>
#include <unordered_map>
#include <vector>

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
    // The node of a key; a child read but not yet in the model is brought in.
    QStandardItem* find(const QString& key) const;
    // "Item = ... Tag= ..." for the position page.
    QString nodeInformation(const QStandardItem* node) const;

    // A node of thousands of children gets them in the tree a batch at a time, as
    // they come into view: all are read, counted and checked at once, the items are
    // made when the view asks (fetchMore).
    static constexpr int kBatch = 100;
    // Children read but not in the model yet.
    int pendingChildren(const QStandardItem* node) const;
    // The node's next batch of children into the model; all of them with `all`.
    void fetchMore(QStandardItem* node, bool all = false);

    // What a node's key says: a warehouse ("12_LocationID") or a location
    // ("57IDLocation"), and its number. Keys are the number and the kind's suffix,
    // so the tree keeps them as numbers and spells them out for the items alone.
    enum class KeyKind { Warehouse, Location };
    struct Key {
        KeyKind kind;
        qint64 number;
    };
    static std::optional<Key> parseKey(const QString& key);
    static QString keyText(Key key);

private:
    // The kind of node a read makes.
    struct ChildKind {
        KeyKind key;
        QString tag;
        QString image;
    };
    QStandardItem* addNode(QStandardItem* parent, std::optional<Key> key, const QString& text, const QString& tag,
                           const QString& image);
    int addChildren(QStandardItem* node, Children children, const ChildKind& kind);
    QStandardItem* makeItem(std::optional<Key> key, const QString& text, const QString& tag, const QString& image);
    QHash<qint64, QStandardItem*>& keys(KeyKind kind)
    {
        return kind == KeyKind::Warehouse ? m_warehouseKeys : m_locationKeys;
    }
    const QHash<qint64, QStandardItem*>& keys(KeyKind kind) const
    {
        return kind == KeyKind::Warehouse ? m_warehouseKeys : m_locationKeys;
    }

    struct Pending {
        Children children;
        const ChildKind* kind = nullptr;
        std::vector<int> rows; // not shown before, in the order read
        size_t next = 0;
    };

    QStandardItemModel& m_model;
    // Every key shown or read, by kind; null for a child not in the model yet.
    QHash<qint64, QStandardItem*> m_warehouseKeys;
    QHash<qint64, QStandardItem*> m_locationKeys;
    std::unordered_map<const QStandardItem*, Pending> m_pending;
};

// The model of a locations tree: asks its tree for the next batch of a node's
// children when a view scrolls to them.
class LocationModel : public QStandardItemModel {
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;
    void setTree(LocationTree* tree) { m_tree = tree; }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    LocationTree* m_tree = nullptr;
};

} // namespace qnr::settings
