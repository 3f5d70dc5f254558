/*
 * Builds the program's services for benchmarks: dialogs that give the default answer or none, a
 * shell that opens nothing, and a clock fixed at one moment. Program opens the folder's escape
 * demo database, and the lomag one only when its file exists, then puts an error log in the
 * folder. It builds the AppContext last from references to its own members. Because context is
 * declared last, it is destroyed before the members it refers to.
 */
#pragma once

// The program as a benchmark runs its windows: the demo databases of a folder
// opened, dialogs that answer by default, no shell, a fixed clock.
#include <AppContext.h>
#include <DemoData.h>
#include <ReportData.h>

#include <memory>
#include <QDir>

namespace qnr::bench {

class SilentDialogs : public Dialogs {
public:
    // Every message gets the default answer passed in as `a`.
    Answer message(const QString&, const QString&, MessageIcon, MessageButtons, Answer a) override { return a; }
    // Every input and file prompt gets no answer, as if the user cancelled.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
};
class NoShell : public Shell {
public:
    bool open(const QString&) override { return false; }
    bool openFolder(const QString&) override { return false; }
};
class BenchClock : public Clock {
public:
    // A fixed moment, so dated output is the same on every run.
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 11), QTime(12, 0)); }
};

struct Program {
    SilentDialogs dialogs;
    NoShell shell;
    BenchClock clock;
    AppConnections connections;
    std::unique_ptr<ErrorLog> log;
    AppState state;
    AppSettings settings;
    reports::ReportProviders reports;
    std::unique_ptr<AppContext> context;

    explicit Program(const QString& folder)
    {
        data::ConnectionOptions o;
        o.engine = data::Engine::Sqlite;
        o.database = QDir(folder).filePath(demo::kEscapeFile);
        connections.escape.open(o);
        if (QFile::exists(QDir(folder).filePath(demo::kLomagFile))) {
            // The same options are reused; only the database path changes for the second
            // connection.
            o.database = QDir(folder).filePath(demo::kLomagFile);
            connections.lomag.open(o);
        }
        log = std::make_unique<ErrorLog>(dialogs, clock, QDir(folder).filePath("ErrorLog.txt"), "bench", "bench");
        // Built last, once the connections and the log it refers to exist.
        context.reset(
            new AppContext{{dialogs, shell, clock}, connections, *log, state, settings, folder, nullptr, &reports});
    }
};

} // namespace qnr::bench
