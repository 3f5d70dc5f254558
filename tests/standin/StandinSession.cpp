#include "StandinSession.h"

#include <Schema.h>
#include <SqliteExtensions.h>
#include <SqlTranslator.h>

#include <cmath>
#include <QRegularExpression>
#include <sqlite3.h>
#include <sys/socket.h>

namespace standin {

namespace {

// The server name attached to every informational and error message this session writes.
const QString kServerName = QStringLiteral("STANDIN");

// The column types SQL Server's tables of the program have (see the schema
// script quinor-sql prints), by "table.column" in lower case.
const QHash<QString, qnr::data::ColumnType>& schemaTypes()
{
    // Built once, on first use, from the Escape and Lomag schemas. A key present in both keeps the
    // later kind's type, since QHash::insert replaces.
    static const QHash<QString, qnr::data::ColumnType> types = [] {
        QHash<QString, qnr::data::ColumnType> map;
        for (auto kind : {qnr::data::DatabaseKind::Escape, qnr::data::DatabaseKind::Lomag}) {
            for (const auto& table : qnr::data::schemaOf(kind).tables) {
                for (const auto& column : table.columns)
                    map.insert((table.name + QLatin1Char('.') + column.name).toLower(), column.type);
            }
        }
        return map;
    }();
    return types;
}

// Gives the SQL Server type of a result column that comes straight from a schema column.
// Expressions, for which SQLite reports no table or origin, and columns unknown to the schema
// yield nullopt, so the caller infers a type from the values instead.
std::optional<ColumnType> serverType(const char* table, const char* column)
{
    if (!table || !column)
        return std::nullopt;
    const auto found =
        schemaTypes().constFind((QString::fromUtf8(table) + QLatin1Char('.') + QString::fromUtf8(column)).toLower());
    if (found == schemaTypes().constEnd())
        return std::nullopt;
    using T = qnr::data::ColumnType;
    switch (*found) {
    case T::Id:
        return ColumnType{Wire::Decimal, 0, 14, 0};
    case T::Integer:
        return ColumnType{Wire::Int, 4};
    case T::SmallInt:
        return ColumnType{Wire::Int, 2};
    case T::Bit:
        return ColumnType{Wire::Bit, 1};
    case T::Decimal:
        return ColumnType{Wire::Decimal, 0, 19, 4};
    case T::Text:
        return ColumnType{Wire::NVarChar, 255};
    case T::LongText:
        // Size 0 is the same value that inferredType and widened give to texts longer than 4000
        // characters.
        return ColumnType{Wire::NVarChar, 0};
    case T::ClockKey:
        return ColumnType{Wire::VarChar, 20};
    case T::Date:
        return ColumnType{Wire::Date};
    case T::DateTime:
        return ColumnType{Wire::DateTime, 8};
    }
    return std::nullopt;
}

// A type for values with no column behind them (sums, counts, literals).
ColumnType inferredType(const std::vector<std::vector<Value>>& rows, int column)
{
    // Nulls are skipped. Among the rest, blobs win over text, text over doubles and doubles over
    // integers.
    bool text = false, real = false, blob = false, any = false, wide = false;
    qsizetype longest = 0;
    for (const auto& row : rows) {
        const Value& v = row[size_t(column)];
        if (std::holds_alternative<Null>(v))
            continue;
        any = true;
        if (const auto* t = std::get_if<QString>(&v)) {
            text = true;
            longest = std::max(longest, t->size());
        } else if (std::holds_alternative<double>(v)) {
            real = true;
        } else if (std::holds_alternative<QByteArray>(v)) {
            blob = true;
        } else if (const auto* i = std::get_if<qint64>(&v)) {
            // One integer outside the 32-bit range makes the whole column eight bytes wide: values
            // 5 and 3000000000 give Int 8.
            wide = wide || *i > 2147483647 || *i < -2147483648LL;
        }
    }
    // A column with no rows, or only nulls, goes out as a four-byte int.
    if (!any)
        return {Wire::Int, 4};
    if (blob)
        return {Wire::VarBinary};
    if (text)
        return {Wire::NVarChar, longest > 4000 ? 0 : 4000};
    if (real)
        return {Wire::Float, 8};
    return {Wire::Int, wide ? 8 : 4};
}

ColumnType widened(ColumnType type, const std::vector<std::vector<Value>>& rows, int column)
{
    // Only character types with a nonzero size grow, and only when a value outruns them. A VarChar
    // 20 column holding 25 characters becomes VarChar 4000, one holding 4500 characters gets size
    // 0, and the wire type stays.
    if (type.wire != Wire::NVarChar && type.wire != Wire::VarChar)
        return type;
    for (const auto& row : rows) {
        if (const auto* t = std::get_if<QString>(&row[size_t(column)])) {
            if (type.size && t->size() > type.size)
                type.size = t->size() > 4000 ? 0 : 4000;
        }
    }
    return type;
}

ServerError engineError(sqlite3* db, int code)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // The patterns turn SQLite's messages into SQL Server's errors. For example, "no such table:
    // main.Orders" becomes error 208, "Invalid object name 'Orders'.", with the main. prefix
    // dropped.
    static const QRegularExpression noTable(QStringLiteral("^no such (?:table|view): (?:main\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression syntax(QStringLiteral("^near \"(.*)\": syntax error$"));
    QRegularExpressionMatch m;
    if ((m = noTable.match(message)).hasMatch())
        return {208, 16, 1, QStringLiteral("Invalid object name '%1'.").arg(m.captured(1))};
    if ((m = noColumn.match(message)).hasMatch())
        return {207, 16, 1, QStringLiteral("Invalid column name '%1'.").arg(m.captured(1))};
    if ((m = syntax.match(message)).hasMatch())
        return {102, 15, 1, QStringLiteral("Incorrect syntax near '%1'.").arg(m.captured(1))};
    // Only the primary result code is compared, so extended constraint codes, such as a unique
    // violation, also map to 2627.
    if ((code & 0xFF) == SQLITE_CONSTRAINT)
        return {2627, 14, 1, QStringLiteral("Violation of a constraint: %1").arg(message)};
    // Any other engine message is passed through as error 50000 with SQLite's own wording.
    return {50000, 16, 1, QStringLiteral("Stand-in engine: %1").arg(message)};
}

QString procedureName(quint16 id)
{
    static const char* names[] = {"",
                                  "sp_cursor",
                                  "sp_cursoropen",
                                  "sp_cursorprepare",
                                  "sp_cursorexecute",
                                  "sp_cursorprepexec",
                                  "sp_cursorunprepare",
                                  "sp_cursorfetch",
                                  "sp_cursoroption",
                                  "sp_cursorclose",
                                  "sp_executesql",
                                  "sp_prepare",
                                  "sp_execute",
                                  "sp_prepexec",
                                  "sp_prepexecrpc",
                                  "sp_unprepare"};
    // The RPC procedure id indexes the table, so id 10 gives sp_executesql. Id 0 gives an empty
    // name, and ids above 15 get a "proc#" name, which rpc() answers with error 2812.
    return id < std::size(names) ? QString::fromLatin1(names[id]) : QStringLiteral("proc#%1").arg(id);
}

bool isDmyLanguage(const QString& language)
{
    static const QStringList dmy = {"british",  "greek",   "ελληνικά", "français", "french",     "deutsch", "german",
                                    "italiano", "italian", "español",  "spanish",  "nederlands", "dutch",   "polski"};
    // Languages that switch the session to reading dates day first. The name is trimmed and
    // lower-cased before the lookup, so " British " counts.
    return dmy.contains(language.trimmed().toLower());
}

QString upperWords(const QString& sql, int count)
{
    QStringList words;
    for (const SqlToken& t : tokenize(sql)) {
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        words << (t.kind == SqlToken::Text ? quoteText(t.text, t.unicode) : t.text.toUpper());
        if (words.size() == count)
            break;
    }
    return words.join(QLatin1Char(' '));
}

// Returns a copy with the items added, so an entry's array value can be grown and stored back with
// insert().
QJsonArray appended(QJsonArray array, const QStringList& items)
{
    for (const QString& item : items)
        array.append(item);
    return array;
}

} // namespace

