/*
 * Serves as the program's main frame. Ribbon clicks go through openChild, which makes each named
 * window once through the injected factory and brings it forward on a later click. place sizes
 * each new sub-window to its designed size, centres it, then moves it to the geometry WindowMemory
 * kept for it, and rememberPlace saves the geometry again when the window closes or the program
 * ends. One application-wide event filter watches every Insert, Caps Lock and Num Lock key, the
 * closing of sub-windows, and the status bar's first paint, which triggers the network query.
 * Closing the frame calls the end-program callback.
 */
#include "MDIForm1.h"

#include "About.h"
#include "Artwork.h"
#include "KeyboardHabits.h"
#include "MainMenu.h"
#include "RBXRibbon.h"
#include "WindowMemory.h"
#include "WorkingWindow.h"

#include <Formatting.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace qnr {

MDIForm1::MDIForm1(const AppSettings& settings, const QString& userName, NetworkFacts& network,
                   const KeyboardIndicators& keyboard, const Clock& clock, WindowFactory windows,
                   std::function<void()> endProgram, QWidget* parent)
    : QMainWindow(parent)
    , m_endProgram(std::move(endProgram))
    , m_network(network)
    , m_keyboard(keyboard)
    , m_time(clock)
    , m_windows(std::move(windows))
    , m_ribbon(new RBXRibbon(this))
    , m_area(new QMdiArea(this))
    , m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(mainWindowCaption());
    m_area->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_area);
    setMenuWidget(m_ribbon);

    // The theme is set on the ribbon before applyThemeToFrame, because that method reads its
    // background and colour from the ribbon.
    m_theme = kStartTheme;
    m_ribbon->setTheme(m_theme);
    applyThemeToFrame();
    m_ribbon->setImageList(ribbonImageList());
    m_ribbon->setButtonCenter(false);
    fillMainRibbon(*m_ribbon);
    connect(m_ribbon, &RBXRibbon::ButtonClick, this, &MDIForm1::RBXRibbon1_ButtonClick);
    buildStatusBar(settings, userName);

    // Called once now so the clock and key panels are filled before the timer's first tick a
    // second later.
    refreshClockAndKeys();
    connect(m_clock, &QTimer::timeout, this, &MDIForm1::refreshClockAndKeys);
    m_clock->start(1000);
    // Installed on the application rather than on the window, so key presses in any widget reach
    // eventFilter; the destructor removes it again.
    qApp->installEventFilter(this);
    qApp->installEventFilter(new KeyboardHabits(this));
    // Never larger than the screen's working area, whatever the scale factor;
    // where the user left it last time.
    QSize size(1100, 760);
    // For example, with an available area of 1280×720 the bound is 1264×672, so the window opens
    // at 1100×672.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(size);
    // Restoring runs after the default size is set, so a remembered geometry overrides it and a
    // missing one leaves the default.
    WindowMemory::restoreTopLevel(this, QStringLiteral("MDIForm1"));
}

MDIForm1::~MDIForm1()
{
    qApp->removeEventFilter(this);
}

void MDIForm1::buildStatusBar(const AppSettings& settings, const QString& userName)
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panels 1 to 5 (date, time, CAPS, NUM, INS) keep their natural width; panels 6 to 11 share
    // the remaining width. m_panels is 0-based, so Panel1 is m_panels[0].
    for (int i = 1; i <= 11; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setContentsMargins(4, 0, 4, 0);
        bar->addPermanentWidget(panel, (i >= 6) ? 1 : 0);
        m_panels << panel;
    }
    m_panels[2]->setText(QStringLiteral("CAPS"));
    m_panels[3]->setText(QStringLiteral("NUM"));
    m_panels[4]->setText(QStringLiteral("INS"));
    m_panels[5]->setText(QStringLiteral("User: ") + userName);
    m_panels[6]->setText(QStringLiteral("Terminal: ") + settings.vOffice.TermId);
    m_panels[7]->setText(QStringLiteral("SQL Server: ") + settings.vOffice.TermServer);
    // The three network panels get their values later, in askNetworkFacts.
    m_panels[8]->setText(QStringLiteral("Intenet: "));
    m_panels[9]->setText(QStringLiteral("WAN IP: "));
    m_panels[10]->setText(QStringLiteral("LAN IP: "));
    // The network is asked once the window has painted (or after half a second
    // when it is not shown): the interfaces and the internet check take
    // milliseconds the first sight of the window should not wait for.
    QTimer::singleShot(500, this, &MDIForm1::askNetworkFacts);

    // About (F1, or the button at the status bar's end): no ribbon button changes.
    auto* about = new QToolButton(bar);
    about->setObjectName(QStringLiteral("cmdAbout"));
    about->setText(QStringLiteral("?"));
    about->setToolTip(QStringLiteral("About QuinorAIS (F1)"));
    about->setAutoRaise(true);
    bar->addPermanentWidget(about);
    connect(about, &QToolButton::clicked, this, &MDIForm1::showAbout);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // An application-wide context makes F1 work in any of the program's windows, not only when the
    // frame has focus.
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &MDIForm1::showAbout);
}

