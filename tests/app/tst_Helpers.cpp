/*
 * Tests small helpers shared across the program, each as a pure function of its arguments or of a
 * temporary folder. Clock keys and counterparty texts are built and parsed. Numbers, dates and
 * amounts are formatted. The program and report folders are chosen. Windows drive paths are mapped
 * to native folders. A file is saved so that a reader never sees half of it. Data-driven cases
 * pair a *_data row table with the function that checks each row.
 */
#include "AppInfo.h"
#include "ClockKey.h"
#include "CounterpartyEntry.h"
#include "FakeServices.h"
#include "Formatting.h"
#include "PathMapper.h"
#include "SafeSave.h"
#include "TempFolder.h"

#include <QtTest>

#include <cmath>

using namespace qnr;

class tst_Helpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void safeSaveKeepsTheOldFileUntilTheNewIsWhole();
    void clockKey_data();
    void clockKey();
    void counterpartyEntryIsTrimmed();
    void parseCounterparty_data();
    void parseCounterparty();
    void formatNumber_data();
    void formatNumber();
    void formatDateIsDayMonthYear();
    void programFolderOrder();
    void reportsFallBackToTheInstalledOnes();
    void amountFormatReadsAsTheLocale_data();
    void amountFormatReadsAsTheLocale();
    void pathMapper_data();
    void pathMapper();
    void pathMapperFindsFilesIgnoringCase();
};

void tst_Helpers::clockKey_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    // Every key is 18 characters: the moment's year, month, day, hour, minute and second digits,
    // then the seconds again and a closing 12, as each row shows.
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 11), QTime(16, 8, 36)) << "202612111608363612";
    QTest::newRow("midnight") << QDateTime(QDate(2019, 3, 5), QTime(0, 0, 0)) << "201903050000000012";
    QTest::newRow("last second") << QDateTime(QDate(2019, 1, 1), QTime(23, 59, 59)) << "201901012359595912";
}

void tst_Helpers::clockKey()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    QCOMPARE(qnr::clockKey(moment), expected);
    QCOMPARE(expected.size(), 18);
    test::FixedClock clock(moment);
    // The key from a clock and the key from the same moment given directly must match, so either
    // form can be used.
    QCOMPARE(qnr::clockKey(clock), expected);
}

void tst_Helpers::counterpartyEntryIsTrimmed()
{
    // The name is trimmed before the id is put in brackets after it; the dash form puts " - "
    // between them.
    QCOMPARE(counterpartyEntry(" AEROTECH LTD", "19031863733006"), QString("AEROTECH LTD (19031863733006)"));
    QCOMPARE(counterpartyEntryWithDash("SKYPARTS", "5"), QString("SKYPARTS - (5)"));
}

void tst_Helpers::parseCounterparty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("plain") << "AEROTECH LTD (19031863733006)"
                           << "19031863733006"
                           << "AEROTECH LTD " << QStringList();
    QTest::newRow("dash form") << "SKYPARTS - (5)"
                               << "5"
                               << "SKYPARTS - " << QStringList();
    QTest::newRow("carrier") << "Courier (3)"
                             << "3"
                             << "Courier " << QStringList();
    // The id is taken from the first opening bracket to the next closing bracket, so "A (B) C (7)"
    // gives B. The name keeps the blank before the bracket.
    QTest::newRow("brackets in the name: first ones count") << "A (B) C (7)"
                                                            << "B"
                                                            << "A " << QStringList();
    QTest::newRow("neither bracket") << "abc"
                                     << ""
                                     << "" << QStringList{"Δεν βρέθηκε.", "String2 not found."};
    QTest::newRow("no opening bracket") << "AEROTECH 7)"
                                        << ""
                                        << "" << QStringList{"Δεν βρέθηκε."};
    QTest::newRow("no closing bracket") << "AEROTECH (1903"
                                        << ""
                                        << "" << QStringList{"String2 not found."};
    // The closing bracket is only looked for after the opening one, so ")" before "(" counts as no
    // closing bracket.
    QTest::newRow("closing bracket before opening") << "A) B (1"
                                                    << ""
                                                    << "" << QStringList{"String2 not found."};
    QTest::newRow("empty") << ""
                           << ""
                           << "" << QStringList{"Δεν βρέθηκε.", "String2 not found."};
}

