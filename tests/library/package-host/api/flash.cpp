#include "Api.h"

#include <KIVCommon2/platform/FlashPlayer.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace kiv;

namespace api {
namespace {

// A Flash movie of three frames in dark blue, 320 by 240, 12 frames a
// second: the header ("FWS", version 6, the file's length, the stage in
// twips, the rate, the frames), SetBackgroundColor, three ShowFrames, End.
const QByteArray kMovie = QByteArray::fromHex("465753062100000070000c8000009600000c030043020040804000400040000000");

} // namespace

void exerciseFlash(const Title& title)
{
    const QString path = title.appPath + QStringLiteral("media/three-frames.kiv");
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(kMovie) == kMovie.size(), "writing a Flash movie");
    file.close();

    QWidget control;
    control.resize(320, 240);
    control.show();
    const std::unique_ptr<FlashPlayer> player = service<FlashPlayers>().create(control);
    player->setGeometry(control.rect());
    player->setVisible(true);
    player->setMovie(path);
    player->play();
    QEventLoop loop;
    QObject::connect(player.get(), &FlashPlayer::readyStateChanged, &loop, [&loop](qint32 state) {
        if (state == 4)
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (player->status().readyState != 4)
        loop.exec();
    if (player->status().readyState == 4) {
        check(player->status().totalFrames == 3, "the Flash movie's frames");
        std::printf("api-host: Flash movie played (%d frames)\n", player->status().totalFrames);
        // A file the player cannot play is told, with why.
        const QString notAMovie = title.appPath + QStringLiteral("media/not-a-movie.kiv");
        QFile other(notAMovie);
        check(other.open(QIODevice::WriteOnly) && other.write("not a movie") > 0, "writing a file that is no movie");
        other.close();
        QString told;
        QObject::connect(player.get(), &FlashPlayer::cannotPlay, [&told](const QString& problem) { told = problem; });
        player->setMovie(notAMovie);
        check(!told.isEmpty() && player->status().problem == told, "FlashPlayer::cannotPlay");
    } else {
        // The library without its Flash player (Ruffle): the stand-in.
        check(!qEnvironmentVariableIsSet("KIV_REQUIRE_FLASH"), "the Flash movie did not load");
        std::printf("api-host: no Flash player here\n");
    }
}

} // namespace api