Session::Session(Server& server, int fd)
    : m_server(server)
    , m_socket(fd)
{
    // Other sessions reach this one through the server's list (DETACH, DROP
    // CONNECTIONS) as soon as it is there: only once every member is made.
    m_id = server.enter(this);
}

Session::~Session()
{
    if (m_db) {
        // An unfinished transaction is rolled back explicitly before the handle closes.
        if (m_tranCount > 0)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    // leave() comes after the close, so detach() only sees the database as free once this
    // session's handle on its files is gone.
    m_server.leave(m_id);
}

QString Session::database() const
{
    // Locked because dropConnections() and detach() read the name from other sessions' threads
    // while login() may be setting it.
    std::lock_guard guard(m_lock);
    return m_database;
}

void Session::drop()
{
    // Runs on another session's thread. The flag stops the read loop and both lock-wait handlers,
    // and interrupting the socket wakes a read or wait that is blocked on it.
    m_dropped = true;
    m_socket.interrupt();
}

void Session::send(Writer& out)
{
    // Every reply from this session goes out as one tabular-result message built up in a Writer.
    m_socket.send(TabularResult, out.data());
}

void Session::run()
{
    bool loggedIn = false;
    // Reading continues until read() yields no message or the session has been dropped; a message
    // read after drop() gets no answer.
    while (auto message = m_socket.read()) {
        if (m_dropped)
            break;
        try {
            switch (message->type) {
            case PreLogin:
                // A pre-login reply that cannot be sent, or a refused login, ends the session, and
                // the destructor then unregisters it.
                if (!preLogin(*message))
                    return;
                break;
            case Login7:
                loggedIn = login(*message);
                if (!loggedIn)
                    return;
                break;
            case SqlBatch:
                // Batches, RPC calls and transaction requests that arrive before a successful
                // login are ignored without any reply.
                if (loggedIn)
                    batch(*message);
                break;
            case Rpc:
                if (loggedIn)
                    rpc(*message);
                break;
            case TransactionManager:
                if (loggedIn)
                    transactionRequest(*message);
                break;
            // An attention that arrives between statements only gets its acknowledgement. During a
            // statement, the busy and progress handlers pick it up instead.
            case Attention: {
                Writer out;
                writeDone(out, token::Done, done::Attention, 0, 0);
                send(out);
                break;
            }
            default: {
                Writer out;
                fail(out,
                     {50000, 16, 1,
                      QStringLiteral("The stand-in does not take requests of type %1.").arg(message->type)},
                     token::Done, 0);
                send(out);
            }
            }
        } catch (const WireError& error) {
            Writer out;
            fail(out, {50000, 16, 1, QStringLiteral("The request could not be read: %1").arg(error.what())},
                 token::Done, 0);
            send(out);
        }
    }
}

bool Session::preLogin(const Message&)
{
    // Version 15.0.2000, no encryption, no instance check, no MARS.
    Writer out;
    // Five option headers of five bytes each (token, big-endian offset, big-endian length) plus
    // the 0xFF terminator take 26 bytes. The data therefore starts at 26: version at 26 (6 bytes),
    // encryption at 32, instance at 33, thread id at 34 (4 bytes) and MARS at 38, 39 bytes in all.
    const int options = 5;
    int offset = options * 5 + 1;
    const int lengths[options] = {6, 1, 1, 4, 1};
    for (int i = 0; i < options; ++i) {
        out.u8(quint8(i));
        out.u16be(quint16(offset));
        out.u16be(quint16(lengths[i]));
        offset += lengths[i];
    }
    out.u8(0xFF);
    out.bytes(QByteArray("\x0F\x00\x07\xD0\x00\x00", 6));
    out.u8(2); // ENCRYPT_NOT_SUP
    out.u8(0);
    // The thread-id option carries this session's id, the same number @@spid reports.
    out.u32(quint32(m_id));
    out.u8(0);
    return m_socket.send(TabularResult, out.data());
}

bool Session::login(const Message& message)
{
    const QByteArray& p = message.payload;
    Reader r(p);
    r.u32(); // length
    r.u32(); // TDS version
    const quint32 packetSize = r.u32();
    r.seek(36);
    // Each variable Login7 field is a 16-bit offset and a 16-bit length in characters at a fixed
    // place: user at 40, password at 44, language at 64, database at 68. The lambda reads that
    // many UCS-2 characters from the offset.
    auto field = [&](int at) {
        Reader f(p, at);
        const quint16 offset = f.u16();
        const quint16 length = f.u16();
        Reader text(p, offset);
        return text.ucs2(length);
    };
    m_user = field(40);
    QString password;
    {
        Reader f(p, 44);
        const quint16 offset = f.u16();
        const quint16 length = f.u16();
        Reader bytes(p, offset);
        // The length counts characters, so twice as many bytes are read. Each byte is XORed with
        // 0xA5 and its two nibbles swapped before the result is read as UCS-2.
        QByteArray raw = bytes.bytes(length * 2);
        for (char& c : raw) {
            quint8 b = quint8(c) ^ 0xA5;
            c = char(quint8((b << 4) | (b >> 4)));
        }
        Reader decoded(raw);
        password = decoded.ucs2(length);
    }
    const QString requestedLanguage = field(64);
    QString database = field(68);
    // A login naming no database lands in master, which opens an empty in-memory SQLite database
    // rather than a file.
    if (database.isEmpty())
        database = QStringLiteral("master");
    // A requested packet size outside 512 to 32767 leaves the socket's packet size unchanged.
    if (packetSize >= 512 && packetSize <= 32767)
        m_socket.setPacketSize(int(packetSize));

    QJsonObject entry{{"type", "login"}, {"user", m_user}, {"language", requestedLanguage}};
    Writer out;
    const Login* account = m_server.findLogin(m_user);
    // Unknown users and wrong passwords get the same 18456 error. The attempt is still recorded
    // under the requested database name, since record() needs only the name.
    if (!account || account->password != password) {
        writeMessage(out, true, 18456, 1, 14, QStringLiteral("Login failed for user '%1'.").arg(m_user), kServerName);
        writeDone(out, token::Done, done::Error, 0, 0);
        entry.insert("refused", "login");
        m_server.record(database, entry);
        send(out);
        return false;
    }
    const QString file = database.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral(":memory:")
                             : m_server.databaseFile(database);
    // Files open read-write without create, so a name that databaseFile() cannot resolve fails
    // here with 4060 followed by 18456.
    if (file.isEmpty() ||
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails. It is closed and cleared so
        // that the destructor does not touch it.
        if (m_db) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
        writeMessage(
            out, true, 4060, 1, 11,
            QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.").arg(database),
            kServerName);
        writeMessage(out, true, 18456, 1, 14, QStringLiteral("Login failed for user '%1'.").arg(m_user), kServerName);
        writeDone(out, token::Done, done::Error, 0, 0);
        entry.insert("refused", "database");
        m_server.record(database, entry);
        send(out);
        return false;
    }
    {
        // m_database is set only after the open succeeds, so detach() never waits for a session
        // whose login failed.
        std::lock_guard guard(m_lock);
        m_database = database;
    }
    qnr::data::installSqliteExtensions(m_db);
    // The busy handler lets lock waits notice attentions and drops. The progress handler runs
    // every 200000 virtual machine steps, so a long statement can be cancelled too.
    sqlite3_busy_handler(m_db, &Session::busy, this);
    sqlite3_progress_handler(m_db, 200000, &Session::working, this);
    // Readers never wait for writers, as under SQL Server's row versioning; writers
    // wait for each other.
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // An empty table used only to take the write lock in execSql() when a statement asks for
    // UPDLOCK or HOLDLOCK.
    sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS standin_lock (x INTEGER)", nullptr, nullptr, nullptr);
    m_options = m_server.optionsOf(database);
    // The account's language wins over the client's, and with neither the session uses us_english.
    m_language = !account->language.isEmpty()  ? account->language
                 : requestedLanguage.isEmpty() ? QStringLiteral("us_english")
                                               : requestedLanguage;
    m_dmy = isDmyLanguage(m_language);
    // Column lists and date columns must be loaded before the first statement, because rules()
    // hands them to the rewriter.
    loadSchema();
    entry.insert("sessionLanguage", m_language);
    m_server.record(database, entry);

    // The reply order is: database change with its info message, collation, language change with
    // its message, LoginAck, packet size, then a final done.
    writeEnvChange(out, 1, database, QStringLiteral("master"));
    writeMessage(out, false, 5701, 2, 0, QStringLiteral("Changed database context to '%1'.").arg(database),
                 kServerName);
    writeEnvChangeBytes(out, 7, collationBytes(m_options.codePage), {});
    writeEnvChange(out, 2, m_language, {});
    writeMessage(out, false, 5703, 1, 0, QStringLiteral("Changed language setting to %1.").arg(m_language),
                 kServerName);
    out.u8(token::LoginAck);
    const QString product = QStringLiteral("Microsoft SQL Server");
    // The token length counts the interface byte, the two four-byte version blocks, bVarChar's
    // length byte and two bytes per character: 1 + 4 + 1 + 40 + 4 = 50 for this 20-character name.
    out.u16(quint16(10 + 2 * product.size()));
    out.u8(1);
    out.bytes(QByteArray("\x74\x00\x00\x04", 4));
    out.bVarChar(product);
    out.bytes(QByteArray("\x0F\x00\x07\xD0", 4));
    // The packet size the client asked for is echoed as both the new and the old value.
    writeEnvChange(out, 4, QString::number(packetSize), QString::number(packetSize));
    writeDone(out, token::Done, done::Final, 0, 0);
    send(out);
    return true;
}

void Session::loadSchema()
{
    // Rebuilt from scratch at login and after each CREATE or DROP this session runs.
    m_dateColumns.clear();
    m_tableColumns.clear();
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')", -1, &list,
                           nullptr) != SQLITE_OK)
        return;
    QStringList names;
    while (sqlite3_step(list) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const QString& name : names) {
        sqlite3_stmt* info = nullptr;
        const QByteArray sql = "PRAGMA table_info(\"" + name.toUtf8() + "\")";
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
            continue;
        QStringList columns;
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
            columns << column.toLower();
            // Any declared type containing DATE, such as DATE, DATETIME or SMALLDATETIME, marks
            // the column. The set is keyed by column name alone, so a name that is a date in one
            // table counts as a date in every table.
            if (type.contains(QLatin1String("DATE"), Qt::CaseInsensitive))
                m_dateColumns.insert(column.toLower());
        }
        sqlite3_finalize(info);
        m_tableColumns.insert(name.toLower(), columns);
    }
}

