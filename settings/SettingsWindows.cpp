#include "SettingsWindows.h"

#include "frmOptions.h"

#include <WindowRegistry.h>

namespace qnr::settings {

void registerSettingsWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmOptions"), [](AppContext& context) { return new frmOptions(context); });
}

} // namespace qnr::settings
