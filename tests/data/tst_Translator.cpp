/*
 * Checks three parts of the data layer with Qt Test. The first is likeMatches, the LIKE matcher;
 * it is checked against fixed rows and against qnr::test::referenceLike on thousands of random
 * inputs. The second is translateToSqlite, which rewrites T-SQL text into SQLite text. The third
 * is the literal helpers quoted, escapedText and digitsOnly. Each data-driven slot has a matching
 * _data slot that declares named columns and rows, and QFETCH reads them back by name. The rows of
 * translate_data set the rewrites: dbo. prefixes dropped, TOP turned into a trailing LIMIT, ISNULL
 * into ifnull, N prefixes dropped, and text inside quotes or comments left as written.
 */
#include "LikePattern.h"
#include "SqlLiteral.h"
#include "SqlTranslator.h"

#include "ReferenceLike.h"

#include <QRandomGenerator>

#include <QtTest>

using namespace qnr::data;

// Qt Test runs the private slots in declaration order and feeds each slot from the _data slot of
// the same name.
class tst_Translator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void translate_data();
    void translate();
    void literals();
    void like_data();
    void like();
    void likeAgreesWithTheBacktrackingMatch();
};

void tst_Translator::like_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    // The patterns are lower case and the texts upper case, so these rows also check that matching
    // ignores letter case.
    QTest::newRow("prefix") << "MS21042L3"
                            << "ms%" << true;
    QTest::newRow("prefix not") << "AN960C"
                                << "ms%" << false;
    QTest::newRow("one character") << "AA48110-2"
                                   << "aa48110-_" << true;
    // An underscore needs exactly one character, so the match fails when the text ends right after
    // the literal prefix.
    QTest::newRow("one character, none left") << "AA48110-"
                                              << "aa48110-_" << false;
    QTest::newRow("percent matches nothing") << "abc"
                                             << "abc%" << true;
    // A lone % matches even the empty text, because % also stands for zero characters.
    QTest::newRow("only percent") << ""
                                  << "%" << true;
    QTest::newRow("set") << "b7"
                         << "[abc]7" << true;
    QTest::newRow("range") << "x7"
                           << "[a-z][0-9]" << true;
    // [^x] matches any one character except x, so the single x fails.
    QTest::newRow("negated set") << "x"
                                 << "[^x]" << false;
    // A caret with nothing after it inside brackets counts as a member, not as negation, so [^]
    // matches a literal ^.
    QTest::newRow("caret alone is a member") << "^"
                                             << "[^]" << true;
    // With no closing bracket, [ is an ordinary character and the whole pattern must match the
    // text letter for letter.
    QTest::newRow("unclosed bracket is a character") << "[ab"
                                                     << "[ab" << true;
    QTest::newRow("greek, letter case ignored") << "ΑΕΡΟΤΕΧΝΙΚΗ ΑΕ"
                                                << "αεροτεχνικη%" << true;
    // This is a long text under several % pieces whose final b never appears, so every way of
    // splitting the a's among the pieces must fail.
    QTest::newRow("many percents") << QString(200, QLatin1Char('a')) << "%a%a%a%a%b" << false;
    // Appending one b lets the final b land on the last character, so the same pattern now
    // matches.
    QTest::newRow("many percents, ending right") << QString(200, QLatin1Char('a')) + "b"
                                                 << "%a%a%a%a%b" << true;
    // The 1500 y's are enough for the ten _ pieces, but there is no x to end on, so the result is
    // false.
    QTest::newRow("percent and underscore runs")
        << QString(1500, QLatin1Char('y')) << "%_%_%_%_%_%_%_%_%_%_%x" << false;
}

void tst_Translator::like()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(likeMatches(text, pattern), matches);
}

void tst_Translator::likeAgreesWithTheBacktrackingMatch()
{
    // Short random texts and patterns over a few letters: every kind of piece and
    // every way they can meet.
    QRandomGenerator random(7);
    const QString textLetters = "abc";
    const QStringList pieces = {"a", "b", "c", "%", "_", "[ab]", "[^a]", "[a-b]", "%a", "_%"};
    // The fixed seed 7 above makes the 5000 rounds the same on every run. A failing case therefore
    // repeats, and QVERIFY2 prints its text and pattern.
    for (int round = 0; round < 5000; ++round) {
        QString text;
        // bounded(0, 9) yields 0 to 8 letters, so the empty text is among the cases.
        for (int i = random.bounded(0, 9); i > 0; --i)
            text += textLetters[random.bounded(3)];
        QString pattern;
        // Up to five pieces are drawn, and a count of 0 gives the empty pattern. Pieces run
        // together, so "%a" followed by "_%" becomes "%a_%".
        for (int i = random.bounded(0, 6); i > 0; --i)
            pattern += pieces[random.bounded(int(pieces.size()))];
        // referenceLike takes the text and the pattern each with a start index of 0. The two
        // results must agree whether true or false.
        QVERIFY2(likeMatches(text, pattern) == qnr::test::referenceLike(text, 0, pattern, 0),
                 qPrintable(text + " LIKE " + pattern));
    }
}

