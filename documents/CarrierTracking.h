#pragma once

#include <Services.h>

#include <Connection.h>

#include <QStringList>

namespace qnr::documents {

// The carrier tracking addresses (qnrCarrierTrackingURL): written only; the
// document details page reads the newest of a carrier.
class CarrierTracking {
public:
    CarrierTracking(const data::Connection& escape, const Clock& clock)
        : m_escape(escape)
        , m_clock(clock)
    {
    }

    // The send type descriptions, trimmed, by description.
    data::Result<QStringList> carrierNames() const;
    // One new row; earlier rows of the carrier stay.
    data::Result<> add(const QString& carrierName, const QString& address) const;

private:
    const data::Connection& m_escape;
    const Clock& m_clock;
};

} // namespace qnr::documents
