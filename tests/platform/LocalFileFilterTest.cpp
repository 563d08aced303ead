// What a page may read: files of the allowed folders and
// below, after links, and data the page carries; nothing else.
#include "platform/webengine/LocalFileFilter.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using webengine::LocalFileFilter;

TEST(LocalFileFilterTest, LetsThroughOnlyFilesOfTheAllowedFolders)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* file : {"runtime/flash-player.html", "runtime/ruffle/ruffle.js", "title/media/f1.kiv",
                             "title/media/sub/f2.kiv", "title/secret.mdb", "runtime-other/x.js", "elsewhere/x.swf"})
        ASSERT_TRUE(writeTestFile(dir.filePath(QLatin1String(file)), "x"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere/x.swf")),
                            dir.filePath(QStringLiteral("title/media/link.kiv"))));
    LocalFileFilter filter;
    filter.allowFolders({dir.filePath(QStringLiteral("runtime")), dir.filePath(QStringLiteral("title/media"))});
    const auto file = [&](const char* path) { return QUrl::fromLocalFile(dir.filePath(QLatin1String(path))); };
    const std::pair<QUrl, bool> requests[] = {
        {file("runtime/flash-player.html"), true},
        {file("runtime/ruffle/ruffle.js"), true},
        {file("title/media/f1.kiv"), true},
        {file("title/media/sub/f2.kiv"), true},
        {QUrl(QStringLiteral("data:text/plain,hello")), true},
        {QUrl(QStringLiteral("blob:file:///0a1b2c")), true},
        {file("title/secret.mdb"), false},
        {file("title/media/../secret.mdb"), false},
        {file("title/media/link.kiv"), false}, // a link out of the folder
        {file("runtime-other/x.js"), false},   // a folder whose name begins the same
        {file("title/media/missing.kiv"), false},
        {QUrl(QStringLiteral("http://127.0.0.1/movie.swf")), false},
        {QUrl(QStringLiteral("https://example.com/movie.swf")), false},
        {QUrl(QStringLiteral("ws://127.0.0.1:1/")), false},
        {QUrl(QStringLiteral("ftp://127.0.0.1/x")), false},
        {QUrl(QStringLiteral("qrc:/qtwebchannel/qwebchannel.js")), false},
    };
    for (const auto& [url, allowed] : requests)
        EXPECT_EQ(filter.allows(url), allowed) << url.toString().toStdString();

    // Allowing other folders forgets the earlier ones.
    filter.allowFolders({dir.filePath(QStringLiteral("runtime"))});
    EXPECT_FALSE(filter.allows(file("title/media/f1.kiv")));
    EXPECT_TRUE(filter.allows(file("runtime/flash-player.html")));
}

} // namespace
} // namespace kiv::test
