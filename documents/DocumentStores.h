#pragma once

#include "AccountBalance.h"
#include "CarrierTracking.h"
#include "CmrForm.h"
#include "DocumentDetails.h"
#include "InvoiceDetails.h"
#include "MovesStore.h"

#include <AttachedFiles.h>
#include <Counterparties.h>

namespace qnr::documents {

// Everything the documents windows read and write, made where the windows are
// registered and handed to each window: a window never picks a database itself,
// and a test can hand it stores on whatever database it likes.
struct DocumentStores {
    MovesStore moves;
    Counterparties counterparties;
    AccountBalance balance;
    DocumentDetails details;
    InvoiceDetailsStore invoices;
    CarrierTracking tracking;
    CmrStore cmr;
    AttachedFiles accountFiles;  // files of a counterparty's account
    AttachedFiles documentFiles; // files of a document (its shipping details)
};

} // namespace qnr::documents
