#pragma once

#include "platform/fake/FakeFlashPlayers.h"
#include "platform/fake/FakeMediaPlayers.h"

namespace kiv::test {

// Scripted media and Flash players in place of the real ones for the
// object's lifetime.
struct FakePlayers {
    fake::FakeMediaPlayers media;
    fake::FakeFlashPlayers flashes;
    ScopedService<MediaPlayers> mediaInstalled{media};
    ScopedService<FlashPlayers> flashesInstalled{flashes};

    // The newest of each, and what it was told.
    fake::FakeMediaPlayer& mp() { return *media.players.back(); }
    fake::FakeFlashPlayer& flash() { return *flashes.players.back(); }
    QStringList takeMediaCalls() { return std::exchange(media.states.back()->calls, {}); }
    QStringList takeFlashCalls() { return std::exchange(flashes.states.back()->calls, {}); }
};

} // namespace kiv::test
