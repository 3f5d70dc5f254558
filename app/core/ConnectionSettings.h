#pragma once

#include "Connections.h"
#include "Messages.h"

#include <array>

namespace qnr {

// The three groups in the order of the window: Visual Office, Escape, Lomag.
using SectionValues = std::array<TerminalSettings, 3>;

// Opens and closes the shared connections with the values of the boxes; leaves
// them closed. The flags are those held since start-up.
Message testConnections(const SectionValues& values, const AppSettings& held, AppConnections& connections,
                        const QString& programFolder);

// Writes the 21 box values, section by section; TermDbType and the flags of
// "General" are left alone. False when the file could not be written.
bool saveConnectionSettings(const QString& configPath, const SectionValues& values);

} // namespace qnr
