/*
 * Moves TDS messages over a connected socket and builds or parses the little-endian pieces inside
 * them. Socket::read fills a private buffer from the descriptor, cuts it at the 8-byte packet
 * headers and joins packets until one carries the end-of-message bit. send splits a reply the
 * other way, at the packet size set beforehand. attentionArrived looks at the same buffer between
 * replies, so any bytes it takes in but does not consume stay there for the next read. Reader and
 * Writer handle the fields of a payload, and the write* functions put whole reply tokens into a
 * Writer, patching each token's length once its body is written.
 */
#include "TdsWire.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

Socket::~Socket()
{
    close();
}

void Socket::close()
{
    // The lock makes the close and the reset to -1 one step as seen by interrupt(), which takes
    // the same mutex before it looks at m_fd.
    std::lock_guard guard(m_closing);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void Socket::shutdown()
{
    // interrupt sends SHUT_RDWR before the descriptor is closed, so the peer sees the connection
    // end at once.
    interrupt();
    close();
}

void Socket::interrupt()
{
    std::lock_guard guard(m_closing);
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

// Reads until the buffer holds `bytes`; waitMs < 0 waits as long as it takes.
bool Socket::fill(size_t bytes, int waitMs)
{
    // A single recv may read past `bytes`; the surplus stays buffered and becomes the start of the
    // next packet.
    while (size_t(m_buffer.size()) < bytes) {
        if (m_fd < 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // A timeout (0) or a poll error reports false and leaves the buffer as it was, so the
        // caller may try again later.
        if (ready <= 0)
            return false;
        char chunk[65536];
        const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // recv returning 0 means the peer closed its side, so the descriptor is closed here and
        // every later call fails at once on m_fd < 0.
        if (got <= 0) {
            close();
            return false;
        }
        m_buffer.append(chunk, qsizetype(got));
    }
    return true;
}

std::optional<Message> Socket::read()
{
    Message message;
    for (;;) {
        if (!fill(8, -1))
            return std::nullopt;
        const auto* h = reinterpret_cast<const quint8*>(m_buffer.constData());
        const quint8 type = h[0];
        const quint8 status = h[1];
        // The length is big-endian and includes the 8-byte header, so a packet of 1000 bytes
        // carries 992 bytes of payload. Anything under 8 cannot be a packet and ends the
        // connection.
        const int length = (h[2] << 8) | h[3];
        if (length < 8) {
            shutdown();
            return std::nullopt;
        }
        if (!fill(size_t(length), -1))
            return std::nullopt;
        if (type == Attention && message.payload.isEmpty()) {
            // A cancel that came after its request had ended: nothing left to stop.
            m_buffer.remove(0, length);
            m_attention = false;
            message.type = Attention;
            return message;
        }
        // Each packet's type overwrites the one before, and the payload grows by the bytes after
        // each header until status bit 0x01 marks the last packet.
        message.type = type;
        message.payload.append(m_buffer.constData() + 8, length - 8);
        m_buffer.remove(0, length);
        if (status & 0x01)
            return message;
    }
}

bool Socket::attentionArrived(int waitMs)
{
    if (m_attention)
        return true;
    // With nothing buffered it waits up to waitMs for a first byte; once a byte is there, the rest
    // of the header gets up to one second.
    if (m_buffer.isEmpty() && !fill(1, waitMs))
        return false;
    if (!fill(8, 1000))
        return false;
    // Only an attention packet at the front is consumed; any other request stays buffered for
    // read(). The flag is set even when the attention's body does not arrive within the second.
    if (quint8(m_buffer[0]) == Attention) {
        const int length = (quint8(m_buffer[2]) << 8) | quint8(m_buffer[3]);
        if (fill(size_t(length), 1000))
            m_buffer.remove(0, length);
        m_attention = true;
    }
    return m_attention;
}

bool Socket::send(quint8 type, const QByteArray& payload)
{
    if (m_fd < 0)
        return false;
    // A new reply ends whatever request an attention could have cancelled, so the flag is cleared
    // before sending.
    m_attention = false;
    const int room = m_packetSize - 8;
    int offset = 0;
    quint8 packetId = 1;
    // A do-while loop, so an empty payload still goes out as one 8-byte packet with the end bit
    // set. With the default size of 4096, a 10000-byte payload leaves as 4088, 4088 and 1824
    // bytes, with ids 1, 2 and 3.
    do {
        const int chunk = std::min(room, int(payload.size()) - offset);
        const bool last = offset + chunk >= payload.size();
        QByteArray packet;
        packet.reserve(chunk + 8);
        const int length = chunk + 8;
        packet.append(char(type));
        packet.append(char(last ? 0x01 : 0x00));
        packet.append(char(length >> 8));
        packet.append(char(length & 0xFF));
        packet.append(char(0));
        packet.append(char(0));
        // The id is a quint8, so it wraps to 0 after 255.
        packet.append(char(packetId++));
        packet.append(char(0));
        packet.append(payload.constData() + offset, chunk);
        const char* data = packet.constData();
        qsizetype left = packet.size();
        while (left > 0) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a
            // SIGPIPE; short writes loop until the whole packet is out.
            const ssize_t sent = ::send(m_fd, data, size_t(left), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            data += sent;
            left -= sent;
        }
        offset += chunk;
    } while (offset < payload.size());
    return true;
}

void Reader::need(int count) const
{
    // A negative count, such as from a negative character count passed to ucs2, is treated like a
    // read past the end.
    if (count < 0 || m_pos + count > m_data.size())
        throw WireError("the request ends early");
}

quint8 Reader::u8()
{
    need(1);
    return quint8(m_data[m_pos++]);
}

quint16 Reader::u16()
{
    need(2);
    const auto* p = reinterpret_cast<const quint8*>(m_data.constData() + m_pos);
    m_pos += 2;
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    return quint16(p[0] | (p[1] << 8));
}

quint16 Reader::u16be()
{
    need(2);
    const auto* p = reinterpret_cast<const quint8*>(m_data.constData() + m_pos);
    m_pos += 2;
    return quint16((p[0] << 8) | p[1]);
}

quint32 Reader::u32()
{
    // The value is built from two little-endian halves, low half first, which makes the whole
    // value little-endian; u64 repeats this with two u32 halves.
    const quint32 low = u16();
    return low | (quint32(u16()) << 16);
}

quint64 Reader::u64()
{
    const quint64 low = u32();
    return low | (quint64(u32()) << 32);
}

QByteArray Reader::bytes(int count)
{
    need(count);
    QByteArray out = m_data.mid(m_pos, count);
    m_pos += count;
    return out;
}

QString Reader::ucs2(int chars)
{
    need(chars * 2);
    QString out(chars, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const quint8*>(m_data.constData() + m_pos);
    for (int i = 0; i < chars; ++i)
        out[i] = QChar(ushort(p[2 * i] | (p[2 * i + 1] << 8)));
    m_pos += chars * 2;
    return out;
}

void Writer::u16(quint16 v)
{
    m_data.append(char(v & 0xFF));
    m_data.append(char(v >> 8));
}

void Writer::u16be(quint16 v)
{
    m_data.append(char(v >> 8));
    m_data.append(char(v & 0xFF));
}

void Writer::u32(quint32 v)
{
    u16(quint16(v & 0xFFFF));
    u16(quint16(v >> 16));
}

void Writer::u64(quint64 v)
{
    u32(quint32(v & 0xFFFFFFFFu));
    u32(quint32(v >> 32));
}

void Writer::ucs2(const QString& text)
{
    for (QChar c : text)
        u16(c.unicode());
}

void Writer::bVarChar(const QString& text)
{
    // The text is cut to 255 characters so its count fits the one-byte prefix; usVarChar does the
    // same for 65535.
    const QString cut = text.left(255);
    u8(quint8(cut.size()));
    ucs2(cut);
}

void Writer::usVarChar(const QString& text)
{
    const QString cut = text.left(65535);
    u16(quint16(cut.size()));
    ucs2(cut);
}

void Writer::patchU16(int at, quint16 v)
{
    m_data[at] = char(v & 0xFF);
    m_data[at + 1] = char(v >> 8);
}

void writeDone(Writer& w, quint8 tokenType, quint16 status, quint16 command, quint64 rows)
{
    w.u8(tokenType);
    w.u16(status);
    w.u16(command);
    w.u64(rows);
}

void writeMessage(Writer& w, bool error, qint32 number, quint8 state, quint8 severity, const QString& text,
                  const QString& server, const QString& procedure, qint32 line)
{
    w.u8(error ? token::Error : token::Info);
    // The two-byte length is first written as 0 and later patched to count every byte after it.
    const int lengthAt = w.size();
    w.u16(0);
    w.u32(quint32(number));
    w.u8(state);
    w.u8(severity);
    w.usVarChar(text);
    w.bVarChar(server);
    w.bVarChar(procedure);
    w.u32(quint32(line));
    // Number, state, severity, the three texts and the line number all fall inside the patched
    // length.
    w.patchU16(lengthAt, quint16(w.size() - lengthAt - 2));
}

void writeEnvChange(Writer& w, quint8 type, const QString& newValue, const QString& oldValue)
{
    w.u8(token::EnvChange);
    const int lengthAt = w.size();
    w.u16(0);
    w.u8(type);
    w.bVarChar(newValue);
    w.bVarChar(oldValue);
    // With two empty texts the length is 3: the type byte and two zero counts.
    w.patchU16(lengthAt, quint16(w.size() - lengthAt - 2));
}

void writeEnvChangeBytes(Writer& w, quint8 type, const QByteArray& newValue, const QByteArray& oldValue)
{
    w.u8(token::EnvChange);
    const int lengthAt = w.size();
    w.u16(0);
    w.u8(type);
    // Unlike writeEnvChange, these prefixes count bytes, not characters, and the values are copied
    // as they are.
    w.u8(quint8(newValue.size()));
    w.bytes(newValue);
    w.u8(quint8(oldValue.size()));
    w.bytes(oldValue);
    w.patchU16(lengthAt, quint16(w.size() - lengthAt - 2));
}

} // namespace standin
