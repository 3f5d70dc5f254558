/*
 * Matches text against a SQL LIKE pattern of "%", "_", "[set]", "[^set]" and an optional escape
 * character. The constructor compiles the pattern once into a list of pieces, and matches walks
 * the text against them. likeMatches case-folds the pattern, the text and the escape, so that
 * matching ignores case.
 */
#include "LikePattern.h"

namespace qnr::data {

LikePattern::LikePattern(const QString& pattern, QChar escape)
{
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar pc = pattern[i];
        // An escape makes the next character literal. An escape at the very end has nothing after
        // it and is read as an ordinary character.
        if (!escape.isNull() && pc == escape && i + 1 < n) {
            m_pieces.push_back({Literal, false, pattern[++i].unicode(), {}});
        } else if (pc == QLatin1Char('%')) {
            // Consecutive "%" signs are merged into one piece, since several match no more than
            // one does.
            if (m_pieces.empty() || m_pieces.back().kind != Any)
                m_pieces.push_back({Any, false, 0, {}});
        } else if (pc == QLatin1Char('_')) {
            m_pieces.push_back({One, false, 0, {}});
        } else if (pc == QLatin1Char('[') && pattern.indexOf(QLatin1Char(']'), i + 1) > i + 1) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            Piece piece{Set, false, 0, pattern.mid(i + 1, close - i - 1)};
            // A lone "^" is a set holding "^" itself rather than an empty negated set, so "[^]"
            // matches "^".
            if (piece.set.startsWith(QLatin1Char('^')) && piece.set.size() > 1) {
                piece.negate = true;
                piece.set.remove(0, 1);
            }
            m_pieces.push_back(std::move(piece));
            i = close;
        } else {
            m_pieces.push_back({Literal, false, pc.unicode(), {}});
        }
    }
}

bool LikePattern::inSet(const Piece& piece, char16_t c)
{
    const QString& set = piece.set;
    bool found = false;
    for (qsizetype k = 0; k < set.size() && !found; ++k) {
        // A dash between two characters makes a range. In "a-cx" the range a to c is tested first,
        // then the skip of two moves past "c", and "x" is tested alone. A trailing "a-" has no
        // range end, so "a" and "-" are each taken as literals.
        if (k + 2 < set.size() && set[k + 1] == QLatin1Char('-')) {
            found = c >= set[k].unicode() && c <= set[k + 2].unicode();
            k += 2;
        } else {
            found = set[k].unicode() == c;
        }
    }
    // For a negated set the result flips: the character matches when it is not in the set.
    return found != piece.negate;
}

bool LikePattern::matchesOne(const Piece& piece, char16_t c)
{
    switch (piece.kind) {
    case One:
        return true;
    case Literal:
        return piece.c == c;
    case Set:
        return inSet(piece, c);
    case Any:
        break;
    }
    return false;
}

// The greedy match with one point to return to: at a "%" the rest is tried from
// the next text position, and on a mismatch from one further; every other piece
// takes exactly one character, so no earlier "%" needs trying again.
bool LikePattern::matches(QStringView text) const
{
    const size_t count = m_pieces.size();
    qsizetype t = 0;
    size_t p = 0;
    size_t starPiece = size_t(-1);
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < count && m_pieces[p].kind == Any) {
            starPiece = p++;
            starText = t;
        } else if (p < count && matchesOne(m_pieces[p], text[t].unicode())) {
            ++p;
            ++t;
        } else if (starPiece != size_t(-1)) {
            // The text piece that the last "%" absorbs grows by one, and the pieces after it are
            // tried again from there.
            p = starPiece + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // A "%" left at the end of the pattern matches the empty rest of the text; any other unused
    // piece means no match.
    while (p < count && m_pieces[p].kind == Any)
        ++p;
    return p == count;
}

bool likeMatches(const QString& text, const QString& pattern, QChar escape)
{
    // The escape is folded like the pattern, or an upper-case escape would no longer be found in
    // the folded pattern.
    const QChar foldedEscape = escape.isNull() ? QChar() : escape.toCaseFolded();
    return LikePattern(pattern.toCaseFolded(), foldedEscape).matches(text.toCaseFolded());
}

} // namespace qnr::data
