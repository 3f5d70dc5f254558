// The program's layers as the build makes them: windows are handed their stores
// and never pick a database; the stores build and run without a window system.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class tst_Layers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noWindowNamesAConnection();
    void storeLibrariesUseNoWidgets();

private:
    QStringList m_windowFiles;
    QStringList m_storeLibraries;
    QString m_widgets;
};

void tst_Layers::initTestCase()
{
    // The list's path is fixed at build time by QUINOR_LAYERS_FILE. Each line is a kind prefix
    // ("window ", "store " or "widgets ") followed by a path, and lines with any other start are
    // skipped.
    QFile list(QStringLiteral(QUINOR_LAYERS_FILE));
    QVERIFY(list.open(QIODevice::ReadOnly));
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith("window "))
            m_windowFiles << text.mid(7);
        else if (text.startsWith("store "))
            m_storeLibraries << text.mid(6);
        else if (text.startsWith("widgets "))
            m_widgets = text.mid(8);
    }
    // These floors stop a missing or cut-short list from letting both checks pass on nothing.
    QVERIFY(m_windowFiles.size() > 20);
    QVERIFY(!m_storeLibraries.isEmpty());
}

void tst_Layers::noWindowNamesAConnection()
{
    // A store's name or its connection spelt out in a window means the window
    // chose the database itself.
    const QRegularExpression connection(QStringLiteral(
        R"(\bconnections\s*\.\s*(escape|lomag|base)\b|\bdata::Connection\b|\bAppConnections\b|\bConnection\s*&)"));
    // Every matching line is collected as "path:line: text", so one failure reports all offending
    // lines at once.
    QStringList naming;
    for (const QString& path : std::as_const(m_windowFiles)) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        int lineNumber = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            ++lineNumber;
            if (connection.match(QString::fromUtf8(line)).hasMatch())
                naming << QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(QString::fromUtf8(line.trimmed()));
        }
    }
    QVERIFY2(naming.isEmpty(), qPrintable(naming.join('\n')));
}

// Runs nm with the given arguments and keeps the last field of each output line when it is a
// mangled C++ name starting with "_Z". The name is cut at its first '@' to drop any symbol-version
// suffix. A run longer than 120 s or a non-zero exit yields an empty set, which the callers turn
// into a failure.
static QSet<QByteArray> symbols(const QStringList& arguments)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), arguments);
    if (!nm.waitForFinished(120000) || nm.exitCode() != 0)
        return {};
    QSet<QByteArray> names;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (!parts.isEmpty() && parts.last().startsWith("_Z"))
            names.insert(parts.last().split('@').first());
    }
    return names;
}

void tst_Layers::storeLibrariesUseNoWidgets()
{
    const QSet<QByteArray> widgets = symbols({QStringLiteral("-D"), QStringLiteral("--defined-only"), m_widgets});
    // A floor of a thousand names shows that nm really read the widgets library's dynamic symbols.
    QVERIFY2(widgets.size() > 1000, qPrintable(m_widgets));
    for (const QString& library : std::as_const(m_storeLibraries)) {
        const QSet<QByteArray> needed = symbols({QStringLiteral("--undefined-only"), library});
        // An empty set here means nm failed, not that the library passes.
        QVERIFY2(!needed.isEmpty(), qPrintable(library));
        QStringList used;
        for (const QByteArray& name : needed)
            if (widgets.contains(name))
                used << QString::fromLatin1(name);
        QVERIFY2(used.isEmpty(), qPrintable(library + " uses Qt Widgets: " + used.mid(0, 10).join(", ")));
    }
}

QTEST_APPLESS_MAIN(tst_Layers)
#include "tst_Layers.moc"
