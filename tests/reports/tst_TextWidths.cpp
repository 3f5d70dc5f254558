/*
 * Checks widestText, which finds the widest of a column's texts with a shortcut, against the width
 * obtained by measuring every text with QFontMetricsF. Each row is tried with every installed font
 * family, plain and bold, at 96 and 300 dpi. A 1x1 image serves as the device, its dots per metre
 * carrying the resolution.
 */
#include "TextWidths.h"

#include <QFontDatabase>
#include <QImage>
#include <QtTest>

using namespace qnr::reports;

class tst_TextWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void widestIsTheWidestMeasured_data();
    void widestIsTheWidestMeasured();
};

void tst_TextWidths::widestIsTheWidestMeasured_data()
{
    QTest::addColumn<QStringList>("texts");
    // The rows include empty strings and texts differing only in their digits, the case the
    // shortcut covers, beside mixed and digit-free texts.
    QTest::newRow("amounts") << QStringList{"1,234.56", "-9,999,999.99", "0.00", "11,111.11", "7,777,777.77", ""};
    QTest::newRow("dates") << QStringList{"10/12/2026", "01/01/2026", "31/08/2017", "11/11/2011"};
    QTest::newRow("figures beside letters")
        << QStringList{"CINV 123", "T1T", "T0T", "W7W", "i1i", "ΤΠΥ 4711", "Y7.", "L1", "7A", "F4", "P0"};
    QTest::newRow("single figures and nothing") << QStringList{"1", "7", "4", "", "0"};
    QTest::newRow("no figures") << QStringList{"Sales invoice", "Πιστωτικό", "WWW", "iii"};
}

// Whatever the font and resolution, the widest of a column's texts is what
// measuring every text gives: the shortcut for texts differing in their digits
// alone never makes a column narrower than its widest value.
void tst_TextWidths::widestIsTheWidestMeasured()
{
    QFETCH(QStringList, texts);
    // widestText takes pointers into texts, so the list must stay alive and unchanged during the
    // call.
    std::vector<const QString*> pointers;
    for (const QString& text : texts)
        pointers.push_back(&text);
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    for (const int dpi : {96, 300}) {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        for (const QString& family : families) {
            for (const bool bold : {false, true}) {
                QFont font(family);
                font.setPointSizeF(9);
                font.setBold(bold);
                const QFontMetricsF metrics(font, &device);
                double widest = 0;
                for (const QString& text : texts)
                    widest = std::max(widest, metrics.horizontalAdvance(text));
                // Exact equality of doubles: the shortcut must return the very value that
                // measuring gives, not a close one.
                QVERIFY2(widestText(font, metrics, dpi, pointers) == widest,
                         qPrintable(QString("%1 %2 dpi%3").arg(family).arg(dpi).arg(bold ? " bold" : "")));
            }
        }
    }
}

QTEST_MAIN(tst_TextWidths)
#include "tst_TextWidths.moc"
