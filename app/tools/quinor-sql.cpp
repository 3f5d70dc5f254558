// quinor-sql escape|lomag|voffice "STATEMENT"
// Runs one statement through the program's Config.ini, connection and translation
// layer and prints the rows tab-separated, with a header line of column names.
// quinor-sql --schema escape|lomag
// Prints the SQL Server script that sets up the tables, views and functions the
// program uses, for a test server.
#include "AppInfo.h"
#include "Connections.h"
#include "INIhandling.h"
#include "Settings.h"

#include <Schema.h>

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (const auto answer = qnr::commandLineAnswer(args, QStringLiteral("quinor-sql"), qnr::sqlToolHelpText())) {
        out << *answer;
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("--schema")) {
        if (args[2] == QLatin1String("escape"))
            out << qnr::data::sqlServerDdl(qnr::data::DatabaseKind::Escape);
        else if (args[2] == QLatin1String("lomag"))
            out << qnr::data::sqlServerDdl(qnr::data::DatabaseKind::Lomag);
        else {
            err << "usage: quinor-sql --schema escape|lomag\n";
            return 2;
        }
        return 0;
    }
    if (args.size() != 3) {
        err << "usage: quinor-sql escape|lomag|voffice \"STATEMENT\"\n";
        return 2;
    }
    const QString configPath = qnr::configPathIn(qnr::programFolder());
    if (!qnr::FileExists(configPath)) {
        err << "quinor-sql: " << configPath << " does not exist\n";
        return 2;
    }
    const qnr::AppSettings settings = qnr::readSettings(configPath);
    const QString which = args[1].toLower();
    const qnr::TerminalSettings* section = which == "escape"    ? &settings.escape
                                           : which == "lomag"   ? &settings.lomag
                                           : which == "voffice" ? &settings.vOffice
                                                                : nullptr;
    if (!section) {
        err << "quinor-sql: the database is one of escape, lomag, voffice\n";
        return 2;
    }
    qnr::data::Connection connection(QStringLiteral("quinor-sql"));
    if (auto opened =
            connection.open(qnr::connectionOptions(*section, qnr::kStartupTimeoutSeconds, qnr::programFolder()));
        !opened) {
        err << "quinor-sql: " << opened.error().number << " " << opened.error().description << "\n";
        return 1;
    }
    // Rows are printed as they are read: memory stays that of one row.
    std::string buffer;
    buffer.reserve(1 << 16);
    bool header = false;
    auto flush = [&] {
        std::fwrite(buffer.data(), 1, buffer.size(), stdout);
        buffer.clear();
    };
    auto printed = connection.forEachRow(args[2], [&](const qnr::data::Row& row) {
        const int columns = row.set().columnCount();
        if (!header) {
            buffer += row.set().columns().join(QLatin1Char('\t')).toStdString();
            buffer += '\n';
            header = true;
        }
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                buffer += '\t';
            const size_t start = buffer.size();
            row.appendUtf8(c, buffer);
            // One pass: tabs and line feeds become blanks, carriage returns go.
            size_t kept = start;
            for (size_t i = start; i < buffer.size(); ++i) {
                const char ch = buffer[i];
                if (ch == '\r')
                    continue;
                buffer[kept++] = (ch == '\t' || ch == '\n') ? ' ' : ch;
            }
            buffer.resize(kept);
        }
        buffer += '\n';
        if (buffer.size() > (1 << 16))
            flush();
    });
    if (!printed) {
        flush();
        err << "quinor-sql: " << printed.error().number << " " << printed.error().description << "\n";
        return 1;
    }
    flush();
    return 0;
}
