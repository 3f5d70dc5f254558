/*
 * Support for benchmarks that time two pieces of work against each other. registerPair registers a
 * Google Benchmark case that runs `a` and `b` in alternating order. It stores every time and every
 * ratio b/a in a static map keyed by name, which pairRatio, pairSecondsA and pairSecondsB read
 * back as medians. waitUntil pumps the Qt event loop until a condition holds, and checkRatio
 * prints a result against a bar. runProcess times a child program and reads its peak memory.
 * peakKilobytes and residentKilobytes read this process's own memory from /proc/self/status.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qnr::bench {

namespace {

struct PairTimes {
    std::vector<double> ratios;
    std::vector<double> a;
    std::vector<double> b;
};
// A function-local static map; entries are never cleared, so medians cover every iteration of
// every repetition of a pair.
std::map<std::string, PairTimes>& pairs()
{
    static std::map<std::string, PairTimes> all;
    return all;
}

// Sorts a copy: {3, 1, 2} gives 2, {4, 1, 3, 2} gives 2.5, and an empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double processCpuSeconds()
{
    timespec t{};
    // CLOCK_PROCESS_CPUTIME_ID counts the CPU time of all the process's threads, so work on pool
    // threads is included.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double timed(const std::function<void()>& f, Measure measure = Measure::Wall)
{
    if (measure == Measure::ProcessCpu) {
        const double start = processCpuSeconds();
        f();
        return processCpuSeconds() - start;
    }
    // The steady clock, which wall-clock changes do not move.
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long statusField(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return 0;
}

} // namespace

void waitUntil(const std::function<bool()>& done)
{
    // A wake-up now and then, should `done` change without an event of its own.
    QTimer tick;
    // The timer's events wake WaitForMoreEvents, so `done` is checked again at least every 5 ms.
    tick.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool checkRatio(const char* what, double ratio, double bar, bool atMost)
{
    // A ratio equal to the bar passes in either direction.
    const bool ok = atMost ? ratio <= bar : ratio >= bar;
    std::printf("%-66s %8.3f  (%s %.2f) %s\n", what, ratio, atMost ? "at most" : "at least", bar, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok;
}

void registerPair(const std::string& name, std::function<void()> a, std::function<void()> b, int pairsPerRepetition,
                  int repetitions, std::function<void()> beforeEach, Measure measure)
{
    // The entry exists from registration on, so the readers find it even before the case has run.
    pairs()[name];
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, a, b, beforeEach, measure](benchmark::State& state) {
                                     PairTimes& times = pairs()[name];
                                     // The order flips every iteration, so neither side always
                                     // runs second.
                                     bool aFirst = true;
                                     for (auto _ : state) {
                                         if (beforeEach) {
                                             // Setup runs with the timer paused, so it counts
                                             // neither in the reported time nor in the pair's own
                                             // times.
                                             state.PauseTiming();
                                             beforeEach();
                                             state.ResumeTiming();
                                         }
                                         double ta = 0, tb = 0;
                                         if (aFirst) {
                                             ta = timed(a, measure);
                                             tb = timed(b, measure);
                                         } else {
                                             tb = timed(b, measure);
                                             ta = timed(a, measure);
                                         }
                                         aFirst = !aFirst;
                                         times.a.push_back(ta);
                                         times.b.push_back(tb);
                                         // The ratio is b over a: a at 0.20 s and b at 0.10 s
                                         // gives 0.5.
                                         times.ratios.push_back(tb / ta);
                                         // With UseManualTime, the reported iteration time is b's
                                         // time alone.
                                         state.SetIterationTime(tb);
                                     }
                                     // The median so far, over all the pair's iterations since
                                     // registration.
                                     state.counters["ratio"] = median(times.ratios);
                                 })
        ->Iterations(pairsPerRepetition)
        ->Repetitions(repetitions)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

double pairRatio(const std::string& name)
{
    return median(pairs()[name].ratios);
}

double pairSecondsA(const std::string& name)
{
    return median(pairs()[name].a);
}

double pairSecondsB(const std::string& name)
{
    return median(pairs()[name].b);
}

ProcessRun runProcess(const QString& program, const QStringList& arguments, const QStringList& environment,
                      const QString& outputFile)
{
    // Through GNU time, started afresh: the peak is the program's own, not that
    // of this large process it was forked from.
    ProcessRun run;
    const QString peakFile = QDir(benchFolder()).filePath(QStringLiteral("peak.txt"));
    // With "-f %M -o", GNU time writes the child's peak resident size in kilobytes to the peak
    // file.
    std::vector<std::string> args{"/usr/bin/time", "-f", "%M", "-o", peakFile.toStdString(), program.toStdString()};
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    std::vector<std::string> env;
    // The child gets this process's environment with the extra entries appended after it.
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const QString& e : environment)
        env.push_back(e.toStdString());
    // Without an output file, the child's standard output goes to /dev/null.
    const std::string output = outputFile.isEmpty() ? std::string("/dev/null") : outputFile.toStdString();
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    // execve needs null-terminated arrays; the pointers point into args and env, which live until
    // the call returns.
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // With vfork the parent stays suspended until the child calls exec or exits.
    const pid_t pid = vfork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        execve(argv[0], argv.data(), envp.data());
        // 127 is the exit code the parent sees when exec fails.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child that did not exit normally, for example one killed by a signal, gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile peak(peakFile);
    if (peak.open(QIODevice::ReadOnly))
        run.peakKilobytes = peak.readAll().trimmed().split('\n').last().toLong();
    return run;
}

long peakKilobytes()
{
    // VmHWM is the peak resident size; VmRSS below is the current one.
    return statusField("VmHWM:");
}

long residentKilobytes()
{
    return statusField("VmRSS:");
}

QString benchFolder()
{
    // A static directory: one per process for all callers, removed when the program exits.
    static QTemporaryDir dir;
    return dir.path();
}

} // namespace qnr::bench
