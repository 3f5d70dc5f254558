#pragma once

#include <Listing.h>
#include <Services.h>

#include <Connection.h>

#include <optional>
#include <QString>
#include <vector>

namespace qnr::documents {

// Opened when no tracking address is recorded for the document's carrier; the
// waybill number follows the path.
inline const char* const kDefaultTrackingAddress = "https://parcelsapp.com/en/tracking/";

struct DetailsValues {
    QString detailsId;
    QString mvId;
    QString detailsDate;
    QString suppSO;
    QString suppQT;
    QString quinorQT;
    QString invoiceNumber;
    QString mainCarrier;
    QString mainCarrierAWB;
    QString notes;
};

// The details as stored now, after a save from here, or as another workstation
// stored them when it saved the same fields (or added the document's row) first:
// then nothing was written from here and `fields` names the clashing ones.
struct DetailsOutcome {
    DetailsValues stored;
    bool savedHere = true;
    QStringList fields; // the columns another workstation changed too
    QStringList theirs; // what it stored in them, told as "label: value"
    bool added = false; // the row was added here (not found added by another workstation)
};

QString sendTypesStatement();
std::optional<QString> detailsStatement(const QString& mvId);
QString trackingAddressStatement(const QString& carrierName);

// The row of a document read under an update lock, in the saving transaction.
QString detailsOfDocumentLockedStatement(const QString& mvId);

// "Courier (3)": the carrier combo's line for one send type.
QString carrierEntry(const QString& description, const QString& id);
std::vector<ReportColumn> carrierColumns();

// The shipping data of a document (qnrDocumentDetails).
class DocumentDetails {
public:
    DocumentDetails(const data::Connection& escape, const Clock& clock)
        : m_escape(escape)
        , m_clock(clock)
    {
    }

    // "Courier (3)" lines of the send types, by description.
    data::Result<QStringList> carriers() const;
    // The stored row of the document, if it has one.
    data::Result<std::optional<DetailsValues>> load(const QString& mvId) const;
    // Adds the row and marks the document as having details, in one transaction.
    // Gives the row as written (its id and date). A document has one row: when
    // another workstation added it meanwhile, nothing is written and its row comes
    // back, to be updated.
    data::Result<DetailsOutcome> add(const QString& mvId, const DetailsValues& values) const;
    // Changes the fields changed from the loaded row, unless another workstation
    // changed the same ones meanwhile; its SuppSO, id, document and date stay as
    // stored. A row no longer there is reported, not confirmed.
    data::Result<DetailsOutcome> update(const DetailsValues& loaded, const DetailsValues& values) const;

    // The newest tracking address recorded for the carrier of the entry with the
    // waybill appended, or the default courier page with it.
    data::Result<QString> trackingAddress(const QString& carrier, const QString& waybill) const;

private:
    // `row` (its id and document) changed from `loaded` to `values`, inside a transaction.
    data::Result<DetailsOutcome> changeRow(const data::Connection& escape, const DetailsValues& row,
                                           const DetailsValues& loaded, const DetailsValues& values) const;

    const data::Connection& m_escape;
    const Clock& m_clock;
};

} // namespace qnr::documents
