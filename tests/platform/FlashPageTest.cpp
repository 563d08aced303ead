// The Flash player page's wait for its script: the real page reports and
// ends the wait; a page whose script never reports counts as gone when the
// wait runs out, with the commands given meanwhile dropped.
#include "platform/ruffle/FlashPage.h"

#include "platform/ruffle/FlashRuntime.h"
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "platform/webengine/LocalProfile.h"
#include "support/FlashFrames.h"
#include "support/TestFiles.h"
#include "support/Timers.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using ruffle::FlashPage;
using ruffle::FlashRuntime;

class FlashPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString problem = ruffle::RuffleFlashPlayers::startProblem();
        if (!problem.isEmpty())
            GTEST_SKIP() << "Flash pages cannot run here: " << problem.toStdString();
        profile_ = webengine::makeLocalProfile(QCoreApplication::instance());
    }
    void TearDown() override { delete profile_; }

    QWebEngineProfile* profile_ = nullptr;
    QWidget window_;
};

TEST_F(FlashPageTest, ThePagesScriptEndsTheWait)
{
    FlashPage page(*profile_, FlashRuntime::folder(), window_);
    QSignalSpy ended(&page, &FlashPage::ended);
    const QTimer& wait = namedTimer(page, "Timer_pageReady");
    EXPECT_EQ(wait.interval(), FlashPage::kReadyWaitMs);
    EXPECT_TRUE(wait.isActive());
    EXPECT_TRUE(waitUntil([&] { return !wait.isActive(); }));
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(FlashPageTest, APageWhoseScriptNeverReportsEndsWhenTheWaitRunsOut)
{
    QTemporaryDir runtime;
    writeTestFile(runtime.filePath(FlashRuntime::pageFile()), "<!doctype html><title>silent</title>");
    FlashPage page(*profile_, runtime.path(), window_);
    QSignalSpy ended(&page, &FlashPage::ended);
    page.send(1, QStringLiteral("play"));
    fireTimer(page, "Timer_pageReady");
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(namedTimer(page, "Timer_pageReady").isActive());
}

} // namespace
} // namespace kiv::test
