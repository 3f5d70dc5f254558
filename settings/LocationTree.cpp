/*
 * Keeps a location tree in a QStandardItemModel that fills as it is opened: a root, warehouses
 * under it, and locations under those. populate reads a node's children from the options store,
 * and addChildren records the new ones in m_pending. fetchMore turns pending rows into items a
 * batch at a time. LocationModel's canFetchMore and fetchMore let views pull the rest when they
 * expand. Keys pair a kind with an id and are spelt as the number plus a suffix. keys() maps each
 * id of a kind to its item; a null item means read but not yet in the model.
 */
#include "LocationTree.h"

#include <QStandardItemModel>

namespace qnr::settings {

// Reads only the leading digits of a key: "12IDLocation" gives 12, and an empty key or one
// starting with a letter gives 0.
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

namespace {

// These suffixes are what keyText writes and parseKey strips.
const QString kWarehouseSuffix = QStringLiteral("_LocationID");
const QString kLocationSuffix = QStringLiteral("IDLocation");

// A node of the tree gives its key, tag and image from what it is instead of
// values stored on each item: a long node's items are made in hundreds at a time,
// and the key text is only spelt out when someone asks for it.
class LocationItem : public QStandardItem {
public:
    // The key is optional: the root has none, and its KeyRole reads as an empty string.
    LocationItem(const QString& text, std::optional<LocationTree::Key> key, const QString& tag, const QString& image)
        : QStandardItem(text)
        , m_key(key)
        , m_tag(tag)
        , m_image(image)
    {
        setEditable(false);
    }

