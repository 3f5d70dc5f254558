#include "AllWindows.h"
#include "AppInfo.h"
#include "MainLibrary.h"
#include "QtServices.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QTextStream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // --help and --version answer on the terminal, display or not.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto answer = qnr::commandLineAnswer(arguments, QStringLiteral("QuinorERP"), qnr::programHelpText())) {
        QTextStream(stdout) << *answer;
        return 0;
    }
    // Without a display Qt would abort with a note about platform plugins.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QTextStream(stderr) << "QuinorERP is a desktop program and needs a graphical session: start it on the "
                               "desktop, over SSH with X forwarding (ssh -X), or inside xvfb-run.\n";
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(qnr::applicationTitle());
    QApplication::setApplicationVersion(qnr::versionText());
    // The window belongs to the desktop entry on Wayland too (its icon, its name).
    QGuiApplication::setDesktopFileName(QStringLiteral("QuinorAIS"));

    qnr::QtDialogs dialogs;
    qnr::DesktopShell shell;
    qnr::SystemClock clock;
    QTextStream errorOutput(stderr);

    qnr::WindowRegistry windows;
    qnr::registerAllWindows(windows);

    qnr::MainLibrary library({dialogs, shell, clock}, qnr::programFolder(), errorOutput, windows,
                             [] { QApplication::exit(0); });
    // Started from the desktop menu nobody reads the error output.
    library.setExplainInWindow(QGuiApplication::platformName() != QLatin1String("offscreen") && !isatty(STDERR_FILENO));
    if (!library.Main())
        return 0;
    return app.exec();
}
