#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace qnr {
class ReportListView;
}

namespace qnr::test {

// Driving windows as a user does: mouse clicks on the widgets found by object
// name, keys into the focused widget.

// Shows the window and waits until it is the active window (focus works then).
bool showActive(QWidget* window);
// A left click in the middle of the widget.
void click(QWidget* widget);
// A click and a double click on a row of a report list.
void clickRow(ReportListView* list, int row);
void doubleClickRow(ReportListView* list, int row);
// Runs the menu entry with that object name, as a click on it would.
bool trigger(QMenu* menu, const QString& actionName);
// Gives the widget the focus as a click would, then types the text.
void typeInto(QWidget* widget, const QString& text);
// Tab from the focused widget.
void pressTab(QWidget* window);

} // namespace qnr::test
