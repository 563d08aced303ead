#include "platform/ruffle/RuffleFlashPlayers.h"

#include "platform/ruffle/FlashRuntime.h"
#include "platform/ruffle/RuffleFlashPlayer.h"
#include "platform/webengine/LocalProfile.h"
#include "platform/webengine/WebEngineViewFactory.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEngineProfile>

namespace kiv::ruffle {

QString RuffleFlashPlayers::startProblem()
{
    const QString webEngine = webengine::WebEngineViewFactory::startProblem();
    if (!webEngine.isEmpty())
        return webEngine;
    // The page talks to its player through a web channel, whose script
    // comes with Qt WebChannel.
    if (!QFile::exists(QStringLiteral(":/qtwebchannel/qwebchannel.js")))
        return QStringLiteral("no Qt WebChannel script");
    return FlashRuntime::problem();
}

std::unique_ptr<FlashPlayer> RuffleFlashPlayers::create(QWidget& parent)
{
    return std::make_unique<RuffleFlashPlayer>([this]() -> QWebEngineProfile& { return profile(); },
                                               FlashRuntime::folder(), parent);
}

QWebEngineProfile& RuffleFlashPlayers::profile()
{
    if (!profile_)
        profile_ = webengine::makeLocalProfile(QCoreApplication::instance());
    return *profile_;
}

} // namespace kiv::ruffle
