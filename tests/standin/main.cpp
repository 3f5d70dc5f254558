// quinor-tds-standin: a SQL Server stand-in on the wire, for the tests.
//
//   quinor-tds-standin --root FOLDER [--port N] [--port-file FILE]
//                      [--login USER:PASSWORD[:LANGUAGE]]... [--collation latin1|greek]
//                      [--browser] [--instance NAME]
//
// FOLDER holds the databases as <name>.db (embedded database files or links to
// them), per database an optional <name>.options ("collation=latin1",
// "view-order=kept") and the record of every request, <name>.record.jsonl.

#include "StandinServer.h"

#include <cstdio>
#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    standin::Server server;
    const QStringList args = app.arguments();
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
                                 "[--instance NAME]\n");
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
