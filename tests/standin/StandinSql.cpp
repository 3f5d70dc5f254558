/*
 * Rewrites one T-SQL statement into text the embedded database can run, working on a token list
 * rather than raw text. tokenize splits the SQL into space, comment, quoted text, bracketed name,
 * number, word and punctuation tokens, and render joins them back, re-quoting text tokens. rewrite
 * works through those tokens in order: it replaces @@ variables from the rules, strips table lock
 * hints, finds literals and parameters that meet date columns, turns date literals into storage
 * text or an error through readDateText, passes varchar literals through the code page, and may
 * reverse a view's ORDER BY. splitStatements cuts a batch at semicolons, except inside a trigger
 * body.
 */
#include "StandinSql.h"

#include <QRegularExpression>

namespace standin {

namespace {

// A word may begin with @ or # so that variables, @@ names and temporary table names each come out
// as one token.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

// $ may appear inside a word but cannot start one.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// The helpers below skip non-solid tokens, so spaces or comments between a column and its operator
// make no difference.
bool solid(const SqlToken& t)
{
    return t.kind != SqlToken::Space && t.kind != SqlToken::Comment;
}

// Returns -1 when no solid token comes before `before`.
int prevSolid(const std::vector<SqlToken>& tokens, int before)
{
    for (int k = before - 1; k >= 0; --k) {
        if (solid(tokens[size_t(k)]))
            return k;
    }
    return -1;
}

// Checks `from` itself first and returns tokens.size() when no solid token is found.
int nextSolid(const std::vector<SqlToken>& tokens, int from)
{
    for (int k = from; k < int(tokens.size()); ++k) {
        if (solid(tokens[size_t(k)]))
            return k;
    }
    return int(tokens.size());
}

bool isWord(const SqlToken& t, const char* word)
{
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const SqlToken& t, const char* chars)
{
    return t.kind == SqlToken::Punct && QLatin1String(chars).contains(t.text);
}

// Strips the brackets and lowercases the name, so "[OrderDate]" becomes "orderdate"; rule sets
// must hold lowercase names for a match.
QString nameOf(const SqlToken& t)
{
    QString name = t.text;
    if (t.kind == SqlToken::Bracketed)
        name = name.mid(1, name.size() - 2);
    return name.toLower();
}

bool isParameter(const SqlToken& t)
{
    // Names starting with "@@" are server variables, not parameters.
    return t.kind == SqlToken::Word && t.text.startsWith(QLatin1Char('@')) && !t.text.startsWith(QLatin1String("@@"));
}

bool isValue(const SqlToken& t)
{
    // Only quoted text and parameters count as values; bare numbers are never treated as dates.
    return t.kind == SqlToken::Text || isParameter(t);
}

bool isDateColumn(const std::vector<SqlToken>& tokens, int at, const Rules& rules)
{
    // Callers pass the raw results of prevSolid and nextSolid, so -1 and tokens.size() must simply
    // give false.
    if (at < 0 || at >= int(tokens.size()))
        return false;
    const SqlToken& t = tokens[size_t(at)];
    if (t.kind != SqlToken::Word && t.kind != SqlToken::Bracketed)
        return false;
    return rules.dateColumns.contains(nameOf(t));
}

// The comparison operator written just before (or after) a value, and the column
// on its other side.
bool comparedWithDateColumn(const std::vector<SqlToken>& tokens, int at, const Rules& rules)
{
    // Each operator character is its own Punct token, so ">=" is collected by walking back over
    // adjacent ones. Prepending keeps their order. For "d >= '2020'" the loop takes '=', then '>',
    // stops at the space, and the column found is d.
    int j = prevSolid(tokens, at);
    QString op;
    while (j >= 0 && isPunct(tokens[size_t(j)], "<>=!")) {
        op.prepend(tokens[size_t(j)].text);
        --j;
    }
    if (!op.isEmpty() && isDateColumn(tokens, prevSolid(tokens, j + 1), rules))
        return true;
    // This is the mirror case, with the value on the left and the column on the right, as in
    // "'2020' < d".
    int k = nextSolid(tokens, at + 1);
    op.clear();
    while (k < int(tokens.size()) && isPunct(tokens[size_t(k)], "<>=!")) {
        op += tokens[size_t(k)].text;
        ++k;
    }
    if (!op.isEmpty() && isDateColumn(tokens, nextSolid(tokens, k), rules))
        return true;
    // col BETWEEN value AND value
    const int p = prevSolid(tokens, at);
    if (p >= 0 && isWord(tokens[size_t(p)], "BETWEEN"))
        return isDateColumn(tokens, prevSolid(tokens, p), rules);
    // For the second bound the walk goes back over AND, the first bound and BETWEEN. In "d BETWEEN
    // '2020' AND @to", @to leads back to d. This only works when the first bound is a single
    // token.
    if (p >= 0 && isWord(tokens[size_t(p)], "AND")) {
        const int first = prevSolid(tokens, p);
        const int between = prevSolid(tokens, first);
        if (between >= 0 && isWord(tokens[size_t(between)], "BETWEEN"))
            return isDateColumn(tokens, prevSolid(tokens, between), rules);
    }
    return false;
}

// INSERT INTO t (c1, c2) VALUES (v1, v2): the values that go into date columns.
void insertedDates(const std::vector<SqlToken>& tokens, const Rules& rules, QSet<int>& out)
{
    int i = nextSolid(tokens, 0);
    // Only statements that begin with INSERT are handled; INTO is optional.
    if (i >= int(tokens.size()) || !isWord(tokens[size_t(i)], "INSERT"))
        return;
    i = nextSolid(tokens, i + 1);
    if (i < int(tokens.size()) && isWord(tokens[size_t(i)], "INTO"))
        i = nextSolid(tokens, i + 1);
    // the table name, perhaps with its schema
    while (i < int(tokens.size()) &&
           (tokens[size_t(i)].kind == SqlToken::Word || tokens[size_t(i)].kind == SqlToken::Bracketed ||
            isPunct(tokens[size_t(i)], "."))) {
        i = nextSolid(tokens, i + 1);
    }
    // Without a column list the values can't be matched to columns, so nothing is marked.
    if (i >= int(tokens.size()) || !isPunct(tokens[size_t(i)], "("))
        return;
    QStringList columns;
    // Commas are skipped because only words and bracketed names are collected.
    for (i = nextSolid(tokens, i + 1); i < int(tokens.size()) && !isPunct(tokens[size_t(i)], ")");
         i = nextSolid(tokens, i + 1)) {
        if (tokens[size_t(i)].kind == SqlToken::Word || tokens[size_t(i)].kind == SqlToken::Bracketed)
            columns << nameOf(tokens[size_t(i)]);
    }
    // i is on the closing parenthesis here, or at the end, in which case nextSolid keeps it at
    // tokens.size().
    i = nextSolid(tokens, i + 1);
    if (i >= int(tokens.size()) || !isWord(tokens[size_t(i)], "VALUES"))
        return;
    i = nextSolid(tokens, i + 1);
    if (i >= int(tokens.size()) || !isPunct(tokens[size_t(i)], "("))
        return;
    // Only the first parenthesised row is scanned. depth keeps commas inside function calls from
    // splitting an item. An item is marked only when it is one solid token that is a value. With
    // columns (id, d, e) and VALUES (1, '2020-01-02', GETDATE()), only the second item is marked,
    // because the third has three solid tokens.
    int item = 0;
    int depth = 1;
    int itemStart = nextSolid(tokens, i + 1);
    int solidInItem = 0;
    for (int k = i + 1; k < int(tokens.size()) && depth > 0; ++k) {
        const SqlToken& t = tokens[size_t(k)];
        if (!solid(t))
            continue;
        if (isPunct(t, "("))
            ++depth;
        if (isPunct(t, ")"))
            --depth;
        // An item ends at a top-level comma or at the parenthesis that closes the row.
        if ((depth == 1 && isPunct(t, ",")) || depth == 0) {
            if (solidInItem == 1 && item < columns.size() && rules.dateColumns.contains(columns[item]) &&
                isValue(tokens[size_t(itemStart)]))
                out.insert(itemStart);
            ++item;
            solidInItem = 0;
            itemStart = nextSolid(tokens, k + 1);
            continue;
        }
        ++solidInItem;
    }
}

const QStringList& lockHints()
{
    // The hints are compared upper-cased.
    static const QStringList hints = {"UPDLOCK",  "HOLDLOCK",      "ROWLOCK",        "NOLOCK",         "XLOCK",
                                      "READPAST", "TABLOCK",       "TABLOCKX",       "PAGLOCK",        "SERIALIZABLE",
                                      "NOWAIT",   "READCOMMITTED", "REPEATABLEREAD", "READUNCOMMITTED"};
    return hints;
}

// "WITH (UPDLOCK, HOLDLOCK)" after a table: gone, its locks noted.
void removeTableHints(std::vector<SqlToken>& tokens, bool& wantsWriteLock)
{
    // A WITH counts only when it is followed by "(" and every solid token up to ")" is a comma or
    // a listed hint. A CTE such as "WITH x AS (" fails the first test, and a list with no ")"
    // leaves close equal to open, so both stay untouched.
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isWord(tokens[size_t(i)], "WITH"))
            continue;
        const int open = nextSolid(tokens, i + 1);
        if (open >= int(tokens.size()) || !isPunct(tokens[size_t(open)], "("))
            continue;
        int close = open;
        bool allHints = true;
        bool writeLock = false;
        for (int k = nextSolid(tokens, open + 1); k < int(tokens.size()); k = nextSolid(tokens, k + 1)) {
            const SqlToken& t = tokens[size_t(k)];
            if (isPunct(t, ")")) {
                close = k;
                break;
            }
            if (isPunct(t, ","))
                continue;
            if (t.kind != SqlToken::Word || !lockHints().contains(t.text.toUpper())) {
                allHints = false;
                break;
            }
            const QString hint = t.text.toUpper();
            // Any of these hints sets the write-lock flag, and the flag adds up over every hint
            // list in the statement.
            if (hint == QLatin1String("UPDLOCK") || hint == QLatin1String("XLOCK") ||
                hint == QLatin1String("TABLOCKX") || hint == QLatin1String("HOLDLOCK") ||
                hint == QLatin1String("SERIALIZABLE"))
                writeLock = true;
        }
        if (!allHints || close == open)
            continue;
        wantsWriteLock = wantsWriteLock || writeLock;
        // WITH through ")" becomes one space so that the words around it don't merge; the loop
        // then carries on after that space.
        tokens.erase(tokens.begin() + i, tokens.begin() + close + 1);
        tokens.insert(tokens.begin() + i, SqlToken{SqlToken::Space, QStringLiteral(" ")});
    }
}

