#include "Api.h"

#include <KIVCommon2/sound/sound.h>

using namespace kiv;

namespace api {

void exerciseSound(const Title& title)
{
    sound control;
    check(control.hasSoundCard(), "hasSoundCard");
    check(control.volToIndex(control.indexToVol(2)) == 2, "volToIndex");
    check(control.playStaticSound(title.appPath, sound::fx, QStringLiteral("g1_s03"), false, true, false) == 0,
          "playStaticSound");
    control.stopStaticSound(title.appPath, sound::fx, QStringLiteral("g1_s03"));
    check(control.playStreamedSound(title.appPath, sound::music, QStringLiteral("theme"), true) == 0,
          "playStreamedSound");
    control.stopStreamedSound(title.appPath, sound::music, QStringLiteral("theme"));
    QString folder;
    control.getVolume(title.appPath, sound::music, folder);
    check(control.getVolume(title.appPath, sound::fx) <= 0 && folder.contains(QStringLiteral("music")), "getVolume");
    control.checkVolume(title.appPath);
    control.stopSounds();
}

} // namespace api