void tst_Helpers::parseCounterparty()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QStringList, errors);
    const CounterpartyParse parsed = parseCounterpartyEntry(text);
    QStringList shown;
    for (const Message& m : parsed.errors)
        shown << m.text;
    QCOMPARE(shown, errors);
    QCOMPARE(parsed.id, id);
    QCOMPARE(parsed.name, name);
}

void tst_Helpers::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouped") << 1234567.891 << "###,###,##0.00"
                             << "en_US"
                             << "1,234,567.89";
    QTest::newRow("leading zero") << 0.5 << "###,###,##0.00"
                                  << "en_US"
                                  << "0.50";
    QTest::newRow("negative") << -1234.5 << "#,##0.00"
                              << "en_US"
                              << "-1,234.50";
    QTest::newRow("greek separators") << 1234.5 << "#,##0.00"
                                      << "el_GR"
                                      << "1.234,50";
    // In "#,##0.#0" the final 0 forces the second decimal, so the # before it cannot drop one and
    // 12 prints as 12.00.
    QTest::newRow("measure two decimals") << 1.5 << "#,##0.#0"
                                          << "en_US"
                                          << "1.50";
    QTest::newRow("measure whole") << 12.0 << "#,##0.#0"
                                   << "en_US"
                                   << "12.00";
    QTest::newRow("optional decimals") << 12.5 << "0.##"
                                       << "en_US"
                                       << "12.5";
    // With "0.##" both decimals are optional: 12.5 keeps one, 12.0 keeps none and loses its point.
    QTest::newRow("optional decimals dropped") << 12.0 << "0.##"
                                               << "en_US"
                                               << "12";
    // A value that rounds to zero is written without its minus sign.
    QTest::newRow("minus zero") << -0.001 << "#,##0.00"
                                << "en_US"
                                << "0.00";
}

void tst_Helpers::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(qnr::formatNumber(value, pattern, QLocale(locale)), expected);
}

void tst_Helpers::formatDateIsDayMonthYear()
{
    // Dates are always day/month/year with leading zeros. Amounts round to two decimals, so
    // 195.583 gives 195.58.
    QCOMPARE(formatDate(QDate(2019, 3, 5)), QString("05/03/2019"));
    QCOMPARE(formatAmount(195.583, QLocale("en_US")), QString("195.58"));
}

