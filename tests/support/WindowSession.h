#pragma once

#include "DemoFixture.h"
#include "FakeServices.h"
#include "TempFolder.h"

#include <AppContext.h>
#include <ReportData.h>

#include <memory>
#include <QWidget>

namespace qnr::test {

// What one window test needs: the demo databases, the fake services with the
// clock at the demo's "today", a program folder (ErrorLog.txt; drive W: mapped to
// it) and the program's context built from them.
class WindowSession {
public:
    // With `files`, the demo's certificates and pictures are on drives W: and Z:
    // (drives/W and drives/Z of the fixture); C: is drives/C.
    explicit WindowSession(int documents = 300, int stockItems = 200, bool files = false);

    DemoFixture fixture;
    FakeServices fakes;
    TempFolder folder;
    ErrorLog log;
    AppState state;
    AppSettings settings;
    reports::ReportProviders reports; // what the subsystems offer reports; a test adds its own
    std::unique_ptr<AppContext> context;

    QByteArray logText() const { return folder.read(QStringLiteral("ErrorLog.txt")); }
};

// The program's report files (Reports/...) into a program folder.
void copyReports(const QString& programFolder);

// A child by object name; fails the test (returns null) when it is missing.
template <typename T> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

} // namespace qnr::test
