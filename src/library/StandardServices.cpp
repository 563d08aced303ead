// The standard implementation of every service, in one place: what a title
// runs on unless its host or a test installs something else.
#include "platform/ServiceWiring.h"

#include "library/BackendModule.h"
#include "platform/BackendEntries.h"

#include "content/WebMessageViewer.h"
#include "platform/file/FileSettingsStore.h"
#include "platform/linux/MountedDrives.h"
#include "platform/null/NullFlashPlayers.h"
#include "platform/null/NullMediaPlayers.h"
#include "platform/openal/OpenAlSoundSystem.h"
#include "platform/qt/ConsoleMessagePresenter.h"
#include "platform/qt/DesktopDocumentOpener.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtMessagePresenter.h"
#include "platform/qt/SystemClock.h"
#include "platform/qtprint/QtPrinters.h"
#include "platform/sqlcipher/ConnectionPool.h"
#include "platform/textbrowser/TextBrowserViewFactory.h"
#include "sound/WindowButtonSounds.h"
#include "video/ZoomScreenVideo.h"

namespace kiv {
namespace {

// The implementation that module `name` makes with `factory`, or nullptr
// where the module or its backend is not available here.
template <class Interface>
std::unique_ptr<Interface> fromModule(const char* name, Interface* (*BackendModuleTable::*factory)())
{
    const BackendModuleTable* table = BackendModule::table(QLatin1String(name));
    if (!table || !(table->*factory))
        return nullptr;
    return std::unique_ptr<Interface>((table->*factory)());
}

} // namespace

KIV_WIRE_SERVICE(SettingsStore, std::make_unique<FileSettingsStore>())
KIV_WIRE_SERVICE(DatabaseEngine, std::make_unique<ConnectionPool>())
KIV_WIRE_SERVICE(SoundSystem, std::make_unique<openal::OpenAlSoundSystem>())
// Without a display no box could be seen or answered: messages go to stderr.
KIV_WIRE_SERVICE(MessagePresenter, QtMessagePresenter::displayAvailable()
                                       ? std::unique_ptr<MessagePresenter>(std::make_unique<QtMessagePresenter>())
                                       : std::make_unique<ConsoleMessagePresenter>())
KIV_WIRE_SERVICE(Drives, std::make_unique<MountedDrives>())
KIV_WIRE_SERVICE(DocumentOpener, std::make_unique<DesktopDocumentOpener>())
KIV_WIRE_SERVICE(WindowSounds, std::make_unique<WindowButtonSounds>())
KIV_WIRE_SERVICE(Dialogs, std::make_unique<QtDialogs>())
KIV_WIRE_SERVICE(Clock, std::make_unique<SystemClock>())
KIV_WIRE_SERVICE(MessageViewer, std::make_unique<WebMessageViewer>())

// Pages show on Qt WebEngine where it can start in this process, else on
// the lighter text browser.
std::unique_ptr<WebViewFactory> standardWebViews()
{
    if (auto views = fromModule("web", &BackendModuleTable::makeWebViews))
        return views;
    return std::make_unique<textbrowser::TextBrowserViewFactory>();
}
KIV_WIRE_SERVICE(WebViewFactory, standardWebViews())

// Videos play on libmpv; where it is missing, every video fails to load.
std::unique_ptr<MediaPlayers> standardMediaPlayers()
{
    if (auto players = fromModule("mpv", &BackendModuleTable::makeMediaPlayers))
        return players;
    return std::make_unique<NullMediaPlayers>();
}
KIV_WIRE_SERVICE(MediaPlayers, standardMediaPlayers())

// Flash animations play on Ruffle in Qt WebEngine where both are there,
// else on the stand-in that loads no movie.
std::unique_ptr<FlashPlayers> standardFlashPlayers()
{
    if (auto players = fromModule("web", &BackendModuleTable::makeFlashPlayers))
        return players;
    return std::make_unique<NullFlashPlayers>();
}
KIV_WIRE_SERVICE(FlashPlayers, standardFlashPlayers())
KIV_WIRE_SERVICE(Printers, std::make_unique<QtPrinters>())
KIV_WIRE_SERVICE(VideoZoom, std::make_unique<ZoomScreenVideo>())

} // namespace kiv
