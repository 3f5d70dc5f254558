#pragma once

// The TDS 7.4 wire as the stand-in speaks it: packets on a socket, and the
// little-endian pieces that requests and tokens are made of.

#include <cstdint>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace standin {

enum PacketType : quint8 {
    SqlBatch = 1,
    Rpc = 3,
    TabularResult = 4,
    Attention = 6,
    TransactionManager = 14,
    Login7 = 16,
    PreLogin = 18,
};

// One request: the packets of a message joined.
struct Message {
    quint8 type = 0;
    QByteArray payload;
};

// A request that does not parse: the session answers it with an error.
struct WireError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Socket {
public:
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // The next whole message; none when the client went away.
    std::optional<Message> read();
    // Sends a reply split into packets of the negotiated size.
    bool send(quint8 type, const QByteArray& payload);
    void setPacketSize(int size) { m_packetSize = size; }
    // True when the client sent an attention (a cancel) while a request runs; waits
    // at most `waitMs` for one.
    bool attentionArrived(int waitMs);
    // Ends the connection as a server that went away would.
    void shutdown();
    // From another thread: ends the connection under the owner's reads and
    // writes, which then see it closed. Never touches a descriptor the owner has
    // closed meanwhile (its number may already belong to another connection).
    void interrupt();
    bool isOpen() const { return m_fd >= 0; }

private:
    bool fill(size_t bytes, int waitMs);
    void close();

    std::mutex m_closing; // the descriptor's close against interrupt()
    int m_fd;
    int m_packetSize = 4096;
    QByteArray m_buffer;
    bool m_attention = false;
};

// Reads the pieces of a request; throws WireError past its end.
class Reader {
public:
    explicit Reader(const QByteArray& data, int pos = 0)
        : m_data(data)
        , m_pos(pos)
    {
    }
    quint8 u8();
    quint16 u16();
    quint32 u32();
    quint64 u64();
    quint16 u16be();
    QByteArray bytes(int count);
    QString ucs2(int chars);
    // A text with a one-byte (B_VARCHAR) or two-byte (US_VARCHAR) count of characters.
    QString bVarChar() { return ucs2(u8()); }
    QString usVarChar() { return ucs2(u16()); }
    int pos() const { return m_pos; }
    void seek(int pos) { m_pos = pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    int remaining() const { return int(m_data.size()) - m_pos; }

private:
    void need(int count) const;
    const QByteArray& m_data;
    int m_pos;
};

class Writer {
public:
    void u8(quint8 v) { m_data.append(char(v)); }
    void u16(quint16 v);
    void u32(quint32 v);
    void u64(quint64 v);
    void u16be(quint16 v);
    void bytes(const QByteArray& b) { m_data.append(b); }
    void ucs2(const QString& text);
    void bVarChar(const QString& text);
    void usVarChar(const QString& text);
    QByteArray& data() { return m_data; }
    int size() const { return int(m_data.size()); }
    // Writes a 16-bit length at `at` for what followed it.
    void patchU16(int at, quint16 v);

private:
    QByteArray m_data;
};

// Tokens of a reply.
namespace token {
constexpr quint8 ReturnStatus = 0x79;
constexpr quint8 ColMetadata = 0x81;
constexpr quint8 Error = 0xAA;
constexpr quint8 Info = 0xAB;
constexpr quint8 ReturnValue = 0xAC;
constexpr quint8 LoginAck = 0xAD;
constexpr quint8 Row = 0xD1;
constexpr quint8 EnvChange = 0xE3;
constexpr quint8 Done = 0xFD;
constexpr quint8 DoneProc = 0xFE;
constexpr quint8 DoneInProc = 0xFF;
} // namespace token

namespace done {
constexpr quint16 Final = 0x00;
constexpr quint16 More = 0x01;
constexpr quint16 Error = 0x02;
constexpr quint16 InTransaction = 0x04;
constexpr quint16 Count = 0x10;
constexpr quint16 Attention = 0x20;
} // namespace done

void writeDone(Writer& w, quint8 tokenType, quint16 status, quint16 command, quint64 rows);
void writeMessage(Writer& w, bool error, qint32 number, quint8 state, quint8 severity, const QString& text,
                  const QString& server, const QString& procedure = {}, qint32 line = 1);
void writeEnvChange(Writer& w, quint8 type, const QString& newValue, const QString& oldValue);
void writeEnvChangeBytes(Writer& w, quint8 type, const QByteArray& newValue, const QByteArray& oldValue);

} // namespace standin
