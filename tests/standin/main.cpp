// quinor-tds-standin: a SQL Server stand-in on the wire, for the tests.
//
//   quinor-tds-standin --root FOLDER [--port N] [--port-file FILE]
//                      [--login USER:PASSWORD[:LANGUAGE]]... [--collation latin1|greek]
//                      [--browser] [--instance NAME]
//   quinor-tds-standin --probe PORT
//
// FOLDER holds the databases as <name>.db (embedded database files or links to
// them), per database an optional <name>.options ("collation=latin1",
// "view-order=kept") and the record of every request, <name>.record.jsonl.
//
// --probe asks the stand-in on PORT for a pre-login answer and says whether one
// came within five seconds (exit 0) or not (exit 1): the test run checks with it
// that its stand-in still answers new connections.

#include "StandinServer.h"
#include "TdsWire.h"

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <QCoreApplication>
#include <QStringList>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int probe(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    standin::Socket socket(fd); // closes it
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "quinor-tds-standin: nothing listens on port %u\n", unsigned(port));
        return 1;
    }
    // A pre-login with no options but their terminator.
    pollfd p{fd, POLLIN, 0};
    const bool answered =
        socket.send(standin::PreLogin, QByteArray(1, char(0xFF))) && ::poll(&p, 1, 5000) == 1 && (p.revents & POLLIN);
    char header[8];
    const bool read = answered && ::recv(fd, header, sizeof header, 0) > 0;
    if (!read)
        std::fprintf(stderr, "quinor-tds-standin: no answer on port %u within 5 s\n", unsigned(port));
    return read ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    standin::Server server;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--probe"))
        return probe(quint16(args[2].toUInt()));
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--root")) {
            server.root = next;
            ++i;
        } else if (a == QLatin1String("--port")) {
            server.port = quint16(next.toUInt());
            ++i;
        } else if (a == QLatin1String("--port-file")) {
            server.portFile = next;
            ++i;
        } else if (a == QLatin1String("--login")) {
            const QStringList parts = next.split(QLatin1Char(':'));
            server.logins.append({parts.value(0), parts.value(1), parts.value(2)});
            ++i;
        } else if (a == QLatin1String("--collation")) {
            server.defaultCodePage =
                next == QLatin1String("latin1") ? standin::CodePage::Latin1 : standin::CodePage::Greek;
            ++i;
        } else if (a == QLatin1String("--browser")) {
            server.browser = true;
        } else if (a == QLatin1String("--instance")) {
            server.instance = next;
            ++i;
        } else {
            std::fprintf(stderr, "usage: quinor-tds-standin --root FOLDER [--port N] [--port-file FILE] "
                                 "[--login USER:PASSWORD[:LANGUAGE]]... [--collation latin1|greek] [--browser] "
                                 "[--instance NAME]\n"
                                 "       quinor-tds-standin --probe PORT\n");
            return 2;
        }
    }
    if (server.root.isEmpty()) {
        std::fprintf(stderr, "quinor-tds-standin: --root FOLDER is needed\n");
        return 2;
    }
    if (server.logins.isEmpty())
        server.logins.append({QStringLiteral("quinor"), QStringLiteral("Quinor-2026"), QString()});
    return server.run();
}
