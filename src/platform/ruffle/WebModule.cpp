// The entries of the web backend's module (libKIVCommon2-web.so): Qt
// WebEngine, with the Flash player pages on Ruffle, loaded when the first
// page or animation is shown.
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "platform/webengine/WebEngineViewFactory.h"

// Web views on Qt WebEngine, or nullptr where it cannot start in this
// process.
extern "C" KIV_EXPORT kiv::WebViewFactory* kivMakeWebEngineViews()
{
    if (!kiv::webengine::WebEngineViewFactory::startProblem().isEmpty())
        return nullptr;
    return new kiv::webengine::WebEngineViewFactory();
}

// Flash players on Ruffle, or nullptr where WebEngine or the player's
// files are missing.
extern "C" KIV_EXPORT kiv::FlashPlayers* kivMakeRuffleFlashPlayers()
{
    if (!kiv::ruffle::RuffleFlashPlayers::startProblem().isEmpty())
        return nullptr;
    return new kiv::ruffle::RuffleFlashPlayers();
}
