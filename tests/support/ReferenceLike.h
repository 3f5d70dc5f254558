/*
 * Matches the text from index ti against the pattern from index pi, recursing at each '%'; a call
 * at (0, 0) tests the whole text.
 */
#pragma once

// The plain backtracking LIKE match, slow on some patterns but easy to read: the
// reference the linear matcher is checked against, by the tests and the fuzzer.
#include <QString>

namespace qnr::test {

inline bool referenceLike(const QString& t, qsizetype ti, const QString& p, qsizetype pi)
{
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == QLatin1Char('%')) {
            // '%' tries every split, the end of the text included, so "a%" matches "a".
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (referenceLike(t, k, p, pi + 1))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        // A set needs a ']' with something between; "[]x" or an unclosed '[' is matched as a
        // literal.
        if (pc == QLatin1Char('[') && p.indexOf(QLatin1Char(']'), pi + 1) > pi + 1) {
            const qsizetype close = p.indexOf(QLatin1Char(']'), pi + 1);
            QString set = p.mid(pi + 1, close - pi - 1);
            // A lone '^' is not a negation: "[^]" matches the character '^'.
            const bool negate = set.startsWith(QLatin1Char('^')) && set.size() > 1;
            if (negate)
                set.remove(0, 1);
            bool in = false;
            for (qsizetype k = 0; k < set.size(); ++k) {
                // A range needs a character after '-', so "[a-]" holds 'a' and '-'.
                if (k + 2 < set.size() && set[k + 1] == QLatin1Char('-')) {
                    in = in || (t[ti] >= set[k] && t[ti] <= set[k + 2]);
                    k += 2;
                } else {
                    in = in || set[k] == t[ti];
                }
            }
            if (in == negate)
                return false;
            ++ti;
            pi = close + 1;
            continue;
        }
        if (pc != QLatin1Char('_') && t[ti] != pc)
            return false;
        ++ti;
        ++pi;
    }
    // Both must be used up: "ab" against "a" fails here.
    return ti == t.size();
}

} // namespace qnr::test
