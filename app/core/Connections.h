#pragma once

#include "Settings.h"

#include <Connection.h>

#include <optional>

namespace qnr {

// The connection text of a section, built by plain concatenation as the
// configuration has always been written.
QString BuildConnectionText(const TerminalSettings& settings);

// TermDbType "SQL" (and anything unknown) is SQL Server over ODBC; "SQLITE" is the
// embedded engine with TermDatabase naming a file relative to the program folder.
data::Engine engineFor(const TerminalSettings& settings);
data::ConnectionOptions connectionOptions(const TerminalSettings& settings, int timeoutSeconds,
                                          const QString& programFolder);

inline constexpr int kStartupTimeoutSeconds = 5;
inline constexpr int kTestTimeoutSeconds = 1;

// The three connections shared by every window for the whole run.
struct AppConnections {
    AppConnections() = default;
    // Another set beside the program's (a second workstation in a test): its
    // connections' names start with `prefix` instead of "qnr".
    explicit AppConnections(const QString& prefix)
        : vOffice(prefix + QStringLiteral("-voffice"))
        , escape(prefix + QStringLiteral("-escape"))
        , lomag(prefix + QStringLiteral("-lomag"))
    {
    }
    data::Connection vOffice{QStringLiteral("qnr-voffice")};
    data::Connection escape{QStringLiteral("qnr-escape")};
    data::Connection lomag{QStringLiteral("qnr-lomag")};
};

enum class StartStep {
    ShowLogin,
    NoWindow,               // the flags select no working set: the program ends
    ShowConnectionSettings, // a connection was refused
    Fail,                   // any other error
};

struct OpenOutcome {
    StartStep next = StartStep::NoWindow;
    std::optional<data::DbError> error;
};

OpenOutcome OpenConnections(const AppSettings& settings, AppConnections& connections, const QString& programFolder);

} // namespace qnr
