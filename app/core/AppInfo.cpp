/*
 * Gives the program's title, version line and help texts, and answers --help or --version from the
 * argument list. It also finds the folders the program reads from. programFolder gathers the
 * environment and the executable's folder, and chooseProgramFolder makes the choice on those
 * strings alone. locateReportFile maps a report path under the program folder's Reports/ to the
 * same relative path under installedReportsFolder.
 */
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
    // The three parts come from the build macros of Version.h; for 2, 5 and 1 the text is "2.5.1".
    return QStringLiteral("%1.%2.%3").arg(QUINOR_VERSION_MAJOR).arg(QUINOR_VERSION_MINOR).arg(QUINOR_VERSION_PATCH);
}

QString chooseProgramFolder(const QString& home, const QString& executableFolder, const QString& configHome)
{
    // A set QUINOR_HOME wins even when that folder does not exist yet; programFolder then makes
    // it.
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    // The executable's folder counts only when a Config.ini already sits in it; an empty folder
    // string skips the check.
    if (!executableFolder.isEmpty() && QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral("Config.ini"))))
        return QDir(executableFolder).absolutePath();
    // Otherwise the application title becomes a subfolder of configHome: "/home/u/.config" gives
    // "/home/u/.config/" followed by the title.
    return QDir(configHome).absoluteFilePath(applicationTitle());
}

QString programFolder()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME is treated alike, and ~/.config is used instead.
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::home().filePath(QStringLiteral(".config"));
    // Without a QCoreApplication, applicationDirPath cannot be asked, so the current working
    // folder is passed in its place.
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
    // Without an application object there is no executable folder to look beside.
    if (!QCoreApplication::instance())
        return {};
    // The path is taken relative to the executable's folder, so /usr/bin leads to
    // /usr/share/quinorerp/Reports. Only an existing folder counts, and it is returned with the
    // ".." resolved.
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/quinorerp/Reports"));
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QString locateReportFile(const QString& path, const QString& programFolder, const QString& installedReports)
{
    // The path is kept as given when it exists, or when there is no installed folder to fall back
    // to.
    if (QFileInfo::exists(path) || installedReports.isEmpty())
        return path;
    // The trailing slash keeps a sibling such as Reports2/ from matching. Both sides are cleaned,
    // so "/p/./Reports/x" still matches "/p/Reports/".
    const QString ownReports = QDir::cleanPath(programFolder) + QStringLiteral("/Reports/");
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(ownReports))
        return path;
    // The part after Reports/ is kept, subfolders included: "/p/Reports/sub/a.rpt" maps to
    // installedReports + "/sub/a.rpt". If that file is missing too, the original path comes back.
    const QString installed = QDir(installedReports).filePath(clean.mid(ownReports.size()));
    return QFileInfo::exists(installed) ? installed : path;
}

QString programFile(const QString& name)
{
    // Each call runs programFolder again, which reads the environment and may create the folder.
    return QDir(programFolder()).filePath(name);
}

QString buildDateText()
{
    return QStringLiteral(QUINOR_BUILD_DATE);
}

QString versionLine(const QString& program)
{
    return program + QStringLiteral(" ") + versionText() + QStringLiteral(" (built ") + buildDateText() +
           QStringLiteral(", Qt ") + QString::fromLatin1(qVersion()) + QStringLiteral(")\n");
}

QString programHelpText()
{
    return QStringLiteral("Usage: QuinorERP [--help] [--version]\n"
                          "\n"
                          "QuinorAIS, the desktop client of Quinor Aviation: quotations and suppliers,\n"
                          "documents with shipping data and files, stock items, certificate packs,\n"
                          "warehouses and locations, on the company's SQL Server databases (or the\n"
                          "embedded demo).\n"
                          "\n"
                          "It needs a graphical session. Its settings are in Config.ini in the program\n"
                          "folder: $QUINOR_HOME when set, else ~/.config/QuinorAIS. On a first start\n"
                          "without one, /etc/quinorerp/Config.ini is copied there when the site has\n"
                          "one; otherwise the defaults are written and the program says which keys to\n"
                          "set.\n"
                          "\n"
                          "  -h, --help      this text\n"
                          "  -V, --version   the version\n"
                          "\n"
                          "See QuinorERP(1).\n");
}

QString sqlToolHelpText()
{
    return QStringLiteral("Usage: quinor-sql escape|lomag|voffice \"STATEMENT\"\n"
                          "       quinor-sql --schema escape|lomag\n"
                          "\n"
                          "Runs one statement through QuinorERP's Config.ini, connection and T-SQL\n"
                          "translation and prints the rows tab-separated under a line of column names;\n"
                          "--schema prints the SQL Server script of the tables, views and functions the\n"
                          "program uses, for a test server.\n"
                          "\n"
                          "  -h, --help      this text\n"
                          "  -V, --version   the version\n"
                          "\n"
                          "See quinor-sql(1).\n");
}

std::optional<QString> commandLineAnswer(const QStringList& arguments, const QString& program, const QString& help)
{
    // Index 0 is the program itself and is skipped. The first flag found wins, so "-V -h" gives
    // the version line.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return help;
        if (a == QLatin1String("--version") || a == QLatin1String("-V"))
            return versionLine(program);
    }
    // No answer when neither flag appears, including for a list holding only the program or
    // nothing at all.
    return std::nullopt;
}

} // namespace qnr
