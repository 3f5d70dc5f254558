#pragma once

#include <AttachedFiles.h>
#include <Counterparties.h>
#include <DatePeriod.h>
#include <Listing.h>

#include <Connection.h>

#include <optional>
#include <QLocale>
#include <QStringList>
#include <vector>

namespace qnr::documents {

// One counterparty's addresses (page "Tab 4"): the list lines and the one-line
// text of the last address.
struct Addresses {
    std::vector<ReportRow> rows;
    QString lastAddress;
};

std::vector<ReportColumn> addressColumns();

QString addressesStatement(const QString& logId);
// "title - (code)" lines for the warehouse kind combo.
QStringList warehouseKindEntries(const data::RowSet& kinds);

// What the documents browser reads from the Escape database.
class MovesStore {
public:
    explicit MovesStore(const data::Connection& escape)
        : m_escape(escape)
    {
    }

    // The documents of the kind codes in the period, as list rows.
    data::Result<Listing> documents(const QStringList& codes, const DatePeriod& period,
                                    const QLocale& locale = QLocale()) const;
    // The warehouse documents of one kind code (the code label, as it reads).
    data::Result<Listing> warehouseDocuments(const QString& code, const DatePeriod& period,
                                             const QLocale& locale = QLocale()) const;
    // The Escape quotation documents (CQT, SQT) of the period.
    data::Result<Listing> quotationDocuments(const QString& code, const DatePeriod& period) const;

    data::Result<QStringList> warehouseKinds() const;
    data::Result<std::vector<ReportRow>> items(const QString& mvId, const QLocale& locale = QLocale()) const;
    // Every counterparty as "name VAT" (page "Tab 4").
    data::Result<QStringList> counterpartiesWithVat() const;
    data::Result<std::optional<Counterparty>> counterparty(const QString& logId) const;
    data::Result<Addresses> addresses(const QString& logId) const;
    // Whether the document has its details row (Moves.qnrDocDetails).
    data::Result<bool> hasDetails(const QString& mvId) const;

private:
    data::Result<Listing> list(const QString& statement, const QLocale& locale) const;

    const data::Connection& m_escape;
};

} // namespace qnr::documents