void tst_Helpers::programFolderOrder()
{
    test::TempFolder t;
    const QString bin = t.file("bin");
    QDir().mkpath(bin);
    const QString config = t.file("config");
    // QUINOR_HOME first, whatever else is there.
    QCOMPARE(chooseProgramFolder(t.file("home"), bin, config), t.file("home"));
    // An installed program without a Config.ini beside it: the user's folder.
    QCOMPARE(chooseProgramFolder(QString(), bin, config), t.file("config/QuinorAIS"));
    // A copied-over installation with its Config.ini: the executable's folder.
    QFile ini(bin + "/Config.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    // An empty home argument skips the first choice; the executable's folder wins only once a
    // Config.ini is there.
    QCOMPARE(chooseProgramFolder(QString(), bin, config), bin);
}

void tst_Helpers::reportsFallBackToTheInstalledOnes()
{
    test::TempFolder t;
    const QString own = t.file("own");
    const QString installed = t.file("share/Reports");
    QDir().mkpath(own + "/Reports/Labels");
    QDir().mkpath(installed + "/Labels");
    QDir().mkpath(installed + "/StdReports");
    auto touch = [](const QString& path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch(own + "/Reports/Labels/lbl100x50.rpt");
    touch(installed + "/Labels/lbl100x50.rpt");
    touch(installed + "/LgKrtSy1.rpt");
    // The program folder's own report wins; a missing one comes from the installation.
    QCOMPARE(locateReportFile(own + "/Reports/Labels/lbl100x50.rpt", own, installed),
             own + "/Reports/Labels/lbl100x50.rpt");
    // A report missing from the program folder is looked for in the installation, with the
    // "Reports/" part of its path dropped.
    QCOMPARE(locateReportFile(own + "/Reports/LgKrtSy1.rpt", own, installed), installed + "/LgKrtSy1.rpt");
    // Missing everywhere, or outside Reports/: the path as asked, for the message.
    QCOMPARE(locateReportFile(own + "/Reports/StdReports/None.rpt", own, installed),
             own + "/Reports/StdReports/None.rpt");
    QCOMPARE(locateReportFile("/elsewhere/LgKrtSy1.rpt", own, installed), QString("/elsewhere/LgKrtSy1.rpt"));
    // With no installed folder given, the asked path is returned unchanged even when the file is
    // missing.
    QCOMPARE(locateReportFile(own + "/Reports/LgKrtSy1.rpt", own, QString()), own + "/Reports/LgKrtSy1.rpt");
}

void tst_Helpers::amountFormatReadsAsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* name : {"en_US", "el_GR", "de_DE", "fr_FR", "de_CH", "C", "hi_IN", "ar_EG", "bg_BG"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Lists write their amounts the short way; every value must read exactly as the
// locale itself writes it, halves of a cent, tiny negatives and huge values included.
void tst_Helpers::amountFormatReadsAsTheLocale()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    const AmountFormat format(l);
    // The fixed values cover signs of zero, exact binary halves that round to even or away, values
    // that carry into a new group such as 999.995, huge powers, NaN and infinity.
    std::vector<double> values{0.0,           -0.0,     0.004,   -0.004, 0.005,   -0.005,     0.125,     0.375,
                               -2.625,        1234.875, 999.995, 1000,   99999.5, 100000.004, 1234567.8, -1234567.89,
                               9999999999.99, 1e13,     -3e14,   1e300,  qQNaN(), qInf()};
    quint32 seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        // The seed is a 32-bit linear congruential generator that wraps modulo 2^32, so the 4000
        // random values are the same on every run.
        seed = seed * 1664525u + 1013904223u;
        // seed % 12 minus 3 gives powers from 10^-3 to 10^8, so the first value of each pair spans
        // tiny fractions to hundreds of millions.
        const double magnitude = std::pow(10.0, int(seed % 12) - 3);
        values.push_back((double(seed % 100000) / 100000.0 - 0.3) * magnitude);
        // seed % 2000000 less a million, over 1000, gives values from -1000.000 to 999.999 whose
        // third decimal is often 5, a tie when cut to two.
        values.push_back(double(int(seed % 2000000) - 1000000) / 1000.0); // three decimals, ties among them
    }
    for (const double v : values)
        QCOMPARE(format.text(v), formatAmount(v, l));
}

void tst_Helpers::pathMapper_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // "-" for no mapping
    QTest::newRow("mapped drive") << "W:\\Parts Cerificates\\Current\\A1.pdf"
                                  << "/srv/shares/w/Parts Cerificates/Current/A1.pdf";
    // The drive letter matches either case, and backslashes become slashes under the mapped
    // folder.
    QTest::newRow("lower-case letter") << "w:\\x.pdf"
                                       << "/srv/shares/w/x.pdf";
    // The z drive is set with a trailing slash, yet paths under it get exactly one slash, and a
    // trailing separator in the asked path is kept.
    QTest::newRow("folder keeps its separator") << "Z:\\Warehouse\\Product Images\\"
                                                << "/mnt/z/Warehouse/Product Images/";
    QTest::newRow("drive root") << "Z:\\"
                                << "/mnt/z/";
    QTest::newRow("unmapped drive") << "Q:\\x.pdf"
                                    << "-";
    QTest::newRow("native path") << "/home/user/a.pdf"
                                 << "/home/user/a.pdf";
    QTest::newRow("dots inside the drive") << "W:\\a\\..\\b.pdf"
                                           << "/srv/shares/w/b.pdf";
    // ".." inside the drive is resolved, but one that would climb above the mapped folder gives no
    // path at all.
    QTest::newRow("dots leaving the drive") << "W:\\..\\..\\secret.txt"
                                            << "-";
    QTest::newRow("dots leaving, deeper") << "W:\\a\\..\\..\\w2\\x.pdf"
                                          << "-";
    // A Qt resource path starting ":/" is not a native path and is never mapped, while a colon
    // inside a drive path stays as a name.
    QTest::newRow("the program's resources") << ":/icons/02-new.svg"
                                             << "-";
    QTest::newRow("a name starting with a colon") << "W:\\:icons\\x"
                                                  << "/srv/shares/w/:icons/x";
}

