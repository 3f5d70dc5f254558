/*
 * Helpers that give working and secondary windows their size, title bar and Escape handling. A
 * designed size in twips is stored as a dynamic property by setDesignedSize and turned into pixels
 * by openingSize. closeOnEscape makes Escape stop a busy TaskBar first and only otherwise close
 * the window. showSecondaryWindow turns a widget into a top-level window deleted on close. It
 * sizes and centres the window on the screen, then lets WindowMemory override that with a
 * remembered place before showing it.
 */
#include "WorkingWindow.h"

#include "Forms.h"
#include "TaskBar.h"
#include "WindowMemory.h"

#include <Twips.h>
#include <VEXTitleBar.h>

#include <QScreen>
#include <QShortcut>
#include <QSize>
#include <QVariant>
#include <QWidget>

namespace qnr {

void setDesignedSize(QWidget* window, int widthTwips, int heightTwips)
{
    // Kept on the widget itself; openingSize reads it back, and a widget without it keeps its size
    // hint.
    window->setProperty("qnrDesignedTwips", QSize(widthTwips, heightTwips));
}

QSize openingSize(const QWidget* window)
{
    QSize size = window->sizeHint();
    const QVariant designed = window->property("qnrDesignedTwips");
    if (designed.isValid()) {
        const QSize twips = designed.toSize();
        size = QSize(twipsToPixelsX(twips.width(), window), twipsToPixelsY(twips.height(), window));
    }
    // The result never drops below the minimum size hint, even when the designed twips convert to
    // less.
    return size.expandedTo(window->minimumSizeHint());
}

VEXTitleBar* setUpWorkingWindow(QWidget* window, const QString& name, const QString& title, int widthTwips,
                                int heightTwips, const QString& caption)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    setDesignedSize(window, widthTwips, heightTwips);
    auto* titleBar = new VEXTitleBar(window);
    titleBar->setCaption(caption);
    closeOnEscape(window);
    return titleBar;
}

void closeOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    // Fires only while the focus is inside this window, so each window's Escape handles only that
    // window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] {
        // The first busy TaskBar found gets stop and the window stays open; a second Escape once
        // the work has ended closes it.
        for (TaskBar* task : window->findChildren<TaskBar*>()) {
            if (task->busy()) {
                task->stop();
                return;
            }
        }
        closeWorkingWindow(window);
    });
}

void showSecondaryWindow(QWidget* window, QWidget* over)
{
    // Found by the object name that closeOnEscape gives its shortcut, so a window set up earlier
    // does not get a second one.
    if (!window->findChild<QShortcut*>(QStringLiteral("closeOnEscape")))
        closeOnEscape(window);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QScreen* screen = over ? over->screen() : window->screen();
    const QRect available = screen->availableGeometry();
    // Room for the frame the window manager adds.
    const QSize size = openingSize(window).boundedTo(available.size() - QSize(40, 60));
    window->resize(size);
    QRect placed(QPoint(), size);
    placed.moveCenter(over ? over->mapToGlobal(over->rect().center()) : available.center());
    // The max keeps the upper bound from falling below the lower one when the window is as wide as
    // the area, so clamp gets a valid range.
    placed.moveLeft(
        std::clamp(placed.left(), available.left(), std::max(available.left(), available.right() - size.width())));
    // The top stays at least 30 pixels below the area's top and the bottom at least 10 pixels
    // above its bottom, with the same max guard.
    placed.moveTop(std::clamp(placed.top(), available.top() + 30,
                              std::max(available.top() + 30, available.bottom() - 10 - size.height())));
    window->move(placed.topLeft());
    // Where the user left it last time, if they moved it.
    WindowMemory::restoreTopLevel(window, QStringLiteral("secondary/") + window->objectName());
    // Shown only after restoring, so a remembered maximized state is in place when the window
    // first appears.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace qnr
