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

QStandardItem* LocationTree::makeItem(const QString& key, const QString& text, const QString& tag, const QString& image)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(key, KeyRole);
    item->setData(tag, TagRole);
    item->setData(image, ImageRole);
    return item;
}

QStandardItem* LocationTree::addNode(QStandardItem* parent, const QString& key, const QString& text, const QString& tag,
                                     const QString& image)
{
    // After the children read before it, not among them.
    if (parent)
        fetchMore(parent, true);
    auto* item = makeItem(key, text, tag, image);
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
    if (node->rowCount() + pendingChildren(node) == children.count || children.rows.empty())
        return 0;
    Pending& pending = m_pending[node];
    const size_t before = pending.rows.size();
    pending.suffix = suffix;
    pending.tag = tag;
    pending.image = image;
    // Grown once: growing a hash of strings step by step costs more than the rest.
    m_keys.reserve(m_keys.size() + qsizetype(children.rows.size()));
    pending.rows.reserve(before + children.rows.size());
    for (const ChildRow& row : children.rows) {
        // Shown already: under this node (read before) or elsewhere (a location
        // that contains itself, a cycle). One look-up: a new key comes in as null.
        const qsizetype known = m_keys.size();
        m_keys[row.id + suffix];
        if (m_keys.size() == known)
            continue;
        pending.rows.push_back(row);
    }
    const int added = int(pending.rows.size() - before);
    fetchMore(node);
    return added;
}

int LocationTree::pendingChildren(const QStandardItem* node) const
{
    const auto found = m_pending.find(node);
    return found == m_pending.end() ? 0 : int(found->second.rows.size() - found->second.next);
}

void LocationTree::fetchMore(QStandardItem* node, bool all)
{
    const auto found = m_pending.find(node);
    if (found == m_pending.end())
        return;
    Pending& pending = found->second;
    const size_t end = all ? pending.rows.size() : std::min(pending.rows.size(), pending.next + kBatch);
    // Added in one go: one insertion for the views, however many rows.
    QList<QStandardItem*> fresh;
    fresh.reserve(qsizetype(end - pending.next));
    for (; pending.next < end; ++pending.next) {
        const ChildRow& row = pending.rows[pending.next];
        const QString key = row.id + pending.suffix;
        auto* item = makeItem(key, row.name, pending.tag, pending.image);
        m_keys.insert(key, item);
        fresh << item;
    }
    if (pending.next == pending.rows.size())
        m_pending.erase(found);
    if (!fresh.isEmpty())
        node->insertRows(node->rowCount(), fresh);
}

QStandardItem* LocationTree::find(const QString& key) const
{
    const auto found = m_keys.constFind(key);
    if (found == m_keys.constEnd())
        return nullptr;
    if (*found)
        return *found;
    // Read but not in the model yet: its node's children come in whole.
    auto* self = const_cast<LocationTree*>(this);
    for (auto& [node, pending] : self->m_pending) {
        for (size_t i = pending.next; i < pending.rows.size(); ++i) {
            if (pending.rows[i].id + pending.suffix == key) {
                self->fetchMore(const_cast<QStandardItem*>(node), true);
                return m_keys.value(key);
            }
        }
    }
    return nullptr;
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

QString LocationTree::nodeInformation(const QStandardItem* node) const
{
    if (!node)
        return {};
    const QStandardItem* first = node->rowCount() > 0 ? node->child(0) : nullptr;
    return QStringLiteral("Item = ") + node->text() + QStringLiteral(" Index = ") + QString::number(node->row() + 1) +
           QStringLiteral(" Key = ") + QString::number(nodeNumber(node->data(KeyRole).toString())) +
           QStringLiteral(" Children = ") + QString::number(node->rowCount() + pendingChildren(node)) +
           QStringLiteral(" Child = ") + (first ? first->text() : QString()) + QStringLiteral(" Tag= ") +
           node->data(TagRole).toString();
}

bool LocationModel::canFetchMore(const QModelIndex& parent) const
{
    const QStandardItem* node = itemFromIndex(parent);
    return m_tree && node && m_tree->pendingChildren(node) > 0;
}

void LocationModel::fetchMore(const QModelIndex& parent)
{
    if (QStandardItem* node = itemFromIndex(parent); m_tree && node) {
        m_tree->fetchMore(node);
    }
}

} // namespace qnr::settings
