// The standard implementation of every service, in one place: what a title
// runs on unless its host or a test installs something else.
#include "platform/ServiceWiring.h"

#include "platform/file/FileSettingsStore.h"
#include "platform/linux/MountedDrives.h"
#include "platform/openal/OpenAlSoundSystem.h"
#include "platform/qt/ConsoleMessagePresenter.h"
#include "platform/qt/DesktopDocumentOpener.h"
#include "platform/qt/QtMessagePresenter.h"
#include "platform/sqlcipher/ConnectionPool.h"
#include "sound/WindowButtonSounds.h"

namespace kiv {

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

} // namespace kiv
