#include "UiDriver.h"

#include <ReportList.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>

namespace qnr::test {

bool showActive(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 5000);
}

void click(QWidget* widget)
{
    // The press goes to the widget under the pointer, as a real one does: in an
    // editable combo box that is its edit field.
    QPoint centre = widget->rect().center();
    // A check box or option button reacts on its box and caption only, not on the
    // blank space a layout gives it beyond them.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        centre.setX(std::min(centre.x(), 8));
    QWidget* target = widget->childAt(centre);
    if (!target)
        target = widget;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, centre));
}

static QPoint rowPoint(ReportListView* list, int row)
{
    list->scrollTo(list->listModel()->index(row, 2));
    // A visible column: the key columns are a pixel wide.
    for (int c = 0; c < list->listModel()->columnCount(); ++c) {
        const QRect r = list->visualRect(list->listModel()->index(row, c));
        if (r.width() > 4)
            return r.center();
    }
    return list->visualRect(list->listModel()->index(row, 0)).center();
}

void clickRow(ReportListView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
}

void doubleClickRow(ReportListView* list, int row)
{
    const QPoint at = rowPoint(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

bool trigger(QMenu* menu, const QString& actionName)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == actionName) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void typeInto(QWidget* widget, const QString& text)
{
    widget->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(widget, text);
}

void pressTab(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
}

} // namespace qnr::test
