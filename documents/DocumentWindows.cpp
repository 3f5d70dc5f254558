/*
 * Builds the documents windows' stores on the escape connection and the clock, and registers each
 * documents window by name with a factory that creates it.
 */
#include "DocumentWindows.h"

#include "Form1.h"
#include "frmCMR1.h"
#include "frmForwarderTrack.h"
#include "frmINVDetails.h"
#include "frmMoves.h"

#include <WindowRegistry.h>

namespace qnr::documents {

DocumentStores documentStores(const AppContext& context)
{
    const data::Connection& escape = context.connections.escape;
    const Clock& clock = context.services.clock;
    // All stores share one connection and one clock. The two file stores differ only in their
    // family: account files and document files.
    return {MovesStore(escape),
            Counterparties(escape),
            AccountBalance(escape),
            DocumentDetails(escape, clock),
            InvoiceDetailsStore(escape, clock),
            CarrierTracking(escape, clock),
            CmrStore(escape, clock),
            AttachedFiles(escape, clock, FileFamily::Account),
            AttachedFiles(escape, clock, FileFamily::Moves)};
}

void registerDocumentWindows(WindowRegistry& registry)
{
    addAccountBalanceReport(registry.reports());
    // Each factory builds a fresh set of stores when its window opens, so no two windows share
    // store objects.
    registry.add(QStringLiteral("frmMoves"),
                 [](AppContext& context) { return new frmMoves(context, documentStores(context)); });
    registry.add(QStringLiteral("Form1"),
                 [](AppContext& context) { return new Form1(context, documentStores(context)); });
    registry.add(QStringLiteral("frmForwarderTrack"),
                 [](AppContext& context) { return new frmForwarderTrack(context, documentStores(context)); });
    registry.add(QStringLiteral("frmINVDetails"),
                 [](AppContext& context) { return new frmINVDetails(context, documentStores(context)); });
    registry.add(QStringLiteral("frmCMR1"),
                 [](AppContext& context) { return new frmCMR1(context, documentStores(context)); });
}

} // namespace qnr::documents
