// The data layer against the engine it wraps, and quinor-sql against the sqlite3
// command line, on the same 100,000 stock rows; statement translation; the LIKE
// matcher.
#include "BenchSupport.h"

#include <Connection.h>
#include <DemoData.h>
#include <SqlTranslator.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace qnr;

namespace {

// The bench folder: the demo databases are made here, Config.ini is written here, and quinor-sql
// is pointed at it through QUINOR_HOME.
QString g_folder;
// The escape database file that the demo data writes; the C API read, the sqlite3 command line and
// the layer connection all open this same file.
QString g_escapeFile;
// Points at the connection on main's stack; it is set before any benchmark runs and is valid only
// until main returns.
data::Connection* g_connection = nullptr;

// Every cell of every row read with the C API, nothing kept but a checksum: the
// least any reader of these rows can do. The handle is opened as Qt's driver opens it.
void plainCApiRead()
{
    // A new handle is opened and closed on each call, so the cost of opening is part of every
    // timed run.
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_escapeFile.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Stock", -1, &statement, nullptr);
    // The column count is read once, before stepping, because it is the same for every row of the
    // statement.
    const int count = sqlite3_column_count(statement);
    quint64 sum = 0;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                sum += quint64(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                sum += quint64(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(statement, i);
                const int bytes = sqlite3_column_bytes(statement, i);
                // A text cell adds its length plus its first byte, so the text is actually
                // touched; a 3-byte text whose first byte is 65 adds 68, and an empty text adds 0.
                sum += bytes + (bytes ? text[0] : 0);
                break;
            }
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Keeps the checksum alive so the compiler cannot drop the reads that build it.
    benchmark::DoNotOptimize(sum);
    // A wrong row count is only reported; the timing of that run still counts.
    if (rows != 100000)
        std::fprintf(stderr, "C API read %d rows\n", rows);
}

// The layer as the windows use it: the statement as written for SQL Server, all
// rows kept, each cell readable afterwards.
void layerRead()
{
    // The dbo. prefix is left as it is here, while the C API reads plain Stock, so the layer's
    // handling of that prefix is part of the time.
    const auto rows = g_connection->select(QStringLiteral("SELECT * FROM dbo.Stock"));
    if (!rows || rows->size() != 100000)
        std::fprintf(stderr, "layer read failed\n");
    benchmark::DoNotOptimize(rows->size());
}

// The path of the tool is a compile-time definition.
const QString kQuinorSql = QStringLiteral(QUINOR_SQL_TOOL);

void sqliteCommandLine()
{
    // The exit code is not checked, so a failed run is still timed.
    bench::runProcess(QStringLiteral("sqlite3"),
                      {QStringLiteral("-header"), QStringLiteral("-separator"), QStringLiteral("\t"), g_escapeFile,
                       QStringLiteral("SELECT * FROM Stock")});
}

void quinorSql()
{
    // The tool reads the Config.ini that main writes into g_folder, which sets the SQLITE engine
    // and escape.db.
    bench::runProcess(kQuinorSql, {QStringLiteral("escape"), QStringLiteral("SELECT * FROM Stock")},
                      {QStringLiteral("QUINOR_HOME=") + g_folder});
}

void BM_TranslateShort(benchmark::State& state)
{
    // Only the translation is timed; the translated statement is never executed.
    const QString sql = QStringLiteral("Select top (150) * from stock order by NEWID()");
    for (auto _ : state)
        benchmark::DoNotOptimize(data::translateToSqlite(sql));
}

// The account balance statement's shape: a long select list of correlated subqueries.
QString longStatement()
{
    QStringList columns{QStringLiteral("dbo.vwLogMoves.LgMvDate"), QStringLiteral("dbo.vwLogMoves.ParastCod")};
    // The six subqueries differ only in their alias, so the statement grows long while keeping one
    // shape.
    for (int i = 0; i < 6; ++i)
        columns << QStringLiteral("ISNULL((SELECT SUM(ISNULL(LgMvCredit, 0)) FROM dbo.LgMoves AS LgMoves WHERE "
                                  "(LogId = dbo.vwLogMoves.LogId) AND (ISNULL(LgMvCanceled, 0) = 0) AND (LgMvDate < "
                                  "'2017-10-01')), 0) AS PrevCredits%1")
                       .arg(i);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM dbo.vwLogMoves INNER JOIN dbo.Moves ON dbo.vwLogMoves.MvId = dbo.Moves.MvId WHERE "
                          "(dbo.vwLogMoves.LogId = '17051737434006') ORDER BY LogId,LgMvDate");
}

void BM_TranslateLong(benchmark::State& state)
{
    const QString sql = longStatement();
    // Reports the statement's length next to its time.
    state.counters["chars"] = double(sql.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(data::translateToSqlite(sql));
}

// 10,000 descriptions against a pattern that makes a backtracking matcher explode.
void BM_LikeManyWildcards(benchmark::State& state)
{
    // Every description ends in a digit, so no row can end in x; no row matches, and the matcher
    // has to try every way the wildcards could split the text.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM LikeBench WHERE Descr LIKE '%_%_%_%_%_%_%_%_%_%_%x'");
    for (auto _ : state) {
        const auto rows = g_connection->select(sql);
        benchmark::DoNotOptimize(rows->size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_folder = bench::benchFolder();
    std::printf("generating 100,000 stock items...\n");
    // Only the document count is lowered to shorten generation; the stock rows stay at the 100,000
    // that the reads expect.
    demo::DemoOptions options = demo::volumeOptions(QDate(2026, 12, 11));
    options.documents = 2000;
    if (auto error = demo::createDemoDatabases(g_folder, QDir(g_folder).filePath("drives"), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    g_escapeFile = QDir(g_folder).filePath(demo::kEscapeFile);
    // The file's return values are not checked; the lines end in CRLF.
    QFile config(QDir(g_folder).filePath("Config.ini"));
    config.open(QIODevice::WriteOnly);
    config.write("[rIduza Terminal Settings]\r\nTermId=1\r\nTermDbType=SQLITE\r\nTermServer=(embedded)\r\n"
                 "TermDatabase=escape.db\r\nTermTimeOut=10\r\n");
    config.close();

    // Opened on the same escape file, so the LikeBench table below lives beside Stock.
    data::Connection connection(QStringLiteral("bench"));
    data::ConnectionOptions o;
    o.engine = data::Engine::Sqlite;
    o.database = g_escapeFile;
    connection.open(o);
    g_connection = &connection;
    connection.execute(QStringLiteral("CREATE TABLE LikeBench (Descr TEXT)"));
    // One transaction around the 10,000 appends keeps them from committing one by one.
    connection.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 10000; ++i)
        connection.append(
            QStringLiteral("LikeBench"),
            {{QStringLiteral("Descr"), QStringLiteral("NUT, SELF-LOCKING, HEXAGON, STEEL, CADMIUM PLATED %1").arg(i)}});
    connection.execute(QStringLiteral("COMMIT"));

    // The C API is A, the baseline, and the layer is B, so the ratio is layer time over C API
    // time.
    bench::registerPair("layer read vs C API read/100000 stock rows", plainCApiRead, layerRead, 7);
    bench::registerPair("quinor-sql vs sqlite3 CLI/100000 stock rows", sqliteCommandLine, quinorSql, 5);
    benchmark::RegisterBenchmark("BM_TranslateShort", BM_TranslateShort)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TranslateLong", BM_TranslateLong)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_LikeManyWildcards", BM_LikeManyWildcards)->Unit(benchmark::kMillisecond);

    // Initialize and the run come after every registration; a pair left out by a filter has ratio
    // 0, which passes an at-most bar.
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Memory: the whole quinor-sql process for 100,000 rows and for 10.
    const bench::ProcessRun all =
        bench::runProcess(kQuinorSql, {QStringLiteral("escape"), QStringLiteral("SELECT * FROM Stock")},
                          {QStringLiteral("QUINOR_HOME=") + g_folder});
    // The same statement limited to 10 rows gives the fixed cost of the process; the difference
    // from the full read is what the rows add.
    const bench::ProcessRun few = bench::runProcess(
        kQuinorSql, {QStringLiteral("escape"), QStringLiteral("SELECT * FROM Stock WHERE StkId <= 10")},
        {QStringLiteral("QUINOR_HOME=") + g_folder});
    const bench::ProcessRun cli = bench::runProcess(
        QStringLiteral("sqlite3"), {QStringLiteral("-header"), QStringLiteral("-separator"), QStringLiteral("\t"),
                                    g_escapeFile, QStringLiteral("SELECT * FROM Stock")});
    std::printf("quinor-sql peak: %.1f MB for 100,000 rows, %.1f MB for 10; sqlite3 CLI %.1f MB\n",
                all.peakKilobytes / 1024.0, few.peakKilobytes / 1024.0, cli.peakKilobytes / 1024.0);

    bool ok = true;
    ok &= bench::checkRatio("data layer read / plain C API read (median of pairs)",
                            bench::pairRatio("layer read vs C API read/100000 stock rows"), 1.3, true);
    ok &= bench::checkRatio("quinor-sql / sqlite3 command line, whole process (median of pairs)",
                            bench::pairRatio("quinor-sql vs sqlite3 CLI/100000 stock rows"), 1.5, true);
    // For example, peaks of 180 MB and 177 MB give a growth of 3 MB, which is within the 4 MB bar.
    ok &= bench::checkRatio("quinor-sql peak growth from 10 to 100,000 rows (MB)",
                            (all.peakKilobytes - few.peakKilobytes) / 1024.0, 4.0, true);
    // Returns 1 if any bar was missed.
    return ok ? 0 : 1;
}
