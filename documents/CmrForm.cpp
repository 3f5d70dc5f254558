/*
 * Lays out, fills and prints a three-page CMR consignment note. cmrBoxes holds the form's
 * captioned boxes, cmrFields places each input field relative to those boxes by page and box
 * number, and cmrPageSvg draws the empty red form as 1122 by 587 SVG from the same table. paintCmr
 * stacks the three pages on one painter and paints each value in the largest type that fits its
 * field. cmrTextsThatDoNotFit applies the same fitting rules to list what would still be cut.
 * CmrStore fills a note from a document, its counterparty, last address, carrier details and
 * items, and marks the document as printed.
 */
#include "CmrForm.h"

#include "DocumentDetails.h"
#include "MovesQueries.h"
#include "MovesStore.h"

#include <Counterparties.h>

#include <SqlLiteral.h>

#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

namespace qnr::documents {

namespace {

using K = CmrFieldKind;

// Field rectangles inside a box: below its two caption lines.
QRectF inside(const QRectF& box, double left, double top, double width, double height)
{
    // Offsets are measured from the box's top-left corner: box 1 at (10, 68) with inside(b1, 6,
    // 34, 534, 82) gives a field at (16, 102), 534 by 82.
    return QRectF(box.left() + left, box.top() + top, width, height);
}

const QColor kFormRed(200, 16, 46);

QString escaped(QString text)
{
    // The ampersand is replaced first, so the & of the entities added for < and > is not escaped a
    // second time. The captions go into SVG text, where these characters would break the markup.
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

} // namespace

const std::vector<CmrBox>& cmrBoxes()
{
    // Built once, on the first call. cmrFields looks boxes up by page and number, so each pair
    // must be unique; the two unnumbered boxes are on different pages. cmrPageSvg picks the goods
    // box by position (index 10), so the order of the entries matters.
    static const std::vector<CmrBox> boxes = {
        // Page 1
        {1, QStringLiteral(""), QStringLiteral("Държава"), QStringLiteral("Country"), QRectF(900, 4, 212, 60)},
        {1, QStringLiteral("1"), QStringLiteral("Изпращач (име, адрес, държава)"),
         QStringLiteral("Sender (name, address, country)"), QRectF(10, 68, 546, 122)},
        {1, QStringLiteral("2"), QStringLiteral("Получател (име, адрес, държава)"),
         QStringLiteral("Consignee (name, address, country)"), QRectF(10, 195, 546, 122)},
        {1, QStringLiteral("3"), QStringLiteral("Място и дата на поемане на товара"),
         QStringLiteral("Taking over the goods: place, country, date, arrival, departure"), QRectF(10, 322, 546, 130)},
        {1, QStringLiteral("4"), QStringLiteral("Място на доставка на товара"),
         QStringLiteral("Delivery of the goods: place, country, opening hours"), QRectF(10, 457, 546, 120)},
        {1, QStringLiteral("6"), QStringLiteral("Превозвач (име, адрес, държава)"),
         QStringLiteral("Carrier (name, address, country, other references)"), QRectF(566, 68, 546, 122)},
        {1, QStringLiteral("7"), QStringLiteral("Последващи превозвачи"),
         QStringLiteral("Successive carriers (name, address, country), receipt and acceptance"),
         QRectF(566, 195, 546, 182)},
        {1, QStringLiteral("8"), QStringLiteral("Резерви и забележки на превозвача"),
         QStringLiteral("Carrier's reservations and observations on taking over the goods"),
         QRectF(566, 382, 546, 195)},
        // Page 2
        {2, QStringLiteral("5"), QStringLiteral("Указания на изпращача"), QStringLiteral("Sender's instructions"),
         QRectF(10, 10, 546, 90)},
        {2, QStringLiteral("9"), QStringLiteral("Приложени документи"),
         QStringLiteral("Documents handed to the carrier by the sender"), QRectF(566, 10, 546, 90)},
        {2, QStringLiteral("10-13"), QStringLiteral("Знаци и номера, брой колети, вид опаковка, вид на стоката"),
         QStringLiteral("Marks and Nos, number of packages, method of packing, nature of the goods"),
         QRectF(10, 105, 820, 330)},
        {2, QStringLiteral("14"), QStringLiteral("Бруто тегло, кг"), QStringLiteral("Gross weight in kg"),
         QRectF(835, 105, 135, 330)},
        {2, QStringLiteral("15"), QStringLiteral("Обем, м³"), QStringLiteral("Volume in m³"),
         QRectF(975, 105, 137, 330)},
        {2, QStringLiteral(""), QStringLiteral("Опасни товари: клас, номер, буква, ADR"),
         QStringLiteral("Dangerous goods: class, number, letter, ADR"), QRectF(10, 440, 1102, 137)},
        // Page 3
        {3, QStringLiteral("16"), QStringLiteral("Особени споразумения"), QStringLiteral("Special agreements"),
         QRectF(10, 10, 546, 80)},
        {3, QStringLiteral("17"), QStringLiteral("Да се плати от: изпращач / получател"),
         QStringLiteral("To be paid by: sender / consignee"), QRectF(566, 10, 546, 230)},
        {3, QStringLiteral("18"), QStringLiteral("Други полезни указания"), QStringLiteral("Other useful particulars"),
         QRectF(10, 95, 546, 80)},
        {3, QStringLiteral("19"), QStringLiteral("Наложен платеж"), QStringLiteral("Cash on delivery"),
         QRectF(10, 180, 546, 60)},
        {3, QStringLiteral("20"),
         QStringLiteral(
             "Този превоз се извършва съгласно Конвенцията за договора за международен автомобилен превоз на "
             "товари (CMR)"),
         QStringLiteral(
             "This carriage is subject, notwithstanding any clause to the contrary, to the Convention on the "
             "Contract for the International Carriage of goods by road (CMR)"),
         QRectF(10, 245, 1102, 50)},
        {3, QStringLiteral("21"), QStringLiteral("Съставена в ... на ..."), QStringLiteral("Established in ... on ..."),
         QRectF(10, 300, 1102, 60)},
        {3, QStringLiteral("22"), QStringLiteral("Подпис и печат на изпращача"),
         QStringLiteral("Signature and stamp of the sender"), QRectF(10, 365, 360, 212)},
        {3, QStringLiteral("23"), QStringLiteral("Подпис и печат на превозвача"),
         QStringLiteral("Signature and stamp of the carrier"), QRectF(376, 365, 360, 212)},
        {3, QStringLiteral("24"), QStringLiteral("Стоката е получена: място, дата, подпис"),
         QStringLiteral("Goods received: place, date, signature"), QRectF(742, 365, 370, 212)},
    };
    return boxes;
}

const std::vector<CmrField>& cmrFields()
{
    // Built once, after cmrBoxes, on the first call; every later call returns the same list.
    static const std::vector<CmrField> fields = [] {
        // Finds a box by page and number. With no match it returns an empty rectangle, and fields
        // built on that rectangle take their offsets from the page's top-left corner.
        auto box = [](int page, const char* number) {
            for (const CmrBox& b : cmrBoxes())
                if (b.page == page && b.number == QLatin1String(number))
                    return b.rect;
            return QRectF();
        };
        std::vector<CmrField> f;
        auto add = [&f](int page, const char* name, K kind, const QRectF& rect, const char* hint,
                        QStringList columns = {}) {
            f.push_back({page, QString::fromLatin1(name), kind, rect, columns, QString::fromLatin1(hint)});
        };
        // Page 1
        add(1, "txtCountry", K::Line, QRectF(906, 34, 200, 24), "Country");
        const QRectF b1 = box(1, "1"), b2 = box(1, "2"), b3 = box(1, "3"), b4 = box(1, "4");
        const QRectF b6 = box(1, "6"), b7 = box(1, "7"), b8 = box(1, "8");
        add(1, "txtSenderDetails", K::Text, inside(b1, 6, 34, 534, 82), "Sender: name, address, country");
        add(1, "txtConsigeeDetails", K::Text, inside(b2, 6, 34, 534, 82), "Consignee: name, address, country");
        add(1, "txtTakingGoodsPlace", K::Line, inside(b3, 6, 34, 350, 26), "Place of taking over");
        add(1, "txtTakingGoodsCountry", K::Line, inside(b3, 362, 34, 178, 26), "Country");
        add(1, "DateTakingGoods", K::Date, inside(b3, 6, 64, 170, 26), "Date");
        add(1, "txtTakingGoodsTimeArrival", K::Line, inside(b3, 182, 64, 176, 26), "Time of arrival");
        add(1, "txtTakingGoodsTimeofDep", K::Line, inside(b3, 364, 64, 176, 26), "Time of departure");
        add(1, "txtDeliveryPlace", K::Line, inside(b4, 6, 34, 350, 26), "Place of delivery");
        add(1, "txtDeliveryCountry", K::Line, inside(b4, 362, 34, 178, 26), "Country");
        add(1, "txtDeliveryOpenHours", K::Line, inside(b4, 6, 64, 534, 26), "Warehouse opening hours");
        add(1, "txtCarrierDetails", K::Text, inside(b6, 6, 34, 534, 82), "Carrier: name, address, country, references");
        add(1, "txtSuccCarrName", K::Line, inside(b7, 6, 34, 534, 26), "Successive carrier: name");
        add(1, "txtSuccCarrAddress", K::Line, inside(b7, 6, 64, 534, 26), "Address");
        add(1, "txtSuccCarrCountry", K::Line, inside(b7, 6, 94, 534, 26), "Country");
        add(1, "txtSuccCarrRandA", K::Line, inside(b7, 6, 124, 350, 26), "Receipt and acceptance");
        add(1, "DateSuccessCarrier", K::Date, inside(b7, 362, 124, 178, 26), "Date");
        add(1, "txtCarrierReservations", K::Text, inside(b8, 6, 34, 534, 155), "Reservations and observations");
        // Page 2
        const QRectF b5 = box(2, "5"), b9 = box(2, "9"), goods = box(2, "10-13"), b14 = box(2, "14"),
                     b15 = box(2, "15"), danger = box(2, "");
        add(2, "txtSenderInstructions", K::Text, inside(b5, 6, 34, 534, 50), "Sender's instructions");
        add(2, "txtDocumentsHandled", K::Text, inside(b9, 6, 34, 534, 50), "Documents handed to the carrier");
        // Four columns of 808 / 4 = 202 units each. cmrPageSvg draws the same split as lines, and
        // paintValues uses it for its cells.
        add(2, "flexGoods", K::Grid, inside(goods, 6, 34, 808, 290), "Goods",
            {QStringLiteral("Maks and Nos"), QStringLiteral("Number of pacages"), QStringLiteral("Method of Packing"),
             QStringLiteral("Nature of goods")});
        add(2, "flexWeight", K::Grid, inside(b14, 6, 34, 123, 290), "Gross weight in kg", {QStringLiteral("kg")});
        add(2, "flexVolume", K::Grid, inside(b15, 6, 34, 125, 290), "Volume in m³", {QStringLiteral("m³")});
        add(2, "txtDangerousClass", K::Line, inside(danger, 6, 40, 260, 26), "Class");
        add(2, "txtDangerousNumber", K::Line, inside(danger, 280, 40, 260, 26), "Number");
        add(2, "txtDangerousLetter", K::Line, inside(danger, 554, 40, 260, 26), "Letter");
        add(2, "txtDangerousADR", K::Line, inside(danger, 828, 40, 268, 26), "ADR");
        // Page 3
        const QRectF b16 = box(3, "16"), b17 = box(3, "17"), b18 = box(3, "18"), b19 = box(3, "19"), b21 = box(3, "21"),
                     b22 = box(3, "22"), b23 = box(3, "23"), b24 = box(3, "24");
        add(3, "txtSpecialAgreements", K::Text, inside(b16, 6, 34, 534, 40), "Special agreements");
        const char* charges[4][2] = {{"txtCarriageSender", "txtCarriageConsignee"},
                                     {"txtSupplementarySender", "txtSupplementaryConsignee"},
                                     {"txtCustomsSender", "txtCustomsConsignee"},
                                     {"txtOtherChargesSender", "txtOtherChargesConsignee"}};
        // Rows are 46 units apart, starting 40 down, matching the charge rows cmrPageSvg draws in
        // box 17. The sender column starts at 250 and the consignee column at 398, just right of
        // the dividers drawn at 244 and 393.
        for (int r = 0; r < 4; ++r) {
            add(3, charges[r][0], K::Line, inside(b17, 250, 40 + r * 46, 140, 26), "To be paid by the sender");
            add(3, charges[r][1], K::Line, inside(b17, 398, 40 + r * 46, 140, 26), "To be paid by the consignee");
        }
        add(3, "txtOtherParticulars", K::Text, inside(b18, 6, 34, 534, 40), "Other useful particulars");
        add(3, "txtCashOnDelivery", K::Line, inside(b19, 6, 30, 534, 26), "Cash on delivery");
        add(3, "txtEstablishedIn", K::Line, inside(b21, 6, 30, 600, 26), "Established in");
        add(3, "txtEstablishedOn", K::Line, inside(b21, 620, 30, 470, 26), "On");
        add(3, "txtSenderSignature", K::Text, inside(b22, 6, 34, 348, 172), "Sender");
        add(3, "txtCarrierSignature", K::Text, inside(b23, 6, 34, 348, 172), "Carrier");
        add(3, "txtGoodsReceivedPlace", K::Line, inside(b24, 6, 34, 358, 26), "Place");
        add(3, "txtGoodsReceivedOn", K::Line, inside(b24, 6, 64, 358, 26), "Date");
        return f;
    }();
    return fields;
}

QByteArray cmrPageSvg(int page)
{
    const QString red = QStringLiteral("#c8102e");
    // Draws a white page in form units. Everything below is red outline and caption, so the
    // drawing does not depend on any note; the values are painted over it afterwards.
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1122\" height=\"587\" "
                                 "viewBox=\"0 0 1122 587\" font-family=\"DejaVu Sans\">\n"
                                 "<rect x=\"0\" y=\"0\" width=\"1122\" height=\"587\" fill=\"#ffffff\"/>\n");
    if (page == 1) {
        svg += QStringLiteral("<text x=\"12\" y=\"28\" font-size=\"18\" font-weight=\"bold\" fill=\"%1\">"
                              "МЕЖДУНАРОДНА ТОВАРИТЕЛНИЦА</text>\n"
                              "<text x=\"12\" y=\"50\" font-size=\"14\" fill=\"%1\">INTERNATIONAL CONSIGNMENT "
                              "NOTE</text>\n"
                              "<rect x=\"760\" y=\"12\" width=\"110\" height=\"44\" fill=\"none\" stroke=\"%1\" "
                              "stroke-width=\"2\"/>\n"
                              "<text x=\"815\" y=\"44\" font-size=\"26\" font-weight=\"bold\" text-anchor=\"middle\" "
                              "fill=\"%1\">CMR</text>\n")
                   .arg(red);
    }
    // Only the requested page's boxes are drawn; a page number outside 1 to 3 gives a blank white
    // page.
    for (const CmrBox& b : cmrBoxes()) {
        if (b.page != page)
            continue;
        const QRectF& r = b.rect;
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"%5\" "
                              "stroke-width=\"1.5\"/>\n")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(red);
        QString number;
        if (!b.number.isEmpty())
            number = QStringLiteral("<tspan font-weight=\"bold\">%1 </tspan>").arg(b.number);
        // Two caption lines at 13 and 26 below the box top, with the number in bold before the
        // Bulgarian text. Fields start at least 30 down, below the captions.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"11\" fill=\"%3\">%4%5</text>\n")
                   .arg(r.x() + 5)
                   .arg(r.y() + 13)
                   .arg(red, number, escaped(b.bulgarian));
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\" font-style=\"italic\" fill=\"%3\">%4</text>\n")
                   .arg(r.x() + 5)
                   .arg(r.y() + 26)
                   .arg(red, escaped(b.english));
        // Box 17 also gets four charge rows, each with a Bulgarian and an English label and a rule
        // 32 below the row's start. Two vertical dividers run from 32 below the box top down to
        // its bottom.
        if (page == 3 && b.number == QLatin1String("17")) {
            // The charges table: its rows and the sender / consignee columns.
            const char* rows[4][2] = {{"Превозна такса", "Carriage charges"},
                                      {"Допълнителни такси", "Supplementary charges"},
                                      {"Мита", "Customs duties"},
                                      {"Други разходи", "Other charges"}};
            for (int i = 0; i < 4; ++i) {
                const double y = r.y() + 40 + i * 46;
                svg += QStringLiteral(
                           "<text x=\"%1\" y=\"%2\" font-size=\"10\" fill=\"%3\">%4</text>\n"
                           "<text x=\"%1\" y=\"%5\" font-size=\"9\" font-style=\"italic\" "
                           "fill=\"%3\">%6</text>\n"
                           "<line x1=\"%7\" y1=\"%8\" x2=\"%9\" y2=\"%8\" stroke=\"%3\" stroke-width=\"0.8\"/>\n")
                           .arg(r.x() + 8)
                           .arg(y + 10)
                           .arg(red, QString::fromUtf8(rows[i][0]))
                           .arg(y + 22)
                           .arg(QString::fromLatin1(rows[i][1]))
                           .arg(r.x())
                           .arg(y + 32)
                           .arg(r.right());
            }
            svg +=
                QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"%4\" stroke-width=\"0.8\"/>\n"
                               "<line x1=\"%5\" y1=\"%2\" x2=\"%5\" y2=\"%3\" stroke=\"%4\" stroke-width=\"0.8\"/>\n")
                    .arg(r.x() + 244)
                    .arg(r.y() + 32)
                    .arg(r.bottom())
                    .arg(red)
                    .arg(r.x() + 393);
        }
    }
    if (page == 2) {
        // The columns of boxes 10 to 13.
        const QRectF goods = cmrBoxes()[10].rect;
        for (int i = 1; i < 4; ++i) {
            const double x = goods.x() + 6 + i * 808.0 / 4;
            svg +=
                QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"%4\" stroke-width=\"0.8\"/>\n")
                    .arg(x)
                    .arg(goods.y() + 30)
                    .arg(goods.bottom())
                    .arg(red);
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

namespace {

// Type sizes are pixel sizes in form units, so they scale with the painter together with the form.
constexpr int kLargestType = 12; // form units
constexpr int kSmallestType = 7;

QFont typeOf(int size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    return font;
}

// Single-line text only has to be narrow enough. Wrapped text is laid out at the box width with
// nearly unlimited height, then its height is checked. Its width is checked too, because a word
// longer than the line makes the layout wider than the box.
bool fitsIn(const QString& text, const QRectF& box, bool wrap, int size)
{
    const QFontMetricsF metrics(typeOf(size));
    if (!wrap)
        return metrics.horizontalAdvance(text) <= box.width();
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::AlignLeft | Qt::TextWordWrap, text);
    return needed.height() <= box.height() && needed.width() <= box.width();
}

// The largest type the text fits its box in; the smallest when none does.
int fittingType(const QString& text, const QRectF& box, bool wrap, bool* fits = nullptr)
{
    // Tries 12, 11 and so on down to 7, and stops at the first size that fits. A wrapped text that
    // first fits at 10 gets 10; one that even 7 cannot hold gets 7, with fits set to false.
    for (int size = kLargestType; size >= kSmallestType; --size) {
        if (fitsIn(text, box, wrap, size)) {
            if (fits)
                *fits = true;
            return size;
        }
    }
    if (fits)
        *fits = false;
    return kSmallestType;
}

QRectF textArea(const CmrField& f)
{
    // Text fields lose 2 units on every side. Line fields lose them only on the left and right,
    // keeping their full height for vertical centring.
    return f.kind == K::Text ? f.rect.adjusted(2, 2, -2, -2) : f.rect.adjusted(2, 0, -2, 0);
}

// Box 7's date means a successive carrier received the goods: without one named it
// is not printed, whatever the date box holds.
bool printedAtAll(const CmrField& f, const CmrNote& note)
{
    if (f.name == QLatin1String("DateSuccessCarrier"))
        return !note.texts.value(QStringLiteral("txtSuccCarrName")).trimmed().isEmpty();
    return true;
}

// Height of one grid row in form units. The goods, weight and volume grids are 290 high, so they
// hold 16 rows (16 × 18 = 288).
const double kGridLine = 18;

void paintValues(QPainter& p, int page, const CmrNote& note)
{
    p.setPen(Qt::black);
    for (const CmrField& f : cmrFields()) {
        if (f.page != page || !printedAtAll(f, note))
            continue;
        if (f.kind == K::Grid) {
            const QList<QStringList> rows = note.grids.value(f.name);
            const double width = f.rect.width() / std::max<qsizetype>(1, f.columns.size());
            // Rows stop at the last one that fits entirely: row r needs (r + 1) × 18 units, so a
            // 17th row in a 290-high grid is not drawn. Cells beyond the field's column count are
            // dropped as well.
            for (int r = 0; r < rows.size() && (r + 1) * kGridLine <= f.rect.height(); ++r)
                for (int c = 0; c < rows[r].size() && c < f.columns.size(); ++c) {
                    const QRectF cell(f.rect.x() + c * width + 2, f.rect.y() + r * kGridLine, width - 4, kGridLine);
                    // Each cell is fitted on one line; whatever still overflows at size 7 is cut
                    // with an ellipsis at the right.
                    const QFont font = typeOf(fittingType(rows[r][c], cell, false));
                    p.setFont(font);
                    p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                               QFontMetricsF(font).elidedText(rows[r][c], Qt::ElideRight, cell.width()));
                }
            continue;
        }
        const QString text = note.texts.value(f.name);
        // An empty text draws nothing, so the field shows the blank form underneath.
        if (text.isEmpty())
            continue;
        // Smaller type before any of it is cut.
        const QRectF area = textArea(f);
        const QFont font = typeOf(fittingType(text, area, f.kind == K::Text));
        p.setFont(font);
        // Text fields wrap from the top-left. Line fields stay on one line, centred vertically,
        // and are elided when even size 7 is too wide.
        if (f.kind == K::Text)
            p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        else
            p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(font).elidedText(text, Qt::ElideRight, area.width()));
    }
}

} // namespace

