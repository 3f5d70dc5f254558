#pragma once

#include <QString>

namespace qnr::data {

// The general failure code that SQL Server clients report for an unreachable
// server, a refused login or a missing database; start-up keys on it.
inline constexpr qint64 kGeneralFailureCode = -2147467259;

// What a read, and a plain statement, that its caller stopped fail with.
inline constexpr const char* kReadStopped = "The read was stopped before its last row.";
inline constexpr const char* kStatementStopped = "The statement was stopped before it ended.";

struct DbError {
    enum class Kind {
        Statement,      // the engine refused or failed a statement
        Refused,        // the connection could not be opened
        NothingChanged, // an update or delete touched no row: the row is gone or was changed meanwhile
        Conflict,       // the stored rows changed on another workstation since they were loaded
        Invalid,        // a value the program would not send (an id that is not digits)
        Timeout,        // the server did not answer in time (a lock held on another workstation)
        ConnectionLost, // the connection to the server broke; the next statement connects again
    };

    QString number;      // decimal text, as the error log writes it
    QString description; // the engine's own message, or ours
    Kind kind = Kind::Statement;

    bool operator==(const DbError&) const = default;
    bool connectionRefused() const { return kind == Kind::Refused; }
    // Trying again cannot help where the rows themselves say no.
    bool retryable() const
    {
        return kind == Kind::Statement || kind == Kind::Refused || kind == Kind::Timeout ||
               kind == Kind::ConnectionLost;
    }

    static DbError refused(const QString& description)
    {
        return {QString::number(kGeneralFailureCode), description, Kind::Refused};
    }
    static DbError statement(const QString& description, const QString& number = QStringLiteral("-1"))
    {
        return {number, description, Kind::Statement};
    }
    static DbError nothingChanged(const QString& description)
    {
        return {QStringLiteral("0"), description, Kind::NothingChanged};
    }
    static DbError conflict(const QString& description) { return {QStringLiteral("0"), description, Kind::Conflict}; }
    static DbError timeout(const QString& description, const QString& number = QStringLiteral("-2147217871"))
    {
        return {number, description, Kind::Timeout};
    }
    static DbError connectionLost(const QString& description, const QString& number = QStringLiteral("-2147467259"))
    {
        return {number, description, Kind::ConnectionLost};
    }
    static DbError invalid(const QString& description) { return {QStringLiteral("5"), description, Kind::Invalid}; }
};

} // namespace qnr::data
