#pragma once

#include <AppContext.h>

#include <functional>
#include <QHash>
#include <QStringList>

class QWidget;

namespace qnr {

class VEXTitleBar;

// The working windows the ribbon opens, by their names. Each subsystem registers
// its own windows in one function (registerDocumentWindows, ...); main() calls
// them all.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*(AppContext&)>;

    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const { return m_factories.contains(name); }
    // Null for a name nobody registered.
    QWidget* create(const QString& name, AppContext& context) const;
    QStringList names() const;

private:
    QHash<QString, Factory> m_factories;
};

// Windows the ribbon names that are not part of the program yet.
QStringList windowsStillToBuild();

// A working window's designed size in twips, which the main window uses when it
// opens the window (never larger than its own working area).
void setDesignedSize(QWidget* window, int widthTwips, int heightTwips);

// What every working window starts with: its object name, title, designed size
// and its title bar with the caption. Gives the title bar for the layout.
VEXTitleBar* setUpWorkingWindow(QWidget* window, const QString& name, const QString& title, int widthTwips,
                                int heightTwips, const QString& caption);

} // namespace qnr
