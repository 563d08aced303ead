#include "Controls.h"

#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/video/screenVer2.h>

#include <cstdio>

// A screen that shows a picture, a video or a Flash animation.
void placeMediaScreen(QWidget& screen, const QString& appPath)
{
    auto* media = new kiv::screenVer2(&screen);
    media->setGeometry(340, 320, 320, 240);
    QObject::connect(media, &kiv::screenVer2::evState, [](bool videoControls) {
        std::printf("media screen: transport buttons %s\n", videoControls ? "shown" : "hidden");
    });
    try {
        media->show(appPath, "The ground", "p", appPath + "media\\ground.kiv"); // "v": video, "f": Flash
    } catch (const kiv::KivError& error) {
        std::printf("media screen: %s\n", qPrintable(error.description()));
    }
}
