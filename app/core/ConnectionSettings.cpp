/*
 * Tests and stores the settings of three database connections, held in values in the fixed order
 * Visual Office, Escape, Lomag. testConnections opens and closes each connection with the test
 * time-out and turns the first failure into a message. saveConnectionSettings writes seven keys
 * per section into the Config.ini at configPath.
 */
#include "ConnectionSettings.h"

#include "INIhandling.h"

namespace qnr {

Message testConnections(const SectionValues& values, const AppSettings& held, AppConnections& connections,
                        const QString& programFolder)
{
    auto tryOne = [&](data::Connection& connection, const TerminalSettings& section) {
        // Each connection is closed straight after the attempt, whether the open worked or not.
        data::Result<> opened = connection.open(connectionOptions(section, kTestTimeoutSeconds, programFolder));
        connection.close();
        return opened;
    };
    auto failureReport = [](const data::DbError& error, const QString& name) {
        // A refused connection is reported under the database's name; any other error gives only
        // its description.
        if (error.connectionRefused())
            return msg::connectionTestFailed(name, error.description);
        // Not a refused connection (the driver itself is missing, say): say what it is.
        return msg::databaseFailure(error.description);
    };

    // When held Escape and Lomag both read "0", only values[0] is tried on the vOffice connection,
    // and its failure names no database.
    if (held.Escape == QLatin1String("0") && held.Lomag == QLatin1String("0")) {
        connections.vOffice.close();
        if (auto opened = tryOne(connections.vOffice, values[0]); !opened)
            return failureReport(opened.error(), QString());
        return msg::connectionTestSucceeded();
    }

    // All three are closed first, so connections not reached after an early failure are left
    // closed too.
    connections.vOffice.close();
    connections.escape.close();
    connections.lomag.close();
    const std::array<std::pair<data::Connection*, QString>, 3> order = {{
        {&connections.vOffice, QStringLiteral("Visual Office")},
        {&connections.escape, QStringLiteral("Escape")},
        {&connections.lomag, QStringLiteral("Lomag")},
    }};
    // Stops at the first failure; the connections after it are not tried.
    for (size_t i = 0; i < order.size(); ++i) {
        if (auto opened = tryOne(*order[i].first, values[i]); !opened)
            return failureReport(opened.error(), order[i].second);
    }
    return msg::connectionTestsSucceeded();
}

bool saveConnectionSettings(const QString& configPath, const SectionValues& values)
{
    const std::array<QString, 3> sections = {IniSections::vOffice, IniSections::escape, IniSections::lomag};
    bool ok = true;
    for (size_t i = 0; i < sections.size(); ++i) {
        const TerminalSettings& s = values[i];
        const QString& section = sections[i];
        // The write comes before "&& ok", so each key is still written after an earlier write
        // failed; ok ends false if any write failed.
        ok = WriteIniValue(section, QStringLiteral("TermId"), s.TermId, configPath) && ok;
        ok = WriteIniValue(section, QStringLiteral("TermAway"), s.TermAway, configPath) && ok;
        ok = WriteIniValue(section, QStringLiteral("TermServer"), s.TermServer, configPath) && ok;
        ok = WriteIniValue(section, QStringLiteral("TermUserName"), s.TermUserName, configPath) && ok;
        ok = WriteIniValue(section, QStringLiteral("TermPassword"), s.TermPassword, configPath) && ok;
        ok = WriteIniValue(section, QStringLiteral("TermDatabase"), s.TermDatabase, configPath) && ok;
        ok = WriteIniValue(section, QStringLiteral("TermTimeout"), s.TermTimeOut, configPath) && ok;
    }
    return ok;
}

} // namespace qnr
