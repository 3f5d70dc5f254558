#pragma once

#include <optional>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace qnr {

// Where the user left each window and how wide they made a list's columns,
// from one start to the next: kept per user in their configuration folder
// (Windows.ini beside Config.ini, never in it). Nothing is kept until a file
// is set (tests that do not ask for it leave no trace).
class WindowMemory {
public:
    static void setFile(const QString& path);
    static QString file();

    // A window's place and size (in its parent's coordinates for a working
    // window, on the desktop for a top-level one) and whether it was maximized.
    struct Place {
        QRect geometry;
        bool maximized = false;
    };
    static std::optional<Place> place(const QString& window);
    static void setPlace(const QString& window, const Place& place);

    static QList<int> columnWidths(const QString& list);
    static void setColumnWidths(const QString& list, const QList<int>& widths);

    // The geometry moved and shrunk into `available`, wholly inside it.
    static QRect within(QRect geometry, const QRect& available);

    // For a top-level window (the main window, a secondary window): put back
    // where it was, within the screen, and remembered when it closes.
    static void restoreTopLevel(QWidget* window, const QString& name);
    static void rememberTopLevel(QWidget* window, const QString& name);
};

} // namespace qnr
