#pragma once

#include "CertificatesStore.h"
#include "StockStore.h"

namespace qnr::stock {

// Everything the stock windows read and write, made where the windows are
// registered and handed to each window.
struct StockStores {
    StockStore stock;
    CertificatesStore certificates;
};

} // namespace qnr::stock
