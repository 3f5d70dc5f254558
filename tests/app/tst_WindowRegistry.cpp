#include "AllWindows.h"
#include "MainMenu.h"
#include "WindowRegistry.h"

#include <QtTest>

using namespace qnr;

// Every ribbon button that opens a window finds it in the registry the program
// builds, or the window is on the list of those still to be built.
class tst_WindowRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRibbonWindowResolves();
};

void tst_WindowRegistry::everyRibbonWindowResolves()
{
    WindowRegistry registry;
    registerAllWindows(registry);
    const QStringList pending = windowsStillToBuild();
    QStringList opened;
    for (const MenuButton& button : mainMenuButtons()) {
        if (button.action != MenuAction::Open && button.action != MenuAction::OpenThemed)
            continue;
        opened << button.window;
        QVERIFY2(registry.contains(button.window) != pending.contains(button.window),
                 qPrintable(button.window + " must be registered or pending, not both"));
    }
    // Nothing registered that the ribbon does not open, nothing pending that it does not name.
    for (const QString& name : registry.names())
        QVERIFY2(opened.contains(name), qPrintable(name));
    for (const QString& name : pending)
        QVERIFY2(opened.contains(name), qPrintable(name));
}

QTEST_GUILESS_MAIN(tst_WindowRegistry)
#include "tst_WindowRegistry.moc"
