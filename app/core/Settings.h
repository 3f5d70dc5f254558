#pragma once

#include "PathMapper.h"

#include <QString>

namespace qnr {

struct TerminalSettings {
    QString TermId;
    QString TermAway;
    QString TermDbType;
    QString TermServer;
    QString TermUserName;
    QString TermPassword;
    QString TermDatabase;
    QString TermTimeOut;
};

namespace IniSections {
inline const QString vOffice = QStringLiteral("vOffice Terminal Settings");
inline const QString escape = QStringLiteral("rIduza Terminal Settings");
inline const QString lomag = QStringLiteral("Lomag Terminal Settings");
inline const QString general = QStringLiteral("General");
inline const QString drives = QStringLiteral("Drives");
} // namespace IniSections

// Everything read from Config.ini at start-up; read once, never re-read.
struct AppSettings {
    QString configPath;
    TerminalSettings vOffice;
    TerminalSettings escape;
    TerminalSettings lomag;
    QString TipOfTheDay;
    qint16 SyrtNumber = 0;
    QString Escape;
    QString Lomag;
    PathMapper drives;
};

// The 30 lines of a new Config.ini, CR LF, plain ASCII.
QByteArray defaultConfigText();
inline const char* const kDefaultSqlPassword = "qa";

QString configPathIn(const QString& programFolder);

enum class ConfigFile {
    Present,        // there, and readable
    Written,        // was missing; the default file was written
    FromSite,       // was missing; the site's configuration was copied
    Unreadable,     // there, but cannot be read: left alone, never replaced
    NotWritten,     // was missing, and the default could not be written
    SiteUnreadable, // was missing, and the site's configuration cannot be read
};
// The configuration an administrator sets for every user of the machine:
// $QUINOR_SITE_CONFIG when set (a test's temporary root), else
// /etc/quinorerp/Config.ini.
QString siteConfigPath();
// Makes the file only when there is none: from the site's configuration when
// the machine has one, else the defaults. Either way the copy is the user's
// alone (it holds passwords).
ConfigFile ensureConfigFile(const QString& configPath, const QString& sitePath = siteConfigPath());

TerminalSettings readTerminalSettings(const QString& section, const QString& configPath);
AppSettings readSettings(const QString& configPath);

// Missing, not a whole number, or outside the 16-bit range reads as 0.
qint16 toSyrtNumber(const QString& text);

} // namespace qnr
