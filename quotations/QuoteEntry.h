#pragma once

#include <Counterparties.h>
#include <Listing.h>

#include <Connection.h>

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr::quotations {

// One item line of the opened Escape document, as the quote entry grid shows it.
struct QuoteItem {
    QString position, description, quantity, price, total, partNumber;
};

std::optional<QString> itemCountStatement(const QString& mvId);
std::optional<QString> quoteItemsStatement(const QString& mvId);

// The counterparty list: "*" (position), "Company or Name", "VAT Num",
// "Telephone", "*" (LogId); tagged with the LogId.
std::vector<ReportColumn> counterpartyColumns();
namespace CounterpartyColumn {
enum { Mark, Name, Vat, Telephone, Id };
}
std::vector<ReportRow> counterpartyRows(const std::vector<Counterparty>& list);

// "Βρέθηκαν N Εγγραφές στη Βάση", or the empty-file text followed by the statement.
QString counterpartyStatusText(int rows, const QString& statement);

// The names of the recipients box ("ALPHA ~ BETA ~" and the like), in order.
QStringList recipientNames(const QString& recipients);

// The standard reply, beginning with a blank and ending with CR LF.
QString replyText();
// The mail the user's mail program opens: no address (the package keeps none),
// the reference as the subject, "Dear Mr " and the recipients, then the reply.
QString replyMailAddress(const QString& reference, const QString& recipients, const QString& message);

// The rows of a grid as comma-separated values, quoted where needed.
QString csvText(const QList<QStringList>& rows);

// What the quote entry reads: the opened document's items.
class QuoteEntryStore {
public:
    explicit QuoteEntryStore(const data::Connection& escape)
        : m_escape(escape)
    {
    }
    // The count that sizes the grid, then the items.
    data::Result<int> itemCount(const QString& mvId) const;
    data::Result<std::vector<QuoteItem>> items(const QString& mvId) const;

private:
    const data::Connection& m_escape;
};

} // namespace qnr::quotations
