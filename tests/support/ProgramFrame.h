#pragma once

#include "WindowSession.h"

#include <MDIForm1.h>
#include <SystemFacts.h>
#include <WindowRegistry.h>

#include <memory>

class QMdiSubWindow;

namespace qnr::test {

class QuietNetwork : public NetworkFacts {
public:
    bool internetConnected() override { return true; }
    void wanIp(QObject* context, std::function<void(const QString&)> done) override
    {
        QMetaObject::invokeMethod(
            context, [done] { done(QStringLiteral("203.0.113.7")); }, Qt::QueuedConnection);
    }
    QString lanIp() override { return QStringLiteral("192.168.1.10"); }
};

class NoKeyboardIndicators : public KeyboardIndicators {
public:
    std::optional<bool> capsLock() const override { return false; }
    std::optional<bool> numLock() const override { return true; }
};

// The program as a user meets it after the login: the main window with its ribbon
// on the demo databases, the windows of the registry opening from the ribbon.
class ProgramFrame : public WindowSession {
public:
    // With `files`, the demo's certificate PDFs and pictures are on its drives.
    explicit ProgramFrame(bool files = false);

    WindowRegistry registry;
    QuietNetwork network;
    NoKeyboardIndicators keyboard;
    std::unique_ptr<MDIForm1> main;

    // Shows the main window and waits until it is active.
    bool show();
    // Clicks the ribbon button (switching to its tab first) and gives the window it
    // opened, or null.
    QWidget* openFromRibbon(const QString& buttonId, const QString& windowName);
    QMdiSubWindow* subWindow(const QString& windowName) const;
};

} // namespace qnr::test