void tst_Translator::translate_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("sqlite");
    QTest::newRow("unchanged") << "SELECT * FROM Users"
                               << "SELECT * FROM Users";
    // Every dbo. before a name is dropped, in FROM, JOIN, ON and WHERE alike.
    QTest::newRow("dbo prefixes")
        << "SELECT * From dbo.stkMoves INNER JOIN dbo.Stock ON dbo.stkMoves.StkId = dbo.Stock.StkId Where "
           "(dbo.stkMoves.MvId =5)"
        << "SELECT * From stkMoves INNER JOIN Stock ON stkMoves.StkId = Stock.StkId Where (stkMoves.MvId =5)";
    // Inside a quoted text, dbo. is data and stays.
    QTest::newRow("dbo in text untouched") << "SELECT * FROM Logs WHERE LogEpon = 'dbo.x'"
                                           << "SELECT * FROM Logs WHERE LogEpon = 'dbo.x'";
    // TOP (n) leaves the select list and becomes LIMIT n at the very end. NEWID() becomes
    // random().
    QTest::newRow("top in brackets with random order") << "Select top (150) * from stock order by NEWID()"
                                                       << "Select * from stock order by random() LIMIT 150";
    QTest::newRow("top without brackets") << "SELECT TOP 3 MvId FROM Moves ORDER BY MvDate"
                                          << "SELECT MvId FROM Moves ORDER BY MvDate LIMIT 3";
    // TOP 100 PERCENT is dropped with no LIMIT added, both in the outer query and in the bracketed
    // sub-query.
    QTest::newRow("top 100 percent everywhere")
        << "CREATE VIEW dbo.zzTmpLabel AS SELECT TOP 100 PERCENT * FROM Stock WHERE stkId =(SELECT TOP 100 "
           "PERCENT 5)"
        << "CREATE VIEW zzTmpLabel AS SELECT * FROM Stock WHERE stkId =(SELECT 5)";
    // The LIMIT goes at the end of the sub-query, inside its closing bracket, not at the end of
    // the outer statement.
    QTest::newRow("top inside a sub-query")
        << "SELECT * FROM Moves WHERE MvId IN (SELECT TOP 2 MvId FROM Moves ORDER BY MvDate) ORDER BY MvId"
        << "SELECT * FROM Moves WHERE MvId IN (SELECT MvId FROM Moves ORDER BY MvDate LIMIT 2) ORDER BY MvId";
    // ISNULL becomes ifnull whether or not a blank stands between it and its bracket.
    QTest::newRow("isnull with and without blank")
        << "SELECT ISNULL ((SELECT SUM(ISNULL(LgMvDebit, 0)) FROM LgMoves), 0)"
        << "SELECT ifnull ((SELECT SUM(ifnull(LgMvDebit, 0)) FROM LgMoves), 0)";
    // Only the function name is rewritten: IsNullFlag starts with the same letters but is a
    // column.
    QTest::newRow("isnull as a column name stays") << "SELECT IsNullFlag FROM t"
                                                   << "SELECT IsNullFlag FROM t";
    // A GRANT translates to the empty string, so nothing is run.
    QTest::newRow("grant does nothing") << "GRANT SELECT, UPDATE, INSERT, DELETE ON dbo.zzQNRTemp TO PUBLIC"
                                        << "";
    // dbo.SearchCert(n) becomes a sub-query over qnrGoodsInLines, with its argument as GINID.
    QTest::newRow("goods-in function") << "SELECT * FROM dbo.SearchCert(15555)"
                                       << "SELECT * FROM (SELECT Nr, Part_Number, Nazwa, Ilosc, Numer_Serii, "
                                          "Certificate_Number, Batch_Number, "
                                          "Sales_Order_Num FROM qnrGoodsInLines WHERE GINID = 15555)";
    // A closing bracket followed directly by AS is left alone, and the trailing blank is kept.
    QTest::newRow("count without blank") << "select count(*)AS NumOfRows FROM stkMoves where MvId=1 "
                                         << "select count(*)AS NumOfRows FROM stkMoves where MvId=1 ";
    // The doubled apostrophe keeps the text open, so the TOP 5 after it is text, not a clause.
    QTest::newRow("apostrophes in text") << "SELECT * FROM Users WHERE UserName='O''Brien TOP 5'"
                                         << "SELECT * FROM Users WHERE UserName='O''Brien TOP 5'";
    // In the expected output, the bare LogId in ORDER BY is qualified as vwLogMoves.LogId, as in
    // the select list, while LgMvDate stays bare.
    QTest::newRow("order by a name two joined tables share")
        << "SELECT dbo.vwLogMoves.LogId,dbo.Moves.MvId AS Expr1 FROM dbo.vwLogMoves INNER JOIN dbo.Moves ON "
           "dbo.vwLogMoves.MvId = dbo.Moves.MvId ORDER BY LogId,LgMvDate DESC"
        << "SELECT vwLogMoves.LogId,Moves.MvId AS Expr1 FROM vwLogMoves INNER JOIN Moves ON "
           "vwLogMoves.MvId = Moves.MvId ORDER BY vwLogMoves.LogId,LgMvDate DESC";
    // DELETE TOP (1) becomes a delete by rowid of the first row the same WHERE finds (LIMIT 1).
    // Only one of several equal rows is removed.
    QTest::newRow("delete one of several equal rows")
        << "DELETE TOP (1) FROM dbo.qnrFiles WHERE Id = '2_1' AND FilePath = 'a'"
        << "DELETE FROM qnrFiles WHERE rowid IN (SELECT rowid FROM qnrFiles WHERE Id = '2_1' AND FilePath = "
           "'a' LIMIT 1)";
    QTest::newRow("greek text") << "SELECT * FROM Moves WHERE ParastCod IN ('CDN','ΔΑΠΡΟ')"
                                << "SELECT * FROM Moves WHERE ParastCod IN ('CDN','ΔΑΠΡΟ')";
    // The N prefix is dropped in both letter cases, and the doubled apostrophe inside the text
    // stays.
    QTest::newRow("unicode literals") << "SELECT * FROM Logs WHERE LogEpon = N'Ωμέγα' AND x=n'a''b'"
                                      << "SELECT * FROM Logs WHERE LogEpon = 'Ωμέγα' AND x='a''b'";
    // The letters before the quote belong to a name, so no N prefix is removed.
    QTest::newRow("a name ending in N before a text") << "SELECT * FROM t WHERE IN_'x'"
                                                      << "SELECT * FROM t WHERE IN_'x'";
    // "dbo." between two texts is not the schema: removing it would join them.
    QTest::newRow("dbo between texts") << "SELECT ''dbo.'x'"
                                       << "SELECT ''dbo.'x'";
    // The apostrophe in the -- comment opens no text: dbo. still goes, and TOP 1 still becomes
    // LIMIT 1, placed after the ORDER BY on the next line.
    QTest::newRow("quote in a line comment") << "SELECT TOP 1 * FROM dbo.Users -- don't\nORDER BY UserName"
                                             << "SELECT * FROM Users -- don't\nORDER BY UserName LIMIT 1";
    QTest::newRow("block comment") << "SELECT /* dbo.x 'y */ * FROM dbo.Users"
                                   << "SELECT /* dbo.x 'y */ * FROM Users";
}

void tst_Translator::translate()
{
    QFETCH(QString, tsql);
    QFETCH(QString, sqlite);
    QCOMPARE(translateToSqlite(tsql), sqlite);
}

void tst_Translator::literals()
{
    // quoted wraps the value in single quotes and doubles each apostrophe inside it.
    QCOMPARE(quoted("O'Brien"), QString("'O''Brien'"));
    // The whole text stays one literal: its leading apostrophe is doubled, and the outer quotes
    // close around the rest.
    QCOMPARE(quoted("'; DROP TABLE Users; --"), QString("'''; DROP TABLE Users; --'"));
    // escapedText doubles apostrophes but adds no outer quotes.
    QCOMPARE(escapedText("a'b"), QString("a''b"));
    QVERIFY(digitsOnly("19031863733006"));
    // digitsOnly accepts a long run of ASCII digits only. The empty string, blanks with operators,
    // and a minus sign are all refused.
    QVERIFY(!digitsOnly(""));
    QVERIFY(!digitsOnly("1 OR 1=1"));
    QVERIFY(!digitsOnly("-5"));
    QVERIFY(!digitsOnly("١٢")); // digits of another script are not ours
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_Translator)
#include "tst_Translator.moc"
