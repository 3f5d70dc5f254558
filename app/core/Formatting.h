#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <string>

namespace qnr {

// "DD/MM/YYYY"
QString formatDate(const QDate& date);
QString formatDate(const QDateTime& moment);

// Two decimals, digit grouping and minus sign by the user's locale.
QString formatAmount(double value, const QLocale& locale = QLocale());

// formatAmount for many values in one locale, as lists need it: the locale's signs
// are read once and the digits made directly wherever that gives the locale's own
// text (checked against it when made); other values and locales go through QLocale.
class AmountFormat {
public:
    explicit AmountFormat(const QLocale& locale = QLocale());
    QString text(double value) const;
    void appendTo(double value, std::u16string& out) const;

private:
    bool appendDirect(double value, std::u16string& out) const;

    QLocale m_locale;
    std::u16string m_group;
    std::u16string m_point;
    std::u16string m_minus;
    bool m_grouped = true;
    bool m_direct = false;
};

// Numeric format patterns of the kind "###,###,##0.00" or "#,##0.#0": a comma in the
// whole part groups digits, each "0" is a digit always shown, a "#" after the point
// is an optional decimal unless a "0" follows it.
QString formatNumber(double value, const QString& pattern, const QLocale& locale = QLocale());

inline const char* const kStockQuantityPattern = "###,###,##0.00";
inline const char* const kMeasurePattern = "#,##0.#0";

} // namespace qnr