QString MDIForm1::panelText(int panel) const
{
    // Numbers outside 1 to 11 give an empty string rather than an index error.
    return (panel >= 1 && panel <= m_panels.size()) ? m_panels[panel - 1]->text() : QString();
}

QMdiSubWindow* MDIForm1::subWindow(const QString& windowName) const
{
    // The values are QPointers, so a sub-window that has closed and been deleted yields null.
    return m_open.value(windowName);
}

QWidget* MDIForm1::openWindow(const QString& windowName)
{
    return openChild(windowName, false);
}

void MDIForm1::showChild(QWidget* window)
{
    // Windows shown here are not entered in m_open, so showing the same kind twice adds two
    // sub-windows.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    place(sub, window);
    m_area->setActiveSubWindow(sub);
}

void MDIForm1::showSecondary(QWidget* window, QWidget* over)
{
    // Without an owner window, the secondary window is placed over the main frame.
    showSecondaryWindow(window, over ? over : this);
}

void MDIForm1::showAbout()
{
    // m_about is a QPointer that becomes null once the dialog deletes itself on closing, so a new
    // box is made next time; while it is open, the existing box is raised.
    if (m_about) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    m_about = new frmAbout(m_programFolder, this);
    m_about->setAttribute(Qt::WA_DeleteOnClose);
    m_about->show();
}

void MDIForm1::applyThemeToFrame()
{
    m_area->setBackground(QBrush(m_ribbon->LoadBackground()));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_ribbon->BackColor());
    setPalette(pal);
}

void MDIForm1::RBXRibbon1_ButtonClick(const QString& id, const QString&)
{
    const MenuButton* button = menuButton(id);
    if (!button)
        return;
    switch (button->action) {
    case MenuAction::Open:
        openChild(button->window, false);
        break;
    case MenuAction::OpenThemed:
        openChild(button->window, true);
        break;
    case MenuAction::ChangeTheme:
        // Each press moves the ribbon and the frame on to the next theme; windows already open
        // keep the background they were given.
        m_theme = nextTheme(m_theme);
        m_ribbon->setTheme(m_theme);
        m_ribbon->Refresh();
        applyThemeToFrame();
        break;
    case MenuAction::Exit:
        // close() runs closeEvent, which ends the program.
        close();
        break;
    case MenuAction::None:
        break;
    }
}

