#pragma once

#include <QSize>

#include <QString>

class QWidget;

namespace qnr {

class VEXTitleBar;

// A working window's designed size in twips, which the main window uses when it
// opens the window (never larger than its own working area).
void setDesignedSize(QWidget* window, int widthTwips, int heightTwips);
// The size a window opens at, in pixels: its designed size (or, without one, the
// size it asks for), never smaller than its own minimum.
QSize openingSize(const QWidget* window);

// What every working window starts with: its object name, title, designed size
// and its title bar with the caption. Gives the title bar for the layout.
VEXTitleBar* setUpWorkingWindow(QWidget* window, const QString& name, const QString& title, int widthTwips,
                                int heightTwips, const QString& caption);

// Escape closes the window (its frame among the working windows, or itself),
// unless long work runs in it: then Escape stops the work. A list or popup that
// takes Escape itself (an open drop-down) gets it first.
void closeOnEscape(QWidget* window);

// A secondary window (a document's path, an item comparison) shown as a window
// of its own over `over`: its designed size (or its size hint) within the
// screen, centred over `over` and wholly on the screen; deleted when closed.
void showSecondaryWindow(QWidget* window, QWidget* over);

} // namespace qnr
