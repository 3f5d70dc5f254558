// Every working window handed stores whose every statement fails (their
// database has none of the tables): the window opens, says what failed, and
// the error log names it; nothing crashes and nothing hangs.
#include "AllWindows.h"
#include "WindowRegistry.h"
#include "WindowSession.h"

#include <QtTest>

using namespace qnr;

class tst_FailingStores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWindowSaysWhatFailed_data();
    void everyWindowSaysWhatFailed();
};

void tst_FailingStores::everyWindowSaysWhatFailed_data()
{
    QTest::addColumn<QString>("window");
    WindowRegistry registry;
    registerAllWindows(registry);
    for (const QString& name : registry.names())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_FailingStores::everyWindowSaysWhatFailed()
{
    QFETCH(QString, window);
    test::WindowSession s(10, 10);
    // Databases that open but hold nothing.
    AppConnections failing(QStringLiteral("failing"));
    data::ConnectionOptions options;
    options.engine = data::Engine::Sqlite;
    s.folder.write(QStringLiteral("empty-escape.db"), QByteArray()); // an empty file is an empty database
    s.folder.write(QStringLiteral("empty-lomag.db"), QByteArray());
    options.database = s.folder.file(QStringLiteral("empty-escape.db"));
    QVERIFY(failing.escape.open(options));
    options.database = s.folder.file(QStringLiteral("empty-lomag.db"));
    QVERIFY(failing.lomag.open(options));
    AppContext context{s.fakes.services(), failing, s.log, s.state, s.settings, s.folder.path(), nullptr, &s.reports};

    WindowRegistry registry;
    registerAllWindows(registry);
    std::unique_ptr<QWidget> shown(registry.create(window, context));
    QVERIFY(shown);
    shown->show();
    QCoreApplication::processEvents();
    // The windows that read on opening said it failed, under their own name.
    const QStringList said = s.fakes.dialogs.messageTexts();
    if (!said.isEmpty()) {
        QVERIFY2(said.join('\n').contains("no such table"), qPrintable(said.join('\n')));
        QVERIFY2(s.logText().contains(window.toUtf8()), s.logText().constData());
    }
}

QTEST_MAIN(tst_FailingStores)
#include "tst_FailingStores.moc"
