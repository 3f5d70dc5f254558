/*
 * Builds the two twelve-box sides of the stock item comparison, one from an Escape stock row and
 * one from a LomagItem, then marks which boxes differ; both sides use the same box order, so index
 * i is the same field on each.
 */
#include "ItemComparison.h"

namespace qnr::stock {

ItemFields escapeFields(const data::Row& r)
{
    // Only boxes 0, 1, 3, 5, 6 and 7 are filled, the same ones kEscapeHasField marks; every other
    // box stays an empty string.
    ItemFields f;
    f[0] = r.text(QStringLiteral("StkFactoryCod"));
    f[1] = r.text(QStringLiteral("StkKind"));
    f[3] = r.text(QStringLiteral("StkCod"));
    f[5] = r.text(QStringLiteral("stkOrigin"));
    f[6] = r.text(QStringLiteral("stkPLU"));
    f[7] = r.text(QStringLiteral("stkComposition"));
    return f;
}

ItemFields lomagFields(const LomagItem& i)
{
    return {i.partNumber, i.description, i.localDescription, i.escCode, i.altPartNumber, i.origin,
            i.tariff,     i.eccn,        i.condition,        QString(), i.unit,          i.vat};
}

std::array<bool, kCompareFields> differences(const ItemFields& escape, const ItemFields& lomag)
{
    std::array<bool, kCompareFields> differ{};
    for (int i = 0; i < kCompareFields; ++i)
        differ[size_t(i)] = kEscapeHasField[size_t(i)] &&
                            escape[size_t(i)].trimmed().compare(lomag[size_t(i)].trimmed(), Qt::CaseInsensitive) != 0;
    return differ;
}

} // namespace qnr::stock
