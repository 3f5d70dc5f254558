/*
 * Creates the user's Config.ini when there is none, and reads it into AppSettings.
 * ensureConfigFile chooses between keeping an existing file, copying the site file and writing
 * defaultConfigText, and its ConfigFile value says which happened. readSettings then reads each
 * terminal section, the General keys and the Drives letters with ReadIniValue, making one lookup
 * per value on configPath. Nothing is cached between reads.
 */
#include "Settings.h"

#include "INIhandling.h"

#include <limits>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qnr {

QByteArray defaultConfigText()
{
    const QByteArray password = kDefaultSqlPassword;
    const QList<QByteArray> lines = {
        "[vOffice Terminal Settings]",
        "TermId=1",
        "TermAway=0",
        "TermDbType=SQL",
        "TermServer=LocalHost",
        "TermUserName=sa",
        "TermPassword=" + password,
        "TermDatabase=vOffice",
        "TermTimeOut=10",
        "",
        "[rIduza Terminal Settings]",
        "TermId=1",
        "TermAway=0",
        "TermDbType=SQL",
        "TermServer=LocalHost",
        "TermUserName=sa",
        "TermPassword=" + password,
        "TermDatabase=ESC_STK001",
        "TermTimeOut=10",
        "",
        "[General]",
        "TipOfTheDay=0",
        "Escape=0",
        "SyrtNumber=2",
        "",
        "[Login Settings]",
        "Username=Tomrik",
        "Pass=8067",
        "UserLevel=1",
        "UserSave=1",
    };
    QByteArray text;
    // Each line, the last one included, ends in CR LF, so the file ends with a line break.
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

QString configPathIn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Config.ini"));
}

QString siteConfigPath()
{
    // A variable that is set but empty counts as unset, and the fixed path is used.
    const QString set = qEnvironmentVariable("QUINOR_SITE_CONFIG");
    return set.isEmpty() ? QStringLiteral("/etc/quinorerp/Config.ini") : set;
}

ConfigFile ensureConfigFile(const QString& configPath, const QString& sitePath)
{
    // A file that FileExists accepts is kept as it is; the next check separates an unreadable file
    // from one that is absent.
    if (FileExists(configPath))
        return ConfigFile::Present;
    // A file that is there but cannot be read holds the site's servers, passwords
    // and drives: it is never replaced by the defaults.
    if (QFileInfo(configPath).exists())
        return ConfigFile::Unreadable;
    QByteArray text = defaultConfigText();
    bool fromSite = false;
    // With an empty sitePath, or no file at that path, the defaults are written.
    if (!sitePath.isEmpty() && QFileInfo::exists(sitePath)) {
        // The site's servers for everyone; a user the administrator has not let
        // read them is told so, not started on the defaults.
        QFile site(sitePath);
        if (!site.open(QIODevice::ReadOnly))
            return ConfigFile::SiteUnreadable;
        // The site file's bytes are copied unchanged; they are not merged with the defaults.
        text = site.readAll();
        fromSite = true;
    }
    // NewOnly makes the open fail if the file appeared after the checks above, so an existing file
    // is never overwritten; that case also returns NotWritten.
    QFile file(configPath);
    // It will hold the database passwords: its owner's alone.
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return ConfigFile::NotWritten;
    if (file.write(text) != text.size() || !file.flush())
        return ConfigFile::NotWritten;
    return fromSite ? ConfigFile::FromSite : ConfigFile::Written;
}

TerminalSettings readTerminalSettings(const QString& section, const QString& configPath)
{
    TerminalSettings s;
    // Every value stays as text; nothing here parses or checks it.
    s.TermId = ReadIniValue(section, QStringLiteral("TermId"), configPath);
    s.TermAway = ReadIniValue(section, QStringLiteral("TermAway"), configPath);
    s.TermDbType = ReadIniValue(section, QStringLiteral("TermDbType"), configPath);
    s.TermServer = ReadIniValue(section, QStringLiteral("TermServer"), configPath);
    s.TermUserName = ReadIniValue(section, QStringLiteral("TermUserName"), configPath);
    s.TermPassword = ReadIniValue(section, QStringLiteral("TermPassword"), configPath);
    s.TermDatabase = ReadIniValue(section, QStringLiteral("TermDatabase"), configPath);
    s.TermTimeOut = ReadIniValue(section, QStringLiteral("TermTimeOut"), configPath);
    return s;
}

qint16 toSyrtNumber(const QString& text)
{
    bool ok = false;
    // Worked cases: " 42 " gives 42, "-32768" gives -32768, "70000" is out of range and gives 0,
    // and "3.5" fails to parse and gives 0.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return qint16(value);
}

namespace {

PathMapper readDrives(const QString& configPath)
{
    // Keys are single drive letters; the profile functions cannot list keys, so
    // each letter is asked for.
    PathMapper mapper;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString folder = ReadIniValue(IniSections::drives, QString(QLatin1Char(letter)), configPath);
        // A letter whose value reads as empty adds no mapping; for example "C=" is skipped.
        if (!folder.isEmpty())
            mapper.setDrive(QLatin1Char(letter), folder);
    }
    return mapper;
}

} // namespace

AppSettings readSettings(const QString& configPath)
{
    AppSettings settings;
    settings.configPath = configPath;
    settings.vOffice = readTerminalSettings(IniSections::vOffice, configPath);
    settings.escape = readTerminalSettings(IniSections::escape, configPath);
    // defaultConfigText writes neither the Lomag section nor the General Lomag key, so with a
    // default file these fields get whatever ReadIniValue returns for absent keys.
    settings.lomag = readTerminalSettings(IniSections::lomag, configPath);
    settings.TipOfTheDay = ReadIniValue(IniSections::general, QStringLiteral("TipOfTheDay"), configPath);
    settings.SyrtNumber = toSyrtNumber(ReadIniValue(IniSections::general, QStringLiteral("SyrtNumber"), configPath));
    settings.Escape = ReadIniValue(IniSections::general, QStringLiteral("Escape"), configPath);
    settings.Lomag = ReadIniValue(IniSections::general, QStringLiteral("Lomag"), configPath);
    settings.drives = readDrives(configPath);
    return settings;
}

} // namespace qnr
