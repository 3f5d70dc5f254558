#pragma once

namespace qnr {
class WindowRegistry;
}

namespace qnr::settings {

// The options window the ribbon opens.
void registerSettingsWindows(WindowRegistry& registry);

} // namespace qnr::settings
