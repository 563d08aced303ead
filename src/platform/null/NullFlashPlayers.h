#pragma once

#include "platform/FlashPlayer.h"

namespace kiv {

// Flash players for a machine without a Flash runtime: they load no movie.
// Every movie stays in the ready state 0 with no frames and never plays, so
// a control given a Flash file shows nothing of it, as it would a movie
// that does not decode.
class NullFlashPlayers : public FlashPlayers {
public:
    std::unique_ptr<FlashPlayer> create(QWidget& parent) override;
};

} // namespace kiv