// A fresh snapshot for each rewrite: @@trancount gives the depth at that moment, and @@version is
// handed over as an N'' literal ready to splice into the text.
Rules Session::rules() const
{
    Rules r;
    r.codePage = m_options.codePage;
    r.dmy = m_dmy;
    r.viewOrderIgnored = m_options.viewOrderIgnored;
    r.dateColumns = m_dateColumns;
    r.tableColumns = m_tableColumns;
    r.variables.insert(QStringLiteral("@@trancount"), QString::number(m_tranCount));
    r.variables.insert(QStringLiteral("@@spid"), QString::number(m_id));
    r.variables.insert(QStringLiteral("@@version"),
                       QStringLiteral("N'Microsoft SQL Server 2019 (QuinorERP test stand-in)'"));
    return r;
}

int Session::busy(void* self, int count)
{
    auto* session = static_cast<Session*>(self);
    if (session->m_dropped)
        return 0;
    // Waits while the other session holds its lock, as long as the client lets it.
    if (session->m_socket.attentionArrived(20)) {
        session->m_cancelled = true;
        return 0;
    }
    if (!session->m_socket.isOpen())
        return 0;
    // count is the number of earlier calls for this wait, so the wait ends after 30000 retries. It
    // then surfaces as SQLITE_BUSY, which execSql() reports as a deadlock.
    return count < 30000 ? 1 : 0;
}

