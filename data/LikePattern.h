#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace qnr::data {

// A LIKE pattern of the server (%, _, [...] and [^...] classes, an escape
// character), taken apart once. Texts and pattern are compared as given: callers
// fold letter case first.
class LikePattern {
public:
    LikePattern(const QString& pattern, QChar escape = QChar());
    // Time grows with text length times pattern length, whatever the pattern.
    bool matches(QStringView text) const;

private:
    enum Kind : quint8 { Any, One, Literal, Set };
    struct Piece {
        Kind kind;
        bool negate = false;
        char16_t c = 0;
        QString set; // members; "a-z" ranges as three characters
    };
    static bool inSet(const Piece& piece, char16_t c);
    static bool matchesOne(const Piece& piece, char16_t c);

    std::vector<Piece> m_pieces;
};

// The server's LIKE, letter case ignored.
bool likeMatches(const QString& text, const QString& pattern, QChar escape = QChar());

} // namespace qnr::data
