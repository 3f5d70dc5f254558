/*
 * Builds inclusive day ranges from a date: its whole month, its calendar year, or the day itself.
 */
#include "DatePeriod.h"

namespace qnr {

DatePeriod monthOf(const QDate& date)
{
    return {QDate(date.year(), date.month(), 1), QDate(date.year(), date.month(), date.daysInMonth())};
}

DatePeriod yearOf(const QDate& date)
{
    return {QDate(date.year(), 1, 1), QDate(date.year(), 12, 31)};
}

DatePeriod dayOf(const QDate& date)
{
    return {date, date};
}

} // namespace qnr