QStringList cmrTextsThatDoNotFit(const CmrNote& note)
{
    // Uses the same areas, sizes and row height as paintValues, on all three pages, and names each
    // field by its hint.
    QStringList cut;
    for (const CmrField& f : cmrFields()) {
        if (!printedAtAll(f, note))
            continue;
        if (f.kind == K::Grid) {
            const QList<QStringList> rows = note.grids.value(f.name);
            const double width = f.rect.width() / std::max<qsizetype>(1, f.columns.size());
            // Example: 20 goods rows in a 290-high grid give "Goods: 16 of 20 lines".
            if (rows.size() * kGridLine > f.rect.height())
                cut << f.hint +
                           QStringLiteral(": %1 of %2 lines").arg(int(f.rect.height() / kGridLine)).arg(rows.size());
            // Every row is checked, including rows past the limit that will not print. Each cell
            // too wide for one line at size 7 is listed together with its text.
            for (const QStringList& row : rows)
                for (int c = 0; c < row.size() && c < f.columns.size(); ++c) {
                    bool fits = false;
                    fittingType(row[c], QRectF(0, 0, width - 4, kGridLine), false, &fits);
                    if (!fits)
                        cut << f.hint + QStringLiteral(": ") + row[c];
                }
            continue;
        }
        const QString text = note.texts.value(f.name);
        // An empty text counts as fitting.
        bool fits = true;
        if (!text.isEmpty())
            fittingType(text, textArea(f), f.kind == K::Text, &fits);
        if (!fits)
            cut << f.hint;
    }
    return cut;
}