int Session::working(void* self)
{
    // The server answers an attention while a statement works, not only while it
    // waits for a lock.
    auto* session = static_cast<Session*>(self);
    // A nonzero return makes SQLite interrupt the running statement. The attention check here does
    // not wait.
    if (session->m_dropped || !session->m_socket.attentionArrived(0))
        return 0;
    session->m_cancelled = true;
    return 1;
}

bool Session::engineRun(const char* sql)
{
    // Only commit() looks at the result, and sqlite3_errcode() still holds the failure afterwards.
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Session::begin(Writer& out)
{
    // Nested BEGINs only raise the count. The outermost BEGIN starts the SQLite transaction and
    // announces a new descriptor.
    if (m_tranCount++ > 0)
        return;
    engineRun("BEGIN");
    ++m_descriptor;
    // The descriptor goes out as eight little-endian bytes, so descriptor 3 is 03 followed by
    // seven zero bytes. commit() and rollback() send the same bytes back when the transaction
    // ends.
    QByteArray descriptor(8, 0);
    for (int i = 0; i < 8; ++i)
        descriptor[i] = char((m_descriptor >> (8 * i)) & 0xFF);
    writeEnvChangeBytes(out, 8, descriptor, {});
}

void Session::commit(Writer& out, bool again)
{
    // An inner COMMIT only lowers the depth; only the outermost one reaches the engine.
    if (m_tranCount > 1) {
        --m_tranCount;
        return;
    }
    if (m_tranCount == 1) {
        m_tranCount = 0;
        // The depth is cleared first. A failed COMMIT is reported, rolled back, and still ends the
        // transaction for the client.
        if (!engineRun("COMMIT")) {
            const ServerError error = engineError(m_db, sqlite3_errcode(m_db));
            writeMessage(out, true, error.number, error.state, error.severity, error.text, kServerName);
            engineRun("ROLLBACK");
        }
        QByteArray descriptor(8, 0);
        for (int i = 0; i < 8; ++i)
            descriptor[i] = char((m_descriptor >> (8 * i)) & 0xFF);
        writeEnvChangeBytes(out, 9, {}, descriptor);
    }
    // again opens a new transaction right away, for chained commit-and-begin requests. It also
    // runs when no transaction was open.
    if (again)
        begin(out);
}

void Session::rollback(Writer& out, bool again)
{
    // A ROLLBACK at any depth ends the whole transaction and resets the depth to 0.
    if (m_tranCount > 0) {
        m_tranCount = 0;
        engineRun("ROLLBACK");
        QByteArray descriptor(8, 0);
        for (int i = 0; i < 8; ++i)
            descriptor[i] = char((m_descriptor >> (8 * i)) & 0xFF);
        writeEnvChangeBytes(out, 10, {}, descriptor);
    }
    if (again)
        begin(out);
}

Session::Outcome Session::fail(Writer& out, const ServerError& error, quint8 doneToken, quint16 more)
{
    // Writes the error and a done token carrying the Error bit plus more, and keeps the error text
    // for the request's record entry. The outcome marks an error, not a cancel.
    writeMessage(out, true, error.number, error.state, error.severity, error.text, kServerName);
    writeDone(out, doneToken, quint16(done::Error | more), 0, 0);
    m_errors << QStringLiteral("%1: %2").arg(error.number).arg(error.text);
    return {true, false};
}

void Session::batch(const Message& message)
{
    Reader r(message.payload);
    // The first four bytes give the total length of the headers before the text, and all of them
    // are skipped. The rest is UCS-2, two bytes per character.
    const quint32 headers = r.u32();
    r.seek(int(headers));
    const QString text = r.ucs2(r.remaining() / 2);
    QJsonObject entry{{"type", "batch"}, {"session", m_id}, {"text", text}};
    const QStringList statements = splitStatements(text);
    Writer out;
    // An empty batch still gets one final done token, so the client is not left waiting.
    if (statements.isEmpty())
        writeDone(out, token::Done, done::Final, 0, 0);
    for (int i = 0; i < statements.size(); ++i) {
        // Every statement but the last carries More: three statements give More, More and then 0.
        const quint16 more = i + 1 < statements.size() ? done::More : 0;
        const Outcome outcome = statement(statements[i], {}, out, token::Done, more, entry);
        // A cancelled statement throws away everything written for the batch so far. The client
        // receives only the attention acknowledgement, and the remaining statements do not run.
        if (outcome.cancelled) {
            out = Writer();
            writeDone(out, token::Done, done::Attention, 0, 0);
            break;
        }
    }
    // Errors from every statement of the batch go into one entry and are cleared for the next
    // request.
    if (!m_errors.isEmpty())
        entry.insert("errors", QJsonArray::fromStringList(m_errors));
    m_errors.clear();
    m_server.record(database(), entry);
    send(out);
}

Session::Outcome Session::statement(const QString& sql, QList<Param> params, Writer& out, quint8 doneToken,
                                    quint16 more, QJsonObject& entry)
{
    bool handled = false;
    // special() reports through handled whether it took the statement; otherwise the text goes to
    // the engine with the given parameters.
    const Outcome outcome = special(sql, out, doneToken, more, handled, entry);
    if (handled)
        return outcome;
    return execSql(sql, std::move(params), out, doneToken, more, entry);
}

Session::Outcome Session::special(const QString& sql, Writer& out, quint8 doneToken, quint16 more, bool& handled,
                                  QJsonObject& entry)
{
    handled = true;
    // Eight words cover every pattern below, and matching on the normalised head lets spacing,
    // comments and case vary.
    const QString head = upperWords(sql, 8);
    auto ok = [&]() {
        writeDone(out, doneToken, more, 0, 0);
        return Outcome{};
    };
    static const QRegularExpression beginTran(QStringLiteral("^BEGIN TRAN(SACTION)?( |$)"));
    static const QRegularExpression commitTran(QStringLiteral("^COMMIT( TRAN(SACTION)?| WORK)?( |$)"));
    static const QRegularExpression rollbackTran(QStringLiteral("^ROLLBACK( TRAN(SACTION)?| WORK)?( |$)"));
    static const QRegularExpression ifTrancount(
        QStringLiteral("^IF @@TRANCOUNT > 0 (COMMIT|ROLLBACK)( BEGIN TRANSACTION)?"));
    QRegularExpressionMatch m;
    if (head.startsWith(QLatin1String("STANDIN DETACH "))) {
        // The target is the third word of the raw text, so its case is kept: STANDIN DETACH Escape
        // waits for every other session on Escape to end.
        const QString target = sql.trimmed().section(QLatin1Char(' '), 2, 2);
        if (!m_server.detach(target, m_id))
            return fail(out, {50000, 16, 1, QStringLiteral("Sessions on %1 did not end.").arg(target)}, doneToken,
                        more);
        return ok();
    }
    if (head.startsWith(QLatin1String("STANDIN DROP CONNECTIONS"))) {
        const QStringList words = head.split(QLatin1Char(' '));
        // With no fourth word the target is empty, so every other session is dropped. The count
        // goes back as an informational message.
        const QString target = words.size() > 3 ? sql.trimmed().section(QLatin1Char(' '), 3, 3) : QString();
        const int dropped = m_server.dropConnections(target, m_id);
        writeMessage(out, false, 0, 1, 0, QStringLiteral("%1 connections dropped.").arg(dropped), kServerName);
        return ok();
    }
    // IF @@TRANCOUNT > 0 COMMIT or ROLLBACK acts only when a transaction is open. A trailing BEGIN
    // TRANSACTION, caught in the second capture, reopens one at once.
    if ((m = ifTrancount.match(head)).hasMatch()) {
        const bool again = !m.captured(2).isEmpty();
        if (m_tranCount > 0) {
            if (m.captured(1) == QLatin1String("COMMIT"))
                commit(out, again);
            else
                rollback(out, again);
        }
        return ok();
    }
    // BEGIN TRAN nests, so two BEGINs need two COMMITs, or one ROLLBACK, to end the transaction.
    if (beginTran.match(head).hasMatch()) {
        begin(out);
        return ok();
    }
    // COMMIT or ROLLBACK without an open transaction fails with 3902 or 3903 instead of being
    // ignored.
    if (commitTran.match(head).hasMatch()) {
        if (m_tranCount == 0)
            return fail(
                out,
                {3902, 16, 1, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.")},
                doneToken, more);
        commit(out, false);
        return ok();
    }
    if (rollbackTran.match(head).hasMatch()) {
        if (m_tranCount == 0)
            return fail(out,
                        {3903, 16, 1,
                         QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.")},
                        doneToken, more);
        rollback(out, false);
        return ok();
    }
    if (head.startsWith(QLatin1String("SET "))) {
        const QStringList words = head.split(QLatin1Char(' '));
        const QString option = words.value(1);
        const QString value = words.value(2);
        if (option == QLatin1String("DATEFORMAT")) {
            // Only DMY and DYM read the day first; MDY, YMD and the rest switch it off.
            m_dmy = value.startsWith(QLatin1String("DMY")) || value.startsWith(QLatin1String("DYM"));
        } else if (option == QLatin1String("LANGUAGE")) {
            // The name comes from the raw text with its case kept and quotes removed: SET LANGUAGE
            // 'British' gives British, which also turns on day-first dates.
            m_language = sql.trimmed().section(QLatin1Char(' '), 2).remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
            m_dmy = isDmyLanguage(m_language);
            writeEnvChange(out, 2, m_language, {});
        } else if (option == QLatin1String("IMPLICIT_TRANSACTIONS")) {
            // While this is on, execSql() begins a transaction before the next data statement if
            // none is open.
            m_implicit = value == QLatin1String("ON");
        }
        return ok();
    }
    static const QRegularExpression execute(QStringLiteral("^EXEC(UTE)? (DBO \\. )?SP_EXECUTESQL "));
    if (execute.match(head).hasMatch()) {
        // The statement trace's form: EXEC sp_executesql N'...', N'@P1 ...', @P1 = N'...'
        const std::vector<SqlToken> tokens = tokenize(sql);
        // Arguments are split at commas outside parentheses. The list starts with one empty
        // argument, which collects the tokens before the first comma.
        QList<QList<SqlToken>> arguments{{}};
        bool started = false;
        int depth = 0;
        for (const SqlToken& t : tokens) {
            if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
                continue;
            // Every token up to and including the procedure name is skipped.
            if (!started) {
                started = t.kind == SqlToken::Word &&
                          t.text.compare(QLatin1String("sp_executesql"), Qt::CaseInsensitive) == 0;
                continue;
            }
            if (t.kind == SqlToken::Punct && t.text == QLatin1String("("))
                ++depth;
            if (t.kind == SqlToken::Punct && t.text == QLatin1String(")"))
                --depth;
            if (depth == 0 && t.kind == SqlToken::Punct && t.text == QLatin1String(",")) {
                arguments.append(QList<SqlToken>());
                continue;
            }
            arguments.last().append(t);
        }
        // The first argument must be exactly one text literal: the statement.
        if (arguments.isEmpty() || arguments[0].size() != 1 || arguments[0][0].kind != SqlToken::Text)
            return fail(out,
                        {214, 16, 2,
                         QStringLiteral("Procedure expects parameter '@statement' of type 'ntext/nchar/nvarchar'.")},
                        doneToken, more);
        const QString statementText = arguments[0][0].text;
        QHash<QString, QString> declared;
        QString declarations;
        if (arguments.size() > 1 && arguments[1].size() == 1 && arguments[1][0].kind == SqlToken::Text) {
            declarations = arguments[1][0].text;
            // Declarations such as "@P1 nvarchar(50), @P2 int" map @p1 to nvarchar(50) and @p2 to
            // int, with names lower-cased for lookup.
            static const QRegularExpression one(QStringLiteral("(@\\w+)\\s+([\\w]+(?:\\s*\\([^)]*\\))?)"));
            auto it = one.globalMatch(declarations);
            while (it.hasNext()) {
                const auto d = it.next();
                declared.insert(d.captured(1).toLower(), d.captured(2).toLower());
            }
        }
        QList<Param> params;
        for (int i = 2; i < arguments.size(); ++i) {
            const QList<SqlToken>& a = arguments[i];
            // Each value must be written as @name = value; positional values are refused with a
            // syntax error.
            if (a.size() < 3 || a[0].kind != SqlToken::Word || a[1].text != QLatin1String("="))
                return fail(out, {102, 15, 1, QStringLiteral("Incorrect syntax near ','.")}, doneToken, more);
            Param p;
            p.name = a[0].text;
            p.declaration = declared.value(p.name.toLower());
            const SqlToken& v = a[2];
            // A minus sign followed by another token negates a number, so @P2 = -5 gives qint64 -5
            // and -1.5 gives the double -1.5.
            const bool negative = v.kind == SqlToken::Punct && v.text == QLatin1String("-") && a.size() > 3;
            const SqlToken& value = negative ? a[3] : v;
            if (value.kind == SqlToken::Text) {
                p.isText = true;
                // A literal without the N prefix passes through the database's code page, while an
                // N literal is kept as written.
                p.value = value.unicode ? value.text : throughCodePage(value.text, m_options.codePage);
                // For parameters declared date or smalldatetime, the literal is read under the
                // session's date order. A failed reading ends the statement with its error, and a
                // reading that depends on the language is noted in the record.
                if (p.declaration.startsWith(QLatin1String("date")) ||
                    p.declaration.startsWith(QLatin1String("smalldatetime"))) {
                    const auto reading = readDateText(value.text, m_dmy, value.unicode);
                    if (reading && reading->error)
                        return fail(out, *reading->error, doneToken, more);
                    if (reading) {
                        if (reading->languageDependent)
                            entry.insert("languageDependentDates",
                                         appended(entry.value("languageDependentDates").toArray(),
                                                  {quoteText(value.text, value.unicode)}));
                        // Once read, the date is held in the engine's storage form and is no
                        // longer marked as text, so execSql() does not read it a second time.
                        p.value = storageText(reading->moment, reading->dateOnly);
                        p.isText = false;
                        p.isDateTime = true;
                    }
                }
            } else if (value.kind == SqlToken::Number) {
                if (value.text.contains(QLatin1Char('.')))
                    p.value = (negative ? -1 : 1) * value.text.toDouble();
                else
                    p.value = (negative ? -1 : 1) * value.text.toLongLong();
            } else if (value.kind == SqlToken::Word &&
                       value.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                p.value = Null{};
            } else {
                return fail(out, {102, 15, 1, QStringLiteral("Incorrect syntax near '%1'.").arg(value.text)}, doneToken,
                            more);
            }
            params << p;
        }
        QJsonArray recorded;
        for (const Param& p : params)
            recorded.append(QJsonObject{{"name", p.name}, {"type", p.declaration}});
        entry.insert("declarations", declarations);
        entry.insert("params", recorded);
        // The statement runs with these parameters in place of the sp_executesql call itself.
        return execSql(statementText, params, out, doneToken, more, entry);
    }
    handled = false;
    return {};
}

Session::Outcome Session::execSql(const QString& sql, QList<Param> params, Writer& out, quint8 doneToken, quint16 more,
                                  QJsonObject& entry)
{
    // Rewriting may fail by itself, in which case nothing reaches the engine. Dates whose meaning
    // depends on the language are recorded even then.
    Rewrite rewritten = rewrite(sql, rules());
    if (!rewritten.languageDependentDates.isEmpty())
        entry.insert("languageDependentDates",
                     appended(entry.value("languageDependentDates").toArray(), rewritten.languageDependentDates));
    if (rewritten.error)
        return fail(out, *rewritten.error, doneToken, more);

    const QString head = upperWords(sql, 2);
    // Statements starting with CREATE, DROP or GRANT never open an implicit transaction.
    const bool dataStatement = !head.startsWith(QLatin1String("CREATE")) && !head.startsWith(QLatin1String("DROP")) &&
                               !head.startsWith(QLatin1String("GRANT"));
    if (m_implicit && m_tranCount == 0 && dataStatement)
        begin(out);
    if (rewritten.wantsWriteLock && m_tranCount > 0) {
        // UPDLOCK and HOLDLOCK: this session waits here for another writer, and the
        // next one waits for it until it commits.
        m_cancelled = false;
        // The DELETE matches no row, yet it takes SQLite's write lock inside the open transaction.
        // A wait that ends through an attention returns a cancelled outcome rather than an error.
        if (sqlite3_exec(m_db, "DELETE FROM standin_lock WHERE 0", nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (m_cancelled)
                return {false, true};
            return fail(out, engineError(m_db, sqlite3_errcode(m_db)), doneToken, more);
        }
    }

    const QString engineSql = qnr::data::translateToSqlite(rewritten.sql);
    // A statement that translates to nothing is acknowledged with a done and no rows.
    if (engineSql.trimmed().isEmpty()) {
        writeDone(out, doneToken, more, 0xC1, 0);
        return {};
    }

    // Parameters where a date is read: their texts are read as the server would.
    for (Param& p : params) {
        // Only text parameters that the rewrite saw used as dates are read again. A declaration
        // starting with n marks the text as Unicode for the reader.
        if (!p.isText || !rewritten.dateParameters.contains(p.name.toLower()))
            continue;
        const auto* text = std::get_if<QString>(&p.value);
        if (!text)
            continue;
        const auto reading = readDateText(*text, m_dmy, p.declaration.startsWith(QLatin1Char('n')));
        if (!reading)
            continue;
        if (reading->languageDependent)
            entry.insert("languageDependentDates", appended(entry.value("languageDependentDates").toArray(),
                                                            {p.name + QStringLiteral(" = ") + quoteText(*text, true)}));
        if (reading->error)
            return fail(out, *reading->error, doneToken, more);
        // Values with a time are rounded to datetime precision before storage, while date-only
        // values are stored as read.
        p.value =
            storageText(reading->dateOnly ? reading->moment : roundToDatetime(reading->moment), reading->dateOnly);
    }

    const QByteArray utf8 = engineSql.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    bool wroteSomething = false;
    // The translated text can hold several statements. Each prepare takes one and moves tail past
    // it, so each statement gets its own result and done token.
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        // Reset before each statement, so the handlers' flag tells a cancel apart from an ordinary
        // engine error.
        m_cancelled = false;
        const int prepared = sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &tail);
        if (prepared != SQLITE_OK) {
            if (m_cancelled)
                return {false, true};
            return fail(out, engineError(m_db, prepared), doneToken, more);
        }
        // Whitespace or a comment left at the end prepares to no statement. tail has still
        // advanced, so the loop moves on.
        if (!stmt)
            continue;
        for (const Param& p : params) {
            // Parameters bind by name, so a statement that does not use one simply skips it.
            // SQLITE_TRANSIENT makes SQLite copy the temporary UTF-8 and blob buffers.
            const int index = sqlite3_bind_parameter_index(stmt, p.name.toUtf8().constData());
            if (index <= 0)
                continue;
            if (const auto* i = std::get_if<qint64>(&p.value))
                sqlite3_bind_int64(stmt, index, *i);
            else if (const auto* d = std::get_if<double>(&p.value))
                sqlite3_bind_double(stmt, index, *d);
            else if (const auto* t = std::get_if<QString>(&p.value))
                sqlite3_bind_text(stmt, index, t->toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else if (const auto* b = std::get_if<QByteArray>(&p.value))
                sqlite3_bind_blob(stmt, index, b->constData(), int(b->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, index);
        }
        const int columns = sqlite3_column_count(stmt);
        std::vector<std::vector<Value>> rows;
        int step;
        // All rows are read before any metadata is written, because the column types are chosen
        // from the values.
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<Value> row;
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(qint64(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                       sqlite3_column_bytes(stmt, c)));
                    break;
                case SQLITE_BLOB:
                    row.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                                sqlite3_column_bytes(stmt, c)));
                    break;
                default:
                    row.emplace_back(Null{});
                }
            }
            rows.push_back(std::move(row));
        }
        if (step != SQLITE_DONE) {
            // The extended code is taken before finalize so the statement's own error survives. A
            // lock wait that gave up arrives here as SQLITE_BUSY.
            const int code = sqlite3_extended_errcode(m_db);
            sqlite3_finalize(stmt);
            if (m_cancelled)
                return {false, true};
            if ((code & 0xFF) == SQLITE_BUSY) {
                // Two writers each waiting for the other: SQL Server picks a victim.
                if (m_tranCount > 0)
                    rollback(out, false);
                // The victim's transaction has just been rolled back, so the client gets error
                // 1205 with no transaction left open.
                return fail(
                    out,
                    {1205, 13, 51,
                     QStringLiteral("Transaction (Process ID %1) was deadlocked on lock resources with another "
                                    "process and has been chosen as the deadlock victim. Rerun the transaction.")
                         .arg(m_id)},
                    doneToken, more);
            }
            return fail(out, engineError(m_db, code), doneToken, more);
        }
        // A statement counts as last when only whitespace follows it. Only the last one carries
        // the caller's more flag; earlier ones always carry More.
        const bool lastStatement = tail >= end || QByteArray(tail, int(end - tail)).trimmed().isEmpty();
        const quint16 moreHere = lastStatement ? more : done::More;
        if (columns > 0) {
            std::vector<ColumnType> types;
            for (int c = 0; c < columns; ++c) {
                // Each type starts as the schema's type, else one inferred from the values, and is
                // then widened for long texts. If any value still does not fit, the inferred type
                // replaces it.
                ColumnType type = serverType(sqlite3_column_table_name(stmt, c), sqlite3_column_origin_name(stmt, c))
                                      .value_or(inferredType(rows, c));
                type = widened(type, rows, c);
                for (const auto& row : rows) {
                    if (!fits(type, row[size_t(c)])) {
                        type = inferredType(rows, c);
                        break;
                    }
                }
                types.push_back(type);
            }
            out.u8(token::ColMetadata);
            out.u16(quint16(columns));
            for (int c = 0; c < columns; ++c) {
                // The user type is 0 for every column.
                out.u32(0);
                out.u16(0x0009); // nullable, updatable unknown
                writeTypeInfo(out, types[size_t(c)], m_options.codePage);
                out.bVarChar(QString::fromUtf8(sqlite3_column_name(stmt, c)));
            }
            for (const auto& row : rows) {
                out.u8(token::Row);
                for (int c = 0; c < columns; ++c)
                    writeValue(out, types[size_t(c)], row[size_t(c)], m_options.codePage);
            }
            // A result set reports its row count in its done token.
            writeDone(out, doneToken, quint16(done::Count | moreHere), 0xC1, quint64(rows.size()));
        } else if (sqlite3_stmt_readonly(stmt) == 0 &&
                   (head.startsWith(QLatin1String("INSERT")) || head.startsWith(QLatin1String("UPDATE")) ||
                    head.startsWith(QLatin1String("DELETE")))) {
            // Changed rows are counted only for a statement that writes, when the request's head
            // starts with INSERT, UPDATE or DELETE. That head belongs to the whole request text,
            // not to each translated statement.
            writeDone(out, doneToken, quint16(done::Count | moreHere), 0xC3, quint64(sqlite3_changes64(m_db)));
        } else {
            writeDone(out, doneToken, moreHere, 0xC1, 0);
        }
        wroteSomething = true;
        sqlite3_finalize(stmt);
        // After CREATE or DROP, this session reloads its column lists so its later rewrites see
        // the new tables; other sessions keep theirs.
        if (head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")))
            loadSchema();
    }
    // A text made only of comments still gets one done.
    if (!wroteSomething)
        writeDone(out, doneToken, more, 0xC1, 0);
    return {};
}

