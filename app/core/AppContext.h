#pragma once

#include "AppState.h"
#include "Connections.h"
#include "modLogError.h"
#include "PathMapper.h"
#include "ProcedureTrap.h"
#include "Services.h"
#include "Settings.h"

class QWidget;

namespace qnr::reports {
class ReportProviders;
}

namespace qnr {

// The main window, as other windows reach it: to show a window of theirs among the
// working windows (a report preview), or to open a working window by its name.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void showChild(QWidget* window) = 0;
    // The open window of that name brought forward, or a new one; null if unknown.
    virtual QWidget* openWindow(const QString& name) = 0;
    // A secondary window of a working window, shown over it as a window of its own.
    virtual void showSecondary(QWidget* window, QWidget* over) = 0;
};

// What a working window needs from the program, handed to it when it is made.
struct AppContext {
    Services services;
    AppConnections& connections;
    ErrorLog& errorLog;
    AppState& state;
    const AppSettings& settings;
    // Config.ini, ErrorLog.txt, Reports/ and the certificate work files live here.
    QString programFolder;
    // The main window; none in tests that show a window on its own.
    WindowHost* host = nullptr;
    // The computations reports may name; none where no report is printed.
    const reports::ReportProviders* reportProviders = nullptr;

    // Where stored Windows paths are on this machine.
    const PathMapper& drives() const { return settings.drives; }
    // The failure handling of one window, under its name.
    ProcedureTrap trap(const QString& windowName) const { return {windowName, errorLog, services.dialogs}; }
};

} // namespace qnr
