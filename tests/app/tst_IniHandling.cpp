/*
 * Tests the reading and writing of INI files and the settings built from them. The default
 * Config.ini must be written byte for byte, and only where no file stands. ReadIniValue looks up a
 * key in a section, ignoring case, and never fails outright: anything missing reads as empty text.
 * WriteIniValue changes a single line, keeping the file's layout and line endings, and refuses
 * names that would break the file. readSettings and toSyrtNumber turn the texts into typed
 * settings.
 */
#include "INIhandling.h"
#include "Settings.h"
#include "TempFolder.h"

#include <QtTest>
#include <unistd.h>

using namespace qnr;
using qnr::test::TempFolder;

class tst_IniHandling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultFileIsWrittenByteForByte();
    void existingFileIsNotReplaced();
    void unreadableFileIsNeverReplaced();
    void read_data();
    void read();
    void readMissingFileGivesEmptyText();
    void write_data();
    void write();
    void writeCreatesTheFile();
    void valuesStayOnTheirLine();
    void cutDoesNotSplitACharacter();
    void settingsAreReadFromTheFile();
    void syrtNumber_data();
    void syrtNumber();
    void shippedSiteFileIsTheDefaults();
};

void tst_IniHandling::defaultFileIsWrittenByteForByte()
{
    TempFolder folder;
    const QString path = configPathIn(folder.path());
    // Written is returned only when no file was there and the defaults were written in full.
    QCOMPARE(ensureConfigFile(path), ConfigFile::Written);
    const QByteArray expected = "[vOffice Terminal Settings]\r\nTermId=1\r\nTermAway=0\r\nTermDbType=SQL\r\n"
                                "TermServer=LocalHost\r\nTermUserName=sa\r\nTermPassword=qa\r\n"
                                "TermDatabase=vOffice\r\nTermTimeOut=10\r\n\r\n"
                                "[rIduza Terminal Settings]\r\nTermId=1\r\nTermAway=0\r\nTermDbType=SQL\r\n"
                                "TermServer=LocalHost\r\nTermUserName=sa\r\nTermPassword=qa\r\n"
                                "TermDatabase=ESC_STK001\r\nTermTimeOut=10\r\n\r\n"
                                "[General]\r\nTipOfTheDay=0\r\nEscape=0\r\nSyrtNumber=2\r\n\r\n"
                                "[Login Settings]\r\nUsername=Tomrik\r\nPass=8067\r\nUserLevel=1\r\nUserSave=1\r\n";
    QCOMPARE(folder.read("Config.ini"), expected);
    // Thirty CRLF line endings: four sections and the blank lines between them, with no blank line
    // after the last.
    QCOMPARE(expected.count("\r\n"), 30);
}

void tst_IniHandling::existingFileIsNotReplaced()
{
    TempFolder folder;
    folder.write("Config.ini", "[General]\r\nEscape=1\r\n");
    QCOMPARE(ensureConfigFile(folder.file("Config.ini")), ConfigFile::Present);
    QCOMPARE(folder.read("Config.ini"), QByteArray("[General]\r\nEscape=1\r\n"));
}

void tst_IniHandling::unreadableFileIsNeverReplaced()
{
    // A Config.ini that is there but cannot be read holds the site's servers and
    // passwords: it is reported, not overwritten with the defaults. (A folder in
    // its place cannot be read even by root, who reads any file.)
    TempFolder folder;
    QVERIFY(QDir(folder.path()).mkdir("Config.ini"));
    // A folder standing at the file's path counts as Unreadable and is left in place.
    QCOMPARE(ensureConfigFile(folder.file("Config.ini")), ConfigFile::Unreadable);
    QVERIFY(QFileInfo(folder.file("Config.ini")).isDir());
    // Root reads a file even without read permission, so the write-only file case runs only for
    // other users.
    if (geteuid() != 0) {
        TempFolder other;
        other.write("Config.ini", "[General]\r\nEscape=1\r\n");
        QFile::setPermissions(other.file("Config.ini"), QFileDevice::WriteOwner);
        QCOMPARE(ensureConfigFile(other.file("Config.ini")), ConfigFile::Unreadable);
        // Read permission is restored before checking that the content survived.
        QFile::setPermissions(other.file("Config.ini"), QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        QCOMPARE(other.read("Config.ini"), QByteArray("[General]\r\nEscape=1\r\n"));
    }
    // A folder that cannot be written to gets no file and says so.
    TempFolder third;
    // NotWritten tells a folder that cannot be written apart from an unreadable file.
    QCOMPARE(ensureConfigFile(third.file("missing-folder/Config.ini")), ConfigFile::NotWritten);
}

void tst_IniHandling::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The blanks around "1" and the empty Lomag value test trimming, and Other repeats the key to
    // show that sections keep their keys apart.
    const QByteArray file = "[General]\r\nEscape = 1 \r\nLomag=\r\n\r\n[Other]\r\nEscape=2\r\n";
    QTest::newRow("exact") << file << "General"
                           << "Escape"
                           << "1";
    QTest::newRow("section and key case ignored") << file << "gEnErAl"
                                                  << "ESCAPE"
                                                  << "1";
    QTest::newRow("second section") << file << "Other"
                                    << "escape"
                                    << "2";
    QTest::newRow("empty value") << file << "General"
                                 << "Lomag"
                                 << "";
    QTest::newRow("missing key") << file << "General"
                                 << "TipOfTheDay"
                                 << "";
    QTest::newRow("missing section") << file << "Lomag Terminal Settings"
                                     << "TermId"
                                     << "";
    QTest::newRow("LF endings") << QByteArray("[A]\nk=v\n") << "A"
                                << "k"
                                << "v";
    QTest::newRow("no final line ending") << QByteArray("[A]\r\nk=last") << "A"
                                          << "k"
                                          << "last";
    QTest::newRow("quoted value") << QByteArray("[A]\r\nk=\"x y\"\r\n") << "A"
                                  << "k"
                                  << "x y";
    QTest::newRow("blank around section name") << QByteArray("[ A ]\r\nk=v\r\n") << "A"
                                               << "k"
                                               << "v";
    // Only the first equals sign splits key from value; the rest stays in the value.
    QTest::newRow("value with equals sign") << QByteArray("[A]\r\nk=a=b\r\n") << "A"
                                            << "k"
                                            << "a=b";
    const QByteArray longValue(300, 'x');
    // Values are cut to 254 characters, so 300 x's read back as 254.
    QTest::newRow("300 characters cut to 254") << QByteArray("[A]\r\nk=" + longValue + "\r\n") << "A"
                                               << "k" << QString(254, QLatin1Char('x'));
}

