#pragma once

#include <AppContext.h>
#include <ReportData.h>

#include <functional>
#include <QHash>
#include <QStringList>

class QWidget;

namespace qnr {

// The working windows the ribbon opens, by their names, and the computations
// the subsystems offer to reports. Each subsystem registers its own windows in
// one function (registerDocumentWindows, ...); registerAllWindows calls them all.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*(AppContext&)>;

    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const { return m_factories.contains(name); }
    // Null for a name nobody registered.
    QWidget* create(const QString& name, AppContext& context) const;
    QStringList names() const;

    reports::ReportProviders& reports() { return m_reports; }
    const reports::ReportProviders& reports() const { return m_reports; }

private:
    QHash<QString, Factory> m_factories;
    reports::ReportProviders m_reports;
};

// Windows the ribbon names that are not part of the program yet.
QStringList windowsStillToBuild();

} // namespace qnr
