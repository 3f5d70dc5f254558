/*
 * Turns paths stored with Windows drive letters into native paths using a table that maps each
 * letter to a folder. toNative is purely textual: it joins the rest of the path to the mapped
 * folder and refuses a path that climbs out of it. existing first tries that native path as it
 * stands; if the exact spelling is missing, it walks from the drive's folder one name at a time,
 * matching each name regardless of letter case. Paths without a drive letter pass through with
 * only their separators changed.
 */
#include "PathMapper.h"

#include <QDir>
#include <QFileInfo>

namespace qnr {

namespace {

// Walks from root through each part: an exact name is used when it exists; otherwise the folder's
// listing, hidden entries included, is searched case-insensitively and the first match wins. Any
// part with no match makes the whole result an empty string.
QString resolveIgnoringCase(const QString& root, const QStringList& parts)
{
    QString current = root;
    for (const QString& part : parts) {
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString found;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return {};
        current = QDir(current).filePath(found);
    }
    return current;
}

} // namespace

PathMapper::PathMapper(QHash<QChar, QString> drives)
{
    for (auto it = drives.cbegin(); it != drives.cend(); ++it)
        setDrive(it.key(), it.value());
}

void PathMapper::setDrive(QChar letter, const QString& folder)
{
    // The letter is stored upper-cased, so 'w' and 'W' find the same entry. A second mapping for a
    // letter replaces the first.
    m_drives.insert(letter.toUpper(), folder);
}

bool PathMapper::isWindowsPath(const QString& path)
{
    // Only an ASCII letter followed by a colon counts. "c:" and "W:\x" qualify; "é:" and
    // "\\server\share" do not.
    return path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == QLatin1Char(':');
}

std::optional<QString> PathMapper::toNative(const QString& path) const
{
    const QString trimmed = path.trimmed();
    if (!isWindowsPath(trimmed)) {
        QString native = trimmed;
        native.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // ":/..." would be read from the program's own resources, not from the disk.
        if (native.startsWith(QLatin1Char(':')))
            return std::nullopt;
        return native;
    }
    // A letter with no mapping, or one mapped to an empty folder, gives no value.
    const auto folder = m_drives.constFind(trimmed[0].toUpper());
    if (folder == m_drives.cend() || folder->isEmpty())
        return std::nullopt;
    QString rest = trimmed.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Remembered now because cleanPath removes a trailing separator; it is put back at the end.
    const bool endsWithSeparator = rest.endsWith(QLatin1Char('/'));
    // Leading separators are stripped, so "W:\x" and "W:x" both land under the drive's folder.
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    const QString root = QDir::cleanPath(*folder);
    // Example with W=/srv/shares/w: "W:\a\..\..\etc" cleans to /srv/shares/etc, which fails the
    // prefix test below and gives no value.
    QString native = rest.isEmpty() ? root : QDir::cleanPath(root + QLatin1Char('/') + rest);
    // ".." never leaves the drive's folder.
    if (native != root && !native.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/')))
        return std::nullopt;
    if (endsWithSeparator)
        native += QLatin1Char('/');
    return native;
}

std::optional<QString> PathMapper::existing(const QString& path) const
{
    const auto native = toNative(path);
    if (!native)
        return std::nullopt;
    if (QFileInfo::exists(*native))
        return native;
    // A native path that does not exist is not searched case-insensitively; only drive-letter
    // paths are.
    if (!isWindowsPath(path.trimmed()))
        return std::nullopt;
    QString rest = path.trimmed().mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString root = QDir::cleanPath(m_drives.value(path.trimmed()[0].toUpper()));
    if (!QFileInfo(root).isDir())
        return std::nullopt; // a drive mapped to a folder that is not there
    QStringList parts;
    // Empty parts from doubled separators are dropped and "." parts skipped, so the walk receives
    // only real names.
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return std::nullopt; // toNative above refused it if it left the drive
        parts << part;
    }
    const QString resolved = resolveIgnoringCase(root, parts);
    if (resolved.isEmpty())
        return std::nullopt;
    return resolved;
}

} // namespace qnr
