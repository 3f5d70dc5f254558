#pragma once

#include "StockStore.h"

#include <array>
#include <QString>

namespace qnr::stock {

// The twelve boxes of each side of the comparison, in the order of their labels:
// part number, description, description in the local language, Escape item code,
// alternative part number, origin, tariff, ECCN, condition, certificate, unit, VAT.
inline constexpr int kCompareFields = 12;
using ItemFields = std::array<QString, kCompareFields>;

// The boxes the Escape stock row can fill; the others stay empty on its side.
inline constexpr std::array<bool, kCompareFields> kEscapeHasField = {true, true, false, true,  false, true,
                                                                     true, true, false, false, false, false};

ItemFields escapeFields(const data::Row& stock);
ItemFields lomagFields(const LomagItem& item);

// Which boxes differ: only those both sides can fill, compared without regard to
// case or surrounding blanks.
std::array<bool, kCompareFields> differences(const ItemFields& escape, const ItemFields& lomag);

} // namespace qnr::stock
