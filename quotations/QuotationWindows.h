#pragma once

namespace qnr {
class WindowRegistry;
}

namespace qnr::quotations {

// The quotation windows the ribbon opens: the register and the browser.
void registerQuotationWindows(WindowRegistry& registry);

} // namespace qnr::quotations
