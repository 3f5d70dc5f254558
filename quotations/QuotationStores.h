#pragma once

#include "QuoteEntry.h"
#include "QuotesStore.h"

#include <AttachedFiles.h>
#include <Counterparties.h>
#include <MovesStore.h>

namespace qnr::quotations {

// Everything the quotation windows read and write, made where the windows are
// registered and handed to each window.
struct QuotationStores {
    QuotesStore quotes;
    QuoteEntryStore entry;
    AttachedFiles files; // a quotation's files
    Counterparties counterparties;
    documents::MovesStore moves;
};

} // namespace qnr::quotations
