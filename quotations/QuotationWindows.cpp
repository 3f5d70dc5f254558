/*
 * Builds the set of stores the quotation windows work with, all on the Escape connection and the
 * program clock, and registers one factory for each of the three quotation windows.
 */
#include "QuotationWindows.h"

#include "frmQuoteEntry.h"
#include "frmQuotes.h"
#include "frmQuotesViews.h"

#include <WindowRegistry.h>

namespace qnr::quotations {

QuotationStores quotationStores(const AppContext& context)
{
    const data::Connection& escape = context.connections.escape;
    const Clock& clock = context.services.clock;
    return {QuotesStore(escape, clock), QuoteEntryStore(escape), AttachedFiles(escape, clock, FileFamily::Quotation),
            Counterparties(escape), documents::MovesStore(escape)};
}

void registerQuotationWindows(WindowRegistry& registry)
{
    // Each factory calls quotationStores when its window is made, so every window gets its own
    // store objects, built from the context it is given.
    registry.add(QStringLiteral("frmQuotes"),
                 [](AppContext& context) { return new frmQuotes(context, quotationStores(context)); });
    registry.add(QStringLiteral("frmQuotesViews"),
                 [](AppContext& context) { return new frmQuotesViews(context, quotationStores(context)); });
    registry.add(QStringLiteral("frmQuoteEntry"),
                 [](AppContext& context) { return new frmQuoteEntry(context, quotationStores(context)); });
}

} // namespace qnr::quotations
