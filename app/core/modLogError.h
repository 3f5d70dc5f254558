#pragma once

#include "Services.h"

#include <QString>

namespace qnr {

// Reports a trapped failure to the user and appends one line to ErrorLog.txt.
// Nothing inside raises or reports a failure of its own.
class ErrorLog {
public:
    ErrorLog(Dialogs& dialogs, const Clock& clock, QString logPath, QString userName, QString computerName);

    void LogError(bool showMessage, const QString& errorNumber, const QString& description, const QString& moduleName,
                  const QString& procedureName);

    static QString messageText(const QString& errorNumber, const QString& description, const QString& moduleName,
                               const QString& procedureName);
    static QString messageCaption();
    QString recordLine(const QDateTime& moment, const QString& errorNumber, const QString& description,
                       const QString& moduleName, const QString& procedureName) const;

private:
    Dialogs& m_dialogs;
    const Clock& m_clock;
    QString m_logPath;
    QString m_userName;
    QString m_computerName;
};

// The operating system's login name and the computer's host name, for the log.
QString loginUserName();
QString computerName();

} // namespace qnr
