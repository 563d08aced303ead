#include "Controls.h"

#include <KIVCommon2/games/guessWhoJunior1.h>

#include <cstdio>

// The junior guess-who: the engine deals the turns, the host draws them.
void placeGuessWhoJunior(QWidget& screen, const QString& appPath)
{
    auto* game = new kiv::guessWhoJunior1(&screen); // never shown
    QObject::connect(game, &kiv::guessWhoJunior1::getaperson,
                     [](const QString& a, const QString& b, const QString& c, const QString& picture) {
                         // Show the picture and three answer buttons.
                         std::printf("guess who: %s, %s or %s? (%s)\n", qPrintable(a), qPrintable(b), qPrintable(c),
                                     qPrintable(picture.section('/', -2)));
                     });
    QObject::connect(game, &kiv::guessWhoJunior1::timetick, [](qint32) { /* show the seconds left */ });
    game->start(appPath);
    // The player chose the first answer.
    if (game->guessA() == kiv::guessWhoJunior1::Wrong)
        std::printf("guess who: game over, %d right\n", game->getscore());
}
