#pragma once

// What the stand-in does to a T-SQL statement before its embedded engine sees it:
// the parts of SQL Server's behaviour that bite clients are applied here, on the
// statement as it came over the wire.

#include "TdsTypes.h"

#include <optional>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace standin {

struct SqlToken {
    enum Kind { Space, Word, Number, Text, Bracketed, Punct, Comment };
    Kind kind;
    QString text;         // as written; for Text the content between the quotes, undoubled
    bool unicode = false; // N'...'
};

std::vector<SqlToken> tokenize(const QString& sql);
QString render(const std::vector<SqlToken>& tokens);
QString quoteText(const QString& content, bool unicode);

// The statements of a batch: split at semicolons outside texts and brackets.
QStringList splitStatements(const QString& batch);

struct ServerError {
    qint32 number = 50000;
    quint8 severity = 16;
    quint8 state = 1;
    QString text;
};

// What the session knows that a rewrite needs.
struct Rules {
    CodePage codePage = CodePage::Greek;
    bool dmy = false;                         // the session reads 'yyyy-MM-dd' as year-day-month
    bool viewOrderIgnored = false;            // a view's ORDER BY does not order its readers
    QSet<QString> dateColumns;                // lower-case names of date and datetime columns
    QHash<QString, QStringList> tableColumns; // lower-case table -> its columns in order
    QHash<QString, QString> variables;        // "@@trancount" -> "1", ...
};

struct Rewrite {
    QString sql;
    std::optional<ServerError> error;
    // Date texts whose reading depends on the session's language, as written.
    QStringList languageDependentDates;
    // Parameters standing where a date is read, and whether that reading is
    // language-dependent for their text values.
    QSet<QString> dateParameters;
    bool wantsWriteLock = false; // UPDLOCK, XLOCK, TABLOCKX or HOLDLOCK hints
};

Rewrite rewrite(const QString& statement, const Rules& rules);

// How SQL Server reads a text as a datetime: the moment, whether it had a time,
// whether the form depends on the language; an error for an impossible date.
struct DateReading {
    QDateTime moment;
    bool dateOnly = false;
    bool languageDependent = false;
    std::optional<ServerError> error;
};
std::optional<DateReading> readDateText(const QString& text, bool dmy, bool unicode);

} // namespace standin