void Session::rpc(const Message& message)
{
    Reader r(message.payload);
    // Headers are skipped as in batch(). One message may carry several calls, and each is answered
    // in turn within the same reply.
    const quint32 headers = r.u32();
    r.seek(int(headers));
    Writer out;
    while (!r.atEnd()) {
        QString name;
        const quint16 nameLength = r.u16();
        // A name length of 0xFFFF means the procedure is given by its numeric id instead of by
        // name.
        if (nameLength == 0xFFFF)
            name = procedureName(r.u16());
        else
            name = r.ucs2(nameLength);
        r.u16(); // option flags
        QList<Param> params;
        while (!r.atEnd()) {
            // A 0x80 or 0xFF byte ends this call's parameters and is consumed, leaving the reader
            // at the next call.
            const quint8 next = quint8(message.payload[r.pos()]);
            if (next == 0x80 || next == 0xFF) {
                r.u8();
                break;
            }
            params << readParam(r);
        }
        const QString lower = name.toLower();
        QJsonObject entry{{"type", "rpc"}, {"session", m_id}, {"rpc", lower}};

        // FreeTDS sends the values without their names: they follow the declarations.
        auto nameByDeclarations = [&](int declarationsAt, int firstValue) {
            // The declarations must be text. Names followed by whitespace are matched in order,
            // with a space appended so the last one matches too: "@P1 int,@P2 nvarchar(10)" names
            // the values @P1 and @P2. Values that already have names keep them.
            if (declarationsAt >= params.size() || !std::holds_alternative<QString>(params[declarationsAt].value))
                return;
            static const QRegularExpression declared(QStringLiteral("(@\\w+)\\s"));
            auto it = declared.globalMatch(std::get<QString>(params[declarationsAt].value) + QLatin1Char(' '));
            for (int i = firstValue; i < params.size() && it.hasNext(); ++i) {
                const QString name = it.next().captured(1);
                if (params[i].name.isEmpty())
                    params[i].name = name;
            }
        };
        // sp_executesql takes the statement, then the declarations, then the values. sp_prepexec
        // takes a handle, then the declarations, the statement and the values.
        if (lower == QLatin1String("sp_executesql"))
            nameByDeclarations(1, 2);
        else if (lower == QLatin1String("sp_prepexec"))
            nameByDeclarations(1, 3);

        auto text = [&](int i) {
            return i < params.size() && std::holds_alternative<QString>(params[i].value)
                       ? std::get<QString>(params[i].value)
                       : QString();
        };
        // On a cancel, finish() discards the whole reply and stops the loop. Otherwise it writes a
        // return status of 1 on error, each output as an int return value named after its
        // parameter, and a DoneProc.
        auto finish = [&](Outcome outcome, const QList<QPair<int, qint64>>& outputs) {
            if (outcome.cancelled) {
                out = Writer();
                writeDone(out, token::Done, done::Attention, 0, 0);
                return false;
            }
            out.u8(token::ReturnStatus);
            out.u32(outcome.error ? 1 : 0);
            for (const auto& [ordinal, value] : outputs) {
                out.u8(token::ReturnValue);
                out.u16(quint16(ordinal));
                out.bVarChar(params.value(ordinal).name);
                out.u8(0x01);
                out.u32(0);
                out.u16(0x0001);
                writeTypeInfo(out, {Wire::Int, 4}, m_options.codePage);
                writeValue(out, {Wire::Int, 4}, Value(value), m_options.codePage);
            }
            writeDone(out, token::DoneProc, outcome.error ? done::Error : 0, 0xE0, 0);
            return true;
        };

        QJsonArray recorded;
        for (const Param& p : params)
            recorded.append(QJsonObject{{"name", p.name}, {"type", p.declaration}});
        entry.insert("params", recorded);

        bool goOn = true;
        // Server cursors are refused, so the client has to read forward-only, and the entry is
        // flagged as a cursor request.
        if (lower.startsWith(QLatin1String("sp_cursor"))) {
            entry.insert("cursor", true);
            goOn = finish(
                fail(out,
                     {16999, 16, 1,
                      QStringLiteral("The test stand-in opens no server cursors (%1): read forward-only.").arg(lower)},
                     token::DoneInProc, done::More),
                {});
        } else if (lower == QLatin1String("sp_executesql")) {
            entry.insert("text", text(0));
            entry.insert("declarations", text(1));
            // Everything after the statement and the declarations is a value.
            goOn = finish(statement(text(0), params.mid(2), out, token::DoneInProc, done::More, entry), {});
        } else if (lower == QLatin1String("sp_prepexec") || lower == QLatin1String("sp_prepare")) {
            // Each sp_prepare or sp_prepexec gets a new handle from the session's counter. The
            // statement and declarations are stored under it, and the handle goes back as output
            // parameter 0.
            const qint64 handle = m_nextHandle++;
            m_prepared[handle] = {text(2), text(1)};
            entry.insert("text", text(2));
            entry.insert("declarations", text(1));
            Outcome outcome;
            // sp_prepare only stores the statement, while sp_prepexec also runs it with the values
            // after the third parameter.
            if (lower == QLatin1String("sp_prepexec"))
                outcome = statement(text(2), params.mid(3), out, token::DoneInProc, done::More, entry);
            goOn = finish(outcome, {{0, handle}});
        } else if (lower == QLatin1String("sp_execute") || lower == QLatin1String("sp_unprepare")) {
            // A first parameter that is not an integer falls back to handle 0.
            const qint64 handle = !params.isEmpty() && std::holds_alternative<qint64>(params[0].value)
                                      ? std::get<qint64>(params[0].value)
                                      : 0;
            const auto found = m_prepared.find(handle);
            if (found == m_prepared.end()) {
                goOn = finish(
                    fail(out,
                         {8179, 16, 2, QStringLiteral("Could not find prepared statement with handle %1.").arg(handle)},
                         token::DoneInProc, done::More),
                    {});
            } else if (lower == QLatin1String("sp_unprepare")) {
                // sp_unprepare forgets the handle, so a second unprepare of the same handle gets
                // error 8179.
                m_prepared.erase(found);
                goOn = finish({}, {});
            } else {
                entry.insert("text", found->second.statement);
                entry.insert("declarations", found->second.declarations);
                QList<Param> values = params.mid(1);
                // sp_execute values arrive without names and are named in declaration order, as
                // nameByDeclarations does.
                static const QRegularExpression declared(QStringLiteral("(@\\w+)\\s"));
                auto it = declared.globalMatch(found->second.declarations + QLatin1Char(' '));
                for (Param& p : values) {
                    if (it.hasNext() && p.name.isEmpty())
                        p.name = it.next().captured(1);
                }
                goOn =
                    finish(statement(found->second.statement, values, out, token::DoneInProc, done::More, entry), {});
            }
        } else {
            // Any other procedure gets error 2812 with its name as sent.
            goOn = finish(fail(out, {2812, 16, 62, QStringLiteral("Could not find stored procedure '%1'.").arg(name)},
                               token::DoneInProc, done::More),
                          {});
        }
        // Each call gets its own record entry and its own error list.
        if (!m_errors.isEmpty())
            entry.insert("errors", QJsonArray::fromStringList(m_errors));
        m_errors.clear();
        m_server.record(database(), entry);
        // After a cancel the remaining calls do not run, and only the attention acknowledgement is
        // sent.
        if (!goOn)
            break;
    }
    send(out);
}

void Session::transactionRequest(const Message& message)
{
    Reader r(message.payload);
    const quint32 headers = r.u32();
    r.seek(int(headers));
    // The request type follows the headers: 5 begins, 7 commits and 8 rolls back. Any other type
    // is recorded by number and answered with a done only.
    const quint16 request = r.u16();
    Writer out;
    QJsonObject entry{{"type", "tm"}, {"session", m_id}};
    switch (request) {
    case 5: // begin
        entry.insert("request", "begin");
        begin(out);
        break;
    case 7:
    case 8: { // commit, rollback
        // Commit and rollback carry a transaction name, which is skipped, then an optional flag; a
        // nonzero flag begins a new transaction at once.
        r.bVarChar();
        const bool again = !r.atEnd() && r.u8() != 0;
        entry.insert("request", request == 7 ? "commit" : "rollback");
        if (request == 7)
            commit(out, again);
        else
            rollback(out, again);
        break;
    }
    default:
        entry.insert("request", int(request));
        break;
    }
    m_server.record(database(), entry);
    // Every request, known or not, ends with a final done after any transaction tokens.
    writeDone(out, token::Done, done::Final, 0, 0);
    send(out);
}

} // namespace standin
