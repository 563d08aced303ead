#include "Controls.h"

#include <KIVCommon2/video/KIVVideoPlayer.h>

#include <cstdio>

// A video over the player's rectangle, with its own transport buttons on
// the host's screen.
void placeVideoPlayer(QWidget& screen, const QString& appPath)
{
    auto* player = new kiv::KIVVideoPlayer(&screen);
    player->setGeometry(0, 320, 320, 240);
    player->setSLoadingPicture("res\\loading.kiv"); // shown while a file loads
    player->setWind_seconds(5);
    QObject::connect(player, &kiv::KIVVideoPlayer::Playing, [] { /* show the pause button */ });
    QObject::connect(player, &kiv::KIVVideoPlayer::Stopped, [] { /* show the play button */ });
    player->start(appPath, appPath + "3\\v1.kiv"); // plays once loaded
    std::printf("video player: %s\n", qPrintable(player->fn()));
    // Transport: vid_play, vid_pause, vid_stop, vid_ff, vid_rw, setPosition,
    // setVideoSizeNormal, setVideoSizeDouble, setVideoSizeFullScreen.
}
