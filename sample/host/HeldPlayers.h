#pragma once

#include <QList>
#include <functional>

namespace kiv::sample {

// A player of a screen, as it is held for the screen's picture: how it
// starts from its beginning, when it has got far enough, and how it pauses.
struct HeldPlayer {
    std::function<void()> rewind;
    std::function<bool()> farEnough;
    std::function<void()> pause;
};

// Plays `players` from their beginnings until each has got far enough (five
// seconds at most), pausing each there, so that a picture of their screen
// shows each at a frame worth showing.
void holdPlayers(const QList<HeldPlayer>& players);

} // namespace kiv::sample
