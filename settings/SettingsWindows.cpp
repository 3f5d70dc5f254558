/*
 * Registers the options window under the name "frmOptions". Each opening creates a new frmOptions
 * with a store on the context's Escape connection.
 */
#include "SettingsWindows.h"

#include "frmOptions.h"

#include <WindowRegistry.h>

namespace qnr::settings {

OptionsStore optionsStore(const AppContext& context)
{
    return OptionsStore(context.connections.escape);
}

void registerSettingsWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmOptions"),
                 [](AppContext& context) { return new frmOptions(context, optionsStore(context)); });
}

} // namespace qnr::settings
