#include "AppInfo.h"

#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qnr {

QString applicationTitle()
{
    return QStringLiteral("QuinorAIS");
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(QUINOR_VERSION_MAJOR).arg(QUINOR_VERSION_MINOR).arg(QUINOR_VERSION_PATCH);
}

QString chooseProgramFolder(const QString& home, const QString& executableFolder, const QString& configHome)
{
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    if (!executableFolder.isEmpty() && QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral("Config.ini"))))
        return QDir(executableFolder).absolutePath();
    return QDir(configHome).absoluteFilePath(applicationTitle());
}

QString programFolder()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::home().filePath(QStringLiteral(".config"));
    const QString executableFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString folder = chooseProgramFolder(qEnvironmentVariable("QUINOR_HOME"), executableFolder, configHome);
    // The user's folder is made on the first start; the default Config.ini goes there,
    // with the database passwords: the folder is its owner's alone.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString installedReportsFolder()
{
    if (!QCoreApplication::instance())
        return {};
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/quinorerp/Reports"));
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QString locateReportFile(const QString& path, const QString& programFolder, const QString& installedReports)
{
    if (QFileInfo::exists(path) || installedReports.isEmpty())
        return path;
    const QString ownReports = QDir::cleanPath(programFolder) + QStringLiteral("/Reports/");
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(ownReports))
        return path;
    const QString installed = QDir(installedReports).filePath(clean.mid(ownReports.size()));
    return QFileInfo::exists(installed) ? installed : path;
}

QString programFile(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

} // namespace qnr