void tst_IniHandling::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TempFolder folder;
    folder.write("Config.ini", content);
    QCOMPARE(ReadIniValue(section, key, folder.file("Config.ini")), expected);
}

void tst_IniHandling::readMissingFileGivesEmptyText()
{
    TempFolder folder;
    QCOMPARE(ReadIniValue("General", "Escape", folder.file("none.ini")), QString());
    QVERIFY(!FileExists(folder.file("none.ini")));
}

void tst_IniHandling::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray file = "; comment\r\n[A]\r\nTermTimeOut=10\r\nx=1\r\n\r\n[B]\r\ny=2\r\n";
    // The key is matched ignoring case, but the line keeps the spelling already in the file, so
    // TermTimeOut stays as it was.
    QTest::newRow("replace in place, key spelt as in the file")
        << file << "a"
        << "TermTimeout"
        << "30" << QByteArray("; comment\r\n[A]\r\nTermTimeOut=30\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // A new key goes after the last key of its section, before the blank line that separates it
    // from the next one.
    QTest::newRow("new key at the end of its section")
        << file << "A"
        << "z"
        << "9" << QByteArray("; comment\r\n[A]\r\nTermTimeOut=10\r\nx=1\r\nz=9\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new key in the last section")
        << file << "B"
        << "w"
        << "" << QByteArray("; comment\r\n[A]\r\nTermTimeOut=10\r\nx=1\r\n\r\n[B]\r\ny=2\r\nw=\r\n");
    // A missing section is added at the end after one blank line, so the file's existing text is
    // kept as it was.
    QTest::newRow("new section at the end")
        << file << "Lomag Terminal Settings"
        << "TermId"
        << "1" << QByteArray(file + "\r\n[Lomag Terminal Settings]\r\nTermId=1\r\n");
    QTest::newRow("LF file keeps LF") << QByteArray("[A]\nx=1\n") << "A"
                                      << "y"
                                      << "2" << QByteArray("[A]\nx=1\ny=2\n");
    // A last line without an ending gets one before the new key is added, in the file's own CRLF
    // style.
    QTest::newRow("last line without ending") << QByteArray("[A]\r\nx=1") << "A"
                                              << "y"
                                              << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
    QTest::newRow("value emptied") << file << "B"
                                   << "y"
                                   << ""
                                   << QByteArray("; comment\r\n[A]\r\nTermTimeOut=10\r\nx=1\r\n\r\n[B]\r\ny=\r\n");
}

void tst_IniHandling::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    TempFolder folder;
    folder.write("Config.ini", before);
    QVERIFY(WriteIniValue(section, key, value, folder.file("Config.ini")));
    QCOMPARE(folder.read("Config.ini"), after);
    // Each written value must also read back the same, so writer and reader agree on quoting,
    // trimming and case.
    QCOMPARE(ReadIniValue(section, key, folder.file("Config.ini")), value);
}

