// The media players of a machine without the video backend: a file opened
// reports loading and then fails, as one that does not decode would, and
// the player keeps what its owner sets.
#include "platform/null/NullMediaPlayers.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiv::test {
namespace {

TEST(NullMediaPlayersTest, AFileLoadsNothingAndTheSettingsAreKept)
{
    QWidget window;
    const std::unique_ptr<MediaPlayer> player = NullMediaPlayers().create(window);
    QSignalSpy ready(player.get(), &MediaPlayer::readyStateChanged);
    player->open(QStringLiteral("/title/3/v1.kiv"));
    ASSERT_EQ(ready.count(), 2);
    EXPECT_EQ(ready.at(0).at(0).toInt(), MediaPlayer::Loading);
    EXPECT_EQ(ready.at(1).at(0).toInt(), MediaPlayer::Uninitialized);
    player->play();
    EXPECT_EQ(player->status().playState, MediaPlayer::Stopped);
    EXPECT_EQ(player->status().position, -1);

    player->setVolume(-20000);
    player->setGeometry(QRect(1, 2, 30, 40));
    player->setVisible(true);
    player->setDisplaySize(MediaPlayer::FitToSize);
    EXPECT_EQ(player->status().volume, -10000);
    EXPECT_EQ(player->status().geometry, QRect(1, 2, 30, 40));
    EXPECT_TRUE(player->status().visible);
    EXPECT_EQ(player->status().displaySize, MediaPlayer::FitToSize);
}

} // namespace
} // namespace kiv::test
