#include "StockWindows.h"

#include "frmChk4Certs.h"
#include "frmStkItems.h"

#include <WindowRegistry.h>

namespace qnr::stock {

void registerStockWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmStkItems"), [](AppContext& context) { return new frmStkItems(context); });
    registry.add(QStringLiteral("frmChk4Certs"), [](AppContext& context) { return new frmChk4Certs(context); });
}

} // namespace qnr::stock
