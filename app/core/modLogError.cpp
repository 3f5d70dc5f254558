/*
 * Shows a trapped error to the user and appends one quoted, comma-separated record of it to a log
 * file; two helpers supply the user and host names stored in each record. LogError builds the
 * message box from messageText and messageCaption, then builds the log line with recordLine,
 * stamped by the injected Clock. Any exception in either step is swallowed, so it never reaches
 * the caller. The Dialogs and Clock are held by reference and must outlive the ErrorLog.
 */
#include "modLogError.h"

#include "AppInfo.h"

#include <pwd.h>
#include <QFile>
#include <QSysInfo>
#include <unistd.h>

namespace qnr {

ErrorLog::ErrorLog(Dialogs& dialogs, const Clock& clock, QString logPath, QString userName, QString computerName)
    : m_dialogs(dialogs)
    , m_clock(clock)
    , m_logPath(std::move(logPath))
    , m_userName(std::move(userName))
    , m_computerName(std::move(computerName))
{
}

QString ErrorLog::messageText(const QString& errorNumber, const QString& description, const QString& moduleName,
                              const QString& procedureName)
{
    // Only the error number line is always present; the other lines appear only when non-empty,
    // and the Function line has no trailing CR LF.
    QString text = QStringLiteral("Error occured: ") + errorNumber + QStringLiteral("\r\n");
    if (!description.isEmpty())
        text += QStringLiteral("Description: ") + description + QStringLiteral("\r\n");
    if (!moduleName.isEmpty())
        text += QStringLiteral("Module: ") + moduleName + QStringLiteral("\r\n");
    if (!procedureName.isEmpty())
        text += QStringLiteral("Function: ") + procedureName;
    return text;
}

QString ErrorLog::messageCaption()
{
    return applicationTitle() + QStringLiteral(" - ERROR");
}

QString ErrorLog::recordLine(const QDateTime& moment, const QString& errorNumber, const QString& description,
                             const QString& moduleName, const QString& procedureName) const
{
    // A moment of exactly midnight is written as yyyy-MM-dd alone; any other time adds HH:mm:ss.
    const QString when = moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("yyyy-MM-dd"))
                                                      : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Each field is wrapped in double quotes as it stands, and the date sits between # marks.
    auto q = [](const QString& field) { return QLatin1Char('"') + field + QLatin1Char('"'); };
    const QString version = applicationTitle() + QStringLiteral(" v") + versionText();
    return QLatin1Char('#') + when + QLatin1Char('#') + QLatin1Char(',') + q(errorNumber) + QLatin1Char(',') +
           q(description) + QLatin1Char(',') + q(moduleName) + QLatin1Char(',') + q(procedureName) + QLatin1Char(',') +
           q(version) + QLatin1Char(',') + q(m_userName) + QLatin1Char(',') + q(m_computerName) +
           QStringLiteral("\r\n");
}

void ErrorLog::LogError(bool showMessage, const QString& errorNumber, const QString& description,
                        const QString& moduleName, const QString& procedureName)
{
    if (showMessage) {
        try {
            // A dialog that throws must not stop the record from being written, so its exception
            // is dropped here.
            m_dialogs.message(messageText(errorNumber, description, moduleName, procedureName), messageCaption(),
                              MessageIcon::Critical, MessageButtons::Ok, Answer::Ok);
        } catch (...) {
        }
    }
    try {
        QFile file(m_logPath);
        // Append mode writes the record after earlier ones and creates the file when it is
        // missing; if opening fails, nothing is written and nothing is reported.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(recordLine(m_clock.now(), errorNumber, description, moduleName, procedureName).toUtf8());
    } catch (...) {
    }
}

QString loginUserName()
{
    // The password-database entry of the effective user comes first; USER and then LOGNAME are the
    // fallbacks, and an empty string results when all are missing.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

} // namespace qnr
