#include "WindowSession.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qnr::test {

WindowSession::WindowSession(int documents, int stockItems, bool files)
    : fixture(documents, stockItems, files)
    , log(fakes.dialogs, fakes.clock, folder.file(QStringLiteral("ErrorLog.txt")), QStringLiteral("u"),
          QStringLiteral("c"))
{
    fakes.clock.moment = QDateTime(DemoFixture::today(), QTime(16, 8, 36));
    // The demo's files, when made, are on its own drives; otherwise W: is the
    // program folder, where a test puts what it needs.
    settings.drives.setDrive(QLatin1Char('W'), files ? fixture.file(QStringLiteral("drives/W")) : folder.path());
    settings.drives.setDrive(QLatin1Char('C'), fixture.file(QStringLiteral("drives/C")));
    settings.drives.setDrive(QLatin1Char('Z'), fixture.file(QStringLiteral("drives/Z")));
    context.reset(new AppContext{fakes.services(), fixture.connections(), log, state, settings, folder.path(), nullptr,
                                 &reports});
    copyReports(folder.path());
}

void copyReports(const QString& programFolder)
{
    // The report files the program ships, as an installation has them.
    const QDir source(QStringLiteral(QUINOR_REPORTS_FOLDER));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(programFolder).filePath(QStringLiteral("Reports/") + source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace qnr::test
