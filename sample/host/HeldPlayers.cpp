/*
 * Rewinds the players, then runs a local event loop in which a timer checks them every 20 ms and
 * pauses each once it is far enough; the call returns only after a further 250 ms.
 */
#include "host/HeldPlayers.h"

#include <QEventLoop>
#include <QTimer>

namespace kiv::sample {

void holdPlayers(const QList<HeldPlayer>& players)
{
    for (const HeldPlayer& player : players)
        player.rewind();
    QList<bool> held(players.size(), false);
    const auto holdThoseFarEnough = [&] {
        for (qsizetype i = 0; i < players.size(); ++i) {
            if (!held[i] && players[i].farEnough()) {
                players[i].pause();
                held[i] = true;
            }
        }
        // An empty list holds no false, so the first check ends the wait.
        return !held.contains(false);
    };
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (holdThoseFarEnough())
            loop.quit();
    });
    limit.start(5000);
    poll.start(20);
    loop.exec();
    // Those the limit cut off are paused where they are.
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (!held[i])
            players[i].pause();
    }
    // The events of the pauses and the position captions catch up.
    poll.stop();
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace kiv::sample