void tst_Helpers::pathMapper()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    PathMapper mapper;
    mapper.setDrive(QLatin1Char('W'), "/srv/shares/w");
    mapper.setDrive(QLatin1Char('z'), "/mnt/z/");
    const auto native = mapper.toNative(path);
    if (expected == "-")
        QVERIFY(!native.has_value());
    else
        QCOMPARE(native.value_or("-"), expected);
}

void tst_Helpers::pathMapperFindsFilesIgnoringCase()
{
    test::TempFolder folder;
    QDir(folder.path()).mkpath("Parts Cerificates/Current");
    folder.write("Parts Cerificates/Current/CERT-1.pdf", "%PDF");
    PathMapper mapper;
    mapper.setDrive(QLatin1Char('W'), folder.path());
    // Each part is matched ignoring case, and the file's real spelling on disk is returned.
    QCOMPARE(mapper.existing("W:\\parts cerificates\\CURRENT\\cert-1.PDF").value_or(""),
             folder.file("Parts Cerificates/Current/CERT-1.pdf"));
    QVERIFY(!mapper.existing("W:\\Parts Cerificates\\Current\\missing.pdf"));
    QVERIFY(!mapper.existing("Q:\\Parts Cerificates\\Current\\CERT-1.pdf"));
    // A drive mapped to a folder that is not there holds nothing, not even its root.
    mapper.setDrive(QLatin1Char('V'), folder.file("not-there"));
    // A drive mapped to a missing folder finds nothing, while the root of a present one is found.
    QVERIFY(!mapper.existing("V:\\"));
    QVERIFY(!mapper.existing("V:\\x.pdf"));
    QVERIFY(mapper.existing("W:\\"));
    QVERIFY(!mapper.existing(":/icons/02-new.svg"));
}

QTEST_GUILESS_MAIN(tst_Helpers)
// A file is replaced in one step, only by a whole new one; a ".part" left by a run
// that was killed goes; a write given up leaves the old file and no ".part".
void tst_Helpers::safeSaveKeepsTheOldFileUntilTheNewIsWhole()
{
    // The test runs in a temporary folder, so the leftover ".part" and the saved file go with it.
    test::TempFolder folder;
    const QString file = folder.file("Paperwork.pdf");
    QCOMPARE(saveFile(file, "old"), QString());
    QVERIFY(QFile(file + ".part").open(QIODevice::WriteOnly)); // a killed run's leftover
    {
        SafeSave save(file);
        // Constructing the SafeSave already removes a stale ".part".
        QVERIFY(!QFileInfo::exists(file + ".part"));
        QIODevice* out = save.open();
        QVERIFY(out);
        out->write("half");
        // While writing, the new bytes sit only in the ".part"; the real file still reads "old".
        QCOMPARE(folder.read("Paperwork.pdf"), QByteArray("old"));
        // given up: no commit
    }
    // Leaving the scope without commit throws the half-written data away and removes the ".part".
    QCOMPARE(folder.read("Paperwork.pdf"), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(file + ".part"));
    // saveFile returns an empty text on success and the reason otherwise.
    QCOMPARE(saveFile(file, "new"), QString());
    QCOMPARE(folder.read("Paperwork.pdf"), QByteArray("new"));
    // A folder that is not there: said, nothing left behind.
    QVERIFY(!saveFile(folder.file("missing/x.pdf"), "x").isEmpty());
}

#include "tst_Helpers.moc"
