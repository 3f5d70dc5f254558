#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <QString>
#include <QStringList>
#include <string>

namespace qnr::bench {

// Runs the event loop until `done`, sleeping between events as the program's own
// loop does. (processEvents with a time limit never sleeps: it would spin a core
// the work under measure, or the X server, needs on a two-core machine.)
void waitUntil(const std::function<bool()>& done);

// Prints "what: value (bar)" and returns false when the bar is missed.
bool checkRatio(const char* what, double ratio, double bar, bool atMost);

// A comparison of B against a baseline A, run as a benchmark: every iteration runs
// A and B once each, in turns (A first, then B first), timing each; the benchmark
// reports B's time, and the ratio is the median of the per-pair ratios B / A over
// all iterations of all repetitions.
// `beforeEach`, untimed, runs before every pair. Measured in wall time, or in the CPU
// time of this process (work another process does for it, a server, not counted).
enum class Measure { Wall, ProcessCpu };
void registerPair(const std::string& name, std::function<void()> a, std::function<void()> b, int pairsPerRepetition,
                  int repetitions = 3, std::function<void()> beforeEach = {}, Measure measure = Measure::Wall);
// The median ratio of the pair of that name; 0 when it did not run.
double pairRatio(const std::string& name);
// The median seconds of A and of B.
double pairSecondsA(const std::string& name);
double pairSecondsB(const std::string& name);

// A run of another program: its wall time and its peak resident memory.
struct ProcessRun {
    double seconds = 0;
    long peakKilobytes = 0;
    int exitCode = -1;
};
// Runs the program with the arguments, its output to /dev/null (or to the file),
// and measures it.
ProcessRun runProcess(const QString& program, const QStringList& arguments, const QStringList& environment = {},
                      const QString& outputFile = QString());

// The peak resident memory of this process so far (VmHWM), in kilobytes.
long peakKilobytes();
long residentKilobytes();

// A folder that lives for the whole bench run.
QString benchFolder();

} // namespace qnr::bench
