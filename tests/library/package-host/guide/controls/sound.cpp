#include "Controls.h"

#include <KIVCommon2/sound/sound.h>

#include <cstdio>

// Effects and music at the volumes the user chose in the sound settings menu.
void placeSound(QWidget& screen, const QString& appPath)
{
    auto* sounds = new kiv::sound(&screen); // never shown
    QObject::connect(sounds, &kiv::sound::evSignalFinished,
                     [](const QString& name) { std::printf("sound: %s ended\n", qPrintable(name)); });
    // sound\fx\whistle.kiv, once, with evSignalFinished at its end.
    sounds->playStaticSound(appPath, kiv::sound::fx, "whistle", false, true);
    // sound\music\theme.kiv, looped, streamed.
    sounds->playStreamedSound(appPath, kiv::sound::music, "theme", true);
    std::printf("sound: music volume %d, sound card %d\n", sounds->getVolume(appPath, kiv::sound::music),
                sounds->hasSoundCard());
    sounds->stopSounds();
}
