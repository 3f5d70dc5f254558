// Start-up: from starting the program to its login window mapped on an X display,
// against a minimal Qt dialog started the same way. Runs on an Xvfb display it
// starts itself. The window map is watched on the root window (no window manager
// in between), the same for both programs.
// Then, after the login, the main window (ribbon, status bar, the network facts
// with the WAN address asked for) made and shown until the display exposes it,
// against a minimal Qt dialog of the same size made and shown the same way in the
// same program, in turns; the median of the per-pair ratios.
#include "BenchSupport.h"

#include <DemoData.h>
#include <MDIForm1.h>
#include <QtServices.h>
#include <SystemFacts.h>

#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

using namespace qnr;

namespace {

Display* g_display = nullptr;
QString g_home;

// Output of the programs started goes to /dev/null.
const posix_spawn_file_actions_t* quiet()
{
    static posix_spawn_file_actions_t actions = [] {
        posix_spawn_file_actions_t a;
        posix_spawn_file_actions_init(&a);
        posix_spawn_file_actions_addopen(&a, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&a, 2, "/dev/null", O_WRONLY, 0);
        return a;
    }();
    return &actions;
}

// Starts the program and returns the seconds until a window of that title is mapped.
double secondsToMappedWindow(const QByteArray& program, const QByteArray& title, const QByteArrayList& environment)
{
    // Events of an earlier run are dropped.
    XSync(g_display, False);
    while (XPending(g_display)) {
        XEvent e;
        XNextEvent(g_display, &e);
    }
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const QByteArray& e : environment)
        env.push_back(e);
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = program;
    char* argv[] = {path.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), quiet(), nullptr, argv, envp.data()) != 0)
        return -1;
    double seconds = -1;
    while (seconds < 0) {
        XEvent e;
        XNextEvent(g_display, &e);
        if (e.type != MapNotify || e.xmap.override_redirect)
            continue;
        char* name = nullptr;
        if (XFetchName(g_display, e.xmap.window, &name) && name) {
            if (title == name)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            XFree(name);
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void minimalDialog()
{
    benchmark::DoNotOptimize(secondsToMappedWindow(QUINOR_MINIMAL_DIALOG, "User Login", {}));
}

void program()
{
    benchmark::DoNotOptimize(
        secondsToMappedWindow(QUINOR_PROGRAM, "User Login", {"QUINOR_HOME=" + g_home.toLocal8Bit()}));
}

} // namespace

// In a program of its own on the display: pairs of the main window and a minimal
// dialog, each made and shown until exposed. Prints the median ratio and times.
int mainWindowChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    AppSettings settings;
    SystemNetworkFacts network;
    SystemKeyboardIndicators keyboard;
    SystemClock clock;
    // Shown: exposed by the display and painted. Qt paints a window while it
    // handles its exposure, so the clock stops there; what the window does after
    // its first paint (the main window then asks for the network facts) is not
    // in it. The paint is checked, not assumed.
    struct PaintWatch : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    };
    auto shown = [](QWidget* w) {
        PaintWatch watch;
        w->installEventFilter(&watch);
        w->show();
        bench::waitUntil([&] { return w->windowHandle() && w->windowHandle()->isExposed() && watch.paints > 0; });
        w->removeEventFilter(&watch);
    };
    auto seconds = [](auto&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Most of the time to exposure is the display's: mapping, clearing and
    // painting an area. The equal-work baseline is a minimal dialog of the main
    // window's size; the same dialog at its own small size is reported beside it.
    QSize mainSize;
    std::vector<double> ratios, smallRatios, dialogs, smallDialogs, mains;
    for (int i = 0; i < 14; ++i) {
        double dialog = 0, smallDialog = 0, main = 0;
        // Timed from making the window to its first paint; closing it is not.
        auto runDialog = [&](const QSize& size, double& time) {
            std::unique_ptr<QDialog> d;
            time = seconds([&] {
                d = std::make_unique<QDialog>();
                d->setWindowTitle(QStringLiteral("Minimal"));
                auto* layout = new QVBoxLayout(d.get());
                layout->addWidget(new QLabel(QStringLiteral("Hello"), d.get()));
                layout->addWidget(new QPushButton(QStringLiteral("OK"), d.get()));
                if (size.isValid())
                    d->resize(size);
                shown(d.get());
            });
            QCoreApplication::processEvents();
        };
        auto runMain = [&] {
            std::unique_ptr<MDIForm1> window;
            main = seconds([&] {
                window = std::make_unique<MDIForm1>(
                    settings, QStringLiteral("Tomrik"), network, keyboard, clock,
                    [](const QString&) { return nullptr; }, [] {});
                shown(window.get());
            });
            QCoreApplication::processEvents();
            mainSize = window->size();
        };
        if (i % 2) {
            runDialog(mainSize, dialog);
            runMain();
            runDialog(QSize(), smallDialog);
        } else {
            runMain();
            runDialog(QSize(), smallDialog);
            runDialog(mainSize, dialog);
        }
        if (i < 2)
            continue; // the first of each reads fonts and themes
        dialogs.push_back(dialog);
        smallDialogs.push_back(smallDialog);
        mains.push_back(main);
        ratios.push_back(main / dialog);
        smallRatios.push_back(main / smallDialog);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%.4f %.2f %.2f %.4f %.2f %dx%d\n", median(ratios), median(mains) * 1e3, median(dialogs) * 1e3,
                median(smallRatios), median(smallDialogs) * 1e3, mainSize.width(), mainSize.height());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--main-window")
        return mainWindowChild(argc, argv);
    // The bench itself draws nothing on the display (the demo's pictures are drawn
    // off screen); the programs it starts get the display.
    int qtArgc = 3;
    char platform[] = "-platform", offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platform, offscreen, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    pid_t xvfb = 0;
    // A display of its own, without a window manager: the maps are watched on the
    // root window, where a manager's frames would hide them.
    {
        const QByteArray display = ":" + QByteArray::number(70 + getpid() % 20);
        QByteArray server("/usr/bin/Xvfb");
        QByteArray d = display, screen("-screen"), zero("0"), size("1600x1000x24"), nolisten("-nolisten"), tcp("tcp");
        char* xargv[] = {server.data(), d.data(),        screen.data(), zero.data(),
                         size.data(),   nolisten.data(), tcp.data(),    nullptr};
        if (posix_spawn(&xvfb, server.constData(), quiet(), nullptr, xargv, environ) != 0) {
            std::fprintf(stderr, "Xvfb could not be started\n");
            return 1;
        }
        qputenv("DISPLAY", display);
        for (int i = 0; i < 100 && !g_display; ++i) {
            QThread::msleep(50);
            g_display = XOpenDisplay(display.constData());
        }
    }
    if (!g_display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(g_display, DefaultRootWindow(g_display), SubstructureNotifyMask);

    // A program folder as the demo has it.
    g_home = bench::benchFolder();
    if (auto error = demo::createDemoDatabases(g_home, QDir(g_home).filePath("drives"), demo::DemoOptions{})) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    QFile config(QDir(g_home).filePath("Config.ini"));
    config.open(QIODevice::WriteOnly);
    for (const auto& [section, file] :
         {std::pair{"vOffice Terminal Settings", "voffice.db"}, std::pair{"rIduza Terminal Settings", "escape.db"},
          std::pair{"Lomag Terminal Settings", "lomag.db"}})
        config.write(QByteArray("[") + section +
                     "]\r\nTermId=1\r\nTermAway=0\r\nTermDbType=SQLITE\r\nTermServer=(embedded)\r\nTermDatabase=" +
                     file + "\r\nTermTimeOut=10\r\n\r\n");
    config.write("[General]\r\nTipOfTheDay=0\r\nEscape=1\r\nSyrtNumber=2\r\nLomag=1\r\n\r\n"
                 "[Login Settings]\r\nUsername=Tomrik\r\nPass=\r\nUserLevel=1\r\nUserSave=0\r\n");
    config.close();

    // One start of each first, so both read their libraries from the page cache.
    minimalDialog();
    program();
    bench::registerPair("start-up to the login window vs a minimal dialog", minimalDialog, program, 10);

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string name = "start-up to the login window vs a minimal dialog";
    std::printf("minimal dialog %.1f ms, program %.1f ms\n", bench::pairSecondsA(name) * 1e3,
                bench::pairSecondsB(name) * 1e3);
    const bool ok = bench::checkRatio("start-up to the login window / minimal Qt dialog (median of pairs)",
                                      bench::pairRatio(name), 2.0, true);
    // The main window after the login.
    const QString report = QDir(g_home).filePath(QStringLiteral("main-window.txt"));
    const bench::ProcessRun run =
        bench::runProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--main-window")}, {}, report);
    QFile out(report);
    out.open(QIODevice::ReadOnly);
    const QList<QByteArray> words = out.readAll().trimmed().split('\n').last().split(' ');
    if (run.exitCode != 0 || words.size() != 6) {
        std::fprintf(stderr, "the main window could not be measured\n");
        return 1;
    }
    std::printf("main window shown %.1f ms, minimal dialog of its size (%s) shown %.1f ms\n", words[1].toDouble(),
                words[5].constData(), words[2].toDouble());
    const bool shown = bench::checkRatio("main window shown / minimal Qt dialog of its size shown (median of pairs)",
                                         words[0].toDouble(), 1.5, true);
    std::printf("minimal dialog at its own size shown %.1f ms; main window / it (median of pairs): %.3f\n",
                words[4].toDouble(), words[3].toDouble());
    XCloseDisplay(g_display);
    if (xvfb) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return ok && shown ? 0 : 1;
}
