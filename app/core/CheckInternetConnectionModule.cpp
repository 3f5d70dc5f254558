/*
 * Answers network questions: whether the machine has a way out, its LAN IPv4 address, and its
 * public address as read from a what-is-my-IP page. IsInternetConnected reads the kernel routing
 * table first and scans interface addresses only when no up default route is found. GetHttpText
 * blocks in a local event loop bounded by a timer, and GetWanIp parses its body. fetchWanIp leaves
 * the request running and passes the parsed address to a callback later.
 */
#include "CheckInternetConnectionModule.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace qnr {

bool hasDefaultRoute(const QString& procNetRoute)
{
    // The first line is the column header, so parsing starts at index 1. Flags are hex: "0003" has
    // the up bit set.
    const QStringList lines = procNetRoute.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Iface Destination Gateway Flags ...; flag 0x1 is "up".
        if (fields.size() >= 4 && fields[1] == QLatin1String("00000000") && (fields[3].toInt(nullptr, 16) & 0x1))
            return true;
    }
    return false;
}

bool IsInternetConnected()
{
    QFile routes(QStringLiteral("/proc/net/route"));
    // When the file cannot be read, as on systems without /proc, the interface scan decides.
    if (routes.open(QIODevice::ReadOnly) && hasDefaultRoute(QString::fromLatin1(routes.readAll())))
        return true;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // Link-local addresses such as 169.254.x.x or fe80:: do not count as reaching beyond
            // the machine.
            if (!ip.isLoopback() && !ip.isLinkLocal())
                return true;
        }
    }
    return false;
}

std::optional<QString> GetHttpText(const QString& url, int timeoutMilliseconds)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // The transfer time-out aborts a stalled transfer. The timer also ends the wait, so a slow
    // reply still receiving data cannot hold the loop past the limit.
    request.setTransferTimeout(timeoutMilliseconds);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMilliseconds);
    // A reply already finished skips the loop; user input is held back while waiting.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::optional<QString> text;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        text = QString::fromLatin1(reply->readAll().left(kHttpTextLimit));
    else
        reply->abort();
    delete reply;
    return text;
}

QString parseWanIp(const QString& page)
{
    const QString marker = QStringLiteral("Address: ");
    const qsizetype found = page.indexOf(marker);
    if (found < 0)
        return QStringLiteral("error");
    const qsizetype start = found + marker.size();
    qsizetype end = page.indexOf(QLatin1Char(','), start);
    if (end < 0)
        end = page.indexOf(QLatin1Char('<'), start);
    if (end < 0)
        return QStringLiteral("error");
    return page.mid(start, end - start);
}

QString GetWanIp(const QString& url)
{
    const std::optional<QString> page = GetHttpText(url);
    return page ? parseWanIp(*page) : QStringLiteral("error");
}

void fetchWanIp(QObject* context, std::function<void(const QString&)> done, const QString& url, int timeoutMilliseconds)
{
    // The manager lives as long as its one request; the request ends by itself
    // after the time-out.
    auto* manager = new QNetworkAccessManager(context);
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMilliseconds);
    QNetworkReply* reply = manager->get(request);
    // The slot is tied to context, so it never runs once context is destroyed. The manager is
    // context's child and goes with it.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, manager, done = std::move(done)] {
        QString address = QStringLiteral("error");
        if (reply->error() == QNetworkReply::NoError)
            address = parseWanIp(QString::fromLatin1(reply->read(kHttpTextLimit)));
        reply->deleteLater();
        manager->deleteLater();
        // done is called last, after reply and manager are both scheduled for deletion.
        done(address);
    });
}

QString LocalIp()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        // Unlike IsInternetConnected, an interface here only has to be up, not running.
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            // The first IPv4 entry in Qt's interface order wins; IPv6 entries are skipped.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return entry.ip().toString();
        }
    }
    return {};
}

} // namespace qnr
