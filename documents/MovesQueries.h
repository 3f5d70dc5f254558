#pragma once

#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>

namespace qnr::documents {

// The kind codes the three check boxes choose, always in the order CDN, ΔΑΠΡΟ,
// CINV, SINV. Empty when none is ticked.
QStringList documentCodes(bool salesInvoices, bool deliveryNotes, bool purchaseInvoices);

// The range as a half-open one, in literals every server language reads alike:
// from the from day's midnight to before the day after the to day,
// so documents dated on the to day after midnight stay in the range.
QString fromDateText(const QDate& from);
QString dayAfterText(const QDate& to);

// The documents of the codes in the date range: the single-code form for one code,
// the list form for several.
QString movesStatement(const QStringList& codes, const QDate& from, const QDate& to);
// The warehouse documents of one kind code (the code label's caption, unchanged).
QString warehouseStatement(const QString& code, const QDate& from, const QDate& to);

QString warehouseKindsStatement();

// The document's item lines; no statement for an id that is not digits only.
std::optional<QString> documentItemsStatement(const QString& mvId);
std::optional<QString> documentStatement(const QString& mvId);

inline constexpr double kLevaPerEuro = 1.95583;

} // namespace qnr::documents
