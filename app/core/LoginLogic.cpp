/*
 * Builds the user statements and checks logins against the Users table over the Escape connection.
 * LoginAttempts counts wrong attempts across calls to check and stops counting at
 * kMaxLoginAttempts. A correct password always gives Success.
 */
#include "LoginLogic.h"

#include <SqlLiteral.h>

namespace qnr {

QString attemptsText(int attempt)
{
    // The attempt number stands before the fixed maximum 3 in the text.
    return QStringLiteral("Προσπάθιες εισόδου ") + QString::number(attempt) + QStringLiteral(" από 3");
}

QString usersStatement()
{
    return QStringLiteral("SELECT * FROM Users");
}

QString userLookupStatement(const QString& userName)
{
    return QStringLiteral("SELECT * FROM Users WHERE UserName=") + data::quotedUnicode(userName);
}

data::Result<QStringList> loadUserNames(const data::Connection& escape)
{
    auto users = escape.select(usersStatement());
    if (!users)
        return data::failure(users.error());
    const int name = users->columnIndex(QStringLiteral("Username"));
    QStringList names;
    names.reserve(users->size());
    for (const data::Row row : *users)
        names << row.text(name).trimmed();
    return names;
}

LoginOutcome LoginAttempts::check(const data::Connection& escape, const QString& userName, const QString& password)
{
    // An empty name is answered without querying and does not count as an attempt.
    if (userName.isEmpty())
        return {LoginResult::EmptyUser, {}};
    auto found = escape.select(userLookupStatement(userName));
    if (!found)
        return {LoginResult::DatabaseError, found.error()};
    // An unknown name is a wrong attempt, whatever was typed as password.
    bool correct = false;
    if (!found->isEmpty()) {
        // When several rows share the name, the last one's password is compared exactly, with case
        // and spaces.
        const QString stored = found->row(found->size() - 1).text(QStringLiteral("UserPassword"));
        correct = stored == password;
    }
    if (correct)
        return {LoginResult::Success, {}};
    // Once the count reaches the limit, each wrong attempt is Denied and the count no longer
    // grows.
    if (m_attempt >= kMaxLoginAttempts)
        return {LoginResult::Denied, {}};
    ++m_attempt;
    return {LoginResult::WrongPassword, {}};
}

} // namespace qnr