void paintCmr(QPainter& painter, const QRectF& target, const CmrNote& note)
{
    // One scale for both axes, chosen so that one page's width and three stacked pages' height
    // both fit the target. The pages are centred across the target and start at its top.
    const double scale = std::min(target.width() / kCmrPageWidth, target.height() / (3 * kCmrPageHeight));
    painter.save();
    painter.translate(target.left() + (target.width() - kCmrPageWidth * scale) / 2, target.top());
    painter.scale(scale, scale);
    for (int page = 1; page <= 3; ++page) {
        // The empty form is rendered into the page rectangle first, then the values are painted
        // over it in the same units. The translate moves the next page below this one.
        QSvgRenderer form(cmrPageSvg(page));
        form.render(&painter, QRectF(0, 0, kCmrPageWidth, kCmrPageHeight));
        paintValues(painter, page, note);
        painter.translate(0, kCmrPageHeight);
    }
    // Restores the caller's transform, font and pen, which the pages above changed.
    painter.restore();
}

bool printCmr(QPagedPaintDevice& device, const CmrNote& note)
{
    // A4 portrait with 8 mm margins. All three pages go onto this one sheet through paintCmr, one
    // below the other.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The printable area in device pixels at the device's logical resolution. It becomes the
    // target rectangle, with its origin at the painter's origin.
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    paintCmr(painter, QRectF(0, 0, area.width(), area.height()), note);
    // Returns false if the device could not be opened for painting, and otherwise whatever ending
    // the painter reports.
    return painter.end();
}

