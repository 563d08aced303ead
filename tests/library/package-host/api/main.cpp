/*
 * Runs the exercises one after another on a single title folder given on the command line, with a
 * presenter that needs no user and a fake sound system installed for the whole run. The first
 * failed check exits with 1, so the closing line is printed only after every exercise has
 * returned.
 */
#include "Api.h"

#include <KIVCommon2/Version.h>
#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/platform/fake/FakeSoundSystem.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <cstdio>
#include <cstdlib>

namespace api {

// std::exit does not unwind the stack, so scoped services and folder removals further down the
// calling function are skipped.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "api-host: %s\n", what);
        std::exit(1);
    }
}

} // namespace api

namespace {

// Answers every message with its first choice, closes every modal window at
// once and picks the first entry of every menu.
class AnsweringPresenter : public kiv::MessagePresenter {
public:
    kiv::MessageAnswer showMessage(const kiv::Message& message) override
    {
        return message.buttons == kiv::MessageButtons::YesNo ? kiv::MessageAnswer::Yes : kiv::MessageAnswer::Ok;
    }
    // Returns at once without showing the window, so the code that opened it carries on as after a
    // close.
    void showModal(QDialog& window) override { window.hide(); }
    QAction* showPopupMenu(QMenu& menu, const QPoint&) override
    {
        const QList<QAction*> actions = menu.actions();
        if (actions.isEmpty())
            return nullptr;
        // Triggering runs the connected slots before the action is returned to the caller.
        actions.first()->trigger();
        return actions.first();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // QApplication removes the options it recognises from argc and argv, so the folder argument is
    // counted afterwards.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: api-host TITLE_FOLDER\n");
        return 2;
    }
    AnsweringPresenter presenter;
    kiv::ScopedService<kiv::MessagePresenter> presenterInstalled(presenter);
    // Declared before its ScopedService so that it outlives the installation. exerciseSoundDevice
    // casts the installed service to this type.
    kiv::fake::FakeSoundSystem sound;
    kiv::ScopedService<kiv::SoundSystem> soundInstalled(sound);

    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    const api::Title title = api::writeTitle(QString::fromLocal8Bit(argv[1]));
    api::exercisePlatform(title);
    api::exerciseCommon(title);
    api::exerciseSound(title);
    api::exercisePrintOutput(title);
    api::exerciseVideo(title);
    api::exerciseFlash(title);
    api::exercisePrintRoom(title);
    api::exerciseLauncher(title);
    api::exerciseZoom(title);
    api::exerciseContentData(title);
    api::exerciseTour(title);
    api::exerciseGames(title);
    api::exerciseContent(title);
    api::exerciseBrowser(title);
    std::printf("api-host: every published operation called (library %s, headers %s)\n", kiv::libraryVersion(),
                KIV_VERSION_STRING);
    return 0;
}
