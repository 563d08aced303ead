// Qt WebEngine's Chromium can bring the system's SQLite into the process,
// whose symbols are SQLCipher's too. Once a page has loaded, a keyed title
// database must still be keyed: opened with its password, refused without.
#include "platform/DatabaseEngine.h"
#include "platform/KivError.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/TestFiles.h"
#include "support/WebViewWait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(WebEngineSqlCipherTest, AKeyedDatabaseStaysKeyedAfterAPageHasLoaded)
{
    if (!webengine::WebEngineViewFactory::startProblem().isEmpty())
        GTEST_SKIP() << webengine::WebEngineViewFactory::startProblem().toStdString();
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("page.htm"));
    writeTestFile(page, "<title>loaded</title><p>A local page</p>");
    webengine::WebEngineViewFactory views;
    QWidget window;
    WebView* view = views.createView(&window);
    view->show();
    window.show();
    view->navigate(page);
    ASSERT_TRUE(waitForLoad(*view));

    const QString file = folder.filePath(QStringLiteral("data.kiv"));
    {
        auto created = service<DatabaseEngine>().create(file, QStringLiteral("title secret"));
        created->execute(QStringLiteral("CREATE TABLE strings (id TEXT, field TEXT)"));
        created->execute(QStringLiteral("INSERT INTO strings VALUES ('a', 'kept')"));
        created->close();
    }
    auto keyed = service<DatabaseEngine>().open(file, QStringLiteral("title secret"));
    auto version = keyed->openRecordset(QStringLiteral("PRAGMA cipher_version"));
    ASSERT_EQ(version->recordCount(), 1);
    EXPECT_FALSE(version->field(0).toString().isEmpty());
    EXPECT_EQ(keyed->openRecordset(QStringLiteral("SELECT field FROM strings"))->field(0).toString(),
              QStringLiteral("kept"));
    keyed->close();
    try {
        service<DatabaseEngine>().open(file, QStringLiteral("wrong"))->openRecordset(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "a wrong password opened the database";
    } catch (const KivError& error) {
        EXPECT_EQ(error.number(), ErrNotValidPassword);
    }
}

} // namespace
} // namespace kiv::test