data::Result<CmrNote> CmrStore::fromDocument(const QString& mvId) const
{
    // Ids that documentStatement cannot build a statement for become an invalid-document error
    // before any query runs.
    const auto statement = documentStatement(mvId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document: ") + mvId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // A well-formed id that matches no document row is reported as nothingChanged, naming the
    // document.
    if (rows->isEmpty())
        return data::failure(data::DbError::nothingChanged(QStringLiteral("The document ") + mvId));
    const data::Row doc = rows->row(0);
    CmrNote note;
    note.mvId = mvId;
    // Box 1 always names the company. Boxes 2, 3, 4, 6, 9, 10-13 and 21 are filled from the
    // document below, and every other field starts empty.
    note.texts.insert(QStringLiteral("txtSenderDetails"), kCompanyName);
    const QString logId = doc.id(QStringLiteral("LogId"));
    QString consignee = doc.text(QStringLiteral("MvEpon"));
    // The counterparty's name replaces MvEpon only when the lookup succeeds and finds one; a
    // failed lookup keeps MvEpon and the note is still built.
    if (auto who = Counterparties(m_escape).byId(logId); who && *who)
        consignee = (*who)->name;
    auto addresses = MovesStore(m_escape).addresses(logId);
    // The last address row is used. Its street, city and country go under the consignee's name as
    // "Name\nStreet\nCity, Country". City and country also fill the delivery place and the form's
    // country; with no address these stay empty.
    if (addresses && !addresses->rows.empty()) {
        const QStringList& a = addresses->rows.back().cells; // id, name, street, city, country, telephone
        consignee +=
            QLatin1Char('\n') + a.value(2) + QLatin1Char('\n') + a.value(3) + QStringLiteral(", ") + a.value(4);
        note.texts.insert(QStringLiteral("txtDeliveryPlace"), a.value(3));
        note.texts.insert(QStringLiteral("txtDeliveryCountry"), a.value(4));
        note.texts.insert(QStringLiteral("txtCountry"), a.value(4));
    }
    // trimmed() removes whitespace around the name and address block, for example when MvEpon has
    // trailing spaces.
    note.texts.insert(QStringLiteral("txtConsigeeDetails"), consignee.trimmed());
    note.texts.insert(QStringLiteral("txtDocumentsHandled"),
                      doc.text(QStringLiteral("MvParastTitle")) + QLatin1Char(' ') +
                          doc.text(QStringLiteral("MvSeira")) + QLatin1Char(' ') + doc.text(QStringLiteral("MvArpar")));
    // Taking over and establishment both take MvDate, written as day/month/year.
    note.texts.insert(QStringLiteral("DateTakingGoods"),
                      doc.date(QStringLiteral("MvDate")).toString(QStringLiteral("dd/MM/yyyy")));
    note.texts.insert(QStringLiteral("txtEstablishedOn"),
                      doc.date(QStringLiteral("MvDate")).toString(QStringLiteral("dd/MM/yyyy")));
    // Details are optional: a failed or empty load leaves box 6 empty. When a waybill exists, the
    // carrier is followed by a second line, "AWB: " and the number.
    if (auto details = DocumentDetails(m_escape, m_clock).load(mvId); details && *details) {
        const QString carrier = (*details)->mainCarrier;
        const QString waybill = (*details)->mainCarrierAWB;
        note.texts.insert(QStringLiteral("txtCarrierDetails"),
                          waybill.isEmpty() ? carrier : carrier + QStringLiteral("\nAWB: ") + waybill);
    }
    // Unlike the lookups above, a failure to read the items fails the whole note.
    auto items = MovesStore(m_escape).items(mvId);
    if (!items)
        return data::failure(items.error());
    QList<QStringList> goods;
    for (const ReportRow& item : *items) // Id, MvId, part number, description, quantity, price, total
        goods << QStringList{item.cells.value(2), item.cells.value(4), QString(), item.cells.value(3)};
    note.grids.insert(QStringLiteral("flexGoods"), goods);
    return note;
}

data::Result<int> CmrStore::markPrinted(const QString& mvId) const
{
    // Only an all-digit id is used as the update key.
    const auto id = data::digitsOnly(mvId);
    if (!id)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a document: ") + mvId));
    const data::ColumnValues values = {{QStringLiteral("qnrCMR"), 1}};
    const data::ColumnValues keys = {{QStringLiteral("MvId"), *id}};
    // Sets qnrCMR to 1 on the document's Moves row; requireRows is given the document's name for
    // its message.
    return data::requireRows(m_escape.update(QStringLiteral("Moves"), values, keys),
                             QStringLiteral("The document ") + mvId);
}

} // namespace qnr::documents
