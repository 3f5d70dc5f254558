#include "StandinServer.h"

#include "StandinSession.h"

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace standin {

QString Server::databaseFile(const QString& name) const
{
    // Names with a path separator or a parent reference are refused outright, so only files
    // directly under root can be reached.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    const QDir dir(root);
    for (const QString& entry : dir.entryList({QStringLiteral("*.db")}, QDir::Files | QDir::System)) {
        // chopped(3) strips the ".db" suffix before the case-insensitive compare, so a request for
        // ESCAPE finds escape.db or Escape.db; the first match in the listing wins.
        if (entry.chopped(3).compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

DatabaseOptions Server::optionsOf(const QString& name) const
{
    DatabaseOptions options;
    options.codePage = defaultCodePage;
    // The options file name is always lower-cased, unlike the lookup above. A missing or
    // unreadable file leaves the defaults: the server's default code page, with view order
    // ignored.
    QFile file(QDir(root).filePath(name.toLower() + QStringLiteral(".options")));
    if (!file.open(QIODevice::ReadOnly))
        return options;
    // Each trimmed line must equal one setting exactly. Unknown lines are skipped, and a later
    // line overrides an earlier one for the same setting.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line == "collation=latin1")
            options.codePage = CodePage::Latin1;
        else if (line == "collation=greek")
            options.codePage = CodePage::Greek;
        else if (line == "view-order=kept")
            options.viewOrderIgnored = false;
        else if (line == "view-order=ignored")
            options.viewOrderIgnored = true;
    }
    return options;
}

const Login* Server::findLogin(const QString& user) const
{
    for (const Login& login : logins) {
        if (login.user.compare(user, Qt::CaseInsensitive) == 0)
            return &login;
    }
    return nullptr;
}

void Server::record(const QString& database, QJsonObject entry)
{
    // Requests with no database behind them leave no record.
    if (database.isEmpty())
        return;
    // Sessions record from their own threads, so the lock keeps one entry and its newline from
    // interleaving with another's in the same file.
    std::lock_guard guard(m_recordLock);
    QFile file(QDir(root).filePath(database.toLower() + QStringLiteral(".record.jsonl")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    file.write("\n");
}

int Server::enter(Session* session)
{
    std::lock_guard guard(m_lock);
    // Ids are not reused while the server runs: the first session gets 51 and the next gets 52.
    const int id = m_nextId++;
    m_sessions[id] = session;
    return id;
}

void Server::leave(int id)
{
    std::lock_guard guard(m_lock);
    m_sessions.erase(id);
}

int Server::dropConnections(const QString& database, int except)
{
    std::lock_guard guard(m_lock);
    int dropped = 0;
    for (auto& [id, session] : m_sessions) {
        // The caller passes its own id as except, so the session issuing the control statement
        // stays connected.
        if (id == except)
            continue;
        if (!database.isEmpty() && session->database().compare(database, Qt::CaseInsensitive) != 0)
            continue;
        // drop() only flags the session and interrupts its socket. The session erases itself later
        // through leave() on its own thread, so this loop never changes the map.
        session->drop();
        ++dropped;
    }
    return dropped;
}

bool Server::detach(const QString& database, int except)
{
    dropConnections(database, except);
    // Polls every 10 ms for up to 5000 ms, which is 500 checks. The lock is released between
    // checks so that the dropped sessions can call leave() as they finish.
    for (int waited = 0; waited < 5000; waited += 10) {
        {
            std::lock_guard guard(m_lock);
            const bool anyLeft = std::any_of(m_sessions.begin(), m_sessions.end(), [&](const auto& entry) {
                return entry.first != except && entry.second->database().compare(database, Qt::CaseInsensitive) == 0;
            });
            if (!anyLeft)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// SQL Server Browser on UDP 1434: tells a client the port of a named instance.
void Server::serveBrowser()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(1434);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed socket or bind only turns off the browser; the TCP server still starts.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "quinor-tds-standin: the browser port 1434 is taken; named instances are not answered\n");
        if (fd >= 0)
            ::close(fd);
        return;
    }
    std::thread([this, fd] {
        char buffer[512];
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // Any datagram, whatever its request byte, gets the same description of this one
            // instance.
            if (got <= 0)
                continue;
            // 0x02 (all instances), 0x03, 0x04 + instance name
            const QByteArray reply =
                QStringLiteral("ServerName;STANDIN;InstanceName;%1;IsClustered;No;Version;15.0.2000.5;"
                               "tcp;%2;;")
                    .arg(instance)
                    .arg(port)
                    .toLatin1();
            QByteArray packet;
            packet.append(char(0x05));
            // The text's length follows the 0x05 byte as two little-endian bytes, so a 300-byte
            // text gives 0x2C and then 0x01.
            packet.append(char(reply.size() & 0xFF));
            packet.append(char(reply.size() >> 8));
            packet.append(reply);
            ::sendto(fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }).detach();
}

int Server::run()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0) {
        std::perror("quinor-tds-standin: listen");
        return 1;
    }
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // With port 0 the system picks a free port. getsockname reads back the port actually bound, so
    // the browser, the port file and the banner all show the real number.
    port = ntohs(address.sin_port);
    if (browser)
        serveBrowser();
    // QSaveFile writes to a temporary file and renames it on commit, so anything polling portFile
    // never reads a partial number.
    if (!portFile.isEmpty()) {
        QSaveFile file(portFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(port) + "\n");
            file.commit();
        }
    }
    std::printf("quinor-tds-standin listening on 127.0.0.1,%u for %s\n", unsigned(port), qPrintable(root));
    std::fflush(stdout);
    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        try {
            // Each connection's Session lives on the stack of its detached thread. Its destructor,
            // and with it leave(), runs when run() returns or throws.
            std::thread([this, client] {
                // One connection's fault ends that connection, not the server.
                try {
                    Session session(*this, client);
                    session.run();
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "quinor-tds-standin: a session ended on: %s\n", error.what());
                }
            }).detach();
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "quinor-tds-standin: no thread for a connection: %s\n", error.what());
            ::close(client);
        }
    }
}

} // namespace standin
