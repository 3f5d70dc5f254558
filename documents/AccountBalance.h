#pragma once

#include <Counterparties.h>

#include <Connection.h>

#include <functional>
#include <optional>
#include <QDateTime>
#include <QStringList>
#include <vector>

namespace qnr::reports {
class ReportProviders;
}

namespace qnr::documents {

struct Currency {
    QString id;
    QString code;
};

QString currenciesStatement();

// The account statement of a counterparty: its opening balance before `from`,
// split into a debit or a credit, and its ledger lines from `from` to `to`, with the
// currency data of their documents; limited to documents of one currency when
// given. The counterparty id must be digits.
std::optional<QString> accountBalanceQuery(const QString& logId, const QDateTime& from, const QDateTime& to,
                                           const std::optional<QString>& currencyId = std::nullopt);
// The same rows, with the opening sums tied to the counterparty's id instead of
// to each line's: the embedded engine sums them once rather than once a line, as
// a server's planner does by itself.
std::optional<QString> accountBalanceQueryPinned(const QString& logId, const QDateTime& from, const QDateTime& to,
                                                 const std::optional<QString>& currencyId = std::nullopt);

inline const char* const kAccountBalanceView = "dbo.zzQNRTemp";
inline const char* const kAccountBalanceReport = "\\Reports\\LgKrtSy1.rpt";
inline const char* const kAccountBalanceTitle = "Account Balance ";

// What the account balance window reads: every counterparty, the currencies, and
// the statement's rows through its report view.
class AccountBalance {
public:
    explicit AccountBalance(const data::Connection& escape)
        : m_escape(escape)
    {
    }

    data::Result<std::vector<Counterparty>> counterparties() const;
    data::Result<std::vector<Currency>> currencies() const;
    // Replaces the report view with the statement and reads its rows, in one
    // transaction.
    data::Result<data::RowSet> statement(const QString& logId, const QDateTime& from, const QDateTime& to,
                                         const std::optional<QString>& currencyId) const;
    // The same on a connection of its own, opened and closed here: for a thread
    // other than the one the program's connection belongs to, so that the window
    // stays painted while the server works on a long ledger. `stop` ends it early,
    // the view left as it was.
    data::Result<data::RowSet> statementApart(const QString& logId, const QDateTime& from, const QDateTime& to,
                                              const std::optional<QString>& currencyId,
                                              std::function<bool()> stop = {}) const;

private:
    const data::Connection& m_escape;
};

// The statement's computations for its report (provider "account-balance"):
// dates and amounts as staff read them, the running balance, totals.
void addAccountBalanceReport(reports::ReportProviders& providers);

} // namespace qnr::documents
