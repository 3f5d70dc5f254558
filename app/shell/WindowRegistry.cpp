#include "WindowRegistry.h"

#include <VEXTitleBar.h>

#include <QSize>
#include <QVariant>
#include <QWidget>

namespace qnr {

void WindowRegistry::add(const QString& name, Factory factory)
{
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
    list.sort();
    return list;
}

QStringList windowsStillToBuild()
{
    return {};
}

void setDesignedSize(QWidget* window, int widthTwips, int heightTwips)
{
    window->setProperty("qnrDesignedTwips", QSize(widthTwips, heightTwips));
}

VEXTitleBar* setUpWorkingWindow(QWidget* window, const QString& name, const QString& title, int widthTwips,
                                int heightTwips, const QString& caption)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    setDesignedSize(window, widthTwips, heightTwips);
    auto* titleBar = new VEXTitleBar(window);
    titleBar->setCaption(caption);
    return titleBar;
}

} // namespace qnr
