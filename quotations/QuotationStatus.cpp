/*
 * Holds the quotation statuses as one list of numbered names and converts between a status number
 * and its name by position in that list.
 */
#include "QuotationStatus.h"

namespace qnr::quotations {

QStringList statusNames()
{
    return {QStringLiteral("0.New Quotation"),
            QStringLiteral("1.Request from Supplier"),
            QStringLiteral("2.Send offer to Client"),
            QStringLiteral("3.Win offer from Client"),
            QStringLiteral("4.Order with Pending Items"),
            QStringLiteral("5.Order with Pending Request"),
            QStringLiteral("6.Under Processing"),
            QStringLiteral("7.Order Executed"),
            QStringLiteral("8.Order Shipped"),
            QStringLiteral("9.Order Completed"),
            QStringLiteral("10.WE DO NOT WIN THE ORDER")};
}

QString statusName(int number)
{
    const QStringList names = statusNames();
    // A number outside the list, such as -1 or 11, gives an empty string.
    return number >= 0 && number < names.size() ? names[number] : QString();
}

int statusNumber(const QString& text)
{
    const QStringList names = statusNames();
    // The search starts at 1, so "0.New Quotation" and any unknown text both give 0.
    for (int i = 1; i < names.size(); ++i)
        if (names[i] == text)
            return i;
    return 0;
}

QStringList searchStatuses()
{
    // The search box offers statuses 1, 2, 5 and 8, in that order.
    return {statusName(1), statusName(2), statusName(5), statusName(8)};
}

} // namespace qnr::quotations
