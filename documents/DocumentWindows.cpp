#include "DocumentWindows.h"

#include "Form1.h"
#include "frmCMR1.h"
#include "frmForwarderTrack.h"
#include "frmINVDetails.h"
#include "frmMoves.h"

#include <WindowRegistry.h>

namespace qnr::documents {

void registerDocumentWindows(WindowRegistry& registry)
{
    registerAccountBalanceReport();
    registry.add(QStringLiteral("frmMoves"), [](AppContext& context) { return new frmMoves(context); });
    registry.add(QStringLiteral("Form1"), [](AppContext& context) { return new Form1(context); });
    registry.add(QStringLiteral("frmForwarderTrack"),
                 [](AppContext& context) { return new frmForwarderTrack(context); });
    registry.add(QStringLiteral("frmINVDetails"), [](AppContext& context) { return new frmINVDetails(context); });
    registry.add(QStringLiteral("frmCMR1"), [](AppContext& context) { return new frmCMR1(context); });
}

} // namespace qnr::documents
