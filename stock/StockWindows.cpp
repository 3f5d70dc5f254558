/*
 * Registers the two stock windows by name. Each window opened gets fresh stores built from the
 * context's Escape and Lomag connections, and those stores keep references to the connections, so
 * the connections must outlive the window.
 */
#include "StockWindows.h"

#include "frmChk4Certs.h"
#include "frmStkItems.h"

#include <WindowRegistry.h>

namespace qnr::stock {

StockStores stockStores(const AppContext& context)
{
    return {StockStore(context.connections.escape, context.connections.lomag),
            CertificatesStore(context.connections.lomag)};
}

void registerStockWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmStkItems"),
                 [](AppContext& context) { return new frmStkItems(context, stockStores(context)); });
    registry.add(QStringLiteral("frmChk4Certs"),
                 [](AppContext& context) { return new frmChk4Certs(context, stockStores(context)); });
}

} // namespace qnr::stock
