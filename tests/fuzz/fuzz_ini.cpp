// Config.ini: any file content reads without failing, and a value written reads
// back as written (on one line, cut at 254 characters) without touching the
// other keys of the file.
#include "FuzzInput.h"
#include "INIhandling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The folder is static, so it is created once per fuzzing process and every input reuses the
    // same Config.ini. Each block below opens the file with Truncate, so nothing left by an
    // earlier input carries over.
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Config.ini"));
    // Only t[0], t[1] and t[2] are read below, as section, key and value.
    const QStringList t = fuzzTexts(data, size, 4);
    // Reading an arbitrary file.
    {
        QFile file(path);
        // The raw fuzzer bytes become the file content, not the split texts, so the reader also
        // meets NUL bytes and malformed UTF-8.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    (void)qnr::ReadIniValue(t[0], t[1], path);

    // Writing into a known file.
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Two sections with CRLF line endings: [General] holds Escape=0 and [Zeta] holds keep=me.
        // The checks at the end look for both keys.
        file.write("[General]\r\nEscape=0\r\n\r\n[Zeta]\r\nkeep=me\r\n");
    }
    const QString section = t[0];
    const QString key = t[1];
    const QString value = t[2];
    // A write that WriteIniValue refuses leaves nothing to compare.
    if (!qnr::WriteIniValue(section, key, value, path))
        return 0;
    // The expected read: CR and LF removed, then trimmed. For example, " a\r\nb " becomes "ab".
    QString expected = value;
    expected.remove(QLatin1Char('\r'));
    expected.remove(QLatin1Char('\n'));
    expected = expected.trimmed();
    // A value wrapped in a matching pair of quotes, such as 'x' (size 3, first and last characters
    // equal), is left out of the exact comparison.
    const bool quoted = expected.size() >= 2 && (expected.front() == QLatin1Char('"') || expected.front() == QLatin1Char('\'')) &&
                        expected.back() == expected.front();
    // The exact comparison only runs for names that stay the same when read back: a non-empty
    // section with no surrounding spaces and no '[', and a key with no surrounding spaces that
    // neither starts with ';' nor contains '['.
    const bool plainName = !section.trimmed().isEmpty() && section == section.trimmed() && !section.contains(QLatin1Char('[')) &&
                           key == key.trimmed() && !key.startsWith(QLatin1Char(';')) && !key.contains(QLatin1Char('['));
    if (plainName && !quoted) {
        QString read = qnr::ReadIniValue(section, key, path);
        QString cut = expected.left(qnr::kIniValueLimit);
        // If the cut ends on the first half of a surrogate pair, that half is dropped, so the
        // expectation is one character shorter than kIniValueLimit.
        if (cut.size() == qnr::kIniValueLimit && cut.back().isHighSurrogate())
            cut.chop(1);
        FUZZ_CHECK(read == cut);
    }
    // The other keys stay, whatever was written.
    if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0 ||
        key.trimmed().compare(QLatin1String("Escape"), Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(qnr::ReadIniValue(QStringLiteral("General"), QStringLiteral("Escape"), path) == QLatin1String("0"));
    // Zeta/keep is checked unless the write aimed at that same key (section compared
    // case-insensitively, key trimmed).
    if (section.compare(QLatin1String("Zeta"), Qt::CaseInsensitive) != 0 ||
        key.trimmed().compare(QLatin1String("keep"), Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(qnr::ReadIniValue(QStringLiteral("Zeta"), QStringLiteral("keep"), path) == QLatin1String("me"));
    return 0;
}
