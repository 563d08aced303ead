// Which Flash players a title gets: Ruffle where WebEngine can start and
// the player page's files are there, the stand-in that loads no movie
// where they are missing.
#include "platform/ruffle/RuffleFlashPlayers.h"

#include "platform/ServiceWiring.h"
#include "platform/null/NullFlashPlayers.h"
#include "platform/webengine/WebEngineViewFactory.h"
#include "support/ScopedVariable.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

using ruffle::RuffleFlashPlayers;

TEST(RuffleFlashPlayersTest, RuffleWhereItCanRun)
{
    if (!RuffleFlashPlayers::startProblem().isEmpty())
        GTEST_SKIP() << RuffleFlashPlayers::startProblem().toStdString();
    const auto standard = makeStandardService<FlashPlayers>();
    EXPECT_NE(dynamic_cast<RuffleFlashPlayers*>(standard.get()), nullptr);
}

TEST(RuffleFlashPlayersTest, TheStandInWhereRuffleOrWebEngineIsMissing)
{
    QTemporaryDir empty;
    const std::pair<const char*, QString> missing[] = {
        {"KIV_FLASH_RUNTIME", empty.path()},
        {"QTWEBENGINE_RESOURCES_PATH", empty.path()},
    };
    for (const auto& [variable, value] : missing) {
        const ScopedVariable unusable(variable, QFile::encodeName(value));
        const QString problem = RuffleFlashPlayers::startProblem();
        EXPECT_TRUE(problem.contains(value)) << variable << ": " << problem.toStdString();
        const auto standard = makeStandardService<FlashPlayers>();
        ASSERT_NE(dynamic_cast<NullFlashPlayers*>(standard.get()), nullptr) << variable;
        QWidget control;
        const std::unique_ptr<FlashPlayer> player = standard->create(control);
        player->setMovie(empty.filePath(QStringLiteral("f1.kiv")));
        EXPECT_EQ(player->status().readyState, 0);
    }
}

} // namespace
} // namespace kiv::test
