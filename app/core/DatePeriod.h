#pragma once

#include <QDate>

namespace qnr {

// A range of whole days, from and to inclusive.
struct DatePeriod {
    QDate from;
    QDate to;
    bool operator==(const DatePeriod&) const = default;
};

// The first to the last day of the date's month (29 February in a leap year).
DatePeriod monthOf(const QDate& date);
// 1 January to 31 December of the date's year.
DatePeriod yearOf(const QDate& date);
DatePeriod dayOf(const QDate& date);

} // namespace qnr
