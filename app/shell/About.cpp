/*
 * Gathers what the About box shows and the diagnostics text that staff copy for IT. libraryFacts
 * builds one list that both the dialog's HTML table and diagnosticsText read, taking package
 * versions from dpkg's status file. diagnosticsText joins the version line, the platform, that
 * list, Config.ini with password values masked by withoutPasswords, and the last lines of the
 * error log. frmAbout builds its HTML once when it is constructed, but it builds the diagnostics
 * only when "Copy diagnostics" is clicked, so they reflect the files at that moment.
 */
#include "About.h"

#include <AppInfo.h>
#include <Barcode.h>
#include <OdbcStatement.h>
#include <SqliteExtensions.h>

#include <qpdf/qpdf-c.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qnr {

namespace {

// The version of a Debian package as dpkg keeps it; none when it is not installed.
QString packageVersion(const QString& package)
{
    // dpkg keeps one stanza per package, with stanzas separated by blank lines; the file is read
    // line by line and no stanza is stored.
    QFile status(QStringLiteral("/var/lib/dpkg/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    // The whole line is compared, so a package whose name only begins with the wanted one, such as
    // "tdsodbc-dbg", never matches.
    const QByteArray wanted = "Package: " + package.toLatin1();
    bool inside = false;
    bool installed = false;
    QString version;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine().trimmed();
        // A blank line ends a stanza: if it was the wanted one, the answer is known and the rest
        // of the file is not read.
        if (line.isEmpty()) {
            if (inside)
                return installed ? version : QString();
            continue;
        }
        if (line.startsWith("Package: "))
            inside = line == wanted;
        else if (inside && line.startsWith("Status: "))
            installed = line.endsWith(" installed");
        else if (inside && line.startsWith("Version: "))
            version = QString::fromLatin1(line.mid(9));
    }
    // Covers a file whose last stanza is the wanted one and has no blank line after it.
    return inside && installed ? version : QString();
}

QString orMissing(const QString& version)
{
    // An empty version, whether from no stanza or from a stanza without a Version field, is shown
    // as "not installed".
    return version.isEmpty() ? QStringLiteral("not installed") : version;
}

} // namespace

std::vector<LibraryFact> libraryFacts()
{
    // When unixODBC has no FreeTDS driver registered, dpkg is not consulted and the reason is
    // shown instead of a version.
    const QString freeTds = data::odbc::freeTdsDriver().isEmpty()
                                ? QStringLiteral("not registered with unixODBC")
                                : orMissing(packageVersion(QStringLiteral("tdsodbc")));
    // Each entry is name, version, licence; the mustache version is fixed text, not read from
    // anywhere.
    return {
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral("LGPL-3.0-only")},
        {QStringLiteral("libqpdf"), QString::fromLatin1(qpdf_get_qpdf_version()), QStringLiteral("Apache-2.0")},
        {QStringLiteral("zint"), reports::barcodeLibraryVersion(), QStringLiteral("BSD-3-Clause")},
        {QStringLiteral("FreeTDS (ODBC driver)"), freeTds, QStringLiteral("LGPL-2.0-or-later")},
        {QStringLiteral("unixODBC"), orMissing(packageVersion(QStringLiteral("libodbc2"))),
         QStringLiteral("LGPL-2.1-or-later")},
        {QStringLiteral("SQLite"), data::sqliteVersion(), QStringLiteral("public domain")},
        {QStringLiteral("mustache (kainjow)"), QStringLiteral("4.1"), QStringLiteral("BSL-1.0")},
    };
}

