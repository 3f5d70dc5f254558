#pragma once

#include "StockStores.h"

namespace qnr {
class WindowRegistry;
struct AppContext;
} // namespace qnr

namespace qnr::stock {

// The stock windows the ribbon and the invoice details open.
void registerStockWindows(WindowRegistry& registry);

// The stock windows' stores on the program's databases.
StockStores stockStores(const AppContext& context);

} // namespace qnr::stock
