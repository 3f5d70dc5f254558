#pragma once

#include "DocumentStores.h"

namespace qnr {
class WindowRegistry;
struct AppContext;
} // namespace qnr

namespace qnr::documents {

// The documents windows the ribbon opens (the documents browser, the account
// balance, the invoice details, the carrier tracking addresses, the CMR) and the
// account balance's computations for its report.
void registerDocumentWindows(WindowRegistry& registry);

// The documents windows' stores on the program's databases.
DocumentStores documentStores(const AppContext& context);

} // namespace qnr::documents
