#include "QuotationWindows.h"

#include "frmQuotes.h"
#include "frmQuotesViews.h"

#include <WindowRegistry.h>

namespace qnr::quotations {

void registerQuotationWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("frmQuotes"), [](AppContext& context) { return new frmQuotes(context); });
    registry.add(QStringLiteral("frmQuotesViews"), [](AppContext& context) { return new frmQuotesViews(context); });
}

} // namespace qnr::quotations
