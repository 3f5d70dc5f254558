#include "WindowSession.h"

namespace qnr::test {

WindowSession::WindowSession(int documents, int stockItems)
    : fixture(documents, stockItems)
    , log(fakes.dialogs, fakes.clock, folder.file(QStringLiteral("ErrorLog.txt")), QStringLiteral("u"),
          QStringLiteral("c"))
{
    fakes.clock.moment = QDateTime(DemoFixture::today(), QTime(16, 8, 36));
    settings.drives.setDrive(QLatin1Char('W'), folder.path());
    context.reset(new AppContext{fakes.services(), fixture.connections(), log, state, settings, folder.path()});
}

} // namespace qnr::test
