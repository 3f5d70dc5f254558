#pragma once

#include "SystemFacts.h"
#include "WindowRegistry.h"

#include <AppContext.h>
#include <Connections.h>
#include <Services.h>
#include <Settings.h>

#include <functional>
#include <memory>
#include <QTextStream>

class QWidget;

namespace qnr {

// Start-up: Config.ini (written when missing), the settings, the connections, the
// first window. Owns what lives for the whole run.
class MainLibrary {
public:
    MainLibrary(Services services, QString programFolder, QTextStream& errorOutput, const WindowRegistry& windows,
                std::function<void()> endProgram = {});
    ~MainLibrary();

    // True when a window was shown and the event loop should run.
    bool Main();
    // Started from the desktop rather than a terminal: explanations that end the
    // program are shown in a message box as well as written to the error output.
    void setExplainInWindow(bool inWindow) { m_explainInWindow = inWindow; }

    const AppSettings& settings() const { return m_settings; }
    AppConnections& connections() { return *m_connections; }
    // The login or the connection settings window.
    QWidget* firstWindow() const { return m_firstWindow.get(); }

private:
    bool showLogin();
    AppContext& context();

    Services m_services;
    QString m_programFolder;
    QTextStream& m_errorOutput;
    const WindowRegistry& m_windows;
    std::function<void()> m_endProgram;
    bool m_explainInWindow = false;
    AppSettings m_settings;
    std::unique_ptr<AppConnections> m_connections;
    std::unique_ptr<ErrorLog> m_errorLog;
    AppState m_state;
    std::unique_ptr<AppContext> m_context;
    SystemNetworkFacts m_network;
    SystemKeyboardIndicators m_keyboard;
    std::unique_ptr<QWidget> m_firstWindow;
    std::unique_ptr<QWidget> m_mainWindow;
};

} // namespace qnr
