#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace qnr {

QString applicationTitle();
// major.minor.revision
QString versionText();
// The day this build was made (yyyy-MM-dd).
QString buildDateText();

// What `QuinorERP --help` and `quinor-sql --help` print, and `--version`: no
// display needed for either.
QString programHelpText();
QString sqlToolHelpText();
QString versionLine(const QString& program);
// The answer to --help/-h or --version/-V among the arguments, if one was asked.
std::optional<QString> commandLineAnswer(const QStringList& arguments, const QString& program, const QString& help);

// The program folder, where Config.ini, ErrorLog.txt, Reports/ and the work files
// live, in this order: the folder named by QUINOR_HOME when it is set; the
// executable's folder when it holds a Config.ini (a copied-over installation);
// otherwise the user's configuration folder ($XDG_CONFIG_HOME/QuinorAIS, that is
// ~/.config/QuinorAIS), made when missing.
QString programFolder();
QString programFile(const QString& name);
// The rule itself: `configHome` is $XDG_CONFIG_HOME or ~/.config.
QString chooseProgramFolder(const QString& home, const QString& executableFolder, const QString& configHome);

// The report files an installation ships (share/quinorerp/Reports beside bin/);
// reports not found in the program folder are read from there. Empty when the
// executable is not installed that way.
QString installedReportsFolder();
// The report file to open for `path`: itself when it exists; otherwise, for a path
// inside the program folder's Reports/, the installed report of the same name when
// that exists; otherwise `path` again.
QString locateReportFile(const QString& path, const QString& programFolder, const QString& installedReports);

} // namespace qnr
