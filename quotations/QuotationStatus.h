#pragma once

#include <QString>
#include <QStringList>

namespace qnr::quotations {

// The eleven stages of a quotation, number and name always written together.
// 9 and 10 are the closed ones.
QStringList statusNames();      // 0 to 10
QString statusName(int number); // empty outside 0..10
// The name-to-number rule: the text compared exactly (case and blanks included)
// with the names of statuses 1 to 10 in turn; none equal gives 0.
int statusNumber(const QString& text);

// The four statuses the search box offers.
QStringList searchStatuses();
inline const char* const kRequestFromSupplier = "1.Request from Supplier";

} // namespace qnr::quotations
