#pragma once

#include <Formatting.h>
#include <Listing.h>
#include <RowSet.h>

#include <QLocale>
#include <vector>

namespace qnr::documents {

// Column positions of a Moves result, found once per result rather than by name
// for every row.
struct MovesColumns {
    explicit MovesColumns(const data::RowSet& rows);
    int mvId, logId, date, code, series, number, title, reason, company, total, rate, cmr, details, quote;
};

// The eleven columns of the documents list and the item line columns.
std::vector<ReportColumn> movesColumns();
std::vector<ReportColumn> itemColumns();

// One document row: date, kind, number, description, company, the amount in the
// document's currency, in euro and in leva (empty when the total or the rate is
// missing), and the CMR mark. Red when the document has no details row.
ReportRow movesRow(const data::Row& row, const MovesColumns& columns, const QLocale& locale);
// The same row written straight into a list's rows (no row object in between).
void writeMovesRow(ReportRows& rows, const data::Row& row, const MovesColumns& columns, const AmountFormat& amounts);
ReportRow movesRow(const data::Row& row, const QLocale& locale = QLocale());
ReportRow itemRow(const data::Row& row, const QLocale& locale = QLocale());

// The eight columns of the Escape quotation documents (CQT, SQT), the same in the
// quote-entry, quotations browser and invoice details windows; the last says
// whether the quotation proceeded.
std::vector<ReportColumn> quotationDocumentColumns();
namespace QuotationDocumentColumn {
enum { MvId, LogId, Date, Doc, Number, Description, Company, Proceed };
}
ReportRow quotationDocumentRow(const data::Row& row, const MovesColumns& columns);

inline const QColor kNoDetailsColor{255, 0, 0};

namespace MovesColumn {
enum { MvId, LogId, Date, Doc, Number, Description, Company, Amount, Euro, Leva, Cmr };
}

} // namespace qnr::documents
