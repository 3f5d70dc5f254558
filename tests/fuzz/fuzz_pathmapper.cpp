// Drive paths: any stored path maps without failing, and a mapped Windows path
// never leaves its drive's folder or reaches the program's resources.
#include "FuzzInput.h"
#include "PathMapper.h"

#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    // The static initialiser runs once per process, so the drive W folder and its subfolders are
    // created only once.
    static bool prepared = [] {
        QDir(folder.path()).mkpath(QStringLiteral("w/Parts Cerificates/Current"));
        return true;
    }();
    (void)prepared;
    qnr::PathMapper mapper;
    const QString root = QDir::cleanPath(QDir(folder.path()).filePath(QStringLiteral("w")));
    // Drive W maps to a folder that exists. Drive V maps to one that is never created.
    mapper.setDrive(QLatin1Char('W'), root);
    mapper.setDrive(QLatin1Char('V'), QDir(folder.path()).filePath(QStringLiteral("missing")));
    const QString path = fuzzTexts(data, size, 1)[0];
    const auto native = mapper.toNative(path);
    const auto found = mapper.existing(path);
    // Both results are checked. A mapping that gives no path is skipped.
    for (const auto& result : {native, found}) {
        if (!result)
            continue;
        // A leading ':' would name a Qt resource path.
        FUZZ_CHECK(!result->startsWith(QLatin1Char(':')));
        if (qnr::PathMapper::isWindowsPath(path.trimmed()) && path.trimmed()[0].toUpper() == QLatin1Char('W'))
            FUZZ_CHECK(*result == root || result->startsWith(root + QLatin1Char('/')));
    }
    // V's folder does not exist, so existing() must never find a path on V.
    if (qnr::PathMapper::isWindowsPath(path.trimmed()) && path.trimmed()[0].toUpper() == QLatin1Char('V'))
        FUZZ_CHECK(!found);
    return 0;
}
