#include "LocationTree.h"

#include <QStandardItemModel>

namespace qnr::settings {

qint64 nodeNumber(const QString& key)
{
    qint64 number = 0;
    for (const QChar c : key) {
        if (!c.isDigit())
            break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

LocationTree::LocationTree(QStandardItemModel& model)
    : m_model(model)
{
}

QStandardItem* LocationTree::addNode(QStandardItem* parent, const QString& key, const QString& text, const QString& tag,
                                     const QString& image)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(key, KeyRole);
    item->setData(tag, TagRole);
    item->setData(image, ImageRole);
    if (parent)
        parent->appendRow(item);
    else
        m_model.appendRow(item);
    if (!key.isEmpty())
        m_keys.insert(key, item);
    return item;
}

QStandardItem* LocationTree::createRoot()
{
    return addNode(nullptr, QString(), kRootTag, kRootTag, QStringLiteral("main"));
}

int LocationTree::addChildren(QStandardItem* node, const Children& children, const QString& suffix, const QString& tag,
                              const QString& image)
{
    if (node->rowCount() == children.count || children.rows.empty())
        return 0;
    // Added in one go: one insertion for the views, however many rows.
    QList<QStandardItem*> fresh;
    for (const ChildRow& row : children.rows) {
        const QString key = row.id + suffix;
        // Shown already: under this node (read before) or elsewhere (a location
        // that contains itself, a cycle).
        if (m_keys.contains(key))
            continue;
        auto* item = new QStandardItem(row.name);
        item->setEditable(false);
        item->setData(key, KeyRole);
        item->setData(tag, TagRole);
        item->setData(image, ImageRole);
        m_keys.insert(key, item);
        fresh << item;
    }
    if (!fresh.isEmpty())
        node->insertRows(node->rowCount(), fresh);
    return int(fresh.size());
}

data::Result<int> LocationTree::populate(const OptionsStore& store, QStandardItem* node)
{
    if (!node)
        return 0;
    const QString tag = node->data(TagRole).toString();
    if (tag == kRootTag) {
        auto children = store.warehouses();
        if (!children)
            return data::failure(children.error());
        return addChildren(node, *children, QStringLiteral("_LocationID"), kWarehouseTag, QStringLiteral("category"));
    }
    if (tag == kWarehouseTag) {
        auto children = store.topLocations(nodeNumber(node->data(KeyRole).toString()));
        if (!children)
            return data::failure(children.error());
        return addChildren(node, *children, QStringLiteral("IDLocation"), kSubLocationTag, QStringLiteral("equipment"));
    }
    if (tag == kSubLocationTag || tag == kComponentTag) {
        auto children = store.childLocations(warehouseId(node), nodeNumber(node->data(KeyRole).toString()));
        if (!children)
            return data::failure(children.error());
        return addChildren(node, *children, QStringLiteral("IDLocation"), kComponentTag, QStringLiteral("equipment"));
    }
    return 0;
}

qint64 LocationTree::warehouseId(const QStandardItem* node)
{
    for (const QStandardItem* n = node; n; n = n->parent())
        if (n->data(TagRole).toString() == kWarehouseTag)
            return nodeNumber(n->data(KeyRole).toString());
    return -1;
}

QStandardItem* LocationTree::addLocation(QStandardItem* parent, qint64 id, const QString& name)
{
    const bool inWarehouse = parent->data(TagRole).toString() == kWarehouseTag;
    return addNode(parent, QString::number(id) + QStringLiteral("IDLocation"), name,
                   inWarehouse ? kSubLocationTag : kComponentTag, QStringLiteral("equipment"));
}

QString LocationTree::nodeInformation(const QStandardItem* node)
{
    if (!node)
        return {};
    const QStandardItem* first = node->rowCount() > 0 ? node->child(0) : nullptr;
    return QStringLiteral("Item = ") + node->text() + QStringLiteral(" Index = ") + QString::number(node->row() + 1) +
           QStringLiteral(" Key = ") + QString::number(nodeNumber(node->data(KeyRole).toString())) +
           QStringLiteral(" Children = ") + QString::number(node->rowCount()) + QStringLiteral(" Child = ") +
           (first ? first->text() : QString()) + QStringLiteral(" Tag= ") + node->data(TagRole).toString();
}

} // namespace qnr::settings