// The key must contain "pass" or "pwd" in any case, with no '=' or '[' before it, so section
// headers are left alone; group 1 keeps the key up to its first '=' after the match, and the rest
// of the line is replaced. For example, "  DbPwd = secret" becomes "  DbPwd =(left out)".
QString withoutPasswords(const QString& configText)
{
    // "TermPassword=qa", "Pass=8067", "Pwd=…": the value goes, the key stays.
    static const QRegularExpression secret(QStringLiteral("^(\\s*[^=\\[]*(pass|pwd)[^=]*=).*$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::MultilineOption);
    QString text = configText;
    text.replace(secret, QStringLiteral("\\1(left out)"));
    return text;
}

QString diagnosticsText(const QString& programFolder)
{
    QString text;
    text += versionLine(applicationTitle());
    text += QStringLiteral("Platform: %1, kernel %2 %3, display %4\n")
                .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                     QGuiApplication::platformName());
    text += QStringLiteral("Program folder: %1\n").arg(QDir::toNativeSeparators(programFolder));
    text += QStringLiteral("\nLibraries:\n");
    for (const LibraryFact& f : libraryFacts())
        text += QStringLiteral("  %1 %2 (%3)\n").arg(f.name, f.version, f.licence);
    // Config.ini is read from the program folder passed in, which the main window sets for the
    // About box.
    QFile config(QDir(programFolder).filePath(QStringLiteral("Config.ini")));
    text += QStringLiteral("\nConfig.ini (passwords left out):\n");
    if (config.open(QIODevice::ReadOnly))
        text +=
            withoutPasswords(QString::fromUtf8(config.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        text += QStringLiteral("  (cannot be read)\n");
    QFile log(QDir(programFolder).filePath(QStringLiteral("ErrorLog.txt")));
    text += QStringLiteral("\nThe error log's last lines:\n");
    if (log.open(QIODevice::ReadOnly)) {
        // A log of years: only its end is read (a line cut at the start is dropped).
        constexpr qint64 kTail = 64 * 1024;
        // In a log of 200 KiB, reading starts at 136 KiB, and the first line read is probably a
        // partial one.
        const bool cut = log.size() > kTail;
        if (cut)
            log.seek(log.size() - kTail);
        QStringList lines =
            QString::fromUtf8(log.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        if (cut && !lines.isEmpty())
            lines.removeFirst();
        // In a log shorter than 20 lines, the bound at 0 keeps the start index from going negative
        // and every line is kept; an empty log adds a lone newline.
        text += lines.mid(std::max<qsizetype>(0, lines.size() - 20)).join(QLatin1Char('\n')) + QLatin1Char('\n');
    } else {
        text += QStringLiteral("  (none)\n");
    }
    return text;
}

frmAbout::frmAbout(QString programFolder, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + applicationTitle());
    // Every value placed in the HTML is escaped, so a version string with '<' or '&' cannot break
    // the table.
    QString html = QStringLiteral("<h3>%1</h3><p>Version %2, built %3.<br/>The desktop client of Quinor Aviation "
                                  "Ltd. &copy; Quinor Aviation Ltd.</p><table cellspacing=\"4\">")
                       .arg(applicationTitle().toHtmlEscaped(), versionText(), buildDateText());
    for (const LibraryFact& f : libraryFacts())
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(f.name.toHtmlEscaped(), f.version.toHtmlEscaped(), f.licence.toHtmlEscaped());
    html += QStringLiteral("</table><p>The licences' texts are in /usr/share/doc/quinorerp/copyright.</p>");
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("txtAbout"));
    text->setHtml(html);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with ActionRole does not close the dialog, so the text can be copied more than
    // once.
    auto* copy = buttons->addButton(QStringLiteral("Copy diagnostics"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("cmdCopyDiagnostics"));
    copy->setToolTip(QStringLiteral("Puts what IT needs to know on the clipboard (no passwords)"));
    connect(copy, &QPushButton::clicked, this, &frmAbout::copyDiagnostics);
    // The Close button emits rejected, which closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    resize(520, 380);
}

void frmAbout::copyDiagnostics()
{
    // The diagnostics are built at each click, so the log tail and Config.ini are read as they are
    // now.
    QApplication::clipboard()->setText(diagnosticsText(m_programFolder));
}

} // namespace qnr
