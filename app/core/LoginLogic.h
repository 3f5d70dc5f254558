#pragma once

#include <Connection.h>

#include <optional>
#include <QString>
#include <QStringList>

namespace qnr {

// "Προσπάθιες εισόδου 2 από 3": the attempt panel of the login window.
QString attemptsText(int attempt);

inline const char* const kDefaultUser = "Tomrik";
// The second quick login (Ctrl and a key on the small picture).
inline const char* const kCtrlQuickLoginUser = "Quinor";
inline const char* const kCtrlQuickLoginPassword = "Kvorn";
inline constexpr int kMaxLoginAttempts = 3;

QString usersStatement();
// The typed name goes in as data: apostrophes doubled.
QString userLookupStatement(const QString& userName);

// The names of the Users table, trimmed, in the order the server returns them.
data::Result<QStringList> loadUserNames(const data::Connection& escape);

enum class LoginResult { EmptyUser, Success, WrongPassword, Denied, DatabaseError };

struct LoginOutcome {
    LoginResult result;
    std::optional<data::DbError> error; // with DatabaseError
};

// The attempt counter and the password check of the login window.
class LoginAttempts {
public:
    int Prospathies() const { return m_attempt; }
    LoginOutcome check(const data::Connection& escape, const QString& userName, const QString& password);

private:
    int m_attempt = 1;
};

} // namespace qnr
