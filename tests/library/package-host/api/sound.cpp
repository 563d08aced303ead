#include "Api.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/fake/FakeWebViewFactory.h>
#include <KIVCommon2/sound/ClassSponsor.h>
#include <KIVCommon2/sound/sound.h>

#include <QTemporaryDir>
#include <cstdio>

namespace api {

void exerciseSound(const Title&)
{
    QTemporaryDir folder;
    const QString app = writePageTitle(folder.path());
    const auto presenter = closingPresenter();
    kiv::ScopedService<kiv::MessagePresenter> answering(*presenter);
    kiv::fake::FakeWebViewFactory views;
    kiv::ScopedService<kiv::WebViewFactory> fakeViews(views);

    kiv::sound control;
    bool team = false;
    bool sponsor = false;
    control.hasMessages(app, team, sponsor);
    control.showSettingsMenu(app);
    control.showMessage(app, 1);
    control.checkNewMessage(app, 1);

    kiv::KIVDatabase db;
    db.start(app);
    kiv::ClassSponsor messages;
    const QString page = messages.start(db, 1, app);
    const bool older = messages.canMovePrev();
    const bool newer = messages.canMoveNext();
    messages.movePrev();
    messages.moveNext(true);
    messages.savePage();
    std::printf("api-host: messages team %d sponsor %d, page %s, older %d newer %d\n", team, sponsor,
                page.isEmpty() ? "none" : "written", older, newer);
}

} // namespace api
