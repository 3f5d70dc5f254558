#include "StockWindows.h"

#include "frmStkItems.h"

#include <WindowRegistry.h>

namespace qnr::stock {

void registerStockWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmStkItems"), [](AppContext& context) { return new frmStkItems(context); });
}

} // namespace qnr::stock
