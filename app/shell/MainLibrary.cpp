/*
 * Starts the program: Main makes sure Config.ini exists, reads it, opens the database connections
 * and picks the first window, which is the login, the connection settings, or no window with an
 * explanation on the error output. After a successful login, a main frame is built whose window
 * factory asks the registry for windows and gives each one the same AppContext. That context is
 * made on the first window request and keeps its host pointer from then on. The destructor drops
 * the windows before the connections and the error log go.
 */
#include "MainLibrary.h"

#include "frmLogin.h"
#include "frmSqlConnection.h"
#include "MDIForm1.h"
#include "WindowMemory.h"

#include <AppInfo.h>
#include <Messages.h>

#include <QDir>
#include <QWidget>

namespace qnr {

// The error log is written to ErrorLog.txt in the program folder, the same file the About box's
// diagnostics read.
MainLibrary::MainLibrary(Services services, QString programFolder, QTextStream& errorOutput,
                         const WindowRegistry& windows, std::function<void()> endProgram)
    : m_services(services)
    , m_programFolder(std::move(programFolder))
    , m_errorOutput(errorOutput)
    , m_windows(windows)
    , m_endProgram(std::move(endProgram))
    , m_connections(std::make_unique<AppConnections>())
    , m_errorLog(std::make_unique<ErrorLog>(services.dialogs, services.clock,
                                            QDir(m_programFolder).filePath(QStringLiteral("ErrorLog.txt")),
                                            loginUserName(), computerName()))
{
}

MainLibrary::~MainLibrary()
{
    // Windows may still refer to the connections.
    m_mainWindow.reset();
    m_firstWindow.reset();
}

AppContext& MainLibrary::context()
{
    // Made once and cached: the host is read from m_mainWindow only at this moment, so a context
    // made before the main window is set would keep a null host.
    if (!m_context)
        m_context.reset(new AppContext{m_services, *m_connections, *m_errorLog, m_state, m_settings, m_programFolder,
                                       dynamic_cast<WindowHost*>(m_mainWindow.get()), &m_windows.reports()});
    return *m_context;
}

bool MainLibrary::showLogin()
{
    auto login = std::make_unique<frmLogin>(
        m_connections->escape, m_services.dialogs,
        [this](const QString& userName) {
            // Each ribbon window is made by the registry with the shared context; the first such
            // call creates it.
            auto open = [this](const QString& name) { return m_windows.create(name, context()); };
            auto main = std::make_unique<MDIForm1>(m_settings, userName, m_network, m_keyboard, m_services.clock, open,
                                                   m_endProgram);
            main->setProgramFolder(m_programFolder);
            main->show();
            // The login window stays in m_firstWindow; the main frame is only stored after it has
            // been shown.
            m_mainWindow = std::move(main);
        },
        m_endProgram);
    login->show();
    m_firstWindow = std::move(login);
    return true;
}

bool MainLibrary::Main()
{
    const QString configPath = configPathIn(m_programFolder);
    // Window places and column widths, the user's own, beside their Config.ini.
    WindowMemory::setFile(QDir(m_programFolder).filePath(QStringLiteral("Windows.ini")));
    // The three outcomes that leave a usable Config.ini go on; each failure shows its message and
    // stops start-up.
    switch (ensureConfigFile(configPath)) {
    case ConfigFile::Present:
    case ConfigFile::Written:
    case ConfigFile::FromSite:
        break;
    case ConfigFile::SiteUnreadable:
        m_services.dialogs.show(msg::siteConfigUnreadable(siteConfigPath()));
        return false;
    case ConfigFile::Unreadable:
        m_services.dialogs.show(msg::configUnreadable(configPath));
        return false;
    case ConfigFile::NotWritten:
        m_services.dialogs.show(msg::configNotWritten(configPath));
        return false;
    }
    // Read only after the file is known to exist and be readable.
    m_settings = readSettings(configPath);

    const OpenOutcome outcome = OpenConnections(m_settings, *m_connections, m_programFolder);
    switch (outcome.next) {
    case StartStep::ShowLogin:
        return showLogin();
    case StartStep::NoWindow:
        // The explanation goes to the error output in every case; a dialog is added only when
        // m_explainInWindow is set.
        m_errorOutput << "QuinorERP: no database is enabled. Set Escape=1 in section [General] of " << configPath
                      << " (and Lomag=1 for the warehouse database), fill in section [rIduza Terminal Settings],"
                         " then start the program again.\n";
        if (outcome.error)
            m_errorOutput << "QuinorERP: the Visual Office connection was refused as well: "
                          << outcome.error->description << "\n";
        m_errorOutput.flush();
        if (m_explainInWindow)
            m_services.dialogs.show(msg::noDatabaseEnabled(configPath));
        return false;
    case StartStep::ShowConnectionSettings: {
        // The driver's reason below the company's message, and in the log for IT.
        m_services.dialogs.show(msg::connectionRefused(outcome.error->number, outcome.error->description));
        m_errorLog->LogError(false, outcome.error->number, outcome.error->description, QStringLiteral("MainLibrary"),
                             QStringLiteral("OpenConnections"));
        auto window = std::make_unique<frmSqlConnection>(m_settings, *m_connections, m_services.dialogs,
                                                         m_programFolder, m_endProgram);
        window->show();
        m_firstWindow = std::move(window);
        return true;
    }
    case StartStep::Fail:
        m_services.dialogs.show(
            msg::databaseFailure(outcome.error ? outcome.error->description : QStringLiteral("Start-up failed.")));
        return false;
    }
    // Reached only for a StartStep value that no case above lists.
    return false;
}

} // namespace qnr
