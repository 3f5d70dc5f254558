/*
 * Builds a section's connection text or options, and opens the three shared connections at
 * start-up as the flags allow. OpenConnections opens vOffice first, then Escape and Lomag only as
 * their flags select, and turns the first failure or the flag combination into the next start
 * step. Connections already opened stay open when a later one fails.
 */
#include "Connections.h"

namespace qnr {

QString BuildConnectionText(const TerminalSettings& s)
{
    // Values go in as they stand: user sa, password p, catalog db and server srv end in "User
    // Id=sa;Password=p;Initial Catalog=db;Data Source=srv " with its trailing space.
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;") + QStringLiteral("User Id=") +
           s.TermUserName + QStringLiteral(";") + QStringLiteral("Password=") + s.TermPassword + QStringLiteral(";") +
           QStringLiteral("Initial Catalog=") + s.TermDatabase + QStringLiteral(";") + QStringLiteral("Data Source=") +
           s.TermServer + QStringLiteral(" ");
}

data::Engine engineFor(const TerminalSettings& settings)
{
    // Spaces and case are ignored, so " sqlite " is Sqlite; an empty or unknown type falls to
    // SqlServer.
    return settings.TermDbType.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0
               ? data::Engine::Sqlite
               : data::Engine::SqlServer;
}

data::ConnectionOptions connectionOptions(const TerminalSettings& s, int timeoutSeconds, const QString& programFolder)
{
    data::ConnectionOptions options;
    options.engine = engineFor(s);
    options.server = s.TermServer;
    options.userName = s.TermUserName;
    options.password = s.TermPassword;
    options.database = s.TermDatabase;
    options.timeoutSeconds = timeoutSeconds;
    options.baseFolder = programFolder;
    return options;
}

OpenOutcome OpenConnections(const AppSettings& settings, AppConnections& connections, const QString& programFolder)
{
    auto openOne = [&](data::Connection& connection, const TerminalSettings& section) {
        return connection.open(connectionOptions(section, kStartupTimeoutSeconds, programFolder));
    };
    auto failed = [](const data::DbError& error) {
        return OpenOutcome{error.connectionRefused() ? StartStep::ShowConnectionSettings : StartStep::Fail, error};
    };

    // A flag counts only as exactly "1" or "0", so Escape "" with Lomag "0" is not bothOff.
    const bool escapeOn = settings.Escape == QLatin1String("1");
    const bool lomagOn = settings.Lomag == QLatin1String("1");
    const bool bothOff = settings.Escape == QLatin1String("0") && settings.Lomag == QLatin1String("0");

    if (auto opened = openOne(connections.vOffice, settings.vOffice); !opened) {
        // With flags that select no window, the settings window would be a dead end:
        // it cannot change the flags. The program ends with its explanation instead.
        if (!escapeOn && !bothOff)
            return {StartStep::NoWindow, opened.error()};
        return failed(opened.error());
    }
    if (bothOff)
        return {StartStep::ShowLogin, std::nullopt};
    // Escape "0" with Lomag "1" ends here, and Lomag is never opened.
    if (!escapeOn)
        return {StartStep::NoWindow, std::nullopt};
    if (auto opened = openOne(connections.escape, settings.escape); !opened)
        return failed(opened.error());
    // Escape "1" with Lomag other than "1" opens Escape only.
    if (lomagOn) {
        if (auto opened = openOne(connections.lomag, settings.lomag); !opened)
            return failed(opened.error());
    }
    return {StartStep::ShowLogin, std::nullopt};
}

} // namespace qnr
