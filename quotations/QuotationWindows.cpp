#include "QuotationWindows.h"

#include "frmQuoteEntry.h"
#include "frmQuotes.h"
#include "frmQuotesViews.h"

#include <WindowRegistry.h>

namespace qnr::quotations {

void registerQuotationWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmQuotes"), [](AppContext& context) { return new frmQuotes(context); });
    registry.add(QStringLiteral("frmQuotesViews"), [](AppContext& context) { return new frmQuotesViews(context); });
    registry.add(QStringLiteral("frmQuoteEntry"), [](AppContext& context) { return new frmQuoteEntry(context); });
}

} // namespace qnr::quotations
