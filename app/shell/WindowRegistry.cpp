/*
 * Keeps window factories by name and builds a window on request, returning null for unknown names.
 */
#include "WindowRegistry.h"

#include <QWidget>

namespace qnr {

void WindowRegistry::add(const QString& name, Factory factory)
{
    // A second add with the same name replaces the first factory.
    m_factories.insert(name, std::move(factory));
}

QWidget* WindowRegistry::create(const QString& name, AppContext& context) const
{
    const auto factory = m_factories.constFind(name);
    return factory == m_factories.cend() ? nullptr : (*factory)(context);
}

QStringList WindowRegistry::names() const
{
    QStringList list = m_factories.keys();
    // Sorted because the hash gives its keys in no fixed order.
    list.sort();
    return list;
}

QStringList windowsStillToBuild()
{
    return {};
}

} // namespace qnr
