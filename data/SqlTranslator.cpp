/*
 * Rewrites a T-SQL statement into SQLite's dialect by working on tokens, so words inside literals,
 * brackets and comments are never rewritten. translateToSqlite runs its passes in order. It
 * tokenizes, drops "dbo." prefixes and table hints, and qualifies bare ORDER BY names from the
 * select list. One output pass then replaces NEWID(), ISNULL, SearchCert(n) and TOP, and a final
 * step rewrites a limited DELETE through rowid. A GRANT statement yields an empty string.
 */
#include "SqlTranslator.h"

#include "Schema.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <vector>

namespace qnr::data {

namespace {

// Space and Comment tokens are kept so that the output keeps the input's spacing and comments.
enum class Kind { Space, Word, Number, Text, Bracketed, Punct, Comment };

// text is the exact slice of the input, except that an N'...' literal loses its N. Joining all the
// texts gives back the input without those prefixes.
struct Token {
    Kind kind;
    QString text;
};

// @ and # start words, so @variables and #names stay single tokens. A digit never starts a word;
// it starts a Number.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// The position after the text literal that opens at `quote` ('' is a quote inside).
int endOfText(const QString& sql, int quote)
{
    // An unterminated literal runs to the end of sql. For example, in 'it''s' x, starting at 0,
    // the doubled quote at 3 and 4 is skipped and 7 is returned.
    const int n = int(sql.size());
    int i = quote + 1;
    while (i < n) {
        if (sql[i] == QLatin1Char('\'')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            tokens.push_back({Kind::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A comment runs to the end of its line; quotes in it are no text.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            tokens.push_back({Kind::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : int(close) + 2;
            tokens.push_back({Kind::Comment, sql.mid(start, i - start)});
        } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
            // N'...': a Unicode text literal; the embedded engine's texts all are.
            i = endOfText(sql, i + 1);
            tokens.push_back({Kind::Text, sql.mid(start + 1, i - start - 1)});
        } else if (c == QLatin1Char('\'')) {
            i = endOfText(sql, i);
            tokens.push_back({Kind::Text, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('[')) {
            // A bracket reads to the first ], and an unterminated one runs to the end.
            while (i < n && sql[i] != QLatin1Char(']'))
                ++i;
            if (i < n)
                ++i;
            tokens.push_back({Kind::Bracketed, sql.mid(start, i - start)});
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            tokens.push_back({Kind::Number, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.push_back({Kind::Word, sql.mid(start, i - start)});
        } else {
            ++i;
            // Every other character is its own one-character token, so parentheses, commas and
            // dots can be matched and counted singly.
            tokens.push_back({Kind::Punct, QString(c)});
        }
    }
    return tokens;
}

// Only Word tokens match, so [SELECT] or 'SELECT' never counts as the keyword.
bool isWord(const Token& t, const char* word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, char c)
{
    return t.kind == Kind::Punct && t.text == QLatin1Char(c);
}

// Index of the next token that is not blank, or tokens.size().
size_t nextSolid(const std::vector<Token>& tokens, size_t from)
{
    // Only Space tokens are skipped. A comment between two tokens stops the search there.
    while (from < tokens.size() && tokens[from].kind == Kind::Space)
        ++from;
    return from;
}

// The server finds an ORDER BY name among the columns of the select list, even
// where two joined tables share it; the embedded engine calls that ambiguous unless
// the name is qualified as in the select list.
void qualifyOrderByNames(std::vector<Token>& tokens)
{
    // The first pass finds the first top-level SELECT, the first top-level FROM after it and the
    // last top-level ORDER BY after that. Parenthesis depth keeps subqueries out. Without all
    // three, nothing changes.
    int depth = 0;
    size_t selectAt = tokens.size();
    size_t fromAt = tokens.size();
    size_t orderAt = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (isPunct(t, '('))
            ++depth;
        else if (isPunct(t, ')'))
            --depth;
        else if (depth == 0 && selectAt == tokens.size() && isWord(t, "SELECT"))
            selectAt = i;
        else if (depth == 0 && selectAt != tokens.size() && fromAt == tokens.size() && isWord(t, "FROM"))
            fromAt = i;
        else if (depth == 0 && fromAt != tokens.size() && isWord(t, "ORDER")) {
            const size_t by = nextSolid(tokens, i + 1);
            if (by < tokens.size() && isWord(tokens[by], "BY"))
                orderAt = by;
        }
    }
    if (orderAt == tokens.size())
        return;

    // Maps each lower-cased column written as table.column in the top-level select list to its
    // qualified form. Aliased items are skipped, because ORDER BY would name the alias. The first
    // table wins: "SELECT L.LogId, M.LogId" maps logid to L.LogId.
    QHash<QString, QString> qualified; // column name -> "table.column"
    depth = 0;
    // i + 2 < fromAt keeps all three tokens of the pair inside the select list.
    for (size_t i = selectAt + 1; i + 2 < fromAt; ++i) {
        if (isPunct(tokens[i], '('))
            ++depth;
        else if (isPunct(tokens[i], ')'))
            --depth;
        if (depth != 0 || tokens[i].kind != Kind::Word || !isPunct(tokens[i + 1], '.') ||
            tokens[i + 2].kind != Kind::Word)
            continue;
        const size_t after = nextSolid(tokens, i + 3);
        if (after < tokens.size() && isWord(tokens[after], "AS"))
            continue;
        const QString name = tokens[i + 2].text.toLower();
        if (!qualified.contains(name))
            qualified.insert(name, tokens[i].text + QLatin1Char('.') + tokens[i + 2].text);
        // Steps past the dot and the column so that the column is not read as a new table name.
        i += 2;
    }

    // Each bare word after BY is rewritten if the select list qualified it. A word counts as bare
    // when no dot precedes or follows it and no "(" follows, which leaves functions alone. ASC and
    // DESC are kept. For example, "ORDER BY LogId DESC" becomes "ORDER BY L.LogId DESC".
    for (size_t i = orderAt + 1; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind != Kind::Word || isWord(t, "ASC") || isWord(t, "DESC"))
            continue;
        const size_t before = i == 0 ? 0 : i - 1;
        const size_t after = nextSolid(tokens, i + 1);
        const bool bare = !isPunct(tokens[before], '.') && (after >= tokens.size() || !isPunct(tokens[after], '.')) &&
                          (after >= tokens.size() || !isPunct(tokens[after], '('));
        if (bare && qualified.contains(t.text.toLower()))
            t.text = qualified.value(t.text.toLower());
    }
}

// The last token of "WITH ( hint [, hint]... )" at `with`; 0 when it is no table hint.
size_t tableHintsEnd(const std::vector<Token>& tokens, size_t with)
{
    // Returns 0 when WITH opens anything other than a parenthesised list made only of these hints,
    // such as a common table expression. An empty "WITH ()" or an unclosed list also gives 0. For
    // "WITH (UPDLOCK, HOLDLOCK)", the index of ")" is returned.
    static const char* const hints[] = {"UPDLOCK",  "HOLDLOCK",      "ROWLOCK",        "NOLOCK",         "XLOCK",
                                        "READPAST", "TABLOCK",       "TABLOCKX",       "PAGLOCK",        "SERIALIZABLE",
                                        "NOWAIT",   "READCOMMITTED", "REPEATABLEREAD", "READUNCOMMITTED"};
    size_t i = nextSolid(tokens, with + 1);
    if (i >= tokens.size() || !isPunct(tokens[i], '('))
        return 0;
    bool any = false;
    for (i = nextSolid(tokens, i + 1); i < tokens.size(); i = nextSolid(tokens, i + 1)) {
        if (isPunct(tokens[i], ')'))
            return any ? i : 0;
        if (isPunct(tokens[i], ','))
            continue;
        const bool hint =
            std::any_of(std::begin(hints), std::end(hints), [&](const char* h) { return isWord(tokens[i], h); });
        if (!hint)
            return 0;
        any = true;
    }
    return 0;
}

} // namespace

QString translateToSqlite(const QString& tsql)
{
    // Words are matched without regard to case, so "dbo", "top" and "IsNull" are all caught.
    std::vector<Token> tokens = tokenize(tsql);

    const size_t first = nextSolid(tokens, 0);
    if (first < tokens.size() && isWord(tokens[first], "GRANT"))
        return {};

    // "dbo." before a name; table hints ("WITH (UPDLOCK, HOLDLOCK)"): the embedded
    // engine locks the whole database for a writer anyway.
    std::vector<Token> plain;
    plain.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Jumping to the closing parenthesis drops WITH and its whole hint list, while the blank
        // before WITH stays.
        if (isWord(tokens[i], "WITH")) {
            const size_t close = tableHintsEnd(tokens, i);
            if (close != 0) {
                i = close;
                continue;
            }
        }
        // Only before a name: "dbo." between two texts is not the schema.
        if (isWord(tokens[i], "dbo") && i + 2 < tokens.size() && isPunct(tokens[i + 1], '.') &&
            (tokens[i + 2].kind == Kind::Word || tokens[i + 2].kind == Kind::Bracketed)) {
            ++i;
            continue;
        }
        plain.push_back(tokens[i]);
    }

    // Runs after "dbo." is gone, so the select list reads "T.col" rather than "dbo.T.col".
    qualifyOrderByNames(plain);

    QString out;
    out.reserve(tsql.size() + 32);
    // Row limits waiting for the end of their SELECT, by bracket depth.
    QList<QPair<int, QString>> pendingLimits;
    int depth = 0;
    auto closeLimitsAt = [&](int level) {
        while (!pendingLimits.isEmpty() && pendingLimits.last().first == level) {
            out += QStringLiteral(" LIMIT ") + pendingLimits.last().second;
            pendingLimits.removeLast();
        }
    };

    for (size_t i = 0; i < plain.size(); ++i) {
        const Token& t = plain[i];
        if (isPunct(t, '(')) {
            ++depth;
            out += t.text;
            continue;
        }
        if (isPunct(t, ')')) {
            closeLimitsAt(depth);
            --depth;
            out += t.text;
            continue;
        }
        if (t.kind != Kind::Word) {
            out += t.text;
            continue;
        }
        // Only the empty call NEWID() is replaced. Any other use is copied as written.
        if (isWord(t, "NEWID")) {
            const size_t open = nextSolid(plain, i + 1);
            const size_t close = nextSolid(plain, open + 1);
            if (open < plain.size() && isPunct(plain[open], '(') && close < plain.size() &&
                isPunct(plain[close], ')')) {
                out += QStringLiteral("random()");
                i = close;
                continue;
            }
        }
        // Only the name changes. The parenthesis and the arguments are copied on later turns of
        // the loop, since SQLite's ifnull takes the same two arguments.
        if (isWord(t, "ISNULL")) {
            const size_t open = nextSolid(plain, i + 1);
            if (open < plain.size() && isPunct(plain[open], '(')) {
                out += QStringLiteral("ifnull");
                continue;
            }
        }
        // Only a call with a numeric argument is expanded. For example, "FROM SearchCert(12)"
        // becomes "FROM (SELECT ... FROM qnrGoodsInLines WHERE GINID = 12)".
        if (isWord(t, "SearchCert")) {
            const size_t open = nextSolid(plain, i + 1);
            const size_t arg = nextSolid(plain, open + 1);
            const size_t close = nextSolid(plain, arg + 1);
            if (close < plain.size() && isPunct(plain[open], '(') && plain[arg].kind == Kind::Number &&
                isPunct(plain[close], ')')) {
                out += QLatin1Char('(') + searchCertSelect(plain[arg].text) + QLatin1Char(')');
                i = close;
                continue;
            }
        }
        // Only a literal number is taken as the count. TOP with a variable or an expression, or
        // "TOP (n" without its ")", is copied unchanged. For example, "SELECT TOP (10) a FROM t"
        // becomes "SELECT a FROM t LIMIT 10".
        if (isWord(t, "TOP")) {
            // TOP (n), TOP n, TOP n PERCENT
            size_t j = nextSolid(plain, i + 1);
            QString count;
            bool bracketed = false;
            if (j < plain.size() && isPunct(plain[j], '(')) {
                bracketed = true;
                j = nextSolid(plain, j + 1);
            }
            if (j < plain.size() && plain[j].kind == Kind::Number) {
                count = plain[j].text;
                if (bracketed) {
                    j = nextSolid(plain, j + 1);
                    if (j >= plain.size() || !isPunct(plain[j], ')'))
                        count.clear();
                }
            }
            if (!count.isEmpty()) {
                size_t after = nextSolid(plain, j + 1);
                const bool percent = after < plain.size() && isWord(plain[after], "PERCENT");
                // PERCENT pushes no limit, so the clause simply disappears.
                if (percent) {
                    // Only "TOP 100 PERCENT" is sent; it limits nothing.
                    j = after;
                } else {
                    pendingLimits.append({depth, count});
                }
                // Drop the blanks that followed the TOP clause, keep one.
                i = j;
                // Skipping the blanks and writing one space leaves "SELECT a", not "SELECT  a".
                while (i + 1 < plain.size() && plain[i + 1].kind == Kind::Space)
                    ++i;
                if (!out.endsWith(QLatin1Char(' ')))
                    out += QLatin1Char(' ');
                continue;
            }
        }
        out += t.text;
    }
    // Limits still pending belong to top-level SELECTs. Trailing spaces are removed before " LIMIT
    // n" is appended.
    while (!pendingLimits.isEmpty()) {
        // Trailing blanks stay before the limit for readability of logged statements.
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        closeLimitsAt(pendingLimits.last().first);
    }
    // DELETE TOP (n): the embedded engine limits a delete through the row ids.
    static const QRegularExpression limitedDelete(
        QStringLiteral("^\\s*DELETE\\s+FROM\\s+(\\S+)\\s+(WHERE\\s.*)\\sLIMIT (\\d+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = limitedDelete.match(out);
    if (m.hasMatch()) {
        return QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rowid FROM %1 %2 LIMIT %3)")
            .arg(m.captured(1), m.captured(2).trimmed(), m.captured(3));
    }
    return out;
}

} // namespace qnr::data
