#include "DocumentWindows.h"

#include "frmForwarderTrack.h"
#include "frmMoves.h"

#include <WindowRegistry.h>

namespace qnr::documents {

void registerDocumentWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmMoves"), [](AppContext& context) { return new frmMoves(context); });
    registry.add(QStringLiteral("frmForwarderTrack"),
                 [](AppContext& context) { return new frmForwarderTrack(context); });
}

} // namespace qnr::documents
