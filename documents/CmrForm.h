#pragma once

#include <Connection.h>
#include <Services.h>

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace qnr::documents {

// The international consignment note (CMR) as three bands of one form, each
// 1122 x 587 units: the page pictures we draw and the fields laid over them.
inline constexpr double kCmrPageWidth = 1122;
inline constexpr double kCmrPageHeight = 587;
inline const QString kCompanyName = QStringLiteral("Quinor Aviation Ltd");

// A numbered box of the printed form: its captions in Bulgarian and English.
struct CmrBox {
    int page; // 1..3
    QString number;
    QString bulgarian;
    QString english;
    QRectF rect;
};

enum class CmrFieldKind { Line, Text, Date, Grid };

// A control of the form, laid over its box.
struct CmrField {
    int page;
    QString name;
    CmrFieldKind kind;
    QRectF rect;
    QStringList columns; // a grid's headers
    QString hint;        // what it holds, for its tooltip
};

const std::vector<CmrBox>& cmrBoxes();
const std::vector<CmrField>& cmrFields();
// The page picture: red lines and captions on white.
QByteArray cmrPageSvg(int page);

// The values of one note: texts by field name (dates as dd/MM/yyyy), grid rows by
// grid name; the document it was made for, if any.
struct CmrNote {
    QHash<QString, QString> texts;
    QHash<QString, QList<QStringList>> grids;
    QString mvId;
};

// The boxes whose text does not fit even in the smallest type, as the user calls
// them: they would be cut. (A text too large for its box is set smaller first.)
QStringList cmrTextsThatDoNotFit(const CmrNote& note);

// Draws the three bands one under the other with their values, filling `target`
// (in the painter's units) as far as the form's proportions allow.
void paintCmr(QPainter& painter, const QRectF& target, const CmrNote& note);
// The note on one A4 portrait page of the device.
bool printCmr(QPagedPaintDevice& device, const CmrNote& note);

// What the note can be filled with from a document: the company as sender, the
// document's counterparty with its address as consignee, its carrier and waybill,
// its item lines as goods.
class CmrStore {
public:
    CmrStore(const data::Connection& escape, const Clock& clock)
        : m_escape(escape)
        , m_clock(clock)
    {
    }
    data::Result<CmrNote> fromDocument(const QString& mvId) const;
    // Moves.qnrCMR = 1: the browser then shows "Yes" under "CMR Printed".
    data::Result<int> markPrinted(const QString& mvId) const;

private:
    const data::Connection& m_escape;
    const Clock& m_clock;
};

} // namespace qnr::documents
