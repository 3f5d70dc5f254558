#include "SqlServerStandin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace qnr::test {

namespace {

// The stand-in this process started, when the run has none: ended with the process.
struct OwnStandin {
    QTemporaryDir folder;
    QProcess process;
    ~OwnStandin()
    {
        // The process is ended first, because the folder, declared before it, is destroyed last.
        process.kill();
        process.waitForFinished(2000);
    }
};

} // namespace

bool SqlServerStandin::engineChosen()
{
    return qEnvironmentVariable("QUINOR_TEST_ENGINE").compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0;
}

SqlServerStandin& SqlServerStandin::shared()
{
    // Built on the first call only, so the constructor runs once per process.
    static SqlServerStandin standin;
    return standin;
}

SqlServerStandin::SqlServerStandin()
{
    m_server = qEnvironmentVariable("QUINOR_TEST_TDS");
    m_root = qEnvironmentVariable("QUINOR_TEST_TDS_ROOT");
    if (!m_server.isEmpty() && !m_root.isEmpty())
        return;
    // Static so that the process and its folder live past this constructor until the process
    // exits.
    static OwnStandin own;
    m_root = own.folder.path();
    const QString portFile = own.folder.filePath(QStringLiteral("port"));
    own.process.setProgram(QStringLiteral(QUINOR_STANDIN_PATH));
    // With port 0 the listening port is not known here; it is read from the port file below. The
    // first login reads dates as british, the second has no language given.
    own.process.setArguments({"--root", m_root, "--port", "0", "--port-file", portFile, "--collation", "latin1",
                              "--login", "quinor:" + password() + ":british", "--login", "quinor_us:" + password()});
    own.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    own.process.start();
    if (!own.process.waitForStarted(5000)) {
        m_error = QStringLiteral("the SQL Server stand-in did not start: ") + own.process.errorString();
        return;
    }
    // Waits up to 100 × 50 ms = 5 s for the port file to get content; after that it is read
    // whatever it holds.
    for (int i = 0; i < 100 && !QFileInfo(portFile).size(); ++i)
        QThread::msleep(50);
    QFile file(portFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("the SQL Server stand-in gave no port");
        return;
    }
    m_server = QStringLiteral("127.0.0.1,") + QString::fromLatin1(file.readAll().trimmed());
}

QString SqlServerStandin::attach(const QString& file, const QString& hint, CodePage page)
{
    const QString name =
        QStringLiteral("T%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(++m_attached).arg(hint);
    const QString link = QDir(m_root).filePath(name + QStringLiteral(".db"));
    // A link left from an earlier run under this name is removed first, since QFile::link does not
    // replace an existing file.
    QFile::remove(link);
    QFile::link(QFileInfo(file).absoluteFilePath(), link);
    // The options and record files use the lowercased name while the link keeps its case; a failed
    // write is ignored.
    QFile options(QDir(m_root).filePath(name.toLower() + QStringLiteral(".options")));
    if (options.open(QIODevice::WriteOnly))
        options.write(page == CodePage::Latin1 ? "collation=latin1\n" : "collation=greek\n");
    return name;
}

data::ConnectionOptions SqlServerStandin::options(const QString& database, const QString& login) const
{
    data::ConnectionOptions o;
    o.engine = data::Engine::SqlServer;
    o.server = m_server;
    o.userName = login;
    o.password = password();
    o.database = database;
    o.timeoutSeconds = 5;
    return o;
}

QList<QJsonObject> SqlServerStandin::record(const QString& database) const
{
    QList<QJsonObject> entries;
    QFile file(QDir(m_root).filePath(database.toLower() + QStringLiteral(".record.jsonl")));
    // A database with no record file yet gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Blank lines are skipped; a line that is not valid JSON gives an empty object.
        if (!line.trimmed().isEmpty())
            entries << QJsonDocument::fromJson(line).object();
    }
    return entries;
}

void SqlServerStandin::clearRecord(const QString& database) const
{
    QFile file(QDir(m_root).filePath(database.toLower() + QStringLiteral(".record.jsonl")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

QStringList SqlServerStandin::faults(const QList<QJsonObject>& record)
{
    QStringList found;
    for (const QJsonObject& entry : record) {
        // A request is labelled by its rpc name when it has one, otherwise by the first 120
        // characters of its text.
        const QString request = entry.value("rpc").toString().isEmpty() ? entry.value("text").toString().left(120)
                                                                        : entry.value("rpc").toString();
        if (entry.value("cursor").toBool())
            found << QStringLiteral("server cursor: ") + request;
        for (const QJsonValue& value : entry.value("params").toArray()) {
            const QString type = value.toObject().value("type").toString();
            // A parameter type counts as text when it contains "char" or "text"; "varchar(50)" is
            // reported, while types starting with "nvarchar" or "ntext" pass.
            const bool text = type.contains(QLatin1String("char")) || type.contains(QLatin1String("text"));
            if (text && !type.startsWith(QLatin1String("nvarchar")) && !type.startsWith(QLatin1String("ntext")))
                found << QStringLiteral("%1 parameter %2: %3")
                             .arg(type, value.toObject().value("name").toString(),
                                  entry.value("text").toString().left(120));
        }
        for (const QJsonValue& date : entry.value("languageDependentDates").toArray())
            found << QStringLiteral("language-dependent date %1 in: %2").arg(date.toString(), request);
    }
    return found;
}

bool SqlServerStandin::detach(const QString& database)
{
    // The detach command goes through the master database; dropConnections connects to the
    // database itself.
    data::Connection control(QStringLiteral("standin-detach"));
    if (!control.open(options(QStringLiteral("master"))))
        return false;
    // True only when the connection opened and the command ran without error.
    return control.execute(QStringLiteral("STANDIN DETACH ") + database).has_value();
}

bool SqlServerStandin::dropConnections(const QString& database)
{
    data::Connection control(QStringLiteral("standin-control"));
    if (!control.open(options(database)))
        return false;
    return control.execute(QStringLiteral("STANDIN DROP CONNECTIONS ") + database).has_value();
}

} // namespace qnr::test
