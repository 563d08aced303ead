#include "platform/ruffle/FlashRuntime.h"

#include "platform/LibraryFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kiv::ruffle {
namespace {

bool complete(const QString& folder)
{
    const QDir dir(folder);
    return QFileInfo::exists(dir.filePath(FlashRuntime::pageFile())) &&
           QFileInfo::exists(dir.filePath(FlashRuntime::wrapperFile())) &&
           QFileInfo::exists(dir.filePath(QStringLiteral("ruffle/ruffle.js")));
}

// The folder of the installation that holds the library: the path from the
// library folder to the data folder.
QString installedFolder()
{
    const QString library = LibraryFolder();
    if (library.isEmpty())
        return {};
    return QDir::cleanPath(library + QLatin1Char('/') + QStringLiteral(KIV_FLASH_RUNTIME_FROM_LIBRARY));
}

// The folder the build lays out in a build tree (a folder with a
// CMakeCache.txt) that holds the library folder, a few levels up: for the
// programs run where they are built. No path of the build machine is kept.
QString buildTreeFolder()
{
    QDir dir(LibraryFolder());
    for (int up = 0; up < 4 && !dir.isRoot(); ++up, dir.cdUp()) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt"))))
            return dir.filePath(QStringLiteral(KIV_FLASH_RUNTIME_IN_BUILD_TREE));
    }
    return {};
}

QStringList candidates()
{
    const QString named = qEnvironmentVariable("KIV_FLASH_RUNTIME");
    if (!named.isEmpty())
        return {named};
    return {installedFolder(), buildTreeFolder()};
}

} // namespace

QString FlashRuntime::folder()
{
    for (const QString& candidate : candidates()) {
        if (!candidate.isEmpty() && complete(candidate))
            return QDir(candidate).canonicalPath();
    }
    return {};
}

QString FlashRuntime::problem()
{
    if (!folder().isEmpty())
        return {};
    return QStringLiteral("no Flash player files (Ruffle) in %1").arg(candidates().join(QStringLiteral(", ")));
}

} // namespace kiv::ruffle