    QVariant data(int role) const override
    {
        // KeyRole is spelt from m_key on each call rather than stored on the item.
        switch (role) {
        case KeyRole:
            return m_key ? LocationTree::keyText(*m_key) : QString();
        case TagRole:
            return m_tag;
        case ImageRole:
            return m_image;
        default:
            return QStandardItem::data(role);
        }
    }
    // A type of its own, apart from plain QStandardItem.
    int type() const override { return UserType + 1; }

private:
    std::optional<LocationTree::Key> m_key;
    QString m_tag;
    QString m_image;
};

} // namespace

LocationTree::LocationTree(QStandardItemModel& model)
    : m_model(model)
{
}

std::optional<LocationTree::Key> LocationTree::parseKey(const QString& key)
{
    KeyKind kind;
    QStringView digits(key);
    // The warehouse suffix is checked first: "7_LocationID" is Warehouse 7, and "7IDLocation" is
    // Location 7. Any other ending yields no key.
    if (key.endsWith(kWarehouseSuffix)) {
        kind = KeyKind::Warehouse;
        digits.chop(kWarehouseSuffix.size());
    } else if (key.endsWith(kLocationSuffix)) {
        kind = KeyKind::Location;
        digits.chop(kLocationSuffix.size());
    } else {
        return std::nullopt;
    }
    // Only the spelling the tree itself makes: "012IDLocation" is no node's key.
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    // Any spelling other than QString::number's form of the same number is refused, so only
    // keyText's output parses.
    if (!ok || QString::number(number) != digits)
        return std::nullopt;
    return Key{kind, number};
}

QString LocationTree::keyText(Key key)
{
    // The inverse of parseKey: Warehouse 7 gives "7_LocationID".
    return QString::number(key.number) + (key.kind == KeyKind::Warehouse ? kWarehouseSuffix : kLocationSuffix);
}

QStandardItem* LocationTree::makeItem(std::optional<Key> key, const QString& text, const QString& tag,
                                      const QString& image)
{
    return new LocationItem(text, key, tag, image);
}

QStandardItem* LocationTree::addNode(QStandardItem* parent, std::optional<Key> key, const QString& text,
                                     const QString& tag, const QString& image)
{
    // After the children read before it, not among them.
    if (parent)
        fetchMore(parent, true);
    auto* item = makeItem(key, text, tag, image);
    if (parent)
        parent->appendRow(item);
    else
        m_model.appendRow(item);
    // Only keyed nodes are registered. insert replaces any item already held for the same id.
    if (key)
        keys(key->kind).insert(key->number, item);
    return item;
}

QStandardItem* LocationTree::createRoot()
{
    // The root's text and tag are both kRootTag, and populate recognises the root by that tag.
    return addNode(nullptr, std::nullopt, kRootTag, kRootTag, QStringLiteral("main"));
}

int LocationTree::addChildren(QStandardItem* node, Children children, const ChildKind& kind)
{
    // As many as the database counts, or nothing read: nothing to add.
    if (node->rowCount() + pendingChildren(node) == children.count || children.size() == 0)
        return 0;
    // Rows of an earlier read still waiting go in first; this read's new ones follow.
    fetchMore(node, true);
    QHash<qint64, QStandardItem*>& known = keys(kind.key);
    // Grown once: growing the table step by step costs more than the rest.
    known.reserve(known.size() + children.size());
    std::vector<int> fresh;
    fresh.reserve(size_t(children.size()));
    for (int i = 0; i < children.size(); ++i) {
        // Shown already: under this node (read before) or elsewhere (a location
        // that contains itself, a cycle). One look-up: a new key comes in as null.
        const qsizetype before = known.size();
        // operator[] adds a null entry only for an unseen id, so a larger size marks the child as
        // new. Duplicates and ids already shown are skipped.
        known[children.id(i)];
        if (known.size() != before)
            fresh.push_back(i);
    }
    const int added = int(fresh.size());
    if (added == 0)
        return 0;
    // Any earlier pending entry was fully flushed above, so replacing it loses nothing. The kind
    // is kept by pointer and must outlive the entry; populate's kinds are static.
    m_pending[node] = Pending{std::move(children), &kind, std::move(fresh), 0};
    // The first batch is added now; the rest waits for the model's fetchMore.
    fetchMore(node);
    return added;
}

int LocationTree::pendingChildren(const QStandardItem* node) const
{
    const auto found = m_pending.find(node);
    // Counts rows read but not yet made into items.
    return found == m_pending.end() ? 0 : int(found->second.rows.size() - found->second.next);
}

void LocationTree::fetchMore(QStandardItem* node, bool all)
{
    const auto found = m_pending.find(node);
    if (found == m_pending.end())
        return;
    Pending& pending = found->second;
    // Without all, at most kBatch more rows are added: with 5 left, end is min(5, next + kBatch).
    const size_t end = all ? pending.rows.size() : std::min(pending.rows.size(), pending.next + kBatch);
    QHash<qint64, QStandardItem*>& known = keys(pending.kind->key);
    // Added in one go: one insertion for the views, however many rows.
    QList<QStandardItem*> fresh;
    fresh.reserve(qsizetype(end - pending.next));
    for (; pending.next < end; ++pending.next) {
        const int row = pending.rows[pending.next];
        const Key key{pending.kind->key, pending.children.id(row)};
        auto* item = makeItem(key, pending.children.name(row), pending.kind->tag, pending.kind->image);
        // This replaces the null placeholder addChildren put in.
        known.insert(key.number, item);
        fresh << item;
    }
    // The entry is erased once every row is an item, so pendingChildren and canFetchMore report
    // zero.
    if (pending.next == pending.rows.size())
        m_pending.erase(found);
    if (!fresh.isEmpty())
        node->insertRows(node->rowCount(), fresh);
}

QStandardItem* LocationTree::find(const QString& key) const
{
    const auto parsed = parseKey(key);
    if (!parsed)
        return nullptr;
    const QHash<qint64, QStandardItem*>& known = keys(parsed->kind);
    const auto found = known.constFind(parsed->number);
    if (found == known.constEnd())
        return nullptr;
    // Non-null means the item is already in the model.
    if (*found)
        return *found;
    // Read but not in the model yet: its node's children come in whole.
    auto* self = const_cast<LocationTree*>(this);
    // Only pending lists of the same kind can hold the id; the scan is linear over what is left.
    for (auto& [node, pending] : self->m_pending) {
        if (pending.kind->key != parsed->kind)
            continue;
        for (size_t i = pending.next; i < pending.rows.size(); ++i) {
            if (pending.children.id(pending.rows[i]) == parsed->number) {
                // The whole node is flushed, not just the one row, so the children keep their read
                // order.
                self->fetchMore(const_cast<QStandardItem*>(node), true);
                return known.value(parsed->number);
            }
        }
    }
    return nullptr;
}

data::Result<int> LocationTree::populate(const OptionsStore& store, QStandardItem* node)
{
    // Static, so the pointers addChildren keeps in m_pending stay valid.
    static const ChildKind warehouse{KeyKind::Warehouse, kWarehouseTag, QStringLiteral("category")};
    static const ChildKind topLocation{KeyKind::Location, kSubLocationTag, QStringLiteral("equipment")};
    static const ChildKind childLocation{KeyKind::Location, kComponentTag, QStringLiteral("equipment")};
    if (!node)
        return 0;
    const QString tag = node->data(TagRole).toString();
    // The count already shown or pending is passed to each store call.
    const int shown = node->rowCount() + pendingChildren(node);
    data::Result<Children> children;
    const ChildKind* kind = nullptr;
    if (tag == kRootTag) {
        children = store.warehouses(shown);
        kind = &warehouse;
    } else if (tag == kWarehouseTag) {
        children = store.topLocations(nodeNumber(node->data(KeyRole).toString()), shown);
        kind = &topLocation;
    } else if (tag == kSubLocationTag || tag == kComponentTag) {
        // A location's children are read with the id of its warehouse ancestor and its own id.
        children = store.childLocations(warehouseId(node), nodeNumber(node->data(KeyRole).toString()), shown);
        kind = &childLocation;
    } else {
        return 0;
    }
    if (!children)
        return data::failure(children.error());
    return addChildren(node, std::move(*children), *kind);
}

qint64 LocationTree::warehouseId(const QStandardItem* node)
{
    // The search starts at the node itself, so a warehouse gives its own id. With no warehouse
    // ancestor, as for the root, it returns -1.
    for (const QStandardItem* n = node; n; n = n->parent())
        if (n->data(TagRole).toString() == kWarehouseTag)
            return nodeNumber(n->data(KeyRole).toString());
    return -1;
}

QStandardItem* LocationTree::addLocation(QStandardItem* parent, qint64 id, const QString& name)
{
    // Directly under a warehouse, the new node is a sub-location; anywhere else it is a component.
    // populate reads children the same way for both.
    const bool inWarehouse = parent->data(TagRole).toString() == kWarehouseTag;
    return addNode(parent, Key{KeyKind::Location, id}, name, inWarehouse ? kSubLocationTag : kComponentTag,
                   QStringLiteral("equipment"));
}

QString LocationTree::nodeInformation(const QStandardItem* node) const
{
    if (!node)
        return {};
    // The first child is only one already in the model; pending rows are counted in Children but
    // never named here.
    const QStandardItem* first = node->rowCount() > 0 ? node->child(0) : nullptr;
    // Index is 1-based; Key is 0 for the root, since its key text is empty.
    return QStringLiteral("Item = ") + node->text() + QStringLiteral(" Index = ") + QString::number(node->row() + 1) +
           QStringLiteral(" Key = ") + QString::number(nodeNumber(node->data(KeyRole).toString())) +
           QStringLiteral(" Children = ") + QString::number(node->rowCount() + pendingChildren(node)) +
           QStringLiteral(" Child = ") + (first ? first->text() : QString()) + QStringLiteral(" Tag= ") +
           node->data(TagRole).toString();
}

bool LocationModel::canFetchMore(const QModelIndex& parent) const
{
    const QStandardItem* node = itemFromIndex(parent);
    // True only while the node has rows read but not yet added; with no tree set, it is always
    // false.
    return m_tree && node && m_tree->pendingChildren(node) > 0;
}

void LocationModel::fetchMore(const QModelIndex& parent)
{
    if (QStandardItem* node = itemFromIndex(parent); m_tree && node) {
        // Called without all, so each expand adds the node's next batch of pending rows.
        m_tree->fetchMore(node);
    }
}

} // namespace qnr::settings
