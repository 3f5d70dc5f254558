/*
 * Registers the windows of the documents, quotations, stock and settings subsystems into one
 * registry by calling each subsystem's own registration in turn.
 */
#include "AllWindows.h"

#include <DocumentWindows.h>
#include <QuotationWindows.h>
#include <SettingsWindows.h>
#include <StockWindows.h>
#include <WindowRegistry.h>

namespace qnr {

void registerAllWindows(WindowRegistry& registry)
{
    documents::registerDocumentWindows(registry);
    quotations::registerQuotationWindows(registry);
    stock::registerStockWindows(registry);
    settings::registerSettingsWindows(registry);
}

} // namespace qnr
