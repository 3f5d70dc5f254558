// The data layer on SQL Server's wire against a plain ODBC C reader: 100,000 stock
// rows from the test stand-in through unixODBC and FreeTDS. What is compared is the
// CPU time of this process (the client) for the same statement; the stand-in's own
// work is another process's. A and B run in turns; the median of per-pair ratios.
#include "BenchSupport.h"

#include <Connection.h>
#include <DemoData.h>
#include <OdbcStatement.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <sql.h>
#include <sqlext.h>
#include <vector>

using namespace qnr;

namespace {

// Both readers compare the rows they received with this count, and a mismatch is only printed to
// stderr, so a short read still yields a timing.
constexpr int kRows = 100000;
const char* const kStatement = "SELECT * FROM Stock";

// The benchmark functions take no arguments, so they reach the two connections through these
// globals, which main sets before registering the pair.
data::Connection* g_layer = nullptr;
SQLHDBC g_plain = SQL_NULL_HDBC;

// What a competent C programmer writes: the columns bound to natural C types in
// blocks of rows, each cell touched into a checksum, nothing kept.
void plainOdbcRead()
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    // A fresh statement handle on each call, freed on both the failure and the success path, so
    // every timed run includes executing the statement as well as fetching it.
    SQLAllocHandle(SQL_HANDLE_STMT, g_plain, &st);
    if (!SQL_SUCCEEDED(SQLExecDirectA(st, (SQLCHAR*)kStatement, SQL_NTS))) {
        std::fprintf(stderr, "plain ODBC read failed\n");
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return;
    }
    SQLSMALLINT count = 0;
    SQLNumResultCols(st, &count);
    // Rows come back 1,000 per SQLFetch, so the 100,000 rows take 100 fetch calls, and each column
    // buffer holds stride × 1,000 bytes.
    constexpr SQLULEN block = 1000;
    struct Bound {
        SQLSMALLINT c = SQL_C_WCHAR;
        SQLLEN stride = 0;
        std::vector<char> data;
        std::vector<SQLLEN> lengths;
    };
    // One Bound per result column; ODBC numbers its columns from 1, hence the i + 1 in the
    // describe and bind calls.
    std::vector<Bound> columns(static_cast<size_t>(count));
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLCHAR name[128];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColA(st, SQLUSMALLINT(i + 1), name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
        Bound& b = columns[size_t(i)];
        // Integer kinds, and numerics with no decimal digits, are read as 64-bit integers; other
        // numerics and the floating types as doubles; dates and timestamps as timestamp structs;
        // anything else as wide text.
        switch (type) {
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_BIT:
            b.c = SQL_C_SBIGINT;
            b.stride = 8;
            break;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            b.c = digits == 0 ? SQL_C_SBIGINT : SQL_C_DOUBLE;
            b.stride = 8;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_REAL:
            b.c = SQL_C_DOUBLE;
            b.stride = 8;
            break;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TYPE_DATE:
            b.c = SQL_C_TYPE_TIMESTAMP;
            b.stride = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        default:
            b.c = SQL_C_WCHAR;
            // Room for the column size plus a terminator. For example, a column of size 30 with a
            // 2-byte SQLWCHAR takes (30 + 1) × 2 = 62 bytes per row.
            b.stride = SQLLEN((size + 1) * sizeof(SQLWCHAR));
        }
        b.data.resize(size_t(b.stride) * block);
        b.lengths.resize(block);
    }
    SQLULEN fetched = 0;
    // Column-wise binding: each column's array holds the block's rows back to back. The driver
    // writes the actual row count into fetched, which can be below 1,000 on the last block.
    SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(block), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (SQLSMALLINT i = 0; i < count; ++i) {
        Bound& b = columns[size_t(i)];
        // Bound after the array attributes are set. The lengths array receives each row's byte
        // length, or SQL_NULL_DATA for a NULL cell.
        SQLBindCol(st, SQLUSMALLINT(i + 1), b.c, b.data.data(), b.stride, b.lengths.data());
    }
    quint64 sum = 0;
    int rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLULEN r = 0; r < fetched; ++r) {
            for (const Bound& b : columns) {
                const SQLLEN length = b.lengths[r];
                if (length == SQL_NULL_DATA)
                    continue;
                const char* cell = b.data.data() + size_t(b.stride) * r;
                // Each non-NULL cell adds its length and first byte to the sum, so every fetched
                // cell is read and the loop does work that DoNotOptimize keeps.
                sum += quint64(length) + quint8(cell[0]);
            }
        }
        rows += int(fetched);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    benchmark::DoNotOptimize(sum);
    if (rows != kRows)
        std::fprintf(stderr, "plain ODBC read %d rows\n", rows);
}