QWidget* MDIForm1::openChild(const QString& windowName, bool themed)
{
    // A closed window leaves a null QPointer under its name, so this test fails, a new window is
    // made, and insert replaces the stale entry.
    if (QMdiSubWindow* open = m_open.value(windowName)) {
        open->showNormal();
        m_area->setActiveSubWindow(open);
        open->raise();
        return open->widget();
    }
    // A missing factory or a name the factory does not know gives null, and nothing is added to
    // the area.
    QWidget* window = m_windows ? m_windows(windowName) : nullptr;
    if (!window)
        return nullptr;
    if (themed) {
        QPalette pal = window->palette();
        pal.setBrush(QPalette::Window, QBrush(m_ribbon->LoadBackground()));
        window->setPalette(pal);
        // The Window brush of the palette is painted only when the widget fills its own
        // background.
        window->setAutoFillBackground(true);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_open.insert(windowName, sub);
    place(sub, window);
    return window;
}

void MDIForm1::place(QMdiSubWindow* sub, QWidget* window)
{
    // The sub-window is shown first so it has a frame; the frame's size is the sub-window's size
    // minus the widget's, and it is kept at zero or more.
    sub->show();
    // The designed size, never larger than the working area nor smaller than the
    // window's own minimum, centred in the area; the user may then resize or
    // maximize it as they like.
    QSize size = openingSize(window);
    const QSize frame = (sub->size() - window->size()).expandedTo(QSize(0, 0));
    const QSize area = m_area->viewport()->size();
    // Example: designed 800×600 with a 10×30 frame in a 1000×500 area gives 810×630, bounded to
    // 810×500, which is moved to (95, 0).
    size = (size + frame).boundedTo(area);
    sub->resize(size);
    sub->move(std::max(0, (area.width() - size.width()) / 2), std::max(0, (area.height() - size.height()) / 2));
    // Where the user left it last time, within the working area as it is now.
    const QString name = window->objectName();
    // The key is "main/" plus the widget's object name; the kept size is grown to the window's
    // minimum and then fitted into the area as it is now, since the screen may be smaller than
    // last time.
    if (const auto kept = WindowMemory::place(QStringLiteral("main/") + name)) {
        QRect geometry = kept->geometry;
        geometry.setSize(geometry.size().expandedTo(window->minimumSizeHint() + frame));
        geometry = WindowMemory::within(geometry, QRect(QPoint(0, 0), area));
        sub->resize(geometry.size());
        sub->move(geometry.topLeft());
        if (kept->maximized)
            sub->showMaximized();
    }
    // The filter catches this sub-window's Close event so its place is saved.
    sub->installEventFilter(this);
}

void MDIForm1::rememberPlace(QMdiSubWindow* sub)
{
    // Without an object name, the key would be only "main/" and would be shared by every unnamed
    // window, so such windows are not remembered.
    if (!sub->widget() || sub->widget()->objectName().isEmpty())
        return;
    const bool maximized = sub->isMaximized();
    // A maximized window stores its normal geometry, so the next opening has a usable size to
    // return to.
    WindowMemory::setPlace(QStringLiteral("main/") + sub->widget()->objectName(),
                           {maximized ? sub->normalGeometry() : sub->geometry(), maximized});
}

void MDIForm1::refreshClockAndKeys()
{
    const QDateTime now = m_time.now();
    m_panels[0]->setText(formatDate(now.date()));
    m_panels[1]->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    // A key state the desktop cannot report shows the panel disabled, with a tooltip that explains
    // why.
    auto show = [](QLabel* panel, std::optional<bool> on) {
        panel->setEnabled(on.value_or(false));
        panel->setToolTip(on ? QString() : QStringLiteral("not reported by this desktop"));
    };
    show(m_panels[2], m_keyboard.capsLock());
    show(m_panels[3], m_keyboard.numLock());
    // Insert mode is not read from the system; eventFilter toggles it on each press.
    m_panels[4]->setEnabled(m_insert);
}

void MDIForm1::askNetworkFacts()
{
    // Both the half-second timer and the first status bar paint call this, and the flag makes only
    // the first call count.
    if (m_networkAsked)
        return;
    m_networkAsked = true;
    m_panels[8]->setText(QStringLiteral("Intenet: ") +
                         (m_network.internetConnected() ? QStringLiteral("True") : QStringLiteral("False")));
    // Filled in when the page answers.
    m_network.wanIp(this,
                    [this](const QString& address) { m_panels[9]->setText(QStringLiteral("WAN IP: ") + address); });
    m_panels[10]->setText(QStringLiteral("LAN IP: ") + m_network.lanIp());
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_networkAsked && event->type() == QEvent::Paint && watched == statusBar())
        QMetaObject::invokeMethod(this, &MDIForm1::askNetworkFacts, Qt::QueuedConnection);
    // Only sub-windows of this frame's area are remembered; other Close events pass untouched.
    if (event->type() == QEvent::Close)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub->mdiArea() == m_area)
            rememberPlace(sub);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // An unaccepted key travels up to the parents: count each press once.
        if (event != m_lastInsert) {
            m_lastInsert = event;
            m_insert = !m_insert;
            m_panels[4]->setEnabled(m_insert);
        }
    } else if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // Cleared on release, so the next press counts even if Qt reuses the same address for it.
        m_lastInsert = nullptr;
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock ||
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_NumLock)
            QTimer::singleShot(50, this, &MDIForm1::refreshClockAndKeys);
    }
    // The base filter does not consume the event, so every event still reaches its target.
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // The program ends with its windows open: each is remembered where it is.
    for (QMdiSubWindow* sub : m_area->subWindowList())
        rememberPlace(sub);
    // Open windows are not asked; the program ends at once.
    event->accept();
    // The callback is optional; without one, the frame only closes.
    if (m_endProgram)
        m_endProgram();
}

} // namespace qnr
