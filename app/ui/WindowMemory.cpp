/*
 * Keeps window places and list column widths in an INI file whose path setFile records once. Each
 * read or write opens a fresh QSettings on that path and does nothing when no path is set. Window
 * places go under "windows/<name>/geometry" and "windows/<name>/maximized", and widths under
 * "columns/<list>". restoreTopLevel attaches a TopLevelWatch, which calls rememberTopLevel when
 * the window gets its close event. It then applies any stored place, moved onto a screen by
 * within.
 */
#include "WindowMemory.h"

#include <memory>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace qnr {

namespace {

// A function-local static shared by every call, so the path set by setFile is the one each later
// open sees.
QString& memoryFile()
{
    static QString path;
    return path;
}

// A new QSettings per call; QSettings writes its changes out when it is destroyed, here at the end
// of the calling function.
std::unique_ptr<QSettings> open()
{
    if (memoryFile().isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(memoryFile(), QSettings::IniFormat);
}

// The name is taken by value so replace changes only the copy: "a\b" becomes "a_b", while "/" is
// left as a group separator.
QString key(QString name)
{
    // QSettings reads "/" as a group: a list "frmMoves/lvMoves" is kept under its window.
    return name.replace(QLatin1Char('\\'), QLatin1Char('_'));
}

// Remembers a top-level window's place when it closes.
class TopLevelWatch : public QObject {
public:
    // Parented to the window, so the watch is deleted along with it.
    TopLevelWatch(QWidget* window, QString name)
        : QObject(window)
        , m_window(window)
        , m_name(std::move(name))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close)
            WindowMemory::rememberTopLevel(m_window, m_name);
        // The base class returns false, so the close event still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    QString m_name;
};

} // namespace

void WindowMemory::setFile(const QString& path)
{
    memoryFile() = path;
}

QString WindowMemory::file()
{
    return memoryFile();
}

std::optional<WindowMemory::Place> WindowMemory::place(const QString& window)
{
    auto settings = open();
    if (!settings)
        return std::nullopt;
    const QRect geometry = settings->value(QStringLiteral("windows/%1/geometry").arg(key(window))).toRect();
    // A missing value gives an invalid rect; that, or one under 40 pixels in either direction,
    // counts as no stored place.
    if (!geometry.isValid() || geometry.width() < 40 || geometry.height() < 40)
        return std::nullopt;
    return Place{geometry, settings->value(QStringLiteral("windows/%1/maximized").arg(key(window))).toBool()};
}

void WindowMemory::setPlace(const QString& window, const Place& place)
{
    auto settings = open();
    // An invalid geometry is not written, so an earlier stored place survives.
    if (!settings || !place.geometry.isValid())
        return;
    settings->setValue(QStringLiteral("windows/%1/geometry").arg(key(window)), place.geometry);
    settings->setValue(QStringLiteral("windows/%1/maximized").arg(key(window)), place.maximized);
}

QList<int> WindowMemory::columnWidths(const QString& list)
{
    auto settings = open();
    if (!settings)
        return {};
    QList<int> widths;
    // A missing key gives an empty list; entries that are not numbers become 0 through toInt.
    for (const QVariant& v : settings->value(QStringLiteral("columns/%1").arg(key(list))).toList())
        widths << v.toInt();
    return widths;
}

void WindowMemory::setColumnWidths(const QString& list, const QList<int>& widths)
{
    auto settings = open();
    if (!settings)
        return;
    QVariantList values;
    for (int w : widths)
        values << w;
    settings->setValue(QStringLiteral("columns/%1").arg(key(list)), values);
}

// Size first, then edges: with available 0,0 1920x1040, a 400x300 rect at x 1800 has its right
// edge at 2199, so moveRight(1919) puts its left at 1520.
QRect WindowMemory::within(QRect geometry, const QRect& available)
{
    geometry.setSize(geometry.size().boundedTo(available.size()));
    if (geometry.right() > available.right())
        geometry.moveRight(available.right());
    if (geometry.bottom() > available.bottom())
        geometry.moveBottom(available.bottom());
    if (geometry.left() < available.left())
        geometry.moveLeft(available.left());
    if (geometry.top() < available.top())
        geometry.moveTop(available.top());
    return geometry;
}

void WindowMemory::restoreTopLevel(QWidget* window, const QString& name)
{
    // Installed even when nothing is stored, so the first close of a new window records its place.
    window->installEventFilter(new TopLevelWatch(window, name));
    const auto kept = place(name);
    if (!kept)
        return;
    // The screen the window was on, or the one it is on now when that one is gone.
    QScreen* screen = QGuiApplication::screenAt(kept->geometry.center());
    if (!screen)
        screen = window->screen();
    const QRect geometry = within(kept->geometry, screen->availableGeometry());
    window->resize(geometry.size());
    window->move(geometry.topLeft());
    // Maximized after the move, so the normal geometry stays the stored one for when the user
    // restores the window.
    if (kept->maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void WindowMemory::rememberTopLevel(QWidget* window, const QString& name)
{
    const bool maximized = window->isMaximized();
    // For a maximized window the normal geometry is kept, so the next start opens at the user's
    // unmaximized size; an invalid one falls back to the current geometry.
    QRect geometry = maximized ? window->normalGeometry() : window->geometry();
    if (!geometry.isValid())
        geometry = window->geometry();
    setPlace(name, {geometry, maximized});
}

} // namespace qnr
