#pragma once

namespace qnr {
class WindowRegistry;
}

namespace qnr::stock {

// The stock windows the ribbon and the invoice details open.
void registerStockWindows(WindowRegistry& registry);

} // namespace qnr::stock
