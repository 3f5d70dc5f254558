/*
 * Finds the widest of many texts without measuring each one where the font allows it. Every digit
 * is replaced by "0" to give a text's shape. If the font's figures are equal in width and kern
 * alike, both among themselves and next to every character found beside a digit, only the distinct
 * shapes are measured. The answers about a font are cached per font key and resolution behind a
 * mutex, so each pair is tested once per process from any thread. When the test fails, every text
 * is measured.
 */
#include "TextWidths.h"

#include <optional>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace qnr::reports {

namespace {

QString twoOf(QChar a, QChar b)
{
    const QChar pair[2] = {a, b};
    return QString(pair, 2);
}

// Whether the font's figures are all as wide as "0", kern alike with each other
// and, on either side, with each of `beside`: then texts that differ only in
// their digits are equally wide. Asked per font and resolution once, for the
// process (a statement's amounts, dates and numbers all ask it).
bool figuresAlike(const QFont& font, const QFontMetricsF& metrics, int dpi, const QSet<QChar>& beside)
{
    // `figures` stays empty until the digit test has run. `beside` records, per neighbouring
    // character, whether it kerns the same against every digit.
    struct Known {
        std::optional<bool> figures;
        QHash<QChar, bool> beside;
    };
    static QMutex mutex;
    static QHash<QString, Known> known;
    const QMutexLocker lock(&mutex);
    Known& k = known[font.key() + QLatin1Char('@') + QString::number(dpi)];
    if (!k.figures) {
        const double one = metrics.horizontalAdvance(QLatin1Char('0'));
        const double pair = metrics.horizontalAdvance(QStringLiteral("00"));
        // Every digit alone must match "0", and all hundred digit pairs must match "00", with
        // exact equality. Only then can replacing digits by 0 leave a width unchanged.
        bool alike = true;
        for (char16_t a = u'1'; alike && a <= u'9'; ++a)
            alike = metrics.horizontalAdvance(QChar(a)) == one;
        for (char16_t a = u'0'; alike && a <= u'9'; ++a)
            for (char16_t b = u'0'; alike && b <= u'9'; ++b)
                alike = metrics.horizontalAdvance(twoOf(QChar(a), QChar(b))) == pair;
        k.figures = alike;
    }
    if (!*k.figures)
        return false;
    // For each neighbour c, "c0" and "0c" set the reference, and every "cd" and "dc" must equal
    // them. One failing neighbour sends the caller back to measuring every text.
    for (const QChar c : beside) {
        auto it = k.beside.find(c);
        if (it == k.beside.end()) {
            const double before = metrics.horizontalAdvance(twoOf(c, QLatin1Char('0')));
            const double after = metrics.horizontalAdvance(twoOf(QLatin1Char('0'), c));
            bool alike = true;
            for (char16_t d = u'1'; alike && d <= u'9'; ++d)
                alike = metrics.horizontalAdvance(twoOf(c, QChar(d))) == before &&
                        metrics.horizontalAdvance(twoOf(QChar(d), c)) == after;
            it = k.beside.insert(c, alike);
        }
        if (!*it)
            return false;
    }
    return true;
}

} // namespace

double widestText(const QFont& font, const QFontMetricsF& metrics, int dpi, const std::vector<const QString*>& texts)
{
    QSet<QString> shapes;
    QSet<QChar> beside;
    for (const QString* text : texts) {
        QString shape = *text;
        bool figures = false;
        for (qsizetype i = 0; i < shape.size(); ++i) {
            const QChar c = shape[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                continue;
            figures = true;
            shape[i] = QLatin1Char('0');
            // Only neighbours in the original text that are not digits are collected. For example,
            // "1,234.50" adds "," and ".".
            for (const qsizetype j : {i - 1, i + 1})
                if (j >= 0 && j < text->size() && ((*text)[j] < QLatin1Char('0') || (*text)[j] > QLatin1Char('9')))
                    beside.insert((*text)[j]);
        }
        // Texts without digits go in unchanged. The set merges equal shapes, so "12.03" and
        // "98.71" are measured once, as "00.00".
        shapes.insert(figures ? shape : *text);
    }
    double widest = 0;
    if (figuresAlike(font, metrics, dpi, beside)) {
        for (const QString& shape : shapes)
            widest = std::max(widest, metrics.horizontalAdvance(shape));
    } else {
        for (const QString* text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(*text));
    }
    return widest;
}

} // namespace qnr::reports
