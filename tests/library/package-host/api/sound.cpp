/*
 * Exercises the sound control and the sponsor messages on the shared title. Sounds are started and
 * stopped by the same folder, kind and name, and the message windows then run on fake browsers
 * that record their navigations. The message object needs a database that has been started first.
 */
#include "Api.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/platform/fake/FakeWebViewFactory.h>
#include <KIVCommon2/sound/ClassSponsor.h>
#include <KIVCommon2/sound/sound.h>

using namespace kiv;

namespace api {

void exerciseSound(const Title& title)
{
    sound control;
    check(control.hasSoundCard(), "hasSoundCard");
    // Converting index 2 to a volume and back must give 2 again.
    check(control.volToIndex(control.indexToVol(2)) == 2, "volToIndex");
    check(control.playStaticSound(title.appPath, sound::fx, QStringLiteral("g1_s03"), false, true, false) == 0,
          "playStaticSound");
    control.stopStaticSound(title.appPath, sound::fx, QStringLiteral("g1_s03"));
    check(control.playStreamedSound(title.appPath, sound::music, QStringLiteral("theme"), true) == 0,
          "playStreamedSound");
    control.stopStreamedSound(title.appPath, sound::music, QStringLiteral("theme"));
    // Filled by the three-argument getVolume; the other form only returns the volume, which is
    // expected to be zero or below.
    QString folder;
    control.getVolume(title.appPath, sound::music, folder);
    check(control.getVolume(title.appPath, sound::fx) <= 0 && folder.contains(QStringLiteral("music")), "getVolume");
    control.checkVolume(title.appPath);
    control.stopSounds();

    // The message operations open the message window on fake browsers.
    fake::FakeWebViewFactory views;
    ScopedService<WebViewFactory> viewsInstalled(views);
    // Both flags start false, so a true value can only come from hasMessages.
    bool team = false;
    bool sponsor = false;
    control.hasMessages(title.appPath, team, sponsor);
    check(team && sponsor, "hasMessages");
    control.showSettingsMenu(title.appPath);
    control.showMessage(title.appPath, 2);
    control.checkNewMessage(title.appPath, 1);
    check(!views.navigations.isEmpty(), "showMessage");

    // Declared before messages, so the database outlives the object started on it.
    KIVDatabase db;
    db.start(title.appPath);
    ClassSponsor messages;
    check(!messages.start(db, 1, title.appPath).isEmpty(), "ClassSponsor::start");
    // Sponsor 1 must open on its last message: there is an earlier one and no later one.
    check(messages.canMovePrev() && !messages.canMoveNext(), "ClassSponsor::canMovePrev");
    // The && fixes the order: movePrev steps back first, which gives moveNext a message to move
    // to.
    check(!messages.movePrev().isEmpty() && messages.moveNext(true) == QLatin1String("YEP"), "ClassSponsor::movePrev");
    check(!messages.savePage().isEmpty(), "ClassSponsor::savePage");
}

} // namespace api
