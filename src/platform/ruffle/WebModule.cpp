// The entry of the web backend's module (libKIVCommon2-web.so): Qt
// WebEngine, with the Flash player pages on Ruffle, loaded when the first
// page or animation is shown.
#include "platform/BackendEntries.h"
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "platform/webengine/WebEngineViewFactory.h"

namespace {

kiv::WebViewFactory* makeWebViews()
{
    if (!kiv::webengine::WebEngineViewFactory::startProblem().isEmpty())
        return nullptr;
    return new kiv::webengine::WebEngineViewFactory();
}

// Nullptr where WebEngine or the Flash player's files are missing.
kiv::FlashPlayers* makeFlashPlayers()
{
    if (!kiv::ruffle::RuffleFlashPlayers::startProblem().isEmpty())
        return nullptr;
    return new kiv::ruffle::RuffleFlashPlayers();
}

} // namespace

const kiv::BackendModuleTable* kivWebModule()
{
    static const kiv::BackendModuleTable table{KIV_BACKEND_MODULE_IDENTITY, nullptr, makeWebViews, makeFlashPlayers};
    return &table;
}
