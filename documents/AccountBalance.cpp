/*
 * Builds the SQL for a counterparty's account statement, and the report step that turns its rows
 * into a printed ledger. statementText checks both ids and then joins fixed fragments into one
 * SELECT. Each row of that SELECT repeats the opening debit or credit next to one ledger line. The
 * two public wrappers differ only in whether the opening sums are tied to the line's LogId or to
 * the quoted id. AccountBalance::statement picks a wrapper by engine and passes the text to the
 * report view, and statementApart does the same on a connection it opens itself. The
 * "account-balance" provider later reads the first row's opening sums and builds the running
 * balance down the lines.
 */
#include "AccountBalance.h"

#include <Formatting.h>
#include <ReportData.h>
#include <ReportViews.h>

#include <SqlLiteral.h>

#include <RowSet.h>

namespace qnr::documents {

// Returns every column of every currency in CurrId order; currencies() then reads CurrId and
// CurrCode from each row.
QString currenciesStatement()
{
    return QStringLiteral("SELECT * FROM Currencies Order By CurrId");
}

namespace {

// `pinned`: the opening sums name the counterparty by its id, not by the line's.
std::optional<QString> statementText(const QString& logId, const QDateTime& from, const QDateTime& to,
                                     const std::optional<QString>& currencyId, bool pinned)
{
    // Both ids are pasted into the SQL text, so anything other than digits returns nullopt instead
    // of a statement, and statement() turns that into an invalid-id error.
    const auto id = data::digitsOnly(logId);
    if (!id)
        return std::nullopt;
    if (currencyId && !data::isDigitsOnly(*currencyId))
        return std::nullopt;
    // The opening balance is everything before the from moment; the lines run from
    // it to before the second after the to moment (its whole last second), written
    // so that every server language reads the dates alike.
    const QString start = data::dateTimeLiteral(data::wholeSeconds(from)).chopped(1).mid(1);
    // The opening balance of a statement in one currency counts the lines of that
    // currency's documents alone, as its lines do.
    const QString inCurrency =
        currencyId ? QStringLiteral(" AND MvId IN (SELECT M.MvId FROM dbo.Moves AS M WHERE M.CurrId = ") + *currencyId +
                         QLatin1Char(')')
                   : QString();
    // The end of an opening-balance condition: the date, then the currency.
    const QString beforeStart = start + QLatin1Char('\'') + inCurrency;
    // Example: a to of 23:59:59 gives an end bound of the next day's 00:00:00. Lines stamped
    // within that last second still fall below the bound.
    const QString end = data::dateTimeLiteral(data::wholeSeconds(to).addSecs(1)).chopped(1).mid(1);
    const QString pin = QLatin1Char('\'') + *id + QLatin1Char('\'');
    // Unpinned, the opening sums compare with the outer line's LogId, which makes them correlated
    // subqueries. Pinned, they compare with the quoted id and no longer depend on the line. The
    // lines are filtered to that one id, so both forms give the same values.
    const QString line = pinned ? pin : QStringLiteral("vwLogMoves.LogId");
    const QString qualifiedLine = pinned ? pin : QStringLiteral("dbo.vwLogMoves.LogId");
    // before and beforeElse close the CASE test and its THEN branch. With credits, debits and
    // fromLgMoves they form the two branches of each CASE below.
    const QString before = QStringLiteral("WHERE LgMoves.LogId = ") + line +
                           QStringLiteral(" AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '") + beforeStart +
                           QStringLiteral("), 0)) > 0 THEN ");
    const QString credits = QStringLiteral("ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvCredit, 0)) ");
    const QString beforeElse = QStringLiteral("WHERE LgMoves.LogId = ") + line +
                               QStringLiteral(" AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '") + beforeStart +
                               QStringLiteral("), 0) ELSE ");
    const QString debits = QStringLiteral("ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0)) ");
    const QString fromLgMoves = QStringLiteral("FROM LgMoves ");
    // Opening split, with D the debits and C the credits before start: the CASE tests D - C > 0.
    // PrevDebits is D minus (C when the test holds, else D), and PrevCredits is C minus that same
    // amount. For D 500 and C 200, the net of 300 is positive, giving PrevDebits 300 and
    // PrevCredits 0. For D 100 and C 400, the result is 0 and 300. A zero net gives 0 and 0.
    QStringList pieces = {
        QStringLiteral("SELECT ISNULL "),
        QStringLiteral("((SELECT SUM(ISNULL(LgMvDebit, 0)) AS Expr1 "),
        QStringLiteral("FROM dbo.LgMoves AS LgMoves_1 "),
        QStringLiteral("WHERE(LogId = ") + qualifiedLine +
            QStringLiteral(") AND (ISNULL(LgMvCanceled, 0) = 0) AND (LgMvDate < '") + beforeStart +
            QStringLiteral(")), 0) - CASE WHEN "),
        QStringLiteral("(ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0) - ISNULL(LgMoves.LgMvCredit, 0))"),
        QStringLiteral("From LgMoves "),
        before,
        credits,
        fromLgMoves,
        beforeElse,
        debits,
        fromLgMoves,
        QStringLiteral("WHERE LgMoves.LogId = ") + line +
            QStringLiteral(" AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '") + beforeStart +
            QStringLiteral("), 0) END AS PrevDebits, "),
        QStringLiteral("ISNULL((SELECT SUM(ISNULL(LgMvCredit, 0)) AS Expr1 "),
        QStringLiteral("FROM dbo.LgMoves AS LgMoves "),
        QStringLiteral("WHERE (LogId = ") + qualifiedLine +
            QStringLiteral(") AND (ISNULL(LgMvCanceled, 0) = 0) AND (LgMvDate < '") + beforeStart +
            QStringLiteral(")), 0) - CASE WHEN "),
        QStringLiteral("(ISNULL((SELECT SUM(ISNULL(LgMoves.LgMvDebit, 0) - ISNULL(LgMoves.LgMvCredit, 0)) "),
        fromLgMoves,
        before,
        credits,
        fromLgMoves,
        beforeElse,
        debits,
        fromLgMoves,
        QStringLiteral("WHERE LgMoves.LogId = ") + line +
            QStringLiteral(" AND ISNULL(LgMvCanceled, 0) = 0 AND LgMvDate < '") + beforeStart +
            QStringLiteral("), 0) END AS PrevCredits,"),
        QStringLiteral("dbo.vwLogMoves.LgMvDate,dbo.vwLogMoves.ParastCod,dbo.vwLogMoves.LgMvParast,dbo.vwLogMoves."
                       "LgMvAitiol,dbo.vwLogMoves.LgMvDebit,"),
        QStringLiteral("dbo.vwLogMoves.LgMvCredit,dbo.vwLogMoves.MvId,dbo.vwLogMoves.LgMvCanceled,dbo.vwLogMoves.LogId,"
                       "dbo.vwLogMoves.ParastNum,"),
        QStringLiteral("dbo.vwLogMoves.LgMvUpdtFrom,dbo.vwLogMoves.MvCreditCardAmount,dbo.vwLogMoves.CreditCardDescr,"
                       "dbo.vwLogMoves.MvCashAmount,"),
        QStringLiteral(
            "dbo.vwLogMoves.MvChecksAmount,dbo.vwLogMoves.LogBalance,dbo.Moves.MvId AS Expr1,dbo.Moves.CurrId,"
            "dbo.Moves.CurrExcId,"),
        QStringLiteral("dbo.Moves.CurrExcRate,dbo.Moves.CurrExcDate "),
        QStringLiteral("FROM dbo.vwLogMoves INNER JOIN "),
        QStringLiteral("dbo.Moves ON dbo.vwLogMoves.MvId = dbo.Moves.MvId "),
        QStringLiteral("WHERE (ISNULL(dbo.vwLogMoves.LgMvCanceled, 0) = 0) AND (dbo.vwLogMoves.LgMvDate >= '") + start +
            QStringLiteral("') AND (dbo.vwLogMoves.LgMvDate < '") + end + QStringLiteral("') AND "),
        QStringLiteral("(dbo.vwLogMoves.LogId = '") + *id + QStringLiteral("') ") +
            (currencyId ? QStringLiteral("AND (dbo.Moves.CurrId = ") + *currencyId + QStringLiteral(") ") : QString()),
        QStringLiteral("ORDER BY LogId,LgMvDate"),
    };
    // Each piece carries its own spacing, so they join with nothing between them. A period with no
    // lines returns no rows, and the opening sums are lost with them.
    return pieces.join(QString());
}

} // namespace

std::optional<QString> accountBalanceQuery(const QString& logId, const QDateTime& from, const QDateTime& to,
                                           const std::optional<QString>& currencyId)
{
    return statementText(logId, from, to, currencyId, false);
}

std::optional<QString> accountBalanceQueryPinned(const QString& logId, const QDateTime& from, const QDateTime& to,
                                                 const std::optional<QString>& currencyId)
{
    return statementText(logId, from, to, currencyId, true);
}

data::Result<std::vector<Counterparty>> AccountBalance::counterparties() const
{
    return Counterparties(m_escape).all();
}

data::Result<std::vector<Currency>> AccountBalance::currencies() const
{
    // A failed select is passed on as the failure. Column positions are looked up once by name,
    // then each row becomes an id and a trimmed code, in CurrId order.
    auto rows = m_escape.select(currenciesStatement());
    if (!rows)
        return data::failure(rows.error());
    const int id = rows->columnIndex(QStringLiteral("CurrId"));
    const int code = rows->columnIndex(QStringLiteral("CurrCode"));
    std::vector<Currency> list;
    for (const data::Row row : *rows)
        list.push_back({row.id(id), row.text(code).trimmed()});
    return list;
}

data::Result<data::RowSet> AccountBalance::statement(const QString& logId, const QDateTime& from, const QDateTime& to,
                                                     const std::optional<QString>& currencyId) const
{
    // SQLite evaluates a correlated sum again for every line; its planner does not
    // see that the statement's single counterparty makes them all one.
    const auto query = m_escape.engine() == data::Engine::Sqlite
                           ? accountBalanceQueryPinned(logId, from, to, currencyId)
                           : accountBalanceQuery(logId, from, to, currencyId);
    // An empty query means one of the two ids was not all digits, and nothing reaches the
    // database.
    if (!query)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a counterparty id: ") + logId));
    // The lines in the order the running balance is made in, whatever the engine.
    return reports::replaceReportView(m_escape, QString::fromLatin1(kAccountBalanceView), *query,
                                      QStringLiteral("LogId, LgMvDate, MvId"));
}

data::Result<data::RowSet> AccountBalance::statementApart(const QString& logId, const QDateTime& from,
                                                          const QDateTime& to, const std::optional<QString>& currencyId,
                                                          std::function<bool()> stop) const
{
    // The opened connection lives in apart until this function returns. The temporary
    // AccountBalance only holds a reference to it for the single statement call, so that reference
    // never outlives it.
    auto apart = m_escape.openApart(QStringLiteral("balance"), std::move(stop));
    if (!apart)
        return data::failure(apart.error());
    return AccountBalance(**apart).statement(logId, from, to, currencyId);
}

void addAccountBalanceReport(reports::ReportProviders& providers)
{
    // Runs on the rows the report read from the view: it adds four text columns to each row and
    // fills the report's named fields.
    providers.add(QStringLiteral("account-balance"), [](reports::ReportData& data) {
        // Every amount as the locale writes it, the short way.
        const AmountFormat amounts{QLocale()};
        const int date = data.column(QStringLiteral("LgMvDate"));
        const int debitColumn = data.column(QStringLiteral("LgMvDebit"));
        const int creditColumn = data.column(QStringLiteral("LgMvCredit"));
        const int prevDebits = data.column(QStringLiteral("PrevDebits"));
        const int prevCredits = data.column(QStringLiteral("PrevCredits"));
        const int lineDate = data.addColumn(QStringLiteral("lineDate"));
        const int debitText = data.addColumn(QStringLiteral("debit"));
        const int creditText = data.addColumn(QStringLiteral("credit"));
        const int balanceText = data.addColumn(QStringLiteral("balance"));
        // A column index outside the row reads as 0, so a report without a debit, credit or
        // opening column still runs.
        auto number = [](const QStringList& row, int column) {
            return column >= 0 && column < row.size() ? row[column].toDouble() : 0.0;
        };
        // Zero debits and credits are left blank, but the balance column always shows its number,
        // zero included.
        auto amount = [&](double value) { return value == 0.0 ? QString() : amounts.text(value); };
        double openingDebit = 0;
        double openingCredit = 0;
        // Every row repeats the same opening sums, so only the first is read. With no rows, the
        // opening stays zero.
        if (!data.rows.empty()) {
            openingDebit = number(data.rows.front(), prevDebits);
            openingCredit = number(data.rows.front(), prevCredits);
        }
        // Example: opening debit 300 and credit 0, then a line with debit 50 and credit 120, gives
        // a balance of 300 + 50 - 120 = 230 on that line.
        double balance = openingDebit - openingCredit;
        double totalDebit = 0;
        double totalCredit = 0;
        for (QStringList& row : data.rows) {
            const double debit = number(row, debitColumn);
            const double credit = number(row, creditColumn);
            // The totals cover the period's lines only and leave the opening sums out.
            totalDebit += debit;
            totalCredit += credit;
            balance += debit - credit;
            row[lineDate] = date >= 0 ? formatDate(data::parseDate(row[date])) : QString();
            row[debitText] = amount(debit);
            row[creditText] = amount(credit);
            row[balanceText] = amounts.text(balance);
        }
        data.fields.insert(QStringLiteral("openingDebit"), amounts.text(openingDebit));
        data.fields.insert(QStringLiteral("openingCredit"), amounts.text(openingCredit));
        data.fields.insert(QStringLiteral("totalDebit"), amounts.text(totalDebit));
        data.fields.insert(QStringLiteral("totalCredit"), amounts.text(totalCredit));
        data.fields.insert(QStringLiteral("closingBalance"), amounts.text(balance));
        // The closing balance goes to one side only: 230 gives closingDebit 230 and closingCredit
        // 0, while -40 gives 0 and 40.
        data.fields.insert(QStringLiteral("closingDebit"), amounts.text(balance > 0 ? balance : 0.0));
        data.fields.insert(QStringLiteral("closingCredit"), amounts.text(balance > 0 ? 0.0 : -balance));
        data.fields.insert(QStringLiteral("lines"), QString::number(data.rows.size()));
    });
}

} // namespace qnr::documents
