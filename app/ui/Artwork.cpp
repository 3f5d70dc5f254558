#include "Artwork.h"

#include "PredrawnIcons.h"

#include <QDir>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <optional>

// Resources of a static library are registered by hand.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace qnr {

namespace {

// The icon drawn while building from this SVG file at this size (0: at any size),
// or null.
const PredrawnIcon* predrawnIcon(const QString& file, int size)
{
    const QString name = file.section(QLatin1Char('/'), -1);
    for (const PredrawnIcon* icon = kPredrawnIcons; icon->file; ++icon)
        if ((size == 0 || icon->size == size) && name == QLatin1String(icon->file))
            return icon;
    return nullptr;
}

// A picture drawn from the pixels made while building when they fit, and otherwise
// from its SVG, read when it is first needed. Reading, parsing and drawing the
// drawings of the first page took most of the main window's own part of its first
// paint; Qt's SVG icon also reads its file once to check it and again to draw it,
// and most of the ribbon's pictures sit on pages not shown when the window opens.
class PictureOnFirstUse : public QIconEngine {
public:
    explicit PictureOnFirstUse(QString file)
        : m_file(std::move(file))
        , m_square(predrawnIcon(m_file, 0) != nullptr)
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The same pixels Qt's SVG icon would draw into the same place.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QSize pixels = rect.size() * ratio;
        if (mode == QIcon::Normal && !pixels.isEmpty() && pixels.width() == pixels.height())
            if (const PredrawnIcon* drawn = predrawnIcon(m_file, pixels.width())) {
                painter->drawImage(QRectF(rect),
                                   QImage(reinterpret_cast<const uchar*>(drawn->pixels), drawn->size, drawn->size,
                                          drawn->size * 4, QImage::Format_ARGB32_Premultiplied));
                return;
            }
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A square drawing fills the largest square that fits.
        if (m_square)
            return size.isEmpty() ? QSize() : QSize(1, 1).scaled(size, Qt::KeepAspectRatio);
        return icon().actualSize(size, mode, state);
    }
    bool isNull() override { return !m_square && icon().isNull(); }
    QIconEngine* clone() const override { return new PictureOnFirstUse(m_file); }
    QString key() const override { return QStringLiteral("PictureOnFirstUse"); }

private:
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = QIcon(m_file);
        return *m_icon;
    }

    QString m_file;
    bool m_square; // drawn while building, so a square drawing that is there
    std::optional<QIcon> m_icon;
};

} // namespace

QList<QIcon> ribbonImageList()
{
    initIconResources();
    QList<QIcon> icons;
    QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        icons << QIcon(new PictureOnFirstUse(QStringLiteral(":/icons/") + file));
    return icons;
}

QPixmap companyLogo(const QSize& size, qreal devicePixelRatio)
{
    QPixmap pm(size * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(36, 84, 150));
    sky.setColorAt(1, QColor(14, 44, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, w, h), h * 0.12, h * 0.12);
    // A swept wing crossing a "Q".
    p.setPen(QPen(QColor(255, 255, 255), h * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(w * 0.5 - h * 0.28, h * 0.18, h * 0.56, h * 0.56);
    p.drawEllipse(ring);
    p.drawLine(QPointF(ring.center().x() + h * 0.12, ring.center().y() + h * 0.12),
               QPointF(ring.right() + h * 0.06, ring.bottom() + h * 0.06));
    QPainterPath plane;
    const QPointF c = ring.center();
    plane.moveTo(c.x() - h * 0.42, c.y() + h * 0.02);
    plane.lineTo(c.x() + h * 0.36, c.y() - h * 0.16);
    plane.lineTo(c.x() + h * 0.42, c.y() - h * 0.12);
    plane.lineTo(c.x() - h * 0.30, c.y() + h * 0.10);
    plane.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 195, 67));
    p.drawPath(plane);
    if (h < 60)
        return pm; // too small for the name
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, int(h * 0.095)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h * 0.80, w, h * 0.18), Qt::AlignCenter, QStringLiteral("QUINOR AVIATION"));
    return pm;
}

} // namespace qnr
