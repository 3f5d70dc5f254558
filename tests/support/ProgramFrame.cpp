#include "ProgramFrame.h"

#include "UiDriver.h"

#include <MainMenu.h>
#include <RBXRibbon.h>

#include <QMdiSubWindow>
#include <QtTest>

namespace qnr::test {

ProgramFrame::ProgramFrame(bool files)
    : WindowSession(300, 200, files)
{
    main = std::make_unique<MDIForm1>(
        settings, QStringLiteral("Tomrik"), network, keyboard, fakes.clock,
        [this](const QString& name) { return registry.create(name, *context); }, [] {});
    context->host = main.get();
    // What the registered windows offer reports, as the program has it.
    context->reportProviders = &registry.reports();
}

bool ProgramFrame::show()
{
    return showActive(main.get());
}

QWidget* ProgramFrame::openFromRibbon(const QString& buttonId, const QString& windowName)
{
    RBXRibbon* ribbon = main->ribbon();
    const MenuButton* button = menuButton(buttonId);
    if (!button)
        return nullptr;
    // The tab of the button's category comes to the front first.
    for (const QString& tab :
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}) {
        if (!ribbon->buttonRects(buttonId).isEmpty())
            break;
        QTest::mouseClick(ribbon, Qt::LeftButton, {}, ribbon->tabRect(tab).center());
    }
    const QList<QRect> rects = ribbon->buttonRects(buttonId);
    if (rects.isEmpty())
        return nullptr;
    QTest::mouseClick(ribbon, Qt::LeftButton, {}, rects.first().center());
    QMdiSubWindow* sub = subWindow(windowName);
    if (!sub)
        return nullptr;
    // A child that never shows is found as missing by the caller's next look.
    if (!QTest::qWaitForWindowExposed(sub))
        qWarning("%s was not exposed", qPrintable(windowName));
    return sub->widget();
}

QMdiSubWindow* ProgramFrame::subWindow(const QString& windowName) const
{
    return main->subWindow(windowName);
}

} // namespace qnr::test
