#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace qnr {

// Calls `handler` when the keyboard focus leaves `widget` for another widget of the
// program: by Tab, a click elsewhere, or a shortcut. Opening the widget's own list
// or a message box (the window losing activation) is no leaving. For an editable
// combo box the combo itself holds the focus; its edit field never sees it go.
void onFocusLeft(QWidget* widget, std::function<void()> handler);

// Calls `action` when Return (or Enter) is pressed in `box`: a search box's
// default action. It runs once the box has had the key (a type-ahead combo has
// completed its text by then).
void onReturn(QWidget* box, std::function<void()> action);

// Return or Enter alone (the keypad's too), pressed, not repeated.
bool isPlainReturn(const QKeyEvent& key);

} // namespace qnr
