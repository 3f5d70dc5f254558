/*
 * Builds the SQL text that the documents page and the store send. It turns the check boxes into
 * kind codes, filters Moves by code and date, lists the warehouse kinds, and looks up a document
 * and its lines by MvId. Dates become a half-open range, from the from day up to, but not
 * including, the day after the to day.
 */
#include "MovesQueries.h"

#include <SqlLiteral.h>

namespace qnr::documents {

QStringList documentCodes(bool salesInvoices, bool deliveryNotes, bool purchaseInvoices)
{
    QStringList codes;
    // Delivery notes add two codes. For example, with sales and delivery ticked the result is CDN,
    // ΔΑΠΡΟ, CINV, and the order never depends on the order of the arguments.
    if (deliveryNotes)
        codes << QStringLiteral("CDN") << QStringLiteral("ΔΑΠΡΟ");
    if (salesInvoices)
        codes << QStringLiteral("CINV");
    if (purchaseInvoices)
        codes << QStringLiteral("SINV");
    return codes;
}

QString fromDateText(const QDate& from)
{
    return data::dateLiteral(from);
}

QString dayAfterText(const QDate& to)
{
    // For a to date of 31 March this writes 1 April, and the statement compares MvDate with <
    // against it.
    return data::dateLiteral(to.addDays(1));
}

static QString singleCodeStatement(const QString& code, const QDate& from, const QDate& to)
{
    return QStringLiteral("SELECT * FROM Moves WHERE ParastCod =") + data::quotedUnicode(code) +
           QStringLiteral(" and MvDate >=") + fromDateText(from) + QStringLiteral(" and MvDate <") + dayAfterText(to) +
           QStringLiteral(" ORDER BY MvDate");
}

QString movesStatement(const QStringList& codes, const QDate& from, const QDate& to)
{
    // A single code uses the equals form, the same statement warehouseStatement builds.
    if (codes.size() == 1)
        return singleCodeStatement(codes.first(), from, to);
    // Only the text differs between the two closings: the CDN, ΔΑΠΡΟ pair on its own closes the IN
    // list with no space before the parenthesis, and every other list of two or more codes has the
    // space.
    const bool deliveryPairAlone = codes == QStringList{QStringLiteral("CDN"), QStringLiteral("ΔΑΠΡΟ")};
    const QString closing = deliveryPairAlone ? QStringLiteral(") AND MvDate >=") : QStringLiteral(" ) AND MvDate >=");
    QStringList quoted;
    for (const QString& code : codes)
        quoted << data::quotedUnicode(code);
    return QStringLiteral("SELECT * FROM Moves WHERE ParastCod IN (") + quoted.join(QStringLiteral(",")) + closing +
           fromDateText(from) + QStringLiteral(" AND MvDate <") + dayAfterText(to) + QStringLiteral(" ORDER BY MvDate");
}

QString warehouseStatement(const QString& code, const QDate& from, const QDate& to)
{
    return singleCodeStatement(code, from, to);
}

QString warehouseKindsStatement()
{
    return QStringLiteral("SELECT * FROM parast WHERE ParastType = 1 AND ParastLevel = 3 ORDER BY ParastTitle");
}

std::optional<QString> documentItemsStatement(const QString& mvId)
{
    // An id that is not digits only gets no statement, so its text never enters the query; a digit
    // id is appended bare, without quotes.
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT stkMoves.*,Stock.StkFactoryCod FROM stkMoves LEFT OUTER JOIN Stock ON Stock.StkId = "
                          "stkMoves.StkId WHERE MvId = ") +
           *id + QStringLiteral(" ORDER BY MvId, IoLine");
}

std::optional<QString> documentStatement(const QString& mvId)
{
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM Moves WHERE MvId =") + *id;
}

} // namespace qnr::documents
