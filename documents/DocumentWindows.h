#pragma once

namespace qnr {
class WindowRegistry;
}

namespace qnr::documents {

// The documents windows the ribbon opens: the documents browser and the carrier
// tracking addresses.
void registerDocumentWindows(WindowRegistry& registry);

} // namespace qnr::documents
