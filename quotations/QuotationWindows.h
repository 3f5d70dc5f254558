#pragma once

#include "QuotationStores.h"

namespace qnr {
class WindowRegistry;
struct AppContext;
} // namespace qnr

namespace qnr::quotations {

// The quotation windows the ribbon opens: the register, the browser and the entry.
void registerQuotationWindows(WindowRegistry& registry);

// The quotation windows' stores on the program's databases.
QuotationStores quotationStores(const AppContext& context);

} // namespace qnr::quotations
