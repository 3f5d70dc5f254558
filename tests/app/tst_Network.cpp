/*
 * Tests the helpers that find the WAN address and fetch page text over HTTP, using a local TCP
 * server that answers every request with one fixed response or never answers. parseWanIp is
 * checked on page text alone; GetWanIp and GetHttpText make requests that wait for a result;
 * fetchWanIp returns at once and hands its result to a callback tied to a context object.
 * hasDefaultRoute is checked on routing-table text. No widgets are made, so the test runs with a
 * GUI-less main.
 */
#include "CheckInternetConnectionModule.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace qnr;

namespace {

// Answers every request on 127.0.0.1 with the body given, or stays silent.
class LocalHttpServer : public QObject {
public:
    // Listening on port 0 lets the system pick a free port, which url() reads back afterwards.
    explicit LocalHttpServer(QByteArray body, bool silent = false)
        : m_body(std::move(body))
        , m_silent(silent)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Each arrival of data is read and thrown away; unless silent, a complete response
                // with Content-Length and Connection: close is written, and then the socket is
                // disconnected.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (m_silent)
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                  QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QByteArray m_body;
    bool m_silent;
};

} // namespace

class tst_Network : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseWanIp_data();
    void parseWanIp();
    void wanIpFromLocalPage_data();
    void wanIpFromLocalPage();
    void bytesAreLatin1AndLimited();
    void wanIpArrivesLater_data();
    void wanIpArrivesLater();
    void silentServerTimesOut();
    void refusedRequestIsError();
    void defaultRoute_data();
    void defaultRoute();
};

void tst_Network::parseWanIp_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address");
    QTest::newRow("end of element") << "<html><body>Current IP Address: 203.0.113.7</body></html>"
                                    << "203.0.113.7";
    QTest::newRow("comma") << "Address: 203.0.113.7, via proxy"
                           << "203.0.113.7";
    QTest::newRow("a later comma wins over the tag") << "<body>Address: 203.0.113.7</body><p>a, b</p>"
                                                     << "203.0.113.7</body><p>a";
    QTest::newRow("no marker") << "<html>nothing here</html>"
                               << "error";
    QTest::newRow("no end marker") << "Address: 203.0.113.7"
                                   << "error";
    QTest::newRow("marker is case-sensitive") << "address: 1.2.3.4<"
                                              << "error";
    QTest::newRow("untrimmed") << "Address:  1.2.3.4 <"
                               << " 1.2.3.4 ";
}

void tst_Network::parseWanIp()
{
    QFETCH(QString, page);
    QFETCH(QString, address);
    QCOMPARE(qnr::parseWanIp(page), address);
}

void tst_Network::wanIpFromLocalPage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("address");
    QTest::newRow("checkip page") << QByteArray("<html><head><title>Current IP Check</title></head><body>Current IP "
                                                "Address: 203.0.113.7</body></html>\r\n")
                                  << "203.0.113.7";
    QTest::newRow("via proxy") << QByteArray("Address: 203.0.113.7, via proxy") << "203.0.113.7";
    QTest::newRow("no end marker") << QByteArray("Address: 203.0.113.7") << "error";
}

// Same parsing, but with the page fetched over real HTTP from the local server.
void tst_Network::wanIpFromLocalPage()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, address);
    LocalHttpServer server(body);
    QCOMPARE(GetWanIp(server.url()), address);
}

void tst_Network::wanIpArrivesLater_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("address");
    QTest::newRow("the page answers") << false << "203.0.113.7";
    QTest::newRow("the page never answers") << true << "error";
}

// Asked for the address, nothing waits: it comes later, or "error" after the
// time-out; a window closed meanwhile hears nothing.
void tst_Network::wanIpArrivesLater()
{
    QFETCH(bool, silent);
    QFETCH(QString, address);
    LocalHttpServer server("Current IP Address: 203.0.113.7</body>", silent);
    QObject window;
    QString got;
    QElapsedTimer timer;
    timer.start();
    fetchWanIp(
        &window, [&](const QString& a) { got = a; }, server.url(), 300);
    // fetchWanIp must return within 100 ms without the result; QTRY then waits for the address, or
    // for "error" once the 300 ms time-out passes on the silent server.
    QVERIFY(timer.elapsed() < 100);
    QVERIFY(got.isEmpty());
    QTRY_COMPARE(got, address);

    auto* closed = new QObject;
    bool heard = false;
    fetchWanIp(
        closed, [&](const QString&) { heard = true; }, server.url(), 300);
    // The context is deleted before any answer, and the 500 ms wait outlasts the 300 ms time-out,
    // so any delivery would have happened by then.
    delete closed;
    QTest::qWait(500);
    QVERIFY(!heard);
}

void tst_Network::bytesAreLatin1AndLimited()
{
    // Byte 0xE9 must decode as é under Latin-1, and the 50005-byte body is cut to its first 45000
    // characters.
    QByteArray body = "caf\xe9 ";
    body += QByteArray(50000, 'x');
    LocalHttpServer server(body);
    const std::optional<QString> text = GetHttpText(server.url());
    QVERIFY(text);
    QCOMPARE(text->size(), 45000);
    QVERIFY(text->startsWith(QString::fromUtf8("café ")));
}

void tst_Network::silentServerTimesOut()
{
    LocalHttpServer server("", true);
    QElapsedTimer timer;
    timer.start();
    // With a 300 ms time-out, the silent server yields no text, and the call returns well within 3
    // s.
    QVERIFY(!GetHttpText(server.url(), 300));
    QVERIFY(timer.elapsed() < 3000);
}

void tst_Network::refusedRequestIsError()
{
    // Binding a free port and closing it leaves a port with nothing listening, so the request is
    // refused and GetWanIp gives "error".
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    QCOMPARE(GetWanIp(QStringLiteral("http://127.0.0.1:%1/").arg(port)), QString("error"));
}

void tst_Network::defaultRoute_data()
{
    QTest::addColumn<QString>("routes");
    QTest::addColumn<bool>("connected");
    // The text follows the Linux route table layout: a header line, then one tab-separated line
    // per route with hexadecimal fields.
    const QString header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // Only a row with destination 00000000 and flags 0003 counts. The row named down has 0002 and
    // lacks bit 1, a non-zero destination is a local network, and a header alone is not connected.
    QTest::newRow("default route") << header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" << true;
    QTest::newRow("local network only") << header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                                        << false;
    QTest::newRow("default route down") << header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"
                                        << false;
    QTest::newRow("empty") << header << false;
}

void tst_Network::defaultRoute()
{
    QFETCH(QString, routes);
    QFETCH(bool, connected);
    QCOMPARE(hasDefaultRoute(routes), connected);
}

QTEST_GUILESS_MAIN(tst_Network)
#include "tst_Network.moc"