// A view whose select has TOP 100 PERCENT and ORDER BY: SQL Server keeps the order
// to itself. Its readers get the rows the other way round unless they order them.
void reverseViewOrder(std::vector<SqlToken>& tokens)
{
    // Only statements that begin with CREATE VIEW are handled.
    const int create = nextSolid(tokens, 0);
    const int view = nextSolid(tokens, create + 1);
    if (view >= int(tokens.size()) || !isWord(tokens[size_t(create)], "CREATE") ||
        !isWord(tokens[size_t(view)], "VIEW"))
        return;
    bool topPercent = false;
    int orderBy = -1;
    int depth = 0;
    // Looks for PERCENT and ORDER BY outside parentheses. When more than one top-level ORDER BY
    // appears, orderBy keeps the index of the last BY.
    for (int i = view; i < int(tokens.size()); ++i) {
        const SqlToken& t = tokens[size_t(i)];
        if (isPunct(t, "("))
            ++depth;
        else if (isPunct(t, ")"))
            --depth;
        else if (depth == 0 && isWord(t, "PERCENT"))
            topPercent = true;
        else if (depth == 0 && isWord(t, "ORDER")) {
            const int by = nextSolid(tokens, i + 1);
            if (by < int(tokens.size()) && isWord(tokens[size_t(by)], "BY"))
                orderBy = by;
        }
    }
    if (!topPercent || orderBy < 0)
        return;
    // Keeps everything up to and including BY, then rebuilds the rest one item at a time.
    std::vector<SqlToken> out(tokens.begin(), tokens.begin() + orderBy + 1);
    // Flips the direction in each item's last solid word, or appends " DESC" after it, ahead of
    // any trailing whitespace. "ORDER BY a, b DESC" becomes "ORDER BY a DESC, b ASC". An empty
    // item is left as it is.
    auto finishItem = [&](std::vector<SqlToken>& item) {
        const int last = prevSolid(item, int(item.size()));
        if (last >= 0 && isWord(item[size_t(last)], "DESC"))
            item[size_t(last)].text = QStringLiteral("ASC");
        else if (last >= 0 && isWord(item[size_t(last)], "ASC"))
            item[size_t(last)].text = QStringLiteral("DESC");
        else if (last >= 0)
            item.insert(item.begin() + last + 1, {SqlToken{SqlToken::Space, QStringLiteral(" ")},
                                                  SqlToken{SqlToken::Word, QStringLiteral("DESC")}});
        out.insert(out.end(), item.begin(), item.end());
        item.clear();
    };
    std::vector<SqlToken> item;
    depth = 0;
    // Everything after BY, up to the end of the statement, is split into items at top-level
    // commas.
    for (int i = orderBy + 1; i < int(tokens.size()); ++i) {
        const SqlToken& t = tokens[size_t(i)];
        if (isPunct(t, "("))
            ++depth;
        else if (isPunct(t, ")"))
            --depth;
        if (depth == 0 && isPunct(t, ",")) {
            finishItem(item);
            out.push_back(t);
            continue;
        }
        item.push_back(t);
    }
    finishItem(item);
    tokens = std::move(out);
}

