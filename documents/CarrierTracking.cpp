/*
 * Lists the send type descriptions as carrier names, and appends carrier tracking address rows
 * whose key comes from the clock.
 */
#include "CarrierTracking.h"

#include "DocumentDetails.h"

#include <ClockKey.h>

namespace qnr::documents {

data::Result<QStringList> CarrierTracking::carrierNames() const
{
    auto types = m_escape.select(sendTypesStatement());
    if (!types)
        return data::failure(types.error());
    // Names keep the row order of the send types statement.
    const int descr = types->columnIndex(QStringLiteral("SendTypeDescr"));
    QStringList names;
    for (const data::Row row : *types)
        names << row.text(descr).trimmed();
    return names;
}

data::Result<> CarrierTracking::add(const QString& carrierName, const QString& address) const
{
    // The key is clockKey over the clock given to the constructor. The carrier name and address
    // are stored exactly as passed, not trimmed.
    return m_escape.append(QStringLiteral("qnrCarrierTrackingURL"), {{QStringLiteral("fwTrackID"), clockKey(m_clock)},
                                                                     {QStringLiteral("fwCarrierName"), carrierName},
                                                                     {QStringLiteral("fwCarrierTrackURL"), address}});
}

} // namespace qnr::documents
