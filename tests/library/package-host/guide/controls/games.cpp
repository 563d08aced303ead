#include "Controls.h"

#include <KIVCommon2/games/games.h>
#include <KIVCommon2/platform/KivError.h>

#include <cstdio>

// The games launcher: the host shows a picture of the current game, steps
// through the games with its own buttons and opens the chosen one.
void placeGamesLauncher(QWidget& screen, const QString& appPath)
{
    auto* launcher = new kiv::games(&screen); // never shown
    try {
        launcher->start(appPath);
    } catch (const kiv::KivError& error) {
        std::printf("games: %s\n", qPrintable(error.description())); // the title offers no game
        return;
    }
    QString picture = launcher->getGameImage(); // "icp_5": show data3\icp_5.kiv
    launcher->moveNextGame(picture);
    std::printf("games: game %d, picture %s\n", launcher->currentGameId(), qPrintable(picture));
    launcher->showGame(); // returns when the player closes the game
}
