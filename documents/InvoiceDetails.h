#pragma once

#include <DatePeriod.h>
#include <Listing.h>
#include <Services.h>

#include <Connection.h>

#include <optional>
#include <QString>
#include <vector>

namespace qnr::documents {

// The counterparty's ledger lines in the period (whole days).
std::optional<QString> ledgerStatement(const QString& logId, const DatePeriod& period);
std::vector<ReportColumn> ledgerColumns();
// A ledger line; the "Trader" column shows the counterparty combo's text.
ReportRow ledgerRow(const data::Row& row, const QString& trader);

std::optional<QString> invoiceItemCountStatement(const QString& mvId);
std::optional<QString> invoiceItemsStatement(const QString& logId, const QString& mvId);

// One item line of the grid: position, part number (trimmed), description, quantity,
// stock id, unit price.
struct InvoiceItem {
    QString position, partNumber, description, quantity, stockId, price;
};

// The company's own invoice data of one document (qnrINVDetails).
struct InvoiceData {
    QString salesOrder, quotation, ourQuotation, carrier1, waybill1, carrier2, waybill2;
    bool operator==(const InvoiceData&) const = default;
};

// After a save: the row as stored now; when another workstation stored the same
// fields first, nothing was written from here and `fields` names them.
struct InvoiceSaved {
    InvoiceData stored;
    bool savedHere = true;
    QStringList fields; // the columns another workstation changed too
    QStringList theirs; // what it stored in them, told as "label: value"
};

std::optional<QString> invoiceDataStatement(const QString& logId, const QString& mvId);

class InvoiceDetailsStore {
public:
    InvoiceDetailsStore(const data::Connection& escape, const Clock& clock)
        : m_escape(escape)
        , m_clock(clock)
    {
    }

    data::Result<Listing> ledger(const QString& logId, const DatePeriod& period, const QString& trader) const;
    data::Result<int> itemCount(const QString& mvId) const;
    data::Result<std::vector<InvoiceItem>> items(const QString& logId, const QString& mvId) const;
    // The stored row of the document, none when it has none yet.
    data::Result<std::optional<InvoiceData>> load(const QString& logId, const QString& mvId) const;
    // Creates the document's row when it has none, changes it otherwise: the fields
    // changed from `loaded` (what the window showed; none: empty), unless another
    // workstation changed the same ones meanwhile.
    data::Result<InvoiceSaved> save(const QString& logId, const QString& mvId, const std::optional<InvoiceData>& loaded,
                                    const InvoiceData& data) const;

private:
    const data::Connection& m_escape;
    const Clock& m_clock;
};

} // namespace qnr::documents
