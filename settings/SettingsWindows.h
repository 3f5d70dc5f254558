#pragma once

#include "OptionsStore.h"

namespace qnr {
class WindowRegistry;
struct AppContext;
} // namespace qnr

namespace qnr::settings {

// The options window the ribbon opens.
void registerSettingsWindows(WindowRegistry& registry);

// The options window's store on the program's databases.
OptionsStore optionsStore(const AppContext& context);

} // namespace qnr::settings
