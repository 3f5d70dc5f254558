#pragma once

#include "AppState.h"
#include "Connections.h"
#include "modLogError.h"
#include "PathMapper.h"
#include "ProcedureTrap.h"
#include "Services.h"
#include "Settings.h"

namespace qnr {

// What a working window needs from the program, handed to it when it is made.
struct AppContext {
    Services services;
    AppConnections& connections;
    ErrorLog& errorLog;
    AppState& state;
    const AppSettings& settings;
    // Config.ini, ErrorLog.txt, Reports/ and the certificate work files live here.
    QString programFolder;

    // Where stored Windows paths are on this machine.
    const PathMapper& drives() const { return settings.drives; }
    // The failure handling of one window, under its name.
    ProcedureTrap trap(const QString& windowName) const { return {windowName, errorLog, services.dialogs}; }
};

} // namespace qnr