ServerError conversionError(bool unicode)
{
    // The message names nvarchar for N'' literals and varchar for the rest.
    return {
        242, 16, 3,
        QStringLiteral("The conversion of a %1 data type to a datetime data type resulted in an out-of-range value.")
            .arg(unicode ? QStringLiteral("nvarchar") : QStringLiteral("varchar"))};
}

} // namespace

std::vector<SqlToken> tokenize(const QString& sql)
{
    // Text tokens hold their unquoted content, with '' reduced to a single quote; every other
    // token keeps its exact source text. An unterminated quote, block comment or bracket runs to
    // the end of the input.
    std::vector<SqlToken> tokens;
    const int n = int(sql.size());
    int i = 0;
    // Starts at the opening quote and returns the index just past the closing one, so 'it''s'
    // gives the content it's.
    auto textFrom = [&](int quote, QString& content) {
        int k = quote + 1;
        while (k < n) {
            if (sql[k] == QLatin1Char('\'')) {
                if (k + 1 < n && sql[k + 1] == QLatin1Char('\'')) {
                    content += QLatin1Char('\'');
                    k += 2;
                    continue;
                }
                return k + 1;
            }
            content += sql[k++];
        }
        return n;
    };
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            tokens.push_back({SqlToken::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A line comment stops before its newline, which then becomes part of a Space token.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            tokens.push_back({SqlToken::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : int(close) + 2;
            tokens.push_back({SqlToken::Comment, sql.mid(start, i - start)});
        } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
            QString content;
            i = textFrom(i + 1, content);
            tokens.push_back({SqlToken::Text, content, true});
        } else if (c == QLatin1Char('\'')) {
            QString content;
            i = textFrom(i, content);
            tokens.push_back({SqlToken::Text, content, false});
        } else if (c == QLatin1Char('[')) {
            while (i < n && sql[i] != QLatin1Char(']'))
                ++i;
            if (i < n)
                ++i;
            tokens.push_back({SqlToken::Bracketed, sql.mid(start, i - start)});
        } else if (c.isDigit()) {
            // Digits and dots only: there is no sign or exponent, and "1.2.3" becomes a single
            // token.
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            tokens.push_back({SqlToken::Number, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.push_back({SqlToken::Word, sql.mid(start, i - start)});
        } else {
            // Any other character becomes its own Punct token.
            ++i;
            tokens.push_back({SqlToken::Punct, QString(c)});
        }
    }
    return tokens;
}

QString quoteText(const QString& content, bool unicode)
{
    // This is the reverse of textFrom: quotes are doubled and N is added for unicode.
    QString inner = content;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return (unicode ? QStringLiteral("N'") : QStringLiteral("'")) + inner + QLatin1Char('\'');
}

QString render(const std::vector<SqlToken>& tokens)
{
    QString out;
    for (const SqlToken& t : tokens)
        out += t.kind == SqlToken::Text ? quoteText(t.text, t.unicode) : t.text;
    return out;
}

QStringList splitStatements(const QString& batch)
{
    // The pieces come out without their terminating semicolons, and blank pieces are dropped.
    QStringList out;
    QString current;
    // A trigger's body holds statements of its own between BEGIN and END.
    bool trigger = false;
    int blocks = 0;
    int words = 0;
    for (const SqlToken& t : tokenize(batch)) {
        if (t.kind == SqlToken::Word) {
            if (words == 1 && isWord(t, "TRIGGER"))
                trigger = true;
            if (trigger && isWord(t, "BEGIN"))
                ++blocks;
            if (trigger && isWord(t, "END"))
                --blocks;
            ++words;
        }
        if (t.kind == SqlToken::Punct && t.text == QLatin1String(";") && blocks > 0) {
            current += t.text;
            continue;
        }
        if (t.kind == SqlToken::Punct && t.text == QLatin1String(";")) {
            trigger = false;
            blocks = 0;
            words = 0;
            if (!current.trimmed().isEmpty())
                out << current;
            current.clear();
            continue;
        }
        // Text is re-quoted so that each piece stays valid SQL.
        current += t.kind == SqlToken::Text ? quoteText(t.text, t.unicode) : t.text;
    }
    if (!current.trimmed().isEmpty())
        out << current;
    return out;
}

// Returns nullopt when no accepted format matches; otherwise the reading carries either a moment
// or an error. yyyymmdd and the ISO T form are language-neutral, while dashed forms read as
// year-day-month under dmy. With dmy, '2020-03-04' is read as 3 April.
std::optional<DateReading> readDateText(const QString& raw, bool dmy, bool unicode)
{
    static const QRegularExpression neutralDate(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression neutralDateTime(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2}) (\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?$"));
    static const QRegularExpression isoT(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,7}))?)?$"));
    static const QRegularExpression dashedDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression dashedDateTime(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?$"));
    const QString text = raw.trimmed();
    QRegularExpressionMatch m;
    DateReading reading;
    if ((m = neutralDate.match(text)).hasMatch() || (m = neutralDateTime.match(text)).hasMatch() ||
        (m = isoT.match(text)).hasMatch()) {
        reading.languageDependent = false;
    } else if ((m = dashedDate.match(text)).hasMatch() || (m = dashedDateTime.match(text)).hasMatch()) {
        reading.languageDependent = true;
    } else {
        return std::nullopt;
    }
    const int year = m.captured(1).toInt();
    int month = m.captured(2).toInt();
    int day = m.captured(3).toInt();
    if (reading.languageDependent && dmy)
        std::swap(month, day); // year-day-month
    // hasTime is true only when the hour group was captured.
    const bool hasTime = m.lastCapturedIndex() >= 4 && !m.captured(4).isEmpty();
    reading.dateOnly = !hasTime;
    int ms = 0;
    // The fraction is read as a decimal, so ".5" gives 500 ms and ".1234567" gives 123 ms.
    if (m.lastCapturedIndex() >= 7 && !m.captured(7).isEmpty())
        ms = int(std::lround(QStringLiteral("0.%1").arg(m.captured(7)).toDouble() * 1000));
    const QDate date(year, month, day);
    // When seconds are absent, captured(6) is empty and toInt gives 0.
    const QTime time(hasTime ? m.captured(4).toInt() : 0, hasTime ? m.captured(5).toInt() : 0,
                     hasTime ? m.captured(6).toInt() : 0);
    // A date that matches a format but is impossible, such as '2020-02-30', or one before 1753,
    // gives the conversion error rather than nullopt.
    if (!date.isValid() || !time.isValid() || year < 1753) {
        reading.error = conversionError(unicode);
        return reading;
    }
    reading.moment = QDateTime(date, time).addMSecs(ms);
    return reading;
}

Rewrite rewrite(const QString& statement, const Rules& rules)
{
    Rewrite result;
    // Hints are removed before any positions are collected, since erasing tokens shifts indices.
    // The date step only replaces text in place, so those positions stay valid.
    std::vector<SqlToken> tokens = tokenize(statement);

    for (size_t i = 0; i < tokens.size(); ++i) {
        SqlToken& t = tokens[i];
        if (t.kind == SqlToken::Word && t.text.startsWith(QLatin1String("@@"))) {
            // Variables are looked up lowercased and become Number tokens holding the rule's text
            // verbatim; unknown ones are left as they are.
            const auto found = rules.variables.constFind(t.text.toLower());
            if (found != rules.variables.constEnd())
                t = SqlToken{SqlToken::Number, *found};
        }
    }

    removeTableHints(tokens, result.wantsWriteLock);

    QSet<int> inDateContext;
    insertedDates(tokens, rules, inDateContext);
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (isValue(tokens[size_t(i)]) && comparedWithDateColumn(tokens, i, rules))
            inDateContext.insert(i);
    }
    for (int i : inDateContext) {
        SqlToken& t = tokens[size_t(i)];
        // Parameters are left in the SQL; their lowercased names are reported so that the caller
        // can handle their values as dates.
        if (isParameter(t)) {
            result.dateParameters.insert(t.text.toLower());
            continue;
        }
        const auto reading = readDateText(t.text, rules.dmy, t.unicode);
        // Text in none of the accepted formats is left unchanged.
        if (!reading)
            continue;
        // The language-dependent literal is recorded as written before the error check, so a
        // failing literal is listed too.
        if (reading->languageDependent)
            result.languageDependentDates << quoteText(t.text, t.unicode);
        if (reading->error) {
            // The first bad date ends the rewrite before the SQL is rendered.
            result.error = reading->error;
            return result;
        }
        // Date-only values keep their moment as read, while values with a time go through
        // roundToDatetime first. The token stays Text, so it is rendered quoted with its original
        // prefix.
        t.text = storageText(reading->dateOnly ? reading->moment : roundToDatetime(reading->moment), reading->dateOnly);
    }

    // Texts without N are varchar: the database's code page decides what stays.
    for (SqlToken& t : tokens) {
        if (t.kind == SqlToken::Text && !t.unicode)
            t.text = throughCodePage(t.text, rules.codePage);
    }

    // The view order is reversed last, after the literals have already been rewritten.
    if (rules.viewOrderIgnored)
        reverseViewOrder(tokens);

    result.sql = render(tokens);
    return result;
}

} // namespace standin