void tst_IniHandling::valuesStayOnTheirLine()
{
    // A pasted password with a line break cannot add a key of its own, here or in
    // another section.
    TempFolder folder;
    const QString path = folder.file("Config.ini");
    folder.write("Config.ini", "[rIduza Terminal Settings]\r\nTermPassword=old\r\n\r\n[General]\r\nEscape=0\r\n");
    // Line breaks in the value are removed, so the text after them stays part of the password
    // instead of starting a line of its own.
    QVERIFY(WriteIniValue("rIduza Terminal Settings", "TermPassword", "s3cret\r\n[General]\r\nEscape=1\n", path));
    QCOMPARE(ReadIniValue("General", "Escape", path), QString("0"));
    QCOMPARE(ReadIniValue("rIduza Terminal Settings", "TermPassword", path), QString("s3cret[General]Escape=1"));
    // The file still has its five original CRLF lines.
    QCOMPARE(folder.read("Config.ini").count("\r\n"), 5);
    // Names that could not stand in the file are refused, the file unchanged.
    const QByteArray before = folder.read("Config.ini");
    // A section or key name holding a line break, a bracket or an equals sign is refused, and
    // nothing is written.
    QVERIFY(!WriteIniValue("General]\r\n[X", "k", "v", path));
    QVERIFY(!WriteIniValue("General", "Escape=1\r\nLomag", "v", path));
    QCOMPARE(folder.read("Config.ini"), before);
}

void tst_IniHandling::cutDoesNotSplitACharacter()
{
    // 253 letters and a character outside the basic plane (two UTF-16 units): the
    // cut at 254 leaves the whole character out rather than half of it.
    TempFolder folder;
    const QString value = QString(253, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "zz";
    QVERIFY(WriteIniValue("A", "k", value, folder.file("x.ini")));
    const QString read = ReadIniValue("A", "k", folder.file("x.ini"));
    // 253 letters plus a two-unit character would pass 254 units, so the whole character is
    // dropped and the two letters after it go too.
    QCOMPARE(read, QString(253, QLatin1Char('a')));
    QVERIFY(!read.back().isHighSurrogate());
}

void tst_IniHandling::writeCreatesTheFile()
{
    TempFolder folder;
    // A missing file is created with just the section and key.
    QVERIFY(WriteIniValue("General", "Escape", "1", folder.file("new.ini")));
    QCOMPARE(folder.read("new.ini"), QByteArray("[General]\r\nEscape=1\r\n"));
    // A file whose folder is missing cannot be created, and the call returns false.
    QVERIFY(!WriteIniValue("General", "Escape", "1", folder.file("missing-folder/new.ini")));
}

void tst_IniHandling::settingsAreReadFromTheFile()
{
    TempFolder folder;
    const QString path = configPathIn(folder.path());
    QCOMPARE(ensureConfigFile(path), ConfigFile::Written);
    const AppSettings s = readSettings(path);
    QCOMPARE(s.vOffice.TermServer, QString("LocalHost"));
    QCOMPARE(s.vOffice.TermDatabase, QString("vOffice"));
    QCOMPARE(s.escape.TermDatabase, QString("ESC_STK001"));
    QCOMPARE(s.escape.TermDbType, QString("SQL"));
    // A section missing from the defaults gives empty fields, not an error.
    QCOMPARE(s.lomag.TermServer, QString());
    QCOMPARE(s.Escape, QString("0"));
    QCOMPARE(s.Lomag, QString());
    QCOMPARE(s.SyrtNumber, qint16(2));
    QCOMPARE(s.TipOfTheDay, QString("0"));

    WriteIniValue("Drives", "w", "/srv/shares/w", path);
    // Each key of the Drives section maps that drive letter to a folder, so the settings hand out
    // a ready path mapper.
    QCOMPARE(readSettings(path).drives.toNative("W:\\x.pdf"), std::optional<QString>("/srv/shares/w/x.pdf"));
}

void tst_IniHandling::syrtNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "2" << 2;
    QTest::newRow("negative") << "-32768" << -32768;
    // The number is a signed 16-bit value; anything out of range, fractional, not numeric or empty
    // becomes 0.
    QTest::newRow("too large") << "32768" << 0;
    QTest::newRow("not a number") << "two" << 0;
    QTest::newRow("fraction") << "2.5" << 0;
    QTest::newRow("missing") << "" << 0;
}

void tst_IniHandling::syrtNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(toSyrtNumber(text)), expected);
}

// The package's /etc/quinorerp/Config.ini starts as the built-in defaults: a
// site that has not set it gives its users what they would have had without it.
void tst_IniHandling::shippedSiteFileIsTheDefaults()
{
    QFile site(QStringLiteral(QUINOR_SOURCE_DIR "/packaging/site/Config.ini"));
    QVERIFY(site.open(QIODevice::ReadOnly));
    // The packaged site file must stay byte for byte the same as the built-in default text, so
    // changing one means changing the other.
    QCOMPARE(site.readAll(), defaultConfigText());
}

QTEST_GUILESS_MAIN(tst_IniHandling)
#include "tst_IniHandling.moc"