// The layer as the windows use it: every row kept, each cell readable afterwards.
void layerRead()
{
    const auto rows = g_layer->select(QString::fromLatin1(kStatement));
    if (!rows || rows->size() != kRows)
        std::fprintf(stderr, "layer read failed: %s\n", rows ? "rows missing" : qPrintable(rows.error().description));
    benchmark::DoNotOptimize(rows ? rows->size() : 0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = bench::benchFolder();
    std::printf("generating 100,000 stock items...\n");
    demo::DemoOptions options = demo::volumeOptions(QDate(2026, 12, 11));
    options.documents = 2000;
    if (auto error = demo::createDemoDatabases(folder, QDir(folder).filePath("drives"), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    const QString root = QDir(folder).filePath("tds");
    QDir().mkpath(root);
    // The demo's escape database is linked into the server root as ESCAPE.db, which is the
    // database name the connections open below.
    QFile::link(QDir(folder).filePath(demo::kEscapeFile), QDir(root).filePath("ESCAPE.db"));
    QProcess standin;
    const QString portFile = QDir(folder).filePath("tds.port");
    // Port 0 lets the server process choose a free port and write it to portFile.
    standin.start(QStringLiteral(QUINOR_STANDIN_PATH),
                  {"--root", root, "--port", "0", "--port-file", portFile, "--login", "quinor:Quinor-2026"});
    // Waits at most 200 × 25 ms = 5 s for the port file to get content.
    for (int i = 0; i < 200 && QFileInfo(portFile).size() == 0; ++i)
        QThread::msleep(25);
    QFile port(portFile);
    if (!port.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the SQL Server stand-in did not start\n");
        return 1;
    }
    // SQL Server's "host,port" form, with the port read from the file.
    const QString server = QStringLiteral("127.0.0.1,") + QString::fromLatin1(port.readAll().trimmed());

    data::Connection layer(QStringLiteral("bench"));
    data::ConnectionOptions o;
    o.engine = data::Engine::SqlServer;
    o.server = server;
    o.userName = QStringLiteral("quinor");
    o.password = QStringLiteral("Quinor-2026");
    o.database = QStringLiteral("ESCAPE");
    if (auto opened = layer.open(o); !opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error().description));
        return 1;
    }
    g_layer = &layer;
    // The plain reader connects with a connection string made from the same options through the
    // FreeTDS driver, so both readers reach the same server, database and login.
    auto plain = data::odbc::connect(data::odbcConnectionString(o, data::odbc::freeTdsDriver()), 10);
    if (!plain) {
        std::fprintf(stderr, "%s\n", qPrintable(plain.error().description));
        return 1;
    }
    g_plain = SQLHDBC(*plain);

    // A is the plain C read and B is the layer. Only this process's CPU time is measured, so the
    // server process's work is left out of both sides.
    bench::registerPair("layer read vs plain ODBC read/100000 stock rows (client CPU)", plainOdbcRead, layerRead, 5, 3,
                        {}, bench::Measure::ProcessCpu);
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string name = "layer read vs plain ODBC read/100000 stock rows (client CPU)";
    std::printf("client CPU per read: plain ODBC %.0f ms, layer %.0f ms\n", bench::pairSecondsA(name) * 1000,
                bench::pairSecondsB(name) * 1000);
    const bool ok = bench::checkRatio("data layer read over ODBC / plain ODBC C read, client CPU (median of pairs)",
                                      bench::pairRatio(name), 1.3, true);
    // Both connections are closed before the server process is killed.
    layer.close();
    data::odbc::disconnect(g_plain);
    standin.kill();
    standin.waitForFinished(2000);
    return ok ? 0 : 1;
}
