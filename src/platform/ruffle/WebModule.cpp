// The entry of the web backend's module (libKIVCommon2-web.so): Qt
// WebEngine, with the Flash player pages on Ruffle, loaded when the first
// page or animation is shown.
#include "platform/BackendEntries.h"
#include "platform/ruffle/RuffleFlashPlayers.h"
#include "platform/webengine/WebEngineViewFactory.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcWeb, "kiv.web", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFlash, "kiv.web.flash", QtWarningMsg)

kiv::WebViewFactory* makeWebViews()
{
    const QString problem = kiv::webengine::WebEngineViewFactory::startProblem();
    if (!problem.isEmpty()) {
        qCWarning(lcWeb, "Qt WebEngine cannot start here (%s): pages show on the text browser", qPrintable(problem));
        return nullptr;
    }
    return new kiv::webengine::WebEngineViewFactory();
}

// Nullptr where WebEngine or the Flash player's files are missing.
kiv::FlashPlayers* makeFlashPlayers()
{
    const QString problem = kiv::ruffle::RuffleFlashPlayers::startProblem();
    if (!problem.isEmpty()) {
        qCWarning(lcFlash, "the Flash player cannot start here (%s): no Flash movie plays", qPrintable(problem));
        return nullptr;
    }
    return new kiv::ruffle::RuffleFlashPlayers();
}

} // namespace

const kiv::BackendModuleTable* kivWebModule()
{
    static const kiv::BackendModuleTable table{KIV_BACKEND_MODULE_IDENTITY, nullptr, makeWebViews, makeFlashPlayers};
    return &table;
}
